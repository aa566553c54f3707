#include "drawing/player_draw.h"

// First cut: empty routines with their final names, so the passes call them
// now; each does nothing until its own work fills it in.
int draw_player_2d(int slot) { return 0; }
int draw_player(int slot) { return 0; }
int draw_player_dying(int slot) { return 0; }
int draw_inertial_vehicle(int slot) { return 0; }
int draw_hopping_vehicle(int slot) { return 0; }
