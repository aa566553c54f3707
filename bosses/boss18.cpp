#include "bosses/boss18.h"

// First cut: empty routines with their final names, so the passes call them
// now; each does nothing until its own work fills it in.
int update_boss18(int slot) { return 0; }
int update_emitter(int slot) { return 0; }
int update_delayed_shot(int slot) { return 0; }
int update_dropper(int slot) { return 0; }
