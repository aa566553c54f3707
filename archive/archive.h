// Packed data archives: layout, scrambling, block decompression, the reader
// of one open archive and the member streams that read its files.
//
// An archive is a header, a table block (names, file records, directory
// records) and a data area, every byte XORed with a 12-byte key. All numbers
// are little-endian. Everything read from an archive is checked before it is
// used: a damaged archive fails to open (or a damaged member fails to open)
// instead of reading outside the file or a buffer.
#pragma once
#include <cstddef>
#include <cstdint>

#include "kit/kit_sys.h"

// ---- Layout -----------------------------------------------------------------

const uint16_t ARCHIVE_MAGIC = 0x5844;  // "DX"
const int ARCHIVE_MAX_VERSION = 5;
const uint32_t ARCHIVE_ATTR_DIRECTORY = 0x10;
const uint32_t ARCHIVE_NOT_COMPRESSED = 0xFFFFFFFFu;
const uint32_t ARCHIVE_NO_PARENT = 0xFFFFFFFFu;
const size_t ARCHIVE_DIR_RECORD_SIZE = 16;
const size_t ARCHIVE_NAME_KEY_MAX = 1024;  // padded search name bytes

struct ArchiveHeader {
  uint16_t magic;
  uint16_t version;
  uint32_t table_size;
  uint32_t data_offset;
  uint32_t table_offset;
  uint32_t file_table_offset;  // inside the table block
  uint32_t dir_table_offset;   // inside the table block
  uint32_t code_page;          // versions 4 and 5; 0 below
};

struct ArchiveFileRecord {
  uint32_t name_offset;  // in the table block
  uint32_t attributes;   // bit 0x10: directory
  uint64_t created;      // FILETIME
  uint64_t written;      // FILETIME
  uint32_t data_position;  // file: from data_offset; directory: its directory record
  uint32_t data_size;
  uint32_t compressed_size;  // ARCHIVE_NOT_COMPRESSED: stored plain
};

struct ArchiveDirRecord {
  uint32_t self;  // not read
  uint32_t parent;
  uint32_t record_count;
  uint32_t first_record;
};

// The search name of one path component: upper-cased, zero-padded.
struct NameKey {
  uint8_t name[ARCHIVE_NAME_KEY_MAX];
  uint16_t check_sum;
  uint16_t units;  // 0: the component was too long to match anything
};

size_t archive_header_size(int version);       // 24 or 28
size_t archive_file_record_size(int version);  // 40 or 44
int archive_charset_for_code_page(uint32_t code_page);

// ---- Scrambling -------------------------------------------------------------

const size_t ARCHIVE_KEY_SIZE = 12;
// Fills the 12 key bytes from a key string of 1 or more bytes (the first 12
// count); none or an empty string gives the default key.
void derive_archive_key(const char* key_string, uint8_t key[ARCHIVE_KEY_SIZE]);
void alternate_archive_key(uint8_t key[ARCHIVE_KEY_SIZE]);
// XORs `length` bytes with key byte (position + i) mod 12; its own inverse.
void xor_archive_bytes(void* buffer, size_t length, uint64_t position,
                       const uint8_t key[ARCHIVE_KEY_SIZE]);
// Reads exactly `length` bytes from a plain file and unscrambles them at
// `position` (-1: the file position before the read). 0, or -1 on a short read.
int read_archive_bytes(void* buffer, size_t length, int file,
                       const uint8_t key[ARCHIVE_KEY_SIZE], int64_t position);

// ---- Block decompression ----------------------------------------------------

const size_t LZ_BLOCK_HEADER_SIZE = 9;
const uint32_t LZ_MAX_LENGTH = 8195;
const uint32_t LZ_MAX_DISTANCE = 16777216;
// The output size of a block (its first word), or -1 when fewer than 9 bytes
// are available.
int64_t lz_block_output_size(const void* block, size_t available);
// Decodes a whole block of `available` bytes into `output` (capacity bytes).
// The output size, or -1 for a damaged block: one whose size word exceeds
// what is available, a token cut short, a reference before the start of the
// output, more output than its size word or the capacity, or less.
// With no output it only returns the size word.
int64_t decompress_lz_block(const void* block, size_t available, void* output,
                            size_t capacity);
// The first `length` bytes a block decodes to (fewer when its output is
// shorter), from the `available` bytes of it at hand, which may be only its
// start: 2 x length + 32 bytes of it always suffice. The bytes decoded
// (fewer when the bytes at hand end first), or -1 for a block damaged
// before then.
int64_t decompress_lz_start(const void* block, size_t available, void* output, size_t length);
// Where the decoding of a block's start stopped, to go on from there.
struct LzCursor {
  uint64_t src = LZ_BLOCK_HEADER_SIZE;  // the next code byte
  uint64_t out = 0;                     // bytes out
  uint64_t field = 0;                   // the last reference's distance
  uint32_t copy_left = 0;               // of a reference the stop cut
  uint64_t copy_distance = 0;
};
// decompress_lz_start in pieces: decodes on from the cursor until `length`
// bytes are out; `output` holds the bytes out so far, which later ones may
// refer to. The same results; 2 x length + 32 bytes of the block suffice.
int64_t decompress_lz_more(const void* block, size_t available, void* output, size_t length, LzCursor* at);
// The largest output a block of `block_size` bytes can decode to.
uint64_t lz_max_output_for(uint64_t block_size);

// ---- Reader -------------------------------------------------------------------

struct ArchiveContext {
  ArchiveHeader header;
  int charset;
  int file;                // plain file of a file-backed archive, 0 none
  uint8_t* image;          // the archive held in memory, or none
  uint64_t image_size;
  uint64_t file_size;      // size of the archive (file or image)
  uint8_t* table;          // the unscrambled table block
  int owns_table;          // 1 when `table` is a buffer of its own
  uint32_t current_dir;    // offset of the current directory record
  char path[1024];
  uint8_t key[ARCHIVE_KEY_SIZE];
  int in_memory;
  int caller_owns_image;
  int load_pending;
  int load_file;
};

struct ArchiveFind {
  ArchiveContext* archive;
  char pattern[256];
  uint32_t dir;      // directory listed
  uint32_t index;    // next entry to test
};

void clear_archive_context(ArchiveContext* ctx);
int open_archive_file(ArchiveContext* ctx, const char* path, const char* key_string);
int open_archive_image(ArchiveContext* ctx, void* image, uint64_t size, const char* key_string);
int load_archive_image(ArchiveContext* ctx, const char* path, const char* key_string, int async);
int finish_archive_load(ArchiveContext* ctx);  // 1 done or nothing pending, 0 busy
int close_archive(ArchiveContext* ctx);
int close_and_clear_archive(ArchiveContext* ctx);

// Name keys and lookups inside the archive.
int make_name_key(const ArchiveContext* ctx, NameKey* key, const char* path, size_t* byte_count);
// 1 when the name entry at `name_offset` of the table block matches the key.
int archive_name_matches(const ArchiveContext* ctx, uint32_t name_offset, const NameKey* key);
int read_archive_dir_record(const ArchiveContext* ctx, uint32_t offset, ArchiveDirRecord* out);
// Record `index` of a directory: 0, or -1 when it lies outside the file table.
int read_archive_dir_entry(const ArchiveContext* ctx, const ArchiveDirRecord* dir, uint32_t index,
                           ArchiveFileRecord* out);
// The name as written of a name entry, or nullptr when it is damaged.
const char* archive_entry_name(const ArchiveContext* ctx, uint32_t name_offset);
int enter_archive_subdir(ArchiveContext* ctx, const NameKey* key);
int change_archive_dir(ArchiveContext* ctx, const char* path, int restore_on_failure,
                       NameKey* last_key);
// 0 and the record of a file by its path inside the archive, or -1.
int find_archive_entry(ArchiveContext* ctx, const char* path, ArchiveFileRecord* out);
// name and folder: buffers of 256 bytes (or none).
int split_path(const ArchiveContext* ctx, const char* path, char* name, char* folder);
int match_wildcard(const ArchiveContext* ctx, const char* name, const char* pattern);
ArchiveFind* find_first_in_archive(ArchiveContext* ctx, const char* pattern, FileInfo* info);
int find_next_in_archive(ArchiveFind* find, FileInfo* info);
void free_archive_find(ArchiveFind* find);
void* get_archive_image(ArchiveContext* ctx);
int locate_archive_member(ArchiveContext* ctx, const char* path, uint64_t* offset, uint32_t* size);
int unscramble_image_members(ArchiveContext* ctx, uint32_t dir);

// ---- Member streams -------------------------------------------------------------

struct MemberStream {
  ArchiveContext* archive;  // not owned
  ArchiveFileRecord record;
  int has_record;
  uint8_t* data;    // decompressed data of a compressed member
  uint8_t* stored;  // stored bytes waiting to be unscrambled and decompressed
  int file;         // plain file of the stream's own
  int at_end;
  int64_t position;
  int asynchronous;
  int pending;      // 0 nothing, 1 compressed stored bytes, 2 a plain piece
  int64_t read_offset;
  void* read_buffer;
  size_t read_length;
  int64_t file_position;  // where the stream's file stands, -1 unknown
};

int open_archive_stream(MemberStream* stream, ArchiveContext* archive, const char* path, int async);
int64_t read_archive_stream(MemberStream* stream, void* buffer, size_t length);
int seek_archive_stream(MemberStream* stream, int64_t offset, int origin);
int64_t tell_archive_stream(MemberStream* stream);
int check_archive_stream_eof(MemberStream* stream);
int poll_archive_stream(MemberStream* stream);
int close_archive_stream(MemberStream* stream);
// The open in its two steps, for the routed file layer: finding the member
// reads the archive's shared state; loading it (a file of the stream's own,
// and a compressed member read and decompressed) touches only the stream's.
int find_archive_stream_member(MemberStream* stream, ArchiveContext* archive, const char* path, int async);
int load_archive_stream(MemberStream* stream);
// The size of a member and its first `length` bytes (fewer when it is
// shorter), read without a stream: of a compressed member (*compressed 1)
// only the start of its block is read and decoded. The bytes delivered, or
// -1 when the member is missing or cannot be read.
int64_t read_archive_member_start(ArchiveContext* archive, const char* path, void* buffer, size_t length,
                                  uint64_t* size, int* compressed);

// The start of a compressed member of a file-backed archive, read a piece
// at a time without a stream: each piece reads on in its block and decodes
// on from where the last stopped, so every byte is read and decoded once.
// It needs nothing of the archive once open (a file of its own).
struct MemberStart {
  int file;
  uint8_t key[ARCHIVE_KEY_SIZE];
  int64_t block_at;      // where the block lies in the file
  uint64_t key_position; // of its first byte
  uint32_t block_size;
  uint32_t data_size;
  uint8_t* block;        // block_size bytes, the first block_read of them read
  uint64_t block_read;
  LzCursor cursor;
};
// 0, or -1 when the path names no compressed member of a file-backed
// archive or its file cannot be opened again.
int open_member_start(MemberStart* start, ArchiveContext* archive, const char* path);
// Decodes on until `length` bytes of the member are in `buffer`, which
// holds those of the earlier pieces. The bytes in it (fewer at the member's
// end), or -1 when the block is damaged or cannot be read.
int64_t read_member_start(MemberStart* start, void* buffer, size_t length);
void close_member_start(MemberStart* start);
