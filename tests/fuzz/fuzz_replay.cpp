// The player's replays: the slot table "replay\head.dat" (the first 1152
// bytes) and the body of slot 1 (the rest), loaded as the replay select does
// and played back through read_input until the recording is over, with the
// settings and keys it was recorded with.
#include <algorithm>
#include <cstring>

#include "frame/draw_queue.h"
#include "frame/input.h"
#include "frame/main_loop.h"
#include "frame/replay_files.h"
#include "frame/settings.h"
#include "kit/kit.h"
#include "tests/fuzz/fuzz_support.h"

namespace {
constexpr size_t kHeadBytes = REPLAY_SLOTS * REPLAY_HEAD_INTS * 4;
constexpr int kMostFrames = 20000;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::enter_scratch_dir("replay");
  KitSetBackend(KIT_BACKEND_HEADLESS);
  KitUseFakeClock(1, 1000);
  KitSetScriptedInput(1);
  init_draw_queue();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const size_t head = std::min(size, kHeadBytes);
  fuzz::write_bytes("replay/head.dat", data, head);
  fuzz::write_bytes("replay/replay01.dat", data + head, size - head);
  std::memset(g_replay.ints, 0, sizeof g_replay.ints);
  save_or_load_replay_head(1);
  // The table as listed, its entries set from the bodies, names stages only.
  for (const auto& slot : g_replay_heads)
    fuzz::check(slot[HEAD_STAGE] >= 0 && slot[HEAD_STAGE] <= 99, "listed stages in range");
  if (save_or_load_replay(0, 1) != 0 || g_replay.header(REPLAY_STAGE) <= 0) return 0;
  // A body that loads steers its game only by settings and keys a player can
  // choose.
  use_recorded_settings();
  fuzz::check(g_course >= 0 && g_course <= 3 && g_reticle_invert >= 0 && g_reticle_invert <= 1 &&
                  g_cutin_mode >= 0 && g_cutin_mode <= 2,
              "recorded settings in range");
  for (int n = 0; n < LOGICAL_BUTTONS; ++n) {
    const int bit = button_map(n);
    fuzz::check(bit == 0 || (bit >= 0x10 && bit <= 0x100000 && (bit & (bit - 1)) == 0),
                "recorded keys are buttons");
  }
  g_replay_state = REPLAY_START_PLAYBACK;
  for (int frame = 0; frame < kMostFrames; ++frame) {
    clear_draw_queue();
    read_input();
    if (g_key_state[KEY_F12]) break;  // the recording is over
  }
  g_replay_state = REPLAY_OFF;
  restore_player_settings();
  return 0;
}
