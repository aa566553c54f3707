#include "play/player.h"

// First cut: empty routines with their final names, so the passes call them
// now; each does nothing until its own work fills it in.
int update_player(int slot) { return 0; }
int update_player_dying(int slot) { return 0; }
int update_debris(int slot) { return 0; }
int update_player_entry(int slot) { return 0; }
