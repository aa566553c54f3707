// Archives: an archive file opened as a file, loaded whole and taken as a
// caller's image; every member found by walking the tree is read through
// each, and the three must agree, and so must its start read alone. A
// caller's image comes back unchanged.
#include <cstring>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Paths of every file of the tree (depth and count bounded: the tree was
// checked at opening, but a listing is still only a walk).
void collect(ArchiveContext* ctx, const std::string& folder, int depth, std::vector<std::string>* out) {
  if (depth > 8 || out->size() > 64) return;
  FileInfo info;
  std::string pattern = folder.empty() ? "*" : folder + "\\*";
  ArchiveFind* find = find_first_in_archive(ctx, pattern.c_str(), &info);
  if (!find) return;
  std::vector<std::string> dirs;
  do {
    std::string name = info.name;
    if (name == "." || name == ".." || name.empty()) continue;
    std::string path = folder.empty() ? name : folder + "\\" + name;
    if (info.is_directory) dirs.push_back(path);
    else out->push_back(path);
  } while (out->size() <= 64 && find_next_in_archive(find, &info) == 0);
  free_archive_find(find);
  for (const std::string& d : dirs) collect(ctx, d, depth + 1, out);
}

// The whole member through a stream, in uneven pieces; false when it does
// not open.
bool read_member(ArchiveContext* ctx, const std::string& path, std::string* out) {
  MemberStream s;
  if (open_archive_stream(&s, ctx, path.c_str(), 0) != 0) return false;
  out->clear();
  char buf[1000];
  size_t piece = 1;
  for (;;) {
    int64_t n = read_archive_stream(&s, buf, piece);
    if (n <= 0) break;
    out->append(buf, static_cast<size_t>(n));
    piece = piece * 7 % 997 + 1;
  }
  read_archive_stream(&s, nullptr, 0);
  seek_archive_stream(&s, -5, 2);
  tell_archive_stream(&s);
  check_archive_stream_eof(&s);
  close_archive_stream(&s);
  return true;
}

// The member where it lies in a caller's image (decompressed when packed).
bool locate_member(ArchiveContext* ctx, const std::string& path, std::string* out) {
  uint64_t offset = 0;
  uint32_t size = 0;
  if (locate_archive_member(ctx, path.c_str(), &offset, &size) != 0) return false;
  ArchiveFileRecord rec;
  if (find_archive_entry(ctx, path.c_str(), &rec) != 0) return false;
  const bool packed = ctx->header.version >= 2 && rec.compressed_size != ARCHIVE_NOT_COMPRESSED;
  const uint64_t stored = packed ? rec.compressed_size : size;
  fuzz::check(offset + stored <= ctx->image_size, "a located member lies inside the image");
  if (packed) {
    out->assign(size, '\0');
    return decompress_lz_block(ctx->image + offset, rec.compressed_size, out->data(), size) == size;
  }
  out->assign(reinterpret_cast<const char*>(ctx->image + offset), size);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::enter_scratch_dir("archive");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::write_bytes("t.dat", data, size);
  ArchiveContext file, whole, taken;
  clear_archive_context(&file);
  clear_archive_context(&whole);
  clear_archive_context(&taken);
  const bool file_ok = open_archive_file(&file, "t.dat", "QVW") == 0;
  const bool whole_ok = load_archive_image(&whole, "t.dat", "QVW", 0) == 0;
  std::vector<uint8_t> image(data, data + size), original = image;
  const bool taken_ok = size > 0 && open_archive_image(&taken, image.data(), image.size(), "QVW") == 0;
  fuzz::check(file_ok == whole_ok && file_ok == taken_ok, "file, whole image and caller's image open alike");
  if (file_ok) {
    std::vector<std::string> paths;
    collect(&file, "", 0, &paths);
    for (const std::string& path : paths) {
      std::string a, b, c;
      const bool a_ok = read_member(&file, path, &a);
      const bool b_ok = read_member(&whole, path, &b);
      const bool c_ok = locate_member(&taken, path, &c);
      fuzz::check(a_ok == b_ok, "a member opens from the file as from the whole image");
      if (a_ok && b_ok) fuzz::check(a == b, "a member reads the same from the file and the whole image");
      if (a_ok && c_ok) fuzz::check(a == c, "a member reads the same from the file and the caller's image");
      // Its start alone, without a stream, as the sound loader reads a long
      // track's: the same bytes as a whole read, where that succeeds.
      for (ArchiveContext* ctx : {&file, &whole}) {
        std::string start(a.size() / 2 + 1, '\0');
        uint64_t member_size = 0;
        int compressed = 0;
        const int64_t n = read_archive_member_start(ctx, path.c_str(), start.data(), a.size() / 2, &member_size, &compressed);
        if (a_ok && n >= 0)
          fuzz::check(n == static_cast<int64_t>(a.size() / 2) && start.compare(0, a.size() / 2, a, 0, a.size() / 2) == 0,
                      "the start of a member reads as the whole member does");
      }
    }
    // Lookups of odd paths.
    ArchiveFileRecord rec;
    for (const char* p : {"", "\\", "..\\x", "A\\..\\..\\B", "*", "a\\b\\c\\d\\e\\f"})
      find_archive_entry(&file, p, &rec);
  }
  close_archive(&file);
  close_archive(&whole);
  if (taken_ok) {
    close_archive(&taken);
    fuzz::check(image == original, "a caller's image is given back as it was");
  } else {
    fuzz::check(image == original, "a refused image is left as it was");
  }
  return 0;
}
