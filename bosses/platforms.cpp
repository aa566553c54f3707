#include "bosses/platforms.h"

// First cut: empty routines with their final names, so the passes call them
// now; each does nothing until its own work fills it in.
int register_platform(int slot) { return 0; }
int update_stage_decoration(int slot) { return 0; }
int update_attached_child(int slot) { return 0; }
