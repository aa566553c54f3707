// The in-game screens: head-up display, continue, game over, ranking, name
// entry, pause and the stage tally.
#pragma once

#include "frame/game_state.h"  // RANK_NAME_LENGTH

// The scores after which an extra life is given (strictly above), in order.
enum { EXTEND_COUNT = 30 };
extern const int g_extend_table[EXTEND_COUNT];

// The letter wheel of the name entry: glyph codes in wheel order; the last
// two places are the delete and the end marks.
enum { NAME_WHEEL_SIZE = 30, NAME_WHEEL_DELETE = 28, NAME_WHEEL_END = 29 };
extern const int g_name_alphabet[NAME_WHEEL_SIZE];
extern const int g_refused_name[RANK_NAME_LENGTH];
extern const int g_default_name[RANK_NAME_LENGTH];

// The screens return -1 when they freed themselves or are not the main
// object, else 0.
int update_hud(int slot);
int update_continue(int slot);
int update_game_over(int slot);
int update_ranking(int slot);
int update_name_entry(int slot);
// Runs its own frames inside the update pass while the game is paused.
int run_pause(int slot);
int update_stage_tally(int slot);
