/*
 * Runs boss 4 and its first form as state machines keyed on var_a. The first form scrolls with the
 * screen; as a shooter it fires aimed shots while raising the shared g_bullet_rank. When the
 * leader's slot, recorded in g_boss_parts[0][0], stops holding the first-form type, its update
 * cancels the leader's shot type and creates OBJ_BOSS04 at the leader's centre. The boss then goes
 * through setup, the walls card, the bar card and the stream card. var_c counts each card's
 * lead-in, age times the volleys, and every card change goes through spell_change into
 * boss_spell_change.
 */
#include "bosses/boss4.h"

#include <algorithm>

#include "bosses/boss_common.h"
#include "bosses/late_boss_steps.h"
#include "frame/game_state.h"
#include "frame/math.h"
#include "frame/sound.h"
#include "kit/kit_clock.h"
#include "motion/reference_points.h"
#include "objects/create.h"
#include "objects/spawners.h"
#include "play/spell_cards.h"

namespace {

// Setup moves straight to B4_WALLS, and each later state is entered through the next_state that
// spell_change passes on.
enum Boss4State { B4_SETUP = 1, B4_WALLS = 4, B4_BAR = 5, B4_STREAM = 6 };
enum FirstFormRole { ROLE_SHOOTER = 0, ROLE_ESCORT = 1 };

constexpr int BOSS_NUMBER = 4;
// The number of var_c counts a card waits before it fires and lets itself be damaged.
constexpr int LEAD_IN = 120;

// The first form always measures itself by its own type's picture.
Point first_form_centre(const GameObject& o) {
  // A circle's x and y already mark its centre; any other shape adds half the first-form type's
  // width and height to its top-left corner.
  if (o.hit_shape == SHAPE_CIRCLE) return {o.x, o.y};
  return {o.x + type_width(OBJ_BOSS04_FIRST_FORM) / 2, o.y + type_height(OBJ_BOSS04_FIRST_FORM) / 2};
}

// Returns the new slot, or a negative value when the pool refuses; the variant is written only on
// success.
int shoot_at(const GameObject& b, int type, Point from, int tx, int ty, int variant) {
  const int s = spawn_aimed_shot(type, g_bullet_rank, from.x, from.y, b.z, tx, ty, g_player.z);
  if (s >= 0) g_object_pool[s].anim_base = variant;
  return s;
}

void spell_change(int slot, int next_spell, int next_state, bool first_change) {
  SpellChange c;
  c.boss_number = BOSS_NUMBER;
  c.next_spell = next_spell;
  // The first change cancels only the walls' bullet type, and the later change cancels both types
  // the bar fires.
  if (first_change)
    c.cancel = {OBJ_BULLET_SMALL_B};
  else
    c.cancel = {OBJ_BULLET_SMALL_A, OBJ_BULLET_SMALL_B};
  c.refill = first_change;  // the last card keeps the hit points left
  c.next_state = next_state;
  c.hold = 0;
  c.free_previous = !first_change;
  c.name_frame = first_change ? 0 : 1;
  c.cutin_style = 0;
  c.cutin_edge = 6;
  boss_spell_change(slot, c);
  GameObject& o = g_object_pool[slot];
  // store_c is reset so the bar's turning angle starts again from 0.
  if (first_change) {
    o.store_c = 0;
  } else {
    o.age = 1;
  }
}

// Six shots down a vertical line of targets, left to right and back.
void walls(GameObject& o, Point c) {
  struct Sweep {
    int residue, line;
  };
  static constexpr Sweep SWEEPS[] = {
      {0, 0},   {15, 1},  {30, 2},  {45, 3},  {60, 4},  {75, 5},
      {120, 8}, {135, 7}, {150, 6}, {165, 4}, {180, 3}, {195, 2},
  };
  for (const Sweep& s : SWEEPS) {
    if (o.age % 240 != s.residue) continue;
    for (int j = 0; j <= 5; ++j) shoot_at(o, OBJ_BULLET_SMALL_B, c, s.line * 360, j * 360, 4);
    play_se(o.shot_sound);
  }
}

// Seven targets on a bar through the screen centre, turning every frame.
void bar(GameObject& o, Point c) {
  // The angle moves by half the rank, but by at least 1, every frame. Rank 6 turns it 3 per frame,
  // which is 48 degrees between volleys.
  o.store_c = (o.store_c + std::max(1, g_bullet_rank / 2)) % 360;
  if (o.age % 16 != 0) return;
  const int a = wrap_angle(o.store_c);
  // The centre shot uses variant 0, and its success alone decides whether the sound plays.
  if (shoot_at(o, OBJ_BULLET_SMALL_A, c, 1280, 960, 0) >= 0) play_se(o.shot_sound);
  for (int i = 1; i <= 3; ++i) {
    // The offsets run along (sin a, −cos a) at 400 × i, so the bar's ends lie 1200 from the
    // centre. The two signs mirror each pair, which gives the seven targets with the centre shot,
    // and each bullet's variant is its distance index i.
    const int dx = static_cast<int>(i * g_sin[a] * 50 * 8);
    const int dy = static_cast<int>(-g_cos[a] * i * 50 * 8);
    for (int sign : {1, -1}) {
      const int s = shoot_at(o, OBJ_BULLET_SMALL_B, c, 1280 + sign * dx, 960 + sign * dy, i);
      if (s < 0) continue;
      // A rotation speed of 0 keeps each sprite fixed at the bar's angle.
      g_object_pool[s].rotation = a;
      g_object_pool[s].rotation_speed = 0;
    }
  }
}

void stream(int slot) {
  GameObject& o = g_object_pool[slot];
  o.guard = GUARD_DAMAGEABLE;
  // Rank 0 fires every 10 frames; rank 8 and above fire every 2.
  const int period = std::max(2, 10 - g_bullet_rank);
  if (o.age % period != 0) return;
  const Point c = centre_of(o);
  const int b = create_object(OBJ_BULLET_PROGRAMMED, c.x, c.y, o.z);
  if (b >= 0) {
    GameObject& p = g_object_pool[b];
    p.program_pattern = 59;
    p.program_step = 2 * KitRandom(36) - 1;  // an even step
    p.program_wait = 1;
  }
  play_se(o.shot_sound);  // heard whether or not the bullet was made
}

}  // namespace

int update_boss4(int slot) {
  if (boss_is_gone(slot, OBJ_BOSS04)) return gone_boss_step(slot, true, {OBJ_BULLET_PROGRAMMED});
  if (boss_frozen()) return -1;
  GameObject& o = g_object_pool[slot];
  switch (o.var_a) {
    case B4_SETUP: {
      declare_spell(BOSS_NUMBER, 1);
      start_boss_program(o, 60, 20);
      o.var_a = B4_WALLS;
      o.var_c = 0;
      // The first wall volley comes at residue 0, just as the lead-in ends.
      o.age = LEAD_IN;
      o.guard = 2;
      const Point c = centre_of(o);
      create_orbit_particles(slot, 4, c.x, c.y, o.z);
      break;
    }
    case B4_WALLS:
      o.var_c += 1;
      if (o.var_c < LEAD_IN) break;
      o.guard = GUARD_DAMAGEABLE;
      walls(o, centre_of(o));
      if (spell_threshold_met(o)) spell_change(slot, 2, B4_BAR, true);
      break;
    case B4_BAR:
      o.var_c += 1;
      if (o.var_c < LEAD_IN) break;
      o.guard = GUARD_DAMAGEABLE;
      bar(o, centre_of(o));
      if (spell_threshold_met(o)) spell_change(slot, 3, B4_STREAM, false);
      break;
    case B4_STREAM: stream(slot); break;
    default: break;  // 0, 2 and 3 wait
  }
  return 0;
}

int update_boss4_first_form(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return -1;
  GameObject& o = g_object_pool[slot];
  if (o.type != OBJ_BOSS04_FIRST_FORM) {
    // Only the leader's fall brings the boss.
    if (slot != g_boss_parts[0][0]) return -1;
    const GameObject leader = o;  // the boss may take this very slot
    cancel_bullets(leader.shot_type, -1, -1, -1, -1);
    finish_spell();
    const Point c = first_form_centre(leader);
    // A leader at or nearer than the focal depth has the boss made 5 further back; otherwise the
    // boss appears at the leader's own depth.
    const int z = leader.z <= g_focal_depth ? leader.z + 5 : leader.z;
    const int b = create_object(OBJ_BOSS04, c.x, c.y, z);
    if (b >= 0) start_boss_program(g_object_pool[b], 60, 0);
    return -1;
  }
  if (g_game_state >= PLAY_FROZEN) return -1;

  // The form is carried sideways by g_scroll_x × 8 every frame, in every role.
  o.x += g_scroll_x * 8;
  switch (o.var_a) {
    case ROLE_SHOOTER: {
      o.anim_base = o.vz <= 0 ? 0 : 1;
      const int r = o.age % 120;
      // Firing needs vz below 0, z above 100, and a frame 1 to 39 of each 120-frame cycle. Because
      // 8 divides 120, only cycle frames 8, 16, 24 and 32 qualify, which gives four shots per
      // cycle.
      if (o.vz < 0 && o.z > 100 && r >= 1 && r <= 39 && o.age % 8 == 0) {
        // Each firing frame raises the shared rank by 1 until it reaches 5, and this speeds up
        // every later volley that reads it.
        if (g_bullet_rank <= 4) g_bullet_rank += 1;
        const Point c = first_form_centre(o);
        const Point p = player_centre_point();
        if (spawn_aimed_shot(o.shot_type, g_bullet_rank, c.x, c.y, o.z, p.x, p.y, g_player.z) >= 0)
          play_se(o.shot_sound);
      }
      break;
    }
    case ROLE_ESCORT:
      if (!slot_holds(g_boss_parts[0][0], OBJ_BOSS04_FIRST_FORM)) {
        // The leader is down: stop, and idle the program.
        o.vx = o.vy = o.vz = o.speed = 0;
        o.program_pattern = 0;
        o.program_step = -1;
        o.program_wait = 999;
        // store_c names a second first-form slot the escort depends on. Only once that slot is
        // empty too does timer count, and the hit points drop after timer passes 6.
        if (!slot_holds(o.store_c, OBJ_BOSS04_FIRST_FORM)) {
          o.timer += 1;
          if (o.timer > 6) o.hp = 0;  // its next enemy step destroys it
        }
      }
      break;
    default: break;
  }
  return 0;
}
