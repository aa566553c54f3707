/*
 * Advances a cut-in each frame by its style in var_a. The style's branch counts timer, changes
 * alpha and velocity, and frees the object by setting type 0 once alpha reaches 0. Whatever the
 * branch, the position then moves by the velocity.
 */
#include "bosses/cutin.h"

#include <cstdlib>

#include "frame/math.h"
#include "objects/object.h"

namespace {

void brake(GameObject& o) {
  // Each axis drops by 1 a frame while its size is above 8; for example, vx 20 reaches 8 after 12
  // frames.
  if (std::abs(o.vx) > 8) o.vx -= get_sign(o.vx);
  if (std::abs(o.vy) > 8) o.vy -= get_sign(o.vy);
}

void fade_in(GameObject& o) {
  // timer is incremented before this, so alpha rises on timer 1 to 32: 32 frames, 128 in all.
  if (o.timer < 33) o.alpha += 4;
}

}  // namespace

int update_cutin(int slot) {
  // A stray slot returns 0, and the object's type is not checked.
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return 0;
  GameObject& o = g_object_pool[slot];
  switch (o.var_a) {
    case CUTIN_BRAKE_GROW:
      brake(o);
      ++o.timer;
      fade_in(o);
      if (o.timer > 80) {
        o.vx = 0;
        // From frame 81 the picture grows by 1 a frame and loses 8 alpha, twice the fade of the
        // other styles.
        o.scale += 1.0;
        o.alpha -= 8;
        if (o.alpha <= 0) o.type = 0;
      }
      break;
    case CUTIN_GLIDE_A:
    case CUTIN_GLIDE_B:
    case CUTIN_GLIDE_C:
      ++o.timer;
      fade_in(o);
      if (o.timer > 80) {
        o.alpha -= 4;
        if (o.alpha <= 0) o.type = 0;
      }
      break;
    case CUTIN_BRAKE_SPEED:
      ++o.timer;
      fade_in(o);
      if (o.timer > 80) {
        // Past frame 80 each axis gains 1 a frame away from zero.
        o.vx += get_sign(o.vx);
        o.vy += get_sign(o.vy);
        o.alpha -= 4;
        if (o.alpha <= 0) o.type = 0;
      } else {
        brake(o);
      }
      break;
    case CUTIN_TITLE:
      ++o.timer;
      if (o.timer > 140) o.vx = 0;
      if (o.timer > 260) o.alpha -= 4;
      // Whatever the timer: a title cut-in made without alpha goes at once.
      if (o.alpha <= 0) o.type = 0;
      break;
    case CUTIN_SHOWCASE:
      ++o.timer;
      if (o.timer < 64) o.alpha += 4;
      // Alpha is held at 255, and this style never frees itself.
      if (o.alpha >= 255) o.alpha = 255;
      break;
    default:  // any other style only moves
      break;
  }
  // Also in the frame it frees itself.
  o.x += o.vx;
  o.y += o.vy;
  return 0;
}
