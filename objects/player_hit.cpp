#include "objects/player_hit.h"

// First cut; the player work fills this in.
int test_player_hits() { return 0; }
