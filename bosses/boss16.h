// Boss 16, its first form, thrown objects and mines.
#pragma once

int update_boss16(int slot);
int update_boss16_first_form(int slot);
int update_thrown_object(int slot);
int update_mine(int slot);
