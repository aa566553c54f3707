// Game initialisation, resets and stage start.
#pragma once

void init_game();
void reset_game();
void return_to_title(int skip_wait);
