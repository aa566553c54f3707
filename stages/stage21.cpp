/*
 * Turns stage 21's event codes into spawned objects at a point given in screen pixels. Ground
 * events place scroll-riding obstacles and bumpers. Enemy events create single, staggered or
 * screen-placed enemies, each started on a motion program. The two boss events build either a trio
 * with orbiting particles or a head with rings of chain parts. The results go into g_boss_parts
 * and g_stage_counters. A name table converts codes to text and back for the spawn rows. Events
 * that arrive while g_scroll_z is zero are dropped before any point arithmetic.
 */
#include "stages/stage21.h"

#include <cstring>

#include "frame/game_state.h"
#include "frame/graphics.h"
#include "frame/sound.h"
#include "motion/motion_table.h"
#include "objects/object.h"
#include "play/spell_cards.h"
#include "stages/stage_events.h"

namespace {

// Spawn rows come from a file: pixel coordinates beyond this reach are held
// at it, so the world arithmetic below cannot overflow.
constexpr int kPixelReach = 100000;

// Index into the g_view_left, g_view_right and g_view_ground tables.
constexpr int kSpawnColumn = 3;  // the field edges at the spawn depth 800

// After clamping, 8 * 100000 is 800000, far inside int range.
int clamp_pixels(int v) { return v < -kPixelReach ? -kPixelReach : v > kPixelReach ? kPixelReach : v; }

// Starts the object's motion program at entry row `entry` of `pattern`,
// running it after `wait` of its updates.
void start_program(GameObject& o, int pattern, int entry, int wait) {
  o.program_pattern = pattern;
  // The step is stored one below the entry row, so entry 0 stores -1.
  o.program_step = entry - 1;
  o.program_wait = wait;
}

// One object of a group with its program; the slot or -1.
int spawn(int type, int x, int y, int z, int pattern, int entry, int wait) {
  const int slot = create_object(type, x, y, z);
  // A program is set only on an object that was created, and the slot (or -1) is passed back
  // either way.
  if (slot >= 0) start_program(g_object_pool[slot], pattern, entry, wait);
  return slot;
}

// Objects of one type at one point whose programs start one after another;
// the group stops at the first object that cannot be created.
void spawn_staggered(int type, int x, int y, int z, int pattern, int entry, int count,
                     int first_wait, int wait_step) {
  // Waits grow by wait_step: first_wait 1 with step 70 gives 1, 71 and 141. Objects made before a
  // failure stay.
  for (int i = 0; i < count; ++i)
    if (spawn(type, x, y, z, pattern, entry, first_wait + i * wait_step) < 0) return;
}

// A ground object: no program, it rides the scroll.
int spawn_ground(int type, int x, int z) { return create_object(type, x, 0, z); }

// Objects that appear at a screen point seen at depth 200 and fly from there.
void spawn_from_near_point(int type, int X, int Y, int pattern, int entry, int count,
                           int wait_step) {
  int x = 0, y = 0;
  // The screen point is unprojected and the group is created at the same depth 200, with the first
  // program waiting 1 update.
  unproject_to_depth(X, Y, 200, &x, &y);
  spawn_staggered(type, x, y, 200, pattern, entry, count, 1, wait_step);
}

int spawn_at_screen_point(int type, int sx, int sy, int pattern, int entry) {
  int x = 0, y = 0;
  // Like the near-point spawn, but at the current spawn depth and for a single object.
  unproject_to_depth(sx, sy, g_spawn_depth, &x, &y);
  return spawn(type, x, y, g_spawn_depth, pattern, entry, 1);
}

// Half the obstacle graphic's world width, subtracted from the x of the pair and row obstacles.
int obstacle_half_width() { return g_graphics[KIND_GROUND_OBSTACLE_B].width / 2; }

// Three bosses are created at 1280, 960, all on pattern 94 at entries 0, 30 and 40. Each gets an
// orbit particle whose var_a holds the boss slot and var_b its type.
int spawn_boss_trio() {
  struct Member {
    int var_a, anim_base, entry, particle_frame;
  };
  // Member 0's var_a and anim_base are never applied because of the i > 0 test, so the first boss
  // keeps its type's values.
  static constexpr Member kMembers[3] = {{0, 0, 0, 3}, {20, 8, 30, 1}, {40, 4, 40, 2}};
  const int D = g_spawn_depth;
  int slots[3] = {-1, -1, -1};
  for (int i = 0; i < 3; ++i) {
    const int slot = create_object(OBJ_BOSS19, 1280, 960, D);
    if (slot < 0) continue;  // the others are still created
    slots[i] = slot;
    GameObject& boss = g_object_pool[slot];
    if (i > 0) {
      boss.var_a = kMembers[i].var_a;
      boss.anim_base = kMembers[i].anim_base;
    }
    start_program(boss, 94, kMembers[i].entry, 1);
    // The particle starts at its boss's position, which the boss already has when it is created.
    const int particle = create_object(OBJ_ORBIT_PARTICLE, boss.x, boss.y, boss.z);
    if (particle >= 0) {
      GameObject& p = g_object_pool[particle];
      p.var_a = slot;
      p.var_b = boss.type;
      p.rotation_speed = 0;
      p.anim_base = kMembers[i].particle_frame;
    }
  }
  for (int i = 0; i < 3; ++i) g_boss_parts[0][i] = slots[i];
  g_stage_counters[0] = -1;  // no spell overlay yet
  g_stage_counters[1] = -1;  // no spell name yet
  // The first boss's slot is returned, so this can be -1 even when the other two exist.
  return slots[0];
}

// The head is created first, and then eight rings of 16 parts, 128 in all, are linked to it. Each
// part holds its ring's role in var_a, the head slot in var_b, the radius and height in store_a
// and store_b, and its index in the ring in store_c.
int spawn_boss_giant() {
  struct Ring {
    int type, role, radius, height;
  };
  static constexpr Ring kRings[8] = {
      {OBJ_BOSS19_CHAIN_A, 3, 1160, -240}, {OBJ_BOSS19_CHAIN_A, 4, 1160, 240},
      {OBJ_BOSS19_CHAIN_B, 2, 1040, -560}, {OBJ_BOSS19_CHAIN_B, 5, 1040, 560},
      {OBJ_BOSS19_CHAIN_C, 1, 880, -800},  {OBJ_BOSS19_CHAIN_C, 6, 880, 800},
      {OBJ_BOSS19_CHAIN_D, 0, 600, -960},  {OBJ_BOSS19_CHAIN_D, 7, 600, 960},
  };
  constexpr int kRingParts = 16;
  const int D = g_spawn_depth;
  declare_spell(19, 0);  // declared first, so it stays declared if the head fails
  const int head = create_object(OBJ_BOSS19_FIRST_FORM, 1280, -800, D);
  // A failed head returns before g_boss_parts and the counters are written, and no parts are made.
  if (head < 0) return -1;
  start_program(g_object_pool[head], 97, 0, 1);
  // Only the first boss-part entry is written here.
  g_boss_parts[0][0] = head;
  for (const Ring& ring : kRings) {
    for (int i = 0; i < kRingParts; ++i) {
      const int slot = create_object(ring.type, 1280, 960, D);
      if (slot < 0) continue;
      GameObject& part = g_object_pool[slot];
      part.var_a = ring.role;
      part.var_b = head;
      part.store_a = ring.radius;
      part.store_b = ring.height;
      // Index 0 to 15 within the ring, one per created part. A part that fails to create leaves a
      // gap in the numbers.
      part.store_c = i;
    }
  }
  g_stage_counters[0] = -1;
  g_stage_counters[1] = -1;
  return head;
}

// One row of the two-way table between event codes and the names used in spawn rows.
struct EventName {
  int code;
  const char* name;
};
constexpr EventName kEventNames[] = {
    {EV_OBSTACLE, "OBSTACLE"},
    {EV_OBSTACLE_PAIR_OUTER, "OBSTACLE_PAIR_OUTER"},
    {EV_OBSTACLE_ROW, "OBSTACLE_ROW"},
    {EV_OBSTACLE_PAIR, "OBSTACLE_PAIR"},
    {EV_BUMPER, "BUMPER"},
    {EV_CARRIER, "CARRIER"},
    {EV_ENEMY_D, "ENEMY_D"},
    {EV_ENEMY_D_TRIO, "ENEMY_D_TRIO"},
    {EV_ENEMY_D_TRIO_SCREEN, "ENEMY_D_TRIO_SCREEN"},
    {EV_ENEMY_D_FLANK_RIGHT, "ENEMY_D_FLANK_RIGHT"},
    {EV_ENEMY_D_FLANK_LEFT, "ENEMY_D_FLANK_LEFT"},
    {EV_ENEMY_F_SIX_A, "ENEMY_F_SIX_A"},
    {EV_ENEMY_F_SIX_B, "ENEMY_F_SIX_B"},
    {EV_ENEMY_F_NEAR, "ENEMY_F_NEAR"},
    {EV_ENEMY_A, "ENEMY_A"},
    {EV_ENEMY_G_TRIO_LEFT, "ENEMY_G_TRIO_LEFT"},
    {EV_ENEMY_G_TRIO_RIGHT, "ENEMY_G_TRIO_RIGHT"},
    {EV_ENEMY_F_A, "ENEMY_F_A"},
    {EV_ENEMY_F_B, "ENEMY_F_B"},
    {EV_ENEMY_F_SIX_C, "ENEMY_F_SIX_C"},
    {EV_ENEMY_F_SIX_D, "ENEMY_F_SIX_D"},
    {EV_ENEMY_G_TRIO_SCREEN, "ENEMY_G_TRIO_SCREEN"},
    {EV_ENEMY_D_LOW_LEFT, "ENEMY_D_LOW_LEFT"},
    {EV_ENEMY_D_LOW_CENTRE, "ENEMY_D_LOW_CENTRE"},
    {EV_ENEMY_D_LOW_RIGHT, "ENEMY_D_LOW_RIGHT"},
    {EV_ENEMY_D_EDGE_LEFT, "ENEMY_D_EDGE_LEFT"},
    {EV_ENEMY_D_EDGE_RIGHT, "ENEMY_D_EDGE_RIGHT"},
    {EV_BOSS19_TRIO, "BOSS19_TRIO"},
    {EV_BOSS19_GIANT, "BOSS19_GIANT"},
};

}  // namespace

// Returns nullptr for a code that has no row.
const char* stage21_event_name(int event) {
  for (const EventName& e : kEventNames)
    if (e.code == event) return e.name;
  return nullptr;
}

// Exact, case-sensitive match, and the first row with the name wins. A null or unknown name gives
// -1.
int stage21_event_code(const char* name) {
  if (name == nullptr) return -1;
  for (const EventName& e : kEventNames)
    if (std::strcmp(e.name, name) == 0) return e.code;
  return -1;
}

// Returns the head or first trio slot for the two boss events and -1 for all others.
int spawn_stage21_event(int event, int px, int py) {
  // Events that arrive while the forward scroll stands still are lost.
  if (g_scroll_z == 0) return -1;
  // The lateral distance the scroll carries a ground object from the spawn
  // depth to the player's plane, taken the other way, so it arrives near X.
  const int U = -8 * ((g_spawn_depth - g_focal_depth) * g_scroll_x / g_scroll_z);
  // Pixels become world units at 8 per pixel, shifted so that pixel 160 maps to 0 and pixel 320 to
  // 1280. Likewise Y is 0 at pixel 120.
  const int X = 8 * clamp_pixels(px) - 1280;
  const int Y = 8 * clamp_pixels(py) - 960;
  const int D = g_spawn_depth;
  const int F = g_focal_depth;
  const int half = obstacle_half_width();
  switch (event) {
    case EV_OBSTACLE:
      spawn_ground(OBJ_GROUND_OBSTACLE_B, X + U, D);
      return -1;
    case EV_OBSTACLE_PAIR_OUTER:
      // The outer obstacle is created only if the first one was, so a full pool never leaves a
      // lone obstacle of the pair.
      if (spawn_ground(OBJ_GROUND_OBSTACLE_B, -2560 - half, D) >= 0)
        spawn_ground(OBJ_GROUND_OBSTACLE_B, 5120 + half, D);
      return -1;
    case EV_OBSTACLE_ROW:
      // Created centre first, then right, then left, and stopping at the first failure.
      for (int offset : {0, 1280, -1280})
        if (spawn_ground(OBJ_GROUND_OBSTACLE_B, X + U + offset - half, D) < 0) break;
      return -1;
    case EV_OBSTACLE_PAIR:
      if (spawn_ground(OBJ_GROUND_OBSTACLE_B, 640 - half, D) >= 0)
        spawn_ground(OBJ_GROUND_OBSTACLE_B, 1920 - half, D);
      return -1;
    case EV_BUMPER:
      spawn_ground(OBJ_GROUND_BUMPER_A, X + U, D);
      return -1;
    case EV_CARRIER: {
      int x = 0, y = 0;
      unproject_to_depth(X, Y, 200, &x, &y);
      // The point is unprojected at depth 200, but the carrier is created at the spawn depth.
      const int slot = spawn(OBJ_CARRIER, x, y, D, 69, 80, 1);
      if (slot >= 0) {
        GameObject& o = g_object_pool[slot];
        // Hit points and the four sounds are set after creation, on the carrier alone.
        o.hp = 5;
        o.max_hp = 5;
        o.guard_sound = SE_GUARD;
        o.damage_sound = SE_DAMAGE;
        o.spawn_sound = SE_APPEAR_K;
        o.shot_sound = SE_ENEMY_SHOT_C;
      }
      return -1;
    }
    case EV_ENEMY_D:
      // X is tripled: px 200 gives X 320, so x 960.
      spawn(OBJ_ENEMY_D, 3 * X, Y, D, 48, 0, 1);
      return -1;
    case EV_ENEMY_D_TRIO:
      // Three enemies offset from the right view edge and above the ground at the spawn column,
      // with waits 1, 71 and 141.
      spawn_staggered(OBJ_ENEMY_D, g_view_right[kSpawnColumn] - 10000,
                      g_view_ground[kSpawnColumn] - 8000, D, 48, 0, 3, 1, 70);
      return -1;
    case EV_ENEMY_D_TRIO_SCREEN:
      // Three at the top of the screen, left, centre and right, stopping at the first that fails.
      for (int sx : {400, 1280, 2160})
        if (spawn_at_screen_point(OBJ_ENEMY_D, sx, 0, 77, 0) < 0) break;
      return -1;
    case EV_ENEMY_D_FLANK_RIGHT:
      // Four at depth 1 with waits 1, 31, 61 and 91. The right flank enters pattern 72 at row 20,
      // while the left flank enters at row 0.
      spawn_staggered(OBJ_ENEMY_D, 2660, 1870, 1, 72, 20, 4, 1, 30);
      return -1;
    case EV_ENEMY_D_FLANK_LEFT:
      spawn_staggered(OBJ_ENEMY_D, -100, 1870, 1, 72, 0, 4, 1, 30);
      return -1;
    case EV_ENEMY_F_SIX_A:
      spawn_from_near_point(OBJ_ENEMY_F, X, Y, 57, 10, 6, 20);
      return -1;
    case EV_ENEMY_F_SIX_B:
      spawn_from_near_point(OBJ_ENEMY_F, X, Y, 57, 30, 6, 20);
      return -1;
    case EV_ENEMY_F_SIX_C:
      spawn_from_near_point(OBJ_ENEMY_F, X, Y, 57, 40, 6, 20);
      return -1;
    case EV_ENEMY_F_SIX_D:
      spawn_from_near_point(OBJ_ENEMY_F, X, Y, 57, 60, 6, 20);
      return -1;
    case EV_ENEMY_F_NEAR:
      // One unit below the focal depth, unlike the other groups.
      spawn(OBJ_ENEMY_F, X, Y, F - 1, 93, 40, 1);
      return -1;
    case EV_ENEMY_A:
      spawn(OBJ_ENEMY_A, X, Y, D, 66, 0, 1);
      return -1;
    case EV_ENEMY_G_TRIO_LEFT:
      spawn_staggered(OBJ_ENEMY_G, g_view_left[kSpawnColumn] - 2000,
                      g_view_ground[kSpawnColumn], D, 62, 0, 3, 1, 70);
      return -1;
    case EV_ENEMY_G_TRIO_RIGHT:
      spawn_staggered(OBJ_ENEMY_G, g_view_right[kSpawnColumn] + 2000,
                      g_view_ground[kSpawnColumn], D, 62, 20, 3, 1, 70);
      return -1;
    case EV_ENEMY_F_A:
      // A count of 1 with step 0 makes a single enemy with wait 1.
      spawn_from_near_point(OBJ_ENEMY_F, X, Y, 71, 0, 1, 0);
      return -1;
    case EV_ENEMY_F_B:
      spawn_from_near_point(OBJ_ENEMY_F, X, Y, 71, 20, 1, 0);
      return -1;
    case EV_ENEMY_G_TRIO_SCREEN: {
      // Each row holds a screen x, a screen y and the entry row of pattern 55.
      static constexpr int kPoints[3][3] = {{1280, 1280, 0}, {300, 1280, 20}, {2260, 1280, 40}};
      for (const auto& p : kPoints) {
        const int slot = spawn_at_screen_point(OBJ_ENEMY_G, p[0], p[1], 55, p[2]);
        if (slot < 0) break;
        // anim_base is reset on each one that was created.
        g_object_pool[slot].anim_base = 0;
      }
      return -1;
    }
    case EV_ENEMY_D_LOW_LEFT:
      spawn_at_screen_point(OBJ_ENEMY_D, 800, 1600, 67, 0);
      return -1;
    case EV_ENEMY_D_LOW_CENTRE:
      spawn_at_screen_point(OBJ_ENEMY_D, 1280, 1600, 67, 20);
      return -1;
    case EV_ENEMY_D_LOW_RIGHT:
      spawn_at_screen_point(OBJ_ENEMY_D, 1760, 1600, 67, 40);
      return -1;
    case EV_ENEMY_D_EDGE_LEFT:
    case EV_ENEMY_D_EDGE_RIGHT: {
      const bool left = event == EV_ENEMY_D_EDGE_LEFT;
      // The left edge enters pattern 86 at row 40 and the right edge at row 60.
      const int slot = spawn_at_screen_point(OBJ_ENEMY_D, left ? 0 : 2560, 800, 86, left ? 40 : 60);
      if (slot >= 0) g_object_pool[slot].anim_base = 0;
      return -1;
    }
    case EV_BOSS19_TRIO:
      return spawn_boss_trio();
    case EV_BOSS19_GIANT:
      return spawn_boss_giant();
    default:
      // Codes without a group create nothing.
      return -1;
  }
}
