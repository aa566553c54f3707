#include "stages/text_lines.h"

// First cut: empty routines with their final names, so the passes call them
// now; each does nothing until its own work fills it in.
int update_text_letter(int slot) { return 0; }
