/*
 * Runs boss 17's first form and its main form, each called once per frame with its pool slot. The
 * first form fires aimed streaks and plays a road sound whose volume follows its depth. Once its
 * slot no longer holds the first-form type, it creates the main boss at its centre. The main boss
 * moves through phases kept in var_a: a horizontal sweep, two time-stop cards, then, after phases
 * set by its motion program, a vertical sweep and a rain of shots. var_c counts frames in the
 * current card and starts negative as a hold before firing, while store_a, store_b and store_c
 * carry the sweep's aim point and direction.
 */
#include "bosses/boss17.h"

#include <algorithm>

#include "bosses/late_boss_steps.h"
#include "frame/game_state.h"
#include "frame/math.h"
#include "frame/settings.h"
#include "frame/sound.h"
#include "kit/kit_clock.h"
#include "kit/kit_sound.h"
#include "motion/reference_points.h"
#include "objects/create.h"
#include "objects/spawners.h"
#include "play/spell_cards.h"

namespace {

// Values of the boss's var_a. update_boss17 switches on them, and the change functions write the
// next one.
enum Boss17State {
  B17_SETUP = 1, B17_SWEEP = 4, B17_STOP = 5, B17_STOP_MORE = 6,
  B17_WAITING = 50, B17_UNDECLARED = 51, B17_RAIN = 52,
};

constexpr int BOSS_NUMBER = 17;
// Index in g_stage_counters that holds the decoration's slot, so a card change or the boss's death
// can free it with free_counter_object.
constexpr int COUNTER_DECORATION = 2;
constexpr int STOP_CYCLE = 420;

// Puts a faint, enlarged decoration at the field centre, kept on layer 25, and records its slot in
// the stage counter.
void create_decoration() {
  const int s = create_object(OBJ_DECORATION, 1280, 960, 500);
  if (s < 0) return;
  GameObject& d = g_object_pool[s];
  d.var_a = 1;
  d.layer = 25;
  d.var_b = g_stage;  // lives while this stage is current
  d.scale = 1.8;
  d.alpha = 64;
  g_stage_counters[COUNTER_DECORATION] = s;
}

// Four enemies start at the boss centre and share program 14, entering it at steps 50, 55, 60 and
// 65 so that each takes its own path.
void four_enemies(const GameObject& o, Point c) {
  for (int step : {50, 55, 60, 65}) {
    const int s = create_object(OBJ_ENEMY_A, c.x, c.y, o.z);
    if (s < 0) continue;
    GameObject& e = g_object_pool[s];
    e.guard = 3;
    e.shot_timer = KitRandom(30) + 30;
    e.anim_frames = 1;
    e.anim_period = 900;
    e.anim_loop = 1;
    start_boss_program(e, 14, step);
  }
}

// Aims a streak at (tx, ty) at the player's depth and gives it the look `frame`; it returns the
// slot, or a negative value if no object was made.
int streak(int speed, Point from, int z, int tx, int ty, int frame) {
  const int s = spawn_aimed_shot(OBJ_BULLET_STREAK, speed, from.x, from.y, z, tx, ty, g_player.z);
  if (s >= 0) g_object_pool[s].anim_base = frame;
  return s;
}

// The aim walks across the screen in steps of 320 and back, taking the
// player's height at each end.
void horizontal_sweep(GameObject& o, Point c) {
  // Example with store_a = 0 and store_c = 1: shots aim at x = 0, 320, …, 2560. After the shot at
  // 2560, store_a becomes 2880, is clamped back to 2560 and the direction flips, so each end gets
  // two shots in a row and the y aim is renewed there.
  if (streak(g_bullet_rank, c, o.z, o.store_a, o.store_b, 6) >= 0) play_se(o.shot_sound);
  o.store_a += o.store_c * 320;
  if (o.store_a < 0 || o.store_a > 2560) {
    o.store_a = std::clamp(o.store_a, 0, 2560);
    o.store_b = player_centre_point().y;
    o.store_c = -o.store_c;
  }
}

void vertical_sweep(GameObject& o, Point c) {
  // Speed is half the rank but at least 1. The aim steps down the screen through y = 0, 320, …,
  // 1920, since 1920 is exactly six steps, and the x aim is renewed from the player at each end.
  const int d2 = std::max(1, g_bullet_rank / 2);
  if (streak(d2, c, o.z, o.store_a, o.store_b, 0) >= 0) play_se(o.shot_sound);
  o.store_b += o.store_c * 320;
  if (o.store_b < 0 || o.store_b > 1920) {
    o.store_b = std::clamp(o.store_b, 0, 1920);
    o.store_a = player_centre_point().x;
    o.store_c = -o.store_c;
  }
}

// A streak placed somewhere on the field while time stands; it keeps the
// point one step back as the start of its trail.
void placed_streak(const GameObject& o, int x, int y, int d, int tx, int ty, int frame, bool sound) {
  // Speed is a quarter of the rank, at least 1. The start depth is the boss's depth plus 50,
  // pulled nearer by d.
  const int d4 = std::max(1, g_bullet_rank / 4);
  const int s = streak(d4, {x, y}, o.z - d + 50, tx, ty, frame);
  if (s < 0) return;
  GameObject& b = g_object_pool[s];
  b.store_a = b.x - b.vx;
  b.store_b = b.y - b.vy;
  b.store_c = b.z - b.vz;
  if (sound) play_se(o.shot_sound);
}

void time_stop_cycle(GameObject& o, Point c) {
  // In each 420-frame cycle, frames 0–59 fire small bullets at random field points. Frame 60 sets
  // g_time_stop, frames 120–149 place streaks while it is set, and frame 180 clears it again. The
  // remaining frames fire nothing. The negative hold never reaches this function, so r is never
  // below 0 here.
  const int r = o.var_c % STOP_CYCLE;
  if (r >= 0 && r <= 59) {
    const Point t = random_field_point();
    play_se(o.shot_sound);
    const int d2 = std::max(1, g_bullet_rank / 2);
    const int s = spawn_aimed_shot(OBJ_BULLET_SMALL_B, d2, c.x, c.y, o.z, t.x, t.y, g_player.z);
    if (s >= 0) {
      g_object_pool[s].anim_base = 3;
      g_object_pool[s].rotation_speed = 5;
    }
  } else if (r == 60) {
    g_time_stop = 1;
    create_object(OBJ_MAGIC_CIRCLE, o.x, o.y, o.z);
  } else if (r >= 120 && r <= 149) {
    const Point p = player_centre_point();
    {
      const Point at = random_field_point();
      const int d = KitRandom(150);
      placed_streak(o, at.x, at.y, d, p.x, p.y, 0, true);
    }
    // The second stop card adds a silent streak aimed at a random point, using look 12.
    if (o.var_a == B17_STOP_MORE) {
      const Point at = random_field_point();
      const int d = KitRandom(100);
      const int tx = KitRandom(2560);
      const int ty = KitRandom(1920);
      placed_streak(o, at.x, at.y, d, tx, ty, 12, false);
    }
  } else if (r == 180) {
    g_time_stop = 0;
    create_object(OBJ_MAGIC_CIRCLE, o.x, o.y, o.z);
  }
}

// The first card ends and the first stop card begins through the shared boss_spell_change path.
// That path cancels the sweep's bullets and the enemies, then sets phase B17_STOP.
void change_to_stop(int slot) {
  SpellChange change;
  change.boss_number = BOSS_NUMBER;
  change.next_spell = 2;
  change.cancel = {OBJ_BULLET_LARGE_A, OBJ_ENEMY_A, OBJ_BULLET_STREAK};
  change.next_state = B17_STOP;
  change.hold = -120;
  change.name_frame = 3;
  change.cutin_style = 0;
  change.cutin_edge = 6;
  change.cutin_picture = 1;
  boss_spell_change(slot, change);
  create_decoration();
}

// This change is made by hand. Because var_c is -120, the boss holds for 120 frames and then
// restarts the stop cycle at r = 0, so random shots come before the next stop.
void change_to_stop_more(int slot) {
  GameObject& o = g_object_pool[slot];
  finish_spell();
  declare_spell(BOSS_NUMBER, 3);
  cancel_bullets(OBJ_BULLET_SMALL_B, OBJ_BULLET_STREAK, -1, -1, -1);
  // The last card is fought with the hit points left.
  o.guard = 2;
  o.var_a = B17_STOP_MORE;
  o.var_c = -120;
  create_object(OBJ_MAGIC_CIRCLE, o.x, o.y, o.z);
  play_se(SE_SPELL_DECLARE);
  free_spell_strips();
  // The old decoration is freed before a new one is created, so at most one slot sits in the
  // counter.
  free_counter_object(COUNTER_DECORATION, OBJ_DECORATION);
  g_time_stop = 0;  // a stop running at the change ends with it
  create_spell_strips(4);
  const int cutin = start_cutin(0, 6);
  if (cutin >= 0) g_object_pool[cutin].anim_base = 1;
  create_decoration();
}

// A 60-frame hold passes before the rain starts. timer = 1 is what makes B17_UNDECLARED switch
// straight back to this phase.
void change_to_rain(int slot) {
  GameObject& o = g_object_pool[slot];
  finish_spell();
  declare_spell(BOSS_NUMBER, 5);
  cancel_bullets(OBJ_BULLET_STREAK, -1, -1, -1, -1);
  o.var_a = B17_RAIN;
  o.timer = 1;  // the fifth card is under way
  o.guard = 2;
  o.var_c = -60;
  o.store_c = 0;
  create_object(OBJ_MAGIC_CIRCLE, o.x, o.y, o.z);
  play_se(SE_SPELL_DECLARE);
  free_spell_strips();
  free_counter_object(COUNTER_DECORATION, OBJ_DECORATION);
  create_spell_strips(2);
  create_decoration();
}

void rain(const GameObject& o, Point c) {
  struct Box {
    int w, dx, h, dy;
  };
  static constexpr Box BOXES[] = {{7680, -2560, 3840, -1920}, {5120, -1280, 1920, 0}, {2560, 0, 1920, 0}};
  bool first = true;
  for (const Box& b : BOXES) {
    const int tx = KitRandom(b.w) + b.dx;
    const int ty = KitRandom(b.h) + b.dy;
    const int s = spawn_aimed_shot(OBJ_BULLET_SMALL_B, 1, c.x, c.y, o.z, tx, ty, g_player.z);
    if (s >= 0) {
      g_object_pool[s].anim_base = 1;
      if (first) play_se(o.shot_sound);
    }
    first = false;
  }
}

}  // namespace

// Returns -1 when the slot is out of range, after it hands over to the main boss, or while play is
// frozen. Otherwise it returns 0.
int update_boss17_first_form(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return -1;
  GameObject& o = g_object_pool[slot];
  if (o.type != OBJ_BOSS17_FIRST_FORM) {
    const GameObject last = o;  // the boss may take this very slot
    finish_spell();
    const Point c = centre_as(last, OBJ_BOSS17_FIRST_FORM);
    const int b = create_object(OBJ_BOSS17, c.x, c.y, last.z + 10);
    if (b < 0) return -1;
    GameObject& boss = g_object_pool[b];
    boss.var_a = 0;
    // The main boss enters program 17 at step 0 with var_a = 0, a phase that waits for that
    // program. Its slot is recorded in g_boss_parts[0][0], and stage counters 0, 1 and the
    // decoration counter are cleared.
    start_boss_program(boss, 17, 0);
    g_boss_parts[0][0] = b;
    g_stage_counters[0] = g_stage_counters[1] = g_stage_counters[COUNTER_DECORATION] = -1;
    return -1;
  }
  // The road grows louder as the vehicle nears, even while play is frozen.
  if (o.age % 23 == 0) {
    // Example: 150 depth units beyond g_focal_depth gives 100 - 50 = 50, and 300 or more gives 0.
    // The result then scales g_se_volume as a percentage.
    const int v = std::max(0, 100 - ((o.z - g_focal_depth) * 100) / 300);
    KitSetSoundVolume(g_se_handles[SE_ROAD], v * g_se_volume / 100);
    play_se(SE_ROAD);
  }
  if (boss_frozen()) return -1;
  const int r = o.age % 80;
  // The 80-frame cycle is a multiple of 8, so within frames 1–29 only r = 8, 16 and 24 pass, which
  // gives three shots per cycle. Each shot raises the rank by 1 until it reaches 5 and then fires
  // at that rank as its speed.
  if (o.guard == 0 && o.z > 100 && r >= 1 && r <= 29 && o.age % 8 == 0) {
    if (g_bullet_rank <= 4) g_bullet_rank += 1;
    const Point c = centre_as(o, OBJ_BOSS17_FIRST_FORM);
    const Point p = player_centre_point();
    const int y = o.y + type_height(OBJ_BOSS17_FIRST_FORM) / 4;
    const int s = spawn_aimed_shot(OBJ_BULLET_STREAK, g_bullet_rank, c.x, y, o.z, p.x, p.y, g_player.z);
    if (s >= 0) {
      g_object_pool[s].anim_base = 6;
      play_se(o.shot_sound);
    }
  }
  return 0;
}

int update_boss17(int slot) {
  // Once the boss is gone, the decoration is freed and the time stop cleared before
  // boss_death_step settles the death and cancels the two bullet types.
  if (boss_is_gone(slot, OBJ_BOSS17)) {
    if (slot < 0 || slot >= OBJECT_POOL_SIZE) return -1;
    const GameObject remains = g_object_pool[slot];
    free_counter_object(COUNTER_DECORATION, OBJ_DECORATION);
    g_time_stop = 0;
    boss_death_step(remains, true, {OBJ_BULLET_SMALL_B, OBJ_BULLET_STREAK});
    return -1;
  }
  if (boss_frozen()) {
    // A hit that froze play in the frame a stop began would leave time
    // stopped for good: the player's death sequence never runs then.
    g_time_stop = 0;
    return -1;
  }
  GameObject& o = g_object_pool[slot];
  const Point c = centre_of(o);
  switch (o.var_a) {
    case B17_SETUP:
      // The sweep starts at the left edge at the player's height and moves right.
      boss_setup(slot, BOSS_NUMBER, 1, B17_SWEEP, HOLD_SETUP);
      bind_aura_ring(slot, 2.0, 0);
      o.store_a = 0;
      o.store_b = player_centre_point().y;
      o.store_c = 1;
      break;
    case B17_SWEEP:
      o.var_c += 1;
      if (o.var_c < 0) break;
      // var_c = 0, the end of the hold, also passes this test, so the first four enemies appear as
      // soon as the sweep starts and again every 360 frames.
      if (o.var_c % 360 == 0) four_enemies(o, c);
      if (o.age % 6 == 0) horizontal_sweep(o, c);
      if (spell_threshold_met(o)) change_to_stop(slot);
      break;
    case B17_STOP:
      o.var_c += 1;
      if (o.var_c < 0) break;
      // guard stays at 2, as the change set it, through the hold and drops to 0 when the card
      // starts firing.
      o.guard = 0;
      time_stop_cycle(o, c);
      if (spell_threshold_met(o)) change_to_stop_more(slot);
      break;
    case B17_STOP_MORE:
      o.var_c += 1;
      if (o.var_c < 0) break;
      o.guard = 0;
      time_stop_cycle(o, c);
      break;
    case B17_WAITING:
      // While the boss waits, the vertical sweep's start is kept at the player's x and the top
      // edge, moving down.
      o.store_a = player_centre_point().x;
      o.store_b = 0;
      o.store_c = 1;
      break;
    case B17_UNDECLARED:
      // Its idle program sets this phase again every 600 frames; once the
      // fifth card runs that must not settle and declare it over again.
      if (o.timer != 0) {
        o.var_a = B17_RAIN;
        break;
      }
      o.var_c += 1;
      if (o.var_c < 0) break;
      o.guard = 0;
      if (o.age % 4 == 0) vertical_sweep(o, c);
      if (spell_threshold_met(o)) change_to_rain(slot);
      break;
    case B17_RAIN:
      o.var_c += 1;
      if (o.var_c < 0) break;
      o.guard = 0;
      if (o.age % 8 == 0) rain(o, c);
      break;
    default: break;  // 0, 2 and 3 wait for the motion program
  }
  return 0;
}
