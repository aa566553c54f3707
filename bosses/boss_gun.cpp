#include "bosses/boss_gun.h"

#include "bosses/boss_common.h"
#include "frame/game_state.h"
#include "frame/graphics.h"
#include "frame/sound.h"
#include "motion/reference_points.h"
#include "objects/create.h"
#include "objects/spawners.h"

int update_boss_gun(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return -1;
  GameObject& o = g_object_pool[slot];
  // The attach step runs first and may have freed the gun (its host gone or
  // out of the depth range): a freed gun must not fire or pay.
  if (o.type != OBJ_BOSS_GUN) return -1;
  if (g_game_state >= PLAY_FROZEN) return -1;
  if (o.hp > 0) play_object_se(slot);

  // The middle of the gun's picture, whatever its hit shape.
  const int gw = o.graphic >= 0 && o.graphic < GRAPHIC_COUNT ? g_graphics[o.graphic].width : 0;
  const int gh = o.graphic >= 0 && o.graphic < GRAPHIC_COUNT ? g_graphics[o.graphic].height : 0;
  const int cx = o.x + gw / 2;
  const int cy = o.y + gh / 2;

  const int host_slot = g_boss_parts[0][0];
  const bool has_host = host_slot >= 0 && host_slot < OBJECT_POOL_SIZE;

  if (o.hp <= 0) {
    create_object(OBJ_EXPLOSION, cx, cy - type_height(OBJ_EXPLOSION) / 2, o.z);
    play_se(SE_EXPLODE);
    g_score += o.score_value;
    if (g_lock_target == slot) g_lock_target = -1;
    o.type = 0;
    // Each gun lost wears the host down by one hit point.
    if (has_host) g_object_pool[host_slot].hp -= 1;
    return -1;
  }

  if (!has_host || g_object_pool[host_slot].var_a == 0) return 0;  // not fighting yet
  o.guard = GUARD_DAMAGEABLE;
  if (o.z > 70 && o.age % 60 == 0) {
    const Point p = player_centre_point();
    if (spawn_aimed_shot(OBJ_BULLET_LARGE_B, g_bullet_rank, cx, cy, o.z, p.x, p.y, g_player.z) >= 0)
      play_se(o.shot_sound);
  }
  return 0;
}

int update_satellite_enemy(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return -1;
  GameObject& o = g_object_pool[slot];
  if (o.type != OBJ_SATELLITE_ENEMY) return -1;
  // The overlay's strength fades by 8 a frame.
  if (o.timer > 0) {
    o.timer -= 8;
    if (o.timer <= 0) o.timer = 0;
  }
  return 0;
}
