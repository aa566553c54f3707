// The player hit test and the basic mover.
#pragma once

int test_player_hits();
