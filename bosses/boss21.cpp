#include "bosses/boss21.h"

// First cut: empty routines with their final names, so the passes call them
// now; each does nothing until its own work fills it in.
int update_boss21(int slot) { return 0; }
int update_boss21_bullet(int slot) { return 0; }
int update_boss21_first_form(int slot) { return 0; }
