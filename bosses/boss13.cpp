#include "bosses/boss13.h"

#include <algorithm>

#include "bosses/boss_common.h"
#include "bosses/boss_shots.h"
#include "bosses/late_boss_steps.h"
#include "frame/draw_queue.h"
#include "frame/game_state.h"
#include "frame/sound.h"
#include "kit/kit_clock.h"
#include "kit/kit_sound.h"
#include "motion/reference_points.h"
#include "objects/create.h"
#include "objects/spawners.h"
#include "play/spell_cards.h"

namespace {

constexpr int BOSS_NUMBER = 13;
constexpr int PATTERN_PARK = 0;
constexpr int PATTERN_BOSS13 = 25;
constexpr int PATTERN_SPARKLE = 28;
constexpr int SUMMONS = 18;
constexpr int SUMMON_ROW = 1;  // g_boss_parts[1][0..17]: the summons' slots
constexpr int RING_X_ROW = 62;
constexpr int RING_Z_ROW = 63;
constexpr int RING_STEPS = 60;
constexpr int GROUND = 1920;

enum Boss13State {
  B13_SETUP = 0,  // the state a new boss starts in
  B13_SPELL0 = 1,
  B13_WAIT = 3,  // the program carries the boss to its place and writes 10
  B13_DECLARE1 = 10,
  B13_SPELL1 = 4,
  B13_SPELL2 = 5,
  B13_LEAD_IN3 = 6,
  B13_SPELL3 = 7,
};

enum PillarState { PILLAR_WAITING = 0, PILLAR_RISING = 1, PILLAR_RISEN = 2, PILLAR_FLAT = 3 };

void summon_ring(int slot, GameObject& o, Point c) {
  declare_spell(BOSS_NUMBER, 0);
  // A row stops at the first refused creation; the cells left over are
  // cleared so that no stale slot is taken for a summon.
  bool full = false;
  for (int i = 0; i < SUMMONS; ++i) {
    GameObject* s = full ? nullptr : created(create_object(OBJ_BOSS13_SUMMON_B, c.x, c.y, o.z));
    if (s == nullptr) {
      full = true;
      g_boss_parts[SUMMON_ROW][i] = -1;
      continue;
    }
    s->guard = 0;
    s->store_a = slot;
    s->store_b = OBJ_BOSS13;
    s->store_c = i;
    start_boss_program(*s, PATTERN_PARK, 0);
    s->screen_state = 3;  // never a lock-on target: the drawers only raise 0 to 1
    g_boss_parts[SUMMON_ROW][i] = static_cast<int>(s - g_object_pool);
  }
  o.var_a = B13_SPELL0;
  o.var_c = 0;
  o.timer = 1000;
}

// Three rings of six round the boss: the middle one turns one way at the
// table's radius, the upper and lower ones the other way at half of it;
// every 240 frames they breathe out to five times their size. Returns how
// many summons are still alive.
int carry_ring(GameObject& o, Point c) {
  if (o.var_c % 240 == 180) o.var_b = 200;
  if (o.var_c % 240 == 200) o.var_b = -20;
  o.timer += o.var_b;
  if (o.timer < 1000) {
    o.timer = 1000;
    o.var_b = 0;
  }
  const double k = o.timer * 0.001;
  int alive = 0;
  int j = o.var_c % RING_STEPS;
  for (int i = 0; i < SUMMONS; ++i) {
    j = (j + 10) % RING_STEPS;
    int& cell = g_boss_parts[SUMMON_ROW][i];
    if (cell < 0) continue;
    GameObject* s = object_if(cell, OBJ_BOSS13_SUMMON_B);
    if (s == nullptr) {
      cell = -1;
      continue;
    }
    ++alive;
    int index = RING_STEPS - 1 - j;
    double f = 0.5;
    int offset = -400;
    if (i >= 6 && i < 12) {
      index = j;
      f = 1.0;
      offset = 0;
    } else if (i >= 12) {
      offset = 400;
    }
    s->x = static_cast<int>(c.x + g_boss_parts[RING_X_ROW][index] * f * k);
    s->y = c.y + offset;
    s->z = static_cast<int>(o.z + g_boss_parts[RING_Z_ROW][index] * f * k);
  }
  return alive;
}

void run_spell0(int slot, GameObject& o, Point c, Point pc) {
  const int alive = carry_ring(o, c);
  o.var_c += 1;
  if (o.var_c < 120) return;
  if (o.var_c % 30 == 0) {
    spawn_shot_column(OBJ_BULLET_SMALL_A, 1, g_bullet_rank, c.x, c.y, o.z, pc.x, pc.y, g_player.z, 0, 10);
    play_se(o.shot_sound);
  }
  if (alive > 0) return;
  // The ring is broken: off to the spell positions, where the program
  // leads into spell 1.
  finish_spell();
  cancel_bullets(OBJ_BULLET_SMALL_A, -1, -1, -1, -1);
  start_boss_program(o, PATTERN_BOSS13, 10);
  o.var_a = B13_WAIT;
  o.age = 0;
  o.var_c = 0;
  create_aura(slot, o.x, o.y, o.z, 1.0, 355, 0);
}

// Pairs of walls spreading out from one line, the outer ones faster.
void fire_walls(const GameObject& o, Point c) {
  const int b = KitRandom(1760) + 400;
  for (int s = g_bullet_rank; s >= 1; --s) {
    for (const int side : {1, -1}) {
      for (int m = 0; m < 6; ++m) {
        GameObject* shot =
            fire_aimed(OBJ_BULLET_SMALL_A, s, c, o.z, {b + side * 320 * s, 360 * m}, g_player.z);
        if (shot != nullptr) shot->anim_base = 0;
      }
    }
  }
  play_se(o.shot_sound);
}

void run_spell1(int slot, GameObject& o, Point c) {
  o.var_c += 1;
  if (o.var_c < 60) return;
  if (o.var_c % 150 == 60) fire_walls(o, c);
  if (spell_threshold_met(o)) {
    SpellChange change;
    change.boss_number = BOSS_NUMBER;
    change.next_spell = 2;
    change.cancel = {OBJ_BULLET_SMALL_A};
    change.next_state = B13_SPELL2;
    change.hold = 0;
    change.name_frame = 0;
    change.cutin_style = 4;
    change.cutin_edge = 7;
    o.store_c = g_scroll_z;  // spell 2 drives the world; this is given back after it
    boss_spell_change(slot, change);
  }
}

// A row of six pillars across the ground, one of which stays flat.
void raise_pillar_row() {
  // The lead moves the row against the world's lateral drift, so that it
  // lies centred when it reaches the player.
  const int lead = g_scroll_z != 0 ? ((400 - g_focal_depth) * g_scroll_x) / g_scroll_z : 0;
  const int gap = KitRandom(5);
  const int w = type_width(OBJ_POPUP_GROUND);
  const int h = type_height(OBJ_POPUP_GROUND);
  for (int i = 0; i < 6; ++i) {
    GameObject* p = created(create_object(OBJ_POPUP_GROUND, 1280 - w * (i - 3) - 8 * lead, GROUND - h, 400));
    if (p == nullptr) return;
    if (i == gap) p->var_a = PILLAR_FLAT;
    p->spawn_sound = i == 5 - gap ? SE_GROUND_RUMBLE : -1;
  }
}

void run_spell2(int slot, GameObject& o, Point c, Point pc) {
  o.var_c += 1;
  if (o.var_c < 120) return;
  o.guard = 0;
  g_scroll_z = g_bullet_rank;
  const int period = std::max(50, 10 * (11 - g_bullet_rank));
  if (o.var_c % period == 0) raise_pillar_row();
  if (o.var_c % 30 == 0) {
    fire_at_player(o, OBJ_BULLET_SMALL_A, c, pc, 0);
  }
  if (spell_threshold_met(o)) {
    // Spell 3 is fought on what is left: no refill.
    SpellChange change;
    change.boss_number = BOSS_NUMBER;
    change.next_spell = 3;
    change.cancel = {OBJ_BULLET_SMALL_A, OBJ_POPUP_GROUND};
    change.refill = false;
    change.next_state = B13_LEAD_IN3;
    change.hold = 0;
    change.name_frame = 1;
    change.cutin_style = 4;
    change.cutin_edge = 7;
    boss_spell_change(slot, change);
    o.age = 1;
    g_scroll_z = o.store_c;
  }
}

// Faint aimed shots every frame in a spray of harmless sparkles.
void run_spell3(const GameObject& o, Point c, Point pc) {
  GameObject* s = fire_aimed(OBJ_BULLET_SMALL_B, g_bullet_rank, c, o.z, pc, g_player.z);
  if (s != nullptr) {
    s->alpha = 100;
    s->blend_mode = BLEND_ALPHA;
  }
  GameObject* spark = created(create_object(OBJ_BOSS13_SUMMON_A, c.x, c.y, o.z));
  if (spark == nullptr) return;
  spark->heading = KitRandom(359);
  spark->turn_rate = 0;
  spark->speed = 40;
  spark->accel = 0;
  spark->anim_base = KitRandom(1);
  spark->rotation = 0;
  spark->rotation_speed = 20;
  start_boss_program(*spark, PATTERN_SPARKLE, 40);
}

}  // namespace

int update_boss13(int slot) {
  if (boss_is_gone(slot, OBJ_BOSS13)) {
    if (slot < 0 || slot >= OBJECT_POOL_SIZE) return -1;
    const GameObject remains = g_object_pool[slot];  // creations below may reuse the slot
    boss_death_step(remains, true, {});
    KitStopSound(g_se_handles[SE_ENGINE_LOOP]);
    cancel_bullets(OBJ_BULLET_SMALL_B, -1, -1, -1, -1);
    return -1;
  }
  if (boss_frozen()) return -1;
  GameObject& o = g_object_pool[slot];
  const Point c = centre_of(o);
  const Point pc = player_centre_point();
  switch (o.var_a) {
    case B13_SETUP: summon_ring(slot, o, c); break;
    case B13_SPELL0: run_spell0(slot, o, c, pc); break;
    case B13_WAIT: break;
    case B13_DECLARE1:
      declare_spell(BOSS_NUMBER, 1);
      o.var_a = B13_SPELL1;
      o.var_c = 0;
      break;
    case B13_SPELL1: run_spell1(slot, o, c); break;
    case B13_SPELL2: run_spell2(slot, o, c, pc); break;
    case B13_LEAD_IN3:
      o.var_c += 1;
      if (o.var_c >= 120) {
        o.guard = 0;
        KitPlaySound(g_se_handles[SE_ENGINE_LOOP], KIT_PLAY_LOOP, 1);
        o.var_a = B13_SPELL3;
        o.var_c = 0;
      }
      break;
    case B13_SPELL3: run_spell3(o, c, pc); break;
    default: break;  // unknown states do nothing
  }
  return 0;
}

int update_popup(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return -1;
  GameObject& o = g_object_pool[slot];
  if (o.type != OBJ_POPUP_GROUND || boss_frozen()) return -1;
  switch (o.var_a) {
    case PILLAR_WAITING:
      if (o.z <= 500) {
        o.var_a = PILLAR_RISING;
        o.var_c = 0;
        if (o.spawn_sound != -1) play_se(o.spawn_sound);
      }
      break;
    case PILLAR_RISING:
      // The top rises while the box's bottom stays on the ground.
      o.y -= 160;
      o.hit_y1 += 160;
      o.var_c += 1;
      if (o.var_c >= 10) {
        o.var_a = PILLAR_RISEN;
        o.anim_base = 1;
      }
      break;
    default: break;  // risen, or one that never rises
  }
  return 0;
}
