// Settings and records: the first byte chooses which file the rest becomes
// ("config.dat", "playdata2.dat", or both from one image split at 2000
// bytes). Loading brings every value the game indexes by into range, takes
// only keys a player can choose, and a save of what was loaded loads back
// the same.
#include <cstring>
#include <vector>

#include "frame/pacing.h"
#include "frame/settings.h"
#include "tests/fuzz/fuzz_support.h"

namespace {
void check_ranges() {
  fuzz::check(g_level >= 0 && g_level < RANK_LEVELS, "level");
  fuzz::check(g_split_view >= 0 && g_split_view <= 2, "split view");
  fuzz::check(g_window_rate >= 1.0 && g_window_rate <= MAX_LOADED_WINDOW_RATE, "window rate");
  fuzz::check(g_window_mode == 0 || g_window_mode == 1, "window mode");
  fuzz::check(g_analog_dead_zone >= 1 && g_analog_dead_zone <= 100, "dead zone");
  fuzz::check(g_bgm_volume >= 0 && g_bgm_volume <= 255 && g_se_volume >= 0 && g_se_volume <= 255, "volumes");
  for (int s = 0; s < STAGE_SLOTS; ++s) fuzz::check(g_stage_clears[s] >= -1 && g_stage_clears[s] <= 999, "clears");
  for (int t = 0; t < MUSIC_TYPES; ++t) fuzz::check(g_music_heard[t] == 0 || g_music_heard[t] == 1, "heard");
  fuzz::check(fuzz::keys_a_player_can_choose(&g_config[CONFIG_BUTTON_MAP], LOGICAL_BUTTONS), "keys");
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::enter_scratch_dir("settings");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::remove("config.dat");
  std::remove("playdata2.dat");
  if (size == 0) return 0;
  const uint8_t* body = data + 1;
  size_t n = size - 1;
  switch (data[0] % 3) {
    case 0: fuzz::write_bytes("config.dat", body, n); break;
    case 1: fuzz::write_bytes("playdata2.dat", body, n); break;
    default: {
      size_t split = n < 2000 ? n : 2000;
      fuzz::write_bytes("config.dat", body, split);
      fuzz::write_bytes("playdata2.dat", body + split, n - split);
      break;
    }
  }
  load_config();
  check_ranges();
  std::vector<int> config(g_config, g_config + CONFIG_INTS);
  std::vector<int> clears(g_stage_clears, g_stage_clears + STAGE_SLOTS);
  const double rate = g_window_rate;
  const int level = g_level;
  fuzz::check(save_config() == 0, "a save in a writable folder succeeds");
  load_config();
  check_ranges();
  fuzz::check(g_window_rate == rate && g_level == level, "settings load back as saved");
  fuzz::check(std::vector<int>(g_stage_clears, g_stage_clears + STAGE_SLOTS) == clears, "records load back");
  return 0;
}
