#include "bosses/beam_cannon.h"

// First cut: empty routines with their final names, so the passes call them
// now; each does nothing until its own work fills it in.
int update_beam_cannon(int slot) { return 0; }
int update_cannon_follower(int slot) { return 0; }
int update_carrier(int slot) { return 0; }
