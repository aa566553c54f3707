// Boss 2 and its part.
#pragma once

int update_boss2(int slot);
int update_boss2_part(int slot);
