// The routed file layer: the twelve handlers of the kit's file access. Each
// open file gets a handle (entry | 0xF0000000; 0 is a failed open) and is
// served from its folder's archive when there is one, else as a plain file.
#pragma once
#include <cstddef>
#include <cstdint>

#include "archive/archive.h"
#include "kit/kit_sys.h"

const int FILE_HANDLE_TABLE_SIZE = 32768;
const uint32_t FILE_HANDLE_MARK = 0xF0000000u;

struct RoutedFile {
  int kind;  // 1 an archive member, 0 a plain file
  int file;  // kind 0
  int slot;  // kind 1: the archive's slot
  MemberStream stream;
};

struct RoutedFind {
  int kind;  // 1 inside an archive, 0 the system's listing
  int slot;
  ArchiveFind* archive_find;
  int os_find;
};

extern RoutedFile* g_file_handle_table[FILE_HANDLE_TABLE_SIZE];
extern int g_open_file_count;

int open_routed_file(const char* path, int read_cache, int unused, int async);
int close_routed_file(int handle);
int64_t tell_routed_file(int handle);
int seek_routed_file(int handle, int64_t offset, int origin);
int64_t read_routed_file(void* buffer, size_t item_size, size_t count, int handle);
int check_routed_file_eof(int handle);
int poll_routed_file(int handle);
// Not a handler of the table: for the kit's sound loader, which reads a long
// track's start in the frame that loads it and leaves the rest to its own
// thread. When `path` names a compressed member of a folder's archive file,
// its start is made ready to be read without opening the member, which
// would decompress it whole: read_member_start then reads and decodes only
// the start of its block, on as far as asked, and close_member_start ends
// it. 1 then, with the member's size; 0 when the path names anything else;
// -1 when its member cannot be read (*start then needs no closing, but may
// be closed).
int open_compressed_member_start(const char* path, MemberStart* start, int64_t* size);
int set_current_dir(const char* path);
int get_current_dir(char* buffer);  // 256 bytes
int find_first_routed_file(const char* pattern, FileInfo* info);
int find_next_routed_file(int find, FileInfo* info);
int close_routed_find(int find);

// The kit's file-access table, filled with the handlers above.
struct FileAccessTable {
  int (*open)(const char* path, int read_cache, int unused, int async);
  int (*close)(int handle);
  int64_t (*tell)(int handle);
  int (*seek)(int handle, int64_t offset, int origin);
  int64_t (*read)(void* buffer, size_t item_size, size_t count, int handle);
  int (*check_eof)(int handle);
  int (*poll)(int handle);
  int (*set_current_dir)(const char* path);
  int (*get_current_dir)(char* buffer);
  int (*find_first)(const char* pattern, FileInfo* info);
  int (*find_next)(int find, FileInfo* info);
  int (*close_find)(int find);
};
extern const FileAccessTable g_routed_file_access;
