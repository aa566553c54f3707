// The spell banner (time left and the result of a spell card), the spell
// name strip, and the boss names.
#pragma once

int draw_spell_banner(int slot);
int draw_spell_name(int slot);

enum { BOSS_NAME_FIRST = 1, BOSS_NAME_LAST = 24 };

// Writes the boss's name into the glyph line from index 0, the short form
// when `short_form` is 1 and the full form for any other value; returns the
// number of glyphs written. A number outside 1..24 writes nothing (0).
int write_boss_name(int boss, int short_form);
