#include "bosses/boss12.h"

// First cut: empty routines with their final names, so the passes call them
// now; each does nothing until its own work fills it in.
int update_boss12(int slot) { return 0; }
int update_boss12_first_form(int slot) { return 0; }
int update_blast_zone(int slot) { return 0; }
