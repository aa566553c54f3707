/*
 * Reads and writes arrays of 32-bit ints as little-endian byte images on disk. read_int_file opens
 * the path directly, while read_data_int_file goes through the kit's file handles; both first fill
 * the array and then convert only the whole ints that arrived. write_int_file and
 * remove_written_file resolve the path through its symbolic links, and a save writes a temporary
 * file and renames it over the target. The one shared state is an optional step observer that is
 * told of each completed save step.
 */
#include "frame/file_io.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/kit_file.h"

// Byte 0 is the lowest byte, and the 32-bit pattern is then taken as signed: bytes 01 00 00 00
// give 1, and FF FF FF FF give -1.
void ints_from_bytes(const unsigned char* bytes, int32_t* ints, int count) {
  for (int i = 0; i < count; ++i) {
    const unsigned char* b = bytes + 4 * i;
    uint32_t v = static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                 static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24;
    ints[i] = static_cast<int32_t>(v);
  }
}

// Exact inverse of ints_from_bytes: -1 becomes FF FF FF FF and 1 becomes 01 00 00 00.
void ints_to_bytes(const int32_t* ints, int count, unsigned char* bytes) {
  for (int i = 0; i < count; ++i) {
    uint32_t v = static_cast<uint32_t>(ints[i]);
    unsigned char* b = bytes + 4 * i;
    b[0] = static_cast<unsigned char>(v);
    b[1] = static_cast<unsigned char>(v >> 8);
    b[2] = static_cast<unsigned char>(v >> 16);
    b[3] = static_cast<unsigned char>(v >> 24);
  }
}

namespace {
void fill_ints(int32_t* ints, int count, int32_t fill) {
  for (int i = 0; i < count; ++i) ints[i] = fill;
}
}  // namespace

// A file shorter than count ints leaves the tail at fill. For example, with count 4, a 10-byte
// file gives got 10 and whole 2, and ints 2 and 3 keep fill. A trailing partial int is dropped.
int read_int_file(const char* path, int32_t* ints, int count, int32_t fill) {
  fill_ints(ints, count, fill);
  std::FILE* f = std::fopen(KitResolvePath(path).c_str(), "rb");
  if (!f) return -1;
  std::vector<unsigned char> bytes(static_cast<size_t>(count) * 4);
  size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  int whole = static_cast<int>(got / 4);
  ints_from_bytes(bytes.data(), ints, whole);
  return whole;
}

int read_data_int_file(const char* path, int32_t* ints, int count, int32_t fill) {
  fill_ints(ints, count, fill);
  int handle = KitOpenFile(path);
  // A handle of 0 is the kit's failed open, and the array is then all fill.
  if (handle == 0) return -1;
  int size = KitGetFileSize(handle);
  int want = count * 4;
  // A negative size is treated as unknown, so the full count*4 is requested. A known smaller size
  // caps the read: a 6-byte file with count 4 reads 6 bytes, giving whole 1.
  if (size >= 0 && size < want) want = size;
  std::vector<unsigned char> bytes(static_cast<size_t>(count) * 4);
  int got = want > 0 ? KitReadFile(handle, bytes.data(), want) : 0;
  KitCloseFile(handle);
  // A failed read counts as no bytes, so the array stays all fill and the result is 0.
  if (got < 0) got = 0;
  int whole = got / 4;
  ints_from_bytes(bytes.data(), ints, whole);
  return whole;
}

namespace {
// The file a path names after following its symbolic links, so that a save
// writes through a link instead of replacing it. A loop or a chain too long
// to follow leaves the path as it was (the write then fails or replaces).
std::string follow_links(const std::string& path) {
  namespace fs = std::filesystem;
  fs::path p(path);
  std::error_code ec;
  // Each relative link target is joined to the directory of the link holding it. The walk stops
  // after 40 hops.
  for (int hops = 0; hops < 40 && fs::is_symlink(p, ec); ++hops) {
    fs::path to = fs::read_symlink(p, ec);
    if (ec) return path;
    p = to.is_absolute() ? to : p.parent_path() / to;
  }
  // A path that is still a link after 40 hops is treated as a loop, and the unresolved path is
  // returned.
  return fs::is_symlink(p, ec) ? path : p.string();
}

// A file the user made read-only (no write permission at all, which even an
// administrator's save respects, or none for this user).
bool protected_file(const std::string& path) {
  struct stat st;
  // A file that cannot be stat'ed, including a missing one, is not protected, so the first save of
  // a new file goes ahead.
  if (::stat(path.c_str(), &st) != 0) return false;
  return (st.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0;
}
}  // namespace

namespace {
SaveStepObserver g_save_step_observer = nullptr;

void saw_step(const std::string& target, int step) {
  if (g_save_step_observer) g_save_step_observer(target.c_str(), step);
}
}  // namespace

void set_save_step_observer(SaveStepObserver observer) { g_save_step_observer = observer; }

// The observer hears of a removal only when it succeeded.
int remove_written_file(const char* path) {
  const std::string target = follow_links(KitResolvePath(path));
  if (std::remove(target.c_str()) != 0) return -1;
  saw_step(target, SAVE_STEP_REMOVED);
  return 0;
}

bool int_file_is_read_only(const char* path) {
  return protected_file(follow_links(KitResolvePath(path)));
}

int write_int_file(const char* path, const int32_t* ints, int count) {
  namespace fs = std::filesystem;
  std::string target = follow_links(KitResolvePath(path));
  // A protected target is refused before any folder or temporary file is made.
  if (protected_file(target)) return -1;
  std::error_code ec;
  fs::path parent = fs::path(target).parent_path();
  if (!parent.empty() && !fs::is_directory(parent, ec)) {
    fs::create_directories(parent, ec);
    if (ec) return -1;
  }
  // The temporary file sits in the target's folder, so the rename stays on one filesystem.
  std::string temp = target + ".tmp";
  std::vector<unsigned char> bytes(static_cast<size_t>(count) * 4);
  ints_to_bytes(ints, count, bytes.data());
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return -1;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // The new file keeps the permissions of the one it replaces.
  struct stat old_file;
  // Permissions are copied only when a target already exists. Otherwise the new file keeps fopen's
  // defaults.
  if (ok && ::stat(target.c_str(), &old_file) == 0)
    ok = ::fchmod(::fileno(f), old_file.st_mode & 07777) == 0;
  // The call is placed before `&& ok`, so the flush and close happen even after an earlier
  // failure, and any failure still clears ok.
  ok = std::fflush(f) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  // Reported before the rename, so a test can stop between the temporary write and the replace.
  if (ok) saw_step(target, SAVE_STEP_TEMP_WRITTEN);
  if (ok) ok = std::rename(temp.c_str(), target.c_str()) == 0;
  // Any failure discards the temporary file and leaves the target as it was.
  if (!ok) std::remove(temp.c_str());
  if (ok) saw_step(target, SAVE_STEP_RENAMED);
  return ok ? 0 : -1;
}
