#include "play/vehicles.h"

#include <algorithm>
#include <cstdint>

#include "frame/game_state.h"
#include "frame/graphics.h"
#include "frame/main_loop.h"
#include "frame/math.h"
#include "frame/settings.h"
#include "frame/sound.h"
#include "kit/kit.h"
#include "motion/enemy_step.h"
#include "objects/object.h"
#include "play/player.h"

namespace {

constexpr int kFieldWidth = 2560;
constexpr int kGround = 1920;
constexpr int kGravity = 8;
constexpr int kBounceAbove = 80;   // a landing faster than this bounces back a quarter
constexpr int kInertialThrust = 2;
constexpr int kLowerBand = 150;    // how far the drawer may lower the second band
constexpr int kBandEase = 3;
// Platform slots in the direction history, one per depth band behind the
// focal depth; entry 10 is cleared with them.
constexpr int kPlatformEntries[] = {0, 1, 2, 10};
// The hopping vehicle's carry-away leg of its motion program.
constexpr int kHopPattern = 49;
constexpr int kCarryAwayStep = 80;

bool valid_slot(int slot) { return slot >= 0 && slot < OBJECT_POOL_SIZE; }

int graphic_width(int id) {
  const GraphicEntry* g = find_graphic(id);
  return g ? g->width : 0;
}
int graphic_height(int id) {
  const GraphicEntry* g = find_graphic(id);
  return g ? g->height : 0;
}

// The heroine leaves her own form and jumps aboard: the entry object starts
// at her centre, and until it lands nobody is the main object.
void take_rider_aboard(int slot, int next_state) {
  if (update_enemy(slot) == -1 && g_object_pool[slot].type == 0) return;
  const int cx = g_player.x + graphic_width(OBJ_PLAYER) / 2;
  const int cy = g_player.y + graphic_height(OBJ_PLAYER) / 2;
  create_object(OBJ_PLAYER_ENTRY, cx, cy, g_player.z);
  if (valid_slot(g_main_slot)) g_object_pool[g_main_slot].type = 0;
  g_main_slot = -1;
  g_scroll_x = 0;
  g_object_pool[slot].var_a = next_state;
  update_enemy(slot);
}

// Lands the vehicle on a surface whose top puts its centre at `rest_y`.
void land(GameObject& v, int rest_y) {
  v.y = rest_y;
  if (v.vy > kBounceAbove) {
    v.vy = v.vy / -4;
  } else {
    v.vy = 0;
    v.store_b = 0;
  }
}

// Whether the vehicle's centre column and its bottom lie inside the
// platform's box.
bool over_platform(const GameObject& v, const GameObject& p, int half_height) {
  const int bottom = v.y + half_height;
  return p.x + p.hit_x0 < v.x && v.x < p.x + p.hit_x1 && p.y + p.hit_y0 < bottom &&
         bottom < p.y + p.hit_y1;
}

// The platform registered for a depth band this frame, or nullptr. The slot
// is trusted to hold a platform: platforms register again every frame and
// the entries are cleared after every ridden frame.
const GameObject* platform_in(int entry) {
  const int slot = g_input_history[entry];
  return valid_slot(slot) ? &g_object_pool[slot] : nullptr;
}

void start_sound_unless_playing(int id) {
  if (KitIsSoundPlaying(g_se_handles[id]) != 1) play_se(id);
}

// The end of every ridden frame: the reticle rides along and the rest of
// the game sees the vehicle as the player.
void finish_ridden_frame(int slot, int horizon_y) {
  GameObject& v = g_object_pool[slot];
  if (g_scroll_z > 0) g_score += g_scroll_z;
  put_reticle(v.x, v.y);
  track_horizon(slot, horizon_y);
  g_player = g_object_pool[slot];
}

void ride_inertial(int slot) {
  GameObject& v = g_object_pool[slot];
  const int half_height = graphic_height(v.type) / 2;
  const int start_y = v.y;

  const int dir = get_direction(v.x, v.y, g_aim_x, g_aim_y);
  const int step = std::min(v.speed, get_distance(v.x, v.y, g_aim_x, g_aim_y));
  const int ax = static_cast<int>(step * g_sin[dir]);
  const int ay = static_cast<int>(-step * g_cos[dir]);
  // No friction: right at the aim the thrust is zero and she drifts on.
  v.vx += kInertialThrust * get_sign(ax);
  v.vy += kInertialThrust * get_sign(ay);
  v.x += v.vx;
  v.y += v.vy;
  if (v.x < 0) {
    v.x = 0;
    v.vx = 0;
  }
  if (v.y < half_height) {
    v.y = half_height;
    v.vy = 0;
  }
  if (v.x > kFieldWidth) {
    v.x = kFieldWidth;
    v.vx = 0;
  }
  if (v.y > kGround - half_height) {
    v.y = kGround - half_height;
    v.vy = 0;
  }
  finish_ridden_frame(slot, start_y);
}

// The lateral speed the rider asks for. Under the pad reticle the reticle
// was put on the vehicle last frame, so where it stands now is where the pad
// pushed it; under the stick the aim's distance sets a target speed.
void steer_hopping(GameObject& v) {
  const GameObject* reticle = valid_slot(g_reticle_slot) ? &g_object_pool[g_reticle_slot] : nullptr;
  if (reticle != nullptr && reticle->type != OBJ_RETICLE_PAD && reticle->type != OBJ_RETICLE_STICK)
    reticle = nullptr;
  // Go by the reticle that is actually there: a replay plays back on the pad
  // reticle whatever the stick setting says.
  const bool stick = reticle != nullptr ? reticle->type == OBJ_RETICLE_STICK : g_analog_control != 0;
  if (!stick) {
    const int s = reticle != nullptr ? get_sign(reticle->x - v.x) : 0;
    if (s != 0)
      v.vx += s;
    else
      v.vx -= get_sign(v.vx);
    v.vx = std::clamp(v.vx, -HOP_MAX_VX, HOP_MAX_VX);
    return;
  }
  const int64_t d = static_cast<int64_t>(g_aim_x) - v.x;
  const int64_t magnitude = (d < 0 ? -d : d) / 32;
  // Kept as it is: the exclusive-or with 2 gives a lumpy response (64 units
  // off the column asks for no speed at all).
  const int64_t t = (d > 0 ? 1 : d < 0 ? -1 : 0) * (magnitude ^ 2);
  const int64_t diff = t - v.vx;
  v.vx += diff > 0 ? 1 : diff < 0 ? -1 : 0;
}

void ride_hopping(int slot) {
  GameObject& v = g_object_pool[slot];
  const int half_height = graphic_height(v.type) / 2;
  v.x = 1280;
  steer_hopping(v);

  v.vy += kGravity;
  if (v.y + v.vy > kGround - half_height) land(v, kGround - half_height);
  if (const GameObject* p = platform_in(0); p != nullptr && over_platform(v, *p, half_height))
    land(v, p->y - half_height);
  // The platform of the next band lowers the drawn second band toward it.
  if (const GameObject* p = platform_in(1); p != nullptr && over_platform(v, *p, half_height))
    v.store_b = (p->y + p->hit_y0) - (v.y + half_height);
  else
    v.store_b -= std::clamp(v.store_b, -kBandEase, kBandEase);
  v.store_b = std::clamp(v.store_b, -kLowerBand, 0);
  v.y += v.vy;

  g_scroll_x = -v.vx / 2;  // the world slides under the vehicle instead
  start_sound_unless_playing(SE_ENGINE);
  if (v.vx == HOP_MAX_VX || v.vx == -HOP_MAX_VX) start_sound_unless_playing(SE_SKID);
  finish_ridden_frame(slot, 0);
  for (int entry : kPlatformEntries) g_input_history[entry] = -1;
}

}  // namespace

int update_inertial_vehicle(int slot) {
  if (!valid_slot(slot)) return -1;
  switch (g_object_pool[slot].var_a) {
    case VEHICLE_PROGRAM:
    case VEHICLE_AWAITING_RIDER:
    case VEHICLE_RIDER_LEAVING: return update_enemy(slot);
    case VEHICLE_BOARDING: take_rider_aboard(slot, VEHICLE_AWAITING_RIDER); return 0;
    default:  // ridden, whatever the number
      if (slot != g_main_slot) return -1;
      ride_inertial(slot);
      return 0;
  }
}

int update_hopping_vehicle(int slot) {
  if (!valid_slot(slot)) return -1;
  GameObject& v = g_object_pool[slot];
  switch (v.var_a) {
    case VEHICLE_PROGRAM:
    case VEHICLE_AWAITING_RIDER:
    case VEHICLE_RIDER_LEAVING:
    case VEHICLE_HOP_AWAITING_RIDER:
    case VEHICLE_HOP_CARRYING: return update_enemy(slot);
    case VEHICLE_BOARDING: take_rider_aboard(slot, VEHICLE_AWAITING_RIDER); return 0;
    case VEHICLE_HOP_BOARDING: take_rider_aboard(slot, VEHICLE_HOP_AWAITING_RIDER); return 0;
    case VEHICLE_HOP_RIDER_LANDED:
      // She is aboard: the vehicle carries her away on its own program.
      v.var_a = VEHICLE_HOP_CARRYING;
      v.program_pattern = kHopPattern;
      v.program_step = kCarryAwayStep - 1;
      v.program_wait = 1;
      return 0;
    default:  // ridden, whatever the number
      if (slot != g_main_slot) return -1;
      ride_hopping(slot);
      return 0;
  }
}
