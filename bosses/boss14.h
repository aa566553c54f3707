// Boss 14, its hanging first form and the orb bomb.
#pragma once

int update_boss14(int slot);
int update_boss14_first_form(int slot);
int update_orb_bomb(int slot);
