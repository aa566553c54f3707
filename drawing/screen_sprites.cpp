/*
 * Queues the draw commands for objects drawn at a fixed place on the picture rather than projected
 * by depth. Each public drawer takes an object-pool slot, queues nothing when the slot is outside
 * the pool, and returns 0. The drawers of an object's graphic go through sprite_of, which pairs
 * the object with its graphic and makes its position camera-relative. queue_with_drop_shadow then
 * queues the turned sprite and a copy on the shadow layer, with lean_frame or turn_frame choosing
 * frame f (0..4) and its shadow frame 5 + f. A few drawers take whole-pixel positions instead and
 * multiply them by 8.
 */
#include "drawing/screen_sprites.h"

#include "drawing/projection.h"
#include "frame/draw_queue.h"
#include "frame/game_state.h"
#include "frame/graphics.h"
#include "frame/math.h"
#include "frame/pacing.h"
#include "objects/object.h"

namespace {

// Every drop shadow goes on this one layer, whatever the sprite's layer. The queue draws lower
// layers first, so a shadow covers whatever is below layer 20 and lies under whatever is above it.
constexpr int SHADOW_LAYER = 20;
constexpr int SHADOW_OFFSET = 64;  // 8 pixels right and down

// An object paired with the graphic it draws and its position relative to the camera; only
// sprite_of fills one.
struct Sprite {
  const GameObject* o;
  const GraphicEntry* g;  // never null for a drawn sprite
  int x;                  // camera-relative, 1/8 pixel
  int y;
};

// The object in the slot with the graphic it draws, or false when there is
// nothing to draw (a slot or graphic id outside the tables).
bool sprite_of(int slot, int graphic, Sprite* out) {
  // sprite_of checks the slot itself, so draw_banking_sprite, which does no check of its own,
  // still never reads outside the pool.
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return false;
  const GameObject& o = g_object_pool[slot];
  const GraphicEntry* g = find_graphic(graphic);
  if (g == nullptr) return false;
  *out = {&o, g, o.x - g_camera_x, o.y - g_camera_y};
  return true;
}

int frame_of(const GraphicEntry& g, int frame) {
  // A frame outside 0..GRAPHIC_MAX_FRAMES-1 is never read from the graphic; -1 goes into the
  // command as the image handle instead.
  if (frame < 0 || frame >= GRAPHIC_MAX_FRAMES) return -1;
  return graphic_int(g, frame);
}

// Example: 30 degrees mirrored becomes 330. An angle of 0 becomes 360, which points the same way.
int mirrored_angle(const GameObject& o, int angle) { return o.mirrored != 0 ? 360 - angle : angle; }

// A turned sprite about the graphic's centre with its drop shadow.
void queue_with_drop_shadow(const Sprite& s, int layer, int angle, int frame, int shadow_frame) {
  const GraphicEntry& g = *s.g;
  // Both commands use scale 1.0, the same angle and the graphic's centre as pivot, with no stereo
  // shift (-1) and with shake. Only the layer, the 8-pixel offset and the frame differ.
  queue_pivot_sprite(layer, s.x, s.y, g.centre_x, g.centre_y, 1.0, angle, frame_of(g, frame), 1,
                     0, -1, 0);
  queue_pivot_sprite(SHADOW_LAYER, s.x + SHADOW_OFFSET, s.y + SHADOW_OFFSET, g.centre_x,
                     g.centre_y, 1.0, angle, frame_of(g, shadow_frame), 1, 0, -1, 0);
}

// 0..4 by how far a lean counter leans, 2 upright.
int lean_frame(int c) {
  // The bounds are strict: -20 gives 1, -21 gives 0, and anything from -10 to 10 gives 2. Example:
  // 25 gives 4.
  if (c < -20) return 0;
  if (c < -10) return 1;
  if (c > 20) return 4;
  if (c > 10) return 3;
  return 2;
}

// 0..4 by the way and how far the rotation turns from the heading, 2 straight.
int turn_frame(int rotation, int heading) {
  const int t = get_turn_direction(rotation, heading);
  const int d = get_angle_difference(rotation, heading);
  int f = 2;
  // A turn of more than 8 degrees takes the outer frame. Example: t = 1 and d = 5 give 3. A t that
  // is neither -1 nor 1 leaves the upright 2.
  if (t == -1) f = d > 8 ? 0 : 1;
  if (t == 1) f = d > 8 ? 4 : 3;
  // A difference of exactly 180 shows frame 2 whatever way t says.
  if (d == 180) f = 2;
  return f;
}

}  // namespace

int draw_screen_sprite(int slot) {
  Sprite s;
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return 0;
  if (!sprite_of(slot, g_object_pool[slot].graphic, &s)) return 0;
  const GameObject& o = *s.o;
  const int image = frame_of(*s.g, o.anim_base + o.anim_frame);
  const int mirror = o.mirrored != 0 ? 1 : 0;
  // The hit shape picks the command. A circle turns and scales about the graphic's centre. Any
  // other shape is queued unscaled and unturned, with its corner at the position.
  if (o.hit_shape == SHAPE_CIRCLE) {
    queue_pivot_sprite(o.layer, s.x, s.y, s.g->centre_x, s.g->centre_y, o.scale,
                       mirrored_angle(o, o.rotation), image, 1, mirror, -1, 0);
  } else {
    queue_sprite(o.layer, s.x, s.y, image, 1, mirror, -1, 0);
  }
  return 0;
}

int draw_screen_sprite_blended(int slot, int blend_param, int blend_mode) {
  Sprite s;
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return 0;
  if (!sprite_of(slot, g_object_pool[slot].graphic, &s)) return 0;
  const GameObject& o = *s.o;
  const bool circle = o.hit_shape == SHAPE_CIRCLE;
  // Unlike draw_screen_sprite, this always queues a pivot command. A non-circle still takes the
  // object's scale and rotation, but pivots on its corner (0, 0).
  queue_blended_pivot_sprite(o.layer, s.x, s.y, circle ? s.g->centre_x : 0,
                             circle ? s.g->centre_y : 0, o.scale, mirrored_angle(o, o.rotation),
                             frame_of(*s.g, o.anim_base + o.anim_frame), 1,
                             o.mirrored != 0 ? 1 : 0, -1, blend_param, blend_mode, 0);
  return 0;
}

int draw_shadowed_sprite(int slot) {
  Sprite s;
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return 0;
  if (!sprite_of(slot, g_object_pool[slot].graphic, &s)) return 0;
  // Frame 0 with shadow frame 1, turned by the object's rotation.
  queue_with_drop_shadow(s, s.o->layer, s.o->rotation, 0, 1);
  return 0;
}

int draw_backdrop_wipe(int slot) {
  Sprite s;
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return 0;
  if (!sprite_of(slot, g_object_pool[slot].graphic, &s)) return 0;
  // 1280, 960 in eighths is the picture centre (160, 120 pixels). The image is opaque (transparent
  // 0) and on layer 0, so the black box on layer 1 is drawn after it.
  queue_rotated_sprite(0, 1280, 960, 1.0, 0.0, frame_of(*s.g, 0), 0, 0, -1, 0);
  // Black from the wipe's edge (a whole-pixel row) down.
  queue_box(1, 0, 8 * s.o->y, 2552, 1912, g_colour_black, 1, -1, 0);
  return 0;
}

int draw_banking_sprite(int slot) {
  Sprite s;
  // The graphic is always id 10, not the object's own graphic, and the sprite always faces 180
  // degrees. var_a is the lean counter.
  if (!sprite_of(slot, 10, &s)) return 0;
  const GameObject& o = *s.o;
  const int f = lean_frame(o.var_a);
  queue_with_drop_shadow(s, o.layer, 180, f, 5 + f);
  if (o.var_b == 1) {
    // With var_b at 1, an extra sprite is drawn 19 pixels (152 eighths) lower and one layer under
    // the body. Its frame alternates every two ticks of age: ages 0 and 1 give frame 10, ages 2
    // and 3 give frame 11.
    queue_pivot_sprite(o.layer - 1, s.x, s.y + 152, s.g->centre_x, s.g->centre_y, 1.0, 180,
                       frame_of(*s.g, 10 + (o.age / 2) % 2), 1, 0, -1, 0);
  }
  return 0;
}

int draw_horizon_band(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return 0;
  const GameObject& o = g_object_pool[slot];
  // The band's graphic id is o.type, not o.graphic. It is drawn opaque at column 0, with o.z as
  // its depth, so the stereo pass shifts it.
  const int image = graphic_frame(o.type, 0);
  queue_sprite(o.layer, 0, o.y, image, 0, 0, o.z, 0);
  if (g_split_view != 0) {
    // The views shift sideways with depth: copies either side close the gaps.
    const GraphicEntry* g = find_graphic(o.type);
    // The width is in pixels; times 8 it is in the queue's units. An unknown graphic gives a span
    // of 0, and the two copies then lie on the original.
    const int span = g != nullptr ? g->width * 8 : 0;
    queue_sprite(o.layer, -span, o.y, image, 0, 0, o.z, 0);
    queue_sprite(o.layer, span, o.y, image, 0, 0, o.z, 0);
  }
  return 0;
}

int draw_horizon_panel(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return 0;
  const GameObject& o = g_object_pool[slot];
  const GraphicEntry* g = find_graphic(o.type);
  if (g == nullptr) return 0;
  // The image handle is taken straight from frames[0], not through frame_of.
  const int image = g->frames[0];
  // Two copies side by side, so the wrap never shows a gap.
  queue_sprite(o.layer, o.x, o.y + 40, image, 1, 0, o.z, 0);
  // The second copy starts one image width (width * 8 eighths) to the left. Both copies are 5
  // pixels (40 eighths) below o.y.
  queue_sprite(o.layer, o.x - g->width * 8, o.y + 40, image, 1, 0, o.z, 0);
  return 0;
}

int draw_turning_sprite(int slot) {
  Sprite s;
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return 0;
  if (!sprite_of(slot, g_object_pool[slot].graphic, &s)) return 0;
  const int f = turn_frame(s.o->rotation, s.o->heading);
  // The frame follows the turn from heading toward rotation, and the shadow takes the matching
  // frame 5 + f.
  queue_with_drop_shadow(s, s.o->layer, s.o->rotation, f, 5 + f);
  return 0;
}

int draw_spinner_sprite(int slot) {
  Sprite s;
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return 0;
  if (!sprite_of(slot, g_object_pool[slot].graphic, &s)) return 0;
  const GameObject& o = *s.o;
  queue_with_drop_shadow(s, o.layer, o.rotation, 0, 1);
  // A third frame spins one layer above the body, about a fixed 12-pixel (96-eighth) pivot. It
  // steps through 0, 30 and 60 degrees as age counts on, and it has no shadow.
  queue_pivot_sprite(o.layer + 1, s.x, s.y, 96, 96, 1.0, (o.age % 3) * 30, frame_of(*s.g, 2), 1, 0,
                     -1, 0);
  return 0;
}

int draw_screen_fade(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return 0;
  const GameObject& o = g_object_pool[slot];
  // One pixel beyond the picture on every side, and never shaken.
  queue_blended_box(o.layer, -8, -8, 2560, 1920, o.colour, 1, -1, o.var_a, BLEND_ALPHA, 1);
  return 0;
}

int draw_moving_box(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return 0;
  const GameObject& o = g_object_pool[slot];
  // Position and size in whole pixels.
  queue_box(o.layer, 8 * o.x, 8 * o.y, 8 * o.x + 8 * o.hit_x1, 8 * o.y + 8 * o.hit_y1, o.colour,
            1, -1, 0);
  return 0;
}

int draw_moving_sprite(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return 0;
  const GameObject& o = g_object_pool[slot];
  // Drawn only when age is a multiple of blink_period. A period of 1 draws every tick and 3 draws
  // at ages 0, 3, 6. A period below 1 draws nothing, which also keeps the % off zero.
  if (o.blink_period < 1 || o.age % o.blink_period != 0) return 0;
  const int mirror = o.mirrored != 0 ? 1 : 0;
  if (o.hit_shape == SHAPE_CIRCLE) {
    // The position is in whole pixels and ignores the camera. The turn comes from heading, not
    // rotation; the pivot comes from hit_x0/hit_y0 and the handle from o.image directly.
    queue_pivot_sprite(o.layer, 8 * o.x, 8 * o.y, o.hit_x0, o.hit_y0, o.scale,
                       mirrored_angle(o, o.heading), o.image, 1, mirror, -1, 0);
  } else {
    queue_sprite(o.layer, 8 * o.x, 8 * o.y, o.image, 1, mirror, -1, 0);
  }
  return 0;
}

int draw_hit_shape(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return 0;
  const GameObject& o = g_object_pool[slot];
  const int x = o.x - g_camera_x, y = o.y - g_camera_y;
  if (o.hit_shape == SHAPE_CIRCLE) {
    // Outlines only (fill 0), in white, one layer above the object, with o.z as depth. The
    // circle's radius is hit_y1. A box part spans hit_x0..hit_x1 and hit_y0..hit_y1 from the
    // position. Any other shape draws nothing.
    queue_circle(o.layer + 1, x, y, o.hit_y1, g_colour_white, 0, o.z, 0);
  } else if (o.hit_shape == SHAPE_BOX_PART) {
    queue_box(o.layer + 1, x + o.hit_x0, y + o.hit_y0, x + o.hit_x1, y + o.hit_y1, g_colour_white,
              0, o.z, 0);
  }
  return 0;
}

int draw_vanishing_backdrop(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return 0;
  const GameObject& o = g_object_pool[slot];
  // The offset counts from the vanishing point, not from the picture centre.
  queue_sprite(o.layer, 8 * g_vanish_x + o.x - 1280, 8 * g_horizon_y + o.y - 960,
               graphic_frame(o.type, 0), 1, 0, -1, 0);
  return 0;
}

int draw_step_fader(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return 0;
  const GameObject& o = g_object_pool[slot];
  const double k = get_depth_scale(g_focal_depth, o.z);
  // Down to the ground line as seen at the fader's depth.
  const int bottom = project_point(k, 0, 1920 - g_camera_y).y;
  // Layer 1100 - z puts a fader with a higher z on a lower layer, so it is drawn before one with a
  // lower z. Its alpha comes from var_a.
  queue_blended_box(1100 - o.z, -8, -8, 2560, bottom, o.colour, 1, -1, o.var_a, BLEND_ALPHA, 1);
  return 0;
}
