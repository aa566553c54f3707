// Screen-space sprites: drawn at their position on the picture, not projected.
#pragma once

// Each takes an object-pool slot, queues nothing for a slot outside the pool, and returns 0
// whatever it queued.
int draw_screen_sprite(int slot);
int draw_screen_sprite_blended(int slot, int blend_param, int blend_mode);
int draw_shadowed_sprite(int slot);
int draw_backdrop_wipe(int slot);
int draw_banking_sprite(int slot);
int draw_horizon_band(int slot);
int draw_horizon_panel(int slot);
int draw_turning_sprite(int slot);
int draw_spinner_sprite(int slot);
int draw_screen_fade(int slot);
// The moving box and moving sprite read the object's position in whole pixels and ignore the
// camera.
int draw_moving_box(int slot);
int draw_moving_sprite(int slot);
int draw_hit_shape(int slot);
int draw_vanishing_backdrop(int slot);
int draw_step_fader(int slot);
