#include "bosses/warp_in.h"

// First cut: empty routines with their final names, so the passes call them
// now; each does nothing until its own work fills it in.
int update_warp_in(int slot) { return 0; }
int update_afterimage(int slot) { return 0; }
int update_hopper(int slot) { return 0; }
