#include "bosses/boss2.h"

#include "bosses/boss_common.h"
#include "bosses/late_boss_steps.h"
#include "frame/game_state.h"
#include "frame/math.h"
#include "frame/sound.h"
#include "motion/enemy_step.h"
#include "objects/create.h"
#include "objects/player_hit.h"
#include "objects/spawners.h"
#include "play/spell_cards.h"

namespace {

enum Boss2State {
  B2_WAITING = 0,
  B2_SETUP = 1,
  B2_PART_SPELL = 2,
  B2_HAND_OVER = 3,
  B2_SPELL_1 = 4,
  B2_SPELL_2 = 5,
  B2_SPELL_3 = 6,
};

constexpr int BOSS_NUMBER = 2;

// An aimed shot from the boss's centre at the player's centre plus (dx, dy),
// at the player's depth, painted `variant`.
void shoot(const GameObject& b, int type, Point from, int dx, int dy, int variant, bool sound) {
  const Point p = player_centre_point();
  const int s = spawn_aimed_shot(type, g_bullet_rank, from.x, from.y, b.z, p.x + dx, p.y + dy, g_player.z);
  if (s < 0) return;
  g_object_pool[s].anim_base = variant;
  if (sound) play_se(b.shot_sound);
}

// The part and the escorts recorded in columns 1..3 of the part table.
GameObject* recorded_part(int column) {
  return object_if(g_boss_parts[0][column], g_boss_parts[1][column]);
}

void spell_change(int slot, int next_spell, int next_state, bool first_change, int name_frame) {
  SpellChange c;
  c.boss_number = BOSS_NUMBER;
  c.next_spell = next_spell;
  c.cancel = {OBJ_BULLET_SMALL_A};
  c.refill = first_change;  // the last card is fought with what is left
  c.next_state = next_state;
  c.hold = 0;
  c.free_previous = !first_change;
  c.name_frame = name_frame;
  c.cutin_style = 0;
  c.cutin_edge = 6;
  boss_spell_change(slot, c);
}

void hand_over(int slot) {
  GameObject& o = g_object_pool[slot];
  finish_spell();
  declare_spell(BOSS_NUMBER, 1);
  cancel_bullets(OBJ_BULLET_LARGE_C, -1, -1, -1, -1);
  start_boss_program(o, 68, 8);
  o.var_a = B2_SPELL_1;
  o.var_c = 0;
  const Point c = centre_of(o);
  create_orbit_particles(slot, 4, c.x, c.y, o.z);
}

void spell_1(int slot) {
  GameObject& o = g_object_pool[slot];
  o.var_c += 1;
  if (o.var_c <= 120) return;
  const Point c = centre_of(o);
  switch (o.var_c % 60) {
    case 0: case 4: case 8: case 12:
      shoot(o, OBJ_BULLET_SMALL_A, c, 0, 0, 3, true);
      break;
    default:
      break;
  }
  if (spell_threshold_met(o)) {
    spell_change(slot, 2, B2_SPELL_2, true, 0);
    o.age = 76;
  }
}

void spell_2(int slot) {
  GameObject& o = g_object_pool[slot];
  o.var_c += 1;
  if (o.var_c <= 60) return;
  o.guard = GUARD_DAMAGEABLE;
  // Two diagonal sweeps of five, the second across the first.
  struct Aim {
    int residue, dx, dy, variant;
  };
  static constexpr Aim AIMS[] = {
      {0, 800, 800, 1},    {4, 400, 400, 1},   {8, 0, 0, 1},     {12, -400, -400, 1},
      {16, -800, -800, 1}, {30, -800, 800, 6}, {34, -400, 400, 6}, {38, 0, 0, 6},
      {42, 400, -400, 6},  {46, 800, -800, 6},
  };
  const Point c = centre_of(o);
  for (const Aim& a : AIMS)
    if (o.var_c % 90 == a.residue) shoot(o, OBJ_BULLET_SMALL_A, c, a.dx, a.dy, a.variant, true);
  if (spell_threshold_met(o)) {
    spell_change(slot, 3, B2_SPELL_3, false, 1);
    o.age = 1;
  }
}

void ring(const GameObject& o, Point c, int first_angle, int radius, int variant) {
  for (int t = first_angle; t < 360; t += 30) {
    const int dx = static_cast<int>(g_sin[t] * radius);
    const int dy = static_cast<int>(-g_cos[t] * radius);
    shoot(o, OBJ_BULLET_SMALL_B, c, dx, dy, variant, false);
  }
  play_se(o.shot_sound);
}

void spell_3(int slot) {
  GameObject& o = g_object_pool[slot];
  o.var_c += 1;
  if (o.var_c < 60) return;
  o.guard = GUARD_DAMAGEABLE;
  const Point c = centre_of(o);
  switch (o.var_c % 160) {
    case 60: ring(o, c, 0, 800, 1); break;
    case 100: ring(o, c, 15, 1000, 0); break;
    case 140: ring(o, c, 0, 1200, 3); break;
    case 20: case 22: case 24: case 26:
      shoot(o, OBJ_BULLET_SMALL_A, c, 0, 0, 1, true);
      break;
    default:
      break;
  }
}

}  // namespace

int update_boss2(int slot) {
  if (boss_is_gone(slot, OBJ_BOSS02))
    return gone_boss_step(slot, true, {OBJ_BULLET_SMALL_A, OBJ_BULLET_SMALL_B});
  if (boss_frozen()) return -1;
  GameObject& o = g_object_pool[slot];

  // The part and the escorts ride on the boss until the part's card is over.
  if (o.var_a <= B2_PART_SPELL) {
    for (int column = 1; column <= 3; ++column) {
      GameObject* r = recorded_part(column);
      if (r == nullptr) continue;
      r->x = o.x + r->store_a * 8;
      r->y = o.y + r->store_b * 8;
      r->z = o.z + r->store_c;
    }
  }

  switch (o.var_a) {
    case B2_SETUP:
      for (int column = 1; column <= 3; ++column)
        if (GameObject* r = recorded_part(column)) r->guard = GUARD_DAMAGEABLE;
      // The escorts start firing through their own enemy step.
      for (int column = 2; column <= 3; ++column)
        if (GameObject* r = recorded_part(column)) r->shot_timer = 30;
      o.var_a = B2_PART_SPELL;
      declare_spell(BOSS_NUMBER, 0);
      break;
    case B2_PART_SPELL: break;  // ends when the part is destroyed
    case B2_HAND_OVER: hand_over(slot); break;
    case B2_SPELL_1: spell_1(slot); break;
    case B2_SPELL_2: spell_2(slot); break;
    case B2_SPELL_3: spell_3(slot); break;
    default: break;  // waiting, or a value no program sets
  }
  return 0;
}

int update_boss2_part(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return -1;
  GameObject& o = g_object_pool[slot];
  GameObject* boss = object_if(g_boss_parts[0][0], OBJ_BOSS02);
  if (boss == nullptr) {
    o.type = 0;
    return -1;
  }
  if (o.hp < 1) {
    if (g_lock_target == slot) g_lock_target = -1;
    // The escorts go with the part; their next enemy step blows them up.
    for (int column = 2; column <= 3; ++column)
      if (GameObject* r = recorded_part(column)) r->hp = 0;
    boss->var_a = B2_HAND_OVER;
    o.type = 0;
    return -1;
  }
  o.rotation = wrap_angle(o.rotation + o.rotation_speed);
  if (g_game_state >= PLAY_FROZEN) return -1;

  play_object_se(slot);
  if (animation_ends_object(o)) return -1;
  if (o.collision_class != HIT_NONE) move_object(slot);
  o.heading = wrap_angle(o.heading + o.turn_rate);
  if (o.age % 4 == 0) o.vy += o.gravity;

  if (o.z < 0 || o.z > g_far_clip) {
    o.type = 0;
    return -1;
  }

  // The part fades with its damage below two thirds of its hit points.
  const int two_thirds = o.max_hp * 2 / 3;
  o.alpha = 255;
  if (o.hp < two_thirds) o.alpha = o.hp * 255 / two_thirds;
  if (o.hp < o.max_hp / 3) boss->anim_base = 4;
  return 0;
}
