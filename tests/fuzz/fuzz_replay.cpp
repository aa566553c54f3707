// The player's replays: the slot table "replay\head.dat" (the first 1152
// bytes) and the body of slot 1 (the rest), loaded as the replay select does
// and played back through read_input until the recording is over, with the
// settings and keys it was recorded with.
#include <algorithm>
#include <cstring>

#include "frame/draw_queue.h"
#include "frame/file_io.h"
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
  // The table as listed, its entries set from the bodies, names stages only,
  // and dates only as a clock gives them, or none.
  for (const auto& slot : g_replay_heads) {
    fuzz::check(slot[HEAD_STAGE] >= 0 && slot[HEAD_STAGE] <= 99, "listed stages in range");
    const bool none = slot[HEAD_YEAR] == 0 && slot[HEAD_MONTH] == 0 && slot[HEAD_DAY] == 0 &&
                      slot[HEAD_HOUR] == 0 && slot[HEAD_MINUTE] == 0 && slot[HEAD_SECOND] == 0;
    fuzz::check(none || (slot[HEAD_YEAR] >= 1970 && slot[HEAD_YEAR] <= 9999 && slot[HEAD_MONTH] >= 1 &&
                         slot[HEAD_MONTH] <= 12 && slot[HEAD_DAY] >= 1 && slot[HEAD_DAY] <= 31 &&
                         slot[HEAD_HOUR] >= 0 && slot[HEAD_HOUR] <= 23 && slot[HEAD_MINUTE] >= 0 &&
                         slot[HEAD_MINUTE] <= 59 && slot[HEAD_SECOND] >= 0 && slot[HEAD_SECOND] <= 59),
                "listed dates a clock gives");
  }
  // Slot 1 listed from its body (its entry in the table said otherwise) is
  // one that viewing takes.
  int entry = 0;
  if (head >= 4) ints_from_bytes(data, &entry, 1);
  if (entry < 0 || entry > 99) entry = 0;
  const bool listed_from_body = g_replay_heads[0][HEAD_STAGE] != entry;
  const int loaded = save_or_load_replay(0, 1);
  fuzz::check(!listed_from_body || (loaded == 0 && g_replay_file_sound == -1), "a listed body is viewed");
  if (loaded != 0 || g_replay.header(REPLAY_STAGE) <= 0) return 0;
  // A body that loads steers its game only by settings and keys a player can
  // choose.
  use_recorded_settings();
  fuzz::check(g_course >= 0 && g_course <= 3 && g_reticle_invert >= 0 && g_reticle_invert <= 1 &&
                  g_cutin_mode >= 0 && g_cutin_mode <= 2,
              "recorded settings in range");
  fuzz::check(fuzz::keys_a_player_can_choose(&g_config[CONFIG_BUTTON_MAP], LOGICAL_BUTTONS),
              "recorded keys a player can choose");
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
