#include "bosses/chain_turret.h"

// First cut: empty routines with their final names, so the passes call them
// now; each does nothing until its own work fills it in.
int update_chain_turret(int slot) { return 0; }
int update_chain(int slot) { return 0; }
int update_ground_walker(int slot) { return 0; }
