#include "drawing/boss_draw.h"

// First cut: empty routines with their final names, so the passes call them
// now; each does nothing until its own work fills it in.
int draw_beam_cannon(int slot) { return 0; }
int draw_boss2_part(int slot) { return 0; }
int draw_boss6_first_form(int slot) { return 0; }
int draw_boss6_option(int slot) { return 0; }
int draw_boss7(int slot) { return 0; }
int draw_boss7_flash(int slot) { return 0; }
int draw_boss8_first_form_parts(int slot) { return 0; }
int draw_cannon_follower(int slot) { return 0; }
int draw_satellite_enemy(int slot) { return 0; }
int draw_boss23_first_form(int slot) { return 0; }
int draw_boss17_first_form(int slot) { return 0; }
int draw_boss16_first_form(int slot) { return 0; }
