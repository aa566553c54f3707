#include "bosses/boss19.h"

// First cut: empty routines with their final names, so the passes call them
// now; each does nothing until its own work fills it in.
int update_boss19(int slot) { return 0; }
int update_boss19_satellite(int slot) { return 0; }
int update_boss19_first_form(int slot) { return 0; }
int update_boss19_part(int slot) { return 0; }
