/*
 * Runs boss 6: a first form whose destruction creates the boss, options that ride the first form
 * and punch at the player, and the boss's card sequence. The first card change summons eight ring
 * members into row 0 of g_boss_parts from column 2, and the screen-ring card places them on a
 * circle every frame. The second change kills those members and summons ten damageable ones, which
 * the depth-ring card places by the offset tables in rows 62 and 63. States 10 and 20 are mid-boss
 * passes: on their threshold they end the card and send the boss away on program 47. When the boss
 * is gone, its update voids the spell banner if the boss left beyond spawn depth, and it kills
 * every summon in the pool.
 */
#include "bosses/boss6.h"

#include <algorithm>

#include "bosses/boss_common.h"
#include "frame/game_state.h"
#include "frame/math.h"
#include "frame/sound.h"
#include "kit/kit_clock.h"
#include "motion/reference_points.h"
#include "objects/create.h"
#include "objects/player_hit.h"
#include "objects/spawners.h"
#include "play/spell_cards.h"

namespace {

enum Boss6State {
  B6_SETUP = 2,
  B6_SPELL_1 = 4,
  B6_SCREEN_RING = 5,
  B6_DEPTH_RING = 6,
  B6_MIDBOSS_A = 10,
  B6_MIDBOSS_B = 20,
  B6_RETREATING = 99,
};

// Riding ends when the first form's var_a becomes nonzero. From then on the option cycles ready,
// punching, returning, ready.
enum OptionState { OPT_RIDING = 0, OPT_READY = 1, OPT_PUNCHING = 2, OPT_RETURNING = 3 };

constexpr int BOSS_NUMBER = 6;
// The eight ring members use cells 2 to 9 of row 0, and the ten depth members use cells 2 to 11.
constexpr int FIRST_SUMMON_COLUMN = 2;

void shoot(const GameObject& b, Point from, int dx, int dy, int variant) {
  const Point p = player_centre_point();
  const int s =
      spawn_aimed_shot(OBJ_BULLET_SMALL_A, g_bullet_rank, from.x, from.y, b.z, p.x + dx, p.y + dy, g_player.z);
  if (s >= 0) g_object_pool[s].anim_base = variant;
  // The sound plays even when the pool refuses the bullet.
  play_se(b.shot_sound);
}

// A summon bound to the boss, index `i` in its ring. -1 when refused.
int summon(int slot, Point c, int i, int anim_base) {
  const GameObject& o = g_object_pool[slot];
  const int s = create_object(OBJ_BOSS06_SUMMON, c.x, c.y, o.z);
  if (s < 0) return -1;
  GameObject& m = g_object_pool[s];
  m.anim_base = anim_base;
  m.var_a = 1;
  // store_a and store_b record the boss's slot and type, and store_c records the member's ring
  // index.
  m.store_a = slot;
  m.store_b = OBJ_BOSS06;
  m.store_c = i;
  start_boss_program(m, 0, 0);
  return s;
}

void spell_change(int slot, int next_spell, int next_state, bool first_change) {
  SpellChange c;
  c.boss_number = BOSS_NUMBER;
  c.next_spell = next_spell;
  c.cancel = {OBJ_BULLET_SMALL_A};
  c.refill = first_change;  // the last card keeps the hit points left
  c.next_state = next_state;
  c.hold = first_change ? 0 : g_object_pool[slot].var_c;  // the ring turns on
  c.free_previous = !first_change;
  c.name_frame = first_change ? 0 : 1;
  c.cutin_style = 1;
  c.cutin_edge = 4;
  boss_spell_change(slot, c);
  GameObject& o = g_object_pool[slot];
  const Point centre = centre_of(o);
  if (first_change) {
    for (int i = 0; i < 8; ++i) {
      const int s = summon(slot, centre, i, 0);
      // Summoning stops at the first refusal, and the cells after it keep whatever they held.
      if (s < 0) break;
      g_boss_parts[0][FIRST_SUMMON_COLUMN + i] = s;
    }
    const int ring = create_object(OBJ_AURA_RING, centre.x, centre.y, o.z + 1);
    if (ring >= 0) {
      GameObject& r = g_object_pool[ring];
      r.anim_base = 1;
      // The ring is drawn five times larger, turns by 2 each frame, and is tied to the boss by
      // slot and type.
      r.scale = 5.0;
      r.var_a = slot;
      r.var_b = OBJ_BOSS06;
      r.rotation_speed = 2;
      r.store_a = 0;
      r.store_b = 0;
      r.store_c = 1;
    }
    return;
  }
  o.age = 1;
  // The eight ring members are set to 0 hit points before ten new members with 2 hit points take
  // their cells.
  for (int i = 0; i < 8; ++i)
    if (GameObject* m = object_if(g_boss_parts[0][FIRST_SUMMON_COLUMN + i], OBJ_BOSS06_SUMMON)) m->hp = 0;
  for (int i = 0; i < 10; ++i) {
    const int s = summon(slot, centre, i, 2);
    if (s < 0) break;
    GameObject& m = g_object_pool[s];
    m.hp = m.max_hp = 2;
    m.guard = GUARD_DAMAGEABLE;
    g_boss_parts[0][FIRST_SUMMON_COLUMN + i] = s;
  }
}

void spell_1(int slot) {
  GameObject& o = g_object_pool[slot];
  o.var_c += 1;
  if (o.var_c < 60) return;
  const Point c = centre_of(o);
  struct Side {
    int residue, dx;
  };
  // In the first 40 frames of each 100-frame cycle, a shot leaves every 8 frames. The shots come
  // from points 800, 1600 and 2400 to alternate sides of the centre, each aimed straight at the
  // player with variant 6.
  static constexpr Side SIDES[] = {{0, 800}, {8, -800}, {16, 1600}, {24, -1600}, {32, 2400}, {40, -2400}};
  for (const Side& s : SIDES)
    if (o.age % 100 == s.residue) shoot(o, {c.x + s.dx, c.y}, 0, 0, 6);
  if (spell_threshold_met(o)) spell_change(slot, 2, B6_SCREEN_RING, true);
}

void screen_ring(GameObject& o, Point c) {
  // The first member sits 45 past var_c mod 360, and each next member sits 45 further, so the
  // eight are spread evenly and the whole ring turns 1 degree per count. For example, var_c 10
  // puts the members at 55, 100, … and the last at 10.
  int t = o.var_c % 360;
  for (int i = 0; i < 8; ++i) {
    t = (t + 45) % 360;
    GameObject* m = object_if(g_boss_parts[0][FIRST_SUMMON_COLUMN + i], OBJ_BOSS06_SUMMON);
    if (m == nullptr) continue;
    // At angle 0 a member sits at (c.x, c.y − 1200), and the radius is 1200 at every angle.
    m->x = static_cast<int>(c.x + g_sin[t] * 1200);
    m->y = static_cast<int>(c.y - g_cos[t] * 1200);
    m->z = o.z;
  }
}

void depth_ring(GameObject& o, Point c) {
  // Index b reads the 60-entry tables in rows 62 and 63, which hold the x and z offsets. Members
  // sit 6 entries apart, so the ten span the whole table, and the pattern moves one entry per
  // count.
  int b = o.var_c % 60;
  for (int i = 0; i < 10; ++i) {
    b = (b + 6) % 60;
    int& cell = g_boss_parts[0][FIRST_SUMMON_COLUMN + i];
    if (cell < 0) continue;
    GameObject* m = object_if(cell, OBJ_BOSS06_SUMMON);
    if (m == nullptr) {
      cell = -1;  // gone: skipped from now on
      continue;
    }
    m->x = c.x + g_boss_parts[62][b];
    m->y = c.y;
    m->z = o.z + g_boss_parts[63][b];
  }
}

void spell_2(int slot) {
  GameObject& o = g_object_pool[slot];
  o.guard = GUARD_DAMAGEABLE;
  o.var_c += 1;
  const Point c = centre_of(o);
  screen_ring(o, c);
  if (o.var_c >= 60) {
    switch (o.age % 60) {
      // After 60 counts, four aimed shots with variant 3 leave at frames 0, 4, 8 and 12 of each
      // 60-frame cycle.
      case 0: case 4: case 8: case 12: shoot(o, c, 0, 0, 3); break;
      default: break;
    }
  }
  if (spell_threshold_met(o)) spell_change(slot, 3, B6_DEPTH_RING, false);
}

void spell_3(int slot) {
  GameObject& o = g_object_pool[slot];
  o.guard = GUARD_DAMAGEABLE;
  const Point c = centre_of(o);
  depth_ring(o, c);  // placed before the count moves, unlike the screen ring
  o.var_c += 1;
  if (o.var_c < 60) return;
  // At rank 4 a summon is made every 36 frames, and from rank 16 up every 2.
  const int period = std::max(2, (16 - g_bullet_rank) * 3);
  if (o.age % period == 0) {
    const int s = create_object(OBJ_BOSS06_SUMMON, c.x, c.y, o.z);
    if (s < 0) return;  // nothing more this frame
    GameObject& m = g_object_pool[s];
    m.anim_base = 2;
    m.guard = GUARD_DAMAGEABLE;
    m.var_a = 1;
    m.program_pattern = 44;
    m.program_step = 5 * KitRandom(8) - 1;
    m.program_wait = 1;
    play_se(o.shot_sound);
  }
  switch (o.age % 60) {
    case 0: case 4: case 8: case 12: shoot(o, c, 0, 0, 3); break;
    default: break;
  }
}

// A mid-boss pass: five shots one way, then five back, across x or y.
void midboss(int slot, bool across_y) {
  GameObject& o = g_object_pool[slot];
  struct Pass {
    int residue, offset, variant;
  };
  // In each 120-frame cycle, five shots at frames 0 to 16 sweep their aim offset from 800 to −800
  // with variant 5. Five more at frames 60 to 76 sweep back with variant 3. The offset is added to
  // the player's x, or to the y when across_y is set.
  static constexpr Pass PASSES[] = {
      {0, 800, 5},   {4, 400, 5},   {8, 0, 5},    {12, -400, 5}, {16, -800, 5},
      {60, -800, 3}, {64, -400, 3}, {68, 0, 3},   {72, 400, 3},  {76, 800, 3},
  };
  const Point c = centre_of(o);
  for (const Pass& p : PASSES) {
    if (o.age % 120 != p.residue) continue;
    if (across_y)
      shoot(o, c, 0, p.offset, p.variant);
    else
      shoot(o, c, p.offset, 0, p.variant);
  }
  if (spell_threshold_met(o)) {
    finish_spell();
    // The program flies it off to depth 1000, where it is freed.
    start_boss_program(o, 47, 90);
    o.var_a = B6_RETREATING;
    o.guard = GUARD_IGNORED;
    play_se(SE_EXPLODE);
    // A finished pass pays half the score value, with guard set to ignored for the flight away.
    g_score += o.score_value / 2;
  }
}

}  // namespace

int update_boss6(int slot) {
  if (boss_is_gone(slot, OBJ_BOSS06)) {
    if (slot < 0 || slot >= OBJECT_POOL_SIZE) return -1;
    const GameObject remains = g_object_pool[slot];
    // A boss deeper than the spawn depth counts as having left rather than being beaten.
    const bool retreated = remains.z > g_spawn_depth;
    // A boss that flew off was not beaten: the card is voided, not paid.
    if (retreated && slot_holds(g_spell_banner_slot, OBJ_SPELL_BANNER))
      g_object_pool[g_spell_banner_slot].timer = -1;
    finish_spell();
    free_counter_object(COUNTER_SPELL_FLASH, OBJ_SCREEN_FADE);
    free_counter_object(COUNTER_SPELL_NAME, OBJ_SPELL_NAME);
    // Every summon in the pool is set to 0 hit points, whichever boss made it.
    for (GameObject& m : g_object_pool)
      if (m.type == OBJ_BOSS06_SUMMON) m.hp = 0;
    if (remains.z < g_spawn_depth) {
      // Only a boss beaten in the field leaves an explosion.
      boss_death_step(remains, false, {OBJ_BULLET_SMALL_A});
    } else {
      cancel_bullets(OBJ_BULLET_SMALL_A, -1, -1, -1, -1);
    }
    return -1;
  }
  if (boss_frozen()) return -1;
  GameObject& o = g_object_pool[slot];
  switch (o.var_a) {
    case B6_SETUP: {
      declare_spell(BOSS_NUMBER, 1);
      start_boss_program(o, 45, 20);
      o.var_a = B6_SPELL_1;
      o.var_c = 0;
      o.age = 0;
      const Point c = centre_of(o);
      create_orbit_particles(slot, 4, c.x, c.y, o.z);
      break;
    }
    case B6_SPELL_1: spell_1(slot); break;
    case B6_SCREEN_RING: spell_2(slot); break;
    case B6_DEPTH_RING: spell_3(slot); break;
    case B6_MIDBOSS_A: midboss(slot, false); break;
    case B6_MIDBOSS_B: midboss(slot, true); break;
    default: break;  // waiting, retreating, or a value no program sets
  }
  return 0;
}

int update_boss6_first_form(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return -1;
  GameObject& o = g_object_pool[slot];
  if (o.type != OBJ_BOSS06_FIRST_FORM) {
    const GameObject form = o;  // the boss may take this very slot
    finish_spell();
    Point c{form.x, form.y};
    // A circle's x and y are used as its centre; any other shape is measured by the first-form
    // type's size.
    if (form.hit_shape != SHAPE_CIRCLE)
      c = {form.x + type_width(OBJ_BOSS06_FIRST_FORM) / 2, form.y + type_height(OBJ_BOSS06_FIRST_FORM) / 2};
    const int b = create_object(OBJ_BOSS06, c.x, c.y, form.z);
    if (b >= 0) start_boss_program(g_object_pool[b], 45, 0);
    return -1;
  }
  return g_game_state >= PLAY_FROZEN ? -1 : 0;  // it moves and attacks by its program
}

int update_boss6_option(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return -1;
  GameObject& o = g_object_pool[slot];
  if (o.type != OBJ_BOSS06_OPTION) return -1;
  const GameObject* form = object_if(g_boss_parts[0][0], OBJ_BOSS06_FIRST_FORM);
  // When the first form is gone, each option frees its own slot with an explosion and returns 0.
  if (form == nullptr) {
    o.type = 0;
    create_object(OBJ_EXPLOSION, o.x, o.y - type_height(OBJ_EXPLOSION) / 2, o.z);
    play_se(SE_EXPLODE);
    return 0;
  }
  if (g_game_state >= PLAY_FROZEN) return -1;
  // The home point is the first form's position plus the option's stored offset.
  const int rx = form->x + o.store_a, ry = form->y + o.store_b, rz = form->z + o.store_c;

  // One state a frame: a punch starts the frame after the countdown ends
  // and the return the frame after the player's plane is reached.
  switch (o.var_a) {
    case OPT_RIDING:
      o.x = rx;
      o.y = ry;
      o.z = rz;
      if (form->var_a != 0) {  // the first form has started its attack
        o.var_a = OPT_READY;
        // The option recorded in part cell 2 waits 40 frames before its first punch, and the
        // others wait 10.
        o.shot_timer = slot == g_boss_parts[0][2] ? 40 : 10;
      }
      break;
    case OPT_READY: {
      o.shot_timer -= 1;
      if (o.shot_timer == 0) {
        const Point p = player_centre_point();
        int vx, vy, vz;
        if (compute_velocity_to_target(g_bullet_rank, o.x, o.y, o.z, p.x, p.y, g_player.z, &vx, &vy, &vz) ==
            0) {
          o.vx = vx;
          o.vy = vy;
          o.vz = vz;
          o.var_a = OPT_PUNCHING;
          // The next countdown is set now and starts running only once the option is ready again.
          o.shot_timer = g_shot_interval;
          play_se(SE_PUNCH);
          break;
        }
        // A launch that cannot be computed leaves the countdown below 0
        // from now on: the option just rides.
      }
      o.x = rx;
      o.y = ry;
      o.z = rz;
      break;
    }
    case OPT_PUNCHING:
      move_object(slot);
      if (o.z == g_focal_depth) o.var_a = OPT_RETURNING;
      break;
    case OPT_RETURNING: {
      o.contact_off = 1;
      int vx, vy, vz;
      if (compute_velocity_to_target(g_bullet_rank, o.x, o.y, o.z, rx, ry, rz, &vx, &vy, &vz) == 0) {
        o.x += vx;
        o.y += vy;
        o.z += vz;
        // The return ends when z reaches or passes the home depth. Only z is snapped there, since
        // the ready state puts x and y back home every frame.
        if (o.z >= rz) {
          o.z = rz;
          o.var_a = OPT_READY;
        }
      } else {
        o.z = rz;  // less than one depth step from home
        o.var_a = OPT_READY;
      }
      break;
    }
    default: break;
  }
  return 0;
}
