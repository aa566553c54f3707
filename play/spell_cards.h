// Spell cards: the table of time limits and bonuses, the declaration and the
// settling of a card on the stage's banner, the sliding cut-in, and the
// update routines of the banner and of the three effects a boss creates when
// it declares (magic circle, spell name, orbit particles).
#pragma once

enum { SPELL_TABLE_ROWS = 25, SPELL_TABLE_SPELLS = 8 };

// Base time limit in seconds and the bonus shown while the card runs; a
// zero entry is an empty spell slot.
struct SpellCardEntry {
  int seconds;
  int bonus;
};

// By boss number (the row a boss declares with) and spell 0..7.
extern const SpellCardEntry g_spell_table[SPELL_TABLE_ROWS][SPELL_TABLE_SPELLS];

// Frames a result (capture or failure) stays on the banner.
constexpr int SPELL_RESULT_FRAMES = 240;

// Starts spell card `spell` of boss row `row` on the banner. Rows or spells
// outside the table, or no banner, do nothing.
void declare_spell(int row, int spell);
// Settles the running card as beaten: the capture record, and the bonus
// when time is left.
void finish_spell();
// Settles the running card as failed (the player died during it); nothing
// when no card is running.
int fail_spell();
// The capture bonus for `timer` frames left: 1000 for each whole second
// counted from one, rising by 1000 a second; 0 when no time is left.
int spell_capture_bonus(int timer);
// The sliding character picture of a declaration: its slot, or -1 when
// cut-ins are off, the entry is not 0..7 or the pool is full.
int start_cutin(int picture, int entry);

int update_magic_circle(int slot);
int update_spell_name(int slot);
int update_orbit_particle(int slot);
// Works on the banner in g_spell_banner_slot, whatever slot it is given.
int update_spell_banner(int slot);
