#include "bosses/boss12.h"

#include <algorithm>

#include "bosses/boss_common.h"
#include "bosses/boss_shots.h"
#include "bosses/late_boss_steps.h"
#include "frame/game_state.h"
#include "frame/graphics.h"
#include "frame/sound.h"
#include "kit/kit_clock.h"
#include "motion/enemy_step.h"
#include "motion/reference_points.h"
#include "objects/create.h"
#include "objects/spawners.h"
#include "play/spell_cards.h"

namespace {

constexpr int BOSS_NUMBER = 12;
constexpr int PATTERN_BOSS12 = 19;
constexpr int CORE_COLUMN = 8;     // g_boss_parts[0][8]: the core's slot
constexpr int LINKS_PER_LEG = 6;   // rows 1 to 4 of the part table, one per leg
constexpr int COLLAPSE_DELAY = 6;  // a part explodes on the 7th frame of its count
constexpr int GROUND = 1920;

enum Boss12State { B12_IDLE = 0, B12_SETUP = 1, B12_SPELL1 = 4, B12_SPELL2 = 5, B12_SPELL3 = 6 };

// Poses of the first form's parts.
enum Pose {
  POSE_CORE = 0,
  POSE_BODY = 10,       // moves by its own program through update_enemy
  POSE_BODY_BOXED = 11,
  POSE_LEG_FIRST = 20,
  POSE_LEG_LAST = 23,
  POSE_LINK_BOXED = 30,
  POSE_LINK_PLACED = 31,
};

// The pose group of a pose, -1 for a pose without one.
int pose_group(int pose) {
  if (pose == POSE_CORE) return 0;
  if (pose == POSE_BODY || pose == POSE_BODY_BOXED) return 1;
  if (pose >= POSE_LEG_FIRST && pose <= POSE_LEG_LAST) return 2;
  if (pose == POSE_LINK_BOXED || pose == POSE_LINK_PLACED) return 3;
  return -1;
}

struct Size {
  int w = 0;
  int h = 0;
};

// The size of a pose group kept in the posed set's ints 10k + 5 and 10k + 6.
Size group_size(int group) {
  if (group < 0) return {};
  const GraphicEntry& g = g_graphics[OBJ_BOSS12_FIRST_FORM];
  return {graphic_int(g, 10 * group + 5), graphic_int(g, 10 * group + 6)};
}

Point part_centre(const GameObject& o, Size s) { return {o.x + s.w / 2, o.y + s.h / 2}; }

void stop_in_place(GameObject& o) {
  o.vx = 0;
  o.vy = 0;
  o.vz = 0;
  o.speed = 0;
  o.program_pattern = 0;
  o.program_step = -1;
  o.program_wait = 999;
}

// Keeps a part's centre within r of its anchor, bouncing it back inward.
void rattle_in_box(GameObject& o, Point c, Size s, Point anchor, int r) {
  if (c.x < anchor.x - r) {
    o.x = anchor.x - r - s.w / 2;
    o.vx = 8;
  } else if (c.x > anchor.x + r) {
    o.x = anchor.x + r - s.w / 2;
    o.vx = -8;
  }
  if (c.y < anchor.y - r) {
    o.y = anchor.y - r - s.h / 2;
    o.vy = 8;
  } else if (c.y > anchor.y + r) {
    o.y = anchor.y + r - s.h / 2;
    o.vy = -8;
  }
}

// A leg stands on the ground line and strings its six links on the line
// from itself up toward its parent.
void place_links(const GameObject& leg, int leg_centre_x, const GameObject& parent) {
  const Size body = group_size(1);
  const Size link = group_size(3);
  const int qx = parent.x + body.w / 2;
  const int qy = parent.y + body.h / 2;
  const int row = leg.var_b - 19;
  for (int i = 0; i < LINKS_PER_LEG; ++i) {
    GameObject* l = object_if(g_boss_parts[row][i], OBJ_BOSS12_FIRST_FORM);
    if (l == nullptr) continue;
    l->x = ((qx - leg_centre_x) * (i + 1)) / 7 + leg_centre_x - link.w / 2;
    l->y = ((qy - leg.y) * (i + 1)) / 7 + leg.y - link.h / 2;
    l->z = ((parent.z - leg.z) * (i + 1)) / 7 + leg.z;
  }
}

void run_core(GameObject& o, Point c) {
  if ((o.age / 60) % 2 == 0) {
    o.anim_base = 0;  // closed: shots only clang on it
    o.guard = 2;
    return;
  }
  o.anim_base = 1;
  o.guard = 0;
  if (o.age % 10 != 0) return;
  GameObject* s = fire_aimed(OBJ_BULLET_LARGE_B, g_bullet_rank, c, o.z, player_centre_point(), g_player.z);
  if (s != nullptr) play_se(o.shot_sound);
}

// --- Boss -------------------------------------------------------------

void fire_cross(const GameObject& o, Point c, Point pc) {
  struct Arm {
    int first;   // residue of the first shot
    int dx, dy;  // offset of the first shot; the fifth is at minus that
    int anim_base;
  };
  // Four strokes of five shots, 4 frames apart, each sweeping through the
  // player's centre.
  constexpr Arm kArms[4] = {{0, 800, 800, 0}, {20, -800, 800, 0}, {60, 800, 0, 1}, {80, 0, 800, 1}};
  const int t = o.var_c % 120;
  for (const Arm& arm : kArms) {
    if (t < arm.first || t > arm.first + 16 || (t - arm.first) % 4 != 0) continue;
    const int n = (t - arm.first) / 4;  // 0..4: from +1 to -1 times the offset
    const Point at{pc.x + arm.dx - arm.dx / 2 * n, pc.y + arm.dy - arm.dy / 2 * n};
    GameObject* s = fire_aimed(OBJ_BULLET_SMALL_B, std::max(1, g_bullet_rank / 2), c, o.z, at, g_player.z);
    if (s == nullptr) continue;
    s->anim_base = arm.anim_base;
    play_se(o.shot_sound);
  }
}

void run_spell1(int slot, GameObject& o, Point c, Point pc) {
  o.var_c += 1;
  if (o.var_c < 0) return;
  fire_cross(o, c, pc);
  if (spell_threshold_met(o)) {
    SpellChange change;
    change.boss_number = BOSS_NUMBER;
    change.next_spell = 2;
    change.cancel = {OBJ_BULLET_SMALL_B};
    change.next_state = B12_SPELL2;
    change.hold = HOLD_SPELL_SHORT;
    change.name_frame = 0;
    change.cutin_style = 1;
    change.cutin_edge = 4;
    boss_spell_change(slot, change);
    create_boss_aura(slot);
  }
}

// A slanted bar of three shots sweeping across the field.
void run_sweep(GameObject& o) {
  if (o.var_c % 120 >= 70) return;
  if (o.var_c % 120 == 0) {
    o.var_b = KitRandom(3);
    o.store_a = o.var_b % 2 == 0 ? 0 : 2560;
    o.store_b = 960;
    play_se(SE_BEAM);
  }
  const bool rising = o.var_b == 0 || o.var_b == 3;
  const int sx = rising ? 580 : -580;
  const Point c = centre_of(o);
  const Point aim{o.store_a, o.store_b};
  fire_aimed(OBJ_BULLET_LARGE_B, g_bullet_rank, c, o.z, aim, g_player.z);
  fire_aimed(OBJ_BULLET_LARGE_B, g_bullet_rank, c, o.z, {aim.x + sx, aim.y - 480}, g_player.z);
  fire_aimed(OBJ_BULLET_LARGE_B, g_bullet_rank, c, o.z, {aim.x - sx, aim.y + 480}, g_player.z);
  if (o.var_b % 2 == 0) {
    if (o.store_a < 2460) o.store_a += 8 * g_bullet_rank;
  } else {
    if (o.store_a > 100) o.store_a -= 8 * g_bullet_rank;
  }
}

void run_spell2(int slot, GameObject& o) {
  o.var_c += 1;
  if (o.var_c < 0) return;
  o.guard = 0;
  run_sweep(o);
  if (spell_threshold_met(o)) {
    // Spell 3 is fought on what is left, behind a growing glow.
    SpellChange change;
    change.boss_number = BOSS_NUMBER;
    change.next_spell = 3;
    change.cancel = {OBJ_BULLET_LARGE_B};
    change.refill = false;
    change.next_state = B12_SPELL3;
    change.hold = HOLD_SPELL_SHORT;
    change.keep_age = true;
    change.name_frame = 1;
    change.cutin_style = 1;
    change.cutin_edge = 4;
    boss_spell_change(slot, change);
    const Point c = centre_of(o);
    GameObject* glow = created(create_object(OBJ_BLAST_ZONE, c.x, c.y, o.z));
    if (glow != nullptr) {
      glow->var_a = slot;
      glow->var_b = OBJ_BOSS12;
      glow->store_a = 0;
      glow->store_b = 0;
      glow->store_c = 2;
    }
  }
}

// One obstacle standing on the ground line with a hanging partner above it.
void place_obstacle_pair(int x) {
  const int w = type_width(OBJ_GROUND_OBSTACLE_B);
  const int h = type_height(OBJ_GROUND_OBSTACLE_B);
  GameObject* low = created(create_object(OBJ_GROUND_OBSTACLE_B, x - w / 2, GROUND - h, g_focal_depth - 10));
  if (low == nullptr) return;
  GameObject* high = created(create_object(OBJ_GROUND_OBSTACLE_C, low->x - 960, low->y - 1144, g_focal_depth - 10));
  if (high == nullptr) return;
  const int w3 = type_width(OBJ_GROUND_OBSTACLE_C);
  const int h3 = type_height(OBJ_GROUND_OBSTACLE_C);
  high->hit_x0 = w3 / 4;
  high->hit_y0 = h3 / 3;
  high->hit_x1 = 3 * w3 / 4;
  high->hit_y1 = 2 * h3 / 3;
}

// On stage 14 the world slows to a stop and backs away, with obstacles
// coming at the player from both sides.
void run_stage14_extras(const GameObject& o) {
  if (g_scroll_z >= 0 && o.var_c % 15 == 0) g_scroll_z -= 1;
  if (o.var_c % 60 == 0) {
    place_obstacle_pair(-2560);
    place_obstacle_pair(5120);
  }
}

// A wall of 48 bullets on a grid, one cell left open.
void fire_grid(GameObject& o, Point c, int period) {
  const int hole = KitRandom(47);
  const int parity = (o.var_c / period) % 2;
  for (int row = 0; row < 6; ++row) {
    for (int column = 0; column < 8; ++column) {
      if (8 * row + column == hole) continue;
      const Point at{320 * column + 160, 320 * row + 160};
      GameObject* s = fire_aimed(OBJ_BULLET_PROGRAMMED, 2, c, o.z, at, 150);
      if (s == nullptr) continue;
      s->anim_base = parity;
      s->rotation = KitRandom(359);
      s->rotation_speed = 10;
      start_boss_program(*s, PATTERN_BOSS12, 90);
      s->store_a = at.x;
      s->store_b = at.y;
      s->store_c = 150;
    }
  }
  play_se(SE_SHOT_BURST);
}

void run_spell3(GameObject& o, Point c, Point pc) {
  if (g_stage == 14) run_stage14_extras(o);
  o.var_c += 1;
  if (o.var_c < 0) return;
  o.guard = 0;
  const int period = std::max(22, 10 * (16 - g_bullet_rank));
  if (o.var_c % period == 0) fire_grid(o, c, period);
  if (o.var_c > 7200 && o.var_c % 10 == 0) {
    fire_at_player(o, OBJ_BULLET_SMALL_B, c, pc, 0);
  }
}

}  // namespace

int update_boss12(int slot) {
  if (boss_is_gone(slot, OBJ_BOSS12)) {
    if (slot < 0 || slot >= OBJECT_POOL_SIZE) return -1;
    const GameObject remains = g_object_pool[slot];  // creations below may reuse the slot
    // The glow goes with the boss by itself, through its attach step.
    boss_death_step(remains, true,
                    {OBJ_BULLET_SMALL_B, OBJ_BULLET_PROGRAMMED, OBJ_GROUND_OBSTACLE_B, OBJ_GROUND_OBSTACLE_C});
    return -1;
  }
  if (boss_frozen()) return -1;
  GameObject& o = g_object_pool[slot];
  const Point c = centre_of(o);
  const Point pc = player_centre_point();
  switch (o.var_a) {
    case B12_SETUP:
      boss_setup(slot, BOSS_NUMBER, 1, B12_SPELL1, HOLD_SETUP);
      o.store_a = pc.x;
      o.store_b = pc.y - 1100;
      o.store_c = g_player.z;
      break;
    case B12_SPELL1: run_spell1(slot, o, c, pc); break;
    case B12_SPELL2: run_spell2(slot, o); break;
    case B12_SPELL3: run_spell3(o, c, pc); break;
    default: break;  // idle while the entrance program runs; unknown states
  }
  return 0;
}

int update_boss12_first_form(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return -1;
  if (boss_frozen()) return -1;
  GameObject& o = g_object_pool[slot];
  if (o.type != OBJ_BOSS12_FIRST_FORM) return -1;
  // No generic step runs for these parts (but for the bodies): their hit
  // sounds are played here.
  if (o.hp > 0) play_object_se(slot);

  const int pose = o.var_b;
  const Size size = group_size(pose_group(pose));
  const Point c = part_centre(o, size);
  const GameObject* parent =
      o.var_a >= 0 && o.var_a < OBJECT_POOL_SIZE ? &g_object_pool[o.var_a] : nullptr;
  Point pcentre{};
  if (parent != nullptr) pcentre = part_centre(*parent, group_size(pose_group(parent->var_b)));

  if (pose == POSE_CORE && o.hp <= 0) {
    const int z = o.z;
    explode_part(slot, c);
    finish_spell();
    cancel_bullets(OBJ_BULLET_LARGE_B, -1, -1, -1, -1);
    GameObject* boss = created(create_object(OBJ_BOSS12, c.x, c.y, z));
    if (boss != nullptr) start_boss_program(*boss, PATTERN_BOSS12, 0);
    g_stage_counters[COUNTER_SPELL_FLASH] = -1;
    g_stage_counters[COUNTER_SPELL_NAME] = -1;
    return -1;
  }

  if (!slot_holds(g_boss_parts[0][CORE_COLUMN], OBJ_BOSS12_FIRST_FORM)) {
    // The collapse: every part goes 7 frames after its parent; a body also
    // counts on its own, so it may go sooner. A part explodes only once.
    stop_in_place(o);
    if (pose == POSE_BODY) {
      o.timer += 1;
      if (o.timer > COLLAPSE_DELAY) {
        explode_part(slot, c);
        return -1;
      }
    }
    if (parent == nullptr || parent->type != OBJ_BOSS12_FIRST_FORM) {
      o.timer += 1;
      if (o.timer > COLLAPSE_DELAY) explode_part(slot, c);
    }
    return -1;
  }

  if (pose_group(pose) < 0) return 0;  // no size: not moved
  if (pose == POSE_BODY) {
    update_enemy(slot);
    return 0;
  }
  if (pose == POSE_LINK_PLACED) {
    o.vx = 0;
    o.vy = 0;
  } else if (parent != nullptr) {
    o.z = parent->z + o.store_c;
    const Point anchor{pcentre.x + o.store_a, pcentre.y + o.store_b};
    const bool leg = pose >= POSE_LEG_FIRST && pose <= POSE_LEG_LAST;
    rattle_in_box(o, c, size, anchor, leg ? 288 : 96);
  }
  o.x += o.vx;
  o.y += o.vy;

  if (pose == POSE_CORE) run_core(o, c);
  if (pose >= POSE_LEG_FIRST && pose <= POSE_LEG_LAST) {
    o.y = GROUND - group_size(2).h;
    if (parent != nullptr) place_links(o, c.x, *parent);
  }
  return 0;
}

int update_blast_zone(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return -1;
  GameObject& o = g_object_pool[slot];
  if (o.type != OBJ_BLAST_ZONE || boss_frozen()) return -1;
  // Out to its full width first; from its 62nd frame also up and down.
  if (o.hit_x0 > -3648) o.hit_x0 = std::max(-3648, o.hit_x0 - 64);
  if (o.hit_x1 < 3648) o.hit_x1 = std::min(3648, o.hit_x1 + 64);
  if (o.var_c > 60) {
    if (o.hit_y0 > -1920) o.hit_y0 = std::max(-1920, o.hit_y0 - 24);
    if (o.hit_y1 < 1536) o.hit_y1 = std::min(1536, o.hit_y1 + 24);
  }
  o.var_c += 1;
  return 0;
}
