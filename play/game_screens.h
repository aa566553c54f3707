// The in-game screens: head-up display, continue, game over, ranking, name
// entry, pause and the stage tally.
#pragma once

int update_hud(int slot);
int update_continue(int slot);
int update_game_over(int slot);
int update_ranking(int slot);
int update_name_entry(int slot);
int run_pause(int slot);
int update_stage_tally(int slot);
