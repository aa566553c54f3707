// The archive reader: opens an archive file (or takes an image held in
// memory), checks and unscrambles its header and table block, and lists its
// directories.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unordered_set>
#include <utility>
#include <vector>

#include "archive/archive.h"
#include "kit/kit_clock.h"

namespace {

// Assembles little-endian values from the unscrambled bytes, so the bytes {0x34, 0x12} give 0x1234
// whatever the host's byte order.
uint16_t get_u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t get_u32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// Versions below 2 have no compressed members, so their compressed_size field is ignored there.
bool is_compressed(const ArchiveContext* ctx, const ArchiveFileRecord& rec) {
  return ctx->header.version >= 2 && rec.compressed_size != ARCHIVE_NOT_COMPRESSED;
}

// The number of bytes a member takes in the data area: its compressed block when compressed, else
// its plain data.
uint64_t stored_size(const ArchiveContext* ctx, const ArchiveFileRecord& rec) {
  return is_compressed(ctx, rec) ? rec.compressed_size : rec.data_size;
}

// Members are read into int-sized positions; anything bigger is damage.
const uint32_t MAX_MEMBER_SIZE = 0x7FFFFFFF;

// Parses the 24 or 28 unscrambled header bytes.
void parse_header(const uint8_t* h, ArchiveHeader* out) {
  // Field offsets are fixed: two 16-bit fields, five 32-bit fields from byte 4 to 23, and a code
  // page at byte 24 from version 4 on; older versions read it as 0.
  out->magic = get_u16(h);
  out->version = get_u16(h + 2);
  out->table_size = get_u32(h + 4);
  out->data_offset = get_u32(h + 8);
  out->table_offset = get_u32(h + 12);
  out->file_table_offset = get_u32(h + 16);
  out->dir_table_offset = get_u32(h + 20);
  out->code_page = out->version >= 4 ? get_u32(h + 24) : 0;
}

// The table block and data area must lie inside the archive and hold the
// root directory record.
bool header_fits(const ArchiveHeader& h, uint64_t archive_size) {
  // Sums are taken in 64 bits so a huge offset cannot wrap round: table_offset 0xFFFFFFF0 with
  // table_size 0x20 would give 0x10 in 32 bits and pass.
  if (static_cast<uint64_t>(h.table_offset) + h.table_size > archive_size) return false;
  if (h.data_offset > archive_size) return false;
  // The root directory record sits at dir_table_offset inside the table block, and the tree walk
  // starts from there.
  if (static_cast<uint64_t>(h.dir_table_offset) + ARCHIVE_DIR_RECORD_SIZE > h.table_size)
    return false;
  if (h.file_table_offset > h.table_size) return false;
  return true;
}

// Walks the whole tree once at opening. A tree it is: every directory and
// every record is reached once (a cycle or a shared record is damage), every
// name entry and every member's stored bytes lie inside the archive and
// outside its table block, and a compressed member's size is one its block
// can decode to.
bool archive_tree_is_sound(const ArchiveContext* ctx) {
  // Each directory may hold at most as many records as the whole table block could store, which
  // rejects damaged counts before the loop reads them.
  const uint64_t record_size = archive_file_record_size(ctx->header.version);
  std::vector<uint32_t> stack{0};
  // `dirs` holds every directory already queued, so a directory reached a second time (a cycle or
  // a shared subtree) fails the check.
  std::unordered_set<uint32_t> dirs{0};
  std::unordered_set<uint64_t> records;
  std::vector<std::pair<uint64_t, uint64_t>> spans;  // stored bytes of each member
  while (!stack.empty()) {
    uint32_t offset = stack.back();
    stack.pop_back();
    ArchiveDirRecord dir;
    if (read_archive_dir_record(ctx, offset, &dir) != 0) return false;
    if (dir.record_count > ctx->header.table_size / record_size) return false;
    for (uint32_t i = 0; i < dir.record_count; ++i) {
      ArchiveFileRecord rec;
      if (read_archive_dir_entry(ctx, &dir, i, &rec) != 0) return false;
      // The table position of this record; a record position seen twice means two directories list
      // the same record.
      uint64_t at = static_cast<uint64_t>(dir.first_record) + i * record_size;
      if (!records.insert(at).second) return false;
      if (!archive_entry_name(ctx, rec.name_offset)) return false;
      if (rec.attributes & ARCHIVE_ATTR_DIRECTORY) {
        ArchiveDirRecord child;
        // The child must be readable before it is queued, so a bad data_position fails here and
        // not later.
        if (read_archive_dir_record(ctx, rec.data_position, &child) != 0) return false;
        if (!dirs.insert(rec.data_position).second) return false;
        stack.push_back(rec.data_position);
        continue;
      }
      if (rec.data_size > MAX_MEMBER_SIZE) return false;
      uint64_t start = static_cast<uint64_t>(ctx->header.data_offset) + rec.data_position;
      uint64_t end = start + stored_size(ctx, rec);
      if (end > ctx->file_size) return false;
      // Member bytes inside the table block would change the tree when an
      // image is unscrambled member by member.
      const uint64_t table_start = ctx->header.table_offset;
      const uint64_t table_end = table_start + ctx->header.table_size;
      // Only non-empty spans are tested; [start, end) and the table block overlap when each starts
      // before the other ends.
      if (start < end && start < table_end && table_start < end) return false;
      if (is_compressed(ctx, rec)) {
        if (rec.compressed_size < LZ_BLOCK_HEADER_SIZE) return false;
        // A block too small for its header, or claiming more output than its size allows, is
        // rejected so decompression never needs a larger buffer.
        if (rec.data_size > lz_max_output_for(rec.compressed_size)) return false;
      }
      if (start < end && rec.data_size > 0) spans.emplace_back(start, end);
    }
  }
  // Version 5 unscrambles a whole image member by member, each from its own
  // size: bytes shared by two members would be unscrambled twice and read
  // differently from the file.
  if (ctx->header.version == 5) {
    // Sorted by start, each span only needs comparing with the one before: spans (100,150) and
    // (140,200) fail because 140 < 150.
    std::sort(spans.begin(), spans.end());
    for (size_t i = 1; i < spans.size(); ++i)
      if (spans[i].first < spans[i - 1].second) return false;
  }
  return true;
}

// Applies the member pass to every file of the tree from `dir` down. The
// tree was checked at opening, so each member is visited once.
void xor_image_members(ArchiveContext* ctx, uint32_t dir_offset) {
  // `seen` keeps a directory from being processed twice even if the tree were not the one checked.
  std::vector<uint32_t> stack{dir_offset};
  std::unordered_set<uint32_t> seen{dir_offset};
  while (!stack.empty()) {
    uint32_t offset = stack.back();
    stack.pop_back();
    ArchiveDirRecord dir;
    if (read_archive_dir_record(ctx, offset, &dir) != 0) continue;
    for (uint32_t i = 0; i < dir.record_count; ++i) {
      ArchiveFileRecord rec;
      // An unreadable record ends this directory's listing, but other queued directories are still
      // processed.
      if (read_archive_dir_entry(ctx, &dir, i, &rec) != 0) break;
      if (rec.attributes & ARCHIVE_ATTR_DIRECTORY) {
        if (seen.insert(rec.data_position).second) stack.push_back(rec.data_position);
        continue;
      }
      // Empty members are skipped, and each member's bytes use its own data_size as the key
      // position; applying the pass again gives the bytes back, which the close and failure paths
      // rely on.
      if (rec.data_size == 0) continue;
      uint64_t start = static_cast<uint64_t>(ctx->header.data_offset) + rec.data_position;
      uint64_t length = stored_size(ctx, rec);
      // A span past the image's end is left untouched.
      if (start + length > ctx->image_size) continue;
      xor_archive_bytes(ctx->image + start, static_cast<size_t>(length), rec.data_size, ctx->key);
    }
  }
}

// Yields until the pending image read is done and unscrambled; finish_archive_load returns 1 at
// once when nothing is pending, so this is cheap to call often.
void complete_load(ArchiveContext* ctx) {
  while (finish_archive_load(ctx) == 0) Sleep(0);
}

// Reads the header (with the alternate key as fallback) and the table block
// of an opened archive file. 0, or -1.
int read_header_and_table(ArchiveContext* ctx, const char* key_string) {
  int file = ctx->file;
  // Seeking to the end (origin 2) and telling gives the archive's size; the handle is then rewound
  // before the header is read.
  if (KitOsSeekFile(file, 0, 2) != 0) return -1;
  int64_t size = KitOsTellFile(file);
  if (size < 0 || KitOsSeekFile(file, 0, 0) != 0) return -1;
  ctx->file_size = static_cast<uint64_t>(size);
  derive_archive_key(key_string, ctx->key);
  uint8_t h[28] = {};
  // The first 8 bytes hold the magic and version, read with key position 0; a wrong magic retries
  // once from the start with the alternate key, and the key that worked stays in ctx->key for all
  // later reads.
  if (read_archive_bytes(h, 8, file, ctx->key, 0) != 0) return -1;
  if (get_u16(h) != ARCHIVE_MAGIC) {
    alternate_archive_key(ctx->key);
    if (KitOsSeekFile(file, 0, 0) != 0 || read_archive_bytes(h, 8, file, ctx->key, 0) != 0)
      return -1;
    if (get_u16(h) != ARCHIVE_MAGIC) return -1;
  }
  int version = get_u16(h + 2);
  // Rejected before archive_header_size is asked for the size of an unknown version.
  if (version > ARCHIVE_MAX_VERSION) return -1;
  size_t header_size = archive_header_size(version);
  // The rest of the header continues at key position 8, just after the first read.
  if (read_archive_bytes(h + 8, header_size - 8, file, ctx->key, 8) != 0) return -1;
  parse_header(h, &ctx->header);
  ctx->charset = archive_charset_for_code_page(ctx->header.code_page);
  if (!header_fits(ctx->header, ctx->file_size)) return -1;
  // The table block gets its own buffer, which owns_table marks so a failed open or a close frees
  // it.
  ctx->table = static_cast<uint8_t*>(KitAllocate(ctx->header.table_size));
  if (!ctx->table) return -1;
  ctx->owns_table = 1;
  const uint32_t table_offset = ctx->header.table_offset;
  if (KitOsSeekFile(file, table_offset, 0) != 0) return -1;
  // Version 5 scrambles the table block from key position 0; earlier versions scramble it by its
  // file offset.
  if (read_archive_bytes(ctx->table, ctx->header.table_size, file, ctx->key,
                         version == 5 ? 0 : table_offset) != 0)
    return -1;
  // Directory searches start at the root, offset 0 of the table block.
  ctx->current_dir = 0;
  // The tree is checked only after the table is unscrambled, since the check reads records from
  // it.
  if (!archive_tree_is_sound(ctx)) return -1;
  return 0;
}

// Releases only what the failed open acquired, then zeroes the context so in_use reports it free
// again.
void release_failed_open(ArchiveContext* ctx) {
  if (ctx->file) KitOsCloseFile(ctx->file);
  if (ctx->owns_table) KitFree(ctx->table);
  if (ctx->image && !ctx->caller_owns_image) KitFree(ctx->image);
  clear_archive_context(ctx);
}

// A context counts as open while it holds a file handle or an image; load_archive_image clears the
// handle once loading ends, so the image alone then marks it open.
bool in_use(const ArchiveContext* ctx) { return ctx->file != 0 || ctx->image != nullptr; }

}  // namespace

void clear_archive_context(ArchiveContext* ctx) { std::memset(ctx, 0, sizeof *ctx); }

int open_archive_file(ArchiveContext* ctx, const char* path, const char* key_string) {
  // An already open context is refused rather than overwritten, which would leak its handle and
  // buffers.
  if (!ctx || !path || in_use(ctx)) return -1;
  clear_archive_context(ctx);
  ctx->file = KitOsOpenFile(path, 0, 1, 0);
  if (!ctx->file) return -1;
  std::snprintf(ctx->path, sizeof ctx->path, "%s", path);
  if (read_header_and_table(ctx, key_string) != 0) {
    release_failed_open(ctx);
    return -1;
  }
  return 0;
}

int open_archive_image(ArchiveContext* ctx, void* image, uint64_t size, const char* key_string) {
  if (!ctx || !image || in_use(ctx)) return -1;
  clear_archive_context(ctx);
  uint8_t* bytes = static_cast<uint8_t*>(image);
  // Eight bytes are the least that can hold the magic and version.
  if (size < 8) return -1;
  derive_archive_key(key_string, ctx->key);
  uint8_t h[28] = {};
  // The header is unscrambled in a copy, so the caller's image stays untouched until the key and
  // version are known.
  std::memcpy(h, bytes, 8);
  xor_archive_bytes(h, 8, 0, ctx->key);
  if (get_u16(h) != ARCHIVE_MAGIC) {
    alternate_archive_key(ctx->key);
    std::memcpy(h, bytes, 8);
    xor_archive_bytes(h, 8, 0, ctx->key);
    if (get_u16(h) != ARCHIVE_MAGIC) return -1;
  }
  const int version = get_u16(h + 2);
  if (version > ARCHIVE_MAX_VERSION) return -1;
  const size_t header_size = archive_header_size(version);
  if (size < header_size) return -1;
  // Below version 5 the whole image is unscrambled in place at once; version 5 only unscrambles a
  // copy of the header here.
  if (version < 5) xor_archive_bytes(bytes, static_cast<size_t>(size), 0, ctx->key);
  std::memcpy(h, bytes, header_size);
  if (version == 5) xor_archive_bytes(h, header_size, 0, ctx->key);
  parse_header(h, &ctx->header);
  ctx->charset = archive_charset_for_code_page(ctx->header.code_page);
  ctx->file_size = size;
  ctx->image = bytes;
  ctx->image_size = size;
  if (!header_fits(ctx->header, size)) {
    // Scrambling again restores the caller's bytes before the context is cleared.
    if (version < 5) xor_archive_bytes(bytes, static_cast<size_t>(size), 0, ctx->key);
    clear_archive_context(ctx);
    return -1;
  }
  // The table points into the caller's image, so owns_table stays 0 and no close frees it.
  ctx->table = bytes + ctx->header.table_offset;
  if (version == 5) xor_archive_bytes(ctx->table, ctx->header.table_size, 0, ctx->key);
  if (!archive_tree_is_sound(ctx)) {
    // Give the caller its image back as it was.
    if (version == 5) xor_archive_bytes(ctx->table, ctx->header.table_size, 0, ctx->key);
    else xor_archive_bytes(bytes, static_cast<size_t>(size), 0, ctx->key);
    clear_archive_context(ctx);
    return -1;
  }
  ctx->in_memory = 1;
  // caller_owns_image makes close_archive scramble the image back instead of freeing it.
  ctx->caller_owns_image = 1;
  // Version 5 members are unscrambled last, only once the tree has been checked.
  if (version == 5) xor_image_members(ctx, 0);
  return 0;
}

int load_archive_image(ArchiveContext* ctx, const char* path, const char* key_string, int async) {
  if (!ctx || !path || in_use(ctx)) return -1;
  clear_archive_context(ctx);
  ctx->file = KitOsOpenFile(path, 0, 1, 0);
  if (!ctx->file) return -1;
  std::snprintf(ctx->path, sizeof ctx->path, "%s", path);
  // The header and table are checked from the file first, so a damaged archive fails before the
  // whole file is read into memory.
  if (read_header_and_table(ctx, key_string) != 0 || ctx->file_size == 0) {
    release_failed_open(ctx);
    return -1;
  }
  ctx->image_size = ctx->file_size;
  // The image holds the whole file still scrambled; load_pending leaves the unscrambling to
  // finish_archive_load once the read has completed.
  ctx->image = static_cast<uint8_t*>(KitAllocate(static_cast<size_t>(ctx->image_size)));
  if (!ctx->image || KitOsSeekFile(ctx->file, 0, 0) != 0 ||
      KitOsReadFile(ctx->image, static_cast<size_t>(ctx->image_size), 1, ctx->file) != 1) {
    release_failed_open(ctx);
    return -1;
  }
  ctx->load_pending = 1;
  ctx->load_file = ctx->file;
  ctx->in_memory = 1;
  // A synchronous load waits here, so on return the image is ready.
  if (!async) complete_load(ctx);
  return 0;
}

int finish_archive_load(ArchiveContext* ctx) {
  // Returns 1 when nothing is pending and 0 while the read is still running; callers loop until it
  // returns 1.
  if (!ctx->load_pending) return 1;
  int idle = KitOsIsFileIdle(ctx->load_file);
  if (idle == 0) return 0;
  KitOsCloseFile(ctx->load_file);
  ctx->load_file = 0;
  // ctx->file shares its handle with load_file, which was just closed, so it is cleared too.
  ctx->file = 0;
  // Only the image is unscrambled here; the table already sits decoded in its own buffer from
  // read_header_and_table.
  if (ctx->header.version == 5) xor_image_members(ctx, 0);
  else xor_archive_bytes(ctx->image, static_cast<size_t>(ctx->image_size), 0, ctx->key);
  ctx->load_pending = 0;
  return 1;
}

int close_archive(ArchiveContext* ctx) {
  if (!ctx || !in_use(ctx)) return 0;
  // Any pending read finishes first, so no transfer writes into an image that is freed or restored
  // below.
  complete_load(ctx);
  if (ctx->in_memory && ctx->caller_owns_image) {
    if (ctx->header.version == 5) {
      // Members are scrambled back before the table, because xor_image_members walks the tree
      // through the unscrambled table.
      xor_image_members(ctx, 0);
      xor_archive_bytes(ctx->table, ctx->header.table_size, 0, ctx->key);
    } else {
      xor_archive_bytes(ctx->image, static_cast<size_t>(ctx->image_size), 0, ctx->key);
    }
  } else if (ctx->in_memory) {
    // A loaded image owns both buffers: the table from read_header_and_table and the image itself.
    KitFree(ctx->table);
    KitFree(ctx->image);
  } else {
    KitOsCloseFile(ctx->file);
    KitFree(ctx->table);
  }
  clear_archive_context(ctx);
  return 0;
}

int close_and_clear_archive(ArchiveContext* ctx) {
  close_archive(ctx);
  if (ctx) clear_archive_context(ctx);
  return 0;
}

namespace {

// Entry `index` of the listed directory: "." (0), ".." (1, not in the
// root), then the records. Fills the upper-cased name to match against and
// the info. false when the index names no entry (or a skipped "..").
bool find_entry_name(ArchiveFind* find, uint32_t index, char* upper, FileInfo* info,
                     bool* past_end) {
  const ArchiveContext* ctx = find->archive;
  *past_end = false;
  if (index < 2) {
    // The root has no parent, so its ".." is skipped and the search moves on to the next index.
    if (index == 1 && find->dir == 0) return false;
    const char* name = index == 0 ? "." : "..";
    // Both "." and ".." are already upper case, so the search name is the name itself.
    std::snprintf(upper, ARCHIVE_NAME_KEY_MAX + 1, "%s", name);
    if (info) {
      std::memset(info, 0, sizeof *info);
      std::snprintf(info->name, sizeof info->name, "%s", name);
      info->is_directory = 1;
    }
    return true;
  }
  ArchiveDirRecord dir;
  ArchiveFileRecord rec;
  if (read_archive_dir_record(ctx, find->dir, &dir) != 0 ||
      read_archive_dir_entry(ctx, &dir, index - 2, &rec) != 0) {
    *past_end = true;
    return false;
  }
  // The search name: upper case, zero-padded, cut at its first zero.
  if (!archive_entry_name(ctx, rec.name_offset)) {
    // An entry without a readable name still counts, but its empty search name matches no pattern
    // with text in it.
    upper[0] = 0;
    if (info) std::memset(info, 0, sizeof *info);
    return true;
  }
  const uint8_t* entry = ctx->table + rec.name_offset;
  // The first 16-bit field gives the upper-cased name's length in 4-byte units starting at byte 4,
  // so a count of 3 copies 12 bytes, capped at ARCHIVE_NAME_KEY_MAX.
  size_t bytes = static_cast<size_t>(get_u16(entry)) * 4;
  if (bytes > ARCHIVE_NAME_KEY_MAX) bytes = ARCHIVE_NAME_KEY_MAX;
  std::memcpy(upper, entry + 4, bytes);
  upper[bytes] = 0;
  if (info) {
    std::memset(info, 0, sizeof *info);
    // The listing shows the name as written in the archive, not the upper-cased search name.
    const char* written = archive_entry_name(ctx, rec.name_offset);
    std::snprintf(info->name, sizeof info->name, "%s", written ? written : "");
    info->is_directory = (rec.attributes & ARCHIVE_ATTR_DIRECTORY) ? 1 : 0;
    info->size = rec.data_size;
    info->size_high = 0;
    KitFileTimeToDate(rec.created, info->created);
    KitFileTimeToDate(rec.written, info->written);
  }
  return true;
}

// From the kept index on, the first entry that matches: 0 with the index
// of the entry taken, or -1 with the index at the end.
int step_archive_find(ArchiveFind* find, FileInfo* info) {
  char upper[ARCHIVE_NAME_KEY_MAX + 1];
  for (uint32_t i = find->index;; ++i) {
    bool past_end = false;
    // Skipped entries (the root's "..") go on to the next index; only a failed record read ends
    // the search.
    if (!find_entry_name(find, i, upper, nullptr, &past_end)) {
      if (past_end) {
        find->index = i;
        return -1;
      }
      continue;
    }
    // Names are matched without filling `info`; it is filled by a second call only for the entry
    // that matches.
    if (match_wildcard(find->archive, upper, find->pattern) == 0) {
      find_entry_name(find, i, upper, info, &past_end);
      // The index is left on the match; callers add one after a hit so the next search starts past
      // it.
      find->index = i;
      return 0;
    }
  }
}

}  // namespace

ArchiveFind* find_first_in_archive(ArchiveContext* ctx, const char* pattern, FileInfo* info) {
  if (!ctx || !pattern || !ctx->table) return nullptr;
  // A pending image load must finish before the table is listed.
  complete_load(ctx);
  auto* find = static_cast<ArchiveFind*>(KitAllocate(sizeof(ArchiveFind)));
  if (!find) return nullptr;
  std::memset(find, 0, sizeof *find);
  char name[256], folder[256];
  split_path(ctx, pattern, name, folder);
  KitUpperAscii(name);
  KitUpperAscii(folder);
  find->archive = ctx;
  find->dir = ctx->current_dir;
  if (folder[0]) {
    const uint32_t start = ctx->current_dir;
    // Changing directory is the only way to resolve the folder, so the current directory is
    // borrowed and restored on both paths, leaving the archive's state as it was.
    if (change_archive_dir(ctx, folder, 1, nullptr) != 0) {
      ctx->current_dir = start;
      KitFree(find);
      return nullptr;
    }
    find->dir = ctx->current_dir;
    ctx->current_dir = start;
  }
  std::snprintf(find->pattern, sizeof find->pattern, "%s", name);
  find->index = 0;
  // No matching entry at all gives nullptr, not an empty search.
  if (step_archive_find(find, info) != 0) {
    KitFree(find);
    return nullptr;
  }
  ++find->index;
  return find;
}

int find_next_in_archive(ArchiveFind* find, FileInfo* info) {
  if (!find) return -1;
  if (step_archive_find(find, info) != 0) return -1;
  ++find->index;
  return 0;
}

void free_archive_find(ArchiveFind* find) { KitFree(find); }

// Returns the image only once unscrambled; an archive read from its file has none.
void* get_archive_image(ArchiveContext* ctx) {
  complete_load(ctx);
  return ctx->in_memory ? ctx->image : nullptr;
}

int locate_archive_member(ArchiveContext* ctx, const char* path, uint64_t* offset, uint32_t* size) {
  complete_load(ctx);
  ArchiveFileRecord rec;
  if (find_archive_entry(ctx, path, &rec) != 0) return -1;
  // The offset is absolute in the archive file and the size is the decoded data_size, even for a
  // compressed member whose stored bytes differ in length.
  if (offset) *offset = static_cast<uint64_t>(ctx->header.data_offset) + rec.data_position;
  if (size) *size = rec.data_size;
  return 0;
}

int unscramble_image_members(ArchiveContext* ctx, uint32_t dir) {
  // Only images held in memory have members to unscramble; below version 5 the image was
  // unscrambled whole already, so nothing is left to do.
  if (!ctx->in_memory || !ctx->image) return -1;
  if (ctx->header.version < 5) return 0;
  xor_image_members(ctx, dir);
  return 0;
}
