#include "bosses/special_bullet.h"

#include "bosses/boss_common.h"
#include "frame/game_state.h"
#include "frame/graphics.h"
#include "frame/math.h"
#include "kit/kit_clock.h"
#include "motion/enemy_step.h"
#include "objects/object.h"
#include "objects/player_hit.h"

namespace {

constexpr double GROWTH = 0.05;
constexpr int HOLD_FRAMES = 180;

void stop(GameObject& o) { o.vx = o.vy = o.vz = 0; }

// The last step of a shrinking mode: false once the bullet is gone.
bool shrink(int slot, GameObject& o, bool keep_velocity) {
  o.scale -= GROWTH;
  if (o.scale <= 0.0) {
    o.type = 0;
    return false;
  }
  if (!keep_velocity) stop(o);
  move_object(slot);
  return true;
}

// Modes 1 and 11: swell to 2.0 and hold there, shaking the screen.
// Returns true in the frame in which the bullet first turns harmful.
bool swell_and_hold(GameObject& o, int next_mode) {
  o.var_c += 1;
  g_shake_x = KitRandom(4) - 2;
  g_shake_y = KitRandom(4) - 2;
  o.scale += GROWTH;
  bool turned = false;
  if (o.scale >= 2.0) {
    o.scale = 2.0;
    turned = o.collision_class != HIT_SHOT;
    o.collision_class = HIT_SHOT;
  }
  if (o.var_c >= HOLD_FRAMES) {
    o.var_a = next_mode;
    o.collision_class = HIT_NONE;
  }
  return turned;
}

// Modes 51 and 56: swell to 1.0, then sweep sideways until an edge.
void sweep(int slot, GameObject& o, int direction) {
  o.scale += GROWTH;
  if (o.scale >= 1.0) {
    o.scale = 1.0;
    if (o.collision_class != HIT_SHOT) {
      o.vx = direction * o.speed;
      o.vy = 0;
    }
    o.collision_class = HIT_SHOT;
  }
  o.vz = 0;
  const bool past = direction > 0 ? o.x > 2559 : o.x < 1;
  if (past) {
    o.var_a += 1;
    o.collision_class = HIT_NONE;
    o.vx = 0;
  }
  move_object(slot);
}

}  // namespace

int update_special_bullet(int slot) {
  GameObject& o = g_object_pool[slot];
  if (turn_and_animate(o)) return -1;
  if (g_game_state > PLAY_PLAYER_HIT) return -1;

  const Point c = centre_of(o);

  switch (o.var_a) {
    case SPECIAL_HOLD:
    case SPECIAL_DRIFT:
    case SPECIAL_SWEEP_RIGHT:
    case SPECIAL_SWEEP_LEFT:
    case SPECIAL_PROGRAM:
      move_object(slot);
      if (o.z >= g_spawn_depth || o.z <= g_focal_depth) {
        o.z = o.z >= g_spawn_depth ? g_spawn_depth : g_focal_depth;
        stop(o);
        o.var_c = 0;
        o.var_a += 1;
      }
      break;
    case SPECIAL_HOLD_SWELL:
      swell_and_hold(o, SPECIAL_HOLD_SHRINK);
      stop(o);
      move_object(slot);
      break;
    case SPECIAL_DRIFT_SWELL:
      if (swell_and_hold(o, SPECIAL_DRIFT_SHRINK)) {
        // Full size: from now on it drifts toward where the player was.
        o.heading = get_direction(c.x, c.y, g_player.x, g_player.y);
        o.vx = static_cast<int>(g_sin[o.heading] * 8);
        o.vy = static_cast<int>(-g_cos[o.heading] * 8);
      }
      o.vz = 0;
      move_object(slot);
      break;
    case SPECIAL_HOLD_SHRINK:
    case SPECIAL_DRIFT_SHRINK:
      if (!shrink(slot, o, o.var_a == SPECIAL_DRIFT_SHRINK)) {
        g_shake_x = g_shake_y = 0;
        return 0;
      }
      g_shake_x = KitRandom(2) - 1;
      g_shake_y = KitRandom(2) - 1;
      break;
    case SPECIAL_SWEEP_RIGHT_SWELL:
      sweep(slot, o, 1);
      break;
    case SPECIAL_SWEEP_LEFT_SWELL:
      sweep(slot, o, -1);
      break;
    case SPECIAL_SWEEP_RIGHT_SHRINK:
    case SPECIAL_SWEEP_LEFT_SHRINK:
    case SPECIAL_PROGRAM_SHRINK:
      if (!shrink(slot, o, false)) return 0;
      break;
    case SPECIAL_PROGRAM_SWELL:
      o.scale += GROWTH;
      if (o.scale >= 1.0) {
        o.scale = 1.0;
        o.collision_class = HIT_SHOT;
        // Its own motion program carries it now; the program ends the
        // ride by writing another mode.
        update_enemy(slot);
        if (o.type != 0 && o.var_a != SPECIAL_PROGRAM_SWELL) {
          o.var_a = SPECIAL_PROGRAM_SHRINK;
          o.collision_class = HIT_NONE;
          stop(o);
        }
      }
      break;
    default:
      break;  // a stray mode: the bullet stands
  }
  if (o.type == 0) return -1;

  const GraphicEntry* g = find_graphic(o.graphic);
  o.hit_y1 = static_cast<int>((g ? g->radius : 0) * o.scale * 0.7);
  if (o.z < 0 || o.z > g_far_clip) {
    if (g_lock_target == slot) g_lock_target = -1;
    o.type = 0;
    return -1;
  }
  return 0;
}
