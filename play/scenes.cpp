#include "play/scenes.h"

// First cut: empty routines with their final names, so the passes call them
// now; each does nothing until its own work fills it in.
int update_stage_editor(int slot) { return 0; }
