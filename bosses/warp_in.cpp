/*
 * Steps three short-lived objects by pool slot; each step returns -1 for an out-of-range slot or
 * another type, and the warp-in and after-image steps also return -1 while play is frozen. A
 * warp-in brightens its timer to 255 and fades it back, then materialise creates the object type
 * held in store_c and copies the shot and program settings across. An after-image master leaves
 * fading copies behind. A hopper bounces under gravity toward the middle of the field until its
 * depth or lifetime runs out.
 */
#include "bosses/warp_in.h"

#include <cstdlib>

#include "bosses/boss_common.h"
#include "frame/game_state.h"
#include "frame/math.h"
#include "frame/sound.h"
#include "motion/enemy_step.h"
#include "motion/reference_points.h"
#include "objects/create.h"
#include "objects/player_hit.h"

namespace {

// The _HP family runs the same three steps but hands hp and max_hp to the new object instead of
// adding an aura ring; each step moves on by adding 1 to var_a.
enum WarpPhase {
  WARP_SWELL = 0, WARP_FADE = 1, WARP_MATERIALISE = 2,
  WARP_SWELL_HP = 10, WARP_FADE_HP = 11, WARP_MATERIALISE_HP = 12,
};
enum AfterimageRole { AFTER_MASTER = 0, AFTER_COPY = 1, AFTER_TURN = 2 };
enum HopperPhase { HOP_LAUNCH = 0, HOP_AIR = 1, HOP_LANDED = 2 };

constexpr int HOPPER_LIFETIME = 601;

// The object a warp-in or after-image becomes, with its program and shot
// settings; -1 when the pool is full (nothing is handed over then).
int materialise(const GameObject& from, Point c) {
  const int s = create_object(from.store_c, c.x, c.y, from.z);
  if (s < 0) return -1;
  GameObject& n = g_object_pool[s];
  n.shot_type = from.shot_type;
  n.shot_sound = from.shot_sound;
  n.program_pattern = from.program_pattern;
  n.program_step = from.program_step;
  n.program_wait = from.program_wait;
  return s;
}

}  // namespace

int update_warp_in(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return -1;
  GameObject& o = g_object_pool[slot];
  if (o.type != OBJ_WARP_IN || g_game_state >= PLAY_FROZEN) return -1;
  switch (o.var_a) {
    case WARP_SWELL:
    case WARP_SWELL_HP:
      // From 0, rising by 16 a frame, the timer reaches 256 on the 16th frame and is clamped to
      // 255.
      o.timer += 16;
      if (o.timer > 254) {
        o.timer = 255;
        o.var_a += 1;
      }
      break;
    case WARP_FADE:
    case WARP_FADE_HP:
      o.timer -= 16;
      // From 255, falling by 16, it reaches -1 after 16 frames, the first value below 1.
      if (o.timer < 1) o.var_a += 1;
      break;
    case WARP_MATERIALISE:
    case WARP_MATERIALISE_HP: {
      // Made while the warp-in still holds its slot, then the warp-in goes:
      // with a full pool nothing comes of it.
      const GameObject warp = o;
      const Point c = centre_of(warp);
      const int s = materialise(warp, c);
      if (s >= 0) {
        GameObject& n = g_object_pool[s];
        n.anim_base = warp.anim_base;
        if (warp.var_a == WARP_MATERIALISE_HP) {
          n.hp = warp.hp;
          n.max_hp = warp.max_hp;
        } else {
          const int new_type = n.type;
          // The ring stands one depth unit beyond the warp-in and records the new object's slot
          // and type in var_a and var_b.
          const int ring = create_object(OBJ_AURA_RING, c.x, c.y, warp.z + 1);
          if (ring >= 0) {
            GameObject& r = g_object_pool[ring];
            r.anim_base = 1;
            r.scale = 0.1;
            r.var_a = s;
            r.var_b = new_type;
            r.timer = 1;  // grows, then pulses
            r.rotation_speed = 0;
            r.store_a = 0;
            r.store_b = 0;
            r.store_c = 1;
          }
        }
      }
      // The warp-in ends in this frame whether or not anything was created.
      o.type = 0;
      break;
    }
    default: break;
  }
  return 0;
}

int update_afterimage(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return -1;
  GameObject& o = g_object_pool[slot];
  if (o.type != OBJ_AFTERIMAGE || g_game_state >= PLAY_FROZEN) return -1;
  switch (o.var_a) {
    case AFTER_MASTER:
      // A copy is left at age 0, 8, 16 and so on.
      if (o.age % 8 == 0) {
        const Point c = centre_of(o);
        // A refused copy is skipped; the next comes 8 frames later.
        const int s = create_object(OBJ_AFTERIMAGE, c.x, c.y, o.z);
        if (s >= 0) {
          GameObject& copy = g_object_pool[s];
          copy.var_a = AFTER_COPY;
          start_boss_program(copy, 0, 0);  // holds it still
        }
      }
      break;
    case AFTER_COPY:
      // From 255, losing 4 a frame, the copy switches to frame set 1 below 160 and set 2 below 80,
      // and is gone after 64 frames.
      o.alpha -= 4;
      if (o.alpha < 160) o.anim_base = 1;
      if (o.alpha < 80) o.anim_base = 2;
      if (o.alpha < 1) {
        o.type = 0;
        return -1;
      }
      break;
    case AFTER_TURN: {
      // Ends like a finished warp-in but without a ring or hp handover; with a full pool the
      // after-image just disappears.
      materialise(o, centre_of(o));
      o.type = 0;
      break;
    }
    default: break;
  }
  return 0;
}

int update_hopper(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return -1;
  GameObject& o = g_object_pool[slot];
  if (o.type != OBJ_HOPPER) return -1;
  // Rotation runs before the freeze check, so it keeps turning while play is frozen.
  o.rotation = wrap_angle(o.rotation + o.rotation_speed);
  if (g_game_state >= PLAY_FROZEN) return -1;
  play_object_se(slot);

  const Point c = centre_of(o);
  if (o.hp < 1) {
    create_object(OBJ_EXPLOSION, c.x, c.y - type_height(OBJ_EXPLOSION) / 2, o.z);
    play_se(SE_EXPLODE);
    g_score += o.score_value;
    if (g_lock_target == slot) g_lock_target = -1;
    o.type = 0;
    return -1;
  }
  if (animation_ends_object(o)) return -1;
  // With HIT_NONE the hopper still turns and gains vy but does not move.
  if (o.collision_class != HIT_NONE) move_object(slot);
  o.heading = wrap_angle(o.heading + o.turn_rate);
  // Gravity: from a launch at -128, vy reaches 0 after 32 frames.
  o.vy += 4;

  const int h = type_height(o.graphic);
  switch (o.var_a) {
    case HOP_LAUNCH: {
      o.var_a = HOP_AIR;
      o.vz = -g_bullet_rank;
      o.vy = -128;
      // Aimed to reach the middle of the field as its depth runs out.
      const int n = o.vz != 0 ? o.z / std::abs(o.vz) : 0;
      if (o.z == 0 || o.vz == 0 || n == 0) {
        o.vx = 0;
      } else {
        o.vx = (1280 - c.x) / n;
        play_se(SE_BOUNCE);
      }
      break;
    }
    case HOP_AIR:
      if (o.y + h >= g_ground_y) {
        o.y = g_ground_y - h;
        o.vy = 0;
        o.var_c = 10;
        o.var_a = HOP_LANDED;
      }
      o.anim_base = o.vy > 10 ? 2 : o.vy < -10 ? 1 : 0;
      break;
    case HOP_LANDED:
      o.var_c -= 1;
      o.anim_base = 0;
      if (o.var_c < 1) {
        o.vy = -128;
        // One unit above the ground, so the HOP_AIR check does not count it as landed before it
        // has moved.
        o.y = g_ground_y - 1 - h;
        o.var_a = HOP_AIR;
        play_se(SE_BOUNCE);
      }
      break;
    default: break;
  }
  // A hopper is removed once its age reaches 601 frames, or when its depth leaves 0 to g_far_clip.
  if (o.z < 0 || o.z > g_far_clip || o.age >= HOPPER_LIFETIME) {
    o.type = 0;
    return -1;
  }
  return 0;
}
