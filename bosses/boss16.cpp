/*
 * Runs boss 16's fight. When the first form's slot no longer holds its type, the boss and a
 * following attachment are created at its centre and recorded in g_boss_parts[0][0..1]. The boss's
 * var_a moves through spell states, fade phases handed back to motion program 16, and a fourth
 * card that fades in before it runs. Thrown objects (warp spawners) and mines share one start and
 * state set. A thrown object that reaches the focal depth or is destroyed comes back through a
 * warp-in; a mine that reaches it bursts into a mine-mode orb bomb.
 */
#include "bosses/boss16.h"

#include <algorithm>

#include "bosses/boss14.h"
#include "bosses/late_boss_steps.h"
#include "frame/game_state.h"
#include "frame/math.h"
#include "frame/sound.h"
#include "kit/kit_clock.h"
#include "motion/reference_points.h"
#include "objects/create.h"
#include "objects/player_hit.h"
#include "objects/spawners.h"
#include "play/spell_cards.h"

namespace {

// The fade phases 40 and 41 fade the boss out and back in, then hand it to program 16 at step 20.
// The solo phases 50 to 52 bring in the fourth card.
enum Boss16State {
  B16_SETUP = 1, B16_LINES = 4, B16_THROWN = 5, B16_MINES = 6,
  B16_FADE_OUT = 40, B16_FADE_IN = 41,
  B16_SOLO_FADE_OUT = 50, B16_SOLO_FADE_IN = 51, B16_SOLO_LINES = 52,
};
// Values of var_a for both the thrown objects and the mines.
enum ThrownState { THROWN_WAITING = 0, THROWN_HIT = 1, THROWN_FLYING = 2, THROWN_HOMING = 3 };

constexpr int BOSS_NUMBER = 16;

int aimed(const GameObject& o, int type, int speed, Point from, int tx, int ty, int frame) {
  const int s = spawn_aimed_shot(type, speed, from.x, from.y, o.z, tx, ty, g_player.z);
  if (s >= 0) g_object_pool[s].anim_base = frame;
  return s;
}

// Throws eight warp spawners 45 degrees apart, starting from store_c. They are aimed at points
// 2400 across and 1600 up or down from the boss, raised by 800, at depth 100 rather than the
// player's. THROWN_FLYING stops them at that depth.
void throw_ring(const GameObject& o, Point c) {
  for (int i = 0; i < 8; ++i) {
    const int a = (o.store_c + 45 * i) % 360;
    const int t = wrap_angle(a);
    const int s = spawn_aimed_shot(OBJ_WARP_SPAWNER, 1, c.x, c.y, o.z,
                                   c.x + static_cast<int>(g_sin[t] * 300 * 8),
                                   c.y + static_cast<int>(-g_cos[t] * 200 * 8) - 800, 100);
    if (s < 0) continue;
    g_object_pool[s].var_a = THROWN_FLYING;
    g_object_pool[s].anim_base = 2;
  }
}

// Eleven shots on a line through the player, turning with the counter.
void line_volley(GameObject& o, Point c) {
  // var_c only fires here at multiples of 32, so the line turns 32 degrees between volleys. The
  // shots at step i lie 400·i from the player point, up to 2000 at i = 5. The sound plays only if
  // the centre shot spawned.
  if (o.var_c % 32 != 0) return;
  const Point p = player_centre_point();
  o.store_a = p.x;
  o.store_b = p.y;
  o.store_c = 0;
  const int a = o.var_c % 360;
  auto one = [&](int tx, int ty) {
    const int s = aimed(o, OBJ_BULLET_SMALL_A, 2, c, tx, ty, 3);
    if (s >= 0) g_object_pool[s].rotation_speed = 10;
    return s;
  };
  if (one(o.store_a, o.store_b) >= 0) play_se(o.shot_sound);
  for (int i = 1; i <= 5; ++i) {
    const int dx = static_cast<int>(i * g_sin[a] * 50 * 8);
    const int dy = static_cast<int>(-g_cos[a] * i * 50 * 8);
    one(o.store_a + dx, o.store_b + dy);
    one(o.store_a - dx, o.store_b - dy);
  }
}

void change_to_thrown(int slot) {
  SpellChange change;
  change.boss_number = BOSS_NUMBER;
  change.next_spell = 2;
  change.cancel = {OBJ_BULLET_SMALL_A};
  change.next_state = B16_THROWN;
  change.hold = -120;
  change.name_frame = 0;
  change.cutin_style = 4;
  change.cutin_edge = 5;
  boss_spell_change(slot, change);
  // Every thrown object stops and waits, one hit from going.
  for (GameObject& t : g_object_pool) {
    if (t.type != OBJ_WARP_SPAWNER) continue;
    t.hp = 1;
    t.var_a = THROWN_WAITING;
    t.guard = 0;
    t.anim_base = 0;
  }
}

void change_to_mines(int slot) {
  SpellChange change;
  change.boss_number = BOSS_NUMBER;
  change.next_spell = 3;
  // Removes the thrown objects and any warp-ins before the mines start.
  change.cancel = {OBJ_BULLET_SMALL_A, OBJ_WARP_IN, OBJ_WARP_SPAWNER};
  change.refill = false;  // the last card is fought with the hit points left
  change.next_state = B16_MINES;
  change.hold = -120;
  change.keep_age = true;
  change.name_frame = 1;
  change.cutin_style = 4;
  change.cutin_edge = 5;
  boss_spell_change(slot, change);
}

// One line of eleven shots from beside the boss to a point beside the
// screen's middle: source and target move alike, so the line keeps its shape.
void side_line(const GameObject& o, Point from, int tx, int a, int frame) {
  auto one = [&](int dx, int dy) {
    // Each shot is offset by the same (dx, dy) at its start and target, so all eleven are
    // parallel. Steps are 200 apart, up to 1000 from the middle shot, and every shot gets hit_y1 =
    // 160.
    const int s = spawn_aimed_shot(OBJ_BULLET_SMALL_B, 2, from.x + dx, from.y + dy, o.z, tx + dx,
                                   960 + dy, g_player.z);
    if (s < 0) return -1;
    g_object_pool[s].anim_base = frame;
    g_object_pool[s].hit_y1 = 160;
    return s;
  };
  if (one(0, 0) >= 0) play_se(o.shot_sound);
  for (int i = 1; i <= 5; ++i) {
    const int dx = static_cast<int>(i * g_sin[a] * 25 * 8);
    const int dy = static_cast<int>(-g_cos[a] * i * 25 * 8);
    one(dx, dy);
    one(-dx, -dy);
  }
}

void fade_out(GameObject& o, int next) {
  o.blend_mode = 1;
  // At 8 a frame, a fully opaque boss fades out in 32 frames. It then switches to next with its
  // fighting animation set.
  o.alpha -= 8;
  if (o.alpha > 0) return;
  // Back in with its fighting look.
  o.alpha = 0;
  o.anim_frame = 0;
  o.anim_base = 0;
  o.anim_frames = 4;
  o.anim_period = 4;
  o.var_a = next;
}

bool fade_in(GameObject& o) {
  o.blend_mode = 1;
  // From 0, the alpha reaches 255 in 32 frames. The boss then returns to normal blending and gets
  // a 60-frame hold with guard 2.
  o.alpha += 8;
  if (o.alpha < 255) return false;
  o.alpha = 255;
  o.blend_mode = 0;
  o.guard = 2;
  o.var_c = -60;
  o.store_c = 0;
  return true;
}

// Thrown objects come back through a warp-in at a random place.
void warp_back() {
  // The warp-in is placed at a random spot and depth and runs program 0 with one hit point.
  // store_c and graphic carry the thrown object's type.
  const int d = KitRandom(50);
  const int y = KitRandom(3840);
  const int x = KitRandom(7680);
  const int s = create_object(OBJ_WARP_IN, x - 2560, y - 1920, d + 100);
  if (s < 0) return;
  GameObject& w = g_object_pool[s];
  w.hp = w.max_hp = 1;
  w.var_a = 10;
  start_boss_program(w, 0, 0);
  w.store_c = OBJ_WARP_SPAWNER;
  w.graphic = OBJ_WARP_SPAWNER;
}

void clamp_to_ground(GameObject& o) {
  if (o.no_ground_clamp != 0) return;
  // y is capped at g_ground_y minus the type's full height, or half of it for a circle shape.
  // Objects with no_ground_clamp set are skipped.
  const int h = o.hit_shape == SHAPE_CIRCLE ? type_height(o.type) / 2 : type_height(o.type);
  o.y = std::min(o.y, g_ground_y - h);
}

// The shared start of the thrown object and the mine; false when the
// object was freed or play is frozen.
bool companion_start(int slot) {
  // Returns false if spin_and_animate reports the object gone, or if play is frozen.
  if (!spin_and_animate(slot)) return false;
  if (boss_frozen()) return false;
  GameObject& o = g_object_pool[slot];
  if (o.hp > 0) play_object_se(slot);
  // A flying thrown object that has lost any hit points stops as THROWN_HIT with guard 3.
  if (o.var_a == THROWN_FLYING && o.hp < o.max_hp) {
    o.var_a = THROWN_HIT;
    o.anim_base = 0;
    o.guard = 3;
  }
  return true;
}

void companion_destroyed(int slot) {
  explode_part(slot, centre_of(g_object_pool[slot]));
}

}  // namespace

int update_boss16_first_form(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return -1;
  GameObject& o = g_object_pool[slot];
  // The boss is created 10 deeper than the first form, on program 16, step 10. It replaces the
  // body at [0][0], its attachment is recorded at [0][1], and stage counters 0 to 2 are reset to
  // -1.
  if (o.type != OBJ_BOSS16_FIRST_FORM) {
    const GameObject last = o;  // the boss may take this very slot
    finish_spell();
    const Point c = centre_as(last, OBJ_BOSS16_FIRST_FORM);
    const int b = create_object(OBJ_BOSS16, c.x, c.y, last.z + 10);
    if (b < 0) return -1;
    GameObject& boss = g_object_pool[b];
    boss.var_a = 0;
    start_boss_program(boss, 16, 10);
    g_boss_parts[0][0] = b;
    g_stage_counters[0] = g_stage_counters[1] = g_stage_counters[2] = -1;
    const int a = create_object(OBJ_BOSS16_ATTACHMENT, boss.x, boss.y - 160, boss.z);
    if (a >= 0) {
      GameObject& att = g_object_pool[a];
      att.var_a = b;
      att.var_b = OBJ_BOSS16;
      att.alpha = 200;
      att.store_a = 0;
      att.store_b = 0;
      att.store_c = 1;
      g_boss_parts[0][1] = a;
    }
    return -1;
  }
  if (boss_frozen()) return -1;
  // g_scroll_x is scaled by 8 into object units.
  o.x += g_scroll_x * 8;  // drifts with the world
  const int r = o.age % 80;
  // Fires only while the first form's guard is 0 and its depth is above 100. r = 8, 16 and 24 are
  // the firing frames, so it shoots three times per 80 frames. Each shot raises the shared rank
  // while it is 4 or less, and shots leave from a third of the way down the body.
  if (o.guard == 0 && o.z > 100 && r >= 1 && r <= 29 && o.age % 8 == 0) {
    if (g_bullet_rank <= 4) g_bullet_rank += 1;
    const Point c = centre_as(o, OBJ_BOSS16_FIRST_FORM);
    const Point p = player_centre_point();
    const int y = o.y + type_height(OBJ_BOSS16_FIRST_FORM) / 3;
    if (spawn_aimed_shot(OBJ_BULLET_LARGE_A, g_bullet_rank, c.x, y, o.z, p.x, p.y, g_player.z) >= 0)
      play_se(o.shot_sound);
  }
  return 0;
}

int update_boss16(int slot) {
  if (boss_is_gone(slot, OBJ_BOSS16))
    return gone_boss_step(slot, true, {OBJ_BULLET_SMALL_B, OBJ_MINE});
  if (boss_frozen()) return -1;
  GameObject& o = g_object_pool[slot];
  const Point c = centre_of(o);
  switch (o.var_a) {
    case B16_SETUP: {
      declare_spell(BOSS_NUMBER, 1);
      o.var_a = B16_LINES;
      o.var_c = -60;
      o.age = 0;
      bind_aura_ring(slot, 4.0, 355);
      // The ring starts from whatever store_c holds here, before it is set to 0.
      throw_ring(o, c);
      const Point p = player_centre_point();
      o.store_a = p.x;
      o.store_b = p.y;
      o.store_c = 0;
      break;
    }
    case B16_LINES:
      o.var_c += 1;
      if (o.var_c < 0) break;
      line_volley(o, c);
      if (spell_threshold_met(o)) change_to_thrown(slot);
      break;
    case B16_THROWN: {
      o.var_c += 1;
      if (o.var_c < 0) break;
      o.guard = 0;
      const int r = o.var_c % 60;
      // Four aimed shots, 4 frames apart, at the start of every 60 frames.
      if (r == 0 || r == 4 || r == 8 || r == 12) {
        const Point p = player_centre_point();
        if (aimed(o, OBJ_BULLET_SMALL_A, g_bullet_rank, c, p.x, p.y, 0) >= 0) play_se(o.shot_sound);
      }
      if (spell_threshold_met(o)) change_to_mines(slot);
      break;
    }
    case B16_MINES: {
      o.var_c += 1;
      if (o.var_c < 0) break;
      o.guard = 0;
      // The period is max(4, 32 - 2*rank), so rank 10 gives 12 frames.
      const int period = std::max(4, 32 - 2 * g_bullet_rank);
      if (o.var_c % period != 0) break;
      const int m = create_object(OBJ_MINE, c.x, c.y, o.z);
      if (m >= 0) {
        // Each mine waits 60 frames at the boss's centre and then homes on the player.
        g_object_pool[m].var_a = THROWN_WAITING;
        play_se(o.shot_sound);
      }
      break;
    }
    case B16_FADE_OUT: fade_out(o, B16_FADE_IN); break;
    case B16_FADE_IN:
      if (fade_in(o)) {
        // After the fade, var_a 0 leaves the boss to program 16 from step 20.
        o.var_a = 0;
        start_boss_program(o, 16, 20);
      }
      break;
    case B16_SOLO_FADE_OUT:
      // Its idle program sets this phase again every 999 frames; once the
      // fourth card runs that must not fade it and restart the card's time.
      if (o.timer != 0) {
        o.var_a = B16_SOLO_LINES;
        break;
      }
      fade_out(o, B16_SOLO_FADE_IN);
      break;
    case B16_SOLO_FADE_IN:
      // The card's time starts again every frame until the boss stands.
      declare_spell(BOSS_NUMBER, 4);
      if (fade_in(o)) {
        o.var_a = B16_SOLO_LINES;
        o.timer = 1;  // the fourth card is under way
        create_object(OBJ_MAGIC_CIRCLE, o.x, o.y, o.z);
        play_se(SE_SPELL_DECLARE);
        free_spell_strips();
        create_spell_strips(2);
      }
      break;
    case B16_SOLO_LINES: {
      o.var_c += 1;
      if (o.var_c < 0) break;
      o.guard = 0;
      const int step = std::max(1, g_bullet_rank / 4);
      // The line angle turns by max(1, rank/4) degrees each frame. Volleys come every 16 frames of
      // age.
      o.store_c = (o.store_c + step) % 360;
      if (o.age % 16 != 0) break;
      const int a = wrap_angle(o.store_c % 360);
      // The right line mirrors the left: for a = 0, b = 359 - 90 = 269.
      const int b = 359 - ((a + 90) % 360);
      side_line(o, {c.x - 640, c.y}, 640, a, 0);
      side_line(o, {c.x + 640, c.y}, 1920, b, 1);
      break;
    }
    default: break;  // 0, 2 and 3 wait for the motion program
  }
  return 0;
}

int update_thrown_object(int slot) {
  // A thrown object whose hit points are gone explodes and is replaced by a warp-in somewhere
  // else.
  if (!slot_holds(slot, OBJ_WARP_SPAWNER)) return -1;
  if (!companion_start(slot)) return -1;
  GameObject& o = g_object_pool[slot];
  if (o.hp <= 0) {
    companion_destroyed(slot);
    warp_back();
    return -1;
  }
  switch (o.var_a) {
    case THROWN_WAITING:
      o.vx = o.vy = o.vz = 0;
      o.timer += 1;
      // After 60 still frames the object homes on the player, moving 1 nearer in depth each frame.
      if (o.timer > 60) o.var_a = THROWN_HOMING;
      break;
    case THROWN_HIT: o.vx = o.vy = o.vz = 0; break;
    case THROWN_FLYING:
      // Flies on the velocity of its throw until it nears the player.
      if (o.z <= 100) o.vx = o.vy = o.vz = 0;
      break;
    case THROWN_HOMING:
      home_on_player(o);
      o.vz = -1;
      break;
    default: break;
  }
  move_object(slot);
  // Once the object is nearer than the focal depth, it is freed and a warp-in brings another.
  if (o.z < g_focal_depth) {
    warp_back();
    if (g_lock_target == slot) g_lock_target = -1;
    o.type = 0;
    return -1;
  }
  clamp_to_ground(o);
  return 0;
}

int update_mine(int slot) {
  if (!slot_holds(slot, OBJ_MINE)) return -1;
  if (!companion_start(slot)) return -1;
  GameObject& o = g_object_pool[slot];
  // A destroyed mine only explodes. Unlike the thrown object, it sends no warp-in.
  if (o.hp <= 0) {
    companion_destroyed(slot);
    return -1;
  }
  switch (o.var_a) {
    case THROWN_WAITING:
      o.vx = o.vy = o.vz = 0;
      o.timer += 1;
      if (o.timer > 60) {
        o.var_a = THROWN_HOMING;
        o.guard = 0;
      }
      break;
    case THROWN_HOMING:
      home_on_player(o);
      o.vz = -1;
      break;
    default: break;  // hit or flying: keeps its velocity
  }
  move_object(slot);
  if (o.z < g_focal_depth) {
    // At the player's plane it bursts into an orb that swells and fades.
    const Point c = centre_of(o);
    // The orb is made at the focal depth with alpha 100. Its ORB_MINE mode swells it to scale 2
    // and then shrinks it away.
    const int orb = create_object(OBJ_ORB_BOMB, c.x, c.y, g_focal_depth);
    if (orb >= 0) {
      g_object_pool[orb].var_a = ORB_MINE;
      g_object_pool[orb].alpha = 100;
    }
    play_se(SE_BOMB_RELEASE);
    GameObject& m = g_object_pool[slot];
    if (g_lock_target == slot) g_lock_target = -1;
    m.type = 0;
    return -1;
  }
  clamp_to_ground(o);
  return 0;
}
