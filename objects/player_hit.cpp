/*
 * Moves pool objects by their velocity and tests the player's hit box against every object in the
 * pool. move_object decides whether an object can touch the player: it clears contact_off only for
 * an object that lands on the focal plane or rests there, and test_player_hits skips any object
 * whose contact_off is 1. The test collects items and ignores passive objects. On the first
 * harmful contact it either staggers the player or turns her into the dying type, saving the
 * scroll and creating a debris object.
 */
#include "objects/player_hit.h"

#include <cstdlib>
#include <utility>

#include "frame/game_state.h"
#include "frame/main_loop.h"
#include "frame/math.h"
#include "frame/settings.h"
#include "frame/sound.h"
#include "kit/kit.h"
#include "objects/hit_shapes.h"
#include "objects/object.h"
#include "play/spell_cards.h"

namespace {

// A circle object touches when the centre of the player's box lies within the circle's radius
// (hit_y1) plus 80.
constexpr int kCircleReach = 80;   // extra reach of circle-shaped objects
constexpr int kSegmentReach = 40;  // half thickness of a segment

// The three player types the hit test runs for; any other type in the main slot skips the test.
bool is_player_type(int type) {
  return type == OBJ_PLAYER || type == OBJ_PLAYER_VEHICLE_INERTIAL ||
         type == OBJ_PLAYER_VEHICLE_HOPPING;
}

// A segment between the object's two hit points, taken as they stand (not
// offset by the object's position).
bool segment_contact(const GameObject& o, int L, int T, int R, int B, int cx, int cy) {
  int xa = o.hit_x0, ya = o.hit_y0, xb = o.hit_x1, yb = o.hit_y1;
  // Ordering the end points by x lets the range tests below assume xa <= xb.
  if (xb < xa) {
    std::swap(xa, xb);
    std::swap(ya, yb);
  }
  // A vertical segment has no slope here and touches nothing.
  if (xa == xb) return false;
  if (L > xb || R < xa) return false;
  // Rejects a player box that lies wholly above or below the segment's y span, whichever way the
  // segment slopes.
  if (ya < yb && (T > yb || ya > B)) return false;
  if (ya > yb && (ya < T || B < yb)) return false;
  // Integer slope, then the vertical gap between the line and the centre at cx. For (0, 0) to
  // (100, 300), k is 3; a centre at (10, 50) is 20 off the line, within 40, so it touches.
  const int k = (yb - ya) / (xb - xa);
  return std::abs(k * (cx - xa) - (cy - ya)) <= kSegmentReach;
}

bool touches(const GameObject& o, int L, int T, int R, int B, int cx, int cy) {
  // Absolute edges of the object's box; box shapes and triangles are tested against these.
  const int L2 = o.x + o.hit_x0, T2 = o.y + o.hit_y0;
  const int R2 = o.x + o.hit_x1, B2 = o.y + o.hit_y1;
  const bool overlap = L <= R2 && R >= L2 && T <= B2 && B >= T2;
  switch (o.hit_shape) {
    case SHAPE_BOX:
    case SHAPE_BOX_PART:
      return overlap;
    case SHAPE_CIRCLE:
      // Measured from o.x, o.y, the circle's centre, to the centre of the player's box.
      return get_distance(cx, cy, o.x, o.y) <= o.hit_y1 + kCircleReach;
    case SHAPE_TRI_LOWER_RIGHT:
    case SHAPE_TRI_LOWER_LEFT:
    case SHAPE_TRI_UPPER_RIGHT:
    case SHAPE_TRI_UPPER_LEFT:
      // A triangle needs the boxes to overlap and the player's centre on the kept side of the
      // diagonal.
      return overlap && point_in_triangle_shape(o.hit_shape, cx, cy, L2, T2, R2, B2);
    case SHAPE_SEGMENT:
      return segment_contact(o, L, T, R, B, cx, cy);
  }
  return false;
}

void collect_item(GameObject& item) {
  // Freeing the item first means later tests in this frame skip it.
  item.type = 0;
  // The item's kind picks one of the three collected counters; anything else
  // counts nowhere.
  const int counter = 1 + item.var_a;
  // var_a 0, 1 and 2 add to counters 1, 2 and 3.
  if (counter >= 1 && counter <= 3) g_stage_counters[counter] += 1;
  play_se(SE_ITEM);
  // Decremented for every collected item, whatever its kind.
  g_stage_counters[4] -= 1;
}

void stagger(GameObject& p) {
  p.var_b = 3;  // the stagger state of the player's flight
  p.timer = 0;
  p.anim_frame = 0;
  p.anim_period = 6;
  // The voice starts only when it is not already playing, so repeated staggers do not restart it.
  if (g_voice_on && KitIsSoundPlaying(g_se_handles[SE_VOICE_OUCH]) != 1)
    play_se(SE_VOICE_OUCH);
}

void kill(GameObject& p, int cx, int cy) {
  p.hp -= 1;
  p.type = OBJ_PLAYER_DYING;
  p.var_a = 0;
  p.age = 0;
  if (g_voice_on) play_se(SE_VOICE_AHH);
  g_game_state = PLAY_PLAYER_HIT;
  // The scroll is saved in store_a and store_b before it is zeroed.
  p.store_a = g_scroll_x;
  p.store_b = g_scroll_z;
  g_scroll_x = 0;
  g_scroll_z = 0;
  const int z = p.z;
  const int debris = create_object(OBJ_PLAYER_DEBRIS, cx, cy, z);
  // The debris object's slot is kept in store_c.
  p.store_c = debris;
  fail_spell();
}

}  // namespace

void move_object(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return;
  GameObject& o = g_object_pool[slot];
  const int f = g_focal_depth;
  // The step crosses the plane when it starts behind the plane and ends on it or in front of it.
  if (o.z > f && o.z + o.vz <= f) {
    // Only the part of the step that takes it onto the plane.
    o.x += static_cast<int>(static_cast<double>(o.vx) * (f - o.z) / o.vz);
    o.y += static_cast<int>(static_cast<double>(o.vy) * (f - o.z) / o.vz);
    o.z = f;
    o.contact_off = 0;
    return;
  }
  o.x += o.vx;
  o.y += o.vy;
  o.z += o.vz;
  // An object that moves in depth, or sits off the plane, cannot touch the player.
  o.contact_off = (o.z == f && o.vz == 0) ? 0 : 1;
}

int test_player_hits() {
  if (g_main_slot < 0 || g_main_slot >= OBJECT_POOL_SIZE) return -1;
  GameObject& p = g_object_pool[g_main_slot];
  if (!is_player_type(p.type)) return -1;
  // A nonzero guard on the player makes her untouchable; states past PLAY_RUNNING skip the test.
  if (p.guard != 0 || g_game_state > PLAY_RUNNING) return -1;

  const int L = p.x + p.hit_x0, T = p.y + p.hit_y0;
  const int R = p.x + p.hit_x1, B = p.y + p.hit_y1;
  const int cx = (L + R) / 2, cy = (T + B) / 2;

  // Walks the whole pool in slot order, not the depth-sorted list, so when two harmful objects
  // touch at once the lower slot decides.
  for (int slot = 0; slot < OBJECT_POOL_SIZE; ++slot) {
    GameObject& o = g_object_pool[slot];
    if (o.type == 0 || o.collision_class == HIT_NONE) continue;
    // Items and shots are still tested while their guard is GUARD_IGNORED.
    if (o.guard == GUARD_IGNORED && o.collision_class != HIT_ITEM &&
        o.collision_class != HIT_SHOT)
      continue;
    if (o.contact_off == 1) continue;
    // The player object itself takes part only through her own box.
    if (slot == g_main_slot) continue;
    if (!touches(o, L, T, R, B, cx, cy)) continue;

    // Passive objects pass the shape test but do nothing.
    if (o.collision_class == HIT_PASSIVE) continue;
    if (o.collision_class == HIT_ITEM) {
      collect_item(o);
      continue;
    }
    // Marked so that a later test skips it until move_object sets contact_off again.
    o.contact_off = 1;
    if (o.stagger_on_contact == 1)
      stagger(p);
    else
      kill(p, cx, cy);
    // One harmful contact ends the test; items in later slots are not tested this frame.
    return 0;
  }
  return 0;
}
