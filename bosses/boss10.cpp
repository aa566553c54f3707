#include "bosses/boss10.h"

#include <algorithm>

#include "bosses/boss_common.h"
#include "bosses/boss_shots.h"
#include "frame/game_state.h"
#include "frame/math.h"
#include "frame/sound.h"
#include "kit/kit_clock.h"
#include "motion/reference_points.h"
#include "objects/create.h"
#include "objects/spawners.h"
#include "play/spell_cards.h"

namespace {

constexpr int BOSS_NUMBER = 10;
constexpr int PATTERN_BOSS10 = 26;
constexpr int PATTERN_DECORATION_SHOT = 51;
constexpr int SEGMENT_DELAY = 6;  // a segment dies on the 7th frame after the one in front

enum Boss10State { B10_IDLE = 0, B10_SETUP = 1, B10_SPELL1 = 4, B10_SPELL2 = 5, B10_SPELL3 = 6 };

// The whole form measures by the head's graphic, segments included.
Point form_centre(const GameObject& o) { return centre_as(o, OBJ_BOSS10_FIRST_FORM); }

// Only the head in the part table turns into the boss; a dead segment, or a
// head the table does not name, leaves nothing.
void first_form_death(int slot, const GameObject& remains) {
  if (g_boss_parts[0][0] != slot) return;
  finish_spell();
  cancel_bullets(OBJ_BULLET_LARGE_B, -1, -1, -1, -1);
  const Point c = form_centre(remains);
  const int boss = create_object(OBJ_BOSS10, c.x, c.y, remains.z);
  if (boss < 0) return;
  start_boss_program(g_object_pool[boss], PATTERN_BOSS10, 0);
  if (create_aura(boss, c.x, c.y, remains.z, 1.0, 355, 0) < 0) return;
  g_stage_counters[COUNTER_SPELL_FLASH] = -1;
  g_stage_counters[COUNTER_SPELL_NAME] = -1;
}

void stop_in_place(GameObject& o) {
  o.vx = 0;
  o.vy = 0;
  o.vz = 0;
  o.speed = 0;
  o.program_pattern = 0;
  o.program_step = -1;
  o.program_wait = 999;
}

void run_head(GameObject& o) {
  o.anim_base = o.vz >= 1 ? 1 : 0;
  // Rings only while coming nearer, and only beyond depth 100.
  if (o.vz >= 0 || o.z <= 100 || o.age % 50 != 0) return;
  const Point c = form_centre(o);
  for (int a = 0; a < 360; a += 45) {
    const Point at{c.x + static_cast<int>(500 * g_sin[a]), c.y + static_cast<int>(-500 * g_cos[a])};
    fire_aimed(OBJ_BULLET_LARGE_B, g_bullet_rank, c, o.z, at, g_player.z);
  }
  play_se(o.shot_sound);
}

// Once the head is gone the chain stops and falls apart from the front.
void run_segment(GameObject& o) {
  if (slot_holds(g_boss_parts[0][0], OBJ_BOSS10_FIRST_FORM)) return;
  stop_in_place(o);
  if (slot_holds(o.store_c, OBJ_BOSS10_FIRST_FORM_B)) return;
  o.timer += 1;
  if (o.timer > SEGMENT_DELAY) o.hp = 0;
}

void boss_death(const GameObject& remains) {
  boss_death_step(remains, true, {OBJ_BULLET_LARGE_C});
  free_all_of_type(OBJ_BEAM);
}

void run_spell1(int slot, GameObject& o, Point c, Point pc) {
  o.var_c += 1;
  if (o.var_c < 60) return;
  // The entrance program cleared the guard for this spell.
  const int t = o.var_c % 90;
  Point at{};
  int look = -1;
  if (t <= 16 && t % 4 == 0) {
    at = {pc.x + 800 - 400 * (t / 4), pc.y};
    look = 0;
  } else if (t >= 30 && t <= 58 && (t - 30) % 4 == 0) {
    // The last point of the ring sits at 325 degrees, not 315.
    constexpr int kAngles[8] = {0, 45, 90, 135, 180, 225, 270, 325};
    const int a = kAngles[(t - 30) / 4];
    at = {static_cast<int>(pc.x + 800 * g_sin[a]), static_cast<int>(pc.y - 800 * g_cos[a])};
    look = 1;
  }
  if (look >= 0) {
    GameObject* s = fire_aimed(OBJ_BULLET_SMALL_A, g_bullet_rank, c, o.z, at, g_player.z);
    if (s != nullptr) {
      s->rotation_speed = 0;
      s->anim_base = look;
      play_se(o.shot_sound);
    }
  }
  if (spell_threshold_met(o)) {
    SpellChange change;
    change.boss_number = BOSS_NUMBER;
    change.next_spell = 2;
    change.cancel = {OBJ_BULLET_SMALL_A};
    change.next_state = B10_SPELL2;
    change.hold = 0;
    change.name_frame = 0;
    change.cutin_style = 3;
    change.cutin_edge = 0;
    boss_spell_change(slot, change);
  }
}

void run_spell2(int slot, GameObject& o, Point c, Point pc) {
  o.var_c += 1;
  if (o.var_c < 60) return;
  o.guard = 0;
  const int r = o.var_c % 600;
  if (r > 60 && r < 180 && o.var_c % 2 == 0) {
    // Harmless decoration scattered at the player's depth.
    const int ty = KitRandom(1920);
    const int tx = KitRandom(2560);
    GameObject* s = fire_aimed(OBJ_BULLET_PROGRAMMED, g_bullet_rank, c, o.z, {tx, ty}, g_player.z - 4);
    if (s != nullptr) {
      s->collision_class = HIT_NONE;
      s->anim_base = KitRandom(1);
      s->rotation_speed = KitRandom(9) + 1;
      start_boss_program(*s, PATTERN_DECORATION_SHOT, 50);
    }
    if (r == 62) play_se(SE_APPEAR_H);
  }
  if (r > 240 && r < 540 && o.var_c % 4 == 0) {
    GameObject* s = fire_aimed(OBJ_BULLET_LARGE_C, g_bullet_rank, c, o.z, pc, g_player.z);
    if (s != nullptr) {
      s->anim_base = 0;
      s->rotation_speed = 5;
      play_se(o.shot_sound);
    }
  }
  if (spell_threshold_met(o)) {
    // Spell 3 is fought on what is left: no refill.
    SpellChange change;
    change.boss_number = BOSS_NUMBER;
    change.next_spell = 3;
    change.cancel = {OBJ_BULLET_LARGE_C, OBJ_BULLET_PROGRAMMED};
    change.refill = false;
    change.next_state = B10_SPELL3;
    change.hold = 0;
    change.name_frame = 1;
    change.cutin_style = 3;
    change.cutin_edge = 0;
    boss_spell_change(slot, change);
    o.age = 1;
    start_boss_program(o, PATTERN_BOSS10, 30);
  }
}

// Slow, the boss leaves fading copies; fast, a beam along its way.
void leave_trail(int slot, GameObject& o) {
  if (o.speed < 2100) {
    GameObject* f = created(create_object(OBJ_FLASH_B, o.x, o.y, o.z));
    if (f == nullptr) return;
    f->graphic = OBJ_BOSS10;
    f->anim_frame = o.anim_frame;
    f->anim_base = o.anim_base;
    f->anim_period = o.anim_period;
    f->mirrored = o.mirrored;
    return;
  }
  const int beam_slot =
      create_object(OBJ_BEAM, o.x - type_width(OBJ_BEAM) / 2, o.y - type_height(OBJ_BEAM) / 2, o.z);
  GameObject* b = created(beam_slot);
  if (b == nullptr) return;
  // A beam in a later slot is advanced by this very pass: start it one
  // frame early so that every beam shows its first frame.
  b->anim_frame = beam_slot > slot ? -1 : 0;
  b->anim_frames = 14;
  b->anim_base = 0;
  b->anim_period = 1;
  b->anim_loop = 0;
  b->rotation = (o.heading + 90) % 360;
}

void run_spell3(int slot, GameObject& o, Point c, Point pc) {
  o.var_c += 1;
  if (o.var_c < 120) return;
  o.guard = 0;
  leave_trail(slot, o);
  const bool on_screen = o.screen_x > 0 && o.screen_x < 2560 && o.screen_y > 0 && o.screen_y < 1920;
  if (o.var_c % 6 != 0 || !on_screen) return;
  const int r = KitRandom(1);
  const int speed = std::max(1, g_bullet_rank / 4) + r;
  fire_aimed(OBJ_BULLET_LARGE_C, speed, c, o.z, pc, g_player.z);
  if (r == 0) {
    fire_aimed(OBJ_BULLET_LARGE_C, speed, {c.x + 400, c.y}, o.z, {pc.x + 400, pc.y}, g_player.z);
    fire_aimed(OBJ_BULLET_LARGE_C, speed, {c.x - 400, c.y}, o.z, {pc.x - 400, pc.y}, g_player.z);
  }
}

}  // namespace

int update_boss10(int slot) {
  if (boss_is_gone(slot, OBJ_BOSS10)) {
    if (slot < 0 || slot >= OBJECT_POOL_SIZE) return -1;
    const GameObject remains = g_object_pool[slot];  // creations below may reuse the slot
    boss_death(remains);
    return -1;
  }
  if (boss_frozen()) return -1;
  GameObject& o = g_object_pool[slot];
  const Point c = centre_of(o);
  const Point pc = player_centre_point();
  switch (o.var_a) {
    case B10_SETUP:
      // No orbit particles and no stored aim point for this boss.
      declare_spell(BOSS_NUMBER, 1);
      o.var_a = B10_SPELL1;
      o.var_c = 0;
      o.age = 0;
      break;
    case B10_SPELL1: run_spell1(slot, o, c, pc); break;
    case B10_SPELL2: run_spell2(slot, o, c, pc); break;
    case B10_SPELL3: run_spell3(slot, o, c, pc); break;
    default: break;  // idle while the entrance program runs; unknown states
  }
  return 0;
}

int update_boss10_first_form(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return -1;
  GameObject& o = g_object_pool[slot];
  if (o.type != OBJ_BOSS10_FIRST_FORM && o.type != OBJ_BOSS10_FIRST_FORM_B) {
    const GameObject remains = o;
    first_form_death(slot, remains);
    return -1;
  }
  if (boss_frozen()) return -1;
  if (o.type == OBJ_BOSS10_FIRST_FORM)
    run_head(o);
  else
    run_segment(o);
  return 0;
}
