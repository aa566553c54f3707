/*
 * Draws bosses and their parts, each built from sprites at neighbouring depths. Each sprite is
 * projected with the scale k of its own depth relative to g_focal_depth, and queued on layer 1100
 * minus that depth. Most routines first take the object from drawable, which yields nothing for an
 * out-of-range slot, an object nearer than the focal plane, or a missing graphic. They then queue
 * the slices and usually write a screen point back into the object for lock-on and homing. Most
 * also cast a ground shadow scaled by a k of their choosing.
 */
#include "drawing/boss_draw.h"

#include "drawing/projection.h"
#include "frame/build_settings.h"
#include "frame/draw_queue.h"
#include "frame/game_state.h"
#include "frame/graphics.h"
#include "frame/math.h"
#include "objects/object.h"

namespace {

// World y of the ground line that shadows fall on; objects with a larger y cast none.
constexpr int GROUND_Y = 1920;
// Sprite depth passed by routines whose slices get no depth of their own.
constexpr int NO_DEPTH = -1;

double k_at(int depth) { return get_depth_scale(g_focal_depth, depth); }

struct Pivot {
  int x;
  int y;
};

// The object in a drawable slot, with its graphic; nothing while it stands
// nearer than the focal plane or names no graphic.
struct Drawn {
  GameObject* o = nullptr;
  const GraphicEntry* g = nullptr;
  int X = 0;  // camera-relative position
  int Y = 0;
};

Drawn drawable(int slot) {
  Drawn d;
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return d;
  GameObject& o = g_object_pool[slot];
  if (o.z < g_focal_depth) return d;
  const GraphicEntry* g = find_graphic(o.graphic);
  if (g == nullptr) return d;
  d.o = &o;
  d.g = g;
  d.X = o.x - g_camera_x;
  d.Y = o.y - g_camera_y;
  return d;
}

Pivot pivot_by_shape(const GameObject& o, const GraphicEntry& g) {
  // Circles turn about the graphic's centre, boxes about their top-left corner, which write_back
  // treats as the box's position.
  if (o.hit_shape == SHAPE_CIRCLE) return {g.centre_x, g.centre_y};
  return {0, 0};
}

// Mirrored sprites turn the other way, so 90 becomes 270.
double angle_of(const GameObject& o) { return o.mirrored != 0 ? 360 - o.rotation : o.rotation; }

int image_of(const GameObject& o, int frame) { return graphic_frame(o.graphic, frame); }

// One slice or part: a turned, scaled sprite on `layer` at a screen point.
void sprite(const GameObject& o, int layer, ScreenPoint at, Pivot pivot, double k, int image,
            int depth) {
  // graphic_frame gives -1 when the graphic has no image for that frame; nothing is queued then.
  if (image == -1) return;
  queue_pivot_sprite(layer, at.x, at.y, pivot.x, pivot.y, o.scale * k, angle_of(o), image, 1,
                     o.mirrored != 0 ? 1 : 0, depth, 0);
}

void blended_sprite(const GameObject& o, int layer, ScreenPoint at, Pivot pivot, double k,
                    int image, int depth, int param, int mode) {
  if (image == -1) return;
  queue_blended_pivot_sprite(layer, at.x, at.y, pivot.x, pivot.y, o.scale * k, angle_of(o), image,
                             1, o.mirrored != 0 ? 1 : 0, depth, param, mode, 0);
}

// Where the lock-on and the homing shots find the object: `at` itself for a
// circle, else `at` moved by half the graphic at scale k_w.
void write_back(int slot, GameObject& o, const GraphicEntry& g, ScreenPoint at, double k_w,
                int circle_depth) {
  // The first draw moves screen_state from 0 to 1; any other value is kept.
  if (o.screen_state == 0) o.screen_state = 1;
  if (o.hit_shape == SHAPE_CIRCLE) {
    o.screen_x = at.x;
    o.screen_y = at.y;
  } else {
    // A 200 by 100 box at k_w 0.5 gives at.x + 50 and at.y + 25.
    o.screen_x = static_cast<int>(at.x + k_w * (g.width / 2));
    o.screen_y = static_cast<int>(at.y + k_w * (g.height / 2));
  }
  // With the developer switch on, the locked target gets a yellow circle of radius 240 * k_w.
  if (g_developer_switch == 1 && slot == g_lock_target)
    queue_circle(1101 - o.z, o.screen_x, o.screen_y, static_cast<int>(240 * k_w), g_colour_yellow,
                 0, circle_depth, 0);
}

// The ground shadow from a corner already on the screen: k_g scales the
// ground offset and the sizes. Returns false when none is cast (below the
// ground line, or too near the horizon to show).
bool shadow(const GameObject& o, const GraphicEntry& g, ScreenPoint corner, int base, int width,
            double k_g, int depth) {
  if (o.y > GROUND_Y) return false;
  const int h = static_cast<int>(g.shadow_height * g_shadow_factor);
  // The top moves down by the scaled distance from base to GROUND_Y, less half the scaled shadow
  // height. A top above 8 * g_horizon_y + 40 draws nothing.
  const int top = static_cast<int>(corner.y + (GROUND_Y - base) * k_g - h * k_g * 0.5);
  if (top < 8 * g_horizon_y + 40) return false;
  // All shadows go to layer 12, stretched to width * k_g by h * k_g.
  queue_stretched_sprite(12, corner.x, top, static_cast<int>(corner.x + width * k_g),
                         static_cast<int>(top + h * k_g), g.shadow, 1, depth, 0);
  return true;
}

int ground_base(const GameObject& o, const GraphicEntry& g) {
  // Boxes measure from their top edge; circles from the image top, centre_y above their position.
  return o.hit_shape == SHAPE_BOX ? o.y : o.y - g.centre_y;
}

// The corner of the usual shadow: the top-left of the image, projected.
ScreenPoint shadow_corner(const GameObject& o, const GraphicEntry& g, int X, int Y, double k_c) {
  if (o.hit_shape == SHAPE_CIRCLE) return project_point(k_c, X - g.centre_x, Y - g.centre_y);
  return project_point(k_c, X, Y);
}

// The body of the shadowed projected sprite (turned about the image centre),
// with an optional flash overlay; returns the body's point.
ScreenPoint shadowed_body(const Drawn& d, int image, int overlay_param, int overlay_image) {
  GameObject& o = *d.o;
  const GraphicEntry& g = *d.g;
  const double k = k_at(o.z);
  int X = d.X, Y = d.Y;
  // Box positions move to the image centre so every shape turns about its centre here.
  if (o.hit_shape != SHAPE_CIRCLE) {
    X += g.centre_x;
    Y += g.centre_y;
  }
  const ScreenPoint at = project_point(k, X, Y);
  const Pivot pivot = {g.centre_x, g.centre_y};
  sprite(o, 1100 - o.z, at, pivot, k, image, o.z);
  if (overlay_param > 0)
    blended_sprite(o, 1100 - o.z, at, pivot, k, overlay_image, o.z, overlay_param, BLEND_ALPHA);
  return at;
}

// A chain of segments, one per depth unit, from the object back to the
// anchor point P at depth E; with their shadows.
void chain(const GameObject& o, const GraphicEntry& g, int px, int py, int e, bool plain_links,
           bool object_depth) {
  const Pivot pivot = pivot_by_shape(o, g);
  // Kept as 64-bit so the products in the interpolation cannot overflow; when e is not beyond o.z
  // the loop draws nothing.
  const long long span = o.z - e;
  for (int i = o.z + 1; i <= e; ++i) {
    const long long t = i - e;
    // t runs up to 0, so the link at i = e sits on P. With o.z 100 and e 104 (span -4), t is -3,
    // -2, -1, 0, placing links 3/4, 1/2, 1/4 of the way from P toward the object, then on P.
    const int qx = static_cast<int>(px + t * (o.x - px) / span);
    const int qy = static_cast<int>(py + t * (o.y - py) / span);
    const double k = k_at(i);
    const int depth = object_depth ? o.z : i;
    // The link nearest the object uses frame 1, the rest frame 2, unless plain_links makes them
    // all frame 1.
    const int image = image_of(o, plain_links || i == o.z + 1 ? 1 : 2);
    const ScreenPoint at = project_point(k, qx, qy);  // Q is not camera-relative
    if (image != -1)
      queue_pivot_sprite(1100 - i, at.x, at.y, pivot.x, pivot.y, o.scale * k, o.rotation, image, 1,
                         0, depth, 0);
    const ScreenPoint gp = project_point(k, qx - g.centre_x, qy - g.centre_y);
    const int h = static_cast<int>(g.shadow_height * g_shadow_factor);
    // Each link casts its own shadow from its own point, as shadow does, but without the
    // below-the-ground test.
    const int top = static_cast<int>(gp.y + k * (GROUND_Y - (qy - g.centre_y)) - k * h * 0.5);
    if (top >= 8 * g_horizon_y + 40)
      queue_stretched_sprite(12, gp.x, top, static_cast<int>(gp.x + g.width * k),
                             static_cast<int>(top + k * h), g.shadow, 1, depth, 0);
  }
}

// The body of a chain member with its write-back and shadow; false when its
// shadow is suppressed, and with it the chain.
bool chain_member_body(int slot, const Drawn& d, int circle_depth) {
  GameObject& o = *d.o;
  const GraphicEntry& g = *d.g;
  const double k = k_at(o.z);
  const ScreenPoint at = project_point(k, d.X, d.Y);
  sprite(o, 1100 - o.z, at, pivot_by_shape(o, g), k, image_of(o, o.anim_base + o.anim_frame), o.z);
  write_back(slot, o, g, at, k, circle_depth);
  // Boxes use the body's own projected point as the shadow corner.
  const ScreenPoint corner = o.hit_shape == SHAPE_CIRCLE ? shadow_corner(o, g, d.X, d.Y, k) : at;
  return shadow(o, g, corner, ground_base(o, g), g.width, k, o.z);
}

// Boss 7's pivots: its poses turn about different points of the picture.
Pivot boss7_pivot(const GameObject& o, const GraphicEntry& g, int f) {
  if (o.hit_shape != SHAPE_CIRCLE) return {0, 0};
  // Poses 5 and 9 share one pivot, 6 and 10 another, and 12 through 19 a third; every other pose
  // uses the graphic's centre.
  if (f == 5 || f == 9) return {216, 520};
  if (f == 6 || f == 10) return {216, 312};
  if (f >= 12 && f <= 19) return {456, 288};
  return {g.centre_x, g.centre_y};
}

// Boss 7 and its flash copies: the body and, in the first four poses, its
// two side parts.
ScreenPoint boss7_parts(const GameObject& o, const Drawn& d, bool blended) {
  const int f = o.anim_base + o.anim_frame;
  const double k = k_at(o.z);
  const ScreenPoint at = project_point(k, d.X, d.Y);
  const int layer = 1100 - o.z;
  auto put = [&](ScreenPoint p, Pivot pv, int image) {
    if (blended)
      blended_sprite(o, layer, p, pv, k, image, o.z, o.alpha, o.blend_mode);
    else
      sprite(o, layer, p, pv, k, image, o.z);
  };
  put(at, boss7_pivot(o, *d.g, f), image_of(o, f));
  // Poses 0 to 3 add frames 60 and 61 at fixed offsets scaled by k, turning about (120, 120).
  if (f < 4) {
    put({static_cast<int>(at.x - 264 * k), static_cast<int>(at.y - 184 * k)}, {120, 120},
        image_of(o, 60));
    put({static_cast<int>(at.x + 248 * k), static_cast<int>(at.y - 176 * k)}, {120, 120},
        image_of(o, 61));
  }
  return at;
}

}  // namespace

int draw_beam_cannon(int slot) {
  const Drawn d = drawable(slot);
  if (!d.o) return 0;
  const GameObject& o = *d.o;
  // The slices at z - 5, z and z + 5 use frames 1, 0 and 2.
  static constexpr int kImages[3] = {1, 0, 2};
  for (int i = -1; i <= 1; ++i) {
    const int depth = o.z + 5 * i;
    const double k = k_at(depth);
    sprite(o, 1100 - depth, project_point(k, d.X, d.Y), pivot_by_shape(o, *d.g), k,
           image_of(o, kImages[i + 1]), depth);
  }
  // The write-back starts from the unprojected camera-relative point, scaled at the farthest
  // slice's k.
  write_back(slot, *d.o, *d.g, {d.X, d.Y}, k_at(o.z + 5), NO_DEPTH);
  shadow(o, *d.g, shadow_corner(o, *d.g, d.X, d.Y, k_at(o.z + 5)), ground_base(o, *d.g),
         d.g->width, k_at(o.z), o.z);
  return 0;
}

int draw_boss2_part(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return 0;
  const GameObject& o = g_object_pool[slot];
  if (o.type != OBJ_BOSS02_PART) return 0;
  return draw_projected_sprite_blended(slot, o.alpha, o.blend_mode);
}

int draw_boss6_first_form(int slot) {
  const Drawn d = drawable(slot);
  if (!d.o) return 0;
  const GameObject& o = *d.o;
  // Per-slice offsets and sizes, multiplied by 8 below: slice 2 sits 88 right and 320 down and
  // turns about (640, 432).
  static constexpr int kDX[5] = {0, 6, 11, 1, 0};
  static constexpr int kDY[5] = {0, -4, 40, 73, 65};
  static constexpr int kW[5] = {116, 164, 161, 141, 239};
  static constexpr int kH[5] = {127, 144, 108, 162, 183};
  for (int i = 0; i < 5; ++i) {
    const int depth = o.z + i;
    const double k = k_at(depth);
    sprite(o, 1100 - depth, project_point(k, d.X + 8 * kDX[i], d.Y + 8 * kDY[i]),
           {(kW[i] / 2) * 8, (kH[i] / 2) * 8}, k, image_of(o, i), depth);
  }
  write_back(slot, *d.o, *d.g, {d.X, d.Y}, k_at(o.z + 4), NO_DEPTH);
  // The shadow spans the widest part, 239 pixels.
  const double k_g = k_at(o.z);
  if (o.hit_shape == SHAPE_CIRCLE)
    shadow(o, *d.g, project_point(k_at(o.z), d.X - 956, d.Y - 252), o.y - 252, 1912, k_g, o.z);
  else
    shadow(o, *d.g, {d.X, d.Y}, o.y, 1912, k_g, o.z);
  return 0;
}

int draw_boss6_option(int slot) {
  const Drawn d = drawable(slot);
  if (!d.o) return 0;
  if (!chain_member_body(slot, d, d.o->z)) return 0;
  // The chain runs back to the boss; without a boss there is nothing to join.
  const int anchor = g_boss_parts[0][0];
  if (anchor < 0 || anchor >= OBJECT_POOL_SIZE || g_object_pool[anchor].type == 0) return 0;
  const GameObject& a = g_object_pool[anchor];
  const GameObject& o = *d.o;
  chain(o, *d.g, a.x + o.store_a, a.y + o.store_b, a.z + o.store_c, false, false);
  return 0;
}

int draw_boss7(int slot) {
  const Drawn d = drawable(slot);
  if (!d.o) return 0;
  GameObject& o = *d.o;
  const ScreenPoint at = boss7_parts(o, d, false);
  const double k = k_at(o.z);
  // The lock circle takes the boss's own depth.
  write_back(slot, o, *d.g, at, k, o.z);
  shadow(o, *d.g, shadow_corner(o, *d.g, d.X, d.Y, k), ground_base(o, *d.g), d.g->width, k, o.z);
  return 0;
}

int draw_boss7_flash(int slot) {
  const Drawn d = drawable(slot);
  if (!d.o) return 0;
  // Flash copies only draw: no write-back and no shadow.
  boss7_parts(*d.o, d, true);
  return 0;
}

int draw_boss8_first_form_parts(int slot) {
  const Drawn d = drawable(slot);
  if (!d.o) return 0;
  const GameObject& o = *d.o;
  const double k = k_at(o.z);
  const ScreenPoint at = project_point(k, d.X, d.Y);
  const Pivot pivot = pivot_by_shape(o, *d.g);
  const int layer = 1100 - o.z;
  const ScreenPoint muzzle = project_point(k, d.X + 616, d.Y - 264);
  // Outside arm mode 1 only the muzzle is drawn, cycling frames 10 to 15, one step every 12 timer
  // ticks.
  if (o.var_a != 1) {
    sprite(o, layer, muzzle, {0, 0}, k, image_of(o, 10 + (o.timer / 12) % 6), o.z);
    return 0;
  }
  // The arm phase sets how far the arm has swung and how high the lower
  // part hangs; the first phases hold the arm at rest.
  const int phase = o.var_b;
  // q falls from 1 at phase 6 to 0 at phase 15; phase 12 gives q 1/3 and a = (83/3 + 85) * 8 * k,
  // about 901 at k 1.
  const double q = (15 - phase) / 9.0;
  int a = static_cast<int>((83 * q + 85) * 8 * k);
  int b = static_cast<int>((43 * q + 15) * 8 * k);
  int c = static_cast<int>((13 - 82 * q) * 8 * k);
  int e = static_cast<int>((43 * q + 16) * 8 * k);
  int d2 = o.z, layer_offset = 0, yo = 20;
  static constexpr int kHeights[9] = {50, 57, 54, 50, 40, 30, 20, 10, 0};  // phases 7..15
  // Phases 0 to 6 hold the rest pose: fixed offsets, and the lower part two depth units nearer on
  // a layer two higher.
  if (phase >= 0 && phase <= 6) {
    yo = 38;
    d2 = o.z - 2;
    layer_offset = 2;
    a = static_cast<int>(1344 * k);
    b = static_cast<int>(464 * k);
    c = static_cast<int>(-552 * k);
    e = static_cast<int>(472 * k);
  } else if (phase >= 7 && phase <= 15) {
    // The lower part hangs 50 at phase 7, one unit nearer, and rises to 0 by phase 15.
    yo = kHeights[phase - 7];
    if (phase == 7) {
      d2 = o.z - 1;
      layer_offset = 1;
    }
  }
  // Queued as arms, then lower part, then body, then muzzle; the muzzle cycles frames 16 to 19,
  // one step every 4 frames.
  sprite(o, layer, {at.x + a, at.y + b}, pivot, k, image_of(o, 5), o.z);
  sprite(o, layer, {at.x + c, at.y + e}, pivot, k, image_of(o, 6), o.z);
  const double k2 = k_at(d2);
  sprite(o, layer + layer_offset, project_point(k2, d.X + 456, d.Y + 8 * yo), pivot, k2,
         image_of(o, 4), d2);
  sprite(o, layer, at, pivot, k, image_of(o, 3), o.z);
  sprite(o, layer, muzzle, {0, 0}, k, image_of(o, 16 + (o.age / 4) % 4), o.z);
  return 0;
}

int draw_cannon_follower(int slot) {
  const Drawn d = drawable(slot);
  if (!d.o) return 0;
  if (!chain_member_body(slot, d, NO_DEPTH)) return 0;
  const GameObject& o = *d.o;
  // The anchor is store_a to store_c itself, not an offset from another object; every link uses
  // frame 1 at the follower's depth.
  chain(o, *d.g, o.store_a, o.store_b, o.store_c, true, true);
  return 0;
}

int draw_satellite_enemy(int slot) {
  const Drawn d = drawable(slot);
  if (!d.o) return 0;
  GameObject& o = *d.o;
  const GraphicEntry& g = *d.g;
  const int f = o.anim_base + o.anim_frame;
  // A positive timer is both the flash flag and its blend strength.
  const int flash = o.timer > 0 ? o.timer : 0;
  const ScreenPoint at = shadowed_body(d, image_of(o, f), flash, image_of(o, 60 + f));
  const double k = k_at(o.z);
  const Pivot pivot = {g.centre_x, g.centre_y};
  const int layer = 1100 - o.z;
  auto satellite = [&](int angle, int radius, int image, int overlay) {
    const ScreenPoint p = {at.x + static_cast<int>(radius * g_sin[angle] * k),
                           at.y + static_cast<int>(-radius * g_cos[angle] * k)};
    sprite(o, layer, p, pivot, k, image_of(o, image), o.z);
    if (flash > 0) blended_sprite(o, layer, p, pivot, k, image_of(o, overlay), o.z, flash, BLEND_ALPHA);
  };
  // Five of each, 75 degrees apart: the outer ring turns one way, the inner
  // twice as fast the other way.
  for (int j = 0; j <= 300; j += 75) {
    // At age 10 the outer ring's five members sit at 319, 34, 109, 184 and 259 degrees.
    satellite((359 - (4 * o.age) % 360 + j) % 360, 640, f + 2, 62 + f);
    satellite(((8 * o.age) % 360 + j) % 360, 400, f + 1, 61 + f);
  }
  write_back(slot, o, g, at, k, NO_DEPTH);
  // Unlike the other routines, the shadow comes from queue_ground_shadow.
  queue_ground_shadow(slot, k);
  return 0;
}

int draw_boss23_first_form(int slot) {
  const Drawn d = drawable(slot);
  if (!d.o) return 0;
  const GameObject& o = *d.o;
  // Four slices two depth units apart, using frames 0 to 3.
  for (int i = 0; i < 4; ++i) {
    const int depth = o.z + 2 * i;
    const double k = k_at(depth);
    sprite(o, 1100 - depth, project_point(k, d.X, d.Y), pivot_by_shape(o, *d.g), k, image_of(o, i),
           NO_DEPTH);
  }
  write_back(slot, *d.o, *d.g, {d.X, d.Y}, k_at(o.z), NO_DEPTH);
  shadow(o, *d.g, shadow_corner(o, *d.g, d.X, d.Y, k_at(o.z)), ground_base(o, *d.g), d.g->width,
         k_at(o.z + 2), NO_DEPTH);
  return 0;
}

int draw_boss17_first_form(int slot) {
  const Drawn d = drawable(slot);
  if (!d.o) return 0;
  const GameObject& o = *d.o;
  const Pivot pivot = pivot_by_shape(o, *d.g);
  static constexpr int kT1[5] = {12, 9, 6, 9, 12};
  static constexpr int kT2[8] = {15, 5, 4, 3, 2, 1, 0, 0};
  // Adds 0, 1 or 2 to the outer frames, changing every 4 frames. The two five-slice rings sit at
  // z..z+4 and z+7..z+11.
  const int flicker = (o.age / 4) % 3;
  auto slice = [&](int depth, int dy, int image) {
    const double k = k_at(depth);
    const ScreenPoint p = project_point(k, d.X, d.Y + dy);
    sprite(o, 1100 - depth, p, pivot, k, image_of(o, image), NO_DEPTH);
    return p;
  };
  for (int i = 0; i < 5; ++i) slice(o.z + i, 0, kT1[i] + flicker);
  for (int i = 0; i < 5; ++i) slice(o.z + 7 + i, 0, kT1[i] + flicker);
  ScreenPoint last = {0, 0};
  // The inner eight slices drop by var_c plus 1 on every other frame pair.
  const int dy = o.var_c + (o.age / 2) % 2;
  for (int i = 0; i < 8; ++i) last = slice(o.z + 1 + i, dy, kT2[i]);
  // The write-back uses the last inner slice, at z + 8.
  write_back(slot, *d.o, *d.g, last, k_at(o.z + 8), NO_DEPTH);
  shadow(o, *d.g, shadow_corner(o, *d.g, d.X, d.Y, k_at(o.z + 8)), ground_base(o, *d.g),
         d.g->width, k_at(o.z + 2), NO_DEPTH);
  return 0;
}

int draw_boss16_first_form(int slot) {
  const Drawn d = drawable(slot);
  if (!d.o) return 0;
  const GameObject& o = *d.o;
  static constexpr int kT[6] = {0, 0, 1, 2, 3, 4};
  int f0 = 0;
  int dy[3] = {0, 0, 0};
  // f0 picks which frame of each kT pair the slices use; at rest it alternates every 8 frames.
  if (o.var_a == 0) {
    f0 = (o.age / 8) % 2;
  } else if (o.var_a == 1) {
    // Moving: the slices spread along the vertical motion.
    if (o.vy < 0) {
      f0 = 1;
      // With vy -5 the first slice moves 20 up and the second 10 up; falling spreads the second
      // and third down instead.
      dy[0] = 4 * o.vy;
      dy[1] = 2 * o.vy;
    } else if (o.vy > 0) {
      f0 = 1;
      dy[1] = -2 * o.vy;
      dy[2] = -4 * o.vy;
    }
  }
  // With vz > 0 the first slice goes to layer 1100 - (z + 2) and the last to 1100 - z; otherwise
  // it is the other way round, and the middle stays at z + 1.
  const int dz[3] = {o.vz > 0 ? 2 : 0, 1, o.vz > 0 ? 0 : 2};
  const Pivot pivot = pivot_by_shape(o, *d.g);
  ScreenPoint last = {0, 0};
  for (int i = 0; i < 3; ++i) {
    const double k = k_at(o.z + i);
    last = project_point(k, d.X, d.Y + dy[i]);
    sprite(o, 1100 - (o.z + dz[i]), last, pivot, k, image_of(o, kT[2 * i + f0]), NO_DEPTH);
  }
  // The write-back uses the last slice's point, at z + 2.
  write_back(slot, *d.o, *d.g, last, k_at(o.z + 2), NO_DEPTH);
  shadow(o, *d.g, shadow_corner(o, *d.g, d.X, d.Y, k_at(o.z + 2)), ground_base(o, *d.g),
         d.g->width, k_at(o.z + 2), NO_DEPTH);
  return 0;
}
