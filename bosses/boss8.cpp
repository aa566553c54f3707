/*
 * Drives the eighth boss and its first form, each called once per frame with its pool slot and
 * returning -1 once the object is gone or the boss is frozen. The first form fires aimed triplets
 * while deeper than 140; when it goes, it closes its card, cancels its shots and creates the boss
 * above its centre, recording the new slot in g_boss_parts. The boss dispatches on var_a: each
 * spell state counts var_c through a hold, then fires on cycles of age or var_c. When
 * spell_threshold_met holds, it moves to the next state, usually through one of two change helpers
 * that redo the declaration, guard, name strip, cut-in and decoration. On stage 9, spell 2 instead
 * parks the boss until state 90 is written from outside.
 */
#include "bosses/boss8.h"

#include <algorithm>
#include <cstdlib>

#include "bosses/boss_common.h"
#include "bosses/boss_shots.h"
#include "frame/game_state.h"
#include "frame/math.h"
#include "frame/sound.h"
#include "objects/create.h"
#include "objects/spawners.h"
#include "play/spell_cards.h"

namespace {

constexpr int BOSS_NUMBER = 8;
constexpr int PATTERN_BOSS8 = 39;
constexpr int PATTERN_CLUSTER = 38;
constexpr int PATTERN_BARRIER = 52;
// Index into g_stage_counters of the slot holding the current decoration object, or -1 when none
// was created.
constexpr int COUNTER_DECORATION = 2;

// Values are stored in var_a; the default branch of update_boss8 ignores B8_PARKED, so leaving it
// is up to the boss program or outside code.
enum Boss8State {
  B8_ENTRANCE = 0,
  B8_ARRIVED = 1,
  B8_SETUP = 2,
  B8_COPY_TRAIL = 3,  // only a stage script starts it
  B8_SPELL1 = 4,
  B8_SPELL2 = 5,
  B8_SPELL3 = 6,
  B8_SPELL4 = 7,
  B8_SPELL5 = 8,
  B8_SPELL6 = 9,
  B8_RETURN = 90,  // written from outside when the retreated boss comes back
  B8_PARKED = 99,
};

enum FirstFormState { FF_ATTACKING = 0, FF_ARM_SWING = 1 };

// --- First form ---------------------------------------------------------

void first_form_death(const GameObject& remains) {
  // Gone past the spawn depth rather than shot down: the card is voided, so
  // it pays nothing and leaves no record.
  if (remains.z > g_spawn_depth) {
    if (GameObject* banner = object_if(g_spell_banner_slot, OBJ_SPELL_BANNER)) banner->timer = -1;
  }
  finish_spell();
  cancel_bullets(remains.shot_type, -1, -1, -1, -1);
  // The boss appears 264 above the first form's centre; if creation fails, no program starts and
  // g_boss_parts keeps its old value.
  const Point c = centre_as(remains, OBJ_BOSS08_FIRST_FORM);
  const int boss = create_object(OBJ_BOSS08, c.x, c.y - 264, remains.z);
  if (boss < 0) return;
  start_boss_program(g_object_pool[boss], PATTERN_BOSS8, 0);
  g_boss_parts[0][0] = boss;
}

// --- Boss -------------------------------------------------------------

void free_strips_and_decoration() {
  free_counter_object(COUNTER_SPELL_FLASH, OBJ_SCREEN_FADE);
  free_counter_object(COUNTER_SPELL_NAME, OBJ_SPELL_NAME);
  free_counter_object(COUNTER_DECORATION, OBJ_DECORATION);
}

void create_decoration() {
  GameObject* d = created(create_object(OBJ_DECORATION, 1280, 960, 500));
  if (d != nullptr) {
    d->var_a = 1;
    d->layer = 25;
    d->rotation_speed = 359;
    d->var_b = g_stage;
    d->scale = 1.8;
    d->alpha = 64;
  }
  // The slot is the pointer's offset into the pool; a failed creation records -1.
  g_stage_counters[COUNTER_DECORATION] = d != nullptr ? static_cast<int>(d - g_object_pool) : -1;
}

void scale_aura(const GameObject& o, double scale) {
  // var_b holds the aura ring's slot from change_with_new_aura; nothing is resized unless that
  // slot still holds a ring.
  if (GameObject* ring = object_if(o.var_b, OBJ_AURA_RING)) ring->scale = scale;
}

// Twelve shots at angles first_angle, first_angle+30, and so on below 360; e.g. first_angle 15
// gives 15, 45, ..., 345, so rings fired alternately with 0 and 15 interleave.
void fire_ring(const GameObject& o, Point c, Point pc, int radius, int first_angle, int anim_base) {
  for (int a = first_angle; a < 360; a += 30) {
    GameObject* s =
        fire_aimed(OBJ_BULLET_SMALL_B, g_bullet_rank, c, o.z, ring_point(pc, radius, a), g_player.z);
    if (s == nullptr) continue;
    s->anim_base = anim_base;
    s->rotation_speed = 0;
  }
  play_se(o.shot_sound);
}

// Four shots at offsets round the player; the sound goes with the first.
void fire_four(const GameObject& o, Point c, Point pc, const Point (&offsets)[4]) {
  for (int i = 0; i < 4; ++i) {
    GameObject* s = fire_aimed(OBJ_BULLET_SMALL_B, g_bullet_rank, c, o.z,
                               {pc.x + offsets[i].x, pc.y + offsets[i].y}, g_player.z);
    if (s == nullptr) continue;
    s->anim_base = 0;
    if (i == 0) play_se(o.shot_sound);
  }
}

// A cage of bars: eleven along each edge of the field and a square of
// three a side round its centre, each flying to its place and holding it.
void fire_barrier(const GameObject& o, Point c) {
  // Each bar flies at depth speed 2 toward its place, which is kept in store_a, store_b and
  // store_c for the barrier program started at step 70; its hit box height is halved.
  auto bar = [&](int i, int x, int y, int rotation) {
    GameObject* s = fire_aimed(OBJ_BULLET_PROGRAMMED, 2, c, o.z, {x, y}, g_player.z);
    if (s == nullptr) return;
    s->rotation = rotation;
    s->hit_y1 /= 2;
    s->store_a = x;
    s->store_b = y;
    s->store_c = g_player.z;
    s->anim_frame = i % 4;  // the sign of i: -5 gives -1
    s->anim_base = 4;
    s->anim_frames = 4;
    s->anim_period = 2;
    s->rotation_speed = 0;
    start_boss_program(*s, PATTERN_BARRIER, 70);
  };
  // Eleven bars per edge, 168 apart: the top row runs from x 2120 (i = -5) to 440 (i = 5) at y 36,
  // and the left column stands at x 356 from y 120 to 1800.
  for (int i = -5; i <= 5; ++i) {
    bar(i, 1280 - 168 * i, 36, 90);
    bar(i, 1280 - 168 * i, 1884, 270);
    bar(i, 356, 960 + 168 * i, 0);
    bar(i, 2204, 960 + 168 * i, 180);
  }
  // The inner square's sides stand 252 from the field centre (e.g. y 708 and 1212), three bars
  // each, so a barrier holds 56 bars in all.
  for (int i = -1; i <= 1; ++i) {
    bar(i, 1280 - 168 * i, 708, 90);
    bar(i, 1280 - 168 * i, 1212, 270);
    bar(i, 1028, 960 + 168 * i, 0);
    bar(i, 1532, 960 + 168 * i, 180);
  }
  play_se(SE_BARRIER);
}

// One change into a spell with its aura ring made anew (spells 2 and 4).
void change_with_new_aura(int slot, GameObject& o, Point c, int next_spell, BulletTypes cancel,
                          int next_state, int age, double scale, int name_frame) {
  finish_spell();
  declare_spell(BOSS_NUMBER, next_spell);
  cancel_bullets(cancel.a, cancel.b, cancel.c, cancel.d, cancel.e);
  o.hp = o.max_hp;
  o.var_a = next_state;
  o.age = age;
  o.var_c = 0;
  o.guard = 2;
  const int ring = create_aura(slot, c.x, c.y, o.z + 1, scale, 2, 1);
  // Only a created ring replaces var_b; on failure the old slot number stays.
  if (ring >= 0) o.var_b = ring;
  mark_declaration(o);
  // Only the flash and the name strip are freed here; the decoration is replaced by the
  // create_decoration call at the end.
  free_counter_object(COUNTER_SPELL_FLASH, OBJ_SCREEN_FADE);
  free_counter_object(COUNTER_SPELL_NAME, OBJ_SPELL_NAME);
  create_spell_strips(name_frame);
  start_cutin(2, 4);
  create_decoration();
}

// One change that keeps the aura ring and only sizes it (spells 5 and 6).
void change_with_aura_scale(GameObject& o, int next_spell, BulletTypes cancel, bool refill,
                            int next_state, double scale, int name_frame) {
  finish_spell();
  declare_spell(BOSS_NUMBER, next_spell);
  cancel_bullets(cancel.a, cancel.b, cancel.c, cancel.d, cancel.e);
  // With refill false the next spell starts on the hp left at the threshold.
  if (refill) o.hp = o.max_hp;
  o.var_a = next_state;
  o.var_c = 0;
  o.guard = 2;
  o.age = 1;
  scale_aura(o, scale);
  mark_declaration(o);
  free_strips_and_decoration();
  create_spell_strips(name_frame);
  start_cutin(2, 4);
  create_decoration();
}

// After a 59-frame hold, each 30-frame cycle fires one aimed shot, then four rings at frames 4 to
// 16, each 800 wider around the player.
void run_spell1(int slot, GameObject& o, Point c, Point pc) {
  o.var_c += 1;
  if (o.var_c <= 59) return;
  // The circling program keeps the guard down in this spell.
  switch (o.age % 30) {
    case 0: fire_at_player(o, OBJ_BULLET_SMALL_B, c, pc, 2, true); break;
    case 4: fire_ring(o, c, pc, 800, 0, 3); break;
    case 8: fire_ring(o, c, pc, 1600, 15, 2); break;
    case 12: fire_ring(o, c, pc, 2400, 0, 3); break;
    case 16: fire_ring(o, c, pc, 3200, 15, 2); break;
    default: break;
  }
  if (spell_threshold_met(o))
    change_with_new_aura(slot, o, c, 2, {OBJ_BULLET_SMALL_A, OBJ_BULLET_SMALL_B}, B8_SPELL2, 23, 2.0,
                         0);
}

void run_spell2(GameObject& o, Point c, Point pc) {
  o.var_c += 1;
  if (o.var_c <= 59) return;
  o.guard = 0;
  // In each 700-frame cycle the barrier comes at 70, and aimed shots every 8 frames only past 180,
  // so the cage has settled before they start.
  if (o.var_c % 700 > 180 && o.var_c % 8 == 0) fire_at_player(o, OBJ_BULLET_SMALL_B, c, pc, 2, true);
  if (o.var_c % 700 == 70) fire_barrier(o, c);
  if (!spell_threshold_met(o)) return;
  cancel_bullets(OBJ_BULLET_PROGRAMMED, OBJ_BULLET_SMALL_B, -1, -1, -1);
  o.hp = o.max_hp;
  free_strips_and_decoration();
  // The aura ring is freed on both branches; var_b keeps the stale slot until the next
  // change_with_new_aura replaces it.
  free_if_holds(o.var_b, OBJ_AURA_RING);
  if (g_stage == 9) {
    // On stage 9 the boss breaks off here and waits far away, untouchable,
    // until the stage sends it back with state 90.
    finish_spell();
    o.anim_base = 8;
    start_boss_program(o, PATTERN_BOSS8, 20);
    o.var_a = B8_PARKED;
    o.age = 1;
    play_se(SE_BARRIER_BURST);
    return;
  }
  // Spell 3 comes without circle, flash, name strip or cut-in.
  finish_spell();
  declare_spell(BOSS_NUMBER, 3);
  o.var_a = B8_SPELL3;
  o.var_c = 0;
  o.age = 1;
  o.guard = 2;
  play_se(SE_BARRIER_BURST);
}

void run_spell3(int slot, GameObject& o, Point c, Point pc) {
  o.var_c += 1;
  // Spells 3 and 4 hold for 119 frames instead of 59.
  if (o.var_c <= 119) return;
  o.guard = 0;
  switch (o.age % 30) {
    case 0: fire_at_player(o, OBJ_BULLET_SMALL_B, c, pc, 0, false); break;
    case 4: fire_four(o, c, pc, {{-300, -300}, {-300, 300}, {300, -300}, {300, 300}}); break;
    case 8: fire_four(o, c, pc, {{0, -500}, {0, 500}, {-500, 0}, {500, 0}}); break;
    default: break;
  }
  if (spell_threshold_met(o))
    change_with_new_aura(slot, o, c, 4, {OBJ_BULLET_SMALL_B}, B8_SPELL4, 1, 3.0, 1);
}

void run_spell4(GameObject& o, Point c, Point pc) {
  o.var_c += 1;
  if (o.var_c <= 119) return;
  o.guard = 0;
  // Every 20 frames this fires 72 programmed shots: nine clusters of eight.
  if (o.var_c % 20 == 0) {
    // Nine clusters, each bursting into eight directions at depth 100.
    constexpr Point kClusters[9] = {{0, 0},        {-1600, -1600}, {0, -1600},
                                    {1600, -1600}, {-1600, 0},     {1600, 0},
                                    {-1600, 1600}, {0, 1600},      {1600, 1600}};
    for (const Point& d : kClusters) {
      for (int j = 0; j < 8; ++j) {
        GameObject* s =
            fire_aimed(OBJ_BULLET_PROGRAMMED, g_bullet_rank, c, o.z, {pc.x + d.x, pc.y + d.y}, 100);
        if (s == nullptr) continue;
        s->anim_base = 2;
        s->rotation = 0;
        s->rotation_speed = 0;
        // The eight shots of a cluster enter the cluster program at steps 0, 5, ..., 35, which
        // sets them apart.
        start_boss_program(*s, PATTERN_CLUSTER, 5 * j);
      }
    }
    play_se(o.shot_sound);
  }
  // Past var_c 3200 the spell adds aimed shots every 10 frames.
  if (o.var_c > 3200 && o.var_c % 10 == 0) fire_at_player(o, OBJ_BULLET_SMALL_B, c, pc, 0, false);
  if (spell_threshold_met(o))
    change_with_aura_scale(o, 5, {OBJ_BULLET_PROGRAMMED}, true, B8_SPELL5, 4.0, 2);
}

// The spiral: one shot at the field centre, then two arms of seven pairs
// each, turning 10 degrees back per pair.
void fire_spiral(const GameObject& o, Point c) {
  const Point field{1280, 960};
  GameObject* first = fire_aimed(OBJ_BULLET_SMALL_B, g_bullet_rank, c, o.z, field, g_player.z);
  if (first != nullptr) {
    first->anim_base = 0;
    play_se(o.shot_sound);
  }
  // The arms start at var_c's angle and 90 degrees ahead of it, so the spiral turns one degree per
  // frame of var_c.
  int a = o.var_c % 360;
  int b = (o.var_c + 90) % 360;
  auto pair = [&](int angle, int i, int anim_base) {
    // Pair i sits i*360 from the field centre along the angle, mirrored through it; e.g. i = 7
    // reaches 2520 away. Each call fires 1 + 7*2*2 = 29 shots.
    const int dx = static_cast<int>(i * g_sin[angle] * 360);
    const int dy = static_cast<int>(-i * g_cos[angle] * 360);
    for (const int sign : {1, -1}) {
      GameObject* s = fire_aimed(OBJ_BULLET_SMALL_B, g_bullet_rank, c, o.z,
                                 {field.x + sign * dx, field.y + sign * dy}, g_player.z);
      if (s != nullptr) s->anim_base = anim_base;
    }
  };
  for (int i = 1; i <= 7; ++i) {
    pair(a, i, 0);
    pair(b, i, 1);
    // Adding 350 modulo 360 steps the angle back 10 degrees.
    a = (a + 350) % 360;
    b = (b + 350) % 360;
  }
}

void run_spell5(GameObject& o, Point c) {
  o.var_c += 1;
  if (o.var_c <= 59) return;
  o.guard = 0;
  // The spiral period shrinks with rank: rank 10 gives every 13 frames, and it never drops below
  // 2.
  const int k = std::max(2, 23 - g_bullet_rank);
  if (o.var_c % 700 > 180 && o.var_c % k == 0) fire_spiral(o, c);
  if (o.var_c % 700 == 70) fire_barrier(o, c);
  if (spell_threshold_met(o)) {
    // Spell 6 is fought on what is left: no refill.
    change_with_aura_scale(o, 6, {OBJ_BULLET_SMALL_B, OBJ_BULLET_PROGRAMMED}, false, B8_SPELL6, 5.0,
                           3);
    // Spell 6 restarts the boss program at step 50 after the change, overriding whatever the boss
    // was running.
    start_boss_program(o, PATTERN_BOSS8, 50);
  }
}

void leave_copy(const GameObject& o, int type, bool with_mirror) {
  GameObject* f = created(create_object(type, o.x, o.y, o.z));
  if (f == nullptr) return;
  f->anim_frame = o.anim_frame;
  f->anim_base = o.anim_base;
  f->anim_period = o.anim_period;
  if (with_mirror) f->mirrored = o.mirrored;
}

void run_spell6(GameObject& o, Point c, Point pc) {
  o.var_c += 1;
  if (o.var_c <= 89) return;
  o.guard = 0;
  // After the hold, every frame leaves a mirrored fading copy.
  leave_copy(o, OBJ_FLASH_B, true);
  if (o.var_c % 16 != 0) return;
  // Ten parallel shots: each keeps its offset from the boss at the player.
  struct Parallel {
    int ox, oy, rotation;  // rotation -1: keep the shot's own
  };
  constexpr Parallel kShots[10] = {{0, 0, -1},       {0, -232, -1},    {216, 48, 20},
                                   {288, -184, 20},  {400, 152, 40},   {536, -32, 40},
                                   {-216, 48, 340},  {-288, -184, 340}, {-400, 152, 320},
                                   {-536, -32, 320}};
  // The shots' look alternates between 2 and 3 every 128 frames of var_c.
  const int look = (o.var_c / 128) % 2 + 2;
  for (const Parallel& p : kShots) {
    GameObject* s = fire_aimed(OBJ_BULLET_SMALL_B, g_bullet_rank, {c.x + p.ox, c.y + p.oy}, o.z,
                               {pc.x + p.ox, pc.y + p.oy}, g_player.z);
    if (s == nullptr) continue;
    s->anim_base = look;
    s->rotation_speed = 0;
    if (p.rotation >= 0) s->rotation = p.rotation;
  }
  play_se(o.shot_sound);
}

}  // namespace

int update_boss8(int slot) {
  if (boss_is_gone(slot, OBJ_BOSS08)) {
    if (slot < 0 || slot >= OBJECT_POOL_SIZE) return -1;
    const GameObject remains = g_object_pool[slot];  // creations below may reuse the slot
    // The decoration is freed before the common death step.
    free_counter_object(COUNTER_DECORATION, OBJ_DECORATION);
    boss_death_step(remains, true, {OBJ_BULLET_SMALL_B});
    return -1;
  }
  if (boss_frozen()) return -1;
  GameObject& o = g_object_pool[slot];
  const Point c = centre_of(o);
  const Point pc = player_centre_point();
  switch (o.var_a) {
    case B8_ARRIVED: o.var_a = B8_SETUP; break;
    case B8_SETUP:
      // The circling of the entrance program goes on.
      declare_spell(BOSS_NUMBER, 1);
      o.var_a = B8_SPELL1;
      o.var_c = 0;
      o.age = 0;
      create_orbit_particles(slot, 4, c.x, c.y, o.z);
      break;
    case B8_COPY_TRAIL: leave_copy(o, OBJ_FLASH_A, false); break;
    case B8_SPELL1: run_spell1(slot, o, c, pc); break;
    case B8_SPELL2: run_spell2(o, c, pc); break;
    case B8_SPELL3: run_spell3(slot, o, c, pc); break;
    case B8_SPELL4: run_spell4(o, c, pc); break;
    case B8_SPELL5: run_spell5(o, c); break;
    case B8_SPELL6: run_spell6(o, c, pc); break;
    // Redeclaring spell 3 and starting the program at step 30 brings the parked boss back.
    case B8_RETURN:
      declare_spell(BOSS_NUMBER, 3);
      o.anim_base = 0;
      start_boss_program(o, PATTERN_BOSS8, 30);
      o.var_a = B8_PARKED;  // the program writes spell 3's state once back in place
      break;
    default: break;  // the entrance, the parked state and unknown states
  }
  return 0;
}

int update_boss8_first_form(int slot) {
  if (boss_is_gone(slot, OBJ_BOSS08_FIRST_FORM)) {
    if (slot < 0 || slot >= OBJECT_POOL_SIZE) return -1;
    // A copy is taken because first_form_death creates the boss, which may reuse this slot.
    const GameObject remains = g_object_pool[slot];
    first_form_death(remains);
    return -1;
  }
  if (boss_frozen()) return -1;
  GameObject& o = g_object_pool[slot];
  if (o.var_a == FF_ATTACKING) {
    o.timer += 1;
    const int t = o.age % 60;
    // Three shots per 60-frame cycle, at frames 10, 20 and 30, and only while deeper than 140.
    if (o.z > 140 && (t == 10 || t == 20 || t == 30)) {
      // This raises the global rank for all later shots, not just this form's.
      if (g_bullet_rank < 3) g_bullet_rank = 3;
      GameObject* s = fire_aimed(o.shot_type, g_bullet_rank, centre_of(o), o.z,
                                 player_centre_point(), g_player.z);
      if (s != nullptr) play_se(o.shot_sound);
    }
  } else if (o.var_a == FF_ARM_SWING) {
    // The arm phase swings 16 -> 1 -> 16 over 120 frames, then rests at 0.
    o.timer += 1;
    // Timer 60 gives q 0 and var_b 1; timer 120 gives q 15 and var_b 16; from timer 124 on, q is
    // at least 16, so var_b stays 0.
    const int q = std::abs(60 - o.timer) / 4;
    o.var_b = q < 16 ? q + 1 : 0;
  }
  return 0;
}
