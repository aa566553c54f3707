// The stand-in demo replays: made by playing the game itself headless on the
// data just written, so that they stay in step with the build that plays
// them back.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "frame/file_io.h"
#include "frame/game_state.h"
#include "frame/input.h"
#include "frame/main_loop.h"
#include "frame/replay_files.h"
#include "frame/reset.h"
#include "kit/kit.h"
#include "tools/support/stand_in_data.h"

namespace {
// The attract demo plays demos 0 to 4.
struct DemoPlan {
  int stage;
  int frames;
};
constexpr DemoPlan kDemos[] = {{1, 600}, {2, 600}, {3, 600}, {21, 600}, {22, 600}};
// A fixed date for the slot table, so that two runs write the same files.
constexpr int kDemoDate[6] = {2026, 1, 1, 12, 0, 0};

// Steers in slow sweeps and taps the shot button, as a player idling
// through the stage would.
void demo_input(int tick, unsigned char[256], int* pad, void*) {
  static const int sweeps[] = {BTN_RIGHT, BTN_RIGHT | BTN_UP, BTN_LEFT, BTN_LEFT | BTN_DOWN, 0, BTN_UP};
  if (tick < 0) return;
  int bits = sweeps[(tick / 90) % 6];
  if ((tick / 8) % 2 == 0) bits |= BTN_SHOT;
  *pad = bits;
}

bool record_demo(const DemoPlan& plan) {
  g_stage = plan.stage;
  g_level = 1;
  start_stage(0, 1);
  wait_input_release();
  g_replay_state = REPLAY_START_RECORDING;
  // The attract demo plays with no spare lives; record it the same way so
  // that a death plays back as it happened.
  g_lives = 0;
  for (int f = 0; f < plan.frames && g_running; ++f) {
    KitScriptBeginFrame();
    run_main_loop_pass();
    if (g_replay_state != REPLAY_RECORDING) break;
  }
  g_replay_state = REPLAY_OFF;
  return g_running && g_replay.header(REPLAY_STAGE) > 0;
}
}  // namespace

bool write_stand_in_demos(const std::string& dir) {
  char cwd[4096];
  std::string start_dir = getcwd(cwd, sizeof cwd) ? cwd : ".";
  if (chdir(dir.c_str()) != 0) {
    std::fprintf(stderr, "make-data: cannot enter %s\n", dir.c_str());
    return false;
  }
  KitSetBackend(KIT_BACKEND_HEADLESS);
  KitUseFakeClock(1, 1000);
  KitSetScriptSource(demo_input, nullptr);
  bool ok = start_game() == 0;
  static int heads[REPLAY_SLOTS][REPLAY_HEAD_INTS];
  std::memset(heads, 0, sizeof heads);
  for (int n = 0; ok && n < static_cast<int>(sizeof kDemos / sizeof kDemos[0]); ++n) {
    if (!record_demo(kDemos[n])) {
      std::fprintf(stderr, "make-data: the demo of stage %d could not be recorded\n", kDemos[n].stage);
      ok = false;
      break;
    }
    char path[64];
    std::snprintf(path, sizeof path, "demo2/replay%02d.dat", n + 1);
    if (write_int_file(path, g_replay.ints, REPLAY_INTS) != 0) {
      std::fprintf(stderr, "make-data: cannot write %s/%s\n", dir.c_str(), path);
      ok = false;
      break;
    }
    heads[n][HEAD_STAGE] = kDemos[n].stage;
    for (int i = 0; i < 6; ++i) heads[n][HEAD_YEAR + i] = kDemoDate[i];
  }
  if (ok && write_int_file("demo2/head.dat", &heads[0][0], REPLAY_SLOTS * REPLAY_HEAD_INTS) != 0) {
    std::fprintf(stderr, "make-data: cannot write %s/demo2/head.dat\n", dir.c_str());
    ok = false;
  }
  // No shutdown_game: it would leave the settings and records in the data.
  KitShutdown();
  KitSetScriptSource(nullptr, nullptr);
  KitUseFakeClock(0, 0);
  if (chdir(start_dir.c_str()) != 0) ok = false;
  return ok;
}
