/*
 * Runs the game headless in a temporary folder that mirrors the data folder, with a fake clock and
 * scripted input. Each frame that run_frames or run_until runs first sets begin_tick_ to the next
 * script tick, so source hands the held keys and pad to the kit only on that tick. The destructor
 * shuts the game down if start ran without shutdown, detaches the script source and fake clock,
 * returns to the old folder and removes the temporary one.
 */
#include "tests/support/harness.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "frame/main_loop.h"
#include "kit/kit.h"

namespace fs = std::filesystem;

// Made absolute here so the path still holds after the Harness changes the working directory.
std::string stand_in_data_dir() {
  const char* dir = std::getenv("CKZX_DATA");
  if (dir && *dir) return fs::absolute(dir).string();
  return fs::absolute("data").string();
}

Harness::Harness(const std::string& data_dir, uint32_t clock_start) {
  std::string source = data_dir.empty() ? stand_in_data_dir() : data_dir;
  char buf[4096];
  old_dir_ = getcwd(buf, sizeof buf) ? buf : ".";
  // The pid keeps the folders of separate test processes apart.
  fs::path tmp = fs::temp_directory_path() /
                 ("ckzx-test-" + std::to_string(getpid()) + "-" + std::to_string(rand()));
  fs::create_directories(tmp);
  // The data folders are linked in; the game writes its own files beside them.
  std::error_code ec;
  if (fs::is_directory(source, ec)) {
    for (const auto& entry : fs::directory_iterator(source, ec)) {
      fs::path target = tmp / entry.path().filename();
      if (entry.is_directory()) fs::create_directory_symlink(entry.path(), target, ec);
      else fs::copy_file(entry.path(), target, ec);
    }
  }
  work_dir = tmp.string();
  if (chdir(work_dir.c_str()) != 0) std::abort();
  KitSetBackend(KIT_BACKEND_HEADLESS);
  KitUseFakeClock(1, clock_start);
  // Clearing keys and pad before the script source is set means the first frame sees nothing held.
  release_all();
  KitSetScriptSource(&Harness::source, this);
}

void Harness::source(int tick, unsigned char keys[256], int* pad, void* user) {
  const Harness* h = static_cast<const Harness*>(user);
  if (tick != h->begin_tick_) return;   // inside a wait: everything is up
  for (int i = 0; i < 256; ++i) keys[i] = h->keys_[i];
  *pad = h->pad_;
}

Harness::~Harness() {
  if (started_ && !shut_down_) shutdown();
  KitSetScriptSource(nullptr, nullptr);
  KitUseFakeClock(0, 0);
  if (chdir(old_dir_.c_str()) != 0) std::abort();
  std::error_code ec;
  fs::remove_all(work_dir, ec);
}

int Harness::start() {
  started_ = true;
  return start_game();
}

void Harness::run_frames(int n) {
  for (int i = 0; i < n && g_running; ++i) {
    begin_tick_ = KitGetScriptTick() + 1;
    KitScriptBeginFrame();
    run_main_loop_pass();
    ++frames_run;
  }
}

// The predicate is checked before each frame and once after the last. A predicate already true
// returns true with no frame run.
bool Harness::run_until(int max_frames, const std::function<bool()>& pred) {
  for (int i = 0; i < max_frames && g_running; ++i) {
    if (pred()) return true;
    begin_tick_ = KitGetScriptTick() + 1;
    KitScriptBeginFrame();
    run_main_loop_pass();
    ++frames_run;
  }
  return pred();
}

void Harness::shutdown() {
  shut_down_ = true;
  shutdown_game();
}

void Harness::hold_key(int key, bool down) {
  // Keys outside 0 to 255 are ignored, since keys_ holds the 256 entries source copies.
  if (key < 0 || key > 255) return;
  keys_[key] = down ? 1 : 0;
}

void Harness::set_pad(int physical_buttons) { pad_ = physical_buttons; }

void Harness::release_all() {
  for (auto& k : keys_) k = 0;
  pad_ = 0;
}

uint32_t Harness::pixel(int x, int y) const {
  int w = 0, h = 0;
  const uint32_t* p = KitGetPicture(&w, &h);
  // Out of range, or with no picture, the result is 0. Otherwise the whole pixel is returned,
  // alpha byte included.
  if (!p || x < 0 || y < 0 || x >= w || y >= h) return 0;
  return p[y * w + x];
}
