// Game initialisation, resets, the stage start, the stage difficulty and the
// ranking insertion.
#pragma once

void init_game();
void reset_game();
void reset_player();
void reset_stage_state();
void return_to_title(int skip_wait);
void start_stage(int slot, int full);
void set_stage_difficulty();
int insert_ranking();
void init_colours();
