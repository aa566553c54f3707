#include "bosses/boss14.h"

// First cut: empty routines with their final names, so the passes call them
// now; each does nothing until its own work fills it in.
int update_boss14(int slot) { return 0; }
int update_boss14_first_form(int slot) { return 0; }
int update_orb_bomb(int slot) { return 0; }
