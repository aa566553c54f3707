/*
 * Checks text drawing against a fake font whose handles encode their font and glyph, so that
 * queued_glyphs can turn each queued draw command back into a position, font and glyph. Each test
 * starts from an emptied draw queue and a refilled fake table, and the bitmap font is cleared
 * afterwards. The tests cover character-to-glyph codes, parsing of font switches and end marks,
 * text boxes that wrap and cap their counts, glyph lines, right-aligned and padded numbers, and
 * glyphs cut from a sheet whose pixels encode their own coordinates.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "frame/draw_queue.h"
#include "frame/text.h"
#include "tests/support/draw_fixture.h"

namespace {

// Fake handles that name their font and glyph: 1000 + 100 font + glyph.
void fill_fake_font() {
  // Font f, glyph g gives handle 1000 + 100 f + g; queued_glyphs splits this back by dividing by
  // 100, which gives the right answer only while every glyph index stays below 100.
  for (int f = 0; f < FONT_COUNT; ++f)
    for (int g = 0; g < GLYPH_COUNT; ++g) g_font_glyphs[f][g] = 1000 + 100 * f + g;
}

// One queued draw reduced to what the tests compare; the defaulted == and the operator<< below let
// EXPECT_EQ compare whole vectors and print readable failures.
struct Queued {
  int x, y, font, glyph;
  bool operator==(const Queued&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Queued& q) {
  return os << "(" << q.x << "," << q.y << " f" << q.font << " g" << q.glyph << ")";
}

std::vector<Queued> queued_glyphs() {
  std::vector<Queued> out;
  for (int i = 0; i < g_draw_count; ++i) {
    const DrawCommand& c = g_draw_commands[i];
    // Worked example: image 1712 decodes to font (1712 - 1000) / 100 = 7 and glyph 712 % 100 = 12.
    out.push_back({c.x, c.y, (c.image - 1000) / 100, (c.image - 1000) % 100});
  }
  return out;
}

class Text : public ::testing::Test {
 protected:
  void SetUp() override {
    init_draw_queue();
    clear_draw_queue();
    fill_fake_font();
  }
  // Clearing the bitmap font keeps the fake handles, and any handles loaded from the sheet, out of
  // the next test.
  void TearDown() override { clear_bitmap_font(); }
};

TEST_F(Text, AlphabetPositionsAreGlyphCodes) {
  struct Case {
    char c;
    int code;
  };
  // 'a' and '\0' both give 59, one past '@' at 58; the parse test treats such characters like '@'.
  const Case cases[] = {{' ', 0}, {'0', 1}, {'9', 10}, {'A', 11}, {'Z', 36}, {'!', 37},
                        {'-', 43}, {'#', 51}, {'e', 52}, {'l', 57}, {'@', 58}, {'a', 59},
                        {'\0', 59}};
  for (const Case& c : cases) EXPECT_EQ(glyph_code(c.c), c.code) << c.c;
}

TEST_F(Text, ParsesFontSwitchesAndTheEndMark) {
  struct Case {
    const char* text;
    int result;
    std::vector<std::pair<int, int>> entries;  // (glyph, font), end mark included
  };
  // The result counts the entries, end mark included. In "Xa Y@ " the 'a' acts as '@' and takes
  // the space as its font character, which gives the end mark, so Y is never read. In "0 9@9-@ ",
  // "@9" switches to font 9 before '-' (43).
  const Case cases[] = {
      {"@3AB@ ", 3, {{11, 3}, {12, 3}, {-1, 3}}},
      {"A@1B@ ", 3, {{11, 0}, {12, 1}, {-1, 1}}},
      // A character outside the alphabet acts as "@".
      {"Xa2Y@ ", 3, {{34, 0}, {35, 2}, {-1, 2}}},
      {"Xa Y@ ", 2, {{34, 0}, {-1, 0}}},
      {"@ ", 1, {{-1, 0}}},
      {"0 9@9-@ ", 5, {{1, 0}, {0, 0}, {10, 0}, {43, 9}, {-1, 9}}},
      // The string's own end ends a text that lacks its end mark.
      {"AB", 3, {{11, 0}, {12, 0}, {-1, 0}}},
      {"AB@", 3, {{11, 0}, {12, 0}, {-1, 0}}},
      {"", 1, {{-1, 0}}},
  };
  for (const Case& c : cases) {
    TextBox box;
    init_text_box(&box);
    EXPECT_EQ(parse_glyph_text(&box, c.text), c.result) << c.text;
    for (size_t i = 0; i < c.entries.size(); ++i) {
      EXPECT_EQ(box.glyphs[i], c.entries[i].first) << c.text << " entry " << i;
      // End-mark entries carry no glyph, so only their glyph value of -1 is checked.
      if (c.entries[i].first != -1) {
        EXPECT_EQ(box.fonts[i], c.entries[i].second) << c.text;
      }
    }
  }
}

TEST_F(Text, ParserStopsAtFiveHundredSteps) {
  TextBox box;
  init_text_box(&box);
  // 499 glyphs plus the end mark fill exactly 500 entries, so the end mark lands at index 499.
  std::string fits(499, 'A');
  EXPECT_EQ(parse_glyph_text(&box, (fits + "@ ").c_str()), 500);
  EXPECT_EQ(box.glyphs[499], -1);

  std::string too_long(600, 'B');
  // Filling with 77 first shows that index 499 really holds the twelfth-glyph code 12 ('B')
  // written by the parser, and not a leftover value.
  for (int& g : box.glyphs) g = 77;
  EXPECT_EQ(parse_glyph_text(&box, (too_long + "@ ").c_str()), -1);
  EXPECT_EQ(box.glyphs[499], 12);  // no end mark written
  // Drawing such a box relies on its count and never reads past the box.
  draw_text_box(&box, 3, 100000, 0, 0);
  EXPECT_EQ(g_draw_count, TEXT_BOX_CAPACITY);
}

TEST_F(Text, TextBoxWrapsAtItsColumnsAndStopsAtTheEnd) {
  TextBox box;
  init_text_box(&box);
  box.columns = 25;
  box.cell_width = 8;
  box.cell_height = 12;
  // 26 'C's (code 13) in font 1 across 25 columns: glyph 24 sits at x 10 + 24 * 8 = 202 and glyph
  // 25 wraps to x 10, y 20 + 12 = 32.
  std::string text = "@1" + std::string(26, 'C') + "@ ";
  ASSERT_EQ(parse_glyph_text(&box, text.c_str()), 27);
  draw_text_box(&box, 5, 400, 10, 20);
  auto q = queued_glyphs();
  ASSERT_EQ(q.size(), 26u);  // the count beyond the end mark stops at it
  EXPECT_EQ(q[0], (Queued{10, 20, 1, 13}));
  EXPECT_EQ(q[24], (Queued{10 + 24 * 8, 20, 1, 13}));
  EXPECT_EQ(q[25], (Queued{10, 32, 1, 13}));  // glyph 25: column 0 of row 1
  // Text is queued unshaken, unshifted and transparent.
  EXPECT_EQ(g_draw_commands[0].no_shake, 1);
  EXPECT_EQ(g_draw_commands[0].depth, -1);
  EXPECT_EQ(g_draw_commands[0].flag, 1);
  EXPECT_EQ(g_draw_commands[0].layer, 5);

  clear_draw_queue();
  // A count below the text's length cuts drawing at that count.
  draw_text_box(&box, 5, 3, 0, 0);
  EXPECT_EQ(g_draw_count, 3);
}

TEST_F(Text, InvalidFontsAndCodesDrawNothing) {
  TextBox box;
  init_text_box(&box);
  // "@A" selects font 10 and "@@" font 57: neither exists.
  ASSERT_EQ(parse_glyph_text(&box, "@AXY@@Z@0W@ "), 5);
  draw_text_box(&box, 0, 500, 0, 0);
  // Skipped glyphs still take their cells: W is the fourth entry and sits at x 3 * 7 = 21.
  EXPECT_EQ(queued_glyphs(), (std::vector<Queued>{{21, 0, 0, 33}}));

  clear_draw_queue();
  // Codes 58 and -5 give no image in this font, yet they still advance the pen, so 57 lands at x 3
  // * 7 = 21.
  g_glyph_line.glyphs[0] = 12;
  g_glyph_line.glyphs[1] = 58;
  g_glyph_line.glyphs[2] = -5;
  g_glyph_line.glyphs[3] = 57;
  draw_glyph_line(0, 4, 0, 0, 7, FONT_SMALL_2);
  EXPECT_EQ(queued_glyphs(), (std::vector<Queued>{{0, 0, 2, 12}, {21, 0, 2, 57}}));
  clear_draw_queue();
  for (int font : {-1, 10, INT_MIN}) draw_glyph_line(0, 4, 0, 0, 7, font);
  EXPECT_EQ(g_draw_count, 0);
  // Counts beyond the line are cut to its 50 entries.
  for (int& g : g_glyph_line.glyphs) g = 3;
  draw_glyph_line(0, 1000, 0, 0, 1, FONT_MEDIUM_A);
  EXPECT_EQ(g_draw_count, GLYPH_LINE_LENGTH);
}

TEST_F(Text, GlyphLineDrawsAPrefixInOneFont) {
  // H = 18, I = 19, space = 0 and '9' = 10; the returned 5 is the index just past the last written
  // entry.
  int end = write_glyph_line(0, "HI 9?");
  EXPECT_EQ(end, 5);
  draw_glyph_line(1910, 4, 100, 7, 9, FONT_BIG_A);
  EXPECT_EQ(queued_glyphs(), (std::vector<Queued>{
                                 {100, 7, 6, 18}, {109, 7, 6, 19}, {118, 7, 6, 0}, {127, 7, 6, 10}}));
  clear_draw_queue();
  draw_glyph_line_blended(3, 2, 0, 0, 8, FONT_SMALL_0, 100, 2);
  EXPECT_EQ(g_draw_commands[1].kind, CMD_IMAGE_BLEND);
  EXPECT_EQ(g_draw_commands[1].blend_param, 100);
  EXPECT_EQ(g_draw_commands[1].blend_mode, 2);
  // Writing never runs past the line.
  EXPECT_EQ(write_glyph_line(45, "ABCDEFGHIJ"), GLYPH_LINE_LENGTH);
  EXPECT_EQ(write_glyph_line(0, "a@"), 2);
  EXPECT_EQ(g_glyph_line.glyphs[0], GLYPH_BLANK);
  EXPECT_EQ(g_glyph_line.glyphs[1], GLYPH_BLANK);
}

// Digits as (x, glyph) pairs at y 50 with cells 10 wide from x 100.
using Cells = std::vector<std::pair<int, int>>;
// Reduces the queued draws to (x, glyph) pairs; the number tests pass y 50, spacing 10 and x 100.
Cells queued_cells() {
  Cells out;
  for (const Queued& q : queued_glyphs()) out.push_back({q.x, q.glyph});
  return out;
}

TEST_F(Text, NumbersRightAlignedWithoutLeadingZeros) {
  struct Case {
    int value, digits;
    Cells cells;
  };
  const int D0 = GLYPH_DIGIT_0, MINUS = GLYPH_MINUS;
  // The rightmost digit sits at x + (digits - 1) * spacing, and digits then run leftwards. A minus
  // goes one cell left of the last digit drawn, even outside the field (-123 puts it at 90), but
  // is dropped once the field is full (-12345 in 3 digits). INT_MIN in one digit yields its last
  // digit 8.
  const Case cases[] = {
      {0, 3, {{120, D0}}},
      {-5, 3, {{120, D0 + 5}, {110, MINUS}}},
      {12345, 3, {{120, D0 + 5}, {110, D0 + 4}, {100, D0 + 3}}},
      {-12345, 3, {{120, D0 + 5}, {110, D0 + 4}, {100, D0 + 3}}},
      {-123, 3, {{120, D0 + 3}, {110, D0 + 2}, {100, D0 + 1}, {90, MINUS}}},
      {7, 0, {}},
      {7, -3, {}},
      {INT_MAX, 10, {{190, D0 + 7}, {180, D0 + 4}, {170, D0 + 6}, {160, D0 + 3}, {150, D0 + 8},
                     {140, D0 + 4}, {130, D0 + 7}, {120, D0 + 4}, {110, D0 + 1}, {100, D0 + 2}}},
      {INT_MIN, 1, {{100, D0 + 8}}},
  };
  for (const Case& c : cases) {
    clear_draw_queue();
    draw_number(4, c.value, c.digits, 100, 50, 10, FONT_SMALL_1);
    EXPECT_EQ(queued_cells(), c.cells) << c.value << " in " << c.digits;
  }
  clear_draw_queue();
  // Four digits put the rightmost one at 100 + 3 * 10 = 130, and the minus follows directly after
  // "42" at 110.
  draw_number_blended(4, -42, 4, 100, 50, 10, FONT_SMALL_1, 128, 1);
  EXPECT_EQ(queued_cells(), (Cells{{130, D0 + 2}, {120, D0 + 4}, {110, MINUS}}));
  EXPECT_EQ(g_draw_commands[0].kind, CMD_IMAGE_BLEND);
  EXPECT_EQ(g_draw_commands[0].blend_param, 128);
}

TEST_F(Text, PaddedNumbersFillTheField) {
  struct Case {
    int value, digits;
    Cells cells;
  };
  const int D0 = GLYPH_DIGIT_0, MINUS = GLYPH_MINUS;
  // Padding fills the field with zeros; -7 in 3 digits puts its minus at 90, outside the field.
  const Case cases[] = {
      {7, 3, {{120, D0 + 7}, {110, D0}, {100, D0}}},
      {-7, 3, {{120, D0 + 7}, {110, D0}, {100, D0}, {90, MINUS}}},
      {12345, 2, {{110, D0 + 5}, {100, D0 + 4}}},
      {0, 1, {{100, D0}}},
  };
  for (const Case& c : cases) {
    clear_draw_queue();
    draw_number_padded(4, c.value, c.digits, 100, 50, 10, FONT_SMALL_1);
    EXPECT_EQ(queued_cells(), c.cells) << c.value << " in " << c.digits;
  }
  // A zero or negative spacing still ends after the field's digits.
  for (int spacing : {0, -10}) {
    clear_draw_queue();
    draw_number_padded(4, 5, 4, 100, 50, spacing, FONT_SMALL_1);
    EXPECT_EQ(g_draw_count, 4);
  }
}

TEST_F(Text, FontIsCutFromTheSystemSheet) {
  // A sheet of the system image's size where every pixel encodes its place.
  KitSetBackend(KIT_BACKEND_HEADLESS);
  ASSERT_EQ(KitInit(), 0);
  // Each pixel stores x << 12 | y under full alpha. Both values are below 1024, so the two fields
  // fit in the low 24 bits without overlapping, and the mask at the check recovers them.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1024, 1024, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(s, nullptr);
  for (int y = 0; y < 1024; ++y)
    for (int x = 0; x < 1024; ++x)
      reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] =
          0xff000000u | static_cast<uint32_t>(x) << 12 | static_cast<uint32_t>(y);
  int sheet = kit_image_register_surface(s);
  ASSERT_GT(sheet, 0);
  // A one-pixel probe cut tests whether sub-images work; when they do not, images and the kit are
  // torn down before skipping so nothing leaks into later tests.
  int probe = KitCreateSubImage(0, 0, 1, 1, sheet);
  if (probe <= 0) {
    KitDeleteAllImages();
    KitShutdown();
    GTEST_SKIP() << "the image service cannot cut sub-images yet";
  }
  load_font_glyphs(sheet);
  struct Case {
    int font, glyph, x, y, w, h;  // w 0: no glyph
  };
  // w 0 marks glyphs whose handle must stay 0. Font 7 glyphs 40 and 42 are expected from the same
  // cell.
  const Case cases[] = {
      {0, 0, 0, 969, 7, 9},      {0, 57, 399, 969, 7, 9},   {5, 11, 77, 1014, 7, 9},
      {6, 0, 1, 794, 16, 21},    {6, 38, 217, 840, 16, 21}, {6, 39, 275, 794, 16, 21},
      {6, 42, 362, 793, 16, 21}, {6, 40, 0, 0, 0, 0},       {6, 57, 0, 0, 0, 0},
      {7, 0, 1, 794, 16, 21},    {7, 1, 834, 60, 16, 21},   {7, 40, 996, 129, 16, 21},
      {7, 42, 996, 129, 16, 21}, {7, 41, 0, 0, 0, 0},       {8, 47, 833 + 12 * 15, 183, 11, 15},
      {9, 16, 833, 215, 11, 15}, {9, 48, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    int handle = g_font_glyphs[c.font][c.glyph];
    if (c.w == 0) {
      EXPECT_EQ(handle, 0) << c.font << "/" << c.glyph;
      continue;
    }
    int w = 0, h = 0;
    ASSERT_EQ(KitGetImageSize(handle, &w, &h), 0) << c.font << "/" << c.glyph;
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(h, c.h);
    SDL_Rect cell;
    // The check reads the top-left pixel of the glyph's cell in its backing surface and compares
    // the coordinates that pixel encodes with the expected cut position.
    SDL_Surface* img = kit_image_surface(handle, &cell);
    ASSERT_NE(img, nullptr);
    uint32_t p = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(img->pixels) +
                                             cell.y * img->pitch)[cell.x];
    EXPECT_EQ(p & 0xffffffu, static_cast<uint32_t>(c.x) << 12 | static_cast<uint32_t>(c.y))
        << c.font << "/" << c.glyph;
  }
  KitDeleteAllImages();
  KitShutdown();
}

}  // namespace
