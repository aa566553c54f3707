// The player's four homing shots.
#pragma once

int move_special_shots();
int test_special_shots();
int clear_special_shots();
