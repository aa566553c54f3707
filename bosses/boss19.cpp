#include "bosses/boss19.h"

#include <algorithm>

#include "bosses/boss_common.h"
#include "bosses/special_bullet.h"
#include "frame/game_state.h"
#include "frame/math.h"
#include "frame/sound.h"
#include "kit/kit_clock.h"
#include "motion/enemy_step.h"
#include "objects/create.h"
#include "objects/object.h"
#include "objects/player_hit.h"
#include "objects/spawners.h"
#include "play/spell_cards.h"

namespace {

constexpr int BOSS_ROW = 19;

GameObject& at(int slot) { return g_object_pool[slot]; }

// The trio's cells: column 0 the leader, 1 and 2 the partners.
int member_slot(int column) { return g_boss_parts[0][column]; }
GameObject* member(int column) { return object_if(member_slot(column), OBJ_BOSS19); }
int column_of(int slot) {
  for (int c = 0; c < 3; ++c)
    if (member_slot(c) == slot) return c;
  return -1;
}

// A shot from `from` at the player's centre moved by (dx, dy), at her depth.
int shoot_at_player(int type, int speed, Point from, int z, int dx = 0, int dy = 0) {
  const Point p = player_centre_point();
  return spawn_aimed_shot(type, speed, from.x, from.y, z, p.x + dx, p.y + dy, g_player.z);
}

void set_frame(int shot, int anim_base) {
  if (shot >= 0) at(shot).anim_base = anim_base;
}

// --- Spell changes ------------------------------------------------------

struct MemberMove {
  int state;
  int pattern;  // -1: the running program is kept
  int step;
  bool reset_age;
};

struct TrioChange {
  int spell;
  BulletTypes cancel;
  int name_frame;
  int picture;
  bool refill;
  MemberMove moves[3];  // leader, partner 1, partner 2
};

const TrioChange kToSpell2 = {
    2, {OBJ_BULLET_SMALL_B}, 0, 3, true,
    {{B19_SWEEPS, -1, 0, true}, {B19_P1_RINGS, 94, 60, true}, {B19_P2_RINGS, 94, 70, true}}};
const TrioChange kToSpell3 = {
    3, {OBJ_BULLET_PROGRAMMED}, 1, 0, true,
    {{B19_SPIRAL, -1, 0, false}, {B19_PARKED, 94, 80, true}, {B19_PARKED, 94, 90, true}}};
const TrioChange kToSpell4 = {
    4, {OBJ_BULLET_PROGRAMMED}, 2, 2, true,
    {{B19_PARKED, 94, 90, true}, {B19_PARKED, 94, 80, true}, {B19_SPINNERS, 95, 0, true}}};
const TrioChange kToSpell5 = {
    5, {OBJ_BULLET_PROGRAMMED}, 3, 1, true,
    {{B19_PARKED, 94, 80, true}, {B19_SPLITTERS, 95, 0, true}, {B19_PARKED, 94, 90, true}}};
const MemberMove kSpell6Moves[3] = {
    {B19_SPECIAL_LEFT, 95, 10, true}, {B19_FANS, 95, 0, true}, {B19_SPECIAL_RIGHT, 95, 20, true}};
const TrioChange kToSpell6FromSpiral = {
    6, {OBJ_BULLET_SMALL_B}, 4, 4, true,
    {kSpell6Moves[0], kSpell6Moves[1], kSpell6Moves[2]}};
const TrioChange kToSpell6FromProgrammed = {
    6, {OBJ_BULLET_PROGRAMMED}, 4, 4, true,
    {kSpell6Moves[0], kSpell6Moves[1], kSpell6Moves[2]}};
const TrioChange kToSpell7 = {
    7, {OBJ_BULLET_SPECIAL, OBJ_BULLET_SMALL_B}, 5, 4, false,
    {{B19_LAST_LEADER, 95, 40, true}, {B19_RAIN, 95, 30, true}, {B19_LAST_P2, 95, 50, true}}};

void change_spell(int slot, const TrioChange& t) {
  const int driver = std::max(column_of(slot), 0);
  const MemberMove& own = t.moves[driver];
  SpellChange c;
  c.boss_number = BOSS_ROW;
  c.next_spell = t.spell;
  c.cancel = t.cancel;
  c.refill = t.refill;
  c.next_state = own.state;
  c.hold = HOLD_SPELL_LONG;
  c.keep_age = !own.reset_age;
  c.name_frame = t.name_frame;
  c.cutin_style = 1;
  c.cutin_edge = 4;
  c.cutin_picture = t.picture;
  boss_spell_change(slot, c);

  for (int col = 0; col < 3; ++col) {
    GameObject* m = member(col);
    if (!m) continue;  // a member already destroyed
    const MemberMove& mv = t.moves[col];
    if (t.refill) m->hp = m->max_hp;
    m->var_a = mv.state;
    m->var_c = HOLD_SPELL_LONG;
    m->guard = 2;
    if (mv.reset_age) m->age = 0;
    if (mv.pattern >= 0) start_boss_program(*m, mv.pattern, mv.step);
  }
}

// The aura ring moves to the member whose hit points count next.
void move_aura_to(int column) {
  GameObject* ring = object_if(g_stage_counters[B19_COUNTER_AURA], OBJ_AURA_RING);
  if (ring && member_slot(column) >= 0) ring->var_a = member_slot(column);
}

void create_satellite(int a_col, int b_col, int frame) {
  const GameObject* a = member(a_col);
  if (!a) return;
  const int s = create_object(OBJ_BOSS19_SATELLITE, a->x, a->y, a->z);
  if (s < 0) return;
  at(s).var_a = member_slot(a_col);
  at(s).var_b = member_slot(b_col);
  at(s).anim_base = frame;
}

void after_change_from(int from_state) {
  switch (from_state) {
    case B19_CROSSES: {
      const int ring = member(0) ? create_boss_aura(member_slot(0)) : -1;
      if (ring >= 0) g_stage_counters[B19_COUNTER_AURA] = ring;
      if (GameObject* leader = member(0)) {
        const Point c = centre_of(*leader);
        // The partners' particles gather at the leader, then drift to them.
        for (int col = 1; col <= 2; ++col)
          if (member(col)) create_orbit_particles(member_slot(col), 4, c.x, c.y, leader->z);
      }
      break;
    }
    case B19_P2_RINGS:
      move_aura_to(2);
      break;
    case B19_P1_RINGS:
      move_aura_to(1);
      break;
    case B19_SPIRAL:
    case B19_SPLITTERS:
    case B19_SPINNERS:
      move_aura_to(1);
      g_stage_counters[B19_COUNTER_SHARED] = 1;
      g_boss_parts[1][0] = -1;
      g_boss_parts[1][1] = -1;
      break;
    case B19_FANS:
      free_counter_object(B19_COUNTER_AURA, OBJ_AURA_RING);
      create_satellite(0, 1, 0);
      create_satellite(1, 2, 1);
      create_satellite(2, 0, 2);
      break;
    default:
      break;
  }
}

// --- Attacks --------------------------------------------------------------

// Spell 1: crosses of five shots at falling speeds.
void fire_crosses(const GameObject& o, Point c) {
  const int r = g_bullet_rank;
  if (o.age % std::max(120 - 10 * r, 30) != 0) return;
  static constexpr int kOffsets[5][2] = {{0, 0}, {1120, 0}, {-1120, 0}, {0, 1120}, {0, -1120}};
  for (int n = r; n >= 2; --n)
    for (const auto& d : kOffsets) set_frame(shoot_at_player(OBJ_BULLET_SMALL_B, n, c, o.z, d[0], d[1]), 11);
  play_se(SE_SHOT_BURST);
}

// One programmed bullet of a sweep toward (store_a, store_b).
void fire_sweep_bullet(GameObject& o, Point c, int frame, int step, int spin) {
  const int s = spawn_aimed_shot(OBJ_BULLET_PROGRAMMED, 2, c.x, c.y, o.z, o.store_a, o.store_b, g_player.z);
  if (s < 0) return;
  at(s).anim_base = frame;
  at(s).rotation_speed = spin;
  start_boss_program(at(s), 96, step);
  play_se(SE_BOSS_SHOT);
}

// Spells 2 (every 10 frames, twelve each way) and 5 (every 5, a sweep in the
// first and third quarters).
void fire_sweeps(GameObject& o, Point c, int every, int half, const int frames[2], const int steps[2]) {
  if (o.var_c % every != 0) return;
  const int r = o.var_c % 240;
  if (r < half) {
    if (r == 0) {
      o.store_a = 0;
      o.store_b = player_centre_point().y;
    }
    fire_sweep_bullet(o, c, frames[0], steps[0], 0);
    o.store_a += 208;
  } else if (r >= 120 && r < 120 + half) {
    if (r == 120) {
      o.store_a = 2560;
      o.store_b = player_centre_point().y;
    }
    fire_sweep_bullet(o, c, frames[1], steps[1], 0);
    o.store_a -= 208;
  }
}

// Spell 2's partners: a ring of eight that fly out, then at the player.
void fire_ring(const GameObject& o, Point c) {
  if (o.var_c % 180 != 0) return;
  for (int j = 0; j < 8; ++j) {
    const int s = create_object(OBJ_BULLET_PROGRAMMED, c.x, c.y, o.z);
    if (s < 0) continue;
    at(s).anim_base = 16;
    at(s).rotation_speed = 0;
    start_boss_program(at(s), 96, 10 + 5 * j);
  }
}

// Spell 3: two arms that wind out to a wide radius and back.
void fire_spiral(GameObject& o, Point c) {
  const int r = g_bullet_rank;
  if (o.var_c % std::max(8 - r, 2) == 0) {
    if (o.var_c == 0) {
      o.store_a = 80;
      o.store_b = 0;
      o.store_c = 12;
    }
    const int a = wrap_angle(o.store_b);
    const int dx = static_cast<int>(o.store_a * g_sin[a]);
    const int dy = static_cast<int>(-g_cos[a] * o.store_a);
    const int frame = o.store_c > 0 ? 11 : 9;
    const int first = spawn_aimed_shot(OBJ_BULLET_SMALL_B, 1, c.x, c.y, o.z, 1280 + dx, 960 + dy, g_player.z);
    set_frame(first, frame);
    set_frame(spawn_aimed_shot(OBJ_BULLET_SMALL_B, 1, c.x, c.y, o.z, 1280 - dx, 960 - dy, g_player.z), frame);
    if (first >= 0) play_se(SE_BOSS_SHOT);
    o.store_a += 20 * o.store_c;
    o.store_b += o.store_c;
    if (o.store_b > 359) {
      o.store_b = 359;
      o.store_c = -o.store_c;
    } else if (o.store_b < 0) {
      o.store_b = 0;
      o.store_c = -o.store_c;
    }
  }
  // A spell drawn out too long gets aimed shots on top.
  if (o.var_c > 7200 && o.var_c % 10 == 0) {
    const int s = shoot_at_player(OBJ_BULLET_SMALL_B, r, c, o.z);
    set_frame(s, 0);
    if (s >= 0) play_se(o.shot_sound);
  }
}

// Spell 4: spinners that trail sparks while far, then fly at the player.
void fire_spinner(const GameObject& o, Point c) {
  if (o.var_c % std::max(3 * (16 - g_bullet_rank), 10) != 0) return;
  const int s = spawn_aimed_shot(OBJ_BULLET_PROGRAMMED, 1, c.x, c.y, o.z, 1280, 960, g_player.z);
  if (s < 0) return;
  GameObject& b = at(s);
  b.anim_base = 23;
  b.rotation_speed = 8;
  start_boss_program(b, 96, 55);
  b.heading = KitRandom(359);
  b.turn_rate = KitRandom(4) - 2;
  b.speed = KitRandom(40) + 10;
  b.accel = 0;
  play_se(SE_FRAME);
}

// Spell 6's leader and partner 2: one special bullet each at a time.
struct SpecialSide {
  int cell;      // column of the boss-part table's row 1
  int offset_x;  // the aim beside the player
  int first_step;
  int late_x;  // the second bullet's fixed target at levels 2 and 3
  int late_step;
};

void fire_special(GameObject& o, Point c, const SpecialSide& side) {
  int& cell = g_boss_parts[1][side.cell];
  const int phase = o.var_c % 600;
  if (cell == -1 && (phase == 20 || phase == 320)) {
    play_se(SE_BEAM);
    int tx, ty, step;
    if (phase == 320 && g_level >= 2) {
      tx = side.late_x;
      ty = 1920;
      step = side.late_step;
    } else {
      const Point p = player_centre_point();
      tx = o.store_a = p.x + side.offset_x;
      ty = o.store_b = p.y - 1200;
      step = side.first_step;
    }
    const int d = std::max(g_bullet_rank / 2, 1);
    const int s = spawn_aimed_shot(OBJ_BULLET_SPECIAL, d, c.x, c.y, o.z, tx, ty, g_player.z);
    if (s >= 0) {
      GameObject& b = at(s);
      b.var_a = SPECIAL_PROGRAM;
      start_boss_program(b, 95, step);
      b.anim_base = 0;
      b.alpha = 100;
      b.blend_mode = 1;
      cell = s;
    }
  }
  // The bullet's depth trail starts at the member that fired it.
  if (GameObject* b = object_if(cell, OBJ_BULLET_SPECIAL)) {
    b->store_a = o.x;
    b->store_b = o.y;
    b->store_c = o.z;
  } else {
    cell = -1;
  }
}

// Spell 6's partner 1: fans of aimed shots at falling speeds.
void fire_fans(const GameObject& o, Point c) {
  if (o.age % std::max(120 - 10 * g_bullet_rank, 30) != 0) return;
  int n = g_bullet_rank;
  for (int j = 0; j < 8 && n > 1; ++j, --n) set_frame(shoot_at_player(OBJ_BULLET_SMALL_B, n, c, o.z), j);
  play_se(SE_SHOT_BURST);
}

// Spell 7's partner 1: rain from above the screen's middle.
void fire_rain(const GameObject& o) {
  if (o.age % std::max(12 - g_bullet_rank, 4) != 0) return;
  const int y = KitRandom(1920);
  const int x = KitRandom(2560);
  const int s = spawn_aimed_shot(OBJ_BULLET_SMALL_B, 1, 1280, -800, o.z, x, y, g_focal_depth);
  if (s < 0) return;
  static constexpr int kFrames[3] = {0, 1, 3};
  at(s).anim_base = kFrames[KitRandom(2)];
  play_se(SE_BOSS_SHOT);
}

// From spell 6 on, damage to any member counts against all three.
void share_hit_points() {
  int lowest = 999;
  for (int col = 0; col < 3; ++col) {
    const GameObject* m = member(col);
    lowest = std::min(lowest, m ? m->hp : 0);
  }
  // Only live members are written: a cell whose slot now holds something
  // else is not ours to touch.
  for (int col = 0; col < 3; ++col)
    if (GameObject* m = member(col)) m->hp = lowest;
}

// Whether a member in this state is still fighting (or about to).
bool fighting(int state) {
  switch (state) {
    case B19_SETUP:
    case B19_CROSSES:
    case B19_SWEEPS:
    case B19_SPIRAL:
    case B19_SPECIAL_LEFT:
    case B19_LAST_LEADER:
    case B19_P1_RINGS:
    case B19_SPLITTERS:
    case B19_FANS:
    case B19_RAIN:
    case B19_P2_RINGS:
    case B19_SPINNERS:
    case B19_SPECIAL_RIGHT:
    case B19_LAST_P2:
      return true;
    default:
      return false;
  }
}

// A member destroyed outright while the others wait parked (or have not yet
// arrived) would leave nobody to carry the fight on, and the stage could
// never end: the waiting members then fall with it, through their own
// death steps in the next frames.
void end_fight_if_nobody_fights() {
  for (int col = 0; col < 3; ++col)
    if (const GameObject* m = member(col); m && fighting(m->var_a)) return;
  for (int col = 0; col < 3; ++col)
    if (GameObject* m = member(col)) m->hp = 0;
}

const int kSweepFrames[2] = {19, 20};
const int kSweepSteps[2] = {0, 5};
const int kSplitFrames[2] = {16, 17};
const int kSplitSteps[2] = {65, 70};
const SpecialSide kLeftSide = {0, -1200, 65, 1920, 75};
const SpecialSide kRightSide = {1, 1200, 60, 640, 70};

}  // namespace

int create_boss19_trio(int x, int y, int z) {
  struct Member {
    int var_a, anim_base, entry, particle_frame;
  };
  static constexpr Member kMembers[3] = {
      {B19_ENTRANCE, 0, 0, 3}, {B19_P1_ENTRANCE, 8, 30, 1}, {B19_P2_ENTRANCE, 4, 40, 2}};
  for (int i = 0; i < 3; ++i) {
    const int s = create_object(OBJ_BOSS19, x, y, z);
    g_boss_parts[0][i] = s;
    if (s < 0) continue;  // the others are still made
    GameObject& m = at(s);
    if (i > 0) {
      m.var_a = kMembers[i].var_a;
      m.anim_base = kMembers[i].anim_base;
    }
    start_boss_program(m, 94, kMembers[i].entry);
    const int p = create_object(OBJ_ORBIT_PARTICLE, m.x, m.y, m.z);
    if (p < 0) continue;
    at(p).var_a = s;
    at(p).var_b = OBJ_BOSS19;
    at(p).rotation_speed = 0;
    at(p).anim_base = kMembers[i].particle_frame;
  }
  return g_boss_parts[0][0];
}

int update_boss19(int slot) {
  if (boss_is_gone(slot, OBJ_BOSS19)) {
    const GameObject remains = at(slot);
    // The spell is settled once, by partner 1's cell: the three fall
    // together in the last spell.
    boss_death_step(remains, slot == member_slot(1), {OBJ_BULLET_SMALL_B});
    end_fight_if_nobody_fights();
    return -1;
  }
  if (boss_frozen()) return -1;
  if (g_stage_counters[B19_COUNTER_SHARED] == 1) share_hit_points();

  GameObject& o = at(slot);
  const Point c = centre_of(o);
  const TrioChange* change = nullptr;

  switch (o.var_a) {
    case B19_ENTRANCE:
      g_stage_counters[B19_COUNTER_SHARED] = 0;
      return 0;
    case B19_SETUP: {
      boss_setup(slot, BOSS_ROW, 1, B19_CROSSES, HOLD_SETUP);
      const Point p = player_centre_point();
      o.store_a = p.x;
      o.store_b = p.y - 1100;
      o.store_c = g_player.z;
      return 0;
    }
    case B19_CROSSES:
    case B19_SWEEPS:
    case B19_P1_RINGS:
    case B19_P2_RINGS:
    case B19_SPIRAL:
    case B19_SPLITTERS:
    case B19_SPINNERS:
    case B19_SPECIAL_LEFT:
    case B19_FANS:
    case B19_SPECIAL_RIGHT:
    case B19_LAST_LEADER:
    case B19_RAIN:
    case B19_LAST_P2:
      break;
    default:
      return 0;  // entering or parked partners
  }

  o.var_c += 1;
  if (o.var_c < 0) return 0;
  // The first spell's guard is lowered by the entrance program.
  if (o.var_a != B19_CROSSES) o.guard = 0;

  switch (o.var_a) {
    case B19_CROSSES:
      fire_crosses(o, c);
      change = &kToSpell2;
      break;
    case B19_SWEEPS:
      fire_sweeps(o, c, 10, 120, kSweepFrames, kSweepSteps);
      change = &kToSpell3;
      break;
    case B19_P1_RINGS:
      fire_ring(o, c);
      change = &kToSpell5;
      break;
    case B19_P2_RINGS:
      fire_ring(o, c);
      change = &kToSpell4;
      break;
    case B19_SPIRAL:
      fire_spiral(o, c);
      change = &kToSpell6FromSpiral;
      break;
    case B19_SPLITTERS:
      fire_sweeps(o, c, 5, 60, kSplitFrames, kSplitSteps);
      change = &kToSpell6FromProgrammed;
      break;
    case B19_SPINNERS:
      fire_spinner(o, c);
      change = &kToSpell6FromProgrammed;
      break;
    case B19_SPECIAL_LEFT:
      fire_special(o, c, kLeftSide);
      break;
    case B19_SPECIAL_RIGHT:
      fire_special(o, c, kRightSide);
      break;
    case B19_FANS:
      fire_fans(o, c);
      change = &kToSpell7;  // the only test of the shared hit points
      break;
    case B19_RAIN:
      fire_rain(o);
      break;
    default:
      break;  // the last spell's leader and partner 2 only count
  }

  if (change && spell_threshold_met(o)) {
    const int from = o.var_a;
    change_spell(slot, *change);
    after_change_from(from);
  }
  return 0;
}

int update_boss19_satellite(int slot) {
  GameObject& o = at(slot);
  if (turn_and_animate(o)) return -1;
  if (boss_frozen()) return -1;
  const GameObject* a = object_if(o.var_a, OBJ_BOSS19);
  const GameObject* b = object_if(o.var_b, OBJ_BOSS19);
  // The link needs both ends; the members fall within two frames of each
  // other, and a link to a reused slot would point anywhere.
  if (!a || !b) {
    o.type = 0;
    return -1;
  }
  if (a->guard == 0 && o.scale < 1.0) o.scale += 0.005;
  o.x = (a->x + b->x) / 2;
  o.y = (a->y + b->y) / 2;
  o.z = a->z;
  o.rotation = (get_direction(a->x, a->y, b->x, b->y) + 90) % 360;
  return 0;
}

int update_boss19_first_form(int slot) {
  if (boss_is_gone(slot, OBJ_BOSS19_FIRST_FORM)) {
    const GameObject remains = at(slot);
    // The parts vanish rather than die, so none fires its parting shot.
    cancel_bullets(OBJ_BULLET_SMALL_B, OBJ_BOSS19_CHAIN_A, OBJ_BOSS19_CHAIN_B, OBJ_BOSS19_CHAIN_C,
                   OBJ_BOSS19_CHAIN_D);
    finish_spell();
    const Point c = centre_of(remains);
    create_boss19_trio(c.x, c.y, remains.z);
    g_stage_counters[COUNTER_SPELL_FLASH] = -1;
    g_stage_counters[COUNTER_SPELL_NAME] = -1;
    return -1;
  }
  if (boss_frozen()) return -1;

  GameObject& o = at(slot);
  if (o.guard != 0 || o.z <= 100) return 0;
  const int phase = o.age % 80;
  if (phase < 1 || phase > 19 || o.age % 3 != 0) return 0;
  if (g_bullet_rank <= 4) g_bullet_rank += 1;
  if (shoot_at_player(OBJ_BULLET_SMALL_B, g_bullet_rank, centre_of(o), o.z) >= 0) play_se(o.shot_sound);
  return 0;
}

int update_boss19_part(int slot) {
  GameObject& o = at(slot);
  if (turn_and_animate(o)) return -1;
  if (boss_frozen()) return -1;

  const Point c = centre_of(o);
  if (o.hp <= 0) {
    // Shot down: it vanishes with its note and a parting shot at the player.
    create_object(OBJ_BULLET_VANISH, c.x, c.y, o.z);
    play_se(109 - o.var_a);
    const int s = shoot_at_player(OBJ_BULLET_SMALL_B, g_bullet_rank, c, o.z);
    if (s >= 0) {
      at(s).anim_base = 16 + KitRandom(6);
      at(s).rotation_speed = 0;
    }
    g_score += o.score_value;
    if (g_lock_target == slot) g_lock_target = -1;
    o.type = 0;
    return -1;
  }

  play_object_se(slot);
  const GameObject* giant = object_if(o.var_b, OBJ_BOSS19_FIRST_FORM);
  if (!giant) {
    // No giant to turn round (its death cancels the parts, so this is a part
    // whose giant never came or whose slot was reused): it vanishes.
    create_object(OBJ_BULLET_VANISH, c.x, c.y, o.z);
    if (g_lock_target == slot) g_lock_target = -1;
    o.type = 0;
    return -1;
  }
  const Point g = centre_of(*giant);
  o.guard = giant->guard;
  const int a = wrap_angle(static_cast<int>(o.store_c * 22.5 + (o.age % 360) + 0.5));
  o.x = g.x + static_cast<int>(o.store_a * g_sin[a]);
  o.y = g.y + o.store_b;
  o.z = giant->z + static_cast<int>(-g_cos[a] * 15);
  move_object(slot);
  // One of 32 views, by the part's place on its ring; the lower rings' views
  // follow the upper rings'.
  o.anim_base = (o.var_a >= 4 ? 32 : 0) + ((a + 438) % 360) * 32 / 360;
  return 0;
}
