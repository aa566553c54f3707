/*
 * Runs the player's forms, each updated once a frame from its pool slot; the flight and dying
 * forms act only while their slot is the main object. The flight form steers toward the aim point,
 * stays inside the field, scores distance, picks and animates a pose, pans the scroll and the
 * horizon, holds a lock-on target and fires homing shots on the two logical buttons. The dying
 * form falls, lies, rises and then either respawns with its saved scroll or hands the main slot to
 * a continue or game-over screen. The entry form rides the carrier named by g_stage_counters[0]
 * and at last creates the flight form, while the flight and dying forms copy themselves into
 * g_player at the end of each call.
 */
#include "play/player.h"

#include <algorithm>

#include "frame/game_state.h"
#include "frame/graphics.h"
#include "frame/input.h"
#include "frame/main_loop.h"
#include "frame/math.h"
#include "frame/settings.h"
#include "frame/sound.h"
#include "objects/object.h"
#include "objects/special_shots.h"

namespace {

// The field in eighths of a pixel (80 units are 10 pixels): 2560 wide, with the ground line at y
// 1920.
constexpr int kFieldWidth = 2560;
constexpr int kGround = 1920;
constexpr int kLockRange = 80;    // 10 pixels around her centre
// A lock is held this many frames and then released.
constexpr int kLockFrames = 30;

bool valid_slot(int slot) { return slot >= 0 && slot < OBJECT_POOL_SIZE; }

int graphic_width(int id) {
  const GraphicEntry* g = find_graphic(id);
  return g ? g->width : 0;
}
int graphic_height(int id) {
  const GraphicEntry* g = find_graphic(id);
  return g ? g->height : 0;
}

// A homing shot from her centre, launched from the vanishing point's side
// so that it curves out of the picture toward the depth.
void fire_homing_shot(const GameObject& p, int cx, int cy) {
  // The launch point is the vanishing point in field units, 80 units above the horizon row.
  const int px = g_vanish_x * 8, py = g_horizon_y * 8 - 80;
  const int angle = get_direction(px, py, cx, cy);
  // The speed is the launch-to-target distance divided by 1.1, e.g. 1100 units give 1000; the
  // sound plays only when a shot was spawned.
  const int speed = static_cast<int>(get_distance(px, py, cx, cy) * 0.909090909090909);
  if (spawn_special_shot(g_special_shot_kind, cx, cy, angle, speed, 1, 0) >= 0)
    play_se(SE_PLAYER_SHOT, p.x, p.y, 10, 10);
}

void start_pose_animation(GameObject& p, int state, int pose) {
  p.var_b = state;
  p.var_a = pose;
  p.timer = 0;
  p.anim_frame = 0;
  p.anim_period = 6;
}

bool is_lean_pose(int pose) {
  return pose == POSE_CENTRE || pose == POSE_FAR_LEFT || pose == POSE_LEFT ||
         pose == POSE_RIGHT || pose == POSE_FAR_RIGHT;
}

// Splits the 2560-wide field into sixths by her centre, the middle two being the centre pose; e.g.
// cx 600 gives POSE_LEFT and cx 2200 gives POSE_FAR_RIGHT.
int lean_pose(int cx) {
  if (cx < 426) return POSE_FAR_LEFT;
  if (cx < 852) return POSE_LEFT;
  if (cx <= 1704) return POSE_CENTRE;
  if (cx <= 2130) return POSE_RIGHT;
  return POSE_FAR_RIGHT;
}

// Above the ground line a lean pose follows her centre and any other pose starts the takeoff
// unless it is already running; on the ground any pose but ground, stagger or landing starts the
// landing. Stagger overrides both.
void choose_pose(GameObject& p, int cx, int H) {
  if (p.var_b == FLY_STAGGER) {
    p.var_a = POSE_STAGGER;
  } else if (p.y < kGround - H) {
    if (is_lean_pose(p.var_a))
      p.var_a = lean_pose(cx);
    else if (p.var_b != FLY_TAKEOFF)
      start_pose_animation(p, FLY_TAKEOFF, POSE_TAKEOFF);
  } else if (p.var_a != POSE_GROUND && p.var_a != POSE_STAGGER && p.var_a != POSE_LANDING) {
    start_pose_animation(p, FLY_LANDING, POSE_LANDING);
  }
}

void animate(GameObject& p, int cx, int cy) {
  // The frame advances every anim_period frames, the max guarding a period of 0. When the frames
  // run out the frame wraps, and stagger, takeoff and landing end in free flight with their
  // resting pose at period 4; free flight simply loops.
  p.timer = (p.timer + 1) % 65535;
  if (p.timer % std::max(p.anim_period, 1) == 0) p.anim_frame += 1;
  if (p.anim_frame < p.anim_frames) return;
  p.anim_frame = 0;
  switch (p.var_b) {
    case FLY_STAGGER:
      p.var_b = FLY_FREE;
      p.var_a = POSE_GROUND;
      p.anim_period = 4;
      put_reticle(cx, cy);
      break;
    case FLY_TAKEOFF:
      p.var_b = FLY_FREE;
      p.var_a = POSE_CENTRE;
      p.anim_period = 4;
      break;
    case FLY_LANDING:
      p.var_b = FLY_FREE;
      p.var_a = POSE_GROUND;
      p.anim_period = 4;
      break;
  }
}

void keep_lock(int cx, int cy) {
  if (g_lock_timer > 0) {
    g_lock_timer -= 1;
    if (g_lock_timer <= 0) g_lock_target = -1;
  }
  // At expiry the search below runs in the same call and may pick the same object again, sounding
  // the lock once more.
  if (g_lock_target >= 0) return;
  g_lock_target = find_lock_target(cx, cy, g_focal_depth);
  if (g_lock_target >= 0) {
    g_lock_timer = kLockFrames;
    play_se(SE_LOCK_ON);
  }
}

void fire_buttons(const GameObject& p, int cx, int cy) {
  // Button 0 fires once per press.
  if (logical_button_held(0)) {
    // While shots are disabled the latch stays open, so a held button fires as soon as they are
    // enabled.
    if (g_latch_fire == 0 && g_shots_disabled == 0) {
      g_latch_fire = 1;
      fire_homing_shot(p, cx, cy);
    }
  } else {
    g_latch_fire = 0;
  }
  // Button 1 fires at once and then every fire interval while held.
  if (g_fire2_timer > 0) {
    g_fire2_timer -= 1;
    if (g_fire2_timer == 0) g_latch_vertical = 0;
  }
  if (logical_button_held(1)) {
    if (g_latch_vertical == 0 && g_shots_disabled == 0) {
      g_latch_vertical = 1;
      fire_homing_shot(p, cx, cy);
      g_fire2_timer = g_fire_interval;
    }
  } else {
    g_latch_vertical = 0;
    g_fire2_timer = 0;
  }
}

}  // namespace

bool logical_button_held(int n) {
  const int bits = button_map(n);
  return bits != 0 && (g_buttons & bits) != 0;
}

void put_reticle(int x, int y) {
  if (!valid_slot(g_reticle_slot)) return;
  GameObject& r = g_object_pool[g_reticle_slot];
  if (r.type != OBJ_RETICLE_PAD && r.type != OBJ_RETICLE_STICK) return;
  r.x = x;
  r.y = y;
}

int find_lock_target(int x, int y, int depth) {
  int best = -1, best_depth = 99999;
  for (int slot = 0; slot < OBJECT_POOL_SIZE; ++slot) {
    const GameObject& o = g_object_pool[slot];
    // Only live, unguarded, air-class objects with screen_state 1 are candidates.
    if (o.type == 0 || o.guard != 0 || o.collision_class != HIT_AIR || o.screen_state != 1)
      continue;
    if (get_distance(x, y, o.screen_x, o.screen_y) >= kLockRange) continue;
    if (o.z - depth < best_depth) {
      best_depth = o.z - depth;
      best = slot;
    }
  }
  return best;
}

void track_horizon(int slot, int cy) {
  if (!valid_slot(slot)) return;
  const int H = graphic_height(g_object_pool[slot].type);
  // rows is the 240 pixel rows less her height in pixels, so the target runs from 110 with her top
  // at 0 to 220 with her bottom on the ground; e.g. H 256 gives rows 208, and cy 1792 gives 110 +
  // 208 * 110 / 208 = 220.
  const int rows = 240 - H / 8;
  if (rows != 0) {  // a sprite as tall as the field has no row to follow
    const int target = 110 + (cy - H / 2) / 8 * 110 / rows;
    const int diff = target - g_horizon_y;
    // The horizon moves at most 2 rows a frame: a diff of 5 steps 2, a diff of 1 steps 1.
    const int step = std::abs(diff) < 2 ? diff : 2 * get_sign(diff);
    g_horizon_y += step;
  }
  // Horizon 110 gives a factor of 1.0 and 220 gives 20 / 130, about 0.15.
  g_shadow_factor = (240 - g_horizon_y) / 130.0;
}

int update_player(int slot) {
  if (!valid_slot(slot) || slot != g_main_slot) return -1;
  GameObject& p = g_object_pool[slot];
  const int W = graphic_width(p.type), H = graphic_height(p.type);

  int cx = p.x + W / 2, cy = p.y + H / 2;
  const int tx = g_aim_x, ty = p.var_b == FLY_SETTLE ? kGround - H / 2 : g_aim_y;
  const int dir = get_direction(cx, cy, tx, ty);
  // Capping the step at the remaining distance keeps her from overshooting; y grows downward,
  // hence the negated cosine.
  const int step = std::min(p.speed, get_distance(cx, cy, tx, ty));
  p.vx = static_cast<int>(step * g_sin[dir]);
  p.vy = static_cast<int>(-step * g_cos[dir]);
  if (p.var_b == FLY_STAGGER) p.vx = p.vy = 0;
  p.x = std::clamp(p.x + p.vx, 0, std::max(0, kFieldWidth - W));
  p.y = std::max(p.y + p.vy, 0);
  if (p.y > kGround - H) p.y = kGround - H;

  // Distance score: g_scroll_z each frame, doubled while her bottom edge is on the ground line.
  if (g_scroll_z > 0) g_score += p.y == kGround - H ? 2 * g_scroll_z : g_scroll_z;

  cx = p.x + W / 2;
  cy = p.y + H / 2;
  choose_pose(p, cx, H);
  animate(p, cx, cy);

  const int half_span = (kFieldWidth - W) / 2;
  // The scroll x runs from -10 to 10 against her offset, e.g. W 256 gives half_span 1152, and cx
  // 2432 gives -(1152 * 10 / 1152) = -10.
  if (half_span != 0) g_scroll_x = -((cx - 1280) * 10 / half_span);
  track_horizon(slot, cy);
  keep_lock(cx, cy);
  fire_buttons(p, cx, cy);

  // When var_c runs out a settle ends in free flight with the reticle on her, and the guard is
  // cleared.
  if (p.var_c > 0) {
    p.var_c -= 1;
    if (p.var_c == 0) {
      if (p.var_b == FLY_SETTLE) {
        p.var_b = FLY_FREE;
        put_reticle(cx, cy);
      }
      p.guard = 0;
    }
  }
  g_player = p;
  return 0;
}

int update_player_dying(int slot) {
  if (!valid_slot(slot) || slot != g_main_slot) return -1;
  GameObject& p = g_object_pool[slot];
  const int W = graphic_width(p.type), H = graphic_height(p.type);

  // Phases in var_a: 0 launches her upward at -20, 1 falls with gravity 1 capped at 40, 2 plays
  // the landing frames, 3 lies still, 4 rises, 5 waits to respawn.
  if (p.var_a == 0) {
    p.vy = -20;
    p.vx = 0;
    p.var_a = 1;
    p.anim_frame = 28;
  } else {
    p.vy += 1;
    p.vx = 0;
  }
  p.vy = std::min(p.vy, 40);
  p.x = std::clamp(p.x + p.vx, 0, std::max(0, kFieldWidth - W));
  p.y += p.vy;
  if (p.y > kGround - H) {
    p.y = kGround - H;
    if (p.var_a == 1) {
      p.var_a = 2;
      p.age = 0;
      p.anim_frame = 31;
    }
  }

  switch (p.var_a) {
    case 1:  // falling
      // Frame by vy: -20 to -11 gives 28, -10 to 9 gives 29, 10 to 19 gives 30, 20 and above 31.
      p.anim_frame = p.vy < -10 ? 28 : p.vy < 10 ? 29 : p.vy < 20 ? 30 : 31;
      break;
    case 2:  // landed
      if (p.age % 8 == 0) p.anim_frame += 1;
      if (p.anim_frame >= 35) {
        p.var_a = 3;
        p.age = 0;
      }
      break;
    case 3:  // lying
      if (p.age >= 60) {
        p.var_a = 4;
        p.age = 0;
        g_mistake = 1;
      }
      break;
    case 4:  // rising
      if (p.age % 8 == 0) p.anim_frame += 1;
      if (p.anim_frame == 37 && valid_slot(p.store_c) &&
          g_object_pool[p.store_c].type == OBJ_PLAYER_DEBRIS) {
        g_object_pool[p.store_c].type = 0;
        p.store_c = -1;
      }
      if (p.anim_frame >= 39) {
        p.var_a = 5;
        p.age = 0;
        if (g_voice_on) play_se(SE_VOICE_READY);
      }
      break;
    case 5:  // ready
      p.anim_frame = 39;
      if (g_lives <= 0) {
        // Replay playback or no credits lead to game over, otherwise the dying slot is saved for
        // the continue; the main slot moves to the new screen, so later calls for this slot return
        // -1, and a failed creation stops the game.
        if (g_replay_state >= REPLAY_START_PLAYBACK || g_credits <= 0) {
          g_main_slot = create_object(OBJ_GAME_OVER, 1280, -640, 0);
        } else {
          g_saved_main_slot = g_main_slot;
          g_main_slot = create_object(OBJ_CONTINUE, 1280, -640, 0);
        }
        if (g_main_slot < 0) g_running = 0;
      } else if (p.age >= 60) {
        // Respawn after 60 ready frames: a life is spent, guard 2 lasts 120 frames through var_c,
        // and the scroll saved in store_a and store_b comes back.
        g_lives -= 1;
        p.type = OBJ_PLAYER;
        p.var_c = 120;
        p.var_b = FLY_FREE;
        p.guard = 2;
        p.var_a = POSE_GROUND;
        p.anim_frame = 0;
        p.anim_period = 4;
        g_game_state = PLAY_RUNNING;
        g_scroll_x = p.store_a;
        g_scroll_z = p.store_b;
        put_reticle(p.x + graphic_width(OBJ_PLAYER) / 2, p.y + graphic_height(OBJ_PLAYER) / 2);
        create_object(OBJ_NOTICE_CAPTION, -1, 0, 0);
      }
      break;
  }
  track_horizon(slot, p.y + H / 2);
  g_player = p;
  return 0;
}

int update_debris(int slot) {
  if (!valid_slot(slot)) return -1;
  GameObject& d = g_object_pool[slot];
  const int W = graphic_width(d.type), H = graphic_height(d.type);
  if (d.var_a == 0) {
    d.vy = -28;
    d.var_a = 1;
  } else if (d.var_a == 1) {
    d.vy += 1;
  } else {
    d.vy = 0;
  }
  d.vx = 0;
  d.vy = std::min(d.vy, 40);
  d.x = std::clamp(d.x + d.vx, 0, std::max(0, kFieldWidth - W));
  d.y += d.vy;
  // Once landed the debris is held at kGround - 1 and stops spinning; in flight it turns 30
  // degrees a frame, and adding 360 keeps the modulo from going negative.
  if (d.y > kGround - H) {
    d.y = kGround - 1;
    if (d.var_a == 1) {
      d.var_a = 2;
      d.age = 0;
    }
  }
  if (d.var_a == 2) {
    d.rotation = 0;
    d.rotation_speed = 0;
  } else {
    d.rotation_speed = 30;
  }
  d.rotation = (d.rotation + d.rotation_speed + 360) % 360;
  return 0;
}

int update_player_entry(int slot) {
  if (!valid_slot(slot)) return -1;
  GameObject& e = g_object_pool[slot];
  e.rotation = wrap_angle(e.rotation + e.rotation_speed);
  if (e.age % std::max(e.anim_period, 1) == 0) e.anim_frame += 1;
  if (e.anim_frame >= e.anim_frames) {
    e.anim_frame = 0;
    if (e.anim_loop == 0) {
      e.type = 0;
      return -1;
    }
  }
  if (g_game_state > PLAY_PLAYER_HIT) return -1;

  // The carrier is named by a stage counter; without a live carrier there is
  // nothing to ride, and she jumps off at once.
  const int c = g_stage_counters[0];
  GameObject* carrier = valid_slot(c) && g_object_pool[c].type != 0 ? &g_object_pool[c] : nullptr;
  // Forcing the jump-off here keeps phases 1 to 3, which read the carrier, from running without
  // one.
  if (!carrier && e.var_a <= 3) e.var_a = 4;
  const bool hopping = carrier && carrier->type == OBJ_PLAYER_VEHICLE_HOPPING;
  // A hopping carrier seats her 128 units left of its x and 256 above its y; with no carrier the
  // seat is her own x.
  const int seat = carrier ? (hopping ? carrier->x - 128 : carrier->x) : e.x;

  switch (e.var_a) {
    case 0:
      e.vy = -120;
      e.var_a = 1;
      [[fallthrough]];
    case 1:  // jumping up
      e.vx = hopping ? (seat - e.x) / 10 : (carrier->x - e.x) / 30;
      e.vy += 8;
      // Starting at -120 and gaining 8 a frame, the rise ends after 15 frames.
      if (e.vy >= 0) e.var_a = 2;
      break;
    case 2:  // dropping onto the carrier
      e.vx = (seat - e.x) / 10;
      e.vy += 8;
      if (hopping) e.z = carrier->z + 2;
      if (e.y >= (hopping ? carrier->y - 256 : carrier->y)) {
        e.var_a = 3;
        e.anim_frames = 4;
        e.anim_base = 1;
        put_reticle(e.x, e.y);
        carrier->var_a += 1;
        carrier->guard = 0;
        carrier->speed = 32;
        // The carrier becomes the main object, and her ride lasts until its var_a reaches 4.
        g_main_slot = c;
      }
      break;
    case 3:  // riding
      e.x = seat;
      e.y = carrier->y;
      e.z = carrier->z + (hopping ? 3 : 1);
      e.vx = e.vy = 0;
      if (carrier->var_a == 4) {
        e.anim_frames = 1;
        e.anim_base = 0;
        e.var_a = 4;
        e.z = g_focal_depth;
      }
      break;
    case 4:
      e.vx = (1280 - e.x) / 30;
      e.vy = -120;
      e.var_a = 5;
      [[fallthrough]];
    case 5: {  // jumping off toward the centre column
      e.vx = (1280 - e.x) / 30;
      e.vy += 8;
      const int H = graphic_height(e.type);
      // Reaching the ground line creates the flight form settling for 240 frames as the main
      // object; the reticle is placed even if that creation failed.
      if (e.y >= kGround - H / 2) {
        const int p = create_object(OBJ_PLAYER, e.x, e.y, 0);
        if (p >= 0) {
          g_object_pool[p].var_b = FLY_SETTLE;
          g_object_pool[p].var_c = 240;
          g_main_slot = p;
        }
        put_reticle(e.x, e.y);
        e.type = 0;
        return 0;
      }
      break;
    }
  }
  e.x += e.vx;
  e.y += e.vy;
  if (e.z > g_spawn_depth) e.type = 0;
  return 0;
}
