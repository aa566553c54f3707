/*
 * Creates enemy shots: either aimed at a point, with the frame count set by the depth gap, or sent
 * at an angle from an owner object. Also clears listed bullet types, replacing each with a vanish
 * effect.
 */
#include "objects/spawners.h"

#include <algorithm>
#include <cstdlib>

#include "frame/game_state.h"
#include "frame/graphics.h"
#include "frame/math.h"
#include "objects/create.h"
#include "objects/object.h"

int spawn_aimed_shot(int type, int s, int x, int y, int z, int tx, int ty, int tz) {
  // Below rank 10 the depth speed is capped so that the flight lasts at least 12 frames: a depth
  // gap of 600 caps s at 50.
  if (g_bullet_rank < 10) s = std::min(s, std::abs(tz - z) / 12);
  int slot = create_object(type, x, y, z);
  if (slot < 0) return -1;
  GameObject& o = g_object_pool[slot];
  // n is the number of frames needed to cover the depth gap; the x and y speeds are spread over
  // it.
  int n = s == 0 ? 0 : std::abs(tz - z) / s;
  // A speed of zero, or one too fast for the gap, frees the new object and returns -1.
  if (n == 0) {
    o.type = 0;
    return -1;
  }
  // Adds half a step toward the target before truncating, so the speed rounds: 100 over 12 frames
  // is 8.33, plus 0.5 gives 8.
  o.vx = static_cast<int>(0.5 * get_sign(tx - x) + static_cast<double>(tx - x) / n);
  o.vy = static_cast<int>(0.5 * get_sign(ty - y) + static_cast<double>(ty - y) / n);
  o.vz = s * get_sign(tz - z);
  o.heading = get_direction(x, y, tx, ty);
  o.turn_rate = 0;
  o.speed = get_distance(x, y, tx, ty) / n;
  o.accel = 0;
  if (o.mirrored == 1) o.heading = (360 - o.heading) % 360;
  return slot;
}

int spawn_angled_shot(int owner, int speed, int x, int y, int angle, int use_rotation, int offset) {
  if (owner < 0 || owner >= OBJECT_POOL_SIZE) return -1;
  const GameObject& from = g_object_pool[owner];
  // The shot is created at depth 0 with the owner's shot type.
  int slot = create_object(from.shot_type, x, y, 0);
  if (slot < 0) return -1;
  if (use_rotation == 1) angle = from.rotation;
  const int h = wrap_angle(offset + angle + 360);
  GameObject& o = g_object_pool[slot];
  o.heading = h;
  o.mirrored = from.mirrored;
  o.vx = static_cast<int>(speed * g_sin[h]);
  o.vy = static_cast<int>(-g_cos[h] * speed);
  // A mirrored owner sends the shot the other way in x.
  if (from.mirrored) o.vx = -o.vx;
  return slot;
}

int spawn_shot_column(int type, int low, int high, int x, int y, int z, int tx, int ty, int tz,
                      int frame, int spin) {
  low = std::max(low, 1);
  high = std::max(high, 1);
  // Fires from the highest speed down; if low exceeds high, only high is fired.
  for (int s = high; s >= std::min(high, low); --s) {
    int slot = spawn_aimed_shot(type, s, x, y, z, tx, ty, tz);
    if (slot < 0) continue;
    g_object_pool[slot].anim_base = frame;
    g_object_pool[slot].rotation_speed = spin;
  }
  return 0;
}

void cancel_bullets(int type_a, int type_b, int type_c, int type_d, int type_e) {
  const int types[] = {type_a, type_b, type_c, type_d, type_e};
  for (int slot = 0; slot < OBJECT_POOL_SIZE; ++slot) {
    GameObject& o = g_object_pool[slot];
    if (o.type == 0) continue;  // an id of 0 must not turn free slots into effects
    bool match = false;
    for (int t : types)
      if (t >= 0 && t < GRAPHIC_COUNT && o.type == t) match = true;
    if (!match) continue;
    int px = o.x, py = o.y;
    // A non-circle object keeps x, y at the sprite's top-left, so the graphic's centre offset is
    // added.
    if (o.hit_shape != SHAPE_CIRCLE) {
      px += g_graphics[o.type].centre_x;
      py += g_graphics[o.type].centre_y;
    }
    // The bullet goes even when the pool is too full for its vanish effect.
    create_object(OBJ_BULLET_VANISH, px, py, o.z);
    o.type = 0;
  }
}
