// The stage controller: one object runs a whole game. Per stage it sets the
// stage up, feeds the spawn table to the stage's script one row per frame,
// runs the boss phase, waits for the field to empty and the horizon panels
// to sink, counts a clean clear and starts the next stage by course. Stage 97
// (a closing text) and stage 99 (the ending roll) end in the game over.
#pragma once

// The controller's state, in its var_b.
enum StageControllerState {
  STAGE_SETUP = 0,
  STAGE_SPAWN = 1,    // one spawn row (or one text entry) per frame
  STAGE_BOSS = 2,     // boss phase: wait for the field to empty
  STAGE_CLOSING = 3,  // wait for both horizon panels to sink
  STAGE_NEXT = 4,     // count the clear and start the next stage
  STAGE_IDLE = 10,    // the game over screen has taken over
  STAGE_LEAD_IN = 99, // stage 21's first 60 frames
};

// Horizon panel states, in the panels' var_a.
enum HorizonPanelState {
  PANEL_HIDDEN = 0,
  PANEL_RISE = 1,
  PANEL_UP = 2,
  PANEL_SINK = 3,
  PANEL_SUNK = 4,
};

enum { ROUTE_TABLE_SIZE = 37, ROUTE_COLUMNS = 7, STAGE_CLEAR_MAX = 999 };

// The branching routes of course 3 as a grid of 7 columns; 0 is an empty
// cell. Each anti-diagonal is one route, ending in stage 18.
extern const int g_route_table[ROUTE_TABLE_SIZE];

// The spawn table's playhead (0..4999); the closing text and the ending
// roll count their entries with it.
extern int g_spawn_row;

int update_stage_controller(int slot);
int update_stage_generic(int slot);
int update_stage21(int slot);
int update_stage97(int slot);
int update_stage99(int slot);

// Counts a clean clear of the stage and, at the fifth, opens the next one.
void count_stage_clear(int stage);
// The stage after `stage` on course 3's routes: down a row when the player
// is on the left half of the field, else right a column. 99 (the ending roll,
// variant 3) when the route has no next stage.
int get_next_route_stage(int stage);
