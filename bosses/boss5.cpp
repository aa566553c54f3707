#include "bosses/boss5.h"

// First cut: empty routines with their final names, so the passes call them
// now; each does nothing until its own work fills it in.
int update_boss5(int slot) { return 0; }
int update_boss5_option(int slot) { return 0; }
int update_trail_link(int slot) { return 0; }
