#include "bosses/boss22.h"

#include <algorithm>

#include "bosses/boss_common.h"
#include "frame/game_state.h"
#include "frame/math.h"
#include "frame/sound.h"
#include "kit/kit_clock.h"
#include "motion/reference_points.h"
#include "objects/create.h"
#include "objects/spawners.h"
#include "play/spell_cards.h"

namespace {

enum Boss22State { B22_SETUP = 1, B22_SPIRAL = 4, B22_RINGS = 5, B22_LINES = 6 };
enum SegmentRole { SEGMENT_HEAD = 0, SEGMENT_BODY = 1 };

constexpr int BOSS_NUMBER = 22;

// The depth of the object in `slot`, or `fallback` for a slot outside the pool.
int depth_of(int slot, int fallback) {
  return slot >= 0 && slot < OBJECT_POOL_SIZE ? g_object_pool[slot].z : fallback;
}

// The road sound gets louder as the centipede, or the segment it watches,
// comes near.
void road_sound(const GameObject& o) {
  const int other = depth_of(o.store_c, o.z);
  if (o.z < 200 || other < 200)
    play_se(SE_CENTIPEDE_1);
  else if (o.z < 400 || other < 400)
    play_se(SE_CENTIPEDE_2);
  else
    play_se(SE_CENTIPEDE_3);
}

int shoot(const GameObject& o, int type, int speed, Point from, int tx, int ty, int frame) {
  const int s = spawn_aimed_shot(type, speed, from.x, from.y, o.z, tx, ty, g_player.z);
  if (s >= 0) g_object_pool[s].anim_base = frame;
  return s;
}

// Pairs from opposite points of a circle round the boss, aimed along a
// widening spiral round the point 1100 above the player.
void spiral(GameObject& o) {
  const int period = std::max(60, 7 * (16 - g_bullet_rank));
  if (o.age % period >= 30) return;
  if (o.age % period == 0) {
    const Point p = player_centre_point();
    o.store_a = p.x;
    o.store_b = p.y - 1100;
    o.store_c = 0;
    play_se(SE_SHOT_BURST);
  }
  const Point c = centre_of(o);
  const int angles[2] = {wrap_angle(o.store_c), wrap_angle(o.store_c + 180)};
  for (int k = 0; k < 2; ++k) {
    const int a = angles[k];
    const int fx = c.x + static_cast<int>(g_sin[a] * 800);
    const int fy = c.y + static_cast<int>(-g_cos[a] * 800);
    const int tx = o.store_a + static_cast<int>(o.store_c * g_sin[a] * 6);
    const int ty = o.store_b + static_cast<int>(-g_cos[a] * o.store_c * 6);
    const int s = spawn_aimed_shot(OBJ_BULLET_SMALL_B, 2, fx, fy, o.z, tx, ty, g_player.z);
    if (s < 0) continue;
    GameObject& b = g_object_pool[s];
    b.anim_base = 2 + k;
    b.rotation = a;
    b.rotation_speed = 0;
  }
  o.store_c = (o.store_c + 10) % 360;
}

// Rings of 24 aimed round a point that circles the screen centre.
void rings(GameObject& o) {
  const Point c = centre_of(o);
  if (o.age % std::max(10, 16 - g_bullet_rank) == 0) {
    const int a = wrap_angle(o.store_c);
    const int bx = static_cast<int>(g_sin[a] * 800 + 1280);
    const int by = static_cast<int>(960 - g_cos[a] * 800);
    for (int k = 0; k < 360; k += 15) {
      shoot(o, OBJ_BULLET_SMALL_B, 2, c, bx + static_cast<int>(g_sin[k] * 900),
            by + static_cast<int>(-g_cos[k] * 900), 0);
    }
    // Wrapped: a rank past 90 would otherwise turn the angle negative.
    o.store_c = wrap_angle(o.store_c - 4 * g_bullet_rank + 360);
    play_se(o.shot_sound);
  }
  // A card dragged out past two minutes adds a stream at the player.
  if (o.var_c > 7200 && o.var_c % 10 == 0) {
    const Point p = player_centre_point();
    shoot(o, OBJ_BULLET_SMALL_B, g_bullet_rank, c, p.x, p.y, 0);
    play_se(o.shot_sound);
  }
}

// Seven stacks of shots, 300 apart, along a random line through the player.
void lines(GameObject& o) {
  const int r = o.var_c % 120;
  if (r >= 70 || o.var_c % 10 != 0) return;
  if (r == 0) {
    const Point p = player_centre_point();
    o.store_a = p.x;
    o.store_b = p.y;
    o.store_c = KitRandom(359);
    play_se(SE_BEAM);
  }
  const int v = r / 10 - 3;
  const int a = wrap_angle(o.store_c);
  const int qx = static_cast<int>(v * g_sin[a] * 300 + o.store_a);
  const int qy = static_cast<int>(o.store_b - v * g_cos[a] * 300);
  const Point c = centre_of(o);
  for (int n = g_bullet_rank; n >= 1; --n) shoot(o, OBJ_BULLET_SMALL_A, n, c, qx, qy, 12);
}

SpellChange change_to(int next_spell) {
  SpellChange c;
  c.boss_number = BOSS_NUMBER;
  c.next_spell = next_spell;
  c.cancel = {OBJ_BULLET_SMALL_B};
  c.hold = HOLD_SPELL_SHORT;
  c.cutin_style = 3;
  c.cutin_edge = 2;
  return c;
}

}  // namespace

void boss_setup_with_aura(int slot, int boss_number) {
  GameObject& o = g_object_pool[slot];
  declare_spell(boss_number, 1);
  o.var_a = B22_SPIRAL;
  o.var_c = HOLD_SETUP;
  o.age = 0;
  const Point c = centre_of(o);
  const int ring = create_object(OBJ_AURA_RING, c.x, c.y, o.z);
  if (ring >= 0) {
    GameObject& r = g_object_pool[ring];
    r.var_a = slot;
    r.var_b = o.type;
    r.scale = 4.0;
    r.rotation_speed = 355;
    r.store_a = 0;
    r.store_b = 0;
    r.store_c = 1;
  }
  const Point p = player_centre_point();
  o.store_a = p.x;
  o.store_b = p.y - 1100;
  o.store_c = 0;
}

int update_boss22(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return -1;
  if (boss_is_gone(slot, OBJ_BOSS22)) {
    const GameObject remains = g_object_pool[slot];
    boss_death_step(remains, true, {OBJ_BULLET_SMALL_A});
    return -1;
  }
  if (boss_frozen()) return -1;
  GameObject& o = g_object_pool[slot];
  switch (o.var_a) {
    case B22_SETUP: boss_setup_with_aura(slot, BOSS_NUMBER); break;
    case B22_SPIRAL:
      // The entrance program opens the guard; this card leaves it alone.
      o.var_c += 1;
      if (o.var_c < 0) break;
      spiral(o);
      if (spell_threshold_met(o)) {
        SpellChange c = change_to(2);
        c.next_state = B22_RINGS;
        c.free_previous = false;
        c.name_frame = 0;
        boss_spell_change(slot, c);
      }
      break;
    case B22_RINGS:
      o.var_c += 1;
      if (o.var_c < 0) break;
      o.guard = GUARD_DAMAGEABLE;
      rings(o);
      if (spell_threshold_met(o)) {
        // The last card is fought with the hit points left.
        SpellChange c = change_to(3);
        c.next_state = B22_LINES;
        c.refill = false;
        c.keep_age = true;
        c.name_frame = 1;
        boss_spell_change(slot, c);
      }
      break;
    case B22_LINES:
      o.var_c += 1;
      if (o.var_c < 0) break;
      o.guard = GUARD_DAMAGEABLE;
      lines(o);
      break;
    default: break;  // 0: the entrance
  }
  return 0;
}

int update_boss22_first_form(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return -1;
  GameObject& o = g_object_pool[slot];
  if (o.type != OBJ_BOSS22_FIRST_FORM) {
    // Only the head's fall brings the boss.
    if (slot != g_boss_parts[0][0]) return -1;
    const GameObject head = o;  // the boss may take this very slot
    cancel_bullets(head.shot_type, -1, -1, -1, -1);
    finish_spell();
    int cx = head.x, cy = head.y;
    if (head.hit_shape != SHAPE_CIRCLE) {
      cx += type_width(OBJ_BOSS22_FIRST_FORM) / 2;
      cy += type_height(OBJ_BOSS22_FIRST_FORM) / 2;
    }
    const int b = create_object(OBJ_BOSS22, cx, cy, head.z + 5);
    if (b >= 0) start_boss_program(g_object_pool[b], 88, 0);
    return -1;
  }
  if (g_game_state >= PLAY_FROZEN) return -1;

  switch (o.var_a) {
    case SEGMENT_HEAD: {
      if (o.age % 8 == 0) road_sound(o);
      const int r = o.age % 80;
      if (o.vz < 0 && o.z > 100 && r >= 1 && r <= 29 && o.age % 6 == 0) {
        // Every burst while approaching raises the shot speed, up to 5.
        if (g_bullet_rank <= 4) g_bullet_rank += 1;
        const Point c = centre_of(o);
        const Point p = player_centre_point();
        if (spawn_aimed_shot(o.shot_type, g_bullet_rank, c.x, c.y, o.z, p.x, p.y, g_player.z) >= 0)
          play_se(o.shot_sound);
      }
      break;
    }
    case SEGMENT_BODY:
      if (!slot_holds(g_boss_parts[0][0], OBJ_BOSS22_FIRST_FORM)) {
        // The head is down: stop, and idle the program.
        o.vx = o.vy = o.vz = o.speed = 0;
        o.program_pattern = 0;
        o.program_step = -1;
        o.program_wait = 999;
        if (!slot_holds(o.store_c, OBJ_BOSS22_FIRST_FORM)) {
          o.timer += 1;
          if (o.timer > 6) o.hp = 0;  // its next enemy step destroys it
        }
      }
      break;
    default: break;
  }
  return 0;
}
