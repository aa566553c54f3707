// The archive reader: opening files and images of every version under each
// key, lookups by path, directory walks, wildcards and listings.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "tests/support/archive_test_util.h"
#include "tools/support/archive_writer.h"

namespace {

// Built once on first use and shared by every test here. The members cover a nested folder, names
// differing only by case or by dots, a lower-case name in an upper-case folder, an empty member
// and an empty directory. Each member is stamped with creation time 1000000000 and write time
// 1200000000 Unix seconds, which ReportsTimes checks.
const std::vector<ArchiveMemberIn>& sample_members() {
  static const std::vector<ArchiveMemberIn> members = [] {
    std::vector<ArchiveMemberIn> m;
    auto add = [&](const std::string& path, const std::string& data) {
      ArchiveMemberIn in;
      in.path = path;
      in.data = data;
      in.created = filetime_from_unix(1000000000);
      in.written = filetime_from_unix(1200000000);
      m.push_back(in);
    };
    add("A/B.BMP", "bee");
    add("A/SUB/C.txt", sample_bytes(3000, 1, 7));
    add("A/x.bmp", "ex");
    add("README", "readme text");
    add("A.BMP", "root a");
    add("A.B.BMP", "dotted");
    add("AB.BMP", "two letters");
    add("Mixed.Case", sample_bytes(5000, 2, 9));
    add("zero.bin", "");
    ArchiveMemberIn dir;
    dir.path = "Empty";
    dir.directory = true;
    m.push_back(dir);
    return m;
  }();
  return members;
}

std::string member_data(const std::string& path) {
  for (const ArchiveMemberIn& m : sample_members())
    if (m.path == path) return m.data;
  return "<none>";
}

// Reads a whole member through a stream of a file-backed archive.
bool read_member(ArchiveContext* ctx, const char* path, std::string* out) {
  // The stream is opened without the async flag. A negative read ends the loop like end of data,
  // so a short read shows up as a data mismatch rather than as false.
  MemberStream s;
  if (open_archive_stream(&s, ctx, path, 0) != 0) return false;
  out->clear();
  char buf[777];
  int64_t n;
  while ((n = read_archive_stream(&s, buf, sizeof buf)) > 0) out->append(buf, static_cast<size_t>(n));
  close_archive_stream(&s);
  return true;
}

// Reads a member of an image-backed archive where it lies in the image.
bool locate_member(ArchiveContext* ctx, const char* path, std::string* out) {
  // Gets the member's offset and size. It decodes an LZ block of compressed_size bytes when the
  // member is compressed and version is 2 or more, and otherwise copies size raw bytes. It reads
  // through ctx->image, so the context must hold a whole image.
  uint64_t offset = 0;
  uint32_t size = 0;
  if (locate_archive_member(ctx, path, &offset, &size) != 0) return false;
  ArchiveFileRecord rec;
  // The result is not checked; the same path has just been located, so its record is expected to
  // be found.
  find_archive_entry(ctx, path, &rec);
  const uint8_t* at = ctx->image + offset;
  if (ctx->header.version >= 2 && rec.compressed_size != ARCHIVE_NOT_COMPRESSED) {
    out->assign(size, '\0');
    // Success requires the decoder to produce exactly size bytes.
    return decompress_lz_block(at, rec.compressed_size, out->data(), size) == size;
  }
  out->assign(reinterpret_cast<const char*>(at), size);
  return true;
}

// One key setup: a name for traces, whether the writer gets a key, the key string, the alternate
// flag, and the string given to each open. "default" writes no key and opens with nullptr.
// "alternate" writes with "QVW" and still opens with "ANY".
struct KeyCase {
  const char* name;
  bool has_key;
  const char* key;
  bool alternate;
  const char* open_with;
};

const KeyCase KEY_CASES[] = {
    {"derived", true, "QVW", false, "QVW"},
    {"default", false, "", false, nullptr},
    {"alternate", true, "QVW", true, "ANY"},
};

// Copies a version, a storage choice and a key setup into writer options; other options keep their
// defaults.
ArchiveWriteOptions options_for(int version, bool compress, const KeyCase& k) {
  ArchiveWriteOptions o;
  o.version = version;
  o.compress = compress;
  o.has_key = k.has_key;
  o.key_string = k.key;
  o.alternate_key = k.alternate;
  return o;
}

}  // namespace

// Six versions times two storage choices times three key setups give 36 archives. Each is opened
// both from a file and as an image, and every non-directory member is read both ways and compared
// with its source data.
TEST(ArchiveReader, ReadsEveryVersionKeyAndStorage) {
  ScratchDir dir;
  for (int version = 0; version <= 5; ++version) {
    for (bool compress : {false, true}) {
      for (const KeyCase& k : KEY_CASES) {
        SCOPED_TRACE(testing::Message() << "version " << version << " compress " << compress
                                        << " key " << k.name);
        std::string image = build_archive(sample_members(), options_for(version, compress, k));
        write_file("t.dat", image);
        ArchiveContext file;
        clear_archive_context(&file);
        ASSERT_EQ(open_archive_file(&file, "t.dat", k.open_with), 0);
        EXPECT_EQ(file.header.version, version);
        // Versions 4 and 5 are expected to report KIT_CHARSET_SHIFTJIS, and versions 0 to 3 the
        // default charset.
        EXPECT_EQ(file.charset, version >= 4 ? KIT_CHARSET_SHIFTJIS : KIT_CHARSET_DEFAULT);
        // Saved before the image is handed to open_archive_image, for the comparison after close.
        const std::string original = image;
        ArchiveContext mem;
        clear_archive_context(&mem);
        ASSERT_EQ(open_archive_image(&mem, image.data(), image.size(), k.open_with), 0);
        for (const ArchiveMemberIn& m : sample_members()) {
          if (m.directory) continue;
          std::string got;
          ASSERT_TRUE(read_member(&file, m.path.c_str(), &got)) << m.path;
          EXPECT_EQ(got, m.data) << m.path;
          ASSERT_TRUE(locate_member(&mem, m.path.c_str(), &got)) << m.path;
          EXPECT_EQ(got, m.data) << m.path;
        }
        // Versions 0 and 1 store every member plain.
        ArchiveFileRecord rec;
        ASSERT_EQ(find_archive_entry(&file, "Mixed.Case", &rec), 0);
        // A member is compressed only when compression is asked for and the version is 2 or more:
        // version 1 with compress true stores it plain.
        EXPECT_EQ(rec.compressed_size != ARCHIVE_NOT_COMPRESSED, compress && version >= 2);
        close_archive(&file);
        close_archive(&mem);
        // The caller gets its image back as it gave it.
        EXPECT_TRUE(image == original);
      }
    }
  }
}

// Each damaged or foreign input must be refused by all three ways of opening, and a missing file
// must be refused too.
TEST(ArchiveReader, RefusesWhatIsNoArchive) {
  ScratchDir dir;
  KeyCase k = KEY_CASES[0];
  std::string good = build_archive(sample_members(), options_for(5, false, k));
  uint8_t key[ARCHIVE_KEY_SIZE];
  derive_archive_key("QVW", key);
  // Writes version little-endian into bytes 2 and 3, scrambled with the key at position 2, so the
  // reader decodes that version: 6 becomes {6, 0} before scrambling.
  auto with_version = [&](uint16_t version) {
    std::string image = good;
    uint8_t field[2] = {static_cast<uint8_t>(version), static_cast<uint8_t>(version >> 8)};
    xor_archive_bytes(field, 2, 2, key);
    image[2] = static_cast<char>(field[0]);
    image[3] = static_cast<char>(field[1]);
    return image;
  };
  struct Case {
    const char* name;
    std::string image;
    const char* key;
  };
  const std::vector<Case> cases = {
      {"version 6", with_version(6), "QVW"},
      {"version 0xFFFF", with_version(0xFFFF), "QVW"},
      {"wrong key", good, "XYZ"},
      {"no magic", std::string(200, 'x'), "QVW"},
      {"shorter than a header", good.substr(0, 20), "QVW"},
      {"empty", "", "QVW"},
      {"table cut off", good.substr(0, good.size() - 3), "QVW"},
  };
  for (const Case& c : cases) {
    write_file("bad.dat", c.image);
    ArchiveContext ctx;
    clear_archive_context(&ctx);
    EXPECT_EQ(open_archive_file(&ctx, "bad.dat", c.key), -1) << c.name;
    // A refused file open must not leave a file handle behind. The same context then takes the
    // load and image attempts.
    EXPECT_EQ(ctx.file, 0) << c.name;
    EXPECT_EQ(load_archive_image(&ctx, "bad.dat", c.key, 0), -1) << c.name;
    std::string image = c.image;
    EXPECT_EQ(open_archive_image(&ctx, image.data(), image.size(), c.key), -1) << c.name;
    EXPECT_TRUE(image == c.image) << c.name << ": a refused image is left as it was";
  }
  ArchiveContext ctx;
  clear_archive_context(&ctx);
  EXPECT_EQ(open_archive_file(&ctx, "missing.dat", "QVW"), -1);
}

// A context that is already open refuses both a second file and an image. It keeps serving the
// first archive, whose path and README stay unchanged.
TEST(ArchiveReader, SecondOpenOfAContextFails) {
  ScratchDir dir;
  write_file("one.dat", build_archive(sample_members(), options_for(4, false, KEY_CASES[0])));
  // Each braced pair initialises one ArchiveMemberIn with its path and data.
  write_file("two.dat", build_archive({{"OTHER", "x"}}, options_for(4, false, KEY_CASES[0])));
  ArchiveContext ctx;
  clear_archive_context(&ctx);
  ASSERT_EQ(open_archive_file(&ctx, "one.dat", "QVW"), 0);
  EXPECT_EQ(open_archive_file(&ctx, "two.dat", "QVW"), -1);
  std::string image = build_archive({{"OTHER", "x"}}, options_for(4, false, KEY_CASES[0]));
  EXPECT_EQ(open_archive_image(&ctx, image.data(), image.size(), "QVW"), -1);
  std::string got;
  ASSERT_TRUE(read_member(&ctx, "README", &got));
  EXPECT_EQ(got, "readme text");
  EXPECT_STREQ(ctx.path, "one.dat");
  close_archive(&ctx);
  // Closing an already closed context must still return 0.
  EXPECT_EQ(close_archive(&ctx), 0);  // an empty context closes too
}

// Loads whole files of versions 3 and 5 with compression, with and without the async flag. Once
// finish_archive_load returns 1, the image must exist and each member must read alike by location
// and by stream.
TEST(ArchiveReader, LoadsWholeFileImages) {
  ScratchDir dir;
  for (int version : {3, 5}) {
    write_file("t.dat", build_archive(sample_members(), options_for(version, true, KEY_CASES[0])));
    for (int async : {0, 1}) {
      ArchiveContext ctx;
      clear_archive_context(&ctx);
      ASSERT_EQ(load_archive_image(&ctx, "t.dat", "QVW", async), 0);
      EXPECT_EQ(finish_archive_load(&ctx), 1);
      ASSERT_NE(get_archive_image(&ctx), nullptr);
      // Forward-slash paths are given, as lookups accept either separator.
      for (const char* path : {"A/SUB/C.txt", "README", "Mixed.Case", "zero.bin"}) {
        std::string located, streamed;
        ASSERT_TRUE(locate_member(&ctx, path, &located)) << path;
        EXPECT_EQ(located, member_data(path)) << path;
        ASSERT_TRUE(read_member(&ctx, path, &streamed)) << path;
        EXPECT_EQ(streamed, member_data(path)) << path;
      }
      close_archive(&ctx);
    }
  }
}

namespace {

// Reads four bytes little-endian: bytes 01 02 03 04 give 0x04030201.
uint32_t get_u32_at(const std::string& s, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(s[at + i]);
  return v;
}

// Stores v little-endian at at, mirroring get_u32_at.
void put_u32_at(std::string* s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) (*s)[at + i] = static_cast<char>(v >> (8 * i));
}

// Moves the data of the root's record `index` to `position` in a version 4
// or 5 archive scrambled with the key "QVW" (version 5 scrambles its table
// from the table's own start, version 4 by file position).
std::string move_member_data(const std::string& archive, uint32_t index, uint32_t position) {
  uint8_t key[ARCHIVE_KEY_SIZE];
  derive_archive_key("QVW", key);
  std::string image = archive;
  // Unscrambles the 28 header bytes from position 0 to read the version, table size, table offset,
  // and the file and directory table offsets. The same xor at 485 scrambles them back.
  xor_archive_bytes(image.data(), 28, 0, key);
  const int version = image[2];
  const uint32_t table_size = get_u32_at(image, 4);
  const uint32_t table_offset = get_u32_at(image, 12);
  const uint32_t file_table = get_u32_at(image, 16);
  const uint32_t dir_table = get_u32_at(image, 20);
  xor_archive_bytes(image.data(), 28, 0, key);
  std::string table = image.substr(table_offset, table_size);
  const uint64_t table_key = version == 5 ? 0 : table_offset;
  // The table is unscrambled as a separate string so the key position can start at 0 for version 5
  // and at the table offset for version 4.
  xor_archive_bytes(table.data(), table.size(), table_key, key);
  // The root directory record holds, at byte 12, the offset of its first file record within the
  // file table.
  const uint32_t first = get_u32_at(table, dir_table + 12);
  // File records are 44 bytes with the data position at byte 32. For index 1 with first 0, the
  // write lands at file_table + 76.
  put_u32_at(&table, file_table + first + index * 44 + 32, position);
  xor_archive_bytes(table.data(), table.size(), table_key, key);
  image.replace(table_offset, table_size, table);
  return image;
}

}  // namespace

// Two members whose stored bytes overlap: version 5 unscrambles a loaded
// image member by member, so the shared bytes would be unscrambled twice and
// read otherwise than from the file. Such an archive is refused like other
// damage; the other versions unscramble by file position and read alike.
TEST(ArchiveReader, Version5RefusesMembersWhoseDataOverlap) {
  ScratchDir dir;
  ArchiveWriteOptions o;
  const std::string a = sample_bytes(1000, 0, 1), b = sample_bytes(1000, 0, 2);
  // Member B's data is moved to 0 (exactly A's bytes), 10, 999 (one byte shared) and 1000 (just
  // after A). Version 4 must open every case; version 5 must open only the last.
  for (int version : {4, 5}) {
    o.version = version;
    const std::string good = build_archive({{"A", a}, {"B", b}}, o);
    for (uint32_t to : {0u, 10u, 999u, 1000u}) {
      SCOPED_TRACE("version " + std::to_string(version) + ", B at " + std::to_string(to));
      // Record 1 (B) onto A's bytes; at 1000 it just follows A.
      write_file("t.dat", move_member_data(good, 1, to));
      const bool opens = version < 5 || to == 1000;
      ArchiveContext file, whole;
      clear_archive_context(&file);
      clear_archive_context(&whole);
      EXPECT_EQ(open_archive_file(&file, "t.dat", "QVW"), opens ? 0 : -1);
      EXPECT_EQ(load_archive_image(&whole, "t.dat", "QVW", 0), opens ? 0 : -1);
      // The moved archive is read back from disk, so the image path sees the same bytes as the
      // file and load paths.
      std::string image = read_file("t.dat"), copy = image;
      ArchiveContext taken;
      clear_archive_context(&taken);
      EXPECT_EQ(open_archive_image(&taken, image.data(), image.size(), "QVW"), opens ? 0 : -1);
      if (opens) {
        for (const char* path : {"A", "B"}) {
          std::string from_file, from_image;
          ASSERT_TRUE(read_member(&file, path, &from_file));
          ASSERT_TRUE(read_member(&whole, path, &from_image));
          EXPECT_EQ(from_file, from_image) << path;
          // Each member must still read as 1000 bytes, the size A and B were written with.
          EXPECT_EQ(from_file.size(), 1000u);
        }
        close_archive(&taken);
        EXPECT_TRUE(image == copy) << "a closed image is given back as it was";
      } else {
        EXPECT_TRUE(image == copy) << "a refused image is left as it was";
      }
      close_archive(&file);
      close_archive(&whole);
    }
  }
}

// Opens a version 5 compressed archive from image_, with the key string "QVW", before each test.
// image_ holds the bytes handed to the context, and TearDown closes the context while image_ still
// exists.
class ArchiveLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    image_ = build_archive(sample_members(), options_for(5, true, KEY_CASES[0]));
    clear_archive_context(&ctx_);
    ASSERT_EQ(open_archive_image(&ctx_, image_.data(), image_.size(), "QVW"), 0);
  }
  void TearDown() override { close_archive(&ctx_); }
  std::string image_;
  ArchiveContext ctx_;
};

// Lookups ignore case and accept either separator. A leading separator or an empty component leads
// to the root. Folders, the "Empty" directory and ".." components never count as files. Every
// lookup must leave current_dir at the root.
TEST_F(ArchiveLookup, FindsFilesByPath) {
  struct Case {
    const char* path;
    const char* member;  // nullptr: no file
  };
  const Case cases[] = {
      {"A\\B.BMP", "A/B.BMP"},        {"a/b.bmp", "A/B.BMP"},   {"A/b.Bmp", "A/B.BMP"},
      {"a\\sub\\c.TXT", "A/SUB/C.txt"}, {"README", "README"},    {"readme", "README"},
      {"\\README", "README"},          {"A\\\\README", "README"},  // an empty component: the root
      {"A", nullptr},                  {"A\\", nullptr},         {"A\\SUB", nullptr},
      {"..\\README", nullptr},         {"A\\..\\README", nullptr}, {"A\\NOPE\\B.BMP", nullptr},
      {"NOPE", nullptr},               {"Empty", nullptr},       {"A\\X.BMP", "A/x.bmp"},
      {"A.B.BMP", "A.B.BMP"},
  };
  for (const Case& c : cases) {
    ArchiveFileRecord rec;
    int found = find_archive_entry(&ctx_, c.path, &rec);
    EXPECT_EQ(ctx_.current_dir, 0u) << c.path << ": the lookup puts the directory back";
    if (!c.member) {
      EXPECT_EQ(found, -1) << c.path;
      continue;
    }
    ASSERT_EQ(found, 0) << c.path;
    EXPECT_EQ(rec.data_size, member_data(c.member).size()) << c.path;
  }
  uint64_t offset = 0;
  uint32_t size = 0;
  ASSERT_EQ(locate_archive_member(&ctx_, "A\\B.BMP", &offset, &size), 0);
  // "A\B.BMP" holds "bee", three bytes.
  EXPECT_EQ(size, 3u);
  EXPECT_EQ(locate_archive_member(&ctx_, "A", &offset, &size), -1);
  EXPECT_EQ(locate_archive_member(&ctx_, "NOPE", &offset, &size), -1);
}

TEST_F(ArchiveLookup, ChangesDirectory) {
  EXPECT_EQ(change_archive_dir(&ctx_, ".", 1, nullptr), 0);
  EXPECT_EQ(ctx_.current_dir, 0u);
  EXPECT_EQ(change_archive_dir(&ctx_, "..", 1, nullptr), -1);  // the root has no parent
  // Names are matched regardless of case, and each walk starts from the current directory; "sub/"
  // is taken from inside A, and its trailing separator is accepted.
  ASSERT_EQ(change_archive_dir(&ctx_, "a", 1, nullptr), 0);
  const uint32_t a = ctx_.current_dir;
  EXPECT_NE(a, 0u);
  ASSERT_EQ(change_archive_dir(&ctx_, "sub/", 1, nullptr), 0);
  const uint32_t sub = ctx_.current_dir;
  EXPECT_EQ(change_archive_dir(&ctx_, "..", 1, nullptr), 0);
  EXPECT_EQ(ctx_.current_dir, a);
  EXPECT_EQ(change_archive_dir(&ctx_, "/", 1, nullptr), 0);
  EXPECT_EQ(ctx_.current_dir, 0u);
  // A failed walk restores, or stays at the deepest folder reached, and
  // gives the key of the component it stopped at.
  NameKey key;
  // With the third argument 1, the failed walk puts current_dir back at the root. With 0, the walk
  // below stays at SUB, the deepest folder reached.
  EXPECT_EQ(change_archive_dir(&ctx_, "A\\NOPE\\X", 1, &key), -1);
  EXPECT_EQ(ctx_.current_dir, 0u);
  EXPECT_EQ(change_archive_dir(&ctx_, "A\\SUB\\NOPE\\X", 0, &key), -1);
  EXPECT_EQ(ctx_.current_dir, sub);
  NameKey nope;
  make_name_key(&ctx_, &nope, "NOPE", nullptr);
  // The reported key equals one made directly for "NOPE", the first missing component, not for the
  // last one, "X".
  EXPECT_EQ(key.units, nope.units);
  EXPECT_EQ(key.check_sum, nope.check_sum);
  // "." and ".." inside a longer path are ordinary names.
  ctx_.current_dir = 0;
  // No member is named ".." or ".", so both walks fail and, with the third argument 1, current_dir
  // stays at the root.
  EXPECT_EQ(change_archive_dir(&ctx_, "A\\..\\A", 1, nullptr), -1);
  EXPECT_EQ(change_archive_dir(&ctx_, ".\\A", 1, nullptr), -1);
  EXPECT_EQ(ctx_.current_dir, 0u);
}

// Under Shift-JIS, the byte pair beginning with 0x83 is one character, so its trailing 0x5C is
// compared as part of that character. Changing it to 0x5D breaks the match.
TEST(ArchiveWildcard, Matches) {
  ArchiveContext ctx;
  clear_archive_context(&ctx);
  ctx.charset = KIT_CHARSET_SHIFTJIS;
  struct Case {
    const char* name;
    const char* pattern;
    int result;
  };
  const Case cases[] = {
      {"A.BMP", "*.BMP", 0},  {"A.B.BMP", "*.BMP", -1},  // '*' stops at the first '.'
      {"A.BMP", "*.*", 0},    {"README", "*.*", -1},  {".", "*.*", -1},
      {"A.BMP", "?.BMP", 0},  {"AB.BMP", "?.BMP", -1}, {"A.BMP", "*", 0},
      {"", "*", 0},           {"", "?", -1},          {"ABC", "ABC", 0},
      {"ABC", "AB", -1},      {"AB", "ABC", -1},      {"ABC", "A?C", 0},
      {"ABC", "**C", 0},      {"A\x83\x5C" "B", "A\x83\x5C" "B", 0},
      {"A\x83\x5C" "B", "A\x83\x5D" "B", -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(match_wildcard(&ctx, c.name, c.pattern), c.result) << c.name << " / " << c.pattern;
}

// The path is split at its last separator, '\' or '/', or at a drive colon: "C:X" gives name "X"
// and folder "C". A trailing separator gives an empty name. Under Shift-JIS, the 0x5C inside the
// pair beginning with 0x83 does not split, so the whole text is the name.
TEST(ArchiveWildcard, SplitsPaths) {
  ArchiveContext ctx;
  clear_archive_context(&ctx);
  ctx.charset = KIT_CHARSET_SHIFTJIS;
  struct Case {
    const char* path;
    const char* name;
    const char* folder;
  };
  const Case cases[] = {
      {"A\\B\\*.BMP", "*.BMP", "A\\B"}, {"*.BMP", "*.BMP", ""}, {"A/B", "B", "A"},
      {"C:X", "X", "C"},               {"A\\", "", "A"},       {"\x83\x5C" "B", "\x83\x5C" "B", ""},
  };
  for (const Case& c : cases) {
    char name[256], folder[256];
    split_path(&ctx, c.path, name, folder);
    EXPECT_STREQ(name, c.name) << c.path;
    EXPECT_STREQ(folder, c.folder) << c.path;
  }
}

// Collects every name the find reports, in the order given, including "." and "..".
static std::vector<std::string> list(ArchiveContext* ctx, const char* pattern) {
  std::vector<std::string> names;
  FileInfo info;
  ArchiveFind* find = find_first_in_archive(ctx, pattern, &info);
  if (!find) return names;
  do names.push_back(info.name);
  while (find_next_in_archive(find, &info) == 0);
  free_archive_find(find);
  return names;
}

TEST_F(ArchiveLookup, ListsWithWildcards) {
  using V = std::vector<std::string>;
  // The expected lists follow the order in which members were given to the writer. The root lists
  // "." but no "..".
  EXPECT_EQ(list(&ctx_, "*"), (V{".", "A", "README", "A.BMP", "A.B.BMP", "AB.BMP", "Mixed.Case",
                                 "zero.bin", "Empty"}));
  EXPECT_EQ(list(&ctx_, "A\\*"), (V{".", "..", "B.BMP", "SUB", "x.bmp"}));
  // '*' stops at the first '.', so A.B.BMP is left out, and case is ignored, so "*.bmp" gives the
  // same names.
  EXPECT_EQ(list(&ctx_, "*.BMP"), (V{"A.BMP", "AB.BMP"}));
  EXPECT_EQ(list(&ctx_, "*.bmp"), (V{"A.BMP", "AB.BMP"}));
  EXPECT_EQ(list(&ctx_, "a/*.bmp"), (V{"B.BMP", "x.bmp"}));
  EXPECT_EQ(list(&ctx_, "?.BMP"), (V{"A.BMP"}));
  // "*.*" needs a dot, so README, the folders A and Empty, and "." are left out.
  EXPECT_EQ(list(&ctx_, "*.*"), (V{"A.BMP", "A.B.BMP", "AB.BMP", "Mixed.Case", "zero.bin"}));
  EXPECT_EQ(list(&ctx_, "Empty\\*"), (V{".", ".."}));
  EXPECT_EQ(list(&ctx_, "NONE*"), V{});
  // A folder missing in the archive fails, and leaves lookups at the root.
  EXPECT_EQ(list(&ctx_, "A\\X\\*"), V{});
  ArchiveFileRecord rec;
  // README is found at the root after the failed listing, which shows the lookup directory was put
  // back.
  EXPECT_EQ(find_archive_entry(&ctx_, "README", &rec), 0);

  FileInfo info;
  // A full path used as a pattern finds exactly that file. A next call after the end keeps
  // returning -1.
  ArchiveFind* find = find_first_in_archive(&ctx_, "a\\sub\\c.txt", &info);
  ASSERT_NE(find, nullptr);
  EXPECT_STREQ(info.name, "C.txt");
  EXPECT_EQ(info.is_directory, 0);
  EXPECT_EQ(info.size, 3000u);
  EXPECT_EQ(info.size_high, 0u);
  EXPECT_EQ(find_next_in_archive(find, &info), -1);
  EXPECT_EQ(find_next_in_archive(find, &info), -1);
  free_archive_find(find);
  find = find_first_in_archive(&ctx_, "A", &info);
  ASSERT_NE(find, nullptr);
  EXPECT_EQ(info.is_directory, 1);
  free_archive_find(find);
}

// TZ is set to UTC before tzset, so the broken-down times are not shifted by the local zone. Each
// array holds year, month, day, hour, minute and second.
TEST_F(ArchiveLookup, ReportsTimes) {
  setenv("TZ", "UTC", 1);
  tzset();
  FileInfo info;
  ArchiveFind* find = find_first_in_archive(&ctx_, "README", &info);
  ASSERT_NE(find, nullptr);
  free_archive_find(find);
  // 1000000000 and 1200000000 seconds after 1970.
  const int created[6] = {2001, 9, 9, 1, 46, 40};
  const int written[6] = {2008, 1, 10, 21, 20, 0};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(info.created[i], created[i]) << i;
    EXPECT_EQ(info.written[i], written[i]) << i;
  }
}

// Each archive is written with one code page, and the name must be found by lookup in both. Under
// 949 the name is a single root member, so "*" lists it last, after "." and the rest of the root.
// Under 932 the byte 0x5C splits it into a folder holding "Z", so listing that folder ends with
// "Z".
TEST(ArchiveReader, DoubleByteNamesFollowTheArchiveCharset) {
  // 0xA4 begins a double-byte character in a Korean archive but not in a
  // Japanese one; the name 0xA4 0x5C is one name only in the first.
  const std::string name = "\xA4\x5C" "Z";
  for (uint32_t code_page : {949u, 932u}) {
    ArchiveWriteOptions o;
    o.version = 4;
    o.code_page = code_page;
    std::vector<ArchiveMemberIn> members(1);
    members[0].path = name;
    members[0].data = "wide";
    std::string image = build_archive(members, o);
    ArchiveContext ctx;
    clear_archive_context(&ctx);
    ASSERT_EQ(open_archive_image(&ctx, image.data(), image.size(), "QVW"), 0);
    ArchiveFileRecord rec;
    EXPECT_EQ(find_archive_entry(&ctx, name.c_str(), &rec), 0) << code_page;
    std::vector<std::string> listed = list(&ctx, code_page == 949 ? "*" : "\xA4\\*");
    EXPECT_EQ(listed.back(), code_page == 949 ? name : "Z") << code_page;
    close_archive(&ctx);
  }
}
