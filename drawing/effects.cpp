#include "drawing/effects.h"

// First cut: empty routines with their final names, so the passes call them
// now; each does nothing until its own work fills it in.
int draw_petals(int slot) { return 0; }
int draw_warp_in(int slot, int blend_param) { return 0; }
int draw_popup(int slot) { return 0; }
int draw_blast_zone(int slot) { return 0; }
int draw_posed_sprite(int slot) { return 0; }
int draw_streak_bullet(int slot) { return 0; }
int draw_depth_trail(int slot) { return 0; }
int draw_hint_marker(int slot) { return 0; }
