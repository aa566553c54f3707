// The archive manager: which archive, if any, serves a path, and the table
// of open archives. A folder "X" may be packed into an archive "X.<ext>"
// beside it; a path through that folder then names a member of the archive.
//
// On this platform paths are absolute from "/" (a leading "\\" or "//" is
// the root too, there are no drives), '\' and '/' are both separators, the
// working directory and the path keep their own case (upper-casing them would
// name files that do not exist), and the archive file is found without regard
// to ASCII case when the exact name is missing, so "IMAGE.dat" serves the
// folder "image"; one archive file reached by names in another case shares
// its slot. Member paths match without regard to case inside the archive as
// everywhere. The drive, network and upper-case forms of the other platform
// are kept in the path function (PATH_STYLE_WINDOWS) and tested there.
#pragma once
#include <atomic>
#include <cstddef>

#include "archive/archive.h"
#include "kit/kit_sys.h"

const int ARCHIVE_TABLE_SIZE = 4096;
const size_t ARCHIVE_PATH_MAX = 1024;  // absolute paths, archive and member paths

struct ArchiveSlot {
  int references;
  ArchiveContext context;
  char path[ARCHIVE_PATH_MAX];   // the archive path it was acquired by
  char local[ARCHIVE_PATH_MAX];  // the file it was opened from
};

extern ArchiveSlot* g_archive_table[ARCHIVE_TABLE_SIZE];
extern int g_open_archive_count;
extern char g_archive_ext[64];
extern int g_archive_ext_len;  // 0: none set, "ARC" applies
extern int g_archive_key_set;
extern char g_archive_key_string[13];
extern char g_archive_cache_path[ARCHIVE_PATH_MAX];
extern size_t g_archive_cache_prefix_len;  // 0: the cache is empty
extern int g_archive_cache_slot;
extern std::atomic<int> g_archive_manager_ready;
extern KitLock g_archive_lock;

int init_archive_manager();       // 0, or -1 when already initialised
int terminate_archive_manager();  // 0, or -1 when not initialised
int set_archive_extension(const char* extension);
int set_archive_key_string(const char* key_string);

enum PathStyle {
  PATH_STYLE_WINDOWS = 0,  // drive letters, '\' separators, upper case throughout
  PATH_STYLE_POSIX = 1,    // absolute from "/", '/' separators, case kept
};
// The absolute form of `path` (none: the current directory itself) under
// the current directory `cwd`. 0, or -1 when it does not fit `size` bytes.
int make_absolute_path_in(const char* cwd, const char* path, int style, char* out, size_t size);
// The same under the process's current directory, in this platform's style.
int make_absolute_path(const char* path, char* out, size_t size);
// Walks the folders of an absolute path: from `*cursor` (0 at first), the
// next component that a separator follows. true with the length of the
// folder prefix that ends with it and the start of the rest; false at an
// empty component or at the last one (the file's own name is never a folder).
bool next_archive_candidate(const char* absolute, size_t* cursor, size_t* prefix_len,
                            size_t* rest_start);

// 0 with one reference of the archive taken (slot, and when asked the
// archive path and the member path, ARCHIVE_PATH_MAX bytes each), or -1
// when no folder of the path has an archive.
int find_archive_for_path(const char* path, int* slot, char* archive_path, char* member_path);
int acquire_archive(const char* archive_path, int hint, int whole_image, int async);
int release_archive(int slot);
void close_unused_archives();
ArchiveContext* archive_in_slot(int slot);  // nullptr for an empty slot
