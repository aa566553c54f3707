// Helpers shared by the archive tests: a scratch folder that becomes the
// working directory, files in it, and small archives.
#pragma once
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "archive/archive_manager.h"
#include "tools/support/archive_writer.h"

// Creates a fresh folder, makes it the working directory, and on leaving
// returns to the old one, removes the folder and closes the archives that
// no handle holds any more (so a later test never sees a stale archive).
class ScratchDir {
 public:
  ScratchDir() {
    char buf[4096];
    old_ = getcwd(buf, sizeof buf) ? buf : ".";
    std::string templ = (std::filesystem::temp_directory_path() / "ckzx-archive-XXXXXX").string();
    std::vector<char> name(templ.begin(), templ.end());
    name.push_back('\0');
    path_ = mkdtemp(name.data()) ? name.data() : "";
    if (path_.empty() || chdir(path_.c_str()) != 0) std::abort();
  }
  ~ScratchDir() {
    close_unused_archives();
    if (chdir(old_.c_str()) != 0) std::abort();
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string old_;
  std::string path_;
};

inline void write_file(const std::string& path, const std::string& bytes) {
  std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
  // A fresh file rather than a truncated one: rewriting in place can wait
  // for the old contents to reach the disk.
  std::error_code ec;
  std::filesystem::remove(p, ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Deterministic bytes of a given kind: 0 random, 1 text with repeats,
// 2 long runs.
inline std::string sample_bytes(size_t n, int kind, uint32_t seed) {
  std::string s(n, '\0');
  uint32_t x = seed * 2654435761u + 1;
  for (size_t i = 0; i < n; ++i) {
    x = x * 1103515245u + 12345u;
    switch (kind) {
      case 0: s[i] = static_cast<char>(x >> 24); break;
      case 1: s[i] = "the quick brown fox jumps "[(i + (x >> 30)) % 26]; break;
      default: s[i] = static_cast<char>((i / 997) & 0xFF); break;
    }
  }
  return s;
}
