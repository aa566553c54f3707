// The stand-in data set packed into archives, as `make-data --archives`
// packs it: the kit reads every file from the archives as it reads the loose
// file, and the game runs from the packed folder as it runs from the loose one.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "archive/archive_manager.h"
#include "frame/game_state.h"
#include "frame/graphics.h"
#include "frame/main_loop.h"
#include "frame/reset.h"
#include "objects/object.h"
#include "play/stage_control.h"
#include "kit/kit.h"
#include "tests/support/archive_test_util.h"
#include "tests/support/harness.h"
#include "tools/support/archive_writer.h"
#include "tools/support/state_hash.h"

namespace fs = std::filesystem;

namespace {

class PackedData : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    packed_ = new ScratchDir;
    ArchiveWriteOptions options;
    options.key_string = CKZX_ARCHIVE_KEY;
    options.compress = true;
    ASSERT_TRUE(pack_data_folders(stand_in_data_dir(), packed_->path(), options));
  }
  static void TearDownTestSuite() {
    delete packed_;
    packed_ = nullptr;
  }
  void SetUp() override {
    KitSetArchiveKey(CKZX_ARCHIVE_KEY);
    KitSetArchiveExtension("dat");
  }
  static ScratchDir* packed_;
};
ScratchDir* PackedData::packed_ = nullptr;

// Every data file of the loose set, as the game names it: '\' between
// folders, the name in upper case.
std::vector<std::pair<std::string, std::string>> loose_files() {
  std::vector<std::pair<std::string, std::string>> files;
  const fs::path root = stand_in_data_dir();
  std::error_code ec;
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    std::string rel = fs::relative(it->path(), root).generic_string();
    if (rel.find('/') == std::string::npos) continue;  // loose files of the top stay loose
    std::string game_path;
    for (char c : rel) game_path.push_back(c == '/' ? '\\' : static_cast<char>(std::toupper(c)));
    files.emplace_back(game_path, read_file(it->path().string()));
  }
  return files;
}

using TraceRun = std::function<void(const std::string&, std::vector<std::string>*)>;

// Runs `run` on two data folders, each in a process of its own, side by
// side: each run starts from the program's start-up state rather than from
// what a run before left in the globals. The trace lines come back through
// a pipe.
void run_apart(const TraceRun& run, const std::string& dir_a, std::vector<std::string>* trace_a,
               const std::string& dir_b, std::vector<std::string>* trace_b) {
  struct Child {
    pid_t pid = -1;
    int fd = -1;
  };
  auto start = [&run](const std::string& data_dir) {
    Child c;
    int fds[2];
    if (pipe(fds) != 0) return c;
    c.pid = fork();
    if (c.pid == 0) {
      close(fds[0]);
      std::vector<std::string> lines;
      run(data_dir, &lines);
      std::string out;
      for (const std::string& line : lines) out += line + "\n";
      size_t done = 0;
      while (done < out.size()) {
        ssize_t n = write(fds[1], out.data() + done, out.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
      }
      close(fds[1]);
      _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    close(fds[1]);
    c.fd = fds[0];
    return c;
  };
  auto collect = [](Child c, const std::string& data_dir, std::vector<std::string>* trace) {
    ASSERT_GE(c.pid, 0) << data_dir;
    std::string in;
    char buf[4096];
    for (ssize_t n; (n = read(c.fd, buf, sizeof buf)) > 0;) in.append(buf, static_cast<size_t>(n));
    close(c.fd);
    int status = 0;
    waitpid(c.pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << data_dir;
    for (size_t at = 0, end; (end = in.find('\n', at)) != std::string::npos; at = end + 1)
      trace->push_back(in.substr(at, end - at));
  };
  Child a = start(dir_a);
  Child b = start(dir_b);
  collect(a, dir_a, trace_a);
  collect(b, dir_b, trace_b);
}

}  // namespace

TEST_F(PackedData, PacksEveryFolderAndNothingLoose) {
  std::error_code ec;
  int archives = 0;
  for (const auto& entry : fs::directory_iterator(packed_->path(), ec)) {
    EXPECT_FALSE(entry.is_directory()) << entry.path();
    archives += entry.path().extension() == ".dat" && entry.is_regular_file();
  }
  EXPECT_GE(archives, 4);
}

TEST_F(PackedData, KitReadsEveryFileFromTheArchives) {
  const auto files = loose_files();
  ASSERT_FALSE(files.empty());
  for (const auto& [path, bytes] : files) {
    std::string got;
    ASSERT_TRUE(KitReadWholeFile(path.c_str(), &got)) << path;
    EXPECT_TRUE(got == bytes) << path;
  }
  // Open, size and read in pieces through the handle calls.
  const auto& [path, bytes] = files.front();
  int handle = KitOpenFile(path.c_str());
  ASSERT_NE(handle, 0);
  EXPECT_EQ(KitGetFileSize(handle), static_cast<int>(bytes.size()));
  std::string got(bytes.size() + 10, '\0');
  int first = KitReadFile(handle, got.data(), 7);
  int rest = KitReadFile(handle, got.data() + first, static_cast<int>(got.size()) - first);
  EXPECT_EQ(first + rest, static_cast<int>(bytes.size()));
  got.resize(bytes.size());
  EXPECT_TRUE(got == bytes);
  EXPECT_EQ(KitReadFile(handle, got.data(), 1), 0);
  KitCloseFile(handle);
  EXPECT_EQ(KitReadFile(handle, got.data(), 1), -1);
  // A name the archive lacks fails, with the log's word on it.
  KitClearLogText();
  const std::string folder = path.substr(0, path.find('\\'));
  EXPECT_EQ(KitOpenFile((folder + "\\NO_SUCH_FILE.BMP").c_str()), 0);
  EXPECT_NE(KitGetLogText(), "");
  std::string none;
  EXPECT_FALSE(KitReadWholeFile((folder + "\\NO_SUCH_FILE.BMP").c_str(), &none));
  EXPECT_FALSE(KitReadWholeFile(folder.c_str(), &none));  // a folder is no file
}

TEST_F(PackedData, GameRunsAlikeFromArchivesAndLooseFolders) {
  // The same frames with the same input, from the loose set and from the
  // packed one: the same state hashes and the same pictures.
  auto run = [](const std::string& data_dir, std::vector<std::string>* trace) {
    Harness h(data_dir);
    ASSERT_EQ(h.start(), 0);
    for (int step = 0; step < 40 && g_running; ++step) {
      h.hold_key(0x2C, step % 8 == 4);  // Z now and then: through the logo and menus
      h.run_frames(15);
      uint64_t pixels = 1469598103934665603ull;
      for (int y = 0; y < 240; y += 3)
        for (int x = 0; x < 320; x += 3) pixels = (pixels ^ h.pixel(x, y)) * 1099511628211ull;
      // The pictures of the graphic table, by count and area.
      long images = 0, area = 0;
      for (int id = 0; id < GRAPHIC_COUNT; ++id) {
        for (int frame = 0; frame < GRAPHIC_MAX_FRAMES; ++frame) {
          int w = 0, hh = 0;
          int image = graphic_frame(id, frame);
          if (image == -1 || KitGetImageSize(image, &w, &hh) != 0 || w <= 0) continue;
          ++images;
          area += static_cast<long>(w) * hh;
        }
      }
      trace->push_back(format_hash(compute_state_hash()) + " " + format_hash(pixels) +
                       " images " + std::to_string(images) + " " + std::to_string(area));
    }
    h.shutdown();
  };
  std::vector<std::string> loose, packed;
  run_apart(run, stand_in_data_dir(), &loose, packed_->path(), &packed);
  ASSERT_FALSE(loose.empty());
  EXPECT_EQ(loose, packed);
  // The runs did read data: pictures were loaded from the folders.
  EXPECT_EQ(loose.front().find(" images 0 "), std::string::npos) << loose.front();
}

TEST_F(PackedData, Stage21PlaysAlikeFromArchivesAndLooseFolders) {
  // Stage 21 from its first row to its boss, its spawn table read from
  // "data2\data21.dat" in the loose folder or in the packed data2.dat: the
  // same state hashes along the way.
  auto run = [](const std::string& data_dir, std::vector<std::string>* trace) {
    Harness h(data_dir);
    ASSERT_EQ(h.start(), 0);
    g_course = 1;
    g_level = 1;
    g_stage = 21;
    start_stage(-1, 1);
    const int controller = g_stage_controller_slot;
    ASSERT_GE(controller, 0);
    for (int step = 0; step < 45 && g_running; ++step) {
      h.run_until(120, [] {
        // Guarded and with lives to spare, so the run reaches the boss.
        if (g_main_slot >= 0 && g_object_pool[g_main_slot].type != 0) g_object_pool[g_main_slot].guard = 1;
        g_lives = 9;
        return false;
      });
      const bool boss = g_object_pool[controller].var_b == STAGE_BOSS;
      trace->push_back(format_hash(compute_state_hash()) + " row " + std::to_string(g_spawn_row) +
                       (boss ? " boss " : " ") + format_object_counts());
      if (boss) break;
    }
    h.shutdown();
  };
  std::vector<std::string> loose, packed;
  run_apart(run, stand_in_data_dir(), &loose, packed_->path(), &packed);
  ASSERT_FALSE(loose.empty());
  EXPECT_EQ(loose, packed);
  // The spawn table was read: the stage reached its boss.
  EXPECT_NE(loose.back().find(" boss "), std::string::npos) << loose.back();
}
