#include "stages/stage_events.h"

#include <cstdint>

#include "frame/game_state.h"
#include "stages/stage21.h"

int dispatch_spawn_event(int event, int x, int y) {
  switch (g_stage) {
    case 21: return spawn_stage21_event(event, x, y);
    case 97: return spawn_stage97_event(event);
    case 99: return spawn_stage99_event(event, x);
    default: return -1;  // stages without a script of their own
  }
}

void unproject_to_depth(int sx, int sy, int d, int* out_x, int* out_y) {
  // Products in 64 bits: the screen point may come from a spawn row.
  const int64_t focal = g_focal_depth != 0 ? g_focal_depth : 1;
  const int64_t x = 1280 - (static_cast<int64_t>(1280 - static_cast<int64_t>(sx)) * d) / focal;
  const int64_t y = 1920 - (static_cast<int64_t>(1920 - static_cast<int64_t>(sy)) * d) / focal;
  if (out_x != nullptr) *out_x = static_cast<int>(x);
  if (out_y != nullptr) *out_y = static_cast<int>(y);
}
