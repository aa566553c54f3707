#include "drawing/screen_sprites.h"

// First cut: empty routines with their final names, so the passes call them
// now; each does nothing until its own work fills it in.
int draw_screen_sprite(int slot) { return 0; }
int draw_screen_sprite_blended(int slot, int blend_param, int blend_mode) { return 0; }
int draw_shadowed_sprite(int slot) { return 0; }
int draw_backdrop_wipe(int slot) { return 0; }
int draw_banking_sprite(int slot) { return 0; }
int draw_horizon_band(int slot) { return 0; }
int draw_horizon_panel(int slot) { return 0; }
int draw_turning_sprite(int slot) { return 0; }
int draw_spinner_sprite(int slot) { return 0; }
int draw_screen_fade(int slot) { return 0; }
int draw_moving_box(int slot) { return 0; }
int draw_moving_sprite(int slot) { return 0; }
int draw_hit_shape(int slot) { return 0; }
int draw_vanishing_backdrop(int slot) { return 0; }
int draw_step_fader(int slot) { return 0; }
