#include "bosses/attach.h"

// First cut: empty routines with their final names, so the passes call them
// now; each does nothing until its own work fills it in.
int follow_parent(int slot) { return 0; }
