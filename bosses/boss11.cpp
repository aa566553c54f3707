/*
 * Runs boss 11: a snake first form made of a head and segments that dive through the ground line,
 * and the boss that rises where the part kept in g_boss_parts[0][0] dies. update_boss11_first_form
 * steps one part each frame, and first_form_death creates the boss when that part is gone. After
 * that every segment stops and dies in turn. update_boss11 drives the boss by the state in var_a,
 * with var_c counting frames within a spell and store_a to store_c carrying aim points.
 * spell_threshold_met decides when boss_spell_change moves on to the next spell.
 */
#include "bosses/boss11.h"

#include <algorithm>

#include "bosses/boss_common.h"
#include "bosses/boss_shots.h"
#include "bosses/late_boss_steps.h"
#include "frame/game_state.h"
#include "frame/math.h"
#include "frame/sound.h"
#include "kit/kit_clock.h"
#include "kit/kit_sound.h"
#include "motion/reference_points.h"
#include "objects/create.h"
#include "objects/spawners.h"
#include "play/spell_cards.h"

namespace {

constexpr int BOSS_NUMBER = 11;
constexpr int PATTERN_BOSS11 = 21;
constexpr int SEGMENT_DELAY = 6;  // a segment dies on the 7th frame after the one in front
// The y line that splits a part's above-ground pose from its buried pose; the snake steps and
// throw_wreckage all test against it.
constexpr int GROUND = 1920;

enum SnakeRole { SNAKE_HEAD = 0, SNAKE_SEGMENT = 1 };
enum Boss11State { B11_IDLE = 0, B11_SETUP = 1, B11_SPELL1 = 4, B11_SPELL2 = 5, B11_SPELL3 = 6 };

Point snake_centre(const GameObject& o) { return centre_as(o, OBJ_BOSS11_FIRST_FORM); }

// Only the part whose slot sits in g_boss_parts[0][0] becomes the boss; another part dying does
// nothing here. The boss is created at the dead part's centre and depth and starts its program at
// step 0, and both spell counters are set to -1.
void first_form_death(int slot, const GameObject& remains) {
  if (g_boss_parts[0][0] != slot) return;
  finish_spell();
  cancel_bullets(remains.shot_type, -1, -1, -1, -1);
  const Point c = snake_centre(remains);
  const int boss = create_object(OBJ_BOSS11, c.x, c.y, remains.z);
  if (boss < 0) return;
  start_boss_program(g_object_pool[boss], PATTERN_BOSS11, 0);
  create_aura(boss, c.x, c.y, remains.z, 1.0, 355, 0);
  g_stage_counters[COUNTER_SPELL_FLASH] = -1;
  g_stage_counters[COUNTER_SPELL_NAME] = -1;
}

// Below the ground line the head can neither be hit nor hurt; each crossing
// of the line splashes.
void run_head(GameObject& o) {
  // Keeps last frame's pose so the dive sound plays only on the frame the head crosses the line,
  // in either direction.
  const int was = o.anim_base;
  if (o.y < GROUND) {
    o.anim_base = 0;
    o.guard = 0;
    if (was == 2) play_se(SE_SNAKE_DIVE);
  } else {
    o.anim_base = 2;
    o.guard = GUARD_IGNORED;
    if (was == 0) play_se(SE_SNAKE_DIVE);
  }
  // Fires only above the line, deeper than 100, on every 8th frame of age; each such frame first
  // raises the global bullet rank by one until it reaches 5.
  if (o.y >= GROUND || o.z <= 100 || o.age % 8 != 0) return;
  if (g_bullet_rank < 5) g_bullet_rank += 1;
  GameObject* s = fire_aimed(o.shot_type, g_bullet_rank, snake_centre(o), o.z, player_centre_point(),
                             g_player.z);
  if (s != nullptr) play_se(o.shot_sound);
}

void run_segment(GameObject& o) {
  if (o.y < GROUND) {
    o.anim_base = 1;
    o.guard = 2;
  } else {
    o.anim_base = 2;
    o.guard = GUARD_IGNORED;
  }
  // While the part in g_boss_parts[0][0] lives, segments keep their own movement; once it is gone
  // each stops dead.
  if (slot_holds(g_boss_parts[0][0], OBJ_BOSS11_FIRST_FORM)) return;
  o.vx = 0;
  o.vy = 0;
  o.vz = 0;
  o.speed = 0;
  o.program_pattern = 0;
  o.program_step = -1;
  o.program_wait = 999;
  // store_c holds the part in front, and the count starts only after that part is gone, so the
  // deaths run down the body one after another.
  if (slot_holds(o.store_c, OBJ_BOSS11_FIRST_FORM)) return;
  o.timer += 1;
  if (o.timer > SEGMENT_DELAY) o.hp = 0;
}

// Where a part crosses the ground line it throws up wreckage.
void throw_wreckage(const GameObject& o) {
  if (o.age % 2 != 0) return;
  const Point c = snake_centre(o);
  const int half = type_height(OBJ_BOSS11_FIRST_FORM) / 2;
  // Only parts whose centre lies within half a part's height of the line throw wreckage, and only
  // on even frames of age.
  if (c.y <= GROUND - half || c.y >= GROUND + half) return;
  create_object(OBJ_WRECKAGE, c.x + KitRandom(800) - 400, 2070, o.z + 1);
}

// Sets the star's pen 1100 above the player's centre, at her current depth; fire_star_leg moves it
// from here.
void reset_star(GameObject& o, Point pc) {
  o.store_a = pc.x;
  o.store_b = pc.y - 1100;
  o.store_c = g_player.z;
}

// Five legs of eight shots, each leg turned 216 degrees from the last: a
// five-pointed star drawn above the player at the depth she had when it
// began.
void fire_star_leg(GameObject& o, Point c, int depth_speed, int direction) {
  for (int n = 0; n < 8; ++n) {
    GameObject* s = fire_aimed(OBJ_BULLET_SMALL_B, depth_speed, c, o.z, {o.store_a, o.store_b}, o.store_c);
    if (s != nullptr) {
      s->anim_base = 1;
      s->rotation_speed = 30;
    }
    // The pen steps 300 along the leg's direction after each shot and stays in store_a and
    // store_b, so the next leg starts where this one ended.
    o.store_a = static_cast<int>(o.store_a + 300 * g_sin[direction]);
    o.store_b = static_cast<int>(o.store_b - 300 * g_cos[direction]);
  }
  play_se(SE_SHOT_BURST);
}

void run_spell1(int slot, GameObject& o, Point c, Point pc) {
  o.var_c += 1;
  if (o.var_c < 0) return;
  // var_c starts at HOLD_SETUP and counts up. Legs go out at frames 0, 40, 60, 72 and 80 of each
  // 120, with depth speeds 2 to 6, and directions 198, 54, 270, 126, 342 that each add 216 modulo
  // 360.
  switch (o.var_c % 120) {
    case 0:
      reset_star(o, pc);
      fire_star_leg(o, c, 2, 198);
      break;
    case 40: fire_star_leg(o, c, 3, 54); break;
    case 60: fire_star_leg(o, c, 4, 270); break;
    case 72: fire_star_leg(o, c, 5, 126); break;
    case 80: fire_star_leg(o, c, 6, 342); break;
    default: break;
  }
  const int t = o.var_c % 60;
  // Four aimed shots, 4 frames apart, open every 60 frames.
  if (t == 0 || t == 4 || t == 8 || t == 12) {
    fire_at_player(o, OBJ_BULLET_SMALL_A, c, pc, 3);
  }
  if (spell_threshold_met(o)) {
    SpellChange change;
    change.boss_number = BOSS_NUMBER;
    change.next_spell = 2;
    change.cancel = {OBJ_BULLET_SMALL_A, OBJ_BULLET_SMALL_B};
    change.next_state = B11_SPELL2;
    change.hold = HOLD_SPELL_SHORT;
    change.name_frame = 0;
    change.cutin_style = 3;
    change.cutin_edge = 0;
    boss_spell_change(slot, change);
  }
}

// The beam sound starts over with every column.
void restart_beam_sound() {
  const int handle = g_se_handles[SE_BEAM];
  if (KitIsSoundPlaying(handle) == 1) KitStopSound(handle);
  play_se(SE_BEAM);
}

// Two diagonals of five columns each, crossing at the player's centre.
void run_spell2(int slot, GameObject& o, Point c, Point pc) {
  o.var_c += 1;
  if (o.var_c < 0) return;
  o.guard = 0;
  const int r = o.var_c % 120;
  // Columns go out every 6 frames over the first 60 of each 120: r 0 to 24 draw the first
  // diagonal, r 30 to 54 the second.
  if (o.var_c % 6 == 0 && r < 60) {
    const bool first_diagonal = r < 30;
    if (r == 0) {
      o.store_a = pc.x - 1024;
      o.store_b = pc.y - 1024;
    } else if (r == 30) {
      o.store_a = pc.x + 1024;
      o.store_b = pc.y - 1024;
    }
    restart_beam_sound();
    spawn_shot_column(OBJ_BULLET_LARGE_A, 2, g_bullet_rank, c.x, c.y, o.z, o.store_a, o.store_b,
                      g_player.z, 0, 30);
    // Example: from (pc.x - 1024, pc.y - 1024) the first diagonal aims at offsets -1024, -512, 0,
    // 512, 1024, so its column at r = 12 hits the player's centre as taken at r = 0. The second
    // diagonal runs x from +1024 down.
    o.store_a += first_diagonal ? 512 : -512;
    o.store_b += 512;
  }
  if (spell_threshold_met(o)) {
    // Spell 3 is fought on what is left; age and program stay as they are.
    SpellChange change;
    change.boss_number = BOSS_NUMBER;
    change.next_spell = 3;
    change.cancel = {OBJ_BULLET_LARGE_A};
    change.refill = false;
    change.next_state = B11_SPELL3;
    change.hold = 0;
    change.keep_age = true;
    change.name_frame = 1;
    change.cutin_style = 3;
    change.cutin_edge = 0;
    boss_spell_change(slot, change);
  }
}

// Two beams flying straight at the player's depth, a gap between them that
// sways across the field and narrows as the rank rises.
void run_spell3(GameObject& o, Point pc) {
  o.var_c += 1;
  if (o.var_c < 60) return;
  o.guard = 0;
  if (o.var_c % 5 != 0) return;
  // Example at rank 3: k is 5 and half_gap is (1000 + 1280) / 2 = 1140; rank 8 or more gives the
  // narrowest, 640.
  const int k = std::max(0, 8 - g_bullet_rank);
  const int half_gap = (200 * k + 1280) / 2;
  // The index runs 0 to 357 in steps of 3, one full swing every 120 frames, between 640 and 1920.
  const int sway = static_cast<int>(1280 + 640 * g_sin[3 * (o.var_c % 120)]);
  const int half_width = type_width(OBJ_BEAM) / 2;
  // Taking off half the beam's width centres each beam at sway plus or minus half_gap.
  const int right_x = sway + half_gap - half_width;
  // If the right beam is refused, the left one is not tried and no sound plays this frame.
  if (fire_aimed(OBJ_BEAM, g_bullet_rank, {right_x, 0}, o.z, {right_x, 0}, g_player.z) == nullptr) return;
  const int left_x = sway - half_gap - half_width;
  if (fire_aimed(OBJ_BEAM, g_bullet_rank, {left_x, 0}, o.z, {left_x, 0}, g_player.z) == nullptr) return;
  if (KitIsSoundPlaying(g_se_handles[SE_SHOT_LOOP]) != 1) play_se(SE_SHOT_LOOP);
  if (o.var_c % 60 == 0) {
    fire_at_player(o, OBJ_BULLET_SMALL_A, centre_of(o), pc, 3);
  }
}

}  // namespace

int update_boss11(int slot) {
  if (boss_is_gone(slot, OBJ_BOSS11))
    return gone_boss_step(slot, true, {OBJ_BULLET_SMALL_A, OBJ_BEAM});
  if (boss_frozen()) return -1;
  GameObject& o = g_object_pool[slot];
  const Point c = centre_of(o);
  const Point pc = player_centre_point();
  // B11_SETUP lasts one frame, then spell 1 holds through the negative var_c before it fires.
  switch (o.var_a) {
    case B11_SETUP:
      // No orbit particles for this boss.
      declare_spell(BOSS_NUMBER, 1);
      o.var_a = B11_SPELL1;
      o.var_c = HOLD_SETUP;
      o.age = 0;
      reset_star(o, pc);
      break;
    case B11_SPELL1: run_spell1(slot, o, c, pc); break;
    case B11_SPELL2: run_spell2(slot, o, c, pc); break;
    case B11_SPELL3: run_spell3(o, pc); break;
    default: break;  // idle while the entrance program runs; unknown states
  }
  return 0;
}

int update_boss11_first_form(int slot) {
  if (boss_is_gone(slot, OBJ_BOSS11_FIRST_FORM)) {
    if (slot < 0 || slot >= OBJECT_POOL_SIZE) return -1;
    // Copied first because the creations in first_form_death may reuse this slot.
    const GameObject remains = g_object_pool[slot];
    first_form_death(slot, remains);
    return -1;
  }
  if (boss_frozen()) return -1;
  GameObject& o = g_object_pool[slot];
  if (o.var_a == SNAKE_HEAD)
    run_head(o);
  else if (o.var_a == SNAKE_SEGMENT)
    run_segment(o);
  // Runs for every part, whatever its role.
  throw_wreckage(o);
  return 0;
}
