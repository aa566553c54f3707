// make-data DIR: writes the stand-in data set (images, sounds, music, stage
// tables, demo replays) into DIR.
#include <cstdio>
#include <filesystem>

#include "tools/support/stand_in_data.h"

int main(int argc, char** argv) {
  if (argc < 2 || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: make-data DIR\n");
    return 2;
  }
  std::string dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "make-data: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
    return 1;
  }
  bool ok = write_stand_in_images(dir) && write_stand_in_sounds(dir) &&
            write_stand_in_stage_tables(dir) && write_stand_in_demos(dir);
  return ok ? 0 : 1;
}
