// Bitmap-font text: the glyph alphabet, the ten fonts cut from the system
// sheet, the shared parsed text box, the glyph line and the number drawers.
// Every glyph is one queued sprite, transparent, unshaken and unshifted.
#pragma once

enum FontId {
  FONT_SMALL_0 = 0,  // 7x9, six colour variants
  FONT_SMALL_1 = 1,
  FONT_SMALL_2 = 2,
  FONT_SMALL_3 = 3,
  FONT_SMALL_4 = 4,
  FONT_SMALL_5 = 5,
  FONT_BIG_A = 6,     // 16x21: glyphs 0..39 and 42
  FONT_BIG_B = 7,     // 16x21: glyphs 0..40 and 42
  FONT_MEDIUM_A = 8,  // 11x15: glyphs 0..47
  FONT_MEDIUM_B = 9,
};

constexpr int FONT_COUNT = 10;
constexpr int GLYPH_COUNT = 58;       // drawable codes 0..57
constexpr int FONT_GLYPHS = GLYPH_COUNT;
constexpr int GLYPH_BLANK = 0;
constexpr int GLYPH_DIGIT_0 = 1;      // digit d is code d + 1
constexpr int GLYPH_LETTER_A = 11;    // A..Z are 11..36
constexpr int GLYPH_MINUS = 43;
constexpr int GLYPH_MARK = 58;        // "@": font switch or end mark in parsed text
constexpr int GLYPH_NOT_FOUND = 59;
constexpr int GLYPH_END = -1;         // end of a parsed text
constexpr int TEXT_BOX_CAPACITY = 500;
constexpr int GLYPH_LINE_LENGTH = 50;

// The alphabet; a character's position is its glyph code.
constexpr char GLYPH_ALPHABET[61] = " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ!?.:$+-*/();][#e_urdl@ ";

// The bitmap font: image handles by font and glyph code; 0 where a font has
// no such glyph, -1 where the sheet could not give the cell.
extern int g_font_glyphs[FONT_COUNT][GLYPH_COUNT];

struct TextBox {
  int cell_width;
  int cell_height;
  int columns;
  int glyphs[TEXT_BOX_CAPACITY];  // GLYPH_END ends
  int fonts[TEXT_BOX_CAPACITY];
};
extern TextBox g_text_box;

struct GlyphLine {
  int glyphs[GLYPH_LINE_LENGTH];
};
extern GlyphLine g_glyph_line;

// Cuts the ten fonts from the system sheet (called by the common image load
// of every scene change).
void load_font_glyphs(int system_sheet);
// Forgets every font handle (the images were deleted).
void clear_bitmap_font();

// The glyph code of a character: its first position in the alphabet, or
// GLYPH_NOT_FOUND.
int glyph_code(char c);
// Writes the codes of a plain string into the glyph line from index start
// (characters outside the alphabet become blanks); returns the index after
// the last code written. Never writes past the line's end.
int write_glyph_line(int start, const char* text);

void init_text_box(TextBox* box);
int parse_glyph_text(TextBox* box, const char* text);
void draw_text_box(const TextBox* box, int layer, int count, int x, int y);
void draw_glyph_line(int layer, int count, int x, int y, int spacing, int font);
void draw_glyph_line_blended(int layer, int count, int x, int y, int spacing, int font,
                             int blend_param, int blend_mode);
void draw_number(int layer, int value, int digits, int x, int y, int spacing, int font);
void draw_number_padded(int layer, int value, int digits, int x, int y, int spacing, int font);
void draw_number_blended(int layer, int value, int digits, int x, int y, int spacing, int font,
                         int blend_param, int blend_mode);
