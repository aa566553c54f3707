#include "bosses/boss7.h"

// First cut: empty routines with their final names, so the passes call them
// now; each does nothing until its own work fills it in.
int update_boss7(int slot) { return 0; }
int update_flash(int slot) { return 0; }
