/*
 * Runs boss 9 through a set-up state and three spell states, picked each frame by var_a.
 * update_boss9 first hands a gone boss to gone_boss_step and does nothing while play is frozen.
 * Otherwise it takes the boss's centre, the player's centre and a shot speed of half the bullet
 * rank (at least 1), and passes them to the current spell. Spells 1 and 2 end through
 * boss_spell_change once hp drops below half; spell 3 has no exit here. store_a, store_b and
 * store_c carry an aim point that the set-up writes and spell 1 rewrites.
 */
#include "bosses/boss9.h"

#include <algorithm>

#include "bosses/boss_common.h"
#include "bosses/boss_shots.h"
#include "frame/game_state.h"
#include "frame/sound.h"
#include "kit/kit_clock.h"
#include "objects/spawners.h"
#include "play/spell_cards.h"

namespace {

constexpr int BOSS_NUMBER = 9;
constexpr int PATTERN_SPLIT = 52;
constexpr int PATTERN_WALL = 23;

// These are var_a values; B9_ENTRANCE and any value without a case fall to the default branch and
// do nothing.
enum Boss9State { B9_ENTRANCE = 0, B9_SETUP = 1, B9_SPELL1 = 4, B9_SPELL2 = 5, B9_SPELL3 = 6 };

// A ring of `count` shots round q at depth z, from `first` in steps of
// `step` degrees.
void fire_ring(const GameObject& o, Point c, int speed, Point q, int z, int radius, int count,
               int first, int step) {
  // Shot n aims at angle first + step * n on the circle, so with count 6 and step 60 the targets
  // sit at 0, 60, ..., 300 degrees, a full ring.
  for (int n = 0; n < count; ++n) {
    GameObject* s = fire_aimed(OBJ_BULLET_SMALL_B, speed, c, o.z, ring_point(q, radius, first + step * n), z);
    if (s != nullptr) s->anim_base = 3;
  }
  play_se(o.shot_sound);
}

// Rings that widen round the place the player held at the first of them.
void run_spell1(int slot, GameObject& o, Point c, Point pc, int d) {
  // Read before the switch: the frame at 60 aims its ring at the player's current centre and
  // records it, and the rings at 70 to 100 of the same cycle aim round that recorded point.
  const Point aim{o.store_a, o.store_b};
  switch (o.age % 120) {
    case 60:
      fire_ring(o, c, d, pc, g_player.z, 200, 6, 0, 60);
      o.store_a = pc.x;
      o.store_b = pc.y;
      o.store_c = g_player.z;
      break;
    // Every ring covers 360 degrees (8×45, 12×30, 18×20, 24×15) while the radius grows by 200 each
    // time; the 18-shot ring starts at 15 degrees.
    case 70: fire_ring(o, c, d, aim, o.store_c, 400, 8, 0, 45); break;
    case 80: fire_ring(o, c, d, aim, o.store_c, 600, 12, 0, 30); break;
    case 90: fire_ring(o, c, d, aim, o.store_c, 800, 18, 15, 20); break;
    case 100: fire_ring(o, c, d, aim, o.store_c, 1000, 24, 0, 15); break;
    default: break;
  }
  // The change cancels the small B shots, refills hp by default and leaves var_c at 0 with age 0,
  // which spell 2's wait counts up from.
  if (spell_threshold_met(o)) {
    SpellChange change;
    change.boss_number = BOSS_NUMBER;
    change.next_spell = 2;
    change.cancel = {OBJ_BULLET_SMALL_B};
    change.next_state = B9_SPELL2;
    change.hold = 0;
    change.name_frame = 0;
    change.cutin_style = 2;
    change.cutin_edge = 4;
    boss_spell_change(slot, change);
  }
}

// Rings of shot pairs that part left and right on reaching depth 100.
void run_spell2(int slot, GameObject& o, Point c, Point pc, int d) {
  // var_c is incremented before the test, so from hold 0 the first firing frame is the 60th in
  // this state; guard becomes 0 only then, replacing the 2 that boss_spell_change set.
  o.var_c += 1;
  if (o.var_c <= 59) return;
  o.guard = 0;
  // Volley interval: rank 10 gives (17 - 10) * 4 = 28 frames; rank 17 or more would give 0 or
  // less, so the floor of 2 applies.
  const int k = std::max(2, (17 - g_bullet_rank) * 4);
  if (o.age % k == 0) {
    // Twelve target points 30 degrees apart, 1200 from the player's centre at this frame, at depth
    // 100. Each gets two shots that differ only in the program step they start from (80 or 90).
    for (int a = 0; a < 360; a += 30) {
      const Point at = ring_point(pc, 1200, a);
      for (const int first_step : {80, 90}) {
        GameObject* s = fire_aimed(OBJ_BULLET_PROGRAMMED, d, c, o.z, at, 100);
        if (s == nullptr) continue;
        s->anim_base = 3;
        s->rotation_speed = 10;
        start_boss_program(*s, PATTERN_SPLIT, first_step);
      }
    }
    play_se(o.shot_sound);
  }
  if (spell_threshold_met(o)) {
    // Spell 3 is fought on what is left: no refill.
    SpellChange change;
    change.boss_number = BOSS_NUMBER;
    change.next_spell = 3;
    change.cancel = {OBJ_BULLET_PROGRAMMED};
    change.refill = false;
    change.next_state = B9_SPELL3;
    change.hold = 0;
    change.name_frame = 1;
    change.cutin_style = 2;
    change.cutin_edge = 4;
    boss_spell_change(slot, change);
    // boss_spell_change has just reset age to 0; it is set to 1 so spell 3 counts from 1.
    o.age = 1;
  }
}

// Two walls of arcing shots from both sides, one offset drawn per volley.
void run_spell3(GameObject& o, Point c) {
  // Same 60-frame wait and guard change as spell 2, counted from the hold of 0.
  o.var_c += 1;
  if (o.var_c <= 59) return;
  o.guard = 0;
  // For example, rank 10 gives (16 - 10) * 6 = 36 frames between volleys.
  const int k = std::max(2, (16 - g_bullet_rank) * 6);
  if (o.age % k != 0) return;
  // One draw per volley moves both walls down by the same amount.
  const int r = KitRandom(960);
  for (int i = 0; i <= 6; ++i) {
    // v rises 0, 1, 2, 3 and falls back 2, 1, 0, so the right wall starts at steps 10, 20, 30, 40,
    // 30, 20, 10 and the left wall 40 steps later (50 to 80 to 50).
    const int v = i <= 3 ? i : 6 - i;
    // Right targets run x 2160 to 3120 at y 720 + r, left targets x 400 down to -560 at y 240 + r.
    // These shots use the full bullet rank as speed, not d.
    GameObject* right =
        fire_aimed(OBJ_BULLET_PROGRAMMED, g_bullet_rank, c, o.z, {2160 + 160 * i, 720 + r}, g_player.z);
    if (right != nullptr) {
      right->anim_base = 3;
      right->rotation_speed = 10;
      start_boss_program(*right, PATTERN_WALL, 10 * v + 10);
    }
    GameObject* left =
        fire_aimed(OBJ_BULLET_PROGRAMMED, g_bullet_rank, c, o.z, {400 - 160 * i, 240 + r}, g_player.z);
    if (left != nullptr) {
      left->anim_base = 3;
      left->rotation_speed = 10;
      start_boss_program(*left, PATTERN_WALL, 10 * v + 50);
    }
  }
  play_se(o.shot_sound);
}

}  // namespace

int update_boss9(int slot) {
  if (boss_is_gone(slot, OBJ_BOSS09)) return gone_boss_step(slot, true, {OBJ_BULLET_PROGRAMMED});
  if (boss_frozen()) return -1;
  GameObject& o = g_object_pool[slot];
  const Point c = centre_of(o);
  const Point pc = player_centre_point();
  // For example, rank 1 gives 0, raised to 1; rank 9 gives 4.
  const int d = std::max(1, g_bullet_rank / 2);
  switch (o.var_a) {
    case B9_SETUP:
      // First spell 1 with a hold of 0; the aim point stored after it is the player's centre on
      // this frame.
      boss_setup(slot, BOSS_NUMBER, 1, B9_SPELL1, 0);
      o.store_a = pc.x;
      o.store_b = pc.y;
      o.store_c = g_player.z;
      break;
    case B9_SPELL1: run_spell1(slot, o, c, pc, d); break;
    case B9_SPELL2: run_spell2(slot, o, c, pc, d); break;
    case B9_SPELL3: run_spell3(o, c); break;
    default: break;  // the entrance and unknown states do nothing
  }
  return 0;
}
