#include "drawing/captions.h"

// First cut: empty routines with their final names, so the passes call them
// now; each does nothing until its own work fills it in.
int draw_stage_caption(int slot) { return 0; }
int draw_notice_caption(int slot) { return 0; }
int draw_stage_tally(int slot) { return 0; }
