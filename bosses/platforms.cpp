/*
 * Runs the per-frame step for three object kinds, each given a pool slot. Platforms record their
 * slot in g_input_history by depth band. Decorations spin and are removed once the stage number in
 * var_b differs from g_stage. Attached children copy a parent's position plus a stored offset, or
 * shrink away when the parent is gone.
 */
#include "bosses/platforms.h"

#include "bosses/boss_common.h"
#include "frame/game_state.h"
#include "motion/enemy_step.h"
#include "objects/object.h"

namespace {

constexpr int PLATFORM_BANDS = 3;
constexpr int BAND_DEPTH = 15;

void free_object(int slot) {
  // The lock-on is cleared first so it cannot keep pointing at the freed slot.
  if (g_lock_target == slot) g_lock_target = -1;
  g_object_pool[slot].type = 0;
}

}  // namespace

int register_platform(int slot) {
  const GameObject& o = g_object_pool[slot];
  if (o.type != OBJ_PLATFORM) return 0;  // removed by the ground step this frame
  // Truncation toward zero: band 0 reaches 14 units to either side.
  const int band = (o.z - g_focal_depth) / BAND_DEPTH;
  // A depth difference of 44 gives band 2; 45 gives band 3 and records nothing, so each of the
  // three entries keeps the last platform registered in its band.
  if (band >= 0 && band < PLATFORM_BANDS) g_input_history[band] = slot;
  return 0;
}

int update_stage_decoration(int slot) {
  GameObject& o = g_object_pool[slot];
  if (o.var_b != g_stage) {
    o.type = 0;
    return -1;
  }
  o.rotation = (o.rotation + o.rotation_speed) % 360;
  return animation_ends_object(o) ? -1 : 0;
}

int update_attached_child(int slot) {
  GameObject& o = g_object_pool[slot];
  if (animation_ends_object(o)) return -1;
  if (g_game_state >= PLAY_FROZEN) return -1;
  o.vx = o.vy = o.vz = 0;
  if (const GameObject* parent = object_if(o.var_a, o.var_b)) {
    o.x = parent->x + o.store_a;
    o.y = parent->y + o.store_b;
    o.z = parent->z + o.store_c;
  } else {
    o.scale -= 0.1;  // left behind: it shrinks where it stands
  }
  if (o.scale <= 0.0) {
    free_object(slot);
    return -1;
  }
  if (o.z < 0 || o.z > g_far_clip) free_object(slot);
  return 0;
}
