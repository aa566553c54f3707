#include "kit/kit_file.h"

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

struct OpenFile {
  std::string data;
  size_t pos = 0;
};
std::map<int, OpenFile> g_files;
int g_next_handle = 1;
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
  std::string local = KitResolvePath(path);
  // A folder opens like a file here and reads as empty; it is not a file.
  struct stat st;
  if (::stat(local.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  std::ifstream in(local, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) return false;
  *out = buffer.str();
  return true;
}

int KitOpenFile(const char* path) {
  OpenFile file;
  if (!KitReadWholeFile(path, &file.data)) return 0;
  int handle = g_next_handle++;
  if (g_next_handle <= 0) g_next_handle = 1;
  g_files[handle] = std::move(file);
  return handle;
}

int KitGetFileSize(int handle) {
  auto it = g_files.find(handle);
  if (it == g_files.end()) return -1;
  return static_cast<int>(it->second.data.size());
}

int KitReadFile(int handle, void* buffer, int bytes) {
  auto it = g_files.find(handle);
  if (it == g_files.end() || bytes < 0 || (!buffer && bytes > 0)) return -1;
  OpenFile& f = it->second;
  size_t left = f.data.size() - f.pos;
  size_t n = static_cast<size_t>(bytes) < left ? static_cast<size_t>(bytes) : left;
  if (n) std::memcpy(buffer, f.data.data() + f.pos, n);
  f.pos += n;
  return static_cast<int>(n);
}

void KitCloseFile(int handle) { g_files.erase(handle); }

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
