#include "frame/text.h"

#include "kit/kit.h"

int g_font_glyphs[FONT_COUNT][FONT_GLYPHS];

void load_font_glyphs(int sheet) {
  for (int f = 0; f < FONT_COUNT; ++f)
    for (int g = 0; g < FONT_GLYPHS; ++g) g_font_glyphs[f][g] = 0;
  // Six colours of the small font, one row each.
  for (int f = 0; f < 6; ++f)
    for (int g = 0; g < FONT_GLYPHS; ++g) g_font_glyphs[f][g] = KitCreateSubImage(7 * g, 969 + 9 * f, 7, 9, sheet);
  // Big font A: digits, letters, "!", "?", "." and "+" (one row higher).
  for (int g = 0; g <= 38; ++g)
    g_font_glyphs[6][g] = KitCreateSubImage(1 + 18 * (g % 13), 794 + 23 * (g / 13), 16, 21, sheet);
  g_font_glyphs[6][39] = KitCreateSubImage(275, 794, 16, 21, sheet);
  g_font_glyphs[6][42] = KitCreateSubImage(362, 793, 16, 21, sheet);
  // Big font B shares font A's blank; its "+" is the cell of ":".
  g_font_glyphs[7][0] = KitCreateSubImage(1, 794, 16, 21, sheet);
  for (int g = 1; g <= 40; ++g)
    g_font_glyphs[7][g] = KitCreateSubImage(834 + 18 * ((g - 1) % 10), 60 + 23 * ((g - 1) / 10), 16, 21, sheet);
  g_font_glyphs[7][42] = KitCreateSubImage(996, 129, 16, 21, sheet);
  // Two medium fonts, glyphs 0..47.
  for (int g = 0; g <= 47; ++g) {
    g_font_glyphs[8][g] = KitCreateSubImage(833 + 12 * (g % 16), 151 + 16 * (g / 16), 11, 15, sheet);
    g_font_glyphs[9][g] = KitCreateSubImage(833 + 12 * (g % 16), 199 + 16 * (g / 16), 11, 15, sheet);
  }
}
