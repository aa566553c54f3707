#include "bosses/boss3.h"

// First cut: empty routines with their final names, so the passes call them
// now; each does nothing until its own work fills it in.
int update_boss3(int slot) { return 0; }
int update_falling_bomb(int slot) { return 0; }
