// fuzz-seeds OUT LOOSE_DATA PACKED_DATA: the seed corpus of each fuzz target
// (OUT/<target>/), from the stand-in data set (make-data, loose and packed)
// and from small files made here: archives of every version, packed blocks,
// the settings and records as a save writes them, replays, spawn tables,
// BMP images of several depths, WAV and Ogg sounds.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frame/settings.h"
#include "tests/support/ogg_fixture.h"
#include "tools/support/archive_writer.h"
#include "tools/support/image_canvas.h"

namespace fs = std::filesystem;

namespace {
std::string g_out;

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void seed(const std::string& target, const std::string& name, const std::string& bytes) {
  fs::path dir = fs::path(g_out) / target;
  fs::create_directories(dir);
  std::ofstream(dir / name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The smallest `count` files of a folder with the extension, at most `limit` bytes each.
std::vector<fs::path> smallest(const fs::path& dir, const std::string& ext, size_t count, uintmax_t limit) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    std::string x = e.path().extension().string();
    std::transform(x.begin(), x.end(), x.begin(), ::tolower);
    if (e.is_regular_file() && x == ext && e.file_size() <= limit) files.push_back(e.path());
  }
  std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
    return fs::file_size(a) < fs::file_size(b);
  });
  if (files.size() > count) files.resize(count);
  return files;
}

std::string trim_zeros(std::string s) {
  size_t end = s.size();
  while (end >= 4 && s.compare(end - 4, 4, std::string(4, '\0')) == 0) end -= 4;
  s.resize(end);
  return s;
}

void put16(std::string* s, int v) {
  s->push_back(static_cast<char>(v & 255));
  s->push_back(static_cast<char>(v >> 8 & 255));
}
void put32(std::string* s, uint32_t v) {
  put16(s, static_cast<int>(v & 0xffff));
  put16(s, static_cast<int>(v >> 16));
}

// A BMP with a 40-byte header: `bits` per pixel, `compression`, the pixel
// bytes as given and a palette of `colours` entries.
std::string bmp(int w, int h, int bits, int compression, const std::string& pixels, int colours) {
  std::string s = "BM";
  uint32_t offset = 14 + 40 + colours * 4;
  put32(&s, offset + static_cast<uint32_t>(pixels.size()));
  put32(&s, 0);
  put32(&s, offset);
  put32(&s, 40);
  put32(&s, static_cast<uint32_t>(w));
  put32(&s, static_cast<uint32_t>(h));
  put16(&s, 1);
  put16(&s, bits);
  put32(&s, static_cast<uint32_t>(compression));
  put32(&s, static_cast<uint32_t>(pixels.size()));
  put32(&s, 2835);
  put32(&s, 2835);
  put32(&s, static_cast<uint32_t>(colours));
  put32(&s, 0);
  for (int i = 0; i < colours; ++i) put32(&s, static_cast<uint32_t>(i * 0x010203 + 0x204060));
  return s + pixels;
}

void archive_seeds(const fs::path& packed) {
  std::vector<ArchiveMemberIn> members;
  auto add = [&](const std::string& path, const std::string& data, int compress) {
    ArchiveMemberIn m;
    m.path = path;
    m.data = data;
    m.compress = compress;
    members.push_back(m);
  };
  add("IMAGE/A.BMP", std::string(300, 'a') + "abcabcabc", 1);
  add("IMAGE/SUB/B.TXT", "the quick brown fox jumps over the lazy dog, the quick brown fox", 1);
  add("README", "plain bytes", 0);
  add("EMPTY", "", 0);
  for (int version = 0; version <= 5; ++version) {
    ArchiveWriteOptions o;
    o.version = version;
    o.compress = true;
    seed("fuzz_archive", "v" + std::to_string(version) + ".dat", build_archive(members, o));
  }
  for (const fs::path& p : smallest(packed, ".dat", 4, 256 * 1024))
    seed("fuzz_archive", "packed_" + p.filename().string(), read_file(p));
}

void block_seeds(const fs::path& loose) {
  const std::string samples[] = {
      "", "a", std::string(100, 'x'), "abcabcabcabcabcabcabcabc abcabc",
      "the quick brown fox jumps over the lazy dog; the quick brown fox jumps again",
  };
  int n = 0;
  for (const std::string& s : samples) seed("fuzz_lz_block", "sample" + std::to_string(n++), compress_lz_block(s));
  for (const fs::path& p : smallest(loose / "sound2", ".wav", 2, 16 * 1024))
    seed("fuzz_lz_block", p.filename().string(), compress_lz_block(read_file(p)));
}

void settings_seeds() {
  // A save of the defaults, made in a scratch folder.
  fs::path old = fs::current_path();
  fs::path tmp = fs::temp_directory_path() / ("ckzx-fuzz-seeds-" + std::to_string(getpid()));
  fs::create_directories(tmp);
  fs::current_path(tmp);
  load_config();
  save_config();
  std::string config = read_file("config.dat"), records = read_file("playdata2.dat");
  fs::current_path(old);
  fs::remove_all(tmp);
  seed("fuzz_settings", "config", std::string(1, '\0') + config);
  seed("fuzz_settings", "records", std::string(1, '\1') + trim_zeros(records));
  seed("fuzz_settings", "both", std::string(1, '\2') + config + records);
}

void replay_seeds(const fs::path& loose) {
  std::string head = read_file(loose / "demo2" / "head.dat");
  head.resize(1152, '\0');
  for (const fs::path& p : smallest(loose / "demo2", ".dat", 3, 400000)) {
    if (p.filename() == "head.dat") continue;
    std::string body = trim_zeros(read_file(p));
    seed("fuzz_replay", p.filename().string(), head + body);
    seed("fuzz_data_files", "demo_" + p.filename().string(), std::string(1, '\1') + body);
  }
  seed("fuzz_data_files", "demo_head", std::string(1, '\0') + head);
  seed("fuzz_data_files", "spawn21",
       std::string(1, '\2') + trim_zeros(read_file(loose / "data2" / "data21.dat")));
}

void image_seeds(const fs::path& loose) {
  std::string p8, p4, p1, p32, rle;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      p8.push_back(static_cast<char>(x * 8 + y));
      for (int c = 0; c < 4; ++c) p32.push_back(static_cast<char>(x * 30 + c * 7 + y));
    }
    p4 += std::string("\x01\x23\x45\x67", 4);
    p1 += std::string("\xa5\0\0\0", 4);
    rle += std::string("\x04\x07\x00\x03\x01\x02\x03\x00\x00\x00", 10);
  }
  rle += std::string("\x00\x01", 2);
  seed("fuzz_bmp", "8bit.bmp", bmp(8, 8, 8, 0, p8, 64));
  seed("fuzz_bmp", "4bit.bmp", bmp(8, 8, 4, 0, p4, 16));
  seed("fuzz_bmp", "1bit.bmp", bmp(8, 8, 1, 0, p1, 2));
  seed("fuzz_bmp", "32bit.bmp", bmp(8, 8, 32, 0, p32, 0));
  seed("fuzz_bmp", "rle8.bmp", bmp(8, 8, 8, 1, rle, 8));
  stand_in::Canvas canvas(12, 9);
  canvas.fill_rect(2, 2, 6, 4, stand_in::rgb(200, 40, 90));
  fs::path tmp = fs::temp_directory_path() / ("ckzx-fuzz-seed-" + std::to_string(getpid()) + ".bmp");
  if (stand_in::write_bmp(tmp.string(), canvas)) seed("fuzz_bmp", "24bit.bmp", read_file(tmp));
  fs::remove(tmp);
  for (const char* folder : {"image", "image2", "LOGO"})
    for (const fs::path& p : smallest(loose / folder, ".bmp", 2, 32 * 1024))
      seed("fuzz_bmp", std::string(folder) + "_" + p.filename().string(), read_file(p));
}

void sound_seeds(const fs::path& loose) {
  for (const fs::path& p : smallest(loose / "sound2", ".wav", 6, 64 * 1024))
    seed("fuzz_wav", p.filename().string(), read_file(p));
  const std::string mono = ogg_fixture::encode_tone(1, 22050, 3000, 1);
  const std::string stereo = ogg_fixture::encode_tone(2, 44100, 3000, 2);
  // Over 64 KB, a file's load reads its start and its last page only: one
  // whose last page begins in its first 64 KB (a chord with noise, 104,000
  // frames at quality 0.5, about 67 KB), and the smallest stand-in track of
  // that size.
  const std::string just_over = ogg_fixture::noisy_chord(104000);
  // Longer than the 64 KB start and the 128 KB end the load reads together,
  // so that the kit's thread reads a middle: 12 s of the chord (about 260
  // KB), and a stream copy cut out of it whose first page asks for samples
  // to be dropped at its start.
  const std::string longer = ogg_fixture::noisy_chord(12 * 44100);
  const auto longer_pages = ogg_fixture::pages(longer);
  const std::string cut = ogg_fixture::stream_copy(longer, 4, longer_pages.size() - 4,
                                                   ogg_fixture::granule_at(longer, longer_pages[3].first) + 3000);
  std::vector<fs::path> long_tracks;
  for (const char* folder : {"music", "music2"})
    for (const fs::path& p : smallest(loose / folder, ".ogg", 100, 1 << 20))
      if (fs::file_size(p) > 64 * 1024) long_tracks.push_back(p);
  std::sort(long_tracks.begin(), long_tracks.end(),
            [](const fs::path& a, const fs::path& b) { return fs::file_size(a) < fs::file_size(b); });
  for (const char* target : {"fuzz_ogg", "fuzz_ogg_stream"}) {
    seed(target, "mono.ogg", mono);
    seed(target, "stereo.ogg", stereo);
    seed(target, "chained.ogg", stereo + mono);
    for (const char* folder : {"music", "music2"})
      for (const fs::path& p : smallest(loose / folder, ".ogg", 1, 64 * 1024))
        seed(target, p.filename().string(), read_file(p));
    seed(target, "just-over-64k.ogg", just_over);
    seed(target, "over-192k.ogg", longer);
    seed(target, "over-192k-cut.ogg", cut);
    if (!long_tracks.empty()) seed(target, "long_" + long_tracks[0].filename().string(), read_file(long_tracks[0]));
  }
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: fuzz-seeds OUT LOOSE_DATA PACKED_DATA\n");
    return 2;
  }
  g_out = fs::absolute(argv[1]).string();
  const fs::path loose = fs::absolute(argv[2]), packed = fs::absolute(argv[3]);
  archive_seeds(packed);
  block_seeds(loose);
  settings_seeds();
  replay_seeds(loose);
  image_seeds(loose);
  sound_seeds(loose);
  return 0;
}
