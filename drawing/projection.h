// The projection toward the vanishing point and the projected sprites: every
// object that lives in depth is drawn as a flat sprite scaled by its depth.
#pragma once

struct ScreenPoint {
  int x;
  int y;
};

// A camera-relative point (1/8 pixel) seen at depth scale k: the point moves
// toward the vanishing point as k falls (k = 1 leaves it where it is).
ScreenPoint project_point(double k, int x, int y);

// The four projected drawers of the draw pass. The shadowed ones also write
// screen_state, screen_x and screen_y back into the object (the lock-on and
// the homing shots read them) and cast a ground shadow.
int draw_projected_sprite(int slot);
int draw_projected_sprite_shadowed(int slot);
int draw_projected_sprite_blended(int slot, int blend_param, int blend_mode);
int draw_projected_sprite_blended_shadowed(int slot, int blend_param, int blend_mode);

// The ground shadow of a projected object at depth scale k, cast from the
// object's own corner, with the object's depth for the stereo shift.
int queue_ground_shadow(int slot, double k);
// The same shadow from a corner the caller has already placed on the screen,
// with k for the ground offset and the sizes and its own depth argument
// (-1 for none); the multi-part drawers place their corners themselves.
int queue_ground_shadow_at(int slot, ScreenPoint corner, double k, int depth);
