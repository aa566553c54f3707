#include "objects/special_shots.h"

// First cut; the homing-shot work fills these in.
int move_special_shots() { return 0; }
int test_special_shots() { return 0; }
int clear_special_shots() { return 0; }
