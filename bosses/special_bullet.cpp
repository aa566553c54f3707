#include "bosses/special_bullet.h"

// First cut: empty routines with their final names, so the passes call them
// now; each does nothing until its own work fills it in.
int update_special_bullet(int slot) { return 0; }
