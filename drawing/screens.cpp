#include "drawing/screens.h"

// First cut: empty routines with their final names, so the passes call them
// now; each does nothing until its own work fills it in.
int draw_continue(int slot) { return 0; }
int draw_game_over(int slot) { return 0; }
int draw_ranking(int slot) { return 0; }
