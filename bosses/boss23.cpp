#include "bosses/boss23.h"

#include <algorithm>

#include "bosses/boss22.h"
#include "bosses/boss_common.h"
#include "frame/game_state.h"
#include "frame/sound.h"
#include "kit/kit_clock.h"
#include "motion/reference_points.h"
#include "objects/create.h"
#include "objects/spawners.h"
#include "play/spell_cards.h"

namespace {

enum Boss23State { B23_SETUP = 1, B23_GRID = 4, B23_SHOWER = 5, B23_WALLS = 6 };
enum ShipState { SHIP_ARRIVING = 0, SHIP_FIGHTING = 1, SHIP_GONE = 2 };

constexpr int BOSS_NUMBER = 23;
constexpr int PROGRAM = 91;

// The ship is measured by its own type's picture, even in the frame it was
// destroyed and its type is already gone.
Point ship_centre(const GameObject& o) {
  if (o.hit_shape == SHAPE_CIRCLE) return {o.x, o.y};
  return {o.x + type_width(OBJ_BOSS23_FIRST_FORM) / 2,
          o.y + type_height(OBJ_BOSS23_FIRST_FORM) / 2};
}

int depth_of(int slot, int fallback) {
  return slot >= 0 && slot < OBJECT_POOL_SIZE ? g_object_pool[slot].z : fallback;
}

// The engine gets louder as the ship, or its companion, comes near.
void engine_sound(const GameObject& o) {
  const int other = depth_of(o.store_c, o.z);
  if (o.z < 200 || other < 200)
    play_se(SE_SHIP_3);
  else if (o.z < 300 || other < 400)
    play_se(SE_SHIP_2);
  else
    play_se(SE_SHIP_1);
}

// The ship gives way: it sinks, and the boss flies in from the far right.
void give_way(int slot) {
  GameObject& o = g_object_pool[slot];
  o.var_a = SHIP_GONE;
  start_boss_program(o, 90, 30);
  cancel_bullets(o.shot_type, -1, -1, -1, -1);
  finish_spell();
  const int b = create_object(OBJ_BOSS23, 25280, 960, g_spawn_depth - 80);
  if (b < 0) return;
  start_boss_program(g_object_pool[b], PROGRAM, 0);
  g_boss_parts[0][0] = b;
  g_stage_counters[COUNTER_SPELL_FLASH] = -1;
  g_stage_counters[COUNTER_SPELL_NAME] = -1;
  play_se(SE_MACHINE_DOWN);
}

int shoot(const GameObject& o, int type, int speed, int tx, int ty, int frame) {
  const Point c = centre_of(o);
  const int s = spawn_aimed_shot(type, speed, c.x, c.y, o.z, tx, ty, g_player.z);
  if (s >= 0) g_object_pool[s].anim_base = frame;
  return s;
}

// Nine shots on a 3 x 3 grid round the player, the columns ever slower.
void grid(const GameObject& o) {
  if (o.age % std::max(60, 7 * (16 - g_bullet_rank)) != 0) return;
  play_se(SE_SHOT_BURST);
  const Point p = player_centre_point();
  int sign = 1;
  for (int j = -1; j <= 1; ++j) {
    const int speed = std::max(g_bullet_rank - (j + 1), 1);
    for (int i = -1; i <= 1; ++i) {
      shoot(o, OBJ_BULLET_SMALL_A, speed, p.x + 400 * j * sign, p.y + 400 * i, 11);
      sign = -sign;
    }
  }
}

// Three shots thrown high that fall from above at depth 100.
void shower(const GameObject& o) {
  if (o.age % std::max(10, 16 - g_bullet_rank) != 0) return;
  const Point c = centre_of(o);
  for (int k = 0; k < 3; ++k) {
    const int speed = KitRandom(3) + 1;
    const int tx = KitRandom(2560);
    const int ty = KitRandom(1920) - 2400;
    const int s = spawn_aimed_shot(OBJ_BULLET_PROGRAMMED, speed, c.x, c.y, o.z, tx, ty, 100);
    if (s < 0) continue;
    GameObject& b = g_object_pool[s];
    b.anim_base = 1;
    b.rotation_speed = 0;
    start_boss_program(b, PROGRAM, 80);
  }
  play_se(o.shot_sound);
}

// A slow shot at the player, and walls that sweep in from the sides.
void walls(const GameObject& o) {
  if (o.var_c % 120 == 0) {
    play_se(o.shot_sound);
    const Point p = player_centre_point();
    shoot(o, OBJ_BULLET_SMALL_A, 1, p.x, p.y, 12);
  }
  if (o.var_c % std::max(30, 16 * (16 - g_bullet_rank)) != 0) return;
  const int w = type_width(OBJ_BOSS23_BULLET);
  const int h = type_height(OBJ_BOSS23_BULLET);
  struct Wall {
    int x, y, step;
  };
  const Wall WALLS[3] = {{2560, 0, 90}, {-w, 960 - h / 2, 95}, {2560, 1920 - h, 90}};
  const Point c = centre_of(o);
  for (const Wall& wall : WALLS) {
    const int s = spawn_aimed_shot(OBJ_BOSS23_BULLET, 4, c.x, c.y, o.z, wall.x, wall.y, g_player.z);
    if (s >= 0) start_boss_program(g_object_pool[s], PROGRAM, wall.step);
  }
}

SpellChange change_to(int next_spell) {
  SpellChange c;
  c.boss_number = BOSS_NUMBER;
  c.next_spell = next_spell;
  c.hold = HOLD_SPELL_SHORT;
  c.cutin_style = 4;
  c.cutin_edge = 6;
  return c;
}

}  // namespace

int update_boss23(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return -1;
  if (boss_is_gone(slot, OBJ_BOSS23)) {
    const GameObject remains = g_object_pool[slot];
    boss_death_step(remains, true, {OBJ_BULLET_SMALL_A, OBJ_BOSS23_BULLET});
    return -1;
  }
  if (boss_frozen()) return -1;
  GameObject& o = g_object_pool[slot];
  switch (o.var_a) {
    case B23_SETUP: boss_setup_with_aura(slot, BOSS_NUMBER); break;
    case B23_GRID:
      // The entrance program opens the guard; this card leaves it alone.
      o.var_c += 1;
      if (o.var_c < 0) break;
      grid(o);
      if (spell_threshold_met(o)) {
        SpellChange c = change_to(2);
        c.cancel = {OBJ_BULLET_SMALL_A};
        c.next_state = B23_SHOWER;
        c.free_previous = false;
        c.name_frame = 0;
        boss_spell_change(slot, c);
      }
      break;
    case B23_SHOWER:
      o.var_c += 1;
      if (o.var_c < 0) break;
      o.guard = GUARD_DAMAGEABLE;
      shower(o);
      if (spell_threshold_met(o)) {
        // The last card is fought with the hit points left.
        SpellChange c = change_to(3);
        c.cancel = {OBJ_BULLET_PROGRAMMED};
        c.next_state = B23_WALLS;
        c.refill = false;
        c.keep_age = true;
        c.name_frame = 1;
        boss_spell_change(slot, c);
      }
      break;
    case B23_WALLS:
      o.var_c += 1;
      if (o.var_c < 0) break;
      o.guard = GUARD_DAMAGEABLE;
      walls(o);
      break;
    default: break;  // 0: the entrance
  }
  return 0;
}

int update_boss23_first_form(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return -1;
  GameObject& o = g_object_pool[slot];
  // The centre before this frame's drift: the wreckage is thrown from there.
  const Point c = ship_centre(o);
  // No test of its own type: in the frame the enemy step destroys a
  // fighting ship, this routine still brings the boss.
  if (o.var_a != SHIP_GONE && o.age % 80 == 0) engine_sound(o);  // heard even while frozen
  if (g_game_state >= PLAY_FROZEN) return -1;

  o.x += 8 * g_scroll_x;  // the ship drifts sideways with the world
  if (o.var_a == SHIP_FIGHTING && o.hp <= 1) {
    const int type = o.type;
    give_way(slot);
    // The boss may have taken the slot of a ship destroyed this frame.
    if (o.type != type) return 0;
  }

  // Wreckage while the ship crosses the ground line.
  if (o.age % 2 == 0) {
    const int w = type_width(OBJ_BOSS23_FIRST_FORM);
    const int h = type_height(OBJ_BOSS23_FIRST_FORM);
    if (c.y > g_ground_y - h / 2 && c.y < g_ground_y + h / 2) {
      for (int k = 0; k < 3; ++k)
        create_object(OBJ_WRECKAGE, c.x - w / 2 + KitRandom(w) + 472, 2070, o.z);
    }
  }
  return 0;
}
