// Boss 3, its minions and the falling bomb.
#pragma once

int update_boss3(int slot);
int update_falling_bomb(int slot);
