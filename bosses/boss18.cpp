/*
 * Runs boss 18 through seven spell cards and a scripted finale, and also updates its four orbiting
 * emitters, the delayed shots and the bouncing pickup. The card number is var_a minus 3, so phases
 * 4 to 10 are cards 1 to 7. On each card frame, radius_step changes the orbit radius kept in timer
 * and orbit places the emitters listed in g_boss_parts[1]. var_c then counts card frames after a
 * negative hold, and the card's pattern fires. When the card's end test passes, spell_change moves
 * to the next card, or start_finale starts after card 7. The finale drops a bouncer that the
 * player collects, then fires her answering shot and two rings, and sets hp to 0 after 240 frames.
 * Stage counters keep the slots of the bouncer, the flash, the spell name and the rings.
 */
#include "bosses/boss18.h"

#include <algorithm>

#include "bosses/late_boss_steps.h"
#include "bosses/special_bullet.h"
#include "frame/game_state.h"
#include "frame/main_loop.h"
#include "frame/math.h"
#include "frame/settings.h"
#include "frame/sound.h"
#include "kit/kit_clock.h"
#include "motion/reference_points.h"
#include "objects/create.h"
#include "objects/player_hit.h"
#include "objects/spawners.h"
#include "play/spell_cards.h"

namespace {

constexpr int BOSS_NUMBER = 18;
constexpr int EMITTERS = 4;
constexpr int COUNTER_BOUNCER = 2;
constexpr int COUNTER_RING_A = 3;
constexpr int COUNTER_RING_B = 4;
constexpr int FINALE_FRAMES = 240;

// Half the bullet rank, never below 1.
int d2() { return std::max(1, g_bullet_rank / 2); }

// g_boss_parts[1] holds the emitters' slots, with -1 for an empty entry.
int emitter_slot(int i) { return g_boss_parts[1][i]; }

// A shot from the boss's centre at the player's depth.
int shot(const GameObject& o, Point c, int speed, int tx, int ty, int frame) {
  const int s = spawn_aimed_shot(OBJ_BULLET_SMALL_A, speed, c.x, c.y, o.z, tx, ty, g_player.z);
  if (s >= 0) {
    g_object_pool[s].anim_base = frame;
    g_object_pool[s].rotation_speed = 5;
  }
  return s;
}

// --- The emitters' orbit ---------------------------------------------------

void radius_step(GameObject& o) {
  switch (o.var_a) {
    case 4:
    case 5:
      o.var_b = 50;
      o.timer += o.var_b;
      if (o.timer > 1000) {
        o.timer = 1000;
        o.var_b = 0;
      }
      break;
    case 6:
      // Swings between nothing and twice the usual radius.
      o.timer += o.var_b;
      if (o.timer > 2000) {
        o.timer = 2000;
        o.var_b = -20;
      }
      if (o.timer < 0) {
        o.timer = 0;
        o.var_b = 20;
      }
      break;
    default:
      o.timer += o.var_b;
      if (o.timer > 1000) {
        o.timer = 1000;
        o.var_b = 0;
      }
      if (o.timer < 0) {
        o.timer = 0;
        o.var_b = 20;
      }
      break;
  }
}

// Calls place(emitter, angle) for each emitter still recorded, t stepping
// by a quarter turn from `start`; dead entries leave the table.
template <typename Place>
void each_emitter(int start, Place place) {
  int t = wrap_angle(start);
  for (int i = 0; i < EMITTERS; ++i) {
    t = (t + 90) % 360;
    int& cell = g_boss_parts[1][i];
    if (cell < 0) continue;
    GameObject* e = object_if(cell, OBJ_EMITTER);
    if (e == nullptr) {
      cell = -1;
      continue;
    }
    place(*e, t);
  }
}

// The emitters turn one degree per frame with age. At angle 0 an emitter sits straight above the
// centre, since y subtracts the cosine, and none is placed nearer than g_focal_depth.
void orbit(const GameObject& o, Point c) {
  const double a = o.timer * 0.001;
  each_emitter(o.age % 360, [&](GameObject& e, int t) {
    e.x = static_cast<int>(c.x + g_sin[t] * a * 100 * 8);
    e.y = static_cast<int>(c.y - a * g_cos[t] * 100 * 8);
    e.z = std::max(o.z, g_focal_depth);
  });
}

// The emitters turn at half speed on a circle laid through depth, so x swings by 800·a and depth
// by 15·a. At timer 2000 that gives ±1600 across and ±30 in depth.
void orbit_in_depth(const GameObject& o, Point c) {
  const double a = o.timer * 0.001;
  each_emitter((o.age / 2) % 360, [&](GameObject& e, int t) {
    e.x = static_cast<int>(c.x + g_sin[t] * a * 800);
    e.y = c.y;
    e.z = std::max(static_cast<int>(o.z - a * g_cos[t] * 15), g_focal_depth);
  });
}

// Frees every recorded emitter and empties all four entries.
void free_emitters() {
  for (int i = 0; i < EMITTERS; ++i) {
    int& cell = g_boss_parts[1][i];
    if (cell >= 0) free_if_holds(cell, OBJ_EMITTER);
    cell = -1;
  }
}

// --- Spells ----------------------------------------------------------------

void aimed_volley(GameObject& o, Point c) {
  // Every 30 card frames the aim is renewed from the player and one shot fires at it.
  if (o.var_c % 30 != 0) return;
  const Point p = player_centre_point();
  o.store_a = p.x;
  o.store_b = p.y;
  o.store_c = 0;
  if (shot(o, c, d2(), o.store_a, o.store_b, 0) >= 0) play_se(o.shot_sound);
}

// Two bars of shots through the middle of the screen, crossing at a right
// angle and turning 10 degrees per pair, in two alternating colours.
void cross_burst(const GameObject& o, Point c) {
  // The period is 23 minus the rank but at least 2, so rank 5 fires every 18 frames. Each burst
  // has one shot at the centre and seven steps of four shots, placed 360·l units out along two
  // perpendicular lines. Because a = 359 - var_c % 360, the bars turn backward as var_c grows.
  // Looks alternate between 1 and 3 through k = 4 - k.
  const int period = std::max(2, 23 - g_bullet_rank);
  if (o.var_c % period != 0) return;
  if (shot(o, c, d2(), 1280, 960, 0) >= 0) play_se(o.shot_sound);
  int a = 359 - o.var_c % 360;
  int b = 359 - (o.var_c + 90) % 360;
  int k = 1;
  for (int l = 1; l <= 7; ++l) {
    const int ux = static_cast<int>(l * g_sin[a] * 45 * 8);
    const int uy = static_cast<int>(l * -g_cos[a] * 45 * 8);
    const int vx = static_cast<int>(l * g_sin[b] * 45 * 8);
    const int vy = static_cast<int>(l * -g_cos[b] * 45 * 8);
    const Point targets[] = {{1280 + ux, 960 + uy}, {1280 - ux, 960 - uy}, {1280 + vx, 960 + vy},
                             {1280 - vx, 960 - vy}};
    for (const Point& t : targets) {
      const int s = shot(o, c, d2(), t.x, t.y, k);
      if (s >= 0) g_object_pool[s].hit_y1 /= 2;
    }
    k = 4 - k;
    a = (a + 10) % 360;
    b = (b + 10) % 360;
  }
}

// Every 20 frames, eight shots fire at points 45 degrees apart on a circle of radius 1600 around
// the field centre. The look cycles through 0–5 from one burst to the next.
void star(const GameObject& o, Point c) {
  if (o.var_c % 20 != 0) return;
  play_se(o.shot_sound);
  const int a = 359 - o.var_c % 360;
  for (int j = 0; j < 8; ++j) {
    const int t = (a + 45 * j) % 360;
    shot(o, c, d2(), 1280 + static_cast<int>(g_sin[t] * 200 * 8),
         960 + static_cast<int>(-g_cos[t] * 200 * 8), (o.var_c / 20) % 6);
  }
}

// A wall of three shots sweeping right, and one of two sweeping back left.
void sweeps(GameObject& o, Point c) {
  // Works on a 120-frame cycle. The right-moving wall fires in frames 0–69 and the left-moving
  // wall in frames 40–109, so both fire together in frames 40–69 and frames 110–119 are quiet. At
  // rank 5 each aim moves 40 units a frame and reaches the far edge in 64 frames, where it stops.
  const int r = o.var_c % 120;
  auto wall_shot = [&](int x, int y, int frame) {
    const int s = spawn_aimed_shot(OBJ_BULLET_SMALL_A, g_bullet_rank, c.x, c.y, o.z, x, y, g_player.z);
    if (s < 0) return;
    g_object_pool[s].anim_base = frame;
    g_object_pool[s].hit_y1 /= 2;
  };
  if (r < 70) {
    if (r == 0) {
      o.store_a = 0;
      play_se(SE_BEAM);
    }
    wall_shot(o.store_a, 192, 6);
    wall_shot(o.store_a, 960, 8);
    wall_shot(o.store_a, 1728, 9);
    if (o.store_a < 2560) o.store_a += 8 * g_bullet_rank;
  }
  if (r >= 40 && r < 110) {
    if (r == 40) {
      o.store_b = 2560;
      play_se(SE_BEAM);
    }
    wall_shot(o.store_b, 576, 7);
    wall_shot(o.store_b, 1344, 10);
    if (o.store_b > 0) o.store_b -= 8 * g_bullet_rank;
  }
}

int special_bullet(const GameObject& o, Point c) {
  const Point p = player_centre_point();
  return spawn_aimed_shot(OBJ_BULLET_SPECIAL, g_bullet_rank, c.x, c.y, o.z, p.x, p.y, g_player.z);
}

// Bullets that fall to one of nine points on the ground line and leave a
// delayed shot there (their program does the rest).
void falling_bullets(const GameObject& o, Point c) {
  // At rank 5 the period is 12 × 11 = 132 frames. Only r = 0, 8, …, 40 fire, which gives six
  // bullets per period. Each bullet keeps its target and the player's depth in its store fields
  // for program 12, which starts at step 91, and it cannot hit anything while it falls.
  const int period = std::max(2, 12 * (16 - g_bullet_rank));
  const int r = o.age % period;
  if (r > 40 || r % 8 != 0) return;
  const int x = KitRandom(8) * 320;
  const int s = spawn_aimed_shot(OBJ_BULLET_PROGRAMMED, d2(), c.x, c.y, o.z, x, 1920, g_player.z);
  if (s >= 0) {
    GameObject& b = g_object_pool[s];
    b.collision_class = HIT_NONE;
    b.store_a = x;
    b.store_b = 1920;
    b.store_c = g_player.z;
    b.scale = 0.5;
    b.rotation_speed = 0;
    start_boss_program(b, 12, 90);
  }
  play_se(o.shot_sound);  // heard whether or not the bullet was made
}

// One row per card change. emitter_mode becomes every emitter's var_a, where 1 fires every 20
// frames, 2 every 10, and other values do not fire.
struct Change {
  int next_spell;
  BulletTypes cancel;
  int program_step;  // -1: no restart
  int emitter_mode;
};

// The change from spell n to n + 1 (phase 3 + n to 4 + n).
void spell_change(int slot, int spell) {
  static constexpr Change CHANGES[] = {
      {2, {OBJ_BULLET_SMALL_A, OBJ_BULLET_SMALL_B}, -1, 0},
      {3, {OBJ_BULLET_SMALL_A, OBJ_BULLET_SMALL_B}, 49, 2},
      {4, {OBJ_BULLET_SMALL_A, OBJ_BULLET_SMALL_B}, 59, 1},
      {5, {OBJ_BULLET_SMALL_A, OBJ_BULLET_SMALL_B}, 49, 2},
      {6, {OBJ_BULLET_SPECIAL, OBJ_BULLET_SMALL_B}, 59, 1},
      {7, {OBJ_DELAYED_SHOT, OBJ_BULLET_SMALL_B, OBJ_BULLET_PROGRAMMED}, 49, 1},
  };
  const Change& ch = CHANGES[spell - 1];
  GameObject& o = g_object_pool[slot];
  finish_spell();
  declare_spell(BOSS_NUMBER, ch.next_spell);
  cancel_bullets(ch.cancel.a, ch.cancel.b, ch.cancel.c, ch.cancel.d, ch.cancel.e);
  // The second card is fought from two thirds of the hit points down to one third.
  o.hp = spell == 1 ? o.max_hp * 2 / 3 : o.max_hp;
  o.guard = 2;
  o.var_a = 4 + spell;
  o.var_c = -120;
  // Restarting age also restarts the angle that orbit derives from it.
  if (spell == 1) o.age = 0;
  if (spell == 4) {
    const int ring = bind_aura_ring(slot, 4.0, 2);
    if (ring >= 0) g_object_pool[ring].anim_base = 1;
  }
  create_object(OBJ_MAGIC_CIRCLE, o.x, o.y, o.z);
  play_se(SE_SPELL_DECLARE);
  if (ch.next_spell >= 3) free_spell_strips();
  create_spell_strips(spell - 1);
  const int cutin = start_cutin(0, 2);
  if (cutin >= 0) g_object_pool[cutin].anim_base = 1;
  if (ch.program_step >= 0) {
    start_boss_program(o, 12, ch.program_step + 1);
    o.var_b = 20;
  }
  // Only entries that still hold an emitter are changed.
  for (int i = 0; i < EMITTERS; ++i)
    if (GameObject* e = object_if(emitter_slot(i), OBJ_EMITTER)) e->var_a = ch.emitter_mode;
}

// --- The finale --------------------------------------------------------------

void start_finale(int slot) {
  GameObject& o = g_object_pool[slot];
  finish_spell();
  cancel_bullets(OBJ_BULLET_SPECIAL, OBJ_BULLET_SMALL_B, -1, -1, -1);
  o.guard = 2;
  o.var_a = B18_BOUNCER;
  o.var_c = -120;
  for (int s = 0; s < OBJECT_POOL_SIZE; ++s) {
    free_if_holds(s, OBJ_ORBIT_PARTICLE);
    free_if_holds(s, OBJ_AURA_RING);
  }
  free_spell_strips();
  start_boss_program(o, 12, 70);
  o.anim_base = 4;
  o.var_b = 20;
  free_emitters();
  play_se(SE_BOSS_BLAST);
  if (g_level >= 0 && g_level < RANK_LEVELS) g_play_data[PLAY_FINAL_BOSS_CLEARS + g_level] += 1;
  // The player is steered to her place and can no longer fire.
  free_if_holds(g_reticle_slot, OBJ_RETICLE_PAD);
  free_if_holds(g_reticle_slot, OBJ_RETICLE_STICK);
  g_aim_x = 640;
  g_aim_y = 960;
  g_shots_disabled = 1;
  const Point c = centre_of(o);
  const int b = spawn_aimed_shot(OBJ_BOUNCER, 1, c.x, c.y, o.z, 1280, 960, g_focal_depth);
  if (b >= 0) {
    g_object_pool[b].vx = 0;  // it falls straight
    play_se(SE_CLANG);
  }
  g_stage_counters[COUNTER_BOUNCER] = b;
}

// Starts a 120-frame lead-in with a flash on layer 20, the spell name near the left edge and a
// cut-in that slides left 24 units a frame. Their slots go into the stage counters.
void bouncer_collected(GameObject& o) {
  g_stage_counters[COUNTER_BOUNCER] = -1;
  o.guard = 2;
  o.var_a = B18_LEAD_IN;
  o.var_c = -120;
  play_se(SE_SPELL_DECLARE);
  const int flash = create_object(OBJ_SCREEN_FADE, 255, -1, 128);
  if (flash >= 0) g_object_pool[flash].layer = 20;
  g_stage_counters[COUNTER_SPELL_FLASH] = flash;
  const int name = create_object(OBJ_SPELL_NAME, type_width(OBJ_SPELL_NAME) / 2 + 64, 960, 10);
  if (name >= 0) g_object_pool[name].var_a = 10;
  g_stage_counters[COUNTER_SPELL_NAME] = name;
  const int cutin = create_object(OBJ_CUTIN, 2000, 960, 100);
  if (cutin >= 0) {
    GameObject& k = g_object_pool[cutin];
    k.vx = -24;
    k.vy = 0;
    k.vz = 0;
  }
}

// The ring follows the object in g_main_slot and records that object's type. It is offset by (dx,
// dy, dz), spins by rotation_speed and grows to target_scale.
int ring_on_player(int target_scale, int rotation_speed, int dx, int dy, int dz) {
  const int r = create_object(OBJ_AURA_RING, 0, 0, 10);
  if (r < 0) return -1;
  GameObject& ring = g_object_pool[r];
  ring.timer = 3;  // grows to its target
  ring.aux = target_scale;
  ring.var_a = g_main_slot;
  ring.var_b = g_main_slot >= 0 && g_main_slot < OBJECT_POOL_SIZE ? g_object_pool[g_main_slot].type : 0;
  ring.rotation_speed = rotation_speed;
  ring.anim_base = 1;
  ring.store_a = dx;
  ring.store_b = dy;
  ring.store_c = dz;
  return r;
}

// The heroine answers with her own special bullet, wrapped in two rings.
void answer(GameObject& o) {
  // var_c restarts at 0 so that B18_RINGS can count FINALE_FRAMES from here. The answering shot
  // starts one depth unit in front of the player and flies at the boss at speed 20.
  o.var_a = B18_RINGS;
  o.var_c = 0;
  play_se(SE_NOVA_CASCADE);
  const Point p = player_centre_point();
  const Point c = centre_of(o);
  spawn_aimed_shot(OBJ_BULLET_SPECIAL, 20, p.x, p.y, g_player.z + 1, c.x, c.y, o.z);
  const int hw = type_width(g_player.type) / 2;
  const int hh = type_height(g_player.type) / 2;
  g_stage_counters[COUNTER_RING_A] = ring_on_player(1, 358, hw, hh, 0);
  // Five depth units in front of her on the line toward the boss. The boss
  // holds far behind her plane; should the depths ever meet, the ring just
  // sits on her.
  const int dz = o.z - g_player.z;
  // Example: with the boss's offset 600 units to the right and 300 units deeper, dx = 600 × 5 /
  // 300 + hw = hw + 10.
  int dx = hw, dy = hh;
  if (dz != 0) {
    dx = (o.x - hw - g_player.x) * 5 / dz + hw;
    dy = (o.y - hh - g_player.y) * 5 / dz + hh;
  }
  g_stage_counters[COUNTER_RING_B] = ring_on_player(3, 4, dx, dy, 5);
}

// The bouncer phase moves on once the recorded slot no longer holds a bouncer, as update_dropper
// makes happen on pickup. In the rings phase, after 240 frames, both rings get timer 4.
void finale_step(GameObject& o) {
  switch (o.var_a) {
    case B18_BOUNCER:
      if (!slot_holds(g_stage_counters[COUNTER_BOUNCER], OBJ_BOUNCER)) bouncer_collected(o);
      break;
    case B18_LEAD_IN:
      o.var_c += 1;
      if (o.var_c >= 0) answer(o);
      break;
    case B18_RINGS:
      o.var_c += 1;
      if (o.var_c < FINALE_FRAMES) break;
      o.hp = 0;  // the next enemy step destroys it
      o.var_a = B18_DONE;
      for (int entry : {COUNTER_RING_A, COUNTER_RING_B})
        if (GameObject* r = object_if(g_stage_counters[entry], OBJ_AURA_RING)) r->timer = 4;
      break;
    default: break;
  }
}

// All four entries are cleared before creation, so a failed create leaves the rest at -1. Each
// emitter starts in mode 1, and a random negative var_c staggers its first shot. Card 1 is
// declared with a 60-frame hold.
void setup(int slot) {
  GameObject& o = g_object_pool[slot];
  o.var_a = B18_SPELL_1;
  o.var_c = -60;
  o.age = 0;
  const Point c = centre_of(o);
  create_orbit_particles(slot, 4, c.x, c.y, o.z);
  for (int j = 0; j < EMITTERS; ++j) g_boss_parts[1][j] = -1;
  for (int j = 0; j < EMITTERS; ++j) {
    const int s = create_object(OBJ_EMITTER, c.x, c.y, o.z);
    if (s < 0) break;
    GameObject& e = g_object_pool[s];
    e.anim_base = j;
    e.rotation_speed = 0;
    e.var_a = 1;
    e.scale = 1.0;
    e.alpha = 255;
    e.var_c = -KitRandom(120) - 60;
    g_boss_parts[1][j] = s;
  }
  const Point p = player_centre_point();
  o.store_a = p.x;
  o.store_b = p.y;
  o.store_c = 0;
  declare_spell(BOSS_NUMBER, 1);
}

}  // namespace

int update_boss18(int slot) {
  if (boss_is_gone(slot, OBJ_BOSS18)) {
    if (slot < 0 || slot >= OBJECT_POOL_SIZE) return -1;
    const GameObject remains = g_object_pool[slot];
    // No settling and no cancelling here; but the emitters go, or they
    // would hold the stage open for ever.
    boss_death_step(remains, false, {});
    free_emitters();
    return -1;
  }
  if (boss_frozen()) return -1;
  GameObject& o = g_object_pool[slot];
  const Point c = centre_of(o);
  // Phases B18_SPELL_1 to B18_SPELL_7 hold the seven cards; all other phases are handled by the
  // switch below.
  if (o.var_a >= B18_SPELL_1 && o.var_a <= B18_SPELL_7) {
    radius_step(o);
    orbit(o, c);
    o.var_c += 1;
    if (o.var_c < 0) return 0;
    const int spell = o.var_a - 3;
    if (spell != 1) o.guard = 0;  // spell 1 leaves it to the entrance program
    switch (spell) {
      case 1: aimed_volley(o, c); break;
      case 2: cross_burst(o, c); break;
      case 3: star(o, c); break;
      case 4: sweeps(o, c); break;
      case 5:
        if (o.var_c % 300 == 0) {
          play_se(SE_NOVA_CASCADE);
          special_bullet(o, c);
        }
        break;
      case 6: falling_bullets(o, c); break;
      case 7:
        if (o.var_c % 300 == 0) {
          const int s = special_bullet(o, c);
          if (s >= 0) g_object_pool[s].var_a = SPECIAL_DRIFT;
          play_se(SE_NOVA_CASCADE);
        }
        break;
      default: break;
    }
    // Card 2 starts at two thirds of max hp, set by spell_change, and ends below one third. Every
    // other card uses spell_threshold_met.
    const bool ends = spell == 2 ? o.hp < o.max_hp / 3 : spell_threshold_met(o);
    if (!ends) return 0;
    if (spell == 7)
      start_finale(slot);
    else
      spell_change(slot, spell);
    return 0;
  }
  switch (o.var_a) {
    case B18_SETUP: setup(slot); break;
    case B18_BOUNCER:
    case B18_LEAD_IN:
    case B18_RINGS: finale_step(o); break;
    // The radius shrinks by 50 a frame until it reaches 0, which takes 20 frames from 1000. The
    // boss then returns to card 2's phase.
    case B18_ORBIT_SHRINK:
      o.var_b = 50;
      o.timer -= 50;
      if (o.timer < 1) {
        o.timer = 0;
        o.var_a = 5;  // spell 2's phase, without a declaration
      }
      orbit(o, c);
      break;
    // The radius grows by 50 a frame to 2000 while the emitters orbit through depth.
    case B18_ORBIT_DEPTH:
      o.var_b = 50;
      o.timer += 50;
      if (o.timer > 2000) {
        o.timer = 2000;
        o.var_b = 0;
      }
      orbit_in_depth(o, c);
      break;
    default: break;  // 0, 2, 3 and 14 wait
  }
  return 0;
}

// Returns -1 when the slot holds no emitter, when spin_and_animate fails, or when the game state
// is past PLAY_PLAYER_HIT. Modes 1 and 2 count var_c and fire every 20 and 10 frames; setup's
// negative start delays the first shot. The shot's look is the emitter's own look plus one.
int update_emitter(int slot) {
  if (!slot_holds(slot, OBJ_EMITTER)) return -1;
  if (!spin_and_animate(slot)) return -1;
  if (g_game_state > PLAY_PLAYER_HIT) return -1;
  GameObject& o = g_object_pool[slot];
  if (o.var_a == 1 || o.var_a == 2) {
    o.var_c += 1;
    const int every = o.var_a == 1 ? 20 : 10;
    if (o.var_c % every == 0) {
      // Straight toward the player's plane.
      const Point c = centre_of(o);
      const int s = spawn_aimed_shot(OBJ_BULLET_SMALL_B, 1, c.x, c.y, o.z, c.x, c.y, g_player.z);
      if (s >= 0) {
        g_object_pool[s].anim_base = o.anim_base + 1;
        g_object_pool[s].rotation_speed = 5;
      }
    }
  }
  o.vx = o.vy = o.vz = 0;  // the boss places it
  move_object(slot);
  // hit_y1 is recomputed from the current scale on each frame.
  o.hit_y1 = scaled_radius(OBJ_EMITTER, o.scale);
  if (free_outside_depth(slot)) return -1;
  return 0;
}

int update_delayed_shot(int slot) {
  if (!slot_holds(slot, OBJ_DELAYED_SHOT)) return -1;
  if (boss_frozen()) return -1;
  // Its animation loops: it stands where its bullet left it until the change
  // to spell 7 cancels it (the type's defaults would play the frames once).
  g_object_pool[slot].anim_loop = 1;
  if (!spin_and_animate(slot)) return -1;
  GameObject& o = g_object_pool[slot];
  if (o.anim_frame > 1) o.collision_class = HIT_SHOT;  // harmful from its third frame on
  // It never moves from where it was made.
  o.vx = o.vy = o.vz = 0;
  move_object(slot);
  if (free_outside_depth(slot)) return -1;
  return 0;
}

// A bouncer in three states. While falling, vy grows by 1 a frame and it comes 1 depth unit
// nearer. Resting lasts 120 frames. Drawn homes on the player. Within 80 units of the player's
// centre, type 0 marks it collected, and finale_step sees this because the slot no longer holds a
// bouncer.
int update_dropper(int slot) {
  if (!slot_holds(slot, OBJ_BOUNCER)) return -1;
  if (boss_frozen()) return -1;
  if (!spin_and_animate(slot)) return -1;
  GameObject& o = g_object_pool[slot];
  switch (o.var_a) {
    case BOUNCER_FALLING:
      o.vx = 0;
      o.vy += 1;
      o.vz = -1;
      break;
    case BOUNCER_RESTING:
      o.timer -= 1;
      if (o.timer < 1) o.var_a = BOUNCER_DRAWN;
      break;
    case BOUNCER_DRAWN: {
      home_on_player(o);
      o.vz = 0;
      const Point p = player_centre_point();
      if (get_distance(p.x, p.y, o.x, o.y) <= 80) {
        o.vx = o.vy = o.vz = 0;
        o.type = 0;  // collected
        play_se(SE_ITEM);
        return -1;
      }
      break;
    }
    default: break;
  }
  move_object(slot);
  // Every 8 frames of age it leaves a trail object.
  if (o.age % 8 == 0) {
    const int t = create_object(OBJ_BULLET_LARGE_A, o.x, o.y, o.z);
    if (t >= 0) {
      // A harmless trail that ends with its animation.
      GameObject& trail = g_object_pool[t];
      trail.collision_class = HIT_NONE;
      trail.anim_loop = 0;
      trail.rotation_speed = 0;
    }
  }
  // At the bottom edge vy is reversed, so it bounces back up with the speed it fell at. For
  // example, vy = 30 becomes -30, and the fall builds it back up by 1 a frame.
  if (o.y > 1919) {
    o.vy = -o.vy;
    o.y = 1920;
    play_se(SE_CLANG);
  }
  // It stops falling when its depth reaches g_focal_depth and then rests 120 frames before homing.
  if (o.var_a == BOUNCER_FALLING && o.z <= g_focal_depth) {
    o.vx = o.vy = o.vz = 0;
    o.z = g_focal_depth;
    o.var_a = BOUNCER_RESTING;
    o.timer = 120;
  }
  if (free_outside_depth(slot)) return -1;
  return 0;
}
