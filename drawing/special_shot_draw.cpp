#include "drawing/effects.h"

#include "drawing/projection.h"
#include "frame/draw_queue.h"
#include "frame/game_state.h"
#include "frame/graphics.h"
#include "frame/math.h"
#include "objects/special_shots.h"

// The homing shots, in record order, scaled by depth with a shadow on the
// ground; unlike objects they are drawn even nearer than the focal depth.
int draw_special_shots() {
  for (int r = 0; r < SPECIAL_SHOT_COUNT; ++r) {
    SpecialShot& s = g_special_shots[r];
    if (s.kind <= 0 || s.kind >= SHOT_GRAPHIC_COUNT) continue;
    const GraphicEntry& g = g_shot_graphics[s.kind];
    const double k = get_depth_scale(g_focal_depth, s.z);
    const ScreenPoint at = project_point(k, s.x - g_camera_x, s.y - g_camera_y);
    // Each record shows its own frame of the kind's four.
    s.anim_frame = r;
    const double angle = s.mirrored != 0 ? 360 - s.angle : s.angle;
    queue_pivot_sprite(1100 - s.z, at.x, at.y, 0, 0, k, angle, g.frames[r], 1, s.turn != 0 ? 1 : 0,
                       0, 0);
    if (s.y > 1920) continue;
    const double H = g.shadow_height * g_shadow_factor;
    const int top = static_cast<int>(at.y + (1920 - s.y) * k - H * k * 0.5);
    if (top < 8 * g_horizon_y + 40) continue;
    queue_stretched_sprite(12, at.x, top, static_cast<int>(at.x + g.width * k),
                           static_cast<int>(top + H * k), g.shadow, 1, 0, 0);
  }
  return 0;
}
