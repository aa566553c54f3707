// Shared by the fuzz targets: each runs in a scratch folder of its own (the
// loaders read and write paths relative to the working directory), writes
// the input where the loader looks for it, and calls the loader as the game
// does. A finding is a sanitizer report, a crash, a hang, or an abort() on a
// broken invariant.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz {

// Makes a fresh scratch folder the working directory (once per process).
inline void enter_scratch_dir(const char* name) {
  std::string templ = (std::filesystem::temp_directory_path() / (std::string("ckzx-fuzz-") + name + "-XXXXXX")).string();
  if (!mkdtemp(templ.data()) || chdir(templ.c_str()) != 0) std::abort();
}

inline void write_bytes(const std::string& path, const uint8_t* data, size_t size) {
  std::filesystem::path p(path);
  std::error_code ec;
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  if (size && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
}

inline void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "broken invariant: %s\n", what);
    std::abort();
  }
}

// Keys the options screen can give: each none or one pad button from 0x10
// to bit 20, and no two buttons on one.
inline bool keys_a_player_can_choose(const int* keys, int count) {
  for (int n = 0; n < count; ++n) {
    const int bit = keys[n];
    if (bit != 0 && (bit < 0x10 || bit > 0x100000 || (bit & (bit - 1)) != 0)) return false;
    for (int m = 0; m < n; ++m)
      if (bit != 0 && keys[m] == bit) return false;
  }
  return true;
}

}  // namespace fuzz
