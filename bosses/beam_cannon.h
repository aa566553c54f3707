// The beam cannon, its follower and the carrier.
#pragma once

int update_beam_cannon(int slot);
int update_cannon_follower(int slot);
int update_carrier(int slot);
