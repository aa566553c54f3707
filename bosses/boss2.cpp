#include "bosses/boss2.h"

// First cut: empty routines with their final names, so the passes call them
// now; each does nothing until its own work fills it in.
int update_boss2(int slot) { return 0; }
int update_boss2_part(int slot) { return 0; }
