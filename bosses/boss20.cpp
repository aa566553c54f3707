#include "bosses/boss20.h"

// First cut: empty routines with their final names, so the passes call them
// now; each does nothing until its own work fills it in.
int update_boss20(int slot) { return 0; }
int update_step_fader(int slot) { return 0; }
