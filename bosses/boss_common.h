// The life cycle every boss routine shares: the checked slots of the part
// table and the stage counters, the death step, the set-up that declares the
// first spell, the hit-point threshold and the spell change with its flash,
// name strip, magic circle and cut-in.
//
// A boss routine runs, each frame, after update_enemy:
//   if (boss_is_gone(slot, OBJ_BOSSnn)) {
//     const GameObject remains = g_object_pool[slot];    // copy first
//     boss_death_step(remains, true, {OBJ_BULLET_SMALL_A});
//     ...extras...
//     return -1;
//   }
//   if (boss_frozen()) return -1;
//   switch (o.var_a) { case 1: boss_setup(...); ... }
#pragma once

#include "objects/object.h"

// Stage counter entries the bosses share.
enum BossCounter {
  COUNTER_SPELL_FLASH = 0,  // the dimming overlay of the running spell, -1 none
  COUNTER_SPELL_NAME = 1,   // the name strip of the running spell, -1 none
};

// Hold values of the two ways a boss times the pause after a declaration:
// counting up from a negative start, or from 0 past a hold value.
enum BossHold { HOLD_SETUP = -60, HOLD_SPELL_LONG = -120, HOLD_SPELL_SHORT = -60 };

// Up to five object types (-1 for none), as cancel_bullets takes them.
struct BulletTypes {
  int a = -1, b = -1, c = -1, d = -1, e = -1;
};

// --- Checked slots -------------------------------------------------------

// Whether `slot` is a pool index whose object has `type`. A cell of -1, a
// stray index or a slot taken over by another type all answer false.
bool slot_holds(int slot, int type);
// The object in `slot` when it holds `type`, else nullptr.
GameObject* object_if(int slot, int type);
// Frees the object in `slot` when it still holds `type` (clearing the
// lock-on when it was the target); other slots are left alone.
void free_if_holds(int slot, int type);
// Frees the object a stage counter names when it still holds `type`, and
// sets the entry to -1 either way.
void free_counter_object(int entry, int type);

// --- Points ----------------------------------------------------------------

struct Point {
  int x;
  int y;
};
// (x, y) when hit_shape is the circle, else the middle of the type's graphic.
Point centre_of(const GameObject& o);
Point player_centre_point();

// --- The shared steps ---------------------------------------------------

// Whether the boss routine of `type` must run its death step: the slot no
// longer holds that type (destroyed, or freed for leaving the depth range).
bool boss_is_gone(int slot, int type);
// The player's death sequence or game over: the boss does nothing more.
bool boss_frozen();

// The death step, from a copy of the dying boss taken before anything is
// created (creation may reuse the freed slot): finish_spell when `settle`,
// the spell flash and name freed, a boss explosion with the boss's look at
// its place, and the bullets of `cancel` cancelled. Returns the explosion's
// slot, or -1 when the pool was full.
int boss_death_step(const GameObject& remains, bool settle, BulletTypes cancel);

// Starts a motion program from `first_step` (the interpreter runs
// program_step + 1 next).
void start_boss_program(GameObject& o, int pattern, int first_step);

// Creates up to `count` orbit particles at (x, y, z) bound to the object in
// `owner`, stopping at the first refused creation. Returns how many exist.
int create_orbit_particles(int owner, int count, int x, int y, int z);

// The set-up state: declares the first spell, moves to the first spell
// state with `hold` in var_c and age 0, and surrounds the boss with four
// orbit particles. The boss's own aim point is left to the caller.
void boss_setup(int slot, int boss_number, int first_spell, int first_state, int hold);

// A spell ends when the hit points fall below half of max_hp (integer
// division: with max_hp 1 it never does).
bool spell_threshold_met(const GameObject& o);

// One spell change. The boss's own extras (programs, objects, sounds) follow
// the call.
struct SpellChange {
  int boss_number = 0;
  int next_spell = 0;
  BulletTypes cancel;
  bool refill = true;          // hp := max_hp
  int next_state = 0;
  int hold = HOLD_SPELL_LONG;  // var_c at the start of the next state
  bool keep_age = false;
  bool free_previous = true;   // free the running spell's flash and name
  int name_frame = 0;          // frame of the spell's name in the name strip
  int cutin_style = 0;
  int cutin_edge = 0;
  int cutin_picture = -1;      // -1: the cut-in keeps its default picture
};
// finish_spell, declare_spell, cancel, refill, the next state with its hold
// and guard 2, the magic circle at the boss's x, y, the declaration sound,
// the new flash and name strip in the stage counters, the cut-in.
void boss_spell_change(int slot, const SpellChange& change);

// The aura ring a boss puts on itself at its first change, at its centre:
// the ring's slot, or -1.
int create_boss_aura(int slot);
