// Drawing of the player and her vehicles: the heroine flat on the focal plane
// with her shadow on the ground line, the vehicles as stacks of slices.
#pragma once

int draw_player_2d(int slot);
int draw_player(int slot);
int draw_player_dying(int slot);
int draw_inertial_vehicle(int slot);
int draw_hopping_vehicle(int slot);

// Whether an invulnerable player of this age is hidden by the blink (she
// shows on two frames out of four).
bool player_blinked_off(int guard, int age);
