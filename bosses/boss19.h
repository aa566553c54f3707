// Boss 19, the boss of stage 21: the giant first form with its eight rings of
// parts, then the trio that fights spells 1 to 7 and the satellites that join
// its members in the last spell.
#pragma once

// States (var_a) of the trio's members.
enum Boss19State {
  B19_ENTRANCE = 0,    // the leader flying in
  B19_SETUP = 1,
  B19_CROSSES = 4,     // spell 1, leader
  B19_SWEEPS = 5,      // spell 2, leader
  B19_SPIRAL = 6,      // spell 3, leader
  B19_SPECIAL_LEFT = 7,  // spell 6, leader
  B19_LAST_LEADER = 8,   // spell 7, leader
  B19_P1_ENTRANCE = 20,
  B19_P1_RINGS = 25,     // spell 2, partner 1
  B19_SPLITTERS = 26,    // spell 5, partner 1
  B19_FANS = 27,         // spell 6, partner 1
  B19_RAIN = 28,         // spell 7, partner 1
  B19_P2_ENTRANCE = 40,
  B19_P2_RINGS = 45,     // spell 2, partner 2
  B19_SPINNERS = 46,     // spell 4, partner 2
  B19_SPECIAL_RIGHT = 47,  // spell 6, partner 2
  B19_LAST_P2 = 48,        // spell 7, partner 2
  B19_PARKED = 99,
};

// Boss-part table cells and stage counters of the fight.
enum Boss19Cells {
  B19_COUNTER_AURA = 2,    // stage counter: the ring on the member whose hit points count
  B19_COUNTER_SHARED = 3,  // stage counter: 1 once the three share their hit points
};

// Creates the trio at (x, y, z) with their entrance programs and one orbit
// particle each, and records them in the boss-part table (-1 for a member the
// pool had no room for). Returns the leader's slot or -1.
int create_boss19_trio(int x, int y, int z);

int update_boss19(int slot);
int update_boss19_satellite(int slot);
int update_boss19_first_form(int slot);
int update_boss19_part(int slot);
