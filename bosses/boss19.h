// Boss 19: the giant first form with its parts, the trio and its satellites.
#pragma once

int update_boss19(int slot);
int update_boss19_satellite(int slot);
int update_boss19_first_form(int slot);
int update_boss19_part(int slot);
