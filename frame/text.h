// Bitmap font, glyph text and numbers.
#pragma once

constexpr int FONT_COUNT = 10;
constexpr int FONT_GLYPHS = 58;

// Ten fonts of 58 glyph images; 0 where a font has no such glyph.
extern int g_font_glyphs[FONT_COUNT][FONT_GLYPHS];

// Cuts every font's glyphs from the system sheet (called by the common
// image set at each scene change).
void load_font_glyphs(int system_sheet);
