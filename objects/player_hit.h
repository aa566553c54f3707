// The player hit test and the basic mover.
#pragma once

// Compares the player's box with every object that may touch her: items are
// collected, staggering obstacles make her stagger, anything else harmful
// kills her (at most one harmful contact per frame). 0 when the test ran, -1
// when it was skipped (no player, invulnerable, or play not running).
int test_player_hits();

// Moves the object by its velocity. An object that reaches the focal plane
// in this frame stops exactly on it; only an object resting there (depth at
// the plane, no depth speed) can touch the player.
void move_object(int slot);
