#include "bosses/boss16.h"

// First cut: empty routines with their final names, so the passes call them
// now; each does nothing until its own work fills it in.
int update_boss16(int slot) { return 0; }
int update_boss16_first_form(int slot) { return 0; }
int update_thrown_object(int slot) { return 0; }
int update_mine(int slot) { return 0; }
