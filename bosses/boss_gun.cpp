#include "bosses/boss_gun.h"

// First cut: empty routines with their final names, so the passes call them
// now; each does nothing until its own work fills it in.
int update_boss_gun(int slot) { return 0; }
int update_satellite_enemy(int slot) { return 0; }
