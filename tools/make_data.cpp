// make-data DIR: writes the stand-in data set (images, sounds, music, stage
// tables, demo replays) into DIR.
// make-data --archives DIR: the same set with every folder packed into an
// archive in DIR ("image.dat" for "image", ...) and no loose folders.
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/support/archive_writer.h"
#include "tools/support/stand_in_data.h"

int main(int argc, char** argv) {
  const bool archives = argc >= 3 && std::string(argv[1]) == "--archives";
  if (archives) {
    --argc;
    ++argv;
  }
  if (argc < 2 || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: make-data [--archives] DIR\n");
    return 2;
  }
  const std::string out_dir = argv[1];
  std::string dir = archives ? out_dir + "/.loose-data" : out_dir;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "make-data: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
    return 1;
  }
  bool ok = write_stand_in_images(dir) && write_stand_in_sounds(dir) &&
            write_stand_in_stage_tables(dir) && write_stand_in_demos(dir);
  if (ok && archives) {
    ArchiveWriteOptions options;  // version 5 with the game's key string
    options.key_string = CKZX_ARCHIVE_KEY;
    options.compress = true;
    ok = pack_data_folders(dir, out_dir, options);
    std::filesystem::remove_all(dir, ec);
  }
  return ok ? 0 : 1;
}
