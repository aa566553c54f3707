#include "drawing/effects.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "drawing/projection.h"
#include "frame/build_settings.h"
#include "frame/draw_queue.h"
#include "frame/game_state.h"
#include "frame/graphics.h"
#include "frame/input.h"
#include "frame/math.h"
#include "frame/pacing.h"
#include "objects/object.h"

namespace {

constexpr int GROUND_Y = 1920;
constexpr int SHADOW_LAYER = 12;

GameObject* object_at(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return nullptr;
  return &g_object_pool[slot];
}

int frame_of(const GraphicEntry& g, int frame) {
  if (frame < 0 || frame >= GRAPHIC_MAX_FRAMES) return -1;
  return graphic_int(g, frame);
}

int mirror_of(const GameObject& o) { return o.mirrored != 0 ? 1 : 0; }
int mirrored_angle(const GameObject& o, int angle) { return o.mirrored != 0 ? 360 - angle : angle; }

// Where a projected sprite lands and the point it turns about.
struct Placed {
  double k;
  ScreenPoint at;
  int pivot_x;
  int pivot_y;
};

// About the image centre: a box-shaped object's corner is moved to its
// centre first, so it turns about the middle of its picture.
Placed place_about_centre(const GameObject& o, const GraphicEntry& g) {
  const double k = get_depth_scale(g_focal_depth, o.z);
  int x = o.x - g_camera_x, y = o.y - g_camera_y;
  if (o.hit_shape != SHAPE_CIRCLE) {
    x += g.centre_x;
    y += g.centre_y;
  }
  return {k, project_point(k, x, y), g.centre_x, g.centre_y};
}

// About the image centre for a circle, about the corner for any box.
Placed place_by_shape(const GameObject& o, const GraphicEntry& g) {
  const double k = get_depth_scale(g_focal_depth, o.z);
  const bool circle = o.hit_shape == SHAPE_CIRCLE;
  return {k, project_point(k, o.x - g_camera_x, o.y - g_camera_y), circle ? g.centre_x : 0,
          circle ? g.centre_y : 0};
}

// Records where the object was drawn, for the lock-on and the homing shots;
// width and height are those of the picture drawn.
void write_back(int slot, GameObject& o, const Placed& p, int width, int height, int circle_depth) {
  if (o.screen_state == 0) o.screen_state = 1;  // 2 (bound to a shot) stays
  if (o.hit_shape == SHAPE_CIRCLE) {
    o.screen_x = p.at.x;
    o.screen_y = p.at.y;
  } else {
    o.screen_x = static_cast<int>(p.at.x + p.k * (width / 2));
    o.screen_y = static_cast<int>(p.at.y + p.k * (height / 2));
  }
  if (g_developer_switch == 1 && slot == g_lock_target) {
    queue_circle(1101 - o.z, o.screen_x, o.screen_y, static_cast<int>(240 * p.k), g_colour_yellow,
                 0, circle_depth, 0);
  }
}

// The ground shadow with sizes and image of the caller's choosing (the posed
// sprites cast the shadow of their pose).
void queue_shadow_of(const GameObject& o, const GraphicEntry& g, double k, int width,
                     int shadow_height, int image) {
  if (o.y > GROUND_Y) return;
  int x = o.x - g_camera_x, y = o.y - g_camera_y;
  if (o.hit_shape == SHAPE_CIRCLE) {
    x -= g.centre_x;
    y -= g.centre_y;
  }
  const ScreenPoint corner = project_point(k, x, y);
  const int h = static_cast<int>(shadow_height * g_shadow_factor);
  const int base = o.hit_shape == SHAPE_BOX ? o.y : o.y - g.centre_y;
  const int top = static_cast<int>(corner.y + (GROUND_Y - base) * k - h * k * 0.5);
  if (top < 8 * g_horizon_y + 40) return;
  queue_stretched_sprite(SHADOW_LAYER, corner.x, top, static_cast<int>(corner.x + width * k),
                         static_cast<int>(top + h * k), image, 1, o.z, 0);
}

// A sample of the straight line from (x0, y0) at depth z0 to (x1, y1) at z1,
// taken at depth m; products before quotients, truncated toward zero.
ScreenPoint trail_point(int x0, int y0, int z0, int x1, int y1, int z1, int m) {
  if (z1 == z0) return {x0, y0};
  const int64_t t = static_cast<int64_t>(m) - z0, span = static_cast<int64_t>(z1) - z0;
  return {static_cast<int>(x0 + t * (static_cast<int64_t>(x1) - x0) / span),
          static_cast<int>(y0 + t * (static_cast<int64_t>(y1) - y0) / span)};
}

// The pose group of a posed graphic: its size, shadow size and shadow image.
struct Pose {
  int width, height, shadow_width, shadow_height, shadow_image;
};

bool pose_of(const GraphicEntry& g, int register_value, Pose* out) {
  // 0..4 group 0, 10..14 group 1, 20..24 group 2, 30..34 group 3.
  if (register_value < 0 || register_value > 34 || register_value % 10 > 4) return false;
  const int first = 5 + 10 * (register_value / 10);
  *out = {graphic_int(g, first), graphic_int(g, first + 1), graphic_int(g, first + 2),
          graphic_int(g, first + 3), graphic_int(g, first + 4)};
  return true;
}

// The sprite, write-back and shadow shared by the pop-up and the posed forms.
void draw_standing_sprite(const GameObject& o, const GraphicEntry& g, const Placed& p) {
  queue_pivot_sprite(1100 - o.z, p.at.x, p.at.y, p.pivot_x, p.pivot_y, o.scale * p.k,
                     mirrored_angle(o, o.rotation), frame_of(g, o.anim_base + o.anim_frame), 1,
                     mirror_of(o), o.z, 0);
}

}  // namespace

int draw_depth_trail(int slot) {
  GameObject* op = object_at(slot);
  if (op == nullptr) return 0;
  GameObject& o = *op;
  if (o.z < g_focal_depth) return 0;
  const GraphicEntry* g = find_graphic(o.graphic);
  if (g == nullptr) return 0;
  const bool circle = o.hit_shape == SHAPE_CIRCLE;
  const int pivot_x = circle ? g->centre_x : 0, pivot_y = circle ? g->centre_y : 0;
  const int image = frame_of(*g, o.anim_base + o.anim_frame);

  // When the game runs slow the trail thins itself out, and from a stride of
  // 3 on it drops its blending; neither comes back.
  if (g_frame_pacer.frames_this_second == 0 && g_frame_pacer.fps < 40) o.trail_stride += 1;
  if (o.trail_stride > 2) o.blend_mode = 0;
  const int stride = std::max(o.trail_stride, 1);  // a stride below 1 draws every sample

  const int x0 = o.store_a, y0 = o.store_b, z0 = o.store_c;
  const int step = get_sign(o.z - z0);
  const int n = std::abs(o.z - z0);
  int m = z0;
  double s = 0.1;
  for (int i = 0; i <= n; ++i) {
    const double k = get_depth_scale(g_focal_depth, m);
    const ScreenPoint p = trail_point(x0, y0, z0, o.x, o.y, o.z, m);
    const bool drawn = i % stride == 0;
    if (drawn) {
      const ScreenPoint at = project_point(k, p.x, p.y);
      queue_blended_pivot_sprite(1100 - m, at.x, at.y, pivot_x, pivot_y, o.scale * k * s,
                                 o.rotation, image, 1, mirror_of(o), o.z, o.alpha, o.blend_mode,
                                 0);
    }
    s = std::min(s + 0.05, 1.0);
    m += step;
    // The shadow is cast from the next sample's point at this sample's scale.
    const ScreenPoint next = trail_point(x0, y0, z0, o.x, o.y, o.z, m);
    const ScreenPoint corner = project_point(k, next.x - g->centre_x, next.y - g->centre_y);
    const int h = static_cast<int>(g->shadow_height * g_shadow_factor);
    const int top = static_cast<int>(corner.y + (GROUND_Y - (next.y - g->centre_y)) * k -
                                     h * k * 0.5);
    if (top >= 8 * g_horizon_y + 40 && drawn) {
      queue_stretched_sprite(SHADOW_LAYER, corner.x, top, static_cast<int>(corner.x + g->width * k),
                             static_cast<int>(top + h * k), g->shadow, 1, o.z, 0);
    }
  }
  return 0;
}

int draw_petals(int slot) {
  GameObject* op = object_at(slot);
  if (op == nullptr) return 0;
  const GameObject& o = *op;
  if (o.age % 2 == 0) return 0;
  const GraphicEntry* petal = find_graphic(32);
  const GraphicEntry* core = find_graphic(31);
  if (petal == nullptr || core == nullptr) return 0;
  const int x = o.x - g_camera_x, y = o.y - g_camera_y;
  int a = wrap_angle(o.heading);
  for (int i = 0; i < 4; ++i) {
    const double scale = 0.3 + std::abs(g_sin[(a + 45) % 360]);
    queue_pivot_sprite(o.layer, x, y, petal->centre_x, petal->centre_y, scale, a, petal->frames[0],
                       1, mirror_of(o), -1, 0);
    a = (a + 90) % 360;
  }
  queue_pivot_sprite(o.layer + 1, x, y, core->centre_x, core->centre_y, 1.0, 0, core->frames[0], 1,
                     0, -1, 0);
  return 0;
}

int draw_blast_zone(int slot) {
  GameObject* op = object_at(slot);
  if (op == nullptr) return 0;
  const GameObject& o = *op;
  if (o.z < g_focal_depth) return 0;
  const GraphicEntry* g = find_graphic(o.graphic);
  if (g == nullptr) return 0;
  const double k = get_depth_scale(g_focal_depth, o.z);
  const int x = o.x - g_camera_x, y = o.y - g_camera_y;
  const ScreenPoint a = project_point(k, x + o.hit_x0, y + o.hit_y0);
  const ScreenPoint b = project_point(k, x + o.hit_x1, y + o.hit_y1);
  queue_stretched_sprite(1100 - o.z, a.x, a.y, b.x, b.y, frame_of(*g, o.anim_base + o.anim_frame),
                         1, o.z, 0);
  return 0;
}

int draw_warp_in(int slot, int blend_param) {
  GameObject* op = object_at(slot);
  if (op == nullptr) return 0;
  const GameObject& o = *op;
  if (o.z < g_focal_depth) return 0;
  const GraphicEntry* g = find_graphic(o.graphic);
  if (g == nullptr) return 0;
  const bool glow = o.var_a == 0 || o.var_a == 10 || o.var_a == 1 || o.var_a == 11;
  const bool body = o.var_a == 1 || o.var_a == 11;
  if (!glow) return 0;
  const Placed p = place_about_centre(o, *g);
  const int angle = mirrored_angle(o, o.rotation);
  if (body) {
    // The body keeps its own size; only the glow grows with the object's scale.
    queue_pivot_sprite(1100 - o.z, p.at.x, p.at.y, p.pivot_x, p.pivot_y, p.k, angle,
                       frame_of(*g, o.anim_base + o.anim_frame), 1, mirror_of(o), o.z, 0);
  }
  queue_blended_pivot_sprite(1100 - o.z, p.at.x, p.at.y, p.pivot_x, p.pivot_y, o.scale * p.k, angle,
                             g->overlay, 1, mirror_of(o), o.z, blend_param, BLEND_ALPHA, 0);
  return 0;
}

int draw_popup(int slot) {
  GameObject* op = object_at(slot);
  if (op == nullptr) return 0;
  GameObject& o = *op;
  if (o.z < g_focal_depth) return 0;
  const GraphicEntry* g = find_graphic(o.graphic);
  if (g == nullptr) return 0;
  const Placed p = place_by_shape(o, *g);
  if (o.var_a == 1 || o.var_a == 2) {
    // Rising or risen: the column of blocks under it, from the ground up, so
    // the pillar stands on the ground as its hit box does.
    for (int j = 0; j < o.var_c; ++j) {
      const int block_y = project_point(p.k, 0, GROUND_Y - g->height - 160 * j).y;
      queue_pivot_sprite(1100 - o.z, p.at.x, block_y, p.pivot_x, p.pivot_y, o.scale * p.k,
                         mirrored_angle(o, o.rotation), g->frames[0], 1, mirror_of(o), o.z, 0);
    }
  }
  draw_standing_sprite(o, *g, p);
  write_back(slot, o, p, g->width, g->height, o.z);
  queue_ground_shadow(slot, p.k);
  return 0;
}

int draw_posed_sprite(int slot) {
  GameObject* op = object_at(slot);
  if (op == nullptr) return 0;
  GameObject& o = *op;
  if (o.z < g_focal_depth) return 0;
  const GraphicEntry* g = find_graphic(o.graphic);
  if (g == nullptr) return 0;
  Pose pose;
  if (!pose_of(*g, o.var_b, &pose)) return 0;  // no pose, no size: nothing to draw
  const Placed p = place_by_shape(o, *g);
  draw_standing_sprite(o, *g, p);
  write_back(slot, o, p, pose.width, pose.height, o.z);
  queue_shadow_of(o, *g, p.k, pose.shadow_width, pose.shadow_height, pose.shadow_image);
  return 0;
}

int draw_streak_bullet(int slot) {
  GameObject* op = object_at(slot);
  if (op == nullptr) return 0;
  GameObject& o = *op;
  if (o.z < g_focal_depth) return 0;
  const GraphicEntry* g = find_graphic(o.graphic);
  if (g == nullptr) return 0;
  const double k0 = get_depth_scale(g_focal_depth, o.store_c);
  const ScreenPoint origin = project_point(k0, o.store_a, o.store_b);
  const Placed p = place_about_centre(o, *g);
  write_back(slot, o, p, g->width, g->height, o.z);
  // Turned along its way on the screen and stretched with the distance.
  const int angle = get_direction(origin.x, origin.y, o.screen_x, o.screen_y);
  int f = std::min(get_distance(origin.x, origin.y, o.screen_x, o.screen_y) / 40, 4);
  if (o.vz == 0) f = 5;
  queue_pivot_sprite(1100 - o.z, p.at.x, p.at.y, p.pivot_x, p.pivot_y, o.scale * p.k, angle,
                     frame_of(*g, o.anim_base + f), 1, 0, o.z, 0);
  queue_ground_shadow(slot, p.k);
  return 0;
}

int draw_hint_marker(int slot) {
  GameObject* op = object_at(slot);
  if (op == nullptr) return 0;
  const GameObject& o = *op;
  if (g_level > 1) return 0;
  if (g_level == 1) {
    if (g_stage == 18) return 0;
    // Shown only to a player who is not firing.
    if ((g_buttons & (button_map(0) | button_map(1))) != 0) return 0;
  }
  if (o.var_a != 6 || o.age % 2 == 0 || o.z < g_focal_depth) return 0;
  const GraphicEntry* g = find_graphic(o.graphic);
  if (g == nullptr) return 0;
  const Placed p = place_by_shape(o, *g);
  queue_pivot_sprite(1079, p.at.x, p.at.y, p.pivot_x, p.pivot_y, 1.0, mirrored_angle(o, o.rotation),
                     frame_of(*g, 4), 1, mirror_of(o), -1, 0);
  return 0;
}
