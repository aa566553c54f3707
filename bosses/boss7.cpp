#include "bosses/boss7.h"

#include <algorithm>

#include "bosses/boss_common.h"
#include "bosses/boss_shots.h"
#include "frame/game_state.h"
#include "frame/graphics.h"
#include "frame/math.h"
#include "frame/sound.h"
#include "kit/kit_clock.h"
#include "objects/create.h"
#include "objects/spawners.h"
#include "play/spell_cards.h"

namespace {

constexpr int BOSS_NUMBER = 7;
constexpr int PATTERN_BOSS7 = 43;
constexpr int PATTERN_SIDE_SWEEP = 23;
constexpr int PATTERN_RISERS = 52;
constexpr int HOLD = 59;  // the spell states act once var_c is past it

enum Boss7State {
  B7_ENTRANCE = 0,
  B7_ARRIVED = 1,
  B7_SETUP = 2,
  B7_DASH = 3,
  B7_SPELL0 = 4,
  B7_SPELL1 = 5,
  B7_SPELL2 = 6,
  B7_RISERS = 7,  // only a stage script starts it
  B7_SPELL3 = 8,
  B7_LINES = 10,  // only a stage script starts it
  B7_RING = 11,
};

bool is_pose_base(int base) { return base == 4 || base == 8 || base == 12 || base == 16; }

void start_pose(GameObject& o, int base) {
  o.anim_frame = 0;
  o.anim_base = base;
  o.anim_period = 0;
  o.timer = 10;
  play_se(SE_SWING);
}

// A pose shows its frames for 10, 4, 4 and 60 frames, then the boss falls
// back to its idle animation (or, in the scripted line states, to a held
// stance).
void step_pose(GameObject& o) {
  if (o.anim_period != 0) return;
  o.timer -= 1;
  if (o.timer >= 1) return;
  o.anim_frame += 1;
  if (is_pose_base(o.anim_base) && (o.anim_frame == 1 || o.anim_frame == 2)) {
    o.timer = 4;
  } else if (is_pose_base(o.anim_base) && o.anim_frame == 3) {
    o.timer = 60;
  } else if (o.var_a == B7_LINES || o.var_a == B7_RING) {
    o.anim_frame = 0;
    o.anim_frames = 1;
    o.anim_base = 12;
    o.anim_period = 60;
  } else {
    o.anim_frame = 0;
    o.anim_base = 0;
    o.anim_period = 4;
  }
}

void settle_shot(GameObject* s, int anim_base) {
  if (s == nullptr) return;
  s->anim_base = anim_base;
  s->rotation = 0;
  s->rotation_speed = 0;
}

// The explosion shows the boss's last frame; the posed frames are drawn off
// centre, so the graphic's centre follows the frame the boss died in.
void centre_graphic_on_pose(int frame) {
  GraphicEntry& g = g_graphics[OBJ_BOSS07];
  if (frame == 5 || frame == 9) {
    g.centre_x = 216;
    g.centre_y = 520;
  } else if (frame == 6 || frame == 10) {
    g.centre_x = 216;
    g.centre_y = 312;
  } else if (frame >= 12 && frame <= 19) {
    g.centre_x = 456;
    g.centre_y = 288;
  }
}

void death_step(const GameObject& remains) {
  // The large shots and the side sweepers vanish outright; the boss's
  // ordinary shots turn into vanish effects with the common step.
  free_all_of_type(OBJ_BULLET_LARGE_A);
  free_all_of_type(OBJ_BULLET_PROGRAMMED);
  boss_death_step(remains, true, {});
  centre_graphic_on_pose(remains.anim_base + remains.anim_frame);
  cancel_bullets(OBJ_BULLET_SMALL_A, OBJ_BULLET_PROGRAMMED, -1, -1, -1);
}

void run_setup(int slot, GameObject& o, Point c) {
  declare_spell(BOSS_NUMBER, 0);
  start_boss_program(o, PATTERN_BOSS7, 20);
  o.var_a = B7_SPELL0;
  o.var_c = 0;
  o.age = 0;
  create_orbit_particles(slot, 4, c.x, c.y, o.z);
}

// Five shots from one side of the boss at the player and four points round
// her; the sound goes with the fifth.
void fire_side_fan(const GameObject& o, Point from, Point pc, const Point (&offsets)[5],
                   int anim_base) {
  for (int i = 0; i < 5; ++i) {
    GameObject* s = fire_aimed(OBJ_BULLET_SMALL_A, g_bullet_rank, from, o.z,
                               {pc.x + offsets[i].x, pc.y + offsets[i].y}, g_player.z);
    if (s == nullptr) continue;
    s->anim_base = anim_base;
    if (i == 4) play_se(o.shot_sound);
  }
}

// Returns false when no course to the dash target exists: the rest of the
// frame is then skipped.
bool start_dash(GameObject& o, Point c, Point pc) {
  struct Dash {
    int dx, dy, entry;
  };
  constexpr Dash kDashes[4] = {{-160, -400, 40}, {160, -400, 55}, {-400, 0, 70}, {400, 0, 85}};
  const Dash& d = kDashes[KitRandom(3)];
  int vz = 0, heading = 0, speed = 0;
  if (compute_heading_to_target(g_bullet_rank, c.x, c.y, o.z, pc.x + d.dx, pc.y + d.dy, g_player.z,
                                &vz, &heading, &speed) == -1)
    return false;
  o.vx = 0;
  o.vy = 0;
  o.vz = vz;
  o.heading = heading;
  o.speed = speed;
  o.var_a = B7_DASH;
  start_boss_program(o, PATTERN_BOSS7, d.entry);
  return true;
}

void run_spell0(GameObject& o, Point c, Point pc) {
  o.var_c += 1;
  if (o.var_c <= HOLD) return;
  if (o.var_c % 30 == 0) {
    constexpr Point kRight[5] = {{0, 0}, {-280, -280}, {280, -280}, {-280, 280}, {280, 280}};
    fire_side_fan(o, {c.x + 800, c.y}, pc, kRight, 0);
  }
  if (o.var_c % 30 == 8) {
    constexpr Point kLeft[5] = {{0, 0}, {0, -500}, {0, 500}, {-500, 0}, {500, 0}};
    fire_side_fan(o, {c.x - 800, c.y}, pc, kLeft, 1);
  }
  if (o.age % 60 == 0 && !start_dash(o, c, pc)) return;
  if (spell_threshold_met(o)) {
    // The first change is a quiet one: no flash, name strip or cut-in.
    finish_spell();
    declare_spell(BOSS_NUMBER, 1);
    cancel_bullets(OBJ_BULLET_SMALL_A, -1, -1, -1, -1);
    o.hp = o.max_hp;
    start_boss_program(o, PATTERN_BOSS7, 23);
    o.guard = 2;
    o.var_a = B7_SPELL1;
    o.age = 23;
    o.var_c = 0;
    mark_declaration(o);
  }
}

// Nine shots on a line through the player, 300 apart, in the given order;
// the ends of the line get their own look.
void fire_line(const GameObject& o, Point c, Point pc, int first_k, int step, int first_base,
               int last_base, int middle_base) {
  GameObject* last = nullptr;
  for (int n = 0; n < 9; ++n) {
    const int k = first_k + step * n;
    last = fire_aimed(OBJ_BULLET_SMALL_B, g_bullet_rank, c, o.z, {pc.x + 300 * k, pc.y}, g_player.z);
    settle_shot(last, n == 0 ? first_base : n == 8 ? last_base : middle_base);
  }
  if (last != nullptr) play_se(o.shot_sound);
}

void run_spell1(int slot, GameObject& o, Point c, Point pc) {
  o.var_c += 1;
  if (o.var_c <= HOLD) return;
  o.guard = 0;
  const int t = o.age % 60;
  if (t == 0) start_pose(o, 12);
  if (t == 10) fire_line(o, c, pc, -4, 1, 0, 2, 1);
  if (t == 30) start_pose(o, 16);
  if (t == 40) fire_line(o, c, pc, 4, -1, 5, 3, 4);
  if (spell_threshold_met(o)) {
    finish_spell();
    declare_spell(BOSS_NUMBER, 2);
    cancel_bullets(OBJ_BULLET_SMALL_B, -1, -1, -1, -1);
    o.hp = o.max_hp;
    o.var_a = B7_SPELL2;
    o.age = 1;
    o.guard = 2;
    create_aura(slot, c.x, c.y, o.z + 1, 5.0, 2, 1);
    mark_declaration(o);
    free_spell_strips();
    create_spell_strips(0);
    o.var_c = 0;
    start_cutin(1, 4);
  }
}

// A column of side sweepers, one per depth speed from the rank down to 1.
void fire_sweeper_column(const GameObject& o, Point c, Point at, int anim_base, int first_step) {
  for (int s = g_bullet_rank; s >= 1; --s) {
    GameObject* b = fire_aimed(OBJ_BULLET_PROGRAMMED, s, c, o.z, at, g_player.z);
    if (b == nullptr) continue;
    b->anim_base = anim_base;
    start_boss_program(*b, PATTERN_SIDE_SWEEP, first_step);
  }
}

void run_spell2(int slot, GameObject& o, Point c, Point pc) {
  o.var_c += 1;
  if (o.var_c <= HOLD) return;
  o.guard = 0;
  const int period = std::max(22, (16 - g_bullet_rank) * 5);
  const int half = period / 2;
  const int t = o.age % period;
  if (t == 0) start_pose(o, 12);
  if (t == 10) fire_sweeper_column(o, c, {10240 - pc.x, pc.y}, 0, 90);
  if (t == half) start_pose(o, 16);
  if (t == half + 10) fire_sweeper_column(o, c, {-5120 - pc.x, pc.y}, 1, 95);
  if (spell_threshold_met(o)) {
    // Spell 3 is fought on what is left: no refill.
    SpellChange change;
    change.boss_number = BOSS_NUMBER;
    change.next_spell = 3;
    change.cancel = {OBJ_BULLET_PROGRAMMED};
    change.refill = false;
    change.next_state = B7_SPELL3;
    change.hold = 0;
    change.name_frame = 2;
    change.cutin_style = 1;
    change.cutin_edge = 4;
    boss_spell_change(slot, change);
    o.age = 1;
  }
}

void fire_fan_columns(const GameObject& o, Point c, Point pc, bool outward) {
  for (int n = 0; n < 7; ++n) {
    const int i = outward ? 6 - n : n;
    spawn_shot_column(OBJ_BULLET_SMALL_A, 2, g_bullet_rank, c.x, c.y, o.z, pc.x - 1200 + 400 * i,
                      pc.y, g_player.z, outward ? i + 1 : 7 - i, 10);
  }
  play_se(o.shot_sound);
}

void run_spell3(GameObject& o, Point c, Point pc) {
  o.var_c += 1;
  if (o.var_c <= HOLD) return;
  o.guard = 0;
  const int period = std::max(22, (16 - g_bullet_rank) * 10);
  const int t = o.age % period;
  if (t == 0) {
    start_pose(o, 4);
    fire_fan_columns(o, c, pc, true);
  }
  if (t == period / 2) {
    start_pose(o, 8);
    fire_fan_columns(o, c, pc, false);
  }
}

void fire_risers(const GameObject& o, Point c) {
  for (int n = 0; n < 2; ++n) {
    const int x = KitRandom(2560);
    GameObject* s = fire_aimed(OBJ_BULLET_PROGRAMMED, g_bullet_rank, c, o.z, {x, 1792}, g_player.z);
    if (s == nullptr) continue;
    settle_shot(s, 2);
    start_boss_program(*s, PATTERN_RISERS, 50 + 10 * KitRandom(1));
  }
  play_se(o.shot_sound);
}

void run_risers(GameObject& o, Point c) {
  o.var_c += 1;
  if (o.var_c <= HOLD) return;
  o.guard = 0;
  const int period = std::max(22, (16 - g_bullet_rank) * 5);
  const int half = period / 2;
  const int t = o.age % period;
  if (t == 0) start_pose(o, 4);
  if (t == 10 || t == half + 10) fire_risers(o, c);
  if (t == half) start_pose(o, 8);
}

void run_lines(int slot, GameObject& o, Point c, Point pc) {
  o.var_c += 1;
  if (o.var_c < 40) return;
  const int t = o.var_c % 80;
  if (t == 0) start_pose(o, 12);
  if (t >= 10 && t <= 34 && (t - 10) % 4 == 0) {
    const int dx = -1920 + 640 * ((t - 10) / 4);
    GameObject* s = fire_aimed(OBJ_BULLET_SMALL_A, g_bullet_rank, {c.x + dx, c.y}, o.z, pc, g_player.z);
    if (s != nullptr) s->anim_base = 0;
  }
  if (t == 40) start_pose(o, 16);
  if (t >= 50 && t <= 74 && (t - 50) % 4 == 0) {
    const int dx = 1920 - 640 * ((t - 50) / 4);
    GameObject* s = fire_aimed(OBJ_BULLET_SMALL_A, g_bullet_rank, {c.x + dx, c.y}, o.z, pc, g_player.z);
    if (s != nullptr) s->anim_base = 1;
  }
  if (spell_threshold_met(o)) {
    // The strips of the scripted spell before are left to the script.
    finish_spell();
    declare_spell(BOSS_NUMBER, 5);
    cancel_bullets(OBJ_BULLET_SMALL_A, -1, -1, -1, -1);
    o.var_a = B7_RING;
    o.var_c = -60;
    o.age = 1;
    o.guard = 2;
    create_aura(slot, c.x, c.y, o.z + 1, 5.0, 2, 1);
    mark_declaration(o);
    create_spell_strips(2);
  }
}

// A ring of eight shots round a centre that walks down and to the right
// over ten frames, each aimed at the player's mirror of its place.
void run_ring(GameObject& o, Point c, Point pc) {
  o.var_c += 1;
  if (o.var_c < 0) return;
  o.guard = 0;
  if (o.var_c % 80 == 0) start_pose(o, 12);
  if (o.var_c % 80 == 40) start_pose(o, 16);
  const int t = o.var_c % 40;
  if (t < 10 || t > 19) return;
  if (t == 10) {
    o.store_a = c.x;
    o.store_b = c.y - 2400;
  }
  const int depth_speed = std::max(1, g_bullet_rank / 2);
  for (int a = 0; a < 360; a += 45) {
    int rx = 0, ry = 0;
    rotate_point(o.store_a - c.x, o.store_b - c.y, a, &rx, &ry);
    GameObject* s = fire_aimed(OBJ_BULLET_SMALL_A, depth_speed, {c.x + rx, c.y + ry}, o.z,
                               {pc.x - rx / 8, pc.y - ry / 8}, g_player.z);
    if (s != nullptr) s->anim_base = 0;
  }
  o.store_a -= 240;
  o.store_b += 240;
}

}  // namespace

int update_boss7(int slot) {
  if (boss_is_gone(slot, OBJ_BOSS07)) {
    if (slot < 0 || slot >= OBJECT_POOL_SIZE) return -1;
    const GameObject remains = g_object_pool[slot];  // creations below may reuse the slot
    death_step(remains);
    return -1;
  }
  if (boss_frozen()) return -1;
  GameObject& o = g_object_pool[slot];
  step_pose(o);
  const Point c = centre_of(o);
  const Point pc = player_centre_point();
  switch (o.var_a) {
    case B7_ARRIVED: o.var_a = B7_SETUP; break;
    case B7_SETUP: run_setup(slot, o, c); break;
    case B7_DASH: {
      // Every frame of a dash leaves a fading copy of the boss behind.
      GameObject* f = created(create_object(OBJ_FLASH_A, o.x, o.y, o.z));
      if (f != nullptr) {
        f->anim_frame = o.anim_frame;
        f->anim_base = o.anim_base;
        f->anim_period = o.anim_period;
      }
      o.var_c = 0;
      break;
    }
    case B7_SPELL0: run_spell0(o, c, pc); break;
    case B7_SPELL1: run_spell1(slot, o, c, pc); break;
    case B7_SPELL2: run_spell2(slot, o, c, pc); break;
    case B7_RISERS: run_risers(o, c); break;
    case B7_SPELL3: run_spell3(o, c, pc); break;
    case B7_LINES: run_lines(slot, o, c, pc); break;
    case B7_RING: run_ring(o, c, pc); break;
    default: break;  // the entrance and unknown states do nothing
  }
  return 0;
}

int update_flash(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return -1;
  GameObject& o = g_object_pool[slot];
  o.alpha -= 16;
  if (o.alpha < 1) {
    o.type = 0;
    return -1;
  }
  return 0;
}
