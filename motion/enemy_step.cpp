#include "motion/enemy_step.h"

#include <algorithm>
#include <cstdlib>

#include "frame/game_state.h"
#include "frame/math.h"
#include "frame/sound.h"
#include "motion/motion_program.h"
#include "motion/reference_points.h"
#include "objects/create.h"
#include "objects/object.h"
#include "objects/player_hit.h"
#include "objects/spawners.h"

namespace {

void free_object(int slot, GameObject& o) {
  if (g_lock_target == slot) g_lock_target = -1;
  o.type = 0;
}

// An explosion whose lower edge lies on (x, y): the explosion type takes the
// given point as its centre.
void explode_at(int x, int y, int z) {
  create_object(OBJ_EXPLOSION, x, y - type_height(OBJ_EXPLOSION) / 2, z);
  play_se(SE_EXPLODE, -1, -1, -1, -1);
}

// Sets a rate toward the target on the frames the period picks, 0 on the
// others; switches itself off at the target.
void run_angle_controller(const GameObject& o, int& period, int target, int step, int value,
                          int& rate) {
  if (period <= 0) return;
  if (o.age % period != 0) {
    rate = 0;
    return;
  }
  const int t = get_turn_direction(value, target);
  if (t == 0) {
    rate = 0;
    period = -1;
    return;
  }
  rate = t * std::min(step, get_angle_difference(value, target));
}

void run_speed_controller(GameObject& o) {
  if (o.speed_ctl_period <= 0) return;
  if (o.age % o.speed_ctl_period != 0) {
    o.accel = 0;
    return;
  }
  const int t = get_sign(o.speed_ctl_target - o.speed);
  if (t == 0) {
    o.accel = 0;
    o.speed_ctl_period = -1;
    return;
  }
  o.accel = t * std::min(o.speed_ctl_step, std::abs(o.speed - o.speed_ctl_target));
}

}  // namespace

bool animation_ends_object(GameObject& o) {
  // A period of 0 would divide by zero: such an object simply does not animate.
  if (o.anim_period != 0 && o.age % o.anim_period == 0) o.anim_frame += 1;
  if (o.anim_frame >= o.anim_frames) {
    o.anim_frame = 0;
    if (o.anim_loop == 0) {
      o.type = 0;
      return true;
    }
  }
  return false;
}

bool turn_and_animate(GameObject& o) {
  o.rotation = (o.rotation + o.rotation_speed) % 360;
  return animation_ends_object(o);
}

int update_enemy(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return -1;
  GameObject& o = g_object_pool[slot];
  if (g_game_state >= PLAY_FROZEN) return -1;
  // A hit that destroys the object is heard as the explosion, not the hit.
  if (o.hp > 0) play_object_se(slot);

  int cx, cy;
  object_centre(o, &cx, &cy);
  const int clamp_height = o.hit_shape == SHAPE_CIRCLE ? type_height(o.type) / 2 : type_height(o.type);

  if (o.hp <= 0) {
    explode_at(cx, cy, o.z);
    g_score += o.score_value;
    free_object(slot, o);
    return -1;
  }

  run_motion_program(slot);

  if (o.anim_period != 0) {
    if (o.age % o.anim_period == 0) o.anim_frame += 1;
    if (o.anim_frame >= o.anim_frames) {
      o.anim_frame = 0;
      if (o.anim_loop == 0) {
        o.type = 0;  // the lock-on is left to the reticle's time-out
        return -1;
      }
    }
  }

  if (o.alpha != o.alpha_target && o.alpha_step > 0) {
    if (o.alpha < o.alpha_target)
      o.alpha = std::min(o.alpha + o.alpha_step, o.alpha_target);
    else
      o.alpha = std::max(o.alpha - o.alpha_step, o.alpha_target);
  }

  if (o.type == 0) return -1;  // the program ended

  run_angle_controller(o, o.heading_ctl_period, o.heading_ctl_target, o.heading_ctl_step,
                       o.heading, o.turn_rate);
  run_angle_controller(o, o.rotation_ctl_period, o.rotation_ctl_target, o.rotation_ctl_step,
                       o.rotation, o.rotation_speed);
  run_speed_controller(o);

  o.heading = wrap_angle(o.heading + o.turn_rate + 360);
  const int d = o.mirrored ? (360 - o.heading) % 360 : o.heading;
  if (o.rotation_follows_heading)
    o.rotation = o.heading;  // the unmirrored heading
  else
    o.rotation = wrap_angle(o.rotation + o.rotation_speed + 360);
  o.vx = static_cast<int>(o.speed * g_sin[d]);
  o.vy = static_cast<int>(-g_cos[d] * o.speed);

  move_object(slot);

  if (o.no_ground_clamp == 0 && o.y > g_ground_y - clamp_height) o.y = g_ground_y - clamp_height;

  if (o.hidden == 0 && o.shot_timer > 0) {
    o.shot_timer -= 1;
    if (o.shot_timer == 0) {
      int px, py;
      object_centre(o, &cx, &cy);
      player_centre(&px, &py);
      if (spawn_aimed_shot(o.shot_type, g_bullet_rank, cx, cy, o.z, px, py, g_player.z) >= 0 &&
          o.shot_sound != -1)
        play_se(o.shot_sound, -1, -1, -1, -1);
      // The first delay may differ; every later one is the stage's interval.
      o.shot_timer = g_shot_interval;
    }
  }

  o.speed += o.accel;
  if (o.speed < 0) o.speed = 0;

  if (o.z < 0 || o.z > g_far_clip) free_object(slot, o);
  return 0;
}

int update_ground_object(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return -1;
  GameObject& o = g_object_pool[slot];
  const int fx = o.x + type_width(o.type) / 2;
  const int fy = o.y + type_height(o.type);
  const int z = o.z;

  // Turning and animation go on even while play is frozen.
  if (turn_and_animate(o)) return -1;
  if (g_game_state >= PLAY_FROZEN) return -1;

  play_object_se(slot);

  if (o.hp <= 0) {
    if (o.payload == 0) {
      explode_at(fx, fy, z);
    } else {
      create_object(OBJ_GROUND_EXPLOSION, fx, 0, z);
      play_se(SE_EXPLODE, -1, -1, -1, -1);
    }
    g_score += o.score_value;
    o.type = 0;  // a lock on it stays until the reticle lets go
    return -1;
  }

  const int f = g_focal_depth;
  const int n = o.z - g_scroll_z + o.vz;  // the depth the landing test looks at
  if (o.collision_class != HIT_NONE && o.z > f && n <= f) {
    // Kept: the last step is scaled by (z - F) / n, not by the part of the
    // step left; the game has always moved it so and replays follow it.
    if (n != 0) {
      o.x += ((o.vx + 8 * g_scroll_x) * (o.z - f)) / n;
      o.y += (o.vy * (o.z - f)) / n;
    }
    o.z = f;
    o.contact_off = 0;  // the one frame it can touch the player
  } else {
    o.x += o.vx + 8 * g_scroll_x;
    o.y += o.vy + 8 * g_scroll_y;
    o.z -= g_scroll_z;
    o.contact_off = 1;
  }

  if (o.z < 0 || o.z > g_far_clip) o.type = 0;
  return 0;
}
