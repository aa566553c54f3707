/*
 * A chain turret launches one chain head from the bottom middle of its picture. The head climbs at
 * speed 72 and curves by its turn rate, dropping an armoured segment every 6 frames. Once it heads
 * downward and its middle reaches the ground line, it becomes a landed, armoured end. Head and
 * segments follow the turret's depth through store_c. A head that is shot down turns into
 * wreckage, and segments whose head is wreckage follow it. The ground walker either stands still
 * or tracks the player along one axis, limited to twice the player's speed, and is kept from going
 * below the ground line.
 */
#include "bosses/chain_turret.h"

#include <algorithm>
#include <cstdlib>

#include "bosses/boss_common.h"
#include "frame/game_state.h"
#include "frame/math.h"
#include "frame/sound.h"
#include "motion/enemy_step.h"
#include "motion/reference_points.h"
#include "objects/create.h"

namespace {

enum ChainState { CHAIN_HEAD = 0, CHAIN_SEGMENT = 1, CHAIN_WRECKAGE = 2 };
enum WalkerMode { WALK_STILL = 0, WALK_FOLLOW_X = 1, WALK_FOLLOW_Y = 2, WALK_STILL_B = 3 };

constexpr int LANDED_LOOK = 2;
constexpr int WRECKAGE_LOOK = 4;
constexpr int CHAIN_LIFETIME = 600;

void wreck(GameObject& o) {
  o.var_a = CHAIN_WRECKAGE;
  o.guard = GUARD_IGNORED;
  o.collision_class = HIT_NONE;
  o.anim_base = WRECKAGE_LOOK;
}

// The depth of the object the chain keeps to; its own when the cell is stray.
int kept_depth(const GameObject& o) {
  // store_c holds a pool slot: the turret's for a head, the head's for a segment.
  if (o.store_c < 0 || o.store_c >= OBJECT_POOL_SIZE) return o.z;
  return g_object_pool[o.store_c].z;
}

// For example, from 100 to 40 with limit 16 gives -16; from 100 to 95 gives -5.
int step_toward(int from, int to, int limit) {
  const int d = to - from;
  return get_sign(d) * std::min(std::abs(d), limit);
}

}  // namespace

int update_chain_turret(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return -1;
  GameObject& o = g_object_pool[slot];
  if (o.type != OBJ_CHAIN_TURRET) return -1;
  if (g_game_state >= PLAY_FROZEN) return -1;
  // var_a is set even when the head cannot be created, so the turret never tries again.
  if (o.var_a == 0 && o.age % 10 == 0) {
    o.var_a = 1;  // one chain in its life
    const int w = type_width(o.graphic), h = type_height(o.graphic);
    const int head = create_object(OBJ_CHAIN_LINK, o.x + w / 2, o.y + h - 1, o.z);
    if (head >= 0) {
      GameObject& c = g_object_pool[head];
      // var_c counts the head's flying frames for the segment drops, and store_c ties it to the
      // turret.
      c.var_c = 0;
      c.speed = 72;
      c.heading = 0;  // straight up, then bending toward the player's side
      // By the player's x, her top-left corner, not her centre.
      c.turn_rate = g_player.x < c.x ? -2 : 2;
      c.store_c = slot;
    }
  }
  return 0;
}

int update_chain(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return -1;
  GameObject& o = g_object_pool[slot];
  if (o.type != OBJ_CHAIN_LINK) return -1;
  // The head is wrecked, and its motion stopped, before update_ground_object runs this frame.
  if (o.var_a == CHAIN_HEAD && o.hp < 1) {
    // Shot down: it and the segments behind it become harmless wreckage.
    o.hp = 1;
    o.vx = o.vy = o.vz = o.turn_rate = 0;
    wreck(o);
    play_se(SE_EXPLODE);
    g_score += o.score_value;
  }
  // The ground step can free the object, hence the second type check.
  if (update_ground_object(slot) < 0 || o.type != OBJ_CHAIN_LINK) return -1;
  // Wreckage returns here, so the depth and lifetime check at the end never frees it.
  if (o.var_a == CHAIN_WRECKAGE) return 0;
  if (g_game_state >= PLAY_FROZEN) return -1;

  if (o.var_a == CHAIN_HEAD) {
    o.z = kept_depth(o);
    const int h = type_height(o.graphic);
    // vy is -cos(heading) × speed, so headings strictly between 90 and 270 move down the screen;
    // landing needs that, plus the middle of the picture at or below the ground line.
    if (o.heading > 90 && o.heading < 270 && o.y + h / 2 >= g_ground_y) {
      // Landed: an armoured chain end.
      o.vx = o.vy = o.vz = o.speed = 0;
      o.var_a = CHAIN_SEGMENT;
      o.guard = 2;
      o.anim_base = LANDED_LOOK;
    } else {
      o.var_c += 1;
      // Every 6th flying frame drops a still, armoured segment at the head's position, turned to
      // its heading and tied to the head's slot.
      if (o.var_c % 6 == 0) {
        const int s = create_object(OBJ_CHAIN_LINK, o.x, o.y, o.z);
        if (s >= 0) {
          GameObject& seg = g_object_pool[s];
          seg.store_c = slot;
          seg.var_a = CHAIN_SEGMENT;
          seg.anim_base = LANDED_LOOK;
          seg.heading = o.heading;
          seg.rotation = o.heading;
          seg.vx = seg.vy = seg.vz = 0;
          seg.guard = 2;
        }
      }
      // Adding 360 keeps the sum non-negative: heading 0 with turn rate -2 gives 358.
      o.heading = wrap_angle(o.heading + o.turn_rate + 360);
      o.rotation = o.rotation_follows_heading ? o.heading : wrap_angle(o.rotation + o.rotation_speed + 360);
      // Heading 0 gives vx 0 and vy -72, straight up.
      o.vx = static_cast<int>(o.speed * g_sin[o.heading]);
      o.vy = static_cast<int>(-g_cos[o.heading] * o.speed);
    }
  } else {
    // A segment's store_c is the head's slot, so it takes the head's depth. A landed head still
    // holds the turret's slot, which never holds a chain link.
    o.z = kept_depth(o);
    // Kept as a check on the type only: a landed head is state 1, not 2,
    // so its segments stay armoured.
    if (const GameObject* head = object_if(o.store_c, OBJ_CHAIN_LINK); head && head->var_a == CHAIN_WRECKAGE)
      wreck(o);
  }
  // Heads and segments are freed outside depth 0 to far clip, or once older than 600 frames.
  if (o.z < 0 || o.z > g_far_clip || o.age > CHAIN_LIFETIME) {
    o.type = 0;
    return -1;
  }
  return 0;
}

int update_ground_walker(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return -1;
  GameObject& o = g_object_pool[slot];
  if (o.type != OBJ_GROUND_WALKER) return -1;
  if (g_game_state >= PLAY_FROZEN) return -1;
  const Point c = centre_of(o);
  const Point p = player_centre_point();
  const int limit = 2 * g_player.speed;
  switch (o.var_a) {
    case WALK_STILL:
    case WALK_STILL_B:
      o.vx = o.vy = 0;
      break;
    case WALK_FOLLOW_X:
      o.vy = 0;
      o.vx = step_toward(c.x, p.x, limit);
      break;
    case WALK_FOLLOW_Y:
      o.vx = 0;
      o.vy = step_toward(c.y, p.y, limit);
      break;
    default: break;  // keeps its velocity
  }
  // The clamp runs after the velocity is set, whatever the mode.
  const int h = type_height(o.type);
  if (o.y + h > g_ground_y) o.y = g_ground_y - h;  // never below the ground line
  return 0;
}
