#include "play/reticle.h"

// First cut: empty routines with their final names, so the passes call them
// now; each does nothing until its own work fills it in.
int update_player_2d(int slot) { return 0; }
int update_pad_reticle(int slot) { return 0; }
int update_stick_reticle(int slot) { return 0; }
