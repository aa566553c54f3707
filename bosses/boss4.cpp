#include "bosses/boss4.h"

// First cut: empty routines with their final names, so the passes call them
// now; each does nothing until its own work fills it in.
int update_boss4(int slot) { return 0; }
int update_boss4_first_form(int slot) { return 0; }
