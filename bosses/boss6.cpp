#include "bosses/boss6.h"

// First cut: empty routines with their final names, so the passes call them
// now; each does nothing until its own work fills it in.
int update_boss6(int slot) { return 0; }
int update_boss6_first_form(int slot) { return 0; }
int update_boss6_option(int slot) { return 0; }
