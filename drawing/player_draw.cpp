#include "drawing/player_draw.h"

#include "drawing/projection.h"
#include "frame/draw_queue.h"
#include "frame/game_state.h"
#include "frame/graphics.h"
#include "frame/math.h"
#include "objects/object.h"

namespace {

constexpr int kGround = 1920;
constexpr int kShadowWidth = 320;  // 40 pixels, whatever her size

bool valid_slot(int slot) { return slot >= 0 && slot < OBJECT_POOL_SIZE; }

// Her sprite at scale 1 and a flat shadow centred on the ground line, cut
// off when it comes too near the horizon.
void draw_flat_player(const GameObject& o, int frame) {
  const GraphicEntry* g = find_graphic(o.type);
  if (g == nullptr) return;
  const int X = o.x - g_camera_x, Y = o.y - g_camera_y;
  const int image = graphic_frame(o.type, frame);
  if (image != -1) queue_sprite(o.layer + 1, X, Y, image, 1, o.mirrored != 0 ? 1 : 0, 0, 0);
  const int h = static_cast<int>(128 * g_shadow_factor);
  const int top = Y + (kGround - o.y) - h / 2;
  if (top < 8 * g_horizon_y + 40) return;
  queue_stretched_sprite(12, X, top, X + kShadowWidth, top + h, g->shadow, 1, 0, 0);
}

int lean_frame(int c) {
  if (c < -20) return 0;
  if (c < -10) return 1;
  if (c > 20) return 4;
  if (c > 10) return 3;
  return 2;
}

struct Slice {
  int index;   // depth offset from the object's z
  int frame;
  int jitter;  // vertical shake every other pair of frames (hopping vehicle)
};

// A stack of slices at successive depths: the nearest on the highest layer.
// Positions come from pos(i); the last slice's position and scale serve the
// write-back and the shadow corner.
template <typename Pos>
int draw_slices(int slot, const Slice* slices, int count, Pos pos) {
  if (!valid_slot(slot)) return -1;
  GameObject& o = g_object_pool[slot];
  if (o.z < g_focal_depth) return 0;
  const GraphicEntry* g = find_graphic(o.graphic);
  if (g == nullptr) return -1;
  const bool circle = o.hit_shape == SHAPE_CIRCLE;
  const int pivot_x = circle ? g->centre_x : 0, pivot_y = circle ? g->centre_y : 0;
  const double angle = o.mirrored != 0 ? 360 - o.rotation : o.rotation;
  const int mirror = o.mirrored != 0 ? 1 : 0;

  double k_last = 1.0;
  ScreenPoint last{0, 0};
  for (int n = 0; n < count; ++n) {
    const Slice& s = slices[n];
    const double k = get_depth_scale(g_focal_depth, o.z + s.index);
    const ScreenPoint p = pos(o, s);
    const ScreenPoint at = project_point(k, p.x, p.y);
    const int image = graphic_frame(o.graphic, s.frame);
    if (image != -1)
      queue_pivot_sprite(1100 - (o.z + s.index), at.x, at.y, pivot_x, pivot_y, o.scale * k, angle,
                         image, 1, mirror, 0, 0);
    k_last = k;
    last = p;
  }

  if (o.screen_state != 2) o.screen_state = 1;
  if (circle) {
    o.screen_x = last.x;
    o.screen_y = last.y;
  } else {
    o.screen_x = static_cast<int>(last.x + k_last * (g->width / 2));
    o.screen_y = static_cast<int>(last.y + k_last * (g->height / 2));
  }

  if (o.y > kGround) return 0;
  const ScreenPoint corner =
      circle ? project_point(k_last, last.x - g->centre_x, last.y - g->centre_y) : last;
  queue_ground_shadow_at(slot, corner, get_depth_scale(g_focal_depth, o.z + 2), -1);
  return 0;
}

}  // namespace

bool player_blinked_off(int guard, int age) { return guard != 0 && (age / 2) % 2 == 0; }

int draw_player(int slot) {
  if (!valid_slot(slot)) return -1;
  const GameObject& o = g_object_pool[slot];
  if (player_blinked_off(o.guard, o.age)) return 0;
  draw_flat_player(o, 4 * o.var_a + o.anim_frame);
  return 0;
}

int draw_player_dying(int slot) {
  if (!valid_slot(slot)) return -1;
  const GameObject& o = g_object_pool[slot];
  draw_flat_player(o, o.anim_frame);
  return 0;
}

int draw_player_2d(int slot) {
  if (!valid_slot(slot)) return -1;
  const GameObject& o = g_object_pool[slot];
  const GraphicEntry* g = find_graphic(o.graphic);
  if (g == nullptr) return -1;
  const int X = o.x - g_camera_x, Y = o.y - g_camera_y;
  const int f = lean_frame(o.var_a);
  const int L = o.layer;
  queue_pivot_sprite(L, X, Y, g->centre_x, g->centre_y, 1.0, 0, graphic_frame(o.graphic, f), 1, 0,
                     0, 0);
  queue_pivot_sprite(20, X + 64, Y + 64, g->centre_x, g->centre_y, 1.0, 0,
                     graphic_frame(o.graphic, 5 + f), 1, 0, 0, 0);
  if (o.var_b == 1)
    queue_pivot_sprite(L - 1, X, Y - 152, g->centre_x, g->centre_y, 1.0, 0,
                       graphic_frame(o.graphic, 10 + (o.age / 2) % 2), 1, 0, 0, 0);
  return 0;
}

int draw_inertial_vehicle(int slot) {
  if (!valid_slot(slot)) return -1;
  const int age = g_object_pool[slot].age;
  const Slice slices[] = {
      {0, 4 + age % 2, 0}, {1, 3, 0}, {2, 1 + (age / 4) % 2, 0}, {3, 0, 0}};
  return draw_slices(slot, slices, 4, [](const GameObject& o, const Slice&) {
    return ScreenPoint{o.x - g_camera_x, o.y - g_camera_y};
  });
}

int draw_hopping_vehicle(int slot) {
  if (!valid_slot(slot)) return -1;
  const int age = g_object_pool[slot].age;
  // Slice index 3 is not drawn; the stack leans with vx and stretches with
  // store_b, and slices 1 and 4 shake by a pixel every two frames.
  const Slice slices[] = {
      {0, 5, 0}, {1, 3 + age % 2, -8}, {2, 1 + (age / 4) % 2, 0}, {4, 0, 8}};
  return draw_slices(slot, slices, 4, [](const GameObject& o, const Slice& s) {
    const int i = s.index;
    return ScreenPoint{o.x + 2 * (i - 2) * o.vx - g_camera_x,
                       o.y + (o.store_b * i) / 3 - s.jitter * ((o.age / 2) % 2) - g_camera_y};
  });
}
