// Boss 5, its options and the trail links.
#pragma once

int update_boss5(int slot);
int update_boss5_option(int slot);
int update_trail_link(int slot);
