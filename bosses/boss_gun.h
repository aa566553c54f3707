// The boss gun and the satellite enemy.
#pragma once

int update_boss_gun(int slot);
int update_satellite_enemy(int slot);
