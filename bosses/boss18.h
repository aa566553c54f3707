// Boss 18: its spells, emitters and delayed shots, the finale and the bouncer.
#pragma once

int update_boss18(int slot);
int update_emitter(int slot);
int update_delayed_shot(int slot);
int update_dropper(int slot);

// Phases of boss 18 (var_a): spells 1 to 7 are phases 4 to 10, the finale
// 11 to 14; 50 and 60 only move the emitters.
enum Boss18Phase {
  B18_SETUP = 1, B18_SPELL_1 = 4, B18_SPELL_7 = 10,
  B18_BOUNCER = 11, B18_LEAD_IN = 12, B18_RINGS = 13, B18_DONE = 14,
  B18_ORBIT_SHRINK = 50, B18_ORBIT_DEPTH = 60,
};
// States of the bouncer (var_a).
enum BouncerState { BOUNCER_FALLING = 0, BOUNCER_RESTING = 1, BOUNCER_DRAWN = 2 };
