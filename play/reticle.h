// The reticles and the direct-control player.
#pragma once

int update_player_2d(int slot);
int update_pad_reticle(int slot);
int update_stick_reticle(int slot);
