// Files read from the data folders through the kit's file layer: the first
// byte chooses the demo slot table, a demo body (then played back through
// read_input) or stage 21's spawn table (its rows then fed to the stage
// script and a few frames of the game run on what they made).
#include <cstring>

#include "frame/draw_queue.h"
#include "frame/game_state.h"
#include "frame/input.h"
#include "frame/main_loop.h"
#include "frame/replay_files.h"
#include "frame/reset.h"
#include "kit/kit.h"
#include "objects/object.h"
#include "stages/stage_events.h"
#include "tests/fuzz/fuzz_support.h"

namespace {
constexpr int kMostFrames = 20000;
constexpr int kMostRows = 400;

void play_demo(const uint8_t* body, size_t size) {
  std::memset(g_replay_heads, 0, sizeof g_replay_heads);
  g_replay_heads[0][0] = 1;
  fuzz::write_bytes("demo2/replay01.dat", body, size);
  std::memset(g_replay.ints, 0, sizeof g_replay.ints);
  if (load_demo_replay(0) != 0 || g_replay.header(REPLAY_STAGE) <= 0) return;
  g_replay_state = REPLAY_START_PLAYBACK;
  for (int frame = 0; frame < kMostFrames; ++frame) {
    clear_draw_queue();
    read_input();
    if (g_key_state[KEY_F12]) break;
  }
  g_replay_state = REPLAY_OFF;
}

void play_spawn_table(const uint8_t* body, size_t size) {
  fuzz::write_bytes("data2/data21.dat", body, size);
  load_spawn_table(21);
  reset_game();
  g_stage = 21;
  int fed = 0;
  for (int row = 0; row < SPAWN_ROWS && fed < kMostRows; ++row) {
    const SpawnRow& r = g_spawn_table[row];
    if (r.event == 0) continue;
    ++fed;
    dispatch_spawn_event(r.event, r.x, r.y);
  }
  for (int frame = 0; frame < 20; ++frame) {
    clear_draw_queue();
    run_frame();
    flush_draw_queue();
  }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::enter_scratch_dir("data-files");
  KitSetBackend(KIT_BACKEND_HEADLESS);
  KitUseFakeClock(1, 1000);
  KitSetScriptedInput(1);
  // The game will not start in a folder with none of its data; one empty
  // file stands in for the set, and everything else loads as missing.
  const uint8_t none = 0;
  fuzz::write_bytes("LOGO/logo_zpw.bmp", &none, 0);
  if (start_game() != 0) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t* body = data + 1;
  const size_t n = size - 1;
  switch (data[0] % 3) {
    case 0:
      fuzz::write_bytes("demo2/head.dat", body, n);
      load_demo_head(1);
      break;
    case 1: play_demo(body, n); break;
    default: play_spawn_table(body, n); break;
  }
  return 0;
}
