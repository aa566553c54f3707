// Kit system services for the archive layer: plain files, memory, a
// re-entrant lock, the log, strings and charsets, the current directory.
// Plain C++ for Linux; no SDL here, so the archive library can use it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// ---- Plain files --------------------------------------------------------
// Paths may use '\' or '/'; a component that does not exist as written is
// matched without regard to ASCII case. Handles are positive; 0 is failure.
// Reads complete at once on this platform, so a file is always idle and the
// asynchronous flag only asks for what a synchronous open gives.
int KitOsOpenFile(const char* path, int read_cache, int unused, int async);
int KitOsCloseFile(int file);                              // 0, or -1
int64_t KitOsTellFile(int file);                           // position, or -1
int KitOsSeekFile(int file, int64_t offset, int origin);   // 0 start, 1 current, 2 end; 0 or -1
// Whole items read (fread semantics); -1 for a bad handle.
int64_t KitOsReadFile(void* buffer, size_t item_size, size_t count, int file);
int KitOsCheckEof(int file);                               // -1 at the end (or bad handle), else 0
int KitOsIsFileIdle(int file);                             // 1 idle, 0 busy, -1 bad handle
// The local path of a plain path: the kit's mapping (KitResolvePath).
std::string KitOsResolvePath(const char* path);

// The kit's find result: a listing entry.
struct FileInfo {
  char name[260];
  int is_directory;
  uint32_t size;
  uint32_t size_high;
  int created[6];   // local year, month, day, hour, minute, second
  int written[6];
};
// Lists the folder of the pattern ('*' and '?' in the last component,
// matched without regard to ASCII case). Find handle, or -1 when nothing
// matches; next gives 0, or -1 at the end.
int KitOsFindFirst(const char* pattern, FileInfo* info);
int KitOsFindNext(int find, FileInfo* info);
int KitOsFindClose(int find);

// ---- Current directory ----------------------------------------------------
int KitGetCurrentDir(char* buffer, size_t size);   // 0, or -1 when it does not fit
int KitSetCurrentDir(const char* path);            // 0, or -1

// ---- Memory ---------------------------------------------------------------
void* KitAllocate(size_t size);   // none (nullptr) on failure
void KitFree(void* memory);
// Tests: the next `count` allocations succeed, every later one fails; -1 off.
void KitFailAllocationsAfter(int count);

// ---- Lock (re-entrant) ------------------------------------------------------
struct KitLock {
  void* impl = nullptr;
};
void KitInitLock(KitLock* lock);
void KitEnterLock(KitLock* lock);
void KitLeaveLock(KitLock* lock);
void KitDeleteLock(KitLock* lock);

// ---- Log --------------------------------------------------------------------
// Messages are kept in memory (the game switches the log file off); tests
// read them back.
void KitWriteLog(const char* text);
std::string KitGetLogText();
void KitClearLogText();

// ---- Problems for the player ------------------------------------------------
// One line on standard error, after the program's name: what stopped the
// start, or a file the game goes on without. The log above is not shown.
void KitWriteError(const char* text);
// The first image or sound that could not be loaded is written once; the
// game goes on without it. Later failures are not written.
void KitNoteLoadFailure(const char* path, const char* why);

// ---- Strings and charsets -----------------------------------------------------
// Charsets 0 to 4 are those of the archives' code pages (0 default, 1
// Japanese, 2 Korean, 3 traditional Chinese, 4 simplified Chinese).
// KIT_CHARSET_UTF8 is this platform's own: its paths are UTF-8, in which no
// byte pairs with the next one, so every byte is a character for the tests
// of separators and letters.
enum KitCharset {
  KIT_CHARSET_DEFAULT = 0,
  KIT_CHARSET_SHIFTJIS = 1,
  KIT_CHARSET_HANGEUL = 2,
  KIT_CHARSET_BIG5 = 3,
  KIT_CHARSET_GB2312 = 4,
  KIT_CHARSET_UTF8 = 5,
};
int KitGetCharset();                                   // the platform's charset
int KitIsLeadByte(int charset, unsigned char byte);    // 1 when the byte begins a double-byte character
// 0 for a single-byte character at `index`, 1 for the first byte of a
// double-byte one, 2 for its second byte (the platform charset).
int KitClassifyCharAt(const char* text, size_t index);
// The first `c` outside double-byte characters of the platform charset, or nullptr.
const char* KitFindChar(const char* text, char c);
// 'a' to 'z' upper-cased in place, double-byte characters left alone.
void KitUpperAscii(char* text);
int KitCompareStrings(const char* a, const char* b);          // <0, 0, >0 like strcmp
int KitCompareBytesN(const void* a, const void* b, size_t n); // <0, 0, >0 like memcmp
void KitCopyString(char* dest, const char* src);              // with its NUL
void KitCopyBytes(void* dest, const void* src, size_t n);
void KitFillBytes(void* dest, int value, size_t n);
// A FILETIME (100 ns since 1601-01-01 UTC) as local year, month, day, hour,
// minute, second.
void KitFileTimeToDate(uint64_t filetime, int out[6]);
