/*
 * Gives the kit a POSIX layer for files, folder listings, memory, locks, a log, error lines and
 * byte-string helpers. Open files and listings live in one shared table under a mutex: a call
 * looks up or swaps a slot under the lock, then works on the FILE* or listing outside it. File
 * handles count from 1, so 0 means failure, while listing handles count from 0, with -1 as
 * failure. A freed slot is set to null and taken again by the next open or listing.
 */
#include "kit/kit_sys.h"

#include "kit/kit_file.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <vector>

namespace {

// The tables below are made on first use and never destroyed: the kit's
// thread reads files until an exit handler stops it, and a program may shut
// the kit down from an exit handler or a static destructor, after the
// statics of other files are gone.
template <typename T>
T& never_destroyed() {
  // The object is allocated and never deleted, so it survives static destruction; a function-local
  // static is set up once even when both threads reach it first together.
  static T* t = new T;
  return *t;
}

// ---- plain files ----
// The kit's sound thread reads files of its own while the game's thread
// opens and closes others: the tables are changed and looked up under the
// lock, and each file is then used by one thread only.
struct OsFind;
struct OsFiles {
  std::mutex lock;
  std::vector<FILE*> files;     // handle - 1 -> stream
  std::vector<OsFind*> finds;   // handle -> listing
};
OsFiles& os_files() { return never_destroyed<OsFiles>(); }

// A handle of 0, a negative one, one past the table or a closed slot gives nullptr. The pointer is
// used after the lock is released, which holds only while one thread uses each file.
FILE* os_file(int file) {
  OsFiles& t = os_files();
  std::lock_guard<std::mutex> lock(t.lock);
  if (file <= 0 || static_cast<size_t>(file) > t.files.size()) return nullptr;
  return t.files[file - 1];
}

bool upper_equal(char a, char b) {
  auto up = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
  return up(a) == up(b);
}

// '*' any run, '?' any one byte, the rest without regard to ASCII case.
bool glob_match(const char* name, const char* pattern) {
  // On a mismatch after a '*', the star takes one more byte of the name and matching resumes.
  // Example: "ab.txt" against "*.TXT" fails at 'a' and 'b', then matches from '.', case aside.
  const char* star = nullptr;
  const char* resume = nullptr;
  while (*name) {
    if (*pattern == '?' || (*pattern && *pattern != '*' && upper_equal(*pattern, *name))) {
      ++name;
      ++pattern;
    } else if (*pattern == '*') {
      star = pattern++;
      resume = name;
    } else if (star) {
      pattern = star + 1;
      name = ++resume;
    } else {
      return false;
    }
  }
  while (*pattern == '*') ++pattern;
  return *pattern == 0;
}

void time_to_date(time_t t, int out[6]) {
  struct tm tm {};
  if (!::localtime_r(&t, &tm)) {
    std::fill(out, out + 6, 0);
    return;
  }
  out[0] = tm.tm_year + 1900;
  out[1] = tm.tm_mon + 1;
  out[2] = tm.tm_mday;
  out[3] = tm.tm_hour;
  out[4] = tm.tm_min;
  out[5] = tm.tm_sec;
}

struct OsFind {
  std::string folder;
  std::vector<std::string> names;  // matching entries, sorted
  size_t next = 0;
};

// Always returns true. A failed stat leaves all but the name zero, and snprintf cuts a long name
// to the field. The size is split in two halves: 5 GiB (0x140000000) gives size 0x40000000 and
// size_high 1. On POSIX, st_ctime is the last status change, given here as created.
bool fill_os_info(const std::string& folder, const std::string& name, FileInfo* info) {
  if (!info) return true;
  std::memset(info, 0, sizeof *info);
  std::snprintf(info->name, sizeof info->name, "%s", name.c_str());
  struct stat st;
  std::string full = folder.empty() ? name : folder + "/" + name;
  if (::stat(full.c_str(), &st) != 0) return true;
  info->is_directory = S_ISDIR(st.st_mode) ? 1 : 0;
  uint64_t size = info->is_directory ? 0 : static_cast<uint64_t>(st.st_size);
  info->size = static_cast<uint32_t>(size);
  info->size_high = static_cast<uint32_t>(size >> 32);
  time_to_date(st.st_ctime, info->created);
  time_to_date(st.st_mtime, info->written);
  return true;
}

// ---- memory ----
// Both threads allocate; a test may set the count while the kit's thread runs.
std::atomic<int> g_allocations_left{-1};

// ---- log ----
// Written from the game's thread and from the kit's thread (an open that
// fails there).
struct Log {
  std::mutex lock;
  std::string text;
};
Log& kit_log() { return never_destroyed<Log>(); }
// The log keeps only its last 65536 bytes.
const size_t LOG_KEEP = 65536;

}  // namespace

// One mapping for every plain path of the game: the kit's own.
std::string KitOsResolvePath(const char* path) { return KitResolvePath(path); }

// The trailing ints are ignored. Missing paths, folders and failed opens give 0. The stream is
// opened before the lock is taken, then put in the lowest free slot.
int KitOsOpenFile(const char* path, int, int, int) {
  if (!path || !*path) return 0;
  std::string local = KitOsResolvePath(path);
  struct stat st;
  if (::stat(local.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return 0;
  FILE* f = std::fopen(local.c_str(), "rb");
  if (!f) return 0;
  OsFiles& t = os_files();
  std::lock_guard<std::mutex> lock(t.lock);
  for (size_t i = 0; i < t.files.size(); ++i) {
    if (!t.files[i]) {
      t.files[i] = f;
      return static_cast<int>(i + 1);
    }
  }
  t.files.push_back(f);
  return static_cast<int>(t.files.size());
}

// The slot is cleared under the lock and the stream closed after it, so a second close of the same
// handle gets -1.
int KitOsCloseFile(int file) {
  FILE* f = nullptr;
  {
    OsFiles& t = os_files();
    std::lock_guard<std::mutex> lock(t.lock);
    if (file <= 0 || static_cast<size_t>(file) > t.files.size()) return -1;
    f = t.files[file - 1];
    t.files[file - 1] = nullptr;
  }
  if (!f) return -1;
  std::fclose(f);
  return 0;
}

int64_t KitOsTellFile(int file) {
  FILE* f = os_file(file);
  if (!f) return -1;
  return ::ftello(f);
}

int KitOsSeekFile(int file, int64_t offset, int origin) {
  FILE* f = os_file(file);
  if (!f) return -1;
  // Origins 0, 1 and 2 become SEEK_SET, SEEK_CUR and SEEK_END; any other origin seeks to the
  // file's start.
  int whence = origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : SEEK_SET;
  if (origin != 0 && origin != 1 && origin != 2) offset = 0;
  return ::fseeko(f, static_cast<off_t>(offset), whence) == 0 ? 0 : -1;
}

// Returns whole items read, as fread counts them; a zero size or count returns 0 before the buffer
// is checked.
int64_t KitOsReadFile(void* buffer, size_t item_size, size_t count, int file) {
  FILE* f = os_file(file);
  if (!f) return -1;
  if (item_size == 0 || count == 0) return 0;
  if (!buffer) return -1;
  return static_cast<int64_t>(std::fread(buffer, item_size, count, f));
}

// -1 once a read has hit the end (seeking to the end alone does not set it), and for a bad handle;
// 0 otherwise.
int KitOsCheckEof(int file) {
  FILE* f = os_file(file);
  if (!f) return -1;
  return std::feof(f) ? -1 : 0;
}

int KitOsIsFileIdle(int file) { return os_file(file) ? 1 : -1; }

// "data\\*.ogg" lists folder "data" with pattern "*.ogg"; "/x" lists "/"; with no slash the
// current folder "." is used unresolved. The listing is filled and sorted by bytes before it is
// shared, so no lock is needed until its slot is taken. No match or an unopenable folder gives -1.
int KitOsFindFirst(const char* pattern, FileInfo* info) {
  if (!pattern) return -1;
  std::string p(pattern);
  for (char& c : p)
    if (c == '\\') c = '/';
  size_t slash = p.rfind('/');
  std::string folder;
  if (slash == 0) folder.push_back('/');
  else if (slash != std::string::npos) folder = p.substr(0, slash);
  std::string name_pattern = slash == std::string::npos ? p : p.substr(slash + 1);
  std::string local = folder.empty() ? "." : KitOsResolvePath(folder.c_str());
  DIR* d = ::opendir(local.c_str());
  if (!d) return -1;
  auto* find = new OsFind;
  find->folder = local;
  while (dirent* e = ::readdir(d))
    if (glob_match(e->d_name, name_pattern.c_str())) find->names.push_back(e->d_name);
  ::closedir(d);
  std::sort(find->names.begin(), find->names.end());
  if (find->names.empty()) {
    delete find;
    return -1;
  }
  fill_os_info(find->folder, find->names[0], info);
  find->next = 1;
  OsFiles& t = os_files();
  std::lock_guard<std::mutex> lock(t.lock);
  for (size_t i = 0; i < t.finds.size(); ++i) {
    if (!t.finds[i]) {
      t.finds[i] = find;
      return static_cast<int>(i);
    }
  }
  t.finds.push_back(find);
  return static_cast<int>(t.finds.size() - 1);
}

namespace {
// A listing is used by one thread; its entry is looked up under the lock.
OsFind* os_find(int find) {
  OsFiles& t = os_files();
  std::lock_guard<std::mutex> lock(t.lock);
  if (find < 0 || static_cast<size_t>(find) >= t.finds.size()) return nullptr;
  return t.finds[find];
}
}  // namespace

// An exhausted listing returns -1 but keeps its slot until KitOsFindClose.
int KitOsFindNext(int find, FileInfo* info) {
  OsFind* f = os_find(find);
  if (!f || f->next >= f->names.size()) return -1;
  fill_os_info(f->folder, f->names[f->next++], info);
  return 0;
}

int KitOsFindClose(int find) {
  OsFind* f = nullptr;
  {
    OsFiles& t = os_files();
    std::lock_guard<std::mutex> lock(t.lock);
    if (find < 0 || static_cast<size_t>(find) >= t.finds.size() || !t.finds[find]) return -1;
    f = t.finds[find];
    t.finds[find] = nullptr;
  }
  delete f;
  return 0;
}

// When getcwd fails, such as for a buffer too small, the buffer is left empty.
int KitGetCurrentDir(char* buffer, size_t size) {
  if (!buffer || size == 0) return -1;
  if (!::getcwd(buffer, size)) {
    buffer[0] = 0;
    return -1;
  }
  return 0;
}

int KitSetCurrentDir(const char* path) {
  if (!path) return -1;
  std::string local = KitOsResolvePath(path);
  return ::chdir(local.c_str()) == 0 ? 0 : -1;
}

// The compare-exchange loop lets only one thread take the last allowance: after
// KitFailAllocationsAfter(2), two calls allocate and the third gets null. A failed exchange
// reloads left and checks again. A size of 0 asks malloc for one byte.
void* KitAllocate(size_t size) {
  int left = g_allocations_left.load();
  while (left >= 0) {
    if (left == 0) return nullptr;
    if (g_allocations_left.compare_exchange_weak(left, left - 1)) break;
  }
  return std::malloc(size ? size : 1);
}

void KitFree(void* memory) { std::free(memory); }

void KitFailAllocationsAfter(int count) { g_allocations_left = count < 0 ? -1 : count; }

// The mutex is recursive, so a thread may enter again, and must leave as often; a second init and
// calls on an uninitialised lock do nothing.
void KitInitLock(KitLock* lock) {
  if (lock && !lock->impl) lock->impl = new std::recursive_mutex;
}

void KitEnterLock(KitLock* lock) {
  if (lock && lock->impl) static_cast<std::recursive_mutex*>(lock->impl)->lock();
}

void KitLeaveLock(KitLock* lock) {
  if (lock && lock->impl) static_cast<std::recursive_mutex*>(lock->impl)->unlock();
}

void KitDeleteLock(KitLock* lock) {
  if (!lock || !lock->impl) return;
  delete static_cast<std::recursive_mutex*>(lock->impl);
  lock->impl = nullptr;
}

void KitWriteLog(const char* text) {
  if (!text) return;
  Log& log = kit_log();
  std::lock_guard<std::mutex> lock(log.lock);
  log.text += text;
  // Whole text is appended first, then the front is dropped so at most LOG_KEEP bytes remain.
  if (log.text.size() > LOG_KEEP) log.text.erase(0, log.text.size() - LOG_KEEP);
}

std::string KitGetLogText() {
  Log& log = kit_log();
  std::lock_guard<std::mutex> lock(log.lock);
  return log.text;
}

void KitClearLogText() {
  Log& log = kit_log();
  std::lock_guard<std::mutex> lock(log.lock);
  log.text.clear();
}

void KitWriteError(const char* text) {
  // program_invocation_short_name is a GNU extension giving the program's name without its folder.
  std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, text ? text : "");
  std::fflush(stderr);
}

// Only the first failure in the process is written; exchange makes that one line even across
// threads. A null path returns before the flag is taken.
void KitNoteLoadFailure(const char* path, const char* why) {
  static std::atomic<bool> written{false};
  if (!path || written.exchange(true)) return;
  std::string shown = path;
  std::replace(shown.begin(), shown.end(), '\\', '/');
  std::string line = "cannot load " + shown + " (" + why + "); the game goes on without it";
  KitWriteError(line.c_str());
}

int KitGetCharset() { return KIT_CHARSET_UTF8; }

// Gives 1 for a byte that starts a two-byte character in the given charset. Shift-JIS leads are
// 0x81–0x9F and 0xE0–0xFC; UTF-8 and unknown charsets have none.
int KitIsLeadByte(int charset, unsigned char byte) {
  switch (charset) {
    case KIT_CHARSET_HANGEUL:
    case KIT_CHARSET_BIG5:
    case KIT_CHARSET_GB2312:
      return byte >= 0x80 ? 1 : 0;
    case KIT_CHARSET_DEFAULT:
    case KIT_CHARSET_SHIFTJIS:
      return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC) ? 1 : 0;
    case KIT_CHARSET_UTF8:
      return 0;
  }
  return 0;
}

// Walks from the start because a trail byte is known only by pairing: 1 for a lead, 2 for its
// trail, 0 otherwise or past the end. A lead before the terminator counts as single. With
// KitGetCharset giving UTF-8, the result is 0.
int KitClassifyCharAt(const char* text, size_t index) {
  int charset = KitGetCharset();
  size_t i = 0;
  while (text[i]) {
    bool lead = KitIsLeadByte(charset, static_cast<unsigned char>(text[i])) && text[i + 1];
    if (i == index) return lead ? 1 : 0;
    if (lead) {
      if (i + 1 == index) return 2;
      i += 2;
    } else {
      ++i;
    }
  }
  return 0;
}

// Pairs are stepped over whole, so a trail byte equal to c is not found.
const char* KitFindChar(const char* text, char c) {
  if (!text) return nullptr;
  int charset = KitGetCharset();
  for (size_t i = 0; text[i];) {
    if (KitIsLeadByte(charset, static_cast<unsigned char>(text[i])) && text[i + 1]) {
      i += 2;
      continue;
    }
    if (text[i] == c) return text + i;
    ++i;
  }
  return nullptr;
}

// Only single bytes a–z are raised; bytes of a pair stay as they are.
void KitUpperAscii(char* text) {
  if (!text) return;
  int charset = KitGetCharset();
  for (size_t i = 0; text[i];) {
    if (KitIsLeadByte(charset, static_cast<unsigned char>(text[i])) && text[i + 1]) {
      i += 2;
      continue;
    }
    if (text[i] >= 'a' && text[i] <= 'z') text[i] = static_cast<char>(text[i] - 32);
    ++i;
  }
}

int KitCompareStrings(const char* a, const char* b) { return std::strcmp(a, b); }
int KitCompareBytesN(const void* a, const void* b, size_t n) { return std::memcmp(a, b, n); }
// memmove allows the strings to overlap.
void KitCopyString(char* dest, const char* src) { std::memmove(dest, src, std::strlen(src) + 1); }
void KitCopyBytes(void* dest, const void* src, size_t n) {
  if (n) std::memmove(dest, src, n);
}
void KitFillBytes(void* dest, int value, size_t n) {
  if (n) std::memset(dest, value, n);
}

// The input counts 100-ns ticks, so dividing by 10,000,000 gives seconds; 116444736000000000 gives
// 0, the start of 1970 in local time.
void KitFileTimeToDate(uint64_t filetime, int out[6]) {
  // 11644473600 seconds lie between 1601-01-01 and 1970-01-01.
  const int64_t seconds = static_cast<int64_t>(filetime / 10000000ull) - 11644473600ll;
  time_to_date(static_cast<time_t>(seconds), out);
}
