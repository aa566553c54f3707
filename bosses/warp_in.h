// The warp-in, the after-image and the hopper.
#pragma once

int update_warp_in(int slot);
int update_afterimage(int slot);
int update_hopper(int slot);
