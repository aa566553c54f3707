/*
 * Runs boss 5 through its var_a states: riding the option anchor recorded in g_boss_parts[0][0], a
 * release when that anchor is gone, setup, and three spell cards. Spell 1 keeps up to two special
 * bullets alive, their slots held in row 1 of the part table, and updates each one's trail origin
 * every frame. Spell 2 drops programmed bullets, and spell 3 fires trail heads, each of which
 * creates a trail link behind it every frame. Options hang from the anchor's point or from the
 * object in g_boss_parts[0][6], drift within a clamped offset, and place four chain links whose
 * slots come from row 0. Each piece stops when g_game_state reaches PLAY_FROZEN.
 */
#include "bosses/boss5.h"

#include <algorithm>

#include "bosses/boss_common.h"
#include "bosses/late_boss_steps.h"
#include "frame/game_state.h"
#include "frame/sound.h"
#include "kit/kit_clock.h"
#include "motion/reference_points.h"
#include "objects/create.h"
#include "objects/spawners.h"
#include "play/spell_cards.h"

namespace {

enum Boss5State {
  B5_RIDING = 0,
  B5_RELEASED = 1,
  B5_SETUP = 2,
  B5_SWEEP_ALT = 4,  // a spell 1 no program selects
  B5_SPELL_2 = 5,
  B5_SPELL_3 = 6,
  B5_SPELL_1 = 50,
};

// Links never move themselves. Anchor options hang from the anchor, and hanging options hang from
// part cell 6 and also attack.
enum OptionKind { KIND_LINK = 0, KIND_ANCHOR_OPTION = 1, KIND_HANGING_OPTION = 2 };
enum TrailRole { TRAIL_HEAD = 0, TRAIL_LINK = 1 };

constexpr int BOSS_NUMBER = 5;
// Row 1 of the part table keeps the two special bullets of spell 1.
constexpr int SPECIAL_ROW = 1;
// The drift offsets in store_a and store_b are clamped to ±400 on each axis.
constexpr int OFFSET_LIMIT = 400;

// Returns null once the recorded slot no longer holds an anchor, and the boss's release and every
// option's collapse both key on that.
GameObject* anchor() { return object_if(g_boss_parts[0][0], OBJ_BOSS05_OPTION_ANCHOR); }

// Runs on the first riding frame with no anchor, and because it changes var_a, it runs only once.
void release(int slot) {
  GameObject& o = g_object_pool[slot];
  finish_spell();
  cancel_bullets(OBJ_BULLET_LARGE_C, -1, -1, -1, -1);
  o.var_a = B5_RELEASED;
  o.var_c = 0;
  start_boss_program(o, 53, 0);
  g_scenery_flag = 0;
  const Point c = centre_of(o);
  const int ring = create_object(OBJ_AURA_RING, c.x, c.y, o.z + 1);
  if (ring < 0) return;
  GameObject& r = g_object_pool[ring];
  // var_a and var_b tie the ring to this boss by slot and type.
  r.var_a = slot;
  r.var_b = OBJ_BOSS05;
  r.rotation_speed = 356;
  r.store_a = 0;
  r.store_b = 0;
  r.store_c = 1;
}

void setup(int slot) {
  GameObject& o = g_object_pool[slot];
  finish_spell();
  declare_spell(BOSS_NUMBER, 1);
  start_boss_program(o, 53, 20);
  o.var_a = B5_SPELL_1;
  // Spell 1 fires nothing while var_c is below 0, so this starting value sets its delay.
  o.var_c = HOLD_SETUP;
  o.age = 0;
  const Point c = centre_of(o);
  create_orbit_particles(slot, 4, c.x, c.y, o.z);
  // Both special cells are emptied so spell 1 launches each bullet when its turn in the count
  // comes.
  g_boss_parts[SPECIAL_ROW][0] = -1;
  g_boss_parts[SPECIAL_ROW][1] = -1;
}

void launch_special(GameObject& o, int column, int target_x, int mode, int depth_speed) {
  const Point c = centre_of(o);
  const Point p = player_centre_point();
  // The target is kept in store_a and store_b: x as given, and y as the player's y at launch.
  o.store_a = target_x;
  o.store_b = p.y;
  play_se(SE_BEAM);
  // depth_speed is passed where the other shots pass the rank.
  const int s = spawn_aimed_shot(OBJ_BULLET_SPECIAL, depth_speed, c.x, c.y, o.z, target_x, o.store_b, g_player.z);
  if (s < 0) return;
  GameObject& b = g_object_pool[s];
  b.var_a = mode;
  b.speed = g_bullet_rank * 15;
  b.anim_base = 0;
  b.alpha = 100;
  b.blend_mode = 1;
  g_boss_parts[SPECIAL_ROW][column] = s;
}

void special_bullets(GameObject& o, int depth_speed) {
  // Column 0 aims at x 0 on counts that are multiples of 40, and column 1 aims at x 2560 twenty
  // counts later. Each fires only while its cell is −1, so at most one of each is alive, and a
  // lost one comes back within 40 counts.
  if (g_boss_parts[SPECIAL_ROW][0] == -1 && o.var_c % 40 == 0) launch_special(o, 0, 0, 50, depth_speed);
  if (g_boss_parts[SPECIAL_ROW][1] == -1 && o.var_c % 40 == 20)
    launch_special(o, 1, 2560, 55, depth_speed);
  for (int column = 0; column <= 1; ++column) {
    int& cell = g_boss_parts[SPECIAL_ROW][column];
    if (cell == -1) continue;
    if (GameObject* b = object_if(cell, OBJ_BULLET_SPECIAL)) {
      // The origin of the depth trail its drawer draws.
      b->store_a = o.x;
      b->store_b = o.y;
      b->store_c = o.z;
    } else {
      // A slot that no longer holds a special bullet is dropped, which frees the column for a new
      // launch.
      cell = -1;
    }
  }
}

void sweep_alt(GameObject& o) {
  // Over a 180-count cycle, counts 0 to 49 fire at a target marching right by 51 from x 0 to x
  // 2499. Counts 60 to 109 march it back from x 2560 to x 61. The target y is the player's y,
  // fixed at the start of each sweep, and the other counts are silent.
  const int r = o.var_c % 180;
  const Point c = centre_of(o);
  auto fire = [&]() {
    spawn_aimed_shot(OBJ_BULLET_LARGE_A, g_bullet_rank, c.x, c.y, o.z, o.store_a, o.store_b, g_player.z);
  };
  if (r <= 49) {
    if (r == 0) {
      o.store_a = 0;
      o.store_b = player_centre_point().y;
      play_se(SE_BEAM);
    }
    fire();
    o.store_a += 51;
  } else if (r >= 60 && r <= 109) {
    if (r == 60) {
      o.store_a = 2560;
      o.store_b = player_centre_point().y;
      play_se(SE_BEAM);
    }
    fire();
    o.store_a -= 51;
  }
}

void spell_change(int slot, int next_spell, int next_state, BulletTypes cancel, bool first_change) {
  SpellChange c;
  c.boss_number = BOSS_NUMBER;
  c.next_spell = next_spell;
  c.cancel = cancel;
  c.refill = first_change;  // the last card keeps the hit points left
  c.next_state = next_state;
  c.hold = first_change ? 0 : g_object_pool[slot].var_c;  // spell 3 runs on spell 2's count
  c.free_previous = !first_change;
  c.name_frame = first_change ? 0 : 1;
  c.cutin_style = 0;
  c.cutin_edge = 6;
  boss_spell_change(slot, c);
  // Only the later change restarts age, which the rain and trail periods read.
  if (!first_change) g_object_pool[slot].age = 1;
}

void programmed_rain(GameObject& o) {
  // At rank 4 a bullet falls every 48 frames, and from rank 16 up every 2. Each one aims at a
  // random x from KitRandom(2560) on the line y 1792.
  const int period = std::max(2, (16 - g_bullet_rank) * 4);
  if (o.age % period != 0) return;
  const Point c = centre_of(o);
  const int s =
      spawn_aimed_shot(OBJ_BULLET_PROGRAMMED, g_bullet_rank, c.x, c.y, o.z, KitRandom(2560), 1792, g_player.z);
  if (s >= 0) start_boss_program(g_object_pool[s], 52, 0);
  play_se(o.shot_sound);
}

void trail_heads(GameObject& o) {
  // This is half the rain's period, so rank 4 fires every 24 frames.
  const int period = std::max(2, (16 - g_bullet_rank) * 2);
  if (o.age % period != 0) return;
  const Point c = centre_of(o);
  const Point p = player_centre_point();
  // Trail heads aim at the player with a fixed 4 in the rank argument, then get speed 32 and
  // program 51.
  const int s = spawn_aimed_shot(OBJ_TRAIL_LINK, 4, c.x, c.y, o.z, p.x, p.y, g_player.z);
  if (s >= 0) {
    g_object_pool[s].speed = 32;
    start_boss_program(g_object_pool[s], 51, 0);
  }
  play_se(o.shot_sound);
}

}  // namespace

int update_boss5(int slot) {
  if (boss_is_gone(slot, OBJ_BOSS05)) return gone_boss_step(slot, true, {OBJ_TRAIL_LINK});
  if (boss_frozen()) return -1;
  GameObject& o = g_object_pool[slot];
  // Three times the rank, at least 1, is used as the special bullets' rank argument.
  const int special_speed = std::max(1, 3 * g_bullet_rank);

  switch (o.var_a) {
    case B5_RIDING:
      if (const GameObject* a = anchor()) {
        // While the anchor lives, the boss sits at offset (512, 688) from it, at the same depth.
        o.x = a->x + 512;
        o.y = a->y + 688;
        o.z = a->z;
      } else {
        release(slot);
      }
      break;
    case B5_SETUP: setup(slot); break;
    case B5_SPELL_1:
      o.var_c += 1;
      if (o.var_c < 0) break;
      special_bullets(o, special_speed);
      if (spell_threshold_met(o)) spell_change(slot, 2, B5_SPELL_2, {OBJ_BULLET_SPECIAL}, true);
      break;
    case B5_SWEEP_ALT:
      o.var_c += 1;
      if (o.var_c < 0) break;
      sweep_alt(o);
      if (spell_threshold_met(o)) spell_change(slot, 2, B5_SPELL_2, {OBJ_BULLET_LARGE_A}, true);
      break;
    case B5_SPELL_2:
      o.var_c += 1;
      if (o.var_c < 60) break;
      o.guard = GUARD_DAMAGEABLE;
      programmed_rain(o);
      if (spell_threshold_met(o)) spell_change(slot, 3, B5_SPELL_3, {OBJ_BULLET_PROGRAMMED}, false);
      break;
    case B5_SPELL_3:
      o.var_c += 1;
      if (o.var_c < 60) break;
      o.guard = GUARD_DAMAGEABLE;
      trail_heads(o);
      // Spell 3 tests no threshold: it lasts until the boss is gone.
      break;
    default: break;  // released and waiting for its program, or unknown
  }
  return 0;
}

int update_boss5_option(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return -1;
  GameObject& o = g_object_pool[slot];
  if (o.type != OBJ_BOSS05_OPTION) return -1;
  if (g_game_state >= PLAY_FROZEN) return -1;
  play_object_se(slot);

  // A destroyed option explodes, pays its score, clears the lock-on if it was locked, and frees
  // its slot.
  if (o.hp < 1) {
    const Point c = centre_of(o);
    create_object(OBJ_EXPLOSION, c.x, c.y - type_height(OBJ_EXPLOSION) / 2, o.z);
    play_se(SE_EXPLODE);
    g_score += o.score_value;
    if (g_lock_target == slot) g_lock_target = -1;
    o.type = 0;
    return -1;
  }

  const GameObject* a = anchor();
  if (a == nullptr) {
    o.vx = o.vy = o.vz = o.speed = 0;
    // Hanging on the anchor or on another option: it counts down only once
    // that one is gone as well.
    const bool support = slot_holds(o.store_c, OBJ_BOSS05_OPTION_ANCHOR) ||
                         slot_holds(o.store_c, OBJ_BOSS05_OPTION);
    // Without the anchor, an option's only support is whatever store_c holds; once that is gone,
    // timer counts, and hit points drop after it passes 6.
    if (!support) {
      o.timer += 1;
      if (o.timer > 6) o.hp = 0;
    }
    return -1;
  }
  if (o.var_a == KIND_LINK) return -1;  // an option places it
  if (o.var_a != KIND_ANCHOR_OPTION && o.var_a != KIND_HANGING_OPTION) return 0;

  // The drift moves only the offset, which stays within reach of the chain.
  if (o.age % 60 == 0) {
    o.vx = KitRandom(180) - 90;
    o.vy = KitRandom(180) - 90;
    o.vz = 0;
  } else if (o.age % 60 == 30) {
    o.vx = o.vy = o.vz = 0;
  }
  o.store_a = std::clamp(o.store_a + o.vx, -OFFSET_LIMIT, OFFSET_LIMIT);
  o.store_b = std::clamp(o.store_b + o.vy, -OFFSET_LIMIT, OFFSET_LIMIT);

  Point hang;
  int n;
  // An anchor option hangs from anchor + (512, 120) and moves links in cells 5 to 2. A hanging
  // option moves cells 10 to 7, and its depth lies 11 rather than 6 behind the anchor.
  if (o.var_a == KIND_ANCHOR_OPTION) {
    hang = {a->x + 512, a->y + 120};
    n = 6;
  } else {
    const int h = g_boss_parts[0][6];
    // A stray cell hangs it from the anchor's point instead of out of the pool.
    if (h >= 0 && h < OBJECT_POOL_SIZE)
      hang = {g_object_pool[h].x, g_object_pool[h].y};
    else
      hang = {a->x + 512, a->y + 120};
    n = 11;
  }
  o.z = a->z - n;
  o.x = hang.x + o.store_a;
  o.y = hang.y + o.store_b;

  // Four links spaced evenly from the option back to the hanging point.
  for (int k = 1; k <= 4; ++k) {
    const int link = g_boss_parts[0][n - k];
    if (link < 0 || link >= OBJECT_POOL_SIZE) continue;
    GameObject& l = g_object_pool[link];
    // Link k sits k fifths of the way to the hanging point, with the difference divided before it
    // is multiplied. With the option at x 1000 and the point at x 1512, the step is 102, which
    // puts the links at 1102, 1204, 1306 and 1408.
    l.x = o.x + ((hang.x - o.x) / 5) * k;
    l.y = o.y + ((hang.y - o.y) / 5) * k;
    l.z = a->z - (n - k);
  }

  if (o.var_a == KIND_HANGING_OPTION) {
    const int r = o.age % 120;
    // Frames 1 to 19 of each 120-frame cycle, taken every 4 frames, give shots at cycle frames 4,
    // 8, 12 and 16.
    if (r >= 1 && r <= 19 && o.age % 4 == 0) {
      const Point p = player_centre_point();
      if (spawn_aimed_shot(o.shot_type, g_bullet_rank, o.x, o.y, o.z, p.x, p.y, g_player.z) >= 0)
        play_se(o.shot_sound);
    }
    if (o.age % 30 == 0) {
      static constexpr int XS[] = {-5120, 10240, 5120, -2560, 2560};
      // Every 30 frames an obstacle appears at spawn depth, its x taken in turn from XS. For
      // example, age 90 picks index 3, which is −2560.
      create_object(OBJ_GROUND_OBSTACLE_B, XS[(o.age / 30) % 5], 0, g_spawn_depth);
    }
  }
  return 0;
}

int update_trail_link(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return -1;
  GameObject& o = g_object_pool[slot];
  if (o.type != OBJ_TRAIL_LINK) return -1;
  if (g_game_state >= PLAY_FROZEN) return -1;
  play_object_se(slot);
  if (o.var_a != TRAIL_HEAD) return -1;  // a link lives by its program
  const Point c = centre_of(o);
  // A head makes one link each frame it updates, at its centre, running program 51 from step 10.
  const int l = create_object(OBJ_TRAIL_LINK, c.x, c.y, o.z);
  if (l >= 0) {
    GameObject& link = g_object_pool[l];
    link.var_a = TRAIL_LINK;
    link.anim_base = 1;
    start_boss_program(link, 51, 10);
  }
  return 0;
}
