/*
 * Runs boss 15's fight. Two first-form objects are watched through g_boss_parts[0][0] and [0][1].
 * Each end of either counts down [0][2], and the boss is created when that count reaches 0. The
 * boss then steps through crossfire, orbit and ground-ring states in var_a, each change made by
 * boss_spell_change with a filled SpellChange. Its orbs are orb bombs in boss 14's turret and
 * ground modes, and their slots are kept in g_boss_parts[1][0..3].
 */
#include "bosses/boss15.h"

#include <algorithm>

#include "bosses/boss14.h"
#include "bosses/late_boss_steps.h"
#include "frame/game_state.h"
#include "frame/math.h"
#include "frame/sound.h"
#include "kit/kit_clock.h"
#include "objects/create.h"
#include "objects/spawners.h"
#include "play/spell_cards.h"

namespace {

enum Boss15State { B15_SETUP = 1, B15_CROSSFIRE = 4, B15_ORBIT = 5, B15_GROUND_RING = 6 };
// Values of a first-form object's var_a.
enum FirstFormRole { ROLE_SHOOTER = 0, ROLE_ESCORT = 1 };

constexpr int BOSS_NUMBER = 15;
constexpr int ORBS = 4;

// Every shot uses frame 1. The sound is optional, so a burst can play only once.
void shot(const GameObject& o, Point c, int type, int speed, int tx, int ty, bool sound) {
  const int s = spawn_aimed_shot(type, speed, c.x, c.y, o.z, tx, ty, g_player.z);
  if (s < 0) return;
  g_object_pool[s].anim_base = 1;
  if (sound) play_se(o.shot_sound);
}

// Four aimed shots along a row, then four at a random row the other way.
void crossfire(GameObject& o, Point c) {
  const int d1 = std::max(1, g_bullet_rank / 2);
  switch (o.var_c % 30) {
    case 0: {
      const Point p = player_centre_point();
      o.store_a = p.x;
      o.store_b = p.y;
      o.store_c = 0;
      shot(o, c, OBJ_BULLET_LARGE_A, d1, o.store_a - 640, o.store_b, true);
      break;
    }
    case 4: shot(o, c, OBJ_BULLET_LARGE_A, d1, o.store_a, o.store_b, false); break;
    case 8: shot(o, c, OBJ_BULLET_LARGE_A, d1, o.store_a + 640, o.store_b, false); break;
    case 12: shot(o, c, OBJ_BULLET_LARGE_A, d1, o.store_a + 1280, o.store_b, false); break;
    case 16: {
      const Point r = random_field_point();
      o.store_a = r.x;
      o.store_b = r.y;
      o.store_c = 0;
      shot(o, c, OBJ_BULLET_SMALL_A, 1, o.store_a + 640, o.store_b, true);
      break;
    }
    case 20: shot(o, c, OBJ_BULLET_SMALL_A, 1, o.store_a, o.store_b, false); break;
    case 24: shot(o, c, OBJ_BULLET_SMALL_A, 1, o.store_a - 640, o.store_b, false); break;
    case 28: shot(o, c, OBJ_BULLET_SMALL_A, 1, o.store_a - 1280, o.store_b, false); break;
    default: break;
  }
}

// Four turret orbs start at the boss's centre. Each gets a random delay in var_c below -60, so the
// orbs fire out of step.
void change_to_orbit(int slot) {
  SpellChange change;
  change.boss_number = BOSS_NUMBER;
  change.next_spell = 2;
  change.cancel = {OBJ_BULLET_LARGE_A, OBJ_BULLET_SMALL_A};
  change.next_state = B15_ORBIT;
  change.hold = -120;
  change.name_frame = 0;
  change.cutin_style = 0;
  change.cutin_edge = 6;
  boss_spell_change(slot, change);

  const GameObject& o = g_object_pool[slot];
  const Point c = centre_of(o);
  // All four cells are cleared first, so slots the pool could not supply stay -1 and orbit() skips
  // them.
  for (int i = 0; i < ORBS; ++i) g_boss_parts[1][i] = -1;
  for (int i = 0; i < ORBS; ++i) {
    const int s = create_object(OBJ_ORB_BOMB, c.x, c.y, o.z);
    if (s < 0) break;
    GameObject& orb = g_object_pool[s];
    orb.var_a = ORB_TURRET;
    orb.scale = 0.0;
    orb.alpha = 200;
    orb.var_c = -KitRandom(120) - 60;
    g_boss_parts[1][i] = s;
  }
}

// keep_age keeps the boss's age running into the last card.
void change_to_ground_ring(int slot) {
  SpellChange change;
  change.boss_number = BOSS_NUMBER;
  change.next_spell = 3;
  change.cancel = {OBJ_BULLET_SMALL_A, OBJ_ORB_BOMB};
  change.refill = false;  // the last card is fought with the hit points left
  change.next_state = B15_GROUND_RING;
  change.hold = -120;
  change.keep_age = true;
  change.name_frame = 1;
  change.cutin_style = 0;
  change.cutin_edge = 6;
  boss_spell_change(slot, change);
}

// The four turret orbs circle the boss in depth, two above and two below.
void orbit(GameObject& o, Point c) {
  o.var_b = 50;
  o.timer += o.var_b;
  if (o.timer > 5000) {
    o.timer = 5000;
    o.var_b = 0;
  }
  const double a = o.timer * 0.001;
  int t = wrap_angle((o.var_c / 2) % 360);
  for (int i = 0; i < ORBS; ++i) {
    t = (t + 90) % 360;
    int& cell = g_boss_parts[1][i];
    if (cell < 0) continue;
    GameObject* orb = object_if(cell, OBJ_ORB_BOMB);
    if (orb == nullptr) {
      cell = -1;
      continue;
    }
    orb->x = static_cast<int>(c.x + g_sin[t] * a * 100 * 8);
    // Even-indexed orbs are 480 above the boss, and odd ones 480 below.
    orb->y = i % 2 == 0 ? c.y - 480 : c.y + 480;
    orb->z = std::max(static_cast<int>(o.z - a * g_cos[t] * 15), g_focal_depth);
  }
}

// Rings of orbs laid on the ground, widening and starting over.
void ground_ring(GameObject& o) {
  const int period = std::max(4, 32 - 2 * g_bullet_rank);
  o.var_b = 50;
  o.timer += o.var_b;
  if (o.timer > 11000) o.timer = 0;
  const double a = o.timer * 0.001;
  if (o.var_c % period != 0) return;
  play_se(SE_BOMB_RELEASE);
  int t = o.var_c % 360;
  for (int i = 0; i < 8; ++i) {
    t = (t + 45) % 360;
    const int x = static_cast<int>(1280 + g_sin[t] * a * 100 * 8);
    const int z = std::max(static_cast<int>(o.z - a * g_cos[t] * 15), g_focal_depth);
    const int s = create_object(OBJ_ORB_BOMB, x, 1920, z);
    if (s < 0) break;
    GameObject& orb = g_object_pool[s];
    orb.anim_base = 1;
    orb.rotation_speed = 0;
    orb.var_a = ORB_GROUND;
    orb.scale = 0.0;
    orb.alpha = 200;
  }
}

}  // namespace

// Reached for a slot whose type has changed. Only the two recorded first-form slots count; each
// call for one lowers [0][2], and the boss is made only when it reaches 0. The boss is created at
// the centre the first form had, on program 15, step 0.
int update_boss15_first_form(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return -1;
  GameObject& o = g_object_pool[slot];
  if (o.type != OBJ_BOSS15_FIRST_FORM) {
    if (slot != g_boss_parts[0][0] && slot != g_boss_parts[0][1]) return -1;
    g_boss_parts[0][2] -= 1;
    if (g_boss_parts[0][2] > 0) return -1;
    const GameObject last = o;  // the boss may take this very slot
    finish_spell();
    cancel_bullets(last.shot_type, -1, -1, -1, -1);
    const Point c = centre_as(last, OBJ_BOSS15_FIRST_FORM);
    const int b = create_object(OBJ_BOSS15, c.x, c.y, last.z);
    if (b >= 0) start_boss_program(g_object_pool[b], 15, 0);
    return -1;
  }
  if (boss_frozen()) return -1;

  switch (o.var_a) {
    case ROLE_SHOOTER: {
      // 80 is a multiple of 10, so r = 10 and r = 20 are the only frames that fire: two shots per
      // 80 frames. Each shot raises the shared g_bullet_rank by one while it is 4 or less, so it
      // stops at 5.
      const int r = o.age % 80;
      if (o.z > 100 && r >= 1 && r <= 29 && o.age % 10 == 0) {
        if (g_bullet_rank <= 4) g_bullet_rank += 1;
        const Point c = centre_as(o, OBJ_BOSS15_FIRST_FORM);
        const Point p = player_centre_point();
        if (spawn_aimed_shot(o.shot_type, g_bullet_rank, c.x, c.y, o.z, p.x, p.y, g_player.z) >= 0)
          play_se(o.shot_sound);
      }
      break;
    }
    case ROLE_ESCORT:
      // store_a holds the slot of the first-form object this escort follows.
      if (!slot_holds(o.store_a, OBJ_BOSS15_FIRST_FORM)) {
        // Its charge is down: it stands, and its program never resumes.
        o.vx = o.vy = o.vz = o.speed = 0;
        o.program_pattern = 0;
        o.program_step = -1;
        o.program_wait = 999;
        // With its store_c object gone too, the escort's hit points drop to 0 on the 7th frame
        // after that.
        if (!slot_holds(o.store_c, OBJ_BOSS15_FIRST_FORM)) {
          o.timer += 1;
          if (o.timer > 6) o.hp = 0;  // its next enemy step destroys it
        }
      }
      break;
    default: break;
  }
  // y is kept at -800 or below that in value.
  o.y = std::max(o.y, -800);
  return 0;
}

int update_boss15(int slot) {
  if (boss_is_gone(slot, OBJ_BOSS15))
    return gone_boss_step(slot, true, {OBJ_BULLET_SMALL_A, OBJ_ORB_BOMB});
  if (boss_frozen()) return -1;
  GameObject& o = g_object_pool[slot];
  const Point c = centre_of(o);
  // States 4 to 6 each do nothing until var_c, counting up from its hold, reaches 0.
  switch (o.var_a) {
    case B15_SETUP: {
      boss_setup(slot, BOSS_NUMBER, 1, B15_CROSSFIRE, HOLD_SETUP);
      bind_aura_ring(slot, 4.0, 2);
      const Point p = player_centre_point();
      o.store_a = p.x;
      o.store_b = p.y;
      o.store_c = 0;
      break;
    }
    case B15_CROSSFIRE:
      o.var_c += 1;
      if (o.var_c < 0) break;
      crossfire(o, c);
      if (spell_threshold_met(o)) change_to_orbit(slot);
      break;
    case B15_ORBIT:
      // orbit() runs before the hold check, so the orbs take their places while the card's
      // 120-frame hold lasts.
      orbit(o, c);
      o.var_c += 1;
      if (o.var_c < 0) break;
      o.guard = 0;
      if (spell_threshold_met(o)) change_to_ground_ring(slot);
      break;
    case B15_GROUND_RING:
      o.var_c += 1;
      if (o.var_c < 0) break;
      o.guard = 0;
      ground_ring(o);
      break;
    default: break;  // 0, 2 and 3 wait for the motion program
  }
  return 0;
}
