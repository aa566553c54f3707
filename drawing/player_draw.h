// Drawing of the player and her vehicles.
#pragma once

int draw_player_2d(int slot);
int draw_player(int slot);
int draw_player_dying(int slot);
int draw_inertial_vehicle(int slot);
int draw_hopping_vehicle(int slot);
