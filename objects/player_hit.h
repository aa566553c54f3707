// The player hit test and the basic mover.
#pragma once

int test_player_hits();

// Moves the object by its velocity; an object reaching the focal plane this
// frame stops on it. 0 on landing, -1 resting on the plane, 1 otherwise.
int move_object(int slot);
