#include "play/spell_cards.h"

// First cut: empty routines with their final names, so the passes call them
// now; each does nothing until its own work fills it in.
int update_magic_circle(int slot) { return 0; }
int update_spell_name(int slot) { return 0; }
int update_orbit_particle(int slot) { return 0; }
int update_spell_banner(int slot) { return 0; }
int fail_spell() { return 0; }
