#include "kit/kit_file.h"

#include "archive/routed_files.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace {
bool exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// Finds an entry of dir whose name equals name without regard to case.
bool find_folded(const std::string& dir, const std::string& name, std::string* found) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return false;
  bool ok = false;
  while (dirent* e = ::readdir(d)) {
    if (::strcasecmp(e->d_name, name.c_str()) == 0) {
      *found = e->d_name;
      ok = true;
      break;
    }
  }
  ::closedir(d);
  return ok;
}

// Backslashes to slashes, and "." and ".." taken away by the text alone, as
// the game's own platform does: image\sub\..\a.bmp names image/a.bmp even
// when there is no folder sub. Leading ".." stay.
std::string normalise(const char* path) {
  std::string p(path);
  for (char& c : p)
    if (c == '\\') c = '/';
  bool absolute = !p.empty() && p[0] == '/';
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= p.size()) {
    size_t slash = p.find('/', start);
    std::string part = p.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (part == "..") {
      if (!parts.empty() && parts.back() != "..") parts.pop_back();
      else if (!absolute) parts.push_back(part);
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  std::string out = absolute ? "/" : "";
  for (size_t i = 0; i < parts.size(); ++i) out += (i ? "/" : "") + parts[i];
  if (out.empty() && !p.empty()) out = ".";
  return out;
}

// The kit's file-access table: every file the game and the kit read goes
// through the routed file layer, from a folder's archive or a plain file.
const FileAccessTable* const g_file_access = &g_routed_file_access;

// The size of an open file; its position is left where it was.
int64_t open_file_size(int handle) {
  int64_t at = g_file_access->tell(handle);
  if (at < 0 || g_file_access->seek(handle, 0, 2) != 0) return -1;
  int64_t size = g_file_access->tell(handle);
  g_file_access->seek(handle, at, 0);
  return size;
}
}  // namespace

std::string KitResolvePath(const char* path) {
  if (!path) return std::string();
  std::string p = normalise(path);
  if (p.empty() || exists(p)) return p;
  // Walk the components, folding case where the exact name is missing.
  std::string out;
  size_t start = 0;
  if (p[0] == '/') {
    out = "/";
    start = 1;
  }
  while (start <= p.size()) {
    size_t slash = p.find('/', start);
    std::string part = p.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (!part.empty()) {
      std::string candidate = out.empty() || out == "/" ? out + part : out + "/" + part;
      if (!exists(candidate)) {
        std::string found;
        std::string dir = out.empty() ? "." : out;
        if (find_folded(dir, part, &found))
          candidate = out.empty() || out == "/" ? out + found : out + "/" + found;
      }
      out = candidate;
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return out;
}

bool KitReadWholeFile(const char* path, std::string* out) {
  if (!path || !out) return false;
  int handle = KitOpenFile(path);
  if (handle == 0) return false;
  int64_t size = open_file_size(handle);
  bool ok = size >= 0 && size <= 0x7FFFFFFF;
  std::string bytes;
  if (ok) {
    bytes.resize(static_cast<size_t>(size));
    ok = g_file_access->read(bytes.data(), 1, bytes.size(), handle) == size;
  }
  g_file_access->close(handle);
  if (ok) *out = std::move(bytes);
  return ok;
}

int KitOpenFile(const char* path) {
  if (!path) return 0;
  return g_file_access->open(path, 0, 1, 0);
}

int KitGetFileSize(int handle) {
  int64_t size = open_file_size(handle);
  return size < 0 || size > 0x7FFFFFFF ? -1 : static_cast<int>(size);
}

int KitReadFile(int handle, void* buffer, int bytes) {
  if (bytes < 0 || (!buffer && bytes > 0)) return -1;
  int64_t got = g_file_access->read(buffer, 1, static_cast<size_t>(bytes), handle);
  return got < 0 ? -1 : static_cast<int>(got);
}

void KitCloseFile(int handle) { g_file_access->close(handle); }

const char* KitGetCountryName() {
  // The territory of the user's locale, as LANG / LC_ALL spell it (ja_JP.UTF-8).
  const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  for (const char* name : names) {
    const char* value = std::getenv(name);
    if (!value || !*value) continue;
    const char* underscore = std::strchr(value, '_');
    if (underscore && std::strncmp(underscore + 1, "JP", 2) == 0) return "Japan";
    return "Other";
  }
  return "Other";
}
