#include "bosses/beam_cannon.h"

#include "bosses/boss_common.h"
#include "frame/game_state.h"
#include "frame/sound.h"
#include "objects/create.h"
#include "objects/object.h"
#include "objects/spawners.h"
#include "play/spell_cards.h"

namespace {

enum { COUNTER_CANNON_FOLLOWER = 3 };

// Offsets of the follower from the cannon, and of the beam walls from the
// cannon's centre.
constexpr int FOLLOWER_DX = 1464;
constexpr int FOLLOWER_DY = 448;
constexpr int WALL_DX = 1200;

GameObject* follower() { return object_if(g_stage_counters[COUNTER_CANNON_FOLLOWER], OBJ_CANNON_FOLLOWER); }

}  // namespace

int update_beam_cannon(int slot) {
  if (boss_is_gone(slot, OBJ_BEAM_CANNON)) {
    finish_spell();
    cancel_bullets(OBJ_BULLET_LARGE_A, OBJ_BULLET_LARGE_B, -1, -1, -1);
    return -1;
  }
  if (boss_frozen()) return -1;
  GameObject& o = g_object_pool[slot];
  o.x += g_scroll_x * 8;
  // While it lives the enemy fire climbs to rank 5.
  if (g_bullet_rank <= 4) g_bullet_rank += 1;
  if (o.age % 2 == 0) {
    create_object(OBJ_WRECKAGE, o.x + 320, o.y + 1152, o.z + 1);
    create_object(OBJ_WRECKAGE, o.x + 2592, o.y + 1152, o.z + 1);
  }
  if (o.var_a != 1) return 0;

  if (o.var_c == 0) {
    // The follower holds its fire for the whole attack.
    if (GameObject* f = follower()) {
      o.store_c = f->shot_timer;
      f->shot_timer = -1;
    }
  }
  o.var_c += 1;
  if (o.var_c < 60) return 0;
  const int r = o.var_c % 600;
  if (r < 200) {
    if (r == 60) play_se(SE_BEAM);
    const Point c = centre_of(o);
    // Two walls straight at the player's plane, one on each side.
    for (int side : {WALL_DX, -WALL_DX})
      spawn_aimed_shot(OBJ_BULLET_LARGE_B, 9, c.x + side, c.y, o.z, c.x + side, c.y, g_player.z);
  }
  if (r >= 260) {
    o.var_a = 0;
    start_boss_program(o, 73, 90);
    if (GameObject* f = follower()) f->shot_timer = o.store_c;
  }
  return 0;
}

int update_cannon_follower(int slot) {
  GameObject& o = g_object_pool[slot];
  const GameObject* cannon = object_if(g_boss_parts[0][0], OBJ_BEAM_CANNON);
  if (o.type == OBJ_CANNON_FOLLOWER && !cannon) {
    if (g_lock_target == slot) g_lock_target = -1;
    o.type = 0;
    return -1;
  }
  if (!cannon) return -1;  // it was freed by its own step this frame
  o.x = cannon->x + FOLLOWER_DX;
  o.y = cannon->y + FOLLOWER_DY;
  o.z = cannon->z - 20;
  // The chain's anchor, just in front of the cannon.
  o.store_a = cannon->x + FOLLOWER_DX;
  o.store_b = cannon->y + FOLLOWER_DY;
  o.store_c = cannon->z - 1;
  return 0;
}

int update_carrier(int slot) {
  GameObject& o = g_object_pool[slot];
  if (o.payload == 0) return 0;
  if (o.type == OBJ_CARRIER) return 0;
  // Gone this frame (shot down or ended by its program): the load drops where
  // it was. The fields are read before creating, which may reuse this slot.
  const int type = o.payload, x = o.x, y = o.y, z = o.z;
  o.payload = 0;
  const int s = create_object(type, x, y, z);
  if (s < 0) return -1;
  GameObject& p = g_object_pool[s];
  p.guard = 3;
  start_boss_program(p, 70, 90);
  return -1;
}
