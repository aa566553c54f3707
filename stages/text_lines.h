// Glyph-letter text lines: the closing text of stage 97 and the texts of the
// ending roll. A line is an invisible object that flies by motion pattern 11;
// each glyph is a letter object that sits at the line's position plus its
// own offset and copies the line's look every frame, so the whole line moves
// (and could fade, scale or turn) as one piece.
#pragma once

// Entry steps of motion pattern 11: where the line stops on the focal plane,
// how long it holds there, and whether it flies off before it is freed.
enum TextLineStep {
  LINE_TOP = 0,               // y 640, hold 180
  LINE_MIDDLE = 10,           // y 960, hold 180
  LINE_BOTTOM = 20,           // y 1280, hold 180
  LINE_TOP_LONG = 30,         // y 640, hold 540
  LINE_MIDDLE_LONG = 40,      // y 960, hold 540
  LINE_BOTTOM_LONG = 50,      // y 1280, hold 540
  LINE_TOP_EXIT_UP = 60,      // y 640, hold 180, then off at heading 0
  LINE_TOP_EXIT_RIGHT = 70,   // ... off at heading 50
  LINE_TOP_EXIT_LEFT = 80,    // ... off at heading 310
};

constexpr int TEXT_LINE_PATTERN = 11;
// Big cells are 17 pixels wide and centred on the line; small cells 7
// pixels wide and start at the line's centre.
constexpr int BIG_CELL_WIDTH = 136;
constexpr int SMALL_CELL_WIDTH = 56;
// The first small glyph of the letter graphic; frames below it are big ones.
constexpr int SMALL_GLYPH_BASE = 40;

// Creates a text line at (1280, -3000), 80 units in front of the spawn
// depth, on pattern 11 from `entry_step` at its first update. The slot, or
// -1 when the pool is full.
int start_text_line(int entry_step);
// A letter of `line` in cell `cell` (from 1) of a big row of `cells` cells,
// with the y and depth offsets dy and dz. A full pool loses just that letter.
void spawn_big_letter(int line, int glyph, int cells, int cell, int dy, int dz);
// The same in a small row; small cells start at the line's centre, so the
// cell count plays no part.
void spawn_small_letter(int line, int glyph, int cells, int cell, int dy, int dz);

// A whole text in one row of `line`: one cell per character, a space is a
// word gap (a cell without a letter). Big rows take the bitmap alphabet's
// codes 0..39; small rows take only the letters of SMALL_GLYPHS.
void spawn_big_text(int line, const char* text);
void spawn_small_text(int line, const char* text, int dy);
// The characters of the small glyphs, in frame order from SMALL_GLYPH_BASE.
constexpr char SMALL_GLYPHS[] = "ACEFGHILMNORSTW()";
// The glyph code of a character in a big or small row; -1 for a gap or a
// character the row has no glyph for.
int big_glyph(char c);
int small_glyph(char c);

// The letter's update: follows its line, or frees itself (-1) once the
// line's slot no longer holds a text line.
int update_text_letter(int slot);
