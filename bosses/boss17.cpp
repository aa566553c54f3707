#include "bosses/boss17.h"

// First cut: empty routines with their final names, so the passes call them
// now; each does nothing until its own work fills it in.
int update_boss17(int slot) { return 0; }
int update_boss17_first_form(int slot) { return 0; }
