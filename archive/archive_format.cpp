// Archive layout: records of the table block, search names and the walk
// through the directory tree. Every record is read through a bounds check
// against the table block, so a damaged table finds nothing instead of
// reading outside it.
#include <cstdio>
#include <cstring>

#include "archive/archive.h"

namespace {

// Little-endian fields are read byte by byte, so any offset in the table block reads alike on any
// host and needs no alignment.
uint16_t get_u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t get_u32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint64_t get_u64(const uint8_t* p) {
  return static_cast<uint64_t>(get_u32(p)) | static_cast<uint64_t>(get_u32(p + 4)) << 32;
}

bool is_separator(char c) { return c == '\\' || c == '/'; }

// A lead byte starts a two-byte character only when a second byte follows, so no walk steps over
// the terminator.
bool is_lead(const ArchiveContext* ctx, const char* p) {
  return KitIsLeadByte(ctx->charset, static_cast<unsigned char>(*p)) && p[1] != 0;
}

}  // namespace

// Version 4 adds the code page to the header, and version 2 adds the compressed size to each file
// record.
size_t archive_header_size(int version) { return version >= 4 ? 28 : 24; }
size_t archive_file_record_size(int version) { return version >= 2 ? 44 : 40; }

// Any other code page, including the 0 of versions below 4, gives the default character set.
int archive_charset_for_code_page(uint32_t code_page) {
  switch (code_page) {
    case 932: return KIT_CHARSET_SHIFTJIS;
    case 949: return KIT_CHARSET_HANGEUL;
    case 950: return KIT_CHARSET_BIG5;
    case 936: return KIT_CHARSET_GB2312;
  }
  return KIT_CHARSET_DEFAULT;
}

int read_archive_dir_record(const ArchiveContext* ctx, uint32_t offset, ArchiveDirRecord* out) {
  if (!ctx->table) return -1;
  uint64_t at = static_cast<uint64_t>(ctx->header.dir_table_offset) + offset;
  if (at + ARCHIVE_DIR_RECORD_SIZE > ctx->header.table_size) return -1;
  const uint8_t* p = ctx->table + at;
  out->self = get_u32(p);
  out->parent = get_u32(p + 4);
  out->record_count = get_u32(p + 8);
  out->first_record = get_u32(p + 12);
  return 0;
}

int read_archive_dir_entry(const ArchiveContext* ctx, const ArchiveDirRecord* dir, uint32_t index,
                           ArchiveFileRecord* out) {
  if (!ctx->table || index >= dir->record_count) return -1;
  const uint64_t size = archive_file_record_size(ctx->header.version);
  // Records of a directory lie back to back from first_record; for example, index 2 of a version-2
  // archive starts 88 bytes in.
  uint64_t at = static_cast<uint64_t>(ctx->header.file_table_offset) + dir->first_record +
                static_cast<uint64_t>(index) * size;
  if (at + size > ctx->header.table_size) return -1;
  const uint8_t* p = ctx->table + at;
  out->name_offset = get_u32(p);
  out->attributes = get_u32(p + 4);
  out->created = get_u64(p + 8);
  out->written = get_u64(p + 24);
  out->data_position = get_u32(p + 32);
  out->data_size = get_u32(p + 36);
  // Version-1 records have no compressed-size field, so all their members read as stored plain.
  out->compressed_size = size == 44 ? get_u32(p + 40) : ARCHIVE_NOT_COMPRESSED;
  return 0;
}

// A name entry is a 16-bit unit count, a 16-bit check sum, the search name in 4-byte units, and
// then the name as written, which is returned only when its terminating zero lies inside the table
// block.
const char* archive_entry_name(const ArchiveContext* ctx, uint32_t name_offset) {
  if (!ctx->table) return nullptr;
  const uint64_t table_size = ctx->header.table_size;
  if (static_cast<uint64_t>(name_offset) + 4 > table_size) return nullptr;
  const uint8_t* p = ctx->table + name_offset;
  uint64_t at = static_cast<uint64_t>(name_offset) + 4 + static_cast<uint64_t>(get_u16(p)) * 4;
  if (at >= table_size) return nullptr;
  const void* nul = std::memchr(ctx->table + at, 0, table_size - at);
  return nul ? reinterpret_cast<const char*>(ctx->table + at) : nullptr;
}

// Only the first component of path is keyed, and byte_count gets its length so a caller can step
// on to the next one. Single bytes are upper-cased; bytes of two-byte characters are kept as they
// are.
int make_name_key(const ArchiveContext* ctx, NameKey* key, const char* path, size_t* byte_count) {
  size_t n = 0;
  uint32_t sum = 0;
  bool fits = true;
  const char* p = path;
  while (*p && !is_separator(*p)) {
    size_t step = is_lead(ctx, p) ? 2 : 1;
    // Past the buffer, bytes stop being stored but the scan and the sum go on, so byte_count still
    // covers the whole component.
    if (n + step + 1 > ARCHIVE_NAME_KEY_MAX) fits = false;
    for (size_t i = 0; i < step; ++i) {
      uint8_t b = static_cast<uint8_t>(p[i]);
      if (step == 1 && b >= 'a' && b <= 'z') b = static_cast<uint8_t>(b - 32);
      if (fits) key->name[n] = b;
      sum += b;
      ++n;
    }
    p += step;
  }
  if (byte_count) *byte_count = static_cast<size_t>(p - path);
  if (!fits) {
    // Longer than any search name can be: matches nothing.
    key->units = 0;
    key->check_sum = 0;
    return 0;
  }
  // There is always at least one zero byte, then padding to a multiple of 4: "ab.c" becomes "AB.C"
  // and four zeros, units 2, check sum 65+66+46+67 = 244. Since n is at most 1023 here, padded
  // never exceeds 1024.
  size_t padded = (n + 4) & ~static_cast<size_t>(3);
  std::memset(key->name + n, 0, padded - n);
  key->units = static_cast<uint16_t>(padded / 4);
  key->check_sum = static_cast<uint16_t>(sum & 0xFFFF);
  return 0;
}

// The unit count and check sum filter first; the bytes are compared only when both agree and the
// whole search name lies inside the table block.
int archive_name_matches(const ArchiveContext* ctx, uint32_t name_offset, const NameKey* key) {
  if (!ctx->table || key->units == 0) return 0;
  if (static_cast<uint64_t>(name_offset) + 4 > ctx->header.table_size) return 0;
  const uint8_t* p = ctx->table + name_offset;
  if (get_u16(p) != key->units || get_u16(p + 2) != key->check_sum) return 0;
  uint64_t bytes = static_cast<uint64_t>(key->units) * 4;
  if (static_cast<uint64_t>(name_offset) + 4 + bytes > ctx->header.table_size) return 0;
  return std::memcmp(p + 4, key->name, bytes) == 0 ? 1 : 0;
}

// The first record of the current directory with the directory bit as
// asked whose name matches; 0 and the record, or -1.
static int find_in_dir(const ArchiveContext* ctx, uint32_t dir_offset, const NameKey* key,
                       bool directory, ArchiveFileRecord* out) {
  ArchiveDirRecord dir;
  if (read_archive_dir_record(ctx, dir_offset, &dir) != 0) return -1;
  ArchiveFileRecord rec;
  for (uint32_t i = 0; i < dir.record_count; ++i) {
    // An unreadable record ends the search instead of being skipped.
    if (read_archive_dir_entry(ctx, &dir, i, &rec) != 0) return -1;
    bool is_dir = (rec.attributes & ARCHIVE_ATTR_DIRECTORY) != 0;
    if (is_dir != directory) continue;
    if (archive_name_matches(ctx, rec.name_offset, key)) {
      *out = rec;
      return 0;
    }
  }
  return -1;
}

// The target's record is read before current_dir moves, so a damaged offset never becomes current.
int enter_archive_subdir(ArchiveContext* ctx, const NameKey* key) {
  ArchiveFileRecord rec;
  if (find_in_dir(ctx, ctx->current_dir, key, true, &rec) != 0) return -1;
  ArchiveDirRecord check;
  if (read_archive_dir_record(ctx, rec.data_position, &check) != 0) return -1;
  ctx->current_dir = rec.data_position;
  return 0;
}

// Walks path from the current directory. On failure, last_key (when given) holds the key of the
// component not found, and current_dir stays at the last folder entered unless restore_on_failure
// puts back the start.
int change_archive_dir(ArchiveContext* ctx, const char* path, int restore_on_failure,
                       NameKey* last_key) {
  if (!path) return -1;
  const uint32_t start = ctx->current_dir;
  if (std::strcmp(path, ".") == 0) return 0;
  if (std::strcmp(path, "\\") == 0 || std::strcmp(path, "/") == 0) {
    ctx->current_dir = 0;
    return 0;
  }
  if (std::strcmp(path, "..") == 0) {
    ArchiveDirRecord dir, parent;
    if (read_archive_dir_record(ctx, ctx->current_dir, &dir) != 0) return -1;
    // The root has no parent, so ".." fails there; the parent's record is checked before it
    // becomes current.
    if (dir.parent == ARCHIVE_NO_PARENT) return -1;
    if (read_archive_dir_record(ctx, dir.parent, &parent) != 0) return -1;
    ctx->current_dir = dir.parent;
    return 0;
  }
  NameKey scratch;
  NameKey* key = last_key ? last_key : &scratch;
  if (!KitFindChar(path, '\\') && !KitFindChar(path, '/')) {
    make_name_key(ctx, key, path, nullptr);
    return enter_archive_subdir(ctx, key);
  }
  const char* p = path;
  // For example, "\\A\\B\\" goes to the root, enters A, then B; the trailing separator ends the
  // walk.
  while (*p) {
    if (is_separator(*p)) {
      // An empty component: back to the root.
      ctx->current_dir = 0;
      ++p;
      continue;
    }
    size_t n = 0;
    make_name_key(ctx, key, p, &n);
    if (enter_archive_subdir(ctx, key) != 0) {
      if (restore_on_failure) ctx->current_dir = start;
      return -1;
    }
    p += n;
    if (*p) ++p;  // the separator; one at the very end ends the walk
  }
  return 0;
}

// A path naming a folder finds nothing either way: with separators the walk succeeds and leaves
// result at -1, and without them the file search skips folders.
int find_archive_entry(ArchiveContext* ctx, const char* path, ArchiveFileRecord* out) {
  if (!path || !ctx->table) return -1;
  const uint32_t start = ctx->current_dir;
  ArchiveFileRecord rec;
  int result = -1;
  NameKey key;
  if (!KitFindChar(path, '\\') && !KitFindChar(path, '/')) {
    make_name_key(ctx, &key, path, nullptr);
    result = find_in_dir(ctx, ctx->current_dir, &key, false, &rec);
  } else if (change_archive_dir(ctx, path, 0, &key) != 0) {
    // The walk stopped at the component that names no folder: for a
    // well-formed path that is the file name in its folder.
    result = find_in_dir(ctx, ctx->current_dir, &key, false, &rec);
  }
  ctx->current_dir = start;
  if (result == 0 && out) *out = rec;
  return result;
}

// "DATA\\BGM\\A.OGG" gives name "A.OGG" and folder "DATA\\BGM"; "C:X" gives "X" and "C". Each
// output is cut to 255 bytes and zero-terminated.
int split_path(const ArchiveContext* ctx, const char* path, char* name, char* folder) {
  const char* last = nullptr;
  for (const char* p = path; *p;) {
    if (is_lead(ctx, p)) {
      p += 2;
      continue;
    }
    if (is_separator(*p) || *p == ':') last = p;
    ++p;
  }
  const char* name_start = last ? last + 1 : path;
  if (name) std::snprintf(name, 256, "%s", name_start);
  if (folder) {
    size_t n = last ? static_cast<size_t>(last - path) : 0;
    if (n > 255) n = 255;
    std::memcpy(folder, path, n);
    folder[n] = 0;
  }
  return 0;
}

// 0 on a match, else -1. Bytes compare exactly with no case folding, '?' takes any one byte, and
// both bytes of a two-byte character must match. "A?C" matches "ABC", and "*.BMP" matches "X.BMP".
int match_wildcard(const ArchiveContext* ctx, const char* name, const char* pattern) {
  const char* n = name;
  const char* p = pattern;
  while (*n || *p) {
    if (is_lead(ctx, p)) {
      if (n[0] != p[0] || n[1] != p[1]) return -1;
      n += 2;
      p += 2;
    } else if (*p == '*') {
      while (*p == '*') ++p;
      if (!*p) return 0;
      // Kept as the archives have always listed: only the first occurrence
      // of the byte after '*' is tried, so *.BMP does not list A.B.BMP.
      while (*n && *n != *p) ++n;
      if (!*n) return -1;
      ++n;
      ++p;
    } else {
      if (!*n || !*p) return -1;
      if (*p != '?' && *p != *n) return -1;
      ++n;
      ++p;
    }
    // Name and pattern must run out together after each step, so "A" against "AB" fails either way
    // round.
    if ((*n == 0) != (*p == 0)) return -1;
  }
  return 0;
}
