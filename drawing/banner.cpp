#include "drawing/banner.h"

// First cut: empty routines with their final names, so the passes call them
// now; each does nothing until its own work fills it in.
int draw_spell_banner(int slot) { return 0; }
int draw_spell_name(int slot) { return 0; }
