#include "play/game_screens.h"

// First cut: empty routines with their final names, so the passes call them
// now; each does nothing until its own work fills it in.
int update_hud(int slot) { return 0; }
int update_continue(int slot) { return 0; }
int update_game_over(int slot) { return 0; }
int update_ranking(int slot) { return 0; }
int update_name_entry(int slot) { return 0; }
int run_pause(int slot) { return 0; }
int update_stage_tally(int slot) { return 0; }
