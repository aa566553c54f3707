#include "bosses/boss3.h"

#include "bosses/boss_common.h"
#include "frame/game_state.h"
#include "frame/math.h"
#include "frame/sound.h"
#include "kit/kit_clock.h"
#include "motion/reference_points.h"
#include "motion/enemy_step.h"
#include "objects/create.h"
#include "objects/player_hit.h"
#include "objects/spawners.h"
#include "play/spell_cards.h"

namespace {

enum Boss3State {
  B3_WAITING = 0,
  B3_SETUP = 1,
  B3_MINION_SPELL = 2,
  B3_HAND_OVER = 3,
  B3_SPELL_1 = 4,
  B3_BOMB_SPELL = 5,
  B3_FREEZE_SPELL = 6,
};

enum BombState { BOMB_RISING = 0, BOMB_FALLING = 1, BOMB_LANDED = 2 };

constexpr int BOSS_NUMBER = 3;
// The slot of the first bullet of the running volley in the freeze spell.
constexpr int COUNTER_FREEZE_TRIGGER = 10;
// The freeze cycle's clock values.
constexpr int FROZEN_AT = 1000;
constexpr int RELEASED_AT = 1100;
constexpr int CYCLE_END = 1260;

void shoot(const GameObject& b, Point from, int dx, int dy, int variant, bool sound) {
  const Point p = player_centre_point();
  const int s =
      spawn_aimed_shot(OBJ_BULLET_SMALL_A, g_bullet_rank, from.x, from.y, b.z, p.x + dx, p.y + dy, g_player.z);
  if (s < 0) return;
  g_object_pool[s].anim_base = variant;
  if (sound) play_se(b.shot_sound);
}

GameObject* minion(int k) { return object_if(g_boss_parts[0][k], g_boss_parts[1][k]); }

void setup(int slot) {
  GameObject& o = g_object_pool[slot];
  start_boss_program(o, 65, 30);
  const Point c = centre_of(o);
  // Three minions on one program, a third of it apart.
  static constexpr int FIRST_STEPS[] = {-1, 29, 59};
  for (int k = 1; k <= 3; ++k) {
    const int m = create_object(OBJ_BOSS03_MINION, c.x, c.y, o.z - 2);
    // A minion the pool refuses leaves its cell as it was.
    if (m < 0) continue;
    GameObject& n = g_object_pool[m];
    n.program_pattern = 64;
    n.program_step = FIRST_STEPS[k - 1];
    n.program_wait = 1;
    n.age = 0;
    g_boss_parts[0][k] = m;
    g_boss_parts[1][k] = n.type;
  }
  declare_spell(BOSS_NUMBER, 0);
  o.var_a = B3_MINION_SPELL;
}

void minion_spell(int slot) {
  GameObject& o = g_object_pool[slot];
  if (minion(1) != nullptr) return;
  for (int k = 2; k <= 3; ++k)
    if (GameObject* m = minion(k)) m->hp = 0;  // their next enemy step destroys them
  o.var_a = B3_HAND_OVER;
  o.var_c = 0;
}

void hand_over(int slot) {
  GameObject& o = g_object_pool[slot];
  finish_spell();
  declare_spell(BOSS_NUMBER, 1);
  cancel_bullets(OBJ_BULLET_LARGE_B, -1, -1, -1, -1);
  start_boss_program(o, 65, 60);
  o.var_a = B3_SPELL_1;
  o.var_c = 0;
  o.guard = 2;
  o.age = 0;
  const Point c = centre_of(o);
  create_orbit_particles(slot, 4, c.x, c.y, o.z);
}

void spell_change(int slot, int next_spell, int next_state, int cancel, bool first_change) {
  SpellChange c;
  c.boss_number = BOSS_NUMBER;
  c.next_spell = next_spell;
  c.cancel = {cancel};
  c.refill = true;
  c.next_state = next_state;
  c.hold = g_object_pool[slot].var_c;  // spell 1's counter is not used again
  c.keep_age = !first_change;
  c.free_previous = !first_change;
  c.name_frame = first_change ? 0 : 1;
  c.cutin_style = 0;
  c.cutin_edge = 6;
  boss_spell_change(slot, c);
  GameObject& o = g_object_pool[slot];
  if (first_change) o.age = 1;
  o.timer = first_change ? 0 : 1;
  if (!first_change) g_stage_counters[COUNTER_FREEZE_TRIGGER] = -1;
}

void spell_1(int slot) {
  GameObject& o = g_object_pool[slot];
  o.var_c += 1;
  if (o.var_c <= 120) return;
  o.guard = GUARD_DAMAGEABLE;
  const Point c = centre_of(o);
  switch (o.var_c % 60) {
    case 0: shoot(o, c, 0, 0, 1, true); break;
    case 4:
      shoot(o, c, -300, -300, 1, true);
      shoot(o, c, -300, 300, 1, false);
      shoot(o, c, 300, -300, 1, false);
      shoot(o, c, 300, 300, 1, false);
      break;
    case 8:
      shoot(o, c, 0, -500, 1, true);
      shoot(o, c, 0, 500, 1, false);
      shoot(o, c, -500, 0, 1, false);
      shoot(o, c, 500, 0, 1, false);
      break;
    default: break;
  }
  if (spell_threshold_met(o)) spell_change(slot, 2, B3_BOMB_SPELL, OBJ_BULLET_SMALL_A, true);
}

void bomb_spell(int slot) {
  GameObject& o = g_object_pool[slot];
  o.guard = GUARD_DAMAGEABLE;
  if (o.age % 20 == 0) {
    const Point c = centre_of(o);
    const int b = create_object(OBJ_FALLING_BOMB, c.x, c.y, o.z - 1);
    if (b >= 0) {
      GameObject& bomb = g_object_pool[b];
      bomb.vx = KitRandom(64) - 32;
      bomb.vy = -140;
      bomb.vz = -KitRandom(2);
      play_se(o.shot_sound);
    }
  }
  o.timer += 1;
  // The card also ends after a minute.
  if (spell_threshold_met(o) || o.timer > 3600)
    spell_change(slot, 3, B3_FREEZE_SPELL, OBJ_FALLING_BOMB, false);
}

// Every enemy bullet of the volley at once.
template <typename F>
void each_bullet(F f) {
  for (GameObject& b : g_object_pool)
    if (b.type == OBJ_BULLET_SMALL_A) f(b);
}

void freeze_spell(int slot) {
  GameObject& o = g_object_pool[slot];
  o.guard = GUARD_DAMAGEABLE;
  o.timer = (o.timer + 1) % 65536;
  int& trigger = g_stage_counters[COUNTER_FREEZE_TRIGGER];

  if (o.timer >= 120 && o.timer <= 200) {
    // Between the volleys of the window nothing else happens, not even the
    // freeze test.
    if (o.timer % 4 != 0) return;
    int n = 1;
    switch (g_level) {
      case 0: n = 2; break;
      case 1: n = 3; break;
      case 2: n = 5; break;
      case 3: n = 7; break;
      default: break;
    }
    const Point c = centre_of(o);
    for (int i = 0; i < n; ++i) {
      const int tx = KitRandom(5120) - 1280;
      const int ty = KitRandom(2880) - 960;
      const int s = spawn_aimed_shot(OBJ_BULLET_SMALL_A, g_bullet_rank, c.x, c.y, o.z, tx, ty, g_player.z);
      if (s >= 0) g_object_pool[s].anim_base = KitRandom(6);
      if (i == 0 && o.timer == 120) trigger = s;
    }
    play_se(o.shot_sound);
  }

  // The freeze waits for the volley's first bullet to reach the player's
  // plane; without one it comes at the end of the window.
  bool freeze = false;
  if (trigger == -1) {
    freeze = o.timer == 200;
  } else if (o.timer >= 200) {
    // A first bullet that is gone (its slot freed or taken by another type)
    // counts as arrived, so a stranger's depth never holds the freeze back.
    const GameObject* first = object_if(trigger, OBJ_BULLET_SMALL_A);
    freeze = first == nullptr || first->z <= g_focal_depth;
  }
  if (freeze) {
    each_bullet([](GameObject& b) {
      b.vx = b.vy = b.vz = 0;
      b.anim_base = 7;
    });
    create_object(OBJ_MAGIC_CIRCLE, o.x, o.y, o.z);
    g_scroll_z = 0;  // the world stops with the bullets
    o.timer = FROZEN_AT;
    trigger = -1;
  }
  if (o.timer == RELEASED_AT) {
    each_bullet([](GameObject& b) {
      b.vx = KitRandom(32) - 16;
      b.vy = KitRandom(32) - 16;
      b.vz = -2;
      b.anim_base = 7;
    });
    create_object(OBJ_MAGIC_CIRCLE, o.x, o.y, o.z);
    g_scroll_z = 1;
  }
  if (o.timer >= CYCLE_END) {
    cancel_bullets(OBJ_BULLET_SMALL_A, -1, -1, -1, -1);
    g_scroll_z = 4;
    create_object(OBJ_MAGIC_CIRCLE, o.x, o.y, o.z);
    o.timer = 0;
  }
}

}  // namespace

int update_boss3(int slot) {
  if (boss_is_gone(slot, OBJ_BOSS03)) {
    if (slot < 0 || slot >= OBJECT_POOL_SIZE) return -1;
    const GameObject remains = g_object_pool[slot];
    g_scroll_z = 4;  // a boss killed during the freeze lets the world go on
    boss_death_step(remains, true, {OBJ_BULLET_SMALL_A});
    return -1;
  }
  if (boss_frozen()) return -1;
  GameObject& o = g_object_pool[slot];
  switch (o.var_a) {
    case B3_SETUP:
      setup(slot);
      minion_spell(slot);  // the first test runs in the same frame
      break;
    case B3_MINION_SPELL: minion_spell(slot); break;
    case B3_HAND_OVER: hand_over(slot); break;
    case B3_SPELL_1: spell_1(slot); break;
    case B3_BOMB_SPELL: bomb_spell(slot); break;
    case B3_FREEZE_SPELL: freeze_spell(slot); break;
    default: break;  // waiting, or past the last state
  }
  return 0;
}

int update_falling_bomb(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return -1;
  GameObject& o = g_object_pool[slot];
  if (o.type != OBJ_FALLING_BOMB) return -1;
  if (o.var_a == BOMB_LANDED) {
    update_ground_object(slot);
    return 0;
  }
  o.rotation = wrap_angle(o.rotation + o.rotation_speed);
  if (g_game_state >= PLAY_FROZEN) return -1;

  if (animation_ends_object(o)) return -1;
  if (o.collision_class != HIT_NONE) move_object(slot);
  o.heading = wrap_angle(o.heading + o.turn_rate);
  o.vy += 4;

  if (o.var_a == BOMB_RISING) {
    if (o.vy >= 0) o.var_a = BOMB_FALLING;  // the top of its arc
  } else if (o.var_a == BOMB_FALLING) {
    if (o.scale < 1.0) o.scale += 0.1;  // it grows on the way down
    const int h = type_height(o.graphic);
    if (o.scale >= 1.0 && o.y + h >= g_ground_y) {
      o.y = g_ground_y - h;
      o.vx = o.vy = o.vz = 0;
      o.scale = 1.0;
      o.anim_base = 1;
      o.var_a = BOMB_LANDED;
      o.guard = 2;
    }
  }
  if (o.z < 0 || o.z > g_far_clip || o.age > 600) {
    o.type = 0;
    return -1;
  }
  return 0;
}
