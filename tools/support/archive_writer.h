// Writes data archives: the game only reads them; the tests and the data
// tool pack them. Follows the archive layout, its scrambling and its block
// compression (versions 0 to 5, plain and compressed members, the derived
// and the alternate key).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct ArchiveMemberIn {
  std::string path;       // inside the archive, '/' or '\' between folders
  std::string data;
  bool directory = false;  // an (empty) folder; folders on a path are made anyway
  int compress = -1;       // -1 as the options say, 0 plain, 1 compressed
  uint64_t created = 0;    // FILETIME
  uint64_t written = 0;
};

struct ArchiveWriteOptions {
  int version = 5;
  bool has_key = true;            // false: the default key (no key string)
  std::string key_string = "QVW";
  bool alternate_key = false;     // scramble with the alternate key instead
  bool compress = false;          // compress members (kept only when smaller)
  uint32_t code_page = 932;       // versions 4 and 5
};

// The scrambled archive image.
std::string build_archive(const std::vector<ArchiveMemberIn>& members,
                          const ArchiveWriteOptions& options);
// One compressed block of `data`; escape -1 picks the least used byte.
std::string compress_lz_block(const std::string& data, int escape = -1);
// Packs every file under `folder` (names as on disk) into `archive_path`.
// false with a message on stderr when it cannot.
bool pack_folder_to_archive(const std::string& folder, const std::string& archive_path,
                            const ArchiveWriteOptions& options);
// Packs every folder directly under `loose_dir` into "<folder>.dat" in
// `out_dir` and copies its loose files there: the data set as archives.
bool pack_data_folders(const std::string& loose_dir, const std::string& out_dir,
                       const ArchiveWriteOptions& options);
// The FILETIME of a Unix time.
uint64_t filetime_from_unix(int64_t seconds);
