#include "drawing/projection.h"

#include "frame/build_settings.h"
#include "frame/draw_queue.h"
#include "frame/game_state.h"
#include "frame/graphics.h"
#include "frame/math.h"
#include "objects/object.h"

namespace {

// The ground line of the world, in 1/8 pixel.
constexpr int GROUND_Y = 1920;

// The object's graphic, or null when its id lies outside the table; such an
// object draws nothing.
const GraphicEntry* graphic_of(const GameObject& o) { return find_graphic(o.graphic); }

// The image of the object's current animation frame; a frame index outside
// the graphic reads as no image (-1).
int frame_image(const GameObject& o) {
  return graphic_frame(o.graphic, o.anim_base + o.anim_frame);
}

enum class Pivot { BY_SHAPE, CENTRE };

struct Projected {
  double k;
  ScreenPoint at;
};

// Queues the sprite of one projected object; returns where it landed.
Projected queue_projected(const GameObject& o, const GraphicEntry& g, Pivot pivot_rule,
                          bool blended, int blend_param, int blend_mode) {
  double k = get_depth_scale(g_focal_depth, o.z);
  int x = o.x - g_camera_x;
  int y = o.y - g_camera_y;
  int pivot_x = 0;
  int pivot_y = 0;
  if (o.hit_shape == SHAPE_CIRCLE) {
    pivot_x = g.centre_x;
    pivot_y = g.centre_y;
  } else if (pivot_rule == Pivot::CENTRE) {
    // (x, y) is the top-left corner: turn and scale about the image centre
    // while the corner stays where it would be unturned.
    pivot_x = g.centre_x;
    pivot_y = g.centre_y;
    x += g.centre_x;
    y += g.centre_y;
  }
  ScreenPoint at = project_point(k, x, y);
  double angle = o.mirrored != 0 ? 360 - o.rotation : o.rotation;
  int image = frame_image(o);
  if (image != -1) {
    int layer = 1100 - o.z;
    int mirror = o.mirrored != 0 ? 1 : 0;
    if (blended) {
      queue_blended_pivot_sprite(layer, at.x, at.y, pivot_x, pivot_y, o.scale * k, angle, image,
                                 1, mirror, o.z, blend_param, blend_mode, 0);
    } else {
      queue_pivot_sprite(layer, at.x, at.y, pivot_x, pivot_y, o.scale * k, angle, image, 1,
                         mirror, o.z, 0);
    }
  }
  return {k, at};
}

// Records where the object was drawn, for the lock-on and the homing shots.
void write_back(int slot, GameObject& o, const GraphicEntry& g, const Projected& p) {
  if (o.screen_state == 0) o.screen_state = 1;  // 2 (bound to a shot) stays
  if (o.hit_shape == SHAPE_CIRCLE) {
    o.screen_x = p.at.x;
    o.screen_y = p.at.y;
  } else {
    // The pivot is already projected, so for a pivot at half the image this
    // is the lower-right corner rather than the centre. Kept as it is: the
    // lock-on and the homing shots measure from this point.
    o.screen_x = static_cast<int>(p.at.x + p.k * (g.width / 2));
    o.screen_y = static_cast<int>(p.at.y + p.k * (g.height / 2));
  }
  if (g_developer_switch == 1 && slot == g_lock_target) {
    queue_circle(1101 - o.z, o.screen_x, o.screen_y, static_cast<int>(240 * p.k),
                 g_colour_yellow, 0, -1, 0);
  }
}

int draw_projected(int slot, Pivot pivot_rule, bool blended, int blend_param, int blend_mode,
                   bool shadowed) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return -1;
  GameObject& o = g_object_pool[slot];
  if (o.z < g_focal_depth) return 0;  // nearer than the focal plane: not drawn
  const GraphicEntry* g = graphic_of(o);
  if (g == nullptr) return -1;
  Projected p = queue_projected(o, *g, pivot_rule, blended, blend_param, blend_mode);
  if (shadowed) {
    write_back(slot, o, *g, p);
    queue_ground_shadow(slot, p.k);
  }
  return 0;
}

}  // namespace

ScreenPoint project_point(double k, int x, int y) {
  double vx = 8.0 * g_vanish_x;
  double vy = 8.0 * g_horizon_y;
  return {static_cast<int>(vx - (vx - x) * k), static_cast<int>(vy - (vy - y) * k)};
}

int draw_projected_sprite(int slot) {
  return draw_projected(slot, Pivot::BY_SHAPE, false, 255, 0, false);
}

int draw_projected_sprite_shadowed(int slot) {
  return draw_projected(slot, Pivot::CENTRE, false, 255, 0, true);
}

int draw_projected_sprite_blended(int slot, int blend_param, int blend_mode) {
  return draw_projected(slot, Pivot::CENTRE, true, blend_param, blend_mode, false);
}

int draw_projected_sprite_blended_shadowed(int slot, int blend_param, int blend_mode) {
  return draw_projected(slot, Pivot::CENTRE, true, blend_param, blend_mode, true);
}

int queue_ground_shadow(int slot, double k) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return -1;
  const GameObject& o = g_object_pool[slot];
  const GraphicEntry* g = graphic_of(o);
  if (g == nullptr) return -1;
  int x = o.x - g_camera_x;
  int y = o.y - g_camera_y;
  if (o.hit_shape == SHAPE_CIRCLE) {
    x -= g->centre_x;
    y -= g->centre_y;
  }
  return queue_ground_shadow_at(slot, project_point(k, x, y), k, o.z);
}

int queue_ground_shadow_at(int slot, ScreenPoint corner, double k, int depth) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return -1;
  const GameObject& o = g_object_pool[slot];
  const GraphicEntry* g = graphic_of(o);
  if (g == nullptr) return -1;
  if (o.y > GROUND_Y) return 0;  // below the ground line: nothing to cast on
  int h = static_cast<int>(g->shadow_height * g_shadow_factor);
  int base = o.hit_shape == SHAPE_BOX ? o.y : o.y - g->centre_y;
  // Centred vertically on the projected ground line at the object's depth.
  int top = static_cast<int>(corner.y + (GROUND_Y - base) * k - h * k * 0.5);
  if (top < 8 * g_horizon_y + 40) return 0;  // too close to the horizon to show
  return queue_stretched_sprite(12, corner.x, top, static_cast<int>(corner.x + g->width * k),
                                static_cast<int>(top + h * k), g->shadow, 1, depth, 0);
}
