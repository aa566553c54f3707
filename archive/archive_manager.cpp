/*
 * Routes file paths to packed archives. A path is made absolute, and each folder prefix of it,
 * with the archive extension added, is tried as an archive file; the first that opens is the
 * archive, and the rest of the path names the member. Open archives sit in a fixed table of slots,
 * found by path and counted by reference: acquire_archive opens or reuses one, release_archive
 * drops a reference, and close_unused_archives closes the slots with none. The last archive found
 * is cached by its prefix, so later paths under it skip the search.
 */
#include "archive/archive_manager.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

ArchiveSlot* g_archive_table[ARCHIVE_TABLE_SIZE];
int g_open_archive_count = 0;
// The archive extension without its dot, 1 to 63 bytes; when it is empty, "ARC" is used.
char g_archive_ext[64];
int g_archive_ext_len = 0;
int g_archive_key_set = 0;
// Up to 12 bytes plus the terminator; g_archive_key_set tells no key string (the default key) from
// a set one, and both are read when an archive is opened.
char g_archive_key_string[13];
// The cache holds the archive file found last, the length of the absolute-path prefix it stands
// for, and its slot, which is passed as a hint.
char g_archive_cache_path[ARCHIVE_PATH_MAX];
size_t g_archive_cache_prefix_len = 0;
int g_archive_cache_slot = -1;
std::atomic<int> g_archive_manager_ready{0};
KitLock g_archive_lock;

namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

bool platform_lead(const char* p) {
  return KitIsLeadByte(KitGetCharset(), static_cast<unsigned char>(*p)) && p[1] != 0;
}

// A bounded string builder for the path functions.
struct PathOut {
  char* out;
  size_t size;
  size_t len = 0;
  bool ok = true;
  // A piece that does not fit with its terminator is not appended at all, and ok stays false from
  // then on.
  void append(const char* s, size_t n) {
    if (len + n + 1 > size) {
      ok = false;
      return;
    }
    std::memcpy(out + len, s, n);
    len += n;
    out[len] = 0;
  }
  void truncate(size_t n) {
    len = n;
    out[len] = 0;
  }
};

// Removes the last component for "..": back to the previous separator (or
// ':' on the drive form, where the drive stays).
void drop_last_component(PathOut* r, int style) {
  // "/A/B" becomes "/A", "/A" becomes "" (the caller then makes it "/"), and "C:\\A" becomes "C:";
  // "C:" and a path with no separator are left as they are.
  size_t cut = std::string::npos;
  for (size_t i = 0; i < r->len;) {
    if (style == PATH_STYLE_WINDOWS && platform_lead(r->out + i)) {
      i += 2;
      continue;
    }
    if (is_separator(r->out[i]) || (style == PATH_STYLE_WINDOWS && r->out[i] == ':')) cut = i;
    ++i;
  }
  if (cut == std::string::npos) return;
  if (r->out[cut] == ':') return;  // the drive stays
  r->truncate(cut);
}

}  // namespace

// Windows style upper-cases ASCII letters outside two-byte characters and joins with '\\'; POSIX
// style keeps case and joins with '/'. "." and empty components are dropped, and ".." removes the
// last one. -1 when the result does not fit.
int make_absolute_path_in(const char* cwd, const char* path, int style, char* out, size_t size) {
  if (!out || size == 0) return -1;
  out[0] = 0;
  PathOut r{out, size};
  const bool windows = style == PATH_STYLE_WINDOWS;
  std::string base = cwd ? cwd : "";
  if (windows) {
    std::string upper = base;
    KitUpperAscii(upper.data());
    base = upper;
  }
  if (!path) {
    r.append(base.data(), base.size());
    if (!windows && r.len == 0) r.append("/", 1);
    return r.ok ? 0 : -1;
  }
  const char* p = path;
  // With base "C:\\GAME": "\\\\SRV\\X" gives "\\\\SRV\\X", "\\X" gives "C:\\X", "d:x" gives
  // "D:\\X", and "x" gives "C:\\GAME\\X".
  if (windows) {
    if (is_separator(p[0]) && is_separator(p[1])) {
      r.append("\\", 1);  // a network path
      p += 2;
    } else if (is_separator(p[0])) {
      r.append(base.data(), base.size() < 2 ? base.size() : 2);  // the drive of the current directory
      p += 1;
    } else if (p[0] && p[1] == ':') {
      char drive[2] = {p[0], ':'};
      if (drive[0] >= 'a' && drive[0] <= 'z') drive[0] = static_cast<char>(drive[0] - 32);
      r.append(drive, 2);
      p += is_separator(p[2]) ? 3 : 2;
    } else {
      size_t n = base.size();
      if (n > 0 && is_separator(base[n - 1])) --n;
      r.append(base.data(), n);
    }
  } else if (is_separator(p[0])) {
    ++p;  // from the root
  } else {
    // With cwd "/home/g", "a/../b" gives "/home/g/b", and "/.." gives "/".
    size_t n = base.size();
    while (n > 0 && base[n - 1] == '/') --n;
    r.append(base.data(), n);
  }
  const char sep = windows ? '\\' : '/';
  while (true) {
    // One component, up to the next separator or the end.
    std::string comp;
    while (*p && !is_separator(*p)) {
      if (platform_lead(p)) {
        comp.append(p, 2);
        p += 2;
        continue;
      }
      char c = *p++;
      if (windows && c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
      comp.push_back(c);
    }
    if (comp == "..") {
      drop_last_component(&r, style);
    } else if (!comp.empty() && comp != ".") {
      r.append(&sep, 1);
      r.append(comp.data(), comp.size());
    }
    if (!*p) break;
    ++p;
  }
  if (!windows && r.len == 0) r.append("/", 1);
  return r.ok ? 0 : -1;
}

int make_absolute_path(const char* path, char* out, size_t size) {
  char cwd[ARCHIVE_PATH_MAX];
  if (KitGetCurrentDir(cwd, sizeof cwd) != 0) return -1;
  return make_absolute_path_in(cwd, path, PATH_STYLE_POSIX, out, size);
}

// Yields, one per call from a cursor of 0, each prefix that ends before a separator, never the
// whole path: "/g/data/a.ogg" gives "/g" (rest at 3), then "/g/data" (rest at 8), then false. An
// empty component also ends it.
bool next_archive_candidate(const char* absolute, size_t* cursor, size_t* prefix_len,
                            size_t* rest_start) {
  size_t i = *cursor;
  if (i == 0) {
    // A leading separator (two for a network path) stays in every prefix.
    while (i < 2 && is_separator(absolute[i])) ++i;
  }
  size_t end = i;
  while (absolute[end] && !is_separator(absolute[end])) end += platform_lead(absolute + end) ? 2 : 1;
  if (end == i || !absolute[end]) return false;
  *prefix_len = end;
  *rest_start = end + 1;
  *cursor = end + 1;
  return true;
}

// The kit's sound thread routes paths too: the settings change under the
// lock (once the manager has made it).
int set_archive_extension(const char* extension) {
  size_t n = extension ? std::strlen(extension) : 0;
  KitEnterLock(&g_archive_lock);
  // An extension of 1 to 63 bytes is stored with its terminator; a missing, empty or longer one
  // clears the setting.
  if (n >= 1 && n <= 63) {
    std::memcpy(g_archive_ext, extension, n + 1);
    g_archive_ext_len = static_cast<int>(n);
  } else {
    g_archive_ext[0] = 0;
    g_archive_ext_len = 0;
  }
  KitLeaveLock(&g_archive_lock);
  return 0;
}

int set_archive_key_string(const char* key_string) {
  KitEnterLock(&g_archive_lock);
  if (!key_string) {
    g_archive_key_set = 0;
    g_archive_key_string[0] = 0;
  } else {
    g_archive_key_set = 1;
    std::snprintf(g_archive_key_string, sizeof g_archive_key_string, "%s", key_string);
  }
  KitLeaveLock(&g_archive_lock);
  return 0;
}

ArchiveContext* archive_in_slot(int slot) {
  if (slot < 0 || slot >= ARCHIVE_TABLE_SIZE || !g_archive_table[slot]) return nullptr;
  return &g_archive_table[slot]->context;
}

// Closes and frees each slot nobody holds, decrementing the open count for each.
void close_unused_archives() {
  for (int i = 0; i < ARCHIVE_TABLE_SIZE; ++i) {
    ArchiveSlot* slot = g_archive_table[i];
    if (!slot || slot->references > 0) continue;
    close_archive(&slot->context);
    KitFree(slot);
    g_archive_table[i] = nullptr;
    --g_open_archive_count;
  }
}

namespace {
// Two threads may each find the manager not ready (the kit's sound thread
// opens files too): one of them makes it. Never destroyed, as the kit may
// be shut down from a static destructor.
std::mutex& manager_start_lock() {
  static std::mutex* lock = new std::mutex;
  return *lock;
}
}  // namespace

int init_archive_manager() {
  std::lock_guard<std::mutex> start(manager_start_lock());
  // A second init returns -1 without touching the lock; slots left unreferenced after a terminate
  // are closed here.
  if (g_archive_manager_ready.load()) return -1;
  KitInitLock(&g_archive_lock);
  close_unused_archives();
  g_archive_manager_ready.store(1);
  return 0;
}

int terminate_archive_manager() {
  std::lock_guard<std::mutex> start(manager_start_lock());
  if (!g_archive_manager_ready.load()) return -1;
  close_unused_archives();
  KitDeleteLock(&g_archive_lock);
  g_archive_manager_ready.store(0);
  return 0;
}

// Returns the slot for archive_path with one more reference. The lookup tries the hint, then an
// exact path match, then a match on the resolved local path, and opens a new slot (with its own
// context) only when none matches. -1 on a path that is too long, a full table or a failed open.
int acquire_archive(const char* archive_path, int hint, int whole_image, int async) {
  if (!archive_path || std::strlen(archive_path) >= ARCHIVE_PATH_MAX) return -1;
  if (hint >= 0 && hint < ARCHIVE_TABLE_SIZE && g_archive_table[hint] &&
      std::strcmp(g_archive_table[hint]->path, archive_path) == 0) {
    ++g_archive_table[hint]->references;
    return hint;
  }
  int empty = -1;
  for (int i = 0; i < ARCHIVE_TABLE_SIZE; ++i) {
    ArchiveSlot* slot = g_archive_table[i];
    if (!slot) {
      empty = i;
      continue;
    }
    if (std::strcmp(slot->path, archive_path) == 0) {
      ++slot->references;
      return i;
    }
  }
  // The same file reached by a name in another case shares its slot.
  const std::string local = KitOsResolvePath(archive_path);
  for (int i = 0; i < ARCHIVE_TABLE_SIZE; ++i) {
    ArchiveSlot* slot = g_archive_table[i];
    if (slot && local == slot->local) {
      ++slot->references;
      return i;
    }
  }
  // At capacity, unreferenced archives are closed first, and the empty slot is searched for again,
  // since the first scan found none.
  if (g_open_archive_count >= ARCHIVE_TABLE_SIZE) {
    close_unused_archives();
    if (g_open_archive_count >= ARCHIVE_TABLE_SIZE) return -1;
  }
  if (empty < 0) {
    for (int i = 0; i < ARCHIVE_TABLE_SIZE && empty < 0; ++i)
      if (!g_archive_table[i]) empty = i;
    if (empty < 0) return -1;
  }
  if (local.size() >= ARCHIVE_PATH_MAX) return -1;
  ArchiveContext context;
  clear_archive_context(&context);
  // The key setting is read only here, at open time, so changing it affects only archives opened
  // later.
  const char* key = g_archive_key_set ? g_archive_key_string : nullptr;
  int opened = whole_image ? load_archive_image(&context, local.c_str(), key, async)
                           : open_archive_file(&context, local.c_str(), key);
  if (opened != 0) return -1;
  auto* slot = static_cast<ArchiveSlot*>(KitAllocate(sizeof(ArchiveSlot)));
  if (!slot) {
    close_archive(&context);
    return -1;
  }
  std::memset(slot, 0, sizeof *slot);
  slot->context = context;
  slot->references = 1;
  std::snprintf(slot->path, sizeof slot->path, "%s", archive_path);
  std::snprintf(slot->local, sizeof slot->local, "%s", local.c_str());
  g_archive_table[empty] = slot;
  ++g_open_archive_count;
  return empty;
}

int release_archive(int slot) {
  if (slot < 0 || slot >= ARCHIVE_TABLE_SIZE || !g_archive_table[slot]) return -1;
  if (g_archive_table[slot]->references <= 0) return -1;
  --g_archive_table[slot]->references;
  return 0;
}

// For example, with "/g/data.ARC" present, "/g/data/bgm/a.ogg" first tries "/g.ARC", then opens
// "/g/data.ARC" and gives member path "bgm/a.ogg". Success leaves the slot with one reference
// taken.
int find_archive_for_path(const char* path, int* slot, char* archive_path, char* member_path) {
  char absolute[ARCHIVE_PATH_MAX];
  if (make_absolute_path(path, absolute, sizeof absolute) != 0) return -1;
  const char* ext = g_archive_ext_len > 0 ? g_archive_ext : "ARC";
  int found = -1;
  size_t rest = 0;
  // The cache applies only when a separator follows the cached prefix, so "/g/database/x" does not
  // hit a cache of "/g/data".
  const size_t cached = g_archive_cache_prefix_len;
  if (cached > 0 && std::strncmp(absolute, g_archive_cache_path, cached) == 0 &&
      is_separator(absolute[cached])) {
    found = acquire_archive(g_archive_cache_path, g_archive_cache_slot, 0, 0);
    if (found < 0) return -1;
    rest = cached + 1;
    if (archive_path) std::snprintf(archive_path, ARCHIVE_PATH_MAX, "%s", g_archive_cache_path);
  } else {
    size_t cursor = 0, prefix = 0;
    char candidate[ARCHIVE_PATH_MAX];
    while (next_archive_candidate(absolute, &cursor, &prefix, &rest)) {
      int n = std::snprintf(candidate, sizeof candidate, "%.*s.%s", static_cast<int>(prefix),
                            absolute, ext);
      // A candidate too long for the buffer ends the search with -1, while one whose archive does
      // not open is skipped.
      if (n < 0 || static_cast<size_t>(n) >= sizeof candidate) return -1;
      found = acquire_archive(candidate, -1, 0, 0);
      if (found < 0) continue;
      std::snprintf(g_archive_cache_path, sizeof g_archive_cache_path, "%s", candidate);
      g_archive_cache_prefix_len = prefix;
      g_archive_cache_slot = found;
      if (archive_path) std::snprintf(archive_path, ARCHIVE_PATH_MAX, "%s", candidate);
      break;
    }
    if (found < 0) return -1;
  }
  if (slot) *slot = found;
  if (member_path) std::snprintf(member_path, ARCHIVE_PATH_MAX, "%s", absolute + rest);
  return 0;
}
