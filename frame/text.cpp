#include "frame/text.h"

#include <cstdint>
#include <limits>

#include "frame/draw_queue.h"
#include "kit/kit.h"

int g_font_glyphs[FONT_COUNT][GLYPH_COUNT];
TextBox g_text_box = {7, 9, 10, {GLYPH_END}, {0}};
GlyphLine g_glyph_line;

namespace {

constexpr int QUEUED = 0;
constexpr int QUEUE_FULL = -1;

// Where glyph g of a font sits on the system sheet; false when the font has
// no such glyph.
bool glyph_cell(int font, int g, int* x, int* y, int* w, int* h) {
  if (font >= FONT_SMALL_0 && font <= FONT_SMALL_5) {
    *w = 7;
    *h = 9;
    *x = 7 * g;
    *y = 969 + 9 * font;
    return true;
  }
  if (font == FONT_BIG_A || font == FONT_BIG_B) {
    *w = 16;
    *h = 21;
    if (font == FONT_BIG_A) {
      if (g <= 38) {
        *x = 1 + 18 * (g % 13);
        *y = 794 + 23 * (g / 13);
      } else if (g == 39) {
        *x = 275;
        *y = 794;
      } else if (g == 42) {
        *x = 362;  // one row higher than the rest on the sheet
        *y = 793;
      } else {
        return false;
      }
      return true;
    }
    if (g == 0) {
      *x = 1;  // the blank of the other big font
      *y = 794;
    } else if (g <= 40) {
      *x = 834 + 18 * ((g - 1) % 10);
      *y = 60 + 23 * ((g - 1) / 10);
    } else if (g == 42) {
      *x = 996;  // the same cell as glyph 40
      *y = 129;
    } else {
      return false;
    }
    return true;
  }
  if (font == FONT_MEDIUM_A || font == FONT_MEDIUM_B) {
    if (g > 47) return false;
    *w = 11;
    *h = 15;
    *x = 833 + 12 * (g % 16);
    *y = (font == FONT_MEDIUM_A ? 151 : 199) + 16 * (g / 16);
    return true;
  }
  return false;
}

// Queues one glyph at a pixel position. Fonts outside 0..9, codes that are
// not drawable and positions that do not fit the 1/8-pixel range are
// skipped (QUEUED: the caller goes on); QUEUE_FULL passes the full queue on.
int queue_glyph(int layer, int font, int code, int64_t x, int64_t y, bool blended,
                int blend_param, int blend_mode) {
  if (font < 0 || font >= FONT_COUNT || code < 0 || code >= GLYPH_COUNT) return QUEUED;
  constexpr int64_t LIMIT = std::numeric_limits<int32_t>::max() / 8;
  if (x < -LIMIT || x > LIMIT || y < -LIMIT || y > LIMIT) return QUEUED;
  int image = g_font_glyphs[font][code];
  int ex = static_cast<int>(x * 8), ey = static_cast<int>(y * 8);
  if (blended)
    return queue_blended_sprite(layer, ex, ey, image, 1, 0, -1, blend_param, blend_mode, 1);
  return queue_sprite(layer, ex, ey, image, 1, 0, -1, 1);
}

void glyph_line(int layer, int count, int x, int y, int spacing, int font, bool blended,
                int blend_param, int blend_mode) {
  if (count > GLYPH_LINE_LENGTH) count = GLYPH_LINE_LENGTH;
  for (int i = 0; i < count; ++i) {
    int64_t at = static_cast<int64_t>(x) + static_cast<int64_t>(i) * spacing;
    if (queue_glyph(layer, font, g_glyph_line.glyphs[i], at, y, blended, blend_param,
                    blend_mode) == QUEUE_FULL)
      return;
  }
}

// A signed number right-aligned in a field of `digits` cells, no leading
// zeros; the minus goes one cell left of the highest digit drawn. When the
// number is wider than the field its high digits and the minus are dropped.
void number(int layer, int value, int digits, int x, int y, int spacing, int font, bool blended,
            int blend_param, int blend_mode) {
  if (digits < 1) return;
  int64_t n = value;
  bool negative = n < 0;
  if (negative) n = -n;
  int64_t position = static_cast<int64_t>(x) + (static_cast<int64_t>(digits) - 1) * spacing;
  for (;;) {
    if (position < x) return;
    if (queue_glyph(layer, font, static_cast<int>(n % 10) + GLYPH_DIGIT_0, position, y, blended,
                    blend_param, blend_mode) == QUEUE_FULL)
      return;
    n /= 10;
    if (n == 0) {
      if (negative)
        queue_glyph(layer, font, GLYPH_MINUS, position - spacing, y, blended, blend_param,
                    blend_mode);
      return;
    }
    position -= spacing;
  }
}

}  // namespace

void clear_bitmap_font() {
  for (auto& font : g_font_glyphs)
    for (int& handle : font) handle = 0;
}

void load_font_glyphs(int system_sheet) {
  clear_bitmap_font();
  for (int font = 0; font < FONT_COUNT; ++font) {
    for (int g = 0; g < GLYPH_COUNT; ++g) {
      int x, y, w, h;
      if (!glyph_cell(font, g, &x, &y, &w, &h)) continue;
      g_font_glyphs[font][g] = KitCreateSubImage(x, y, w, h, system_sheet);
    }
  }
}

int glyph_code(char c) {
  for (int i = 0; i <= GLYPH_MARK; ++i)
    if (GLYPH_ALPHABET[i] == c) return i;
  return GLYPH_NOT_FOUND;
}

int write_glyph_line(int start, const char* text) {
  if (start < 0) start = 0;
  int i = start;
  for (const char* p = text; p && *p && i < GLYPH_LINE_LENGTH; ++p, ++i) {
    int code = glyph_code(*p);
    g_glyph_line.glyphs[i] = code < GLYPH_COUNT ? code : GLYPH_BLANK;
  }
  return i;
}

void init_text_box(TextBox* box) {
  if (!box) return;
  box->cell_width = 7;
  box->cell_height = 9;
  box->columns = 10;
  box->glyphs[0] = GLYPH_END;
  box->fonts[0] = 0;
}

// "@" and a digit switch the font, "@ " ends the text; any character outside
// the alphabet acts as "@". The string's own end also ends the text (with the
// end mark), so a text missing its "@ " is never read past its terminator.
int parse_glyph_text(TextBox* box, const char* text) {
  if (!box) return -1;
  int font = 0, entries = 0;
  const char* p = text ? text : "";
  for (int steps = 1;; ++steps) {
    int code = *p ? glyph_code(*p) : GLYPH_NOT_FOUND;
    if (*p == '\0' || (code >= GLYPH_MARK && p[1] == '\0')) {
      box->glyphs[entries] = GLYPH_END;
      box->fonts[entries] = font;
      return entries + 1;
    }
    if (code < GLYPH_MARK) {
      box->glyphs[entries] = code;
      box->fonts[entries] = font;
      ++entries;
      ++p;
    } else {
      int next = glyph_code(p[1]);
      if (next == GLYPH_BLANK) {
        box->glyphs[entries] = GLYPH_END;
        box->fonts[entries] = font;
        return entries + 1;
      }
      font = next - 1;
      p += 2;
    }
    if (steps >= TEXT_BOX_CAPACITY) return -1;
  }
}

void draw_text_box(const TextBox* box, int layer, int count, int x, int y) {
  if (!box) return;
  if (count > TEXT_BOX_CAPACITY) count = TEXT_BOX_CAPACITY;
  int column = 0, row = 0;
  for (int i = 0; i < count; ++i) {
    if (box->glyphs[i] == GLYPH_END) return;
    int64_t at_x = static_cast<int64_t>(x) + static_cast<int64_t>(column) * box->cell_width;
    int64_t at_y = static_cast<int64_t>(y) + static_cast<int64_t>(row) * box->cell_height;
    if (queue_glyph(layer, box->fonts[i], box->glyphs[i], at_x, at_y, false, 255, 0) ==
        QUEUE_FULL)
      return;
    if (++column >= box->columns) {
      column = 0;
      ++row;
    }
  }
}

void draw_glyph_line(int layer, int count, int x, int y, int spacing, int font) {
  glyph_line(layer, count, x, y, spacing, font, false, 255, 0);
}

void draw_glyph_line_blended(int layer, int count, int x, int y, int spacing, int font,
                             int blend_param, int blend_mode) {
  glyph_line(layer, count, x, y, spacing, font, true, blend_param, blend_mode);
}

void draw_number(int layer, int value, int digits, int x, int y, int spacing, int font) {
  number(layer, value, digits, x, y, spacing, font, false, 255, 0);
}

void draw_number_blended(int layer, int value, int digits, int x, int y, int spacing, int font,
                         int blend_param, int blend_mode) {
  number(layer, value, digits, x, y, spacing, font, true, blend_param, blend_mode);
}

// Exactly `digits` digits with leading zeros, higher digits dropped; a minus
// one cell left of the field.
void draw_number_padded(int layer, int value, int digits, int x, int y, int spacing, int font) {
  int64_t n = value;
  bool negative = n < 0;
  if (negative) n = -n;
  int64_t last = static_cast<int64_t>(x) + (static_cast<int64_t>(digits) - 1) * spacing;
  for (int64_t k = 0; k < digits; ++k) {
    if (queue_glyph(layer, font, static_cast<int>(n % 10) + GLYPH_DIGIT_0, last - k * spacing, y,
                    false, 255, 0) == QUEUE_FULL)
      return;
    n /= 10;
  }
  if (negative) queue_glyph(layer, font, GLYPH_MINUS, static_cast<int64_t>(x) - spacing, y, false,
                            255, 0);
}
