// The stage-21 script: each spawn-table event becomes one enemy group or the
// stage's boss.
#pragma once

// Event codes of the stage-21 spawn table; every other code creates nothing.
enum Stage21Event {
  EV_OBSTACLE = 1,
  EV_OBSTACLE_PAIR_OUTER = 2,
  EV_OBSTACLE_ROW = 3,
  EV_OBSTACLE_PAIR = 4,
  EV_BUMPER = 9,
  EV_CARRIER = 10,
  EV_ENEMY_D = 11,
  EV_ENEMY_D_TRIO = 12,
  EV_ENEMY_D_TRIO_SCREEN = 13,
  EV_ENEMY_D_FLANK_RIGHT = 14,
  EV_ENEMY_D_FLANK_LEFT = 15,
  EV_ENEMY_F_SIX_A = 16,
  EV_ENEMY_F_SIX_B = 17,
  EV_ENEMY_F_NEAR = 18,
  EV_ENEMY_A = 19,
  EV_ENEMY_G_TRIO_LEFT = 20,
  EV_ENEMY_G_TRIO_RIGHT = 21,
  EV_ENEMY_F_A = 22,
  EV_ENEMY_F_B = 23,
  EV_ENEMY_F_SIX_C = 26,
  EV_ENEMY_F_SIX_D = 27,
  EV_ENEMY_G_TRIO_SCREEN = 28,
  EV_ENEMY_D_LOW_LEFT = 30,
  EV_ENEMY_D_LOW_CENTRE = 31,
  EV_ENEMY_D_LOW_RIGHT = 32,
  EV_ENEMY_D_EDGE_LEFT = 34,
  EV_ENEMY_D_EDGE_RIGHT = 35,
  EV_BOSS19_TRIO = 50,
  EV_BOSS19_GIANT = 51,
};

// The event's group at the row's pixel point (px, py). The boss slot for the
// two boss events (-1 when the boss could not be created), else -1. Nothing
// is created while the forward scroll stands still.
int spawn_stage21_event(int event, int px, int py);

// The name of an event code without its prefix ("OBSTACLE"), nullptr for a
// code that creates nothing; and back, -1 for an unknown name. The data tool
// writes the stage table from these names.
const char* stage21_event_name(int event);
int stage21_event_code(const char* name);
