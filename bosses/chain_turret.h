// The chain turret, its chain and the ground walker.
#pragma once

int update_chain_turret(int slot);
int update_chain(int slot);
int update_ground_walker(int slot);
