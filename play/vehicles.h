// The player's two vehicles.
#pragma once

int update_inertial_vehicle(int slot);
int update_hopping_vehicle(int slot);
