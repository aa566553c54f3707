// The continue, game-over and ranking screens.
#pragma once

int draw_continue(int slot);
int draw_game_over(int slot);
int draw_ranking(int slot);
