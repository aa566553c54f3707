/*
 * Runs boss 14's fight in two bodies. The first form is a falling body with six pods, each hung on
 * a chain of six links; all are objects of one type, told apart by the pose in var_b. Their slots
 * are kept in g_boss_parts: the body at [0][0], pod i at [1+i][0] and its links at [1+i][1..6].
 * Each destroyed pod or link costs the body one hit point, and when the body dies the boss object
 * appears at its centre and steps through its spell states in var_a. The orb bomb's modes, also
 * run here, serve bosses 14 to 16.
 */
#include "bosses/boss14.h"

#include <algorithm>

#include "bosses/late_boss_steps.h"
#include "frame/game_state.h"
#include "frame/graphics.h"
#include "frame/math.h"
#include "frame/sound.h"
#include "kit/kit_clock.h"
#include "objects/create.h"
#include "objects/player_hit.h"
#include "objects/spawners.h"
#include "play/spell_cards.h"

namespace {

// Values of the boss's var_a. B14_ORBIT_GLIDE replaces B14_ORBIT at level 2, and orbit() checks
// which of the two is running.
enum Boss14State { B14_SETUP = 1, B14_ROSETTE = 4, B14_RAIN = 5, B14_ORBIT = 6, B14_ORBIT_GLIDE = 10 };

constexpr int BOSS_NUMBER = 14;
constexpr int PODS = 6;
constexpr int LINKS = 6;
constexpr int ORBIT_ORBS = 16;
// The body's bottom edge rests on this line after its bounce.
constexpr int GROUND_LINE = 1920;

// Where each pod hangs: its chain's attachment on the body and the middle
// of its box beyond that. Pod 5 hangs low on purpose, unlike its mirror 0.
struct PodPlace {
  // The attach point is an offset from the body's centre. The anchor is an offset from the attach
  // point, and move_pod keeps the pod's centre within ±480 in x and ±960 in y of the anchor.
  int attach_x, attach_y, anchor_x, anchor_y;
};
constexpr PodPlace POD_PLACES[PODS] = {
    {-576, -192, -1600, -240}, {-400, -336, -800, -400}, {-184, -416, -240, -1040},
    {184, -416, 240, -1040},   {400, -336, 800, -400},   {576, -192, 1600, 240},
};

struct Size {
  int w, h;
};
// The size of a pose group, kept in the first form's graphic entry.
Size pose_size(int pose) {
  const int group = pose / 10;
  const GraphicEntry& g = g_graphics[OBJ_BOSS14_FIRST_FORM];
  return {graphic_int(g, 10 * group + 5), graphic_int(g, 10 * group + 6)};
}
// Objects are placed by their top-left corner, so the centre is half the pose's size further on.
Point part_centre(const GameObject& o) {
  const Size s = pose_size(o.var_b);
  return {o.x + s.w / 2, o.y + s.h / 2};
}

// The object the parts hang from: the body, and after it the boss.
GameObject* hanger() {
  const int s = g_boss_parts[0][0];
  if (GameObject* o = object_if(s, OBJ_BOSS14_FIRST_FORM)) return o;
  return object_if(s, OBJ_BOSS14);
}
// The body pose's size is used even when the hanger is the boss object.
Point hanger_centre(const GameObject& h) {
  const Size s = pose_size(POSE_BODY);
  return {h.x + s.w / 2, h.y + s.h / 2};
}
void hanger_loses_one() {
  if (GameObject* h = hanger()) h->hp -= 1;
}

int pod_slot(int pod) { return g_boss_parts[1 + pod][0]; }

// When no shot could be spawned, no frame is set and no sound plays.
void shot_from(const GameObject& o, int type, int speed, Point from, int tx, int ty, int frame,
               int sound) {
  const int s = spawn_aimed_shot(type, speed, from.x, from.y, o.z, tx, ty, g_player.z);
  if (s < 0) return;
  g_object_pool[s].anim_base = frame;
  play_se(sound);
}

// --- First form ----------------------------------------------------------

void move_pod(GameObject& o, Point c, int pod) {
  const GameObject* h = hanger();
  if (h == nullptr) {
    o.vx = o.vy = 0;  // nothing left to hang from: it stays where it is
    return;
  }
  // store_c is -10 from creation, so each pod sits at that fixed depth from the hanger.
  o.z = h->z + o.store_c;
  const Point b = hanger_centre(*h);
  const PodPlace& p = POD_PLACES[pod];
  // For example, with the body centre at (1280, 960), pod 0's anchor is (1280-576-1600,
  // 960-192-240) = (-896, 528).
  const int ax = b.x + p.attach_x + p.anchor_x;
  const int ay = b.y + p.attach_y + p.anchor_y;
  const Size s = pose_size(POSE_POD);
  // Each test reads the centre taken at the start of the frame.
  if (c.y < ay - 960 && o.vy < 0) {
    o.y = ay - 960 - s.h / 2;
    o.vx = KitRandom(16) - 8;
    o.vy = 8;
  }
  if (c.y > ay + 960) {
    o.y = ay + 960 - s.h / 2;
    o.vx = KitRandom(16) - 8;
    o.vy = -8;
  }
  if (c.x < ax - 480) {
    o.x = ax - 480 - s.w / 2;
    o.vy = KitRandom(16) - 8;
    o.vx = 8;
  }
  if (c.x > ax + 480) {
    o.x = ax + 480 - s.w / 2;
    o.vy = KitRandom(16) - 8;
    o.vx = -8;
  }
}

// Places link l (var_c, 1..6) at l/7 of the way from the pod toward its attach point on the body,
// so link 6 is nearest the body. The velocity is zeroed first, so the later x += vx leaves it
// where it was put, and a link whose hanger or pod is gone stays put.
void move_link(GameObject& o, int pod) {
  o.vx = o.vy = 0;
  const GameObject* h = hanger();
  const GameObject* p = object_if(pod_slot(pod), OBJ_BOSS14_FIRST_FORM);
  if (h == nullptr || p == nullptr) return;
  // Link 1 ends up at the hanger's depth -6 and link 6 at -1.
  o.z = h->z + o.var_c - 7;
  const Size s = pose_size(POSE_LINK);
  const Point r = {p->x + s.w / 2, p->y + s.h / 2};
  const Point b = hanger_centre(*h);
  const Point t = {b.x + POD_PLACES[pod].attach_x, b.y + POD_PLACES[pod].attach_y};
  o.x = ((t.x - r.x) * o.var_c) / 7 + r.x - s.w / 2;
  o.y = ((t.y - r.y) * o.var_c) / 7 + r.y - s.h / 2;
}

// Called only while the body moves down. Gravity adds 1 per frame, and the pods get vy = -1 every
// frame.
void body_falls(GameObject& o) {
  const Size s = pose_size(POSE_BODY);
  for (int i = 0; i < PODS; ++i)
    if (GameObject* p = object_if(pod_slot(i), OBJ_BOSS14_FIRST_FORM)) p->vy = -1;
  o.vy += 1;
  // 2048 is GROUND_LINE + 128. After the bounce, the code in update_boss14_first_form catches the
  // rising body and sets it on the ground line.
  if (o.y + s.h > 2048) {
    // Sunk 128 below the ground line: it bounces, and jerks its pods down.
    o.vy = -8;
    play_se(SE_GROUND_IMPACT);
    create_object(OBJ_SCREEN_SHAKE, 2, 4, 30);
    for (int i = 0; i < PODS; ++i)
      if (GameObject* p = object_if(pod_slot(i), OBJ_BOSS14_FIRST_FORM)) {
        p->vx = 0;
        // A downward speed of 256 carries each pod past the bottom of its box on the next frame,
        // and move_pod then sends it back up at speed 8.
        p->vy = 256;
      }
  }
}

// z is read before explode_part runs on this slot. The boss is then created at the body's centre
// on program 17, step 0, with a part that follows it: var_a holds the boss's slot, var_b its type,
// and store_a..c the offset.
void body_dies(int slot, Point c) {
  const int z = g_object_pool[slot].z;
  explode_part(slot, c);
  finish_spell();
  cancel_bullets(OBJ_BULLET_LARGE_A, -1, -1, -1, -1);
  const int b = create_object(OBJ_BOSS14, c.x, c.y, z);
  if (b >= 0) {
    start_boss_program(g_object_pool[b], 17, 0);
    const int a = create_object(OBJ_ATTACHED_PART, 1280, 960, g_spawn_depth - 80);
    if (a >= 0) {
      GameObject& part = g_object_pool[a];
      part.anim_period = 2;
      part.var_a = b;
      part.var_b = OBJ_BOSS14;
      part.store_a = 0;
      part.store_b = -400;  // rides 400 above the boss
      part.store_c = 0;
    }
  }
  // Both spell counters are set to -1 as the first form ends.
  g_stage_counters[COUNTER_SPELL_FLASH] = -1;
  g_stage_counters[COUNTER_SPELL_NAME] = -1;
}

// --- Boss ------------------------------------------------------------------

void rosette(GameObject& o, Point c) {
  if (o.var_c % 120 >= 60 || o.var_c % 4 != 0) return;
  if (o.var_c % 120 == 0) {
    const Point p = player_centre_point();
    o.store_a = p.x;
    o.store_b = p.y;
    o.store_c = 0;
  }
  // For example, with a = 0 the inner angles are 0, 2, 4, 6 and the outer ones 315, 313, 311, 309.
  // The next volley has a = 356, giving inner angles 356, 358, 0, 2.
  const int sx = o.store_a, sy = o.store_b, a = o.store_c;
  const int rank = g_bullet_rank;
  shot_from(o, OBJ_BULLET_SMALL_A, rank, c, sx, sy, 7, SE_ENEMY_SHOT_F);
  auto ring_shot = [&](int angle, int radius) {
    const int t = wrap_angle(angle);
    const int s = spawn_aimed_shot(OBJ_BULLET_SMALL_A, rank, c.x, c.y, o.z,
                                   sx + static_cast<int>(radius * g_sin[t]),
                                   sy + static_cast<int>(-radius * g_cos[t]), g_player.z);
    if (s >= 0) g_object_pool[s].anim_base = 7;
  };
  for (int j = 0; j < 4; ++j) ring_shot((a + 2 * j) % 360, 800);
  // The outer arc turns the other way.
  for (int j = 0; j < 4; ++j) ring_shot(360 - ((a + 2 * j + 45) % 360), 1600);
  // Adding 356 mod 360 is a step of -4 degrees per volley: 0, 356, 352 and so on.
  o.store_c = (o.store_c + 356) % 360;
}

// The period is max(4, 2*(16 - rank)), so rank 10 gives 12 frames and rank 14 or above gives 4.
// Each orb starts at a random field point aimed at the same x and y, so it moves in depth only. In
// ORB_BURST mode it swells and then fires.
void orb_rain(const GameObject& o) {
  const int period = std::max(4, 2 * (16 - g_bullet_rank));
  if (o.var_c % period != 0) return;
  const Point p = random_field_point();
  play_se(SE_BOMB_RELEASE);
  // Straight toward the player's plane, growing as it comes.
  const int s = spawn_aimed_shot(OBJ_ORB_BOMB, 1, p.x, p.y, o.z, p.x, p.y, g_player.z);
  if (s < 0) return;
  g_object_pool[s].var_a = ORB_BURST;
  g_object_pool[s].alpha = 100;
}

// Nine sign sprites, each driven by program 17 from its own step. A sprite that cannot be created
// is skipped.
void warning() {
  play_se(SE_CAUTION);
  struct Sign {
    int x, y, frame, step;
  };
  static constexpr Sign SIGNS[] = {
      {-1312, 168, 0, 90}, {432, 168, 0, 90},  {2176, 168, 0, 90},  {-1312, 1384, 0, 90},
      {432, 1384, 0, 90},  {2176, 1384, 0, 90}, {-920, 464, 1, 95}, {824, 464, 1, 95},
      {2568, 464, 1, 95},
  };
  for (const Sign& sign : SIGNS) {
    const int s = create_object(OBJ_EFFECT_SPRITE, sign.x, sign.y, g_focal_depth);
    if (s < 0) continue;
    g_object_pool[s].anim_base = sign.frame;
    start_boss_program(g_object_pool[s], 17, sign.step);
  }
}

// var_c = -120 holds the new state's attacks for 120 frames, since each state returns while var_c
// is negative. guard is 2 until the state sets it to 0 after that hold.
void declaration_tail(int slot, int next_state, int name_frame) {
  GameObject& o = g_object_pool[slot];
  o.var_a = next_state;
  o.var_c = -120;
  o.guard = 2;
  create_object(OBJ_MAGIC_CIRCLE, o.x, o.y, o.z);
  play_se(SE_SPELL_DECLARE);
  free_spell_strips();
  create_spell_strips(name_frame);
  warning();
}

void start_cutin_over_everything() {
  const int cutin = start_cutin(4, 0);
  if (cutin >= 0) g_object_pool[cutin].layer = 1900;
}

// Hit points and age are reset for the new card. The old card is finished before the new one is
// declared.
void change_to_rain(int slot) {
  GameObject& o = g_object_pool[slot];
  finish_spell();
  declare_spell(BOSS_NUMBER, 2);
  cancel_bullets(OBJ_BULLET_SMALL_A, -1, -1, -1, -1);
  o.hp = o.max_hp;
  o.age = 0;
  declaration_tail(slot, B14_RAIN, 0);
  start_cutin_over_everything();
}

// Rows 1 and 2 of g_boss_parts become the 16 orb slots and their row flags, alternating 0 and 1.
// Every cell is cleared first, so orbs that could not be created stay -1 and orbit() skips them.
// Each orb records the boss's slot and type in store_a and store_b.
void change_to_orbit(int slot) {
  GameObject& o = g_object_pool[slot];
  finish_spell();
  declare_spell(BOSS_NUMBER, 3);
  cancel_bullets(OBJ_BULLET_SMALL_A, OBJ_ORB_BOMB, -1, -1, -1);
  // The last card is fought with the hit points left.
  declaration_tail(slot, g_level == 2 ? B14_ORBIT_GLIDE : B14_ORBIT, 1);
  const Point c = centre_of(o);
  for (int i = 0; i < ORBIT_ORBS; ++i) {
    g_boss_parts[1][i] = -1;
    g_boss_parts[2][i] = i % 2;
  }
  for (int i = 0; i < ORBIT_ORBS; ++i) {
    const int s = create_object(OBJ_ORB_BOMB, c.x, c.y, o.z);
    if (s < 0) break;
    GameObject& orb = g_object_pool[s];
    orb.var_a = ORB_ORBIT;
    orb.scale = 0.0;
    orb.alpha = 200;
    orb.store_a = slot;
    orb.store_b = OBJ_BOSS14;
    orb.store_c = i;
    g_boss_parts[1][i] = s;
  }
  start_cutin_over_everything();
}

// Two rings of orbs round the middle of the screen, the inner one turning
// the other way; at level 2 orbs change rows at random as they pass 180.
void orbit(GameObject& o) {
  o.var_b = 50;
  o.timer += o.var_b;
  if (o.timer > 11000) {
    o.timer = 11000;
    o.var_b = 0;
  }
  const double k = o.timer * 0.001;
  int t = wrap_angle(o.var_c);
  for (int i = 0; i < ORBIT_ORBS; ++i) {
    t = (t + 45) % 360;
    // var_c steps by 1 and the offsets are multiples of 45, so each outer orb hits exactly 180
    // once per turn. Its new row is copied to its partner i+8.
    if (o.var_a == B14_ORBIT_GLIDE && i < 8 && t == 180) {
      g_boss_parts[2][i] = KitRandom(1);
      g_boss_parts[2][i + 8] = g_boss_parts[2][i];
    }
    int& cell = g_boss_parts[1][i];
    if (cell < 0) continue;
    GameObject* orb = object_if(cell, OBJ_ORB_BOMB);
    if (orb == nullptr) {
      // An orb that has gone has its cell cleared, so later frames skip it.
      cell = -1;
      continue;
    }
    // Row flag 1 puts the orb at y 1440, and flag 0 at 480.
    const int row_y = g_boss_parts[2][i] != 0 ? 960 + 480 : 960 - 480;
    if (i < 8) {
      orb->x = static_cast<int>(1280 + 800 * k * g_sin[t]);
      orb->z = static_cast<int>(o.z - 15 * k * g_cos[t]);
      if (t == 340 && o.timer >= 8000) play_se(SE_SWING_B);
    } else {
      const int u = 359 - t;
      orb->x = static_cast<int>(1280 + 480 * k * g_sin[u]);
      orb->z = static_cast<int>(o.z - 9 * k * g_cos[u]);
    }
    // B14_ORBIT snaps the orb to its row. The glide state moves it 8 a frame toward the row
    // instead.
    if (o.var_a == B14_ORBIT)
      orb->y = row_y;
    else
      orb->y += 8 * get_sign(row_y - orb->y);
    orb->z = std::max(orb->z, g_focal_depth);
  }
}

// The period is max(4, 4*(16 - rank)), so rank 10 gives 24 frames. Each burst is 8 shots in
// B14_ORBIT and 5 in the glide state, from the boss's centre to random field points.
void scatter(const GameObject& o, Point c) {
  const int period = std::max(4, 4 * (16 - g_bullet_rank));
  if (o.var_c % period != 0) return;
  const int count = o.var_a == B14_ORBIT ? 8 : 5;
  for (int i = 0; i < count; ++i) {
    const Point p = random_field_point();
    const int s = spawn_aimed_shot(OBJ_BULLET_SMALL_A, 2, c.x, c.y, o.z, p.x, p.y, g_player.z);
    if (s >= 0) g_object_pool[s].anim_base = 7;
  }
  play_se(o.shot_sound);
}

// --- Orb bomb ------------------------------------------------------------

void orb_shot(const GameObject& o, int speed, Point from, int tx, int ty, int frame) {
  const int s = spawn_aimed_shot(OBJ_BULLET_SMALL_A, speed, from.x, from.y, o.z, tx, ty, g_player.z);
  if (s >= 0) g_object_pool[s].anim_base = frame;
}

void stop(GameObject& o) { o.vx = o.vy = o.vz = 0; }

// Returns false when the orb freed itself.
bool orb_mode_step(int slot) {
  GameObject& o = g_object_pool[slot];
  const Point c = centre_of(o);
  const Point p = player_centre_point();
  switch (o.var_a) {
    case ORB_ORBIT:
      o.scale = std::min(o.scale + 0.05, 3.0);
      stop(o);
      move_object(slot);
      break;
    case ORB_BURST:
      // Growing from 0 by 1 a frame, the scale passes 10 on the 11th frame. The orb then fires at
      // the player and at two random points, from its top-left corner rather than its centre.
      o.scale += 1.0;
      if (o.scale > 10.0) {
        o.scale = 10.0;
        o.var_a = ORB_FADE;
        orb_shot(o, 2, {o.x, o.y}, p.x, p.y, 7);
        for (int i = 0; i < 2; ++i) {
          const Point r = random_field_point();
          orb_shot(o, 2, {o.x, o.y}, r.x, r.y, 7);
        }
      }
      move_object(slot);
      break;
    case ORB_FADE:
      o.scale = std::max(o.scale - 0.1, 1.0);
      move_object(slot);
      break;
    case ORB_TURRET:
      o.scale = std::min(o.scale + 0.05, 2.0);
      stop(o);
      move_object(slot);
      o.var_c += 1;
      // var_c counts up from the negative start delay. At each multiple of 120 the orb stores the
      // offset to the player and fires one shot. On every third frame of the next 59 it fires
      // along the same offset from its current centre, about 20 shots in one line.
      if (o.var_c >= 0) {
        const int r = o.var_c % 120;
        if (r == 0) {
          o.store_a = p.x - c.x;
          o.store_b = p.y - c.y;
          o.store_c = 0;
          const int s = spawn_aimed_shot(OBJ_BULLET_SMALL_A, g_bullet_rank, c.x, c.y, o.z,
                                         c.x + o.store_a, c.y + o.store_b, g_player.z);
          if (s >= 0) {
            g_object_pool[s].anim_base = 0;
            play_se(SE_BEAM);
          }
        } else if (r >= 1 && r <= 59 && o.var_c % 3 == 0) {
          orb_shot(o, g_bullet_rank, c, c.x + o.store_a, c.y + o.store_b, 0);
        }
      }
      break;
    case ORB_DRIFTER:
      o.scale = std::min(o.scale + 0.05, 2.0);
      stop(o);
      move_object(slot);
      o.var_c += 1;
      // Fires every 30 frames, but only while it is at least 30 behind g_focal_depth.
      if (o.var_c >= 0 && o.var_c % 30 == 0 && o.z >= g_focal_depth + 30) {
        const Point r = random_field_point();
        orb_shot(o, 1, c, r.x, r.y, 0);
      }
      break;
    case ORB_GROUND:
      o.scale += 0.5;
      // Growing by 0.5 from 0, the scale passes 3 on the 7th frame. The orb then fires once, if
      // its depth is above 100, and starts to shrink.
      if (o.scale > 3.0) {
        o.scale = 3.0;
        o.var_a = ORB_GROUND_SHRINK;
        if (o.z > 100) orb_shot(o, 1, {o.x, o.y}, p.x, p.y, 0);
      }
      move_object(slot);
      break;
    case ORB_GROUND_SHRINK:
    case ORB_MINE_SHRINK:
      // A ground orb shrinks by 1 a frame and is gone 3 frames later. A mine orb shrinks by 0.1 a
      // frame, 20 frames from scale 2.
      o.scale -= o.var_a == ORB_GROUND_SHRINK ? 1.0 : 0.1;
      if (o.scale <= 0.0) {
        // The lock-on is cleared before the slot is freed by setting its type to 0.
        if (g_lock_target == slot) g_lock_target = -1;
        o.type = 0;
        return false;
      }
      move_object(slot);
      break;
    case ORB_MINE:
      o.scale += 0.5;
      if (o.scale > 2.0) {
        o.scale = 2.0;
        o.var_a = ORB_MINE_SHRINK;
      }
      stop(o);
      move_object(slot);
      break;
    default: break;  // an unknown mode only turns and animates
  }
  return true;
}

}  // namespace

// Clears the 7×7 part table and creates every part as a first-form object, with its pose in var_b
// and a hit box as large as that pose. If a pod cannot be created, no later pods are made and
// their rows stay -1. If a link fails, that chain is left short.
int create_boss14_first_form(int x, int y, int z) {
  for (int r = 0; r <= PODS; ++r)
    for (int c = 0; c <= LINKS; ++c) g_boss_parts[r][c] = -1;
  auto part = [](int pose, int px, int py, int pz) {
    const int s = create_object(OBJ_BOSS14_FIRST_FORM, px, py, pz);
    if (s < 0) return -1;
    GameObject& o = g_object_pool[s];
    const Size size = pose_size(pose);
    o.var_b = pose;
    o.hit_shape = SHAPE_BOX;
    o.hit_x0 = 0;
    o.hit_y0 = 0;
    o.hit_x1 = size.w;
    o.hit_y1 = size.h;
    o.program_wait = 0;
    return s;
  };
  const int body = part(POSE_BODY, x, y, z);
  if (body < 0) return -1;
  // A positive vy sends the body through body_falls from its first update.
  g_object_pool[body].vy = 1;  // falling
  g_boss_parts[0][0] = body;
  const Point b = hanger_centre(g_object_pool[body]);
  for (int i = 0; i < PODS; ++i) {
    const PodPlace& p = POD_PLACES[i];
    const Size s = pose_size(POSE_POD);
    // The pod is placed so its centre lands on its anchor.
    const int pod = part(POSE_POD, b.x + p.attach_x + p.anchor_x - s.w / 2,
                         b.y + p.attach_y + p.anchor_y - s.h / 2, z);
    if (pod < 0) break;
    GameObject& o = g_object_pool[pod];
    o.var_a = i;
    o.store_c = -10;
    // Pod i starts to fire 60+20i frames after its first update, so pod 5 starts at 160.
    o.var_c = -60 - 20 * i;  // the pods open fire one after another
    g_boss_parts[1 + i][0] = pod;
    for (int l = 1; l <= LINKS; ++l) {
      // Links start at the pod's corner and are moved onto the chain by move_link on their first
      // update.
      const int link = part(POSE_LINK, o.x, o.y, z);
      if (link < 0) break;
      g_object_pool[link].var_a = i;
      g_object_pool[link].var_c = l;
      g_boss_parts[1 + i][l] = link;
    }
  }
  declare_spell(BOSS_NUMBER, 0);
  return body;
}

// The order per frame is: deaths first, then the chain coming apart, then movement, then the
// body's fall, then pod fire. Every path returns -1 except the ordinary end and the pod's delay.
int update_boss14_first_form(int slot) {
  if (!slot_holds(slot, OBJ_BOSS14_FIRST_FORM)) return -1;
  if (boss_frozen()) return -1;
  GameObject& o = g_object_pool[slot];
  if (o.hp > 0) play_object_se(slot);
  const Point c = part_centre(o);

  if (o.var_b == POSE_BODY && o.hp <= 0) {
    body_dies(slot, c);
    return -1;
  }
  if (o.var_b == POSE_POD && o.hp <= 0) {
    explode_part(slot, c);
    hanger_loses_one();
    return -1;
  }
  const bool indexed = o.var_a >= 0 && o.var_a < PODS;
  // A link whose pod is gone waits for the part before it, held at column var_c-1. For link 1 that
  // is the pod itself. When var_c is outside 1..6, -1 is used instead.
  if (o.var_b == POSE_LINK && indexed && !slot_holds(pod_slot(o.var_a), OBJ_BOSS14_FIRST_FORM)) {
    // The chain falls apart from the pod outward, a link every 7 frames.
    o.vx = o.vy = o.vz = 0;
    const int before = o.var_c >= 1 && o.var_c <= LINKS ? g_boss_parts[1 + o.var_a][o.var_c - 1] : -1;
    if (slot_holds(before, OBJ_BOSS14_FIRST_FORM)) return -1;
    o.timer += 1;
    if (o.timer >= 7) {
      explode_part(slot, c);
      hanger_loses_one();
    }
    return -1;
  }

  // Movement for links comes only from move_link, whose zeroed velocity makes the step below add
  // nothing.
  if (o.var_b == POSE_POD && indexed) move_pod(o, c, o.var_a);
  if (o.var_b == POSE_LINK && indexed) move_link(o, o.var_a);
  o.x += o.vx;
  o.y += o.vy;

  if (o.var_b == POSE_BODY) {
    const Size s = pose_size(POSE_BODY);
    if (o.vy > 0) body_falls(o);
    // Catches the body rising from its bounce once its bottom is above the line.
    if (o.vy < 0 && o.y + s.h < GROUND_LINE) {
      o.y = GROUND_LINE - s.h;  // rests on the ground line
      o.vy = 0;
    }
  }

  if (o.var_b == POSE_POD) {
    o.var_c += 1;
    if (o.var_c < 0) return 0;
    // age alternates 30-frame phases. Only the odd phases fire, and in each 60-frame span age%20
    // == 0 falls just once in the odd phase, at offset 40. That gives one shot per 60 frames.
    if ((o.age / 30) % 2 == 0) {
      o.anim_base = 0;
    } else {
      o.anim_base = 1;
      if (o.age % 20 == 0) {
        const Point p = player_centre_point();
        if (spawn_aimed_shot(OBJ_BULLET_LARGE_A, g_bullet_rank, c.x, c.y, o.z, p.x, p.y,
                             g_player.z) >= 0)
          play_se(o.shot_sound);
      }
    }
    o.guard = 0;  // only the pods can be hit
  }
  return 0;
}

// A gone boss runs gone_boss_step, which cancels small bullets and orb bombs.
int update_boss14(int slot) {
  if (boss_is_gone(slot, OBJ_BOSS14))
    return gone_boss_step(slot, true, {OBJ_BULLET_SMALL_A, OBJ_ORB_BOMB});
  if (boss_frozen()) return -1;
  GameObject& o = g_object_pool[slot];
  const Point c = centre_of(o);
  switch (o.var_a) {
    // Declares the first card, sets a 60-frame hold, binds the aura and stores the player's point
    // for the first rosette volley.
    case B14_SETUP: {
      declare_spell(BOSS_NUMBER, 1);
      o.var_a = B14_ROSETTE;
      o.var_c = -60;
      o.age = 0;
      bind_aura_ring(slot, 4.0, 355);
      const Point p = player_centre_point();
      o.store_a = p.x;
      o.store_b = p.y;
      o.store_c = 0;
      break;
    }
    case B14_ROSETTE:
      o.var_c += 1;
      if (o.var_c < 0) break;
      rosette(o, c);
      if (spell_threshold_met(o)) change_to_rain(slot);
      break;
    case B14_RAIN:
      o.var_c += 1;
      if (o.var_c < 0) break;
      o.guard = 0;
      orb_rain(o);
      if (spell_threshold_met(o)) change_to_orbit(slot);
      break;
    case B14_ORBIT:
    case B14_ORBIT_GLIDE:
      // orbit() runs before the hold check, so the rings form during the 120-frame hold after the
      // declaration.
      orbit(o);
      o.var_c += 1;
      if (o.var_c < 0) break;
      o.guard = 0;
      scatter(o, c);
      break;
    default: break;  // 0 waits for the entrance program
  }
  return 0;
}

// Returns 0 when the mode step freed the orb, and -1 on other exits. hit_y1 is recomputed from
// scale every frame, so the hit size follows the orb's growth.
int update_orb_bomb(int slot) {
  if (!slot_holds(slot, OBJ_ORB_BOMB)) return -1;
  if (!spin_and_animate(slot)) return -1;
  if (boss_frozen()) return -1;
  if (!orb_mode_step(slot)) return 0;
  GameObject& o = g_object_pool[slot];
  o.hit_y1 = scaled_radius(OBJ_ORB_BOMB, o.scale);
  if (free_outside_depth(slot)) return -1;
  return 0;
}
