#include "bosses/boss23.h"

// First cut: empty routines with their final names, so the passes call them
// now; each does nothing until its own work fills it in.
int update_boss23(int slot) { return 0; }
int update_boss23_first_form(int slot) { return 0; }
