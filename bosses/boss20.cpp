#include "bosses/boss20.h"

#include <algorithm>

#include "bosses/boss_common.h"
#include "frame/game_state.h"
#include "frame/sound.h"
#include "objects/create.h"
#include "objects/spawners.h"
#include "play/spell_cards.h"

namespace {

enum Boss20State { B20_SETUP = 1, B20_FIGURE = 4, B20_CARRIERS = 5, B20_TRIPLE = 6 };

constexpr int BOSS_NUMBER = 20;
constexpr int CARRIER_PATTERN = 80;

// The five faders that darken the distance in layers, nearest first.
constexpr int FADER_FIRST_COUNTER = 10;
constexpr int FADER_COUNT = 5;
constexpr int FADER_DEPTHS[FADER_COUNT] = {83, 122, 161, 200, 239};

int carrier_interval() { return std::max(64 - 2 * g_bullet_rank, 4); }

// Eight shots in eight frames trace a figure around where the player stood
// at the start of each second.
void figure(GameObject& o) {
  const int r = o.var_c % 60;
  if (r > 7) return;
  const Point p = player_centre_point();
  if (r == 0) {
    o.store_a = p.x - 900;
    o.store_b = p.y - 300;
  } else if (r <= 3) {
    o.store_a += 300;
  } else if (r == 4) {
    o.store_b += 300;
  } else {
    o.store_a -= 300;
  }
  const Point c = centre_of(o);
  const int s = spawn_aimed_shot(OBJ_BULLET_SMALL_A, g_bullet_rank, c.x, c.y, o.z, o.store_a,
                                 o.store_b, g_player.z);
  if (s < 0) return;
  g_object_pool[s].anim_base = 6;
  play_se(o.shot_sound);
}

int launch_carrier(const GameObject& o, int first_step) {
  const Point c = centre_of(o);
  const int s = create_object(OBJ_ENEMY_A, c.x, c.y, o.z);
  if (s >= 0) start_boss_program(g_object_pool[s], CARRIER_PATTERN, first_step);
  return s;
}

SpellChange change_to(int next_spell) {
  SpellChange c;
  c.boss_number = BOSS_NUMBER;
  c.next_spell = next_spell;
  c.cancel = {OBJ_BULLET_SMALL_A, OBJ_BULLET_PROGRAMMED, OBJ_ENEMY_A};
  c.hold = HOLD_SPELL_LONG;
  c.cutin_style = 2;
  c.cutin_edge = 5;
  return c;
}

void change_to_carriers(int slot) {
  SpellChange c = change_to(2);
  c.next_state = B20_CARRIERS;
  c.name_frame = 0;
  boss_spell_change(slot, c);
  for (int i = 0; i < FADER_COUNT; ++i) {
    const int f = create_object(OBJ_FADER, 0, 1, 40);  // alpha 0, step 1, target 40
    if (f >= 0) g_object_pool[f].z = FADER_DEPTHS[i];
    g_stage_counters[FADER_FIRST_COUNTER + i] = f;
  }
  play_se(SE_SPECA);
}

void change_to_triple(int slot) {
  // The last card is fought with the hit points left.
  SpellChange c = change_to(3);
  c.next_state = B20_TRIPLE;
  c.refill = false;
  c.keep_age = true;
  c.name_frame = 1;
  boss_spell_change(slot, c);
  for (int i = 0; i < FADER_COUNT; ++i) {
    GameObject* f = object_if(g_stage_counters[FADER_FIRST_COUNTER + i], OBJ_FADER);
    if (f == nullptr) continue;
    f->var_c = 1;
    f->var_b = 130;
  }
  play_se(SE_SPECA);
}

}  // namespace

int update_boss20(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return -1;
  if (boss_is_gone(slot, OBJ_BOSS20)) {
    const GameObject remains = g_object_pool[slot];
    finish_spell();
    for (int i = 0; i < FADER_COUNT; ++i) free_counter_object(FADER_FIRST_COUNTER + i, OBJ_FADER);
    boss_death_step(remains, false, {OBJ_BULLET_SMALL_A, OBJ_BULLET_PROGRAMMED, OBJ_ENEMY_A});
    return -1;
  }
  if (boss_frozen()) return -1;
  GameObject& o = g_object_pool[slot];
  switch (o.var_a) {
    case B20_SETUP: {
      boss_setup(slot, BOSS_NUMBER, 1, B20_FIGURE, HOLD_SETUP);
      const Point p = player_centre_point();
      o.store_a = p.x;
      o.store_b = p.y;
      o.store_c = 0;
      break;
    }
    case B20_FIGURE:
      // The entrance program opens the guard; this card leaves it alone.
      o.var_c += 1;
      if (o.var_c < 0) break;
      figure(o);
      if (spell_threshold_met(o)) change_to_carriers(slot);
      break;
    case B20_CARRIERS:
      o.var_c += 1;
      if (o.var_c < 0) break;
      o.guard = GUARD_DAMAGEABLE;
      if (o.var_c % carrier_interval() == 0) {
        if (launch_carrier(o, 50) < 0) return 0;  // the hit-point test waits a frame
        play_se(o.shot_sound);
      }
      if (spell_threshold_met(o)) change_to_triple(slot);
      break;
    case B20_TRIPLE:
      // No threshold: the last card ends with the boss.
      o.var_c += 1;
      if (o.var_c < 0) break;
      o.guard = GUARD_DAMAGEABLE;
      if (o.var_c % carrier_interval() != 0) break;
      // Above, left of and right of the player; each only when the one
      // before it came.
      if (launch_carrier(o, 60) < 0 || launch_carrier(o, 63) < 0 || launch_carrier(o, 66) < 0)
        break;
      play_se(o.shot_sound);
      break;
    default: break;  // 0: the entrance
  }
  return 0;
}

int update_step_fader(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return 0;
  GameObject& f = g_object_pool[slot];
  const int step = f.var_c;
  if (step == 0 || f.age % 8 != 0) return 0;
  int alpha = f.var_a + step;
  if ((step < 0 && alpha <= f.var_b) || (step > 0 && alpha >= f.var_b)) {
    alpha = f.var_b;
    f.var_c = 0;
  }
  f.var_a = std::clamp(alpha, 0, 255);
  return 0;
}
