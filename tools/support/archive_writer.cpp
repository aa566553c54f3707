/*
 * Packs folder trees into scrambled archive images. build_archive turns a list of member paths
 * into a tree of nodes, gives each directory's children consecutive records in breadth-first
 * order, and writes a name table, a file table and a directory table after the member data. Member
 * data may be packed with compress_lz_block, and the header, data and table are scrambled with a
 * key from the write options. pack_folder_to_archive reads one folder from disk into members for
 * build_archive, and pack_data_folders does that for every top-level folder of a loose data set,
 * copying plain files across.
 */
#include "tools/support/archive_writer.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "archive/archive.h"

namespace {

// Little-endian writers: the low byte goes first, and put_u64 writes the low 32 bits before the
// high ones.
void put_u16(std::string* s, uint16_t v) {
  s->push_back(static_cast<char>(v & 0xFF));
  s->push_back(static_cast<char>(v >> 8));
}
void put_u32(std::string* s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s->push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void put_u64(std::string* s, uint64_t v) {
  put_u32(s, static_cast<uint32_t>(v));
  put_u32(s, static_cast<uint32_t>(v >> 32));
}
// Overwrites 4 bytes that are already in the string, so the caller must have reserved them first,
// as compress_lz_block does for its block size.
void set_u32(std::string* s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) (*s)[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Before version 4 the code page is ignored, so the default ranges 0x81–0x9F and 0xE0–0xFC mark a
// lead byte. For code pages 949, 950 and 936, every byte from 0x80 up is a lead byte.
bool lead_byte(uint32_t code_page, int version, unsigned char b) {
  uint32_t cp = version >= 4 ? code_page : 0;
  if (cp == 949 || cp == 950 || cp == 936) return b >= 0x80;
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// units, check sum, search name, name as written.
std::string name_entry(const std::string& name, uint32_t code_page, int version) {
  std::string search;
  uint32_t sum = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    unsigned char b = static_cast<unsigned char>(name[i]);
    // A lead byte and the byte after it are copied as a pair, without case folding. A lead byte in
    // the last position counts as a single byte.
    if (lead_byte(code_page, version, b) && i + 1 < name.size()) {
      unsigned char second = static_cast<unsigned char>(name[i + 1]);
      search.push_back(static_cast<char>(b));
      search.push_back(static_cast<char>(second));
      sum += b + second;
      ++i;
      continue;
    }
    if (b >= 'a' && b <= 'z') b = static_cast<unsigned char>(b - 32);
    search.push_back(static_cast<char>(b));
    sum += b;
  }
  // Rounding size+4 down to a multiple of 4 always leaves at least one zero byte: 2 bytes pad to
  // 4, 4 bytes to 8, 8 bytes to 12.
  size_t padded = (search.size() + 4) & ~static_cast<size_t>(3);
  search.resize(padded, '\0');
  std::string out;
  // Example: "ab" gives search name "AB", sum 65+66=131 and one unit, so the entry is 1, 131,
  // "AB\0\0", then "ab\0", which is 11 bytes. The name table gets its own padding once all names
  // are in.
  put_u16(&out, static_cast<uint16_t>(padded / 4));
  put_u16(&out, static_cast<uint16_t>(sum & 0xFFFF));
  out += search;
  out += name;
  out.push_back('\0');
  return out;
}

// One tree node; index 0 in build_archive is the root. A compress of -1 follows the write option,
// 1 forces compression and 0 turns it off. children holds indices into the same vector.
struct Node {
  std::string name;
  bool directory = false;
  std::string data;
  int compress = -1;
  uint64_t created = 0, written = 0;
  int parent = -1;
  std::vector<int> children;
  // Filled while laying out.
  uint32_t record_offset = 0;  // in the file table
  uint32_t dir_offset = 0;     // directories: in the directory table
};

// Folders of a member path; a double-byte character is never a separator.
std::vector<std::string> split_components(const std::string& path, uint32_t code_page,
                                          int version) {
  // Empty components are dropped, so "a//b/" gives {"a","b"}. The second byte of a double-byte
  // character is kept even when it equals '/' or '\\'.
  std::vector<std::string> parts;
  std::string part;
  for (size_t i = 0; i < path.size(); ++i) {
    char c = path[i];
    if (lead_byte(code_page, version, static_cast<unsigned char>(c)) && i + 1 < path.size()) {
      part.push_back(c);
      part.push_back(path[++i]);
      continue;
    }
    if (c == '/' || c == '\\') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part.push_back(c);
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

int child_named(const std::vector<Node>& nodes, int dir, const std::string& name) {
  // An exact byte comparison, so "A" and "a" become separate nodes even though their search names
  // match.
  for (int c : nodes[dir].children)
    if (nodes[c].name == name) return c;
  return -1;
}

}  // namespace

uint64_t filetime_from_unix(int64_t seconds) {
  // Converts Unix seconds to 100-nanosecond ticks counted from 1601. That is 11644473600 seconds
  // earlier, so time 0 gives 116444736000000000.
  return static_cast<uint64_t>(seconds + 11644473600ll) * 10000000ull;
}

// The block is: original size, total block size including this 9-byte header, escape byte, then
// literals and references. When no escape is given, the least frequent byte value is chosen (the
// lowest value on ties), so that literal escapes need doubling as rarely as possible.
std::string compress_lz_block(const std::string& data, int escape) {
  const size_t n = data.size();
  const uint8_t* in = reinterpret_cast<const uint8_t*>(data.data());
  if (escape < 0) {
    size_t counts[256] = {};
    for (size_t i = 0; i < n; ++i) ++counts[in[i]];
    escape = static_cast<int>(std::min_element(counts, counts + 256) - counts);
  }
  const uint8_t esc = static_cast<uint8_t>(escape);
  std::string out;
  put_u32(&out, static_cast<uint32_t>(n));
  put_u32(&out, 0);  // block size, set at the end
  out.push_back(static_cast<char>(esc));

  const int HASH_BITS = 16;
  std::vector<int64_t> head(size_t{1} << HASH_BITS, -1);
  std::vector<int64_t> prev(n, -1);
  // Reads 4 bytes, so callers only hash positions that have 4 bytes left. The top 16 bits of a
  // multiplicative hash pick the bucket.
  auto hash_at = [&](size_t i) {
    uint32_t v;
    std::memcpy(&v, in + i, 4);
    return (v * 2654435761u) >> (32 - HASH_BITS);
  };
  auto insert = [&](size_t i) {
    if (i + 4 > n) return;
    uint32_t h = hash_at(i);
    prev[i] = head[h];
    head[h] = static_cast<int64_t>(i);
  };
  uint64_t field = 0;  // the last reference's distance
  size_t i = 0;
  while (i < n) {
    size_t best_len = 0, best_dist = 0;
    if (i + 4 <= n) {
      const size_t max_len = std::min<size_t>(LZ_MAX_LENGTH, n - i);
      int64_t cand = head[hash_at(i)];
      // Walks the chain from the newest position to the oldest, up to 48 candidates. The first one
      // that is too far away ends the search, because older ones are farther still. On equal
      // lengths the strict > keeps the nearer match.
      for (int depth = 0; cand >= 0 && depth < 48; ++depth, cand = prev[cand]) {
        size_t dist = i - static_cast<size_t>(cand);
        if (dist > LZ_MAX_DISTANCE) break;
        size_t len = 0;
        while (len < max_len && in[cand + len] == in[i + len]) ++len;
        if (len > best_len) {
          best_len = len;
          best_dist = dist;
          if (len == max_len) break;
        }
      }
    }
    // A 4-byte match farther than 256 would need 4 output bytes (escape, code, two distance
    // bytes), so it is written as literals instead.
    if (best_len >= 4 && !(best_len == 4 && best_dist > 256)) {
      // The code byte keeps (length-4)&31 in bits 3–7, bit 2 for an extra byte holding
      // (length-4)>>5, and the distance size in bits 0–1. Example: length 40 gives extra 36,
      // m=(4<<3)|4=36, and the tail byte is 1.
      uint32_t extra = static_cast<uint32_t>(best_len - 4);
      uint32_t m = (extra & 31) << 3;
      std::string tail;
      if (extra >= 32) {
        m |= 4;
        tail.push_back(static_cast<char>(extra >> 5));
      }
      uint32_t size_code;
      uint32_t d = static_cast<uint32_t>(best_dist - 1);
      // Size code 3 writes no distance bytes. It is used when the distance is one more than the
      // previous reference's distance (field starts at 0, so a first match at distance 1
      // qualifies). It is skipped when the code byte would be 0xFF, because that value could not
      // be shifted at 725.
      if (best_dist == field + 1 && (m | 3) != 0xFF) {
        size_code = 3;
      } else if (d < 0x100) {
        size_code = 0;
        tail.push_back(static_cast<char>(d));
      } else if (d < 0x10000) {
        size_code = 1;
        tail.push_back(static_cast<char>(d & 0xFF));
        tail.push_back(static_cast<char>(d >> 8));
      } else {
        size_code = 2;
        tail.push_back(static_cast<char>(d & 0xFF));
        tail.push_back(static_cast<char>((d >> 8) & 0xFF));
        tail.push_back(static_cast<char>(d >> 16));
      }
      m |= size_code;
      field = best_dist;
      // Codes at or above the escape are shifted up by one, so a code byte never equals the
      // escape. That keeps an escape followed by an escape free to mean a literal, as at 734.
      uint32_t code = m < esc ? m : m + 1;
      out.push_back(static_cast<char>(esc));
      out.push_back(static_cast<char>(code));
      out += tail;
      // Every position inside the match joins the hash chains, so later matches can start inside
      // it.
      for (size_t k = 0; k < best_len; ++k) insert(i + k);
      i += best_len;
      continue;
    }
    out.push_back(static_cast<char>(in[i]));
    if (in[i] == esc) out.push_back(static_cast<char>(esc));
    insert(i);
    ++i;
  }
  set_u32(&out, 4, static_cast<uint32_t>(out.size()));
  return out;
}

// A member whose path already has a node reuses that node and its data is dropped, so the first
// member wins. Folders created along the way get zero timestamps unless their own member comes
// first.
std::string build_archive(const std::vector<ArchiveMemberIn>& members,
                          const ArchiveWriteOptions& options) {
  const int version = options.version;
  // The tree, folders made on the way.
  std::vector<Node> nodes(1);
  nodes[0].directory = true;
  for (const ArchiveMemberIn& m : members) {
    std::vector<std::string> parts = split_components(m.path, options.code_page, version);
    if (parts.empty()) continue;
    int dir = 0;
    for (size_t p = 0; p < parts.size(); ++p) {
      bool last = p + 1 == parts.size();
      int found = child_named(nodes, dir, parts[p]);
      if (found < 0) {
        Node node;
        node.name = parts[p];
        node.parent = dir;
        node.directory = !last || m.directory;
        if (last && !m.directory) {
          node.data = m.data;
          node.compress = m.compress;
        }
        if (last) {
          node.created = m.created;
          node.written = m.written;
        }
        nodes.push_back(node);
        found = static_cast<int>(nodes.size() - 1);
        nodes[dir].children.push_back(found);
      }
      dir = found;
    }
  }

  // Directories in breadth-first order; each one's records consecutive.
  std::vector<int> dirs{0};
  // Breadth-first order of directories, root first. Record offsets then put each directory's
  // children side by side, in the order they were added.
  for (size_t k = 0; k < dirs.size(); ++k)
    for (int c : nodes[dirs[k]].children)
      if (nodes[c].directory) dirs.push_back(c);
  const uint32_t record_size = static_cast<uint32_t>(archive_file_record_size(version));
  uint32_t record_at = 0;
  for (size_t k = 0; k < dirs.size(); ++k) {
    nodes[dirs[k]].dir_offset = static_cast<uint32_t>(k * ARCHIVE_DIR_RECORD_SIZE);
    for (int c : nodes[dirs[k]].children) {
      nodes[c].record_offset = record_at;
      record_at += record_size;
    }
  }

  // Names and member data.
  std::string names, data_area;
  std::vector<uint32_t> name_offset(nodes.size(), 0);
  std::vector<uint32_t> position(nodes.size(), 0), stored_compressed(nodes.size(), 0xFFFFFFFFu);
  std::vector<std::string> stored(nodes.size());
  // Index 0 is the root, which has no name or record. A forced compression keeps the block even
  // when it is larger. Otherwise the block is kept only when it is smaller. 0xFFFFFFFF marks data
  // stored as is.
  for (size_t k = 1; k < nodes.size(); ++k) {
    name_offset[k] = static_cast<uint32_t>(names.size());
    names += name_entry(nodes[k].name, options.code_page, version);
    if (nodes[k].directory) continue;
    std::string bytes = nodes[k].data;
    bool compress = version >= 2 && (nodes[k].compress == 1 ||
                                      (nodes[k].compress == -1 && options.compress));
    if (compress) {
      std::string block = compress_lz_block(nodes[k].data);
      if (nodes[k].compress == 1 || block.size() < bytes.size()) {
        stored_compressed[k] = static_cast<uint32_t>(block.size());
        bytes = block;
      }
    }
    position[k] = static_cast<uint32_t>(data_area.size());
    stored[k] = bytes;
    data_area += bytes;
  }
  while (names.size() % 4) names.push_back('\0');

  std::string files;
  for (int d : dirs) {
    for (int c : nodes[d].children) {
      const Node& node = nodes[c];
      put_u32(&files, name_offset[c]);
      // A file record holds the name offset, attributes, three stamps, then the directory-table
      // offset or the data position, the original size, and, from version 2, the stored compressed
      // size.
      put_u32(&files, node.directory ? ARCHIVE_ATTR_DIRECTORY : 0x20);
      put_u64(&files, node.created);
      put_u64(&files, node.written);  // the third stamp: the last access
      put_u64(&files, node.written);
      put_u32(&files, node.directory ? node.dir_offset : position[c]);
      put_u32(&files, node.directory ? 0 : static_cast<uint32_t>(node.data.size()));
      if (version >= 2) put_u32(&files, node.directory ? 0xFFFFFFFFu : stored_compressed[c]);
    }
  }
  std::string dir_table;
  for (int d : dirs) {
    const Node& node = nodes[d];
    // The root has no record of its own and no parent. Other directories point to their own
    // record, their parent's directory record and their first child's record.
    put_u32(&dir_table, d == 0 ? 0xFFFFFFFFu : node.record_offset);
    put_u32(&dir_table, d == 0 ? ARCHIVE_NO_PARENT : nodes[node.parent].dir_offset);
    put_u32(&dir_table, static_cast<uint32_t>(node.children.size()));
    put_u32(&dir_table,
            node.children.empty() ? 0 : nodes[node.children.front()].record_offset);
  }
  const std::string table = names + files + dir_table;

  // Offsets are from the start of the image: the data area directly follows the header and the
  // table block follows the data. The file and directory table offsets count from the start of the
  // table block.
  const uint32_t header_size = static_cast<uint32_t>(archive_header_size(version));
  std::string out;
  put_u16(&out, ARCHIVE_MAGIC);
  put_u16(&out, static_cast<uint16_t>(version));
  put_u32(&out, static_cast<uint32_t>(table.size()));
  put_u32(&out, header_size);                                      // data area
  put_u32(&out, header_size + static_cast<uint32_t>(data_area.size()));  // table block
  put_u32(&out, static_cast<uint32_t>(names.size()));              // file table
  put_u32(&out, static_cast<uint32_t>(names.size() + files.size()));  // directory table
  if (version >= 4) put_u32(&out, options.code_page);

  uint8_t key[ARCHIVE_KEY_SIZE];
  if (options.alternate_key) alternate_archive_key(key);
  else derive_archive_key(options.has_key ? options.key_string.c_str() : nullptr, key);
  // Before version 5 the data and table are scrambled together with the header as one stream. From
  // version 5 the header, each member's bytes and the table are scrambled separately. They are
  // appended in node order, the same order the positions at 810 were given.
  if (version < 5) {
    out += data_area;
    out += table;
    xor_archive_bytes(out.data(), out.size(), 0, key);
    return out;
  }
  xor_archive_bytes(out.data(), out.size(), 0, key);
  for (size_t k = 1; k < nodes.size(); ++k) {
    if (nodes[k].directory) continue;
    std::string bytes = stored[k];
    xor_archive_bytes(bytes.data(), bytes.size(), nodes[k].data.size(), key);
    out += bytes;
  }
  std::string scrambled_table = table;
  xor_archive_bytes(scrambled_table.data(), scrambled_table.size(), 0, key);
  out += scrambled_table;
  return out;
}

// Reads a folder recursively into members and writes its archive. A stat failure leaves both
// stamps at 0.
bool pack_folder_to_archive(const std::string& folder, const std::string& archive_path,
                            const ArchiveWriteOptions& options) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<fs::path> paths;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    paths.push_back(it->path());
  if (ec) {
    std::fprintf(stderr, "cannot list %s: %s\n", folder.c_str(), ec.message().c_str());
    return false;
  }
  // Sorting makes the order repeatable and puts each folder before its contents, so folders get
  // their own timestamps.
  std::sort(paths.begin(), paths.end());
  std::vector<ArchiveMemberIn> members;
  for (const fs::path& p : paths) {
    ArchiveMemberIn m;
    m.path = fs::relative(p, folder, ec).generic_string();
    struct stat st;
    if (::stat(p.c_str(), &st) == 0) {
      m.created = filetime_from_unix(st.st_ctime);
      m.written = filetime_from_unix(st.st_mtime);
    }
    if (fs::is_directory(p, ec)) {
      m.directory = true;
    } else {
      std::ifstream in(p, std::ios::binary);
      std::ostringstream buffer;
      // An empty file is not streamed, because inserting an rdbuf that yields nothing sets failbit
      // on the output buffer.
      if (in.is_open() && in.peek() != std::char_traits<char>::eof()) buffer << in.rdbuf();
      if (!in.is_open() || in.bad()) {
        std::fprintf(stderr, "cannot read %s\n", p.c_str());
        return false;
      }
      m.data = buffer.str();
    }
    members.push_back(m);
  }
  std::string image = build_archive(members, options);
  std::ofstream out(archive_path, std::ios::binary | std::ios::trunc);
  out.write(image.data(), static_cast<std::streamsize>(image.size()));
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", archive_path.c_str());
    return false;
  }
  return true;
}

// Only top-level entries are handled: each folder becomes NAME.dat in out_dir, and plain files are
// copied over any existing file. The first failure stops the run, and archives already written
// stay in place.
bool pack_data_folders(const std::string& loose_dir, const std::string& out_dir,
                       const ArchiveWriteOptions& options) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(out_dir, ec);
  std::vector<fs::path> entries;
  for (fs::directory_iterator it(loose_dir, ec), end; !ec && it != end; it.increment(ec))
    entries.push_back(it->path());
  if (ec) {
    std::fprintf(stderr, "cannot list %s: %s\n", loose_dir.c_str(), ec.message().c_str());
    return false;
  }
  std::sort(entries.begin(), entries.end());
  for (const fs::path& entry : entries) {
    fs::path target = fs::path(out_dir) / entry.filename();
    if (fs::is_directory(entry, ec)) {
      if (!pack_folder_to_archive(entry.string(), target.string() + ".dat", options)) return false;
    } else {
      fs::copy_file(entry, target, fs::copy_options::overwrite_existing, ec);
      if (ec) {
        std::fprintf(stderr, "cannot copy %s: %s\n", entry.c_str(), ec.message().c_str());
        return false;
      }
    }
  }
  return true;
}
