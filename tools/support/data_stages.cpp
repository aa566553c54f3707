// Stand-in spawn tables: stage 21's from its text in tools/data, and an
// empty "data\data01.dat", which every stage without a table of its own
// reads.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/support/stage_table_text.h"
#include "tools/support/stand_in_data.h"

#ifndef CKZX_STAGE_DATA_DIR
// The directory that stage text sources are read from when the build does not set it. A relative
// path is taken from the working directory.
#define CKZX_STAGE_DATA_DIR "tools/data"
#endif

namespace {

bool write_bytes(const std::string& path, const std::string& bytes) {
  std::error_code ec;
  // An error here is ignored. A missing directory then shows up as a failed stream below, which is
  // reported.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  // trunc replaces any file that is already there.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "make-data: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

// Reads the whole text, parses it into rows, and writes them as a table. A parse error is printed
// after the text file's path.
bool write_table_from_text(const std::string& text_path, const std::string& out_path) {
  std::ifstream in(text_path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "make-data: cannot read %s\n", text_path.c_str());
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::vector<SpawnRow> rows;
  std::string error;
  if (!parse_stage_table_text(text.str(), &rows, &error)) {
    std::fprintf(stderr, "%s: %s\n", text_path.c_str(), error.c_str());
    return false;
  }
  return write_bytes(out_path, stage_table_bytes(rows));
}

}  // namespace

bool write_stand_in_stage_tables(const std::string& dir) {
  // The empty table is written first. Because of &&, stage 21's table is not attempted if that
  // write fails.
  return write_bytes(dir + "/data/data01.dat", stage_table_bytes({})) &&
         write_table_from_text(std::string(CKZX_STAGE_DATA_DIR) + "/stage21.txt",
                               dir + "/data2/data21.dat");
}
