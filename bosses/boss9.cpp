#include "bosses/boss9.h"

// First cut: empty routines with their final names, so the passes call them
// now; each does nothing until its own work fills it in.
int update_boss9(int slot) { return 0; }
