// The aiming reticles, which publish the point the heroine flies toward, and
// the direct-control player (complete, though nothing creates it).
#pragma once

int update_player_2d(int slot);
int update_pad_reticle(int slot);
int update_stick_reticle(int slot);

// The direction of the held direction bits of an input word in degrees, or
// -1 for none; down wins over up and left over right.
int input_direction(int buttons);
