#include "archive/routed_files.h"

#include <cstring>
#include <vector>

#include "archive/archive_manager.h"

RoutedFile* g_file_handle_table[FILE_HANDLE_TABLE_SIZE];
int g_open_file_count = 0;

namespace {

// The log's texts; this platform's log is UTF-8.
const char* const MESSAGE_TOO_MANY_FILES = "同時に開けるファイルの数が限界を超えました\n";
const char* const MESSAGE_NO_MEMORY = "ファイルの情報を格納するメモリの確保に失敗しました\n";
const char* const MESSAGE_NOT_IN_ARCHIVE =
    "ＤＸＡファイルの中に指定のファイルは見つかりませんでした\n";

std::vector<RoutedFind*> g_routed_finds;

// A value without the mark bits (0 from a failed open above all) names no
// file, rather than entry 0 of whoever opened first.
RoutedFile* handle_entry(int handle) {
  if ((static_cast<uint32_t>(handle) & FILE_HANDLE_MARK) != FILE_HANDLE_MARK) return nullptr;
  uint32_t entry = static_cast<uint32_t>(handle) & 0x0FFFFFFFu;
  if (entry >= static_cast<uint32_t>(FILE_HANDLE_TABLE_SIZE)) return nullptr;
  return g_file_handle_table[entry];
}

RoutedFind* find_entry(int find) {
  if (find < 0 || static_cast<size_t>(find) >= g_routed_finds.size()) return nullptr;
  return g_routed_finds[find];
}

}  // namespace

// The lock guards the handle table and the archives' shared state: it is
// held while an entry is taken, the path routed and the member found, and
// taken again to give the entry back after a failure, but not while the
// file is opened and a compressed member read and decompressed into the
// stream's own buffers. The kit's sound thread opens long tracks, and a
// track in a compressed member takes tens of milliseconds to decompress,
// which no open of the game's thread may wait for. The entry is counted as
// open from the start, so no other open takes it meanwhile.
int open_routed_file(const char* path, int read_cache, int, int async) {
  if (!path || !*path) return 0;
  if (!g_archive_manager_ready) init_archive_manager();
  KitEnterLock(&g_archive_lock);
  if (g_open_file_count >= FILE_HANDLE_TABLE_SIZE) {
    KitLeaveLock(&g_archive_lock);
    KitWriteLog(MESSAGE_TOO_MANY_FILES);
    return 0;
  }
  int entry = 0;
  while (entry < FILE_HANDLE_TABLE_SIZE && g_file_handle_table[entry]) ++entry;
  if (entry == FILE_HANDLE_TABLE_SIZE) {
    KitLeaveLock(&g_archive_lock);
    KitWriteLog(MESSAGE_TOO_MANY_FILES);
    return 0;
  }
  auto* file = static_cast<RoutedFile*>(KitAllocate(sizeof(RoutedFile)));
  if (!file) {
    KitLeaveLock(&g_archive_lock);
    KitWriteLog(MESSAGE_NO_MEMORY);
    return 0;
  }
  std::memset(file, 0, sizeof *file);
  g_file_handle_table[entry] = file;
  ++g_open_file_count;
  int slot = -1;
  char member[ARCHIVE_PATH_MAX];
  bool opened = false;
  if (find_archive_for_path(path, &slot, nullptr, member) == 0) {
    // The folder's archive serves the path; the plain file beside it is not tried.
    file->kind = 1;
    file->slot = slot;
    opened = find_archive_stream_member(&file->stream, archive_in_slot(slot), member, async) == 0;
    KitLeaveLock(&g_archive_lock);
    opened = opened && load_archive_stream(&file->stream) == 0;
  } else {
    file->kind = 0;
    KitLeaveLock(&g_archive_lock);
    file->file = KitOsOpenFile(path, read_cache, 1, async);
    opened = file->file != 0;
  }
  if (opened) return static_cast<int>(static_cast<uint32_t>(entry) | FILE_HANDLE_MARK);
  KitEnterLock(&g_archive_lock);
  if (file->kind == 1) release_archive(slot);
  const int kind = file->kind;
  KitFree(file);
  g_file_handle_table[entry] = nullptr;
  --g_open_file_count;
  KitLeaveLock(&g_archive_lock);
  if (kind == 1) KitWriteLog(MESSAGE_NOT_IN_ARCHIVE);
  return 0;
}

int open_compressed_member_start(const char* path, MemberStart* start, int64_t* size) {
  if (!start) return 0;
  *start = MemberStart();  // closing it is harmless whatever the result
  if (!path || !*path) return 0;
  if (!g_archive_manager_ready) init_archive_manager();
  KitEnterLock(&g_archive_lock);
  int slot = -1;
  char member[ARCHIVE_PATH_MAX];
  if (find_archive_for_path(path, &slot, nullptr, member) != 0) {
    KitLeaveLock(&g_archive_lock);
    return 0;
  }
  ArchiveContext* archive = archive_in_slot(slot);
  int result = 0;
  // An archive held in memory has its members at hand: nothing to save.
  if (!archive->in_memory) {
    ArchiveFileRecord record;
    if (find_archive_entry(archive, member, &record) != 0) {
      result = -1;
    } else if (archive->header.version >= 2 && record.compressed_size != ARCHIVE_NOT_COMPRESSED) {
      result = open_member_start(start, archive, member) == 0 ? 1 : -1;
      if (result == 1) *size = record.data_size;
    }
  }
  release_archive(slot);
  KitLeaveLock(&g_archive_lock);
  return result;
}

int close_routed_file(int handle) {
  KitEnterLock(&g_archive_lock);
  uint32_t entry = static_cast<uint32_t>(handle) & 0x0FFFFFFFu;
  RoutedFile* file = handle_entry(handle);
  if (!file) {
    KitLeaveLock(&g_archive_lock);
    return -1;
  }
  if (file->kind == 1) {
    release_archive(file->slot);
    close_archive_stream(&file->stream);
  } else {
    KitOsCloseFile(file->file);
  }
  KitFree(file);
  g_file_handle_table[entry] = nullptr;
  --g_open_file_count;
  KitLeaveLock(&g_archive_lock);
  return 0;
}

int64_t tell_routed_file(int handle) {
  RoutedFile* file = handle_entry(handle);
  if (!file) return -1;
  return file->kind == 1 ? tell_archive_stream(&file->stream) : KitOsTellFile(file->file);
}

int seek_routed_file(int handle, int64_t offset, int origin) {
  RoutedFile* file = handle_entry(handle);
  if (!file) return -1;
  if (file->kind == 1) return seek_archive_stream(&file->stream, offset, origin);
  return KitOsSeekFile(file->file, offset, origin);
}

int64_t read_routed_file(void* buffer, size_t item_size, size_t count, int handle) {
  RoutedFile* file = handle_entry(handle);
  if (!file) return -1;
  if (file->kind == 0) return KitOsReadFile(buffer, item_size, count, file->file);
  if (item_size == 0) return 0;
  // More than a member can hold reads to its end just the same.
  const size_t most = static_cast<size_t>(1) << 40;
  if (count > most / item_size) count = most / item_size;
  int64_t bytes = read_archive_stream(&file->stream, buffer, item_size * count);
  return bytes / static_cast<int64_t>(item_size);
}

int check_routed_file_eof(int handle) {
  RoutedFile* file = handle_entry(handle);
  if (!file) return -1;
  return file->kind == 1 ? check_archive_stream_eof(&file->stream) : KitOsCheckEof(file->file);
}

int poll_routed_file(int handle) {
  RoutedFile* file = handle_entry(handle);
  if (!file) return -1;
  return file->kind == 1 ? poll_archive_stream(&file->stream) : KitOsIsFileIdle(file->file);
}

int set_current_dir(const char* path) {
  // A folder inside an archive cannot become current.
  KitSetCurrentDir(path);
  return 0;
}

int get_current_dir(char* buffer) {
  if (KitGetCurrentDir(buffer, 256) != 0 && buffer) buffer[0] = 0;
  return 0;
}

// Listings route their paths and hold archive references as opens do, and
// the kit's sound thread opens files meanwhile: they take the lock for the
// shared tables too (a listing itself is used by one thread).
int find_first_routed_file(const char* pattern, FileInfo* info) {
  if (!pattern || !*pattern) return -1;
  auto* find = static_cast<RoutedFind*>(KitAllocate(sizeof(RoutedFind)));
  if (!find) return -1;
  std::memset(find, 0, sizeof *find);
  KitEnterLock(&g_archive_lock);
  int slot = -1;
  char member[ARCHIVE_PATH_MAX];
  if (find_archive_for_path(pattern, &slot, nullptr, member) == 0) {
    find->kind = 1;
    find->slot = slot;
    find->archive_find = find_first_in_archive(archive_in_slot(slot), member, info);
    if (!find->archive_find) {
      release_archive(slot);
      KitLeaveLock(&g_archive_lock);
      KitFree(find);
      return -1;
    }
  } else {
    find->kind = 0;
    find->os_find = KitOsFindFirst(pattern, info);
    if (find->os_find == -1) {
      KitLeaveLock(&g_archive_lock);
      KitFree(find);
      return -1;
    }
  }
  int handle = -1;
  for (size_t i = 0; i < g_routed_finds.size() && handle < 0; ++i)
    if (!g_routed_finds[i]) handle = static_cast<int>(i);
  if (handle < 0) {
    handle = static_cast<int>(g_routed_finds.size());
    g_routed_finds.push_back(nullptr);
  }
  g_routed_finds[static_cast<size_t>(handle)] = find;
  KitLeaveLock(&g_archive_lock);
  return handle;
}

int find_next_routed_file(int handle, FileInfo* info) {
  KitEnterLock(&g_archive_lock);
  RoutedFind* find = find_entry(handle);
  KitLeaveLock(&g_archive_lock);
  if (!find) return -1;
  if (find->kind == 1) return find_next_in_archive(find->archive_find, info);
  return KitOsFindNext(find->os_find, info);
}

int close_routed_find(int handle) {
  KitEnterLock(&g_archive_lock);
  RoutedFind* find = find_entry(handle);
  if (!find) {
    KitLeaveLock(&g_archive_lock);
    return 0;
  }
  if (find->kind == 1) {
    free_archive_find(find->archive_find);
    release_archive(find->slot);
  } else {
    KitOsFindClose(find->os_find);
  }
  g_routed_finds[static_cast<size_t>(handle)] = nullptr;
  KitLeaveLock(&g_archive_lock);
  KitFree(find);
  return 0;
}

const FileAccessTable g_routed_file_access = {
    open_routed_file,      close_routed_file,     tell_routed_file,
    seek_routed_file,      read_routed_file,      check_routed_file_eof,
    poll_routed_file,      set_current_dir,       get_current_dir,
    find_first_routed_file, find_next_routed_file, close_routed_find,
};
