// The spell banner, the spell-name strip, the boss names, the captions and
// the stage tally, checked through the commands they queue. The fonts get
// made-up image handles, so every queued glyph tells its font and code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "drawing/banner.h"
#include "drawing/captions.h"
#include "frame/draw_queue.h"
#include "frame/game_state.h"
#include "frame/graphics.h"
#include "frame/text.h"
#include "objects/object.h"

namespace {

// Glyph draws get made-up image handles of this base plus font × 100 plus glyph index, and
// glyphs() turns them back. This only works while a font has at most 100 glyphs; beyond that,
// codes would run into the next font's range.
constexpr int kGlyphHandleBase = 900000;

// One queued glyph turned back into its parts: the font comes from the handle's hundreds, and the
// character from GLYPH_ALPHABET at the handle's last two digits.
struct Glyph {
  int layer, x, y, font;
  char c;
  bool blended;
  int blend_param;
  int no_shake;
};

// A run of glyphs found by lines(): x and y belong to the leftmost glyph. spacing is the gap
// between the first two glyphs after sorting, and 0 for a line of one glyph.
struct Line {
  std::string text;
  int x, y, spacing, font;
};

class QueuedText : public ::testing::Test {
 protected:
  // Every font's table gets a unique handle for each glyph, so any queued glyph can be traced to
  // its font and code. The draw queue and objects are reset, and the camera starts at the origin
  // for each test.
  void SetUp() override {
    for (int f = 0; f < FONT_COUNT; ++f)
      for (int g = 0; g < GLYPH_COUNT; ++g) g_font_glyphs[f][g] = kGlyphHandleBase + f * 100 + g;
    clear_draw_queue();
    clear_objects_except(-1);
    g_camera_x = g_camera_y = 0;
  }
  // clear_bitmap_font runs after each test, so the made-up handles from SetUp do not stay in the
  // shared font tables.
  void TearDown() override {
    clear_bitmap_font();
    clear_draw_queue();
    clear_objects_except(-1);
  }
  // Walks the queued commands in order and keeps only plain or blended image commands whose handle
  // lies in the glyph range. For example, handle 900205 gives font 2 and GLYPH_ALPHABET[5].
  static std::vector<Glyph> glyphs() {
    std::vector<Glyph> out;
    for (int i = 0; i < g_draw_count; ++i) {
      const DrawCommand& c = g_draw_commands[i];
      const int h = c.image - kGlyphHandleBase;
      // h < 0 drops real images whose handles lie below the base, such as the 4242 and 7000-range
      // handles used by later tests.
      if ((c.kind != CMD_IMAGE && c.kind != CMD_IMAGE_BLEND) || h < 0 || h >= FONT_COUNT * 100)
        continue;
      out.push_back({c.layer, c.x, c.y, h / 100, GLYPH_ALPHABET[h % 100], c.kind == CMD_IMAGE_BLEND,
                     c.blend_param, c.no_shake});
    }
    return out;
  }
  // Glyphs queued one after another on one row, in one font and evenly
  // spaced make a line (numbers are queued from their last digit).
  static std::vector<Line> lines() {
    // step is the spacing of the group being built. It is set again by the second glyph of each
    // new group.
    std::vector<std::vector<Glyph>> groups;
    int step = 0;
    for (const Glyph& g : glyphs()) {
      if (!groups.empty()) {
        std::vector<Glyph>& last = groups.back();
        const Glyph& prev = last.back();
        const bool same_row = g.y == prev.y && g.font == prev.font && g.layer == prev.layer;
        const int dx = g.x - prev.x;
        // The second glyph of a group fixes the step, if it lies on the same row within 40 px and
        // at a different x. The step may be negative, since numbers are queued from their last
        // digit: "12" queued as 2 at x 135 and then 1 at x 124 gives step -11.
        if (same_row && last.size() == 1 && dx != 0 && dx >= -40 && dx <= 40) {
          step = dx;
          last.push_back(g);
          continue;
        }
        // Later glyphs must repeat the step exactly. Any other gap, row, font or layer starts a
        // new group.
        if (same_row && last.size() > 1 && dx == step) {
          last.push_back(g);
          continue;
        }
      }
      groups.push_back({g});
    }
    std::vector<Line> out;
    for (std::vector<Glyph>& group : groups) {
      // Sorting by x makes the text read left to right whatever the queue order was, so the
      // spacing worked out below is always positive.
      std::sort(group.begin(), group.end(), [](const Glyph& a, const Glyph& b) { return a.x < b.x; });
      Line line{"", group.front().x, group.front().y, 0, group.front().font};
      for (const Glyph& g : group) line.text += g.c;
      if (group.size() > 1) line.spacing = group[1].x - group[0].x;
      out.push_back(line);
    }
    return out;
  }
  // Counts queued commands of one kind, glyph or not.
  static int count_kind(int kind) {
    int n = 0;
    for (int i = 0; i < g_draw_count; ++i) n += g_draw_commands[i].kind == kind;
    return n;
  }
};

using SpellBannerDrawing = QueuedText;

TEST_F(SpellBannerDrawing, SecondsLeftInTwoDigits) {
  const int banner = create_object(OBJ_SPELL_BANNER, 0, 0, 0);
  GameObject& b = g_object_pool[banner];
  // The shown seconds are timer / 60, rounded down, then taken modulo 100 in two digits. For
  // example, 1919 gives 31, 59 gives 00, 6000 gives 100 and so 00, and 6659 gives 110 and so 10.
  struct Case {
    int timer;
    const char* shown;
  } cases[] = {{1920, "32"}, {1919, "31"}, {60, "01"}, {59, "00"}, {1, "00"}, {6000, "00"},
               {6659, "10"}};
  for (const Case& c : cases) {
    clear_draw_queue();
    b.timer = c.timer;
    draw_spell_banner(banner);
    const std::vector<Line> l = lines();
    // A four-glyph label in a small font sits above the seconds in the big font.
    ASSERT_EQ(l.size(), 2u) << c.timer;
    EXPECT_EQ(l[0].text.size(), 4u);
    EXPECT_EQ(l[0].x, 146);
    EXPECT_EQ(l[0].y, 2);
    EXPECT_EQ(l[0].spacing, 7);
    EXPECT_EQ(l[0].font, FONT_SMALL_0);
    EXPECT_EQ(l[1].text, c.shown) << c.timer;
    EXPECT_EQ(l[1].x, 142);
    EXPECT_EQ(l[1].y, 14);
    EXPECT_EQ(l[1].spacing, 18);
    EXPECT_EQ(l[1].font, FONT_BIG_A);
    // The big seconds sit on layer 1905. The set-blend commands on 1904 and 1906 bracket them.
    for (const Glyph& g : glyphs()) EXPECT_EQ(g.layer, g.font == FONT_BIG_A ? 1905 : 1900);
    // The seconds are drawn half transparent between two blend changes.
    ASSERT_EQ(count_kind(CMD_SET_BLEND), 2);
    for (int i = 0; i < g_draw_count; ++i) {
      const DrawCommand& cmd = g_draw_commands[i];
      if (cmd.kind != CMD_SET_BLEND) continue;
      if (cmd.layer == 1904) {
        EXPECT_EQ(cmd.flag, BLEND_ALPHA);
        EXPECT_EQ(cmd.image, 128);
      } else {
        EXPECT_EQ(cmd.layer, 1906);
        EXPECT_EQ(cmd.flag, BLEND_NONE);
      }
    }
  }
  // With no timer left and no result frames (var_c as made by create_object), the banner queues
  // nothing at all.
  for (int timer : {0, -1}) {
    clear_draw_queue();
    b.timer = timer;
    draw_spell_banner(banner);
    EXPECT_EQ(g_draw_count, 0) << timer;
  }
}

TEST_F(SpellBannerDrawing, CaptureLineAndBonusCentred) {
  const int banner = create_object(OBJ_SPELL_BANNER, 0, 0, 0);
  GameObject& b = g_object_pool[banner];
  struct Case {
    int bonus, x;
    const char* digits;
  } cases[] = {{5000, 138, "5000"},        {1000, 138, "1000"},       {10000, 133, "10000"},
               {99999, 133, "99999"},      {100000, 127, "100000"},   {1500000, 122, "1500000"},
               {0, 138, "0"}};
  for (const Case& c : cases) {
    clear_draw_queue();
    b.timer = 0;
    b.var_a = c.bonus;
    // var_c is the count of result frames. While it is positive, the capture or failure line is
    // drawn even with the timer at 0.
    b.var_c = 100;
    b.y = 300;  // 37 px
    // The banner's alpha becomes the blend parameter of every glyph in the result.
    b.alpha = 77;
    draw_spell_banner(banner);
    const std::vector<Line> l = lines();
    ASSERT_EQ(l.size(), 2u) << c.bonus;
    EXPECT_EQ(l[0].text.size(), 10u);
    EXPECT_EQ(l[0].x, 105);
    EXPECT_EQ(l[0].y, 37);
    EXPECT_EQ(l[0].spacing, 11);
    EXPECT_EQ(l[0].font, FONT_MEDIUM_A);
    EXPECT_EQ(l[1].text, c.digits);
    // The number is right-aligned in its field of cells from x.
    const int cells = c.bonus >= 1000000 ? 7 : c.bonus >= 100000 ? 6 : c.bonus >= 10000 ? 5 : 4;
    EXPECT_EQ(l[1].x + 11 * static_cast<int>(l[1].text.size()), c.x + 11 * cells) << c.bonus;
    EXPECT_EQ(l[1].y, 53);
    for (const Glyph& g : glyphs()) {
      EXPECT_TRUE(g.blended);
      EXPECT_EQ(g.blend_param, 77);
      EXPECT_EQ(g.layer, 1900);
    }
  }
}

// var_a of -1 marks a failure: one six-glyph line in the second medium font, with no bonus digits.
TEST_F(SpellBannerDrawing, FailureLineAloneAfterAFailure) {
  const int banner = create_object(OBJ_SPELL_BANNER, 0, 0, 0);
  GameObject& b = g_object_pool[banner];
  b.timer = -1;
  b.var_a = -1;
  b.var_c = 240;
  b.y = 168;
  b.alpha = 0;
  draw_spell_banner(banner);
  const std::vector<Line> l = lines();
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].text.size(), 6u);
  // The rows follow y / 8: 168 gives 21 here, just as 300 gives 37 above.
  EXPECT_EQ(l[0].x, 136);
  EXPECT_EQ(l[0].y, 21);
  EXPECT_EQ(l[0].spacing, 8);
  EXPECT_EQ(l[0].font, FONT_MEDIUM_B);
  // A new card during the result: the time and the result together.
  clear_draw_queue();
  // With a timer and result frames both left, three lines appear: the label, the seconds and the
  // failure line.
  b.timer = 600;
  draw_spell_banner(banner);
  EXPECT_EQ(lines().size(), 3u);
  // The display over: nothing.
  clear_draw_queue();
  b.timer = 0;
  b.var_c = 0;
  draw_spell_banner(banner);
  EXPECT_EQ(g_draw_count, 0);
}

TEST_F(SpellBannerDrawing, SpellNameTurnsAboutItsCentreAndIgnoresTheShake) {
  GraphicEntry& g = g_graphics[KIND_SPELL_NAME];
  const GraphicEntry saved = g;
  g.frames[2] = 4242;
  g.centre_x = 640;
  g.centre_y = 56;
  // Positions are in eighths of a pixel: x (1920 - camera 16) / 8 = 238, y 1600 / 8 = 200. The
  // centre is (640 / 8, 56 / 8) = (80, 7).
  const int slot = create_object(OBJ_SPELL_NAME, 1920, 1600, 1);
  GameObject& o = g_object_pool[slot];
  // As this test sets up, anim_frame 1 picks frames[2].
  o.anim_frame = 1;
  o.rotation = 30;
  g_camera_x = 16;
  for (int mirrored : {0, 1}) {
    clear_draw_queue();
    o.mirrored = mirrored;
    draw_spell_name(slot);
    ASSERT_EQ(g_draw_count, 1);
    const DrawCommand& c = g_draw_commands[0];
    EXPECT_EQ(c.kind, CMD_IMAGE_PIVOT);
    EXPECT_EQ(c.image, 4242);
    EXPECT_EQ(c.x, 238);
    EXPECT_EQ(c.y, 200);
    EXPECT_EQ(c.x2, 80);
    EXPECT_EQ(c.y2, 7);
    EXPECT_DOUBLE_EQ(c.scale, 5.0);
    // Mirroring turns the angle the other way, 360 - 30 = 330, and sets the pivot command's turn
    // flag.
    EXPECT_DOUBLE_EQ(c.angle, degrees_to_radians(mirrored ? 330 : 30));
    EXPECT_EQ(c.turn, mirrored);
    EXPECT_EQ(c.no_shake, 1);
    EXPECT_EQ(c.layer, 1900);
  }
  // g_graphics is shared, so the entry is put back for the tests that follow.
  g = saved;
}

// write_boss_name fills g_glyph_line and returns the number of glyphs written.
TEST(BossNames, LengthsOfTheFullAndShortForms) {
  const int full[25] = {0, 11, 5, 5, 11, 19, 16, 13, 13, 14, 14, 12, 16,
                        15, 13, 15, 12, 13, 15, 16, 18, 14, 12, 13, 13};
  const int short_form[25] = {0, 8, 5, 5, 6, 9, 5, 5, 5, 6, 3, 5, 6,
                              6, 6, 7, 3, 6, 6, 6, 10, 6, 5, 4, 6};
  for (int boss = 1; boss <= 24; ++boss) {
    EXPECT_EQ(write_boss_name(boss, 0), full[boss]) << boss;
    // Only flag 1 picks the short form. Any other value, here 0, 2, -1 and 99, writes the full
    // name.
    for (int flag : {2, -1, 99}) EXPECT_EQ(write_boss_name(boss, flag), full[boss]) << boss;
    // A copy of the full form from the last call, kept to check that the short form is its prefix.
    GlyphLine whole = g_glyph_line;
    EXPECT_EQ(write_boss_name(boss, 1), short_form[boss]) << boss;
    for (int i = 0; i < short_form[boss]; ++i)
      EXPECT_EQ(g_glyph_line.glyphs[i], whole.glyphs[i]) << boss << " #" << i;
    // The short form is the first word, but for boss 1.
    if (boss != 1 && short_form[boss] < full[boss]) {
      EXPECT_EQ(whole.glyphs[short_form[boss]], GLYPH_BLANK) << boss;
      for (int i = 0; i < short_form[boss]; ++i) EXPECT_NE(whole.glyphs[i], GLYPH_BLANK) << boss;
    }
    for (int i = 0; i < full[boss]; ++i) {
      EXPECT_GE(whole.glyphs[i], 0) << boss;
      // Every glyph of a name must be an index the big font can draw, 0 to 39.
      EXPECT_LE(whole.glyphs[i], 39) << "drawable in the big font: " << boss;
    }
  }
  write_boss_name(1, 0);
  EXPECT_EQ(g_glyph_line.glyphs[6], GLYPH_BLANK);
  EXPECT_NE(g_glyph_line.glyphs[7], GLYPH_BLANK);
  write_boss_name(9, 0);
  EXPECT_EQ(g_glyph_line.glyphs[6], GLYPH_BLANK);
  EXPECT_EQ(g_glyph_line.glyphs[8], GLYPH_BLANK);
  // Numbers no caller passes write nothing.
  for (int& g : g_glyph_line.glyphs) g = 55;
  for (int boss : {0, 25, -1, 1000}) EXPECT_EQ(write_boss_name(boss, 0), 0) << boss;
  for (int g : g_glyph_line.glyphs) EXPECT_EQ(g, 55);
}

using Captions = QueuedText;

TEST_F(Captions, StageCaptionsLineByLine) {
  struct Want {
    int count, spacing;
  };
  struct Case {
    int caption;
    Want lines[3];
  } cases[] = {
      {1, {{7, 16}, {11, 16}, {0, 0}}},   {2, {{7, 16}, {12, 16}, {0, 0}}},
      {3, {{7, 16}, {11, 16}, {0, 0}}},   {4, {{7, 16}, {12, 16}, {0, 0}}},
      {5, {{7, 16}, {13, 16}, {0, 0}}},   {6, {{5, 16}, {5, 16}, {0, 0}}},
      {7, {{7, 16}, {17, 16}, {0, 0}}},   {8, {{7, 16}, {13, 15}, {12, 15}}},
      {9, {{7, 16}, {23, 14}, {0, 0}}},   {10, {{8, 16}, {14, 16}, {0, 0}}},
      {11, {{8, 16}, {18, 16}, {0, 0}}},  {12, {{8, 16}, {20, 14}, {0, 0}}},
      {13, {{5, 16}, {5, 16}, {0, 0}}},   {14, {{8, 16}, {7, 16}, {13, 16}}},
      {15, {{8, 16}, {16, 16}, {0, 0}}},  {16, {{8, 16}, {22, 14}, {0, 0}}},
      {17, {{8, 16}, {7, 16}, {0, 0}}},   {18, {{8, 16}, {14, 16}, {0, 0}}},
      {21, {{13, 16}, {14, 16}, {7, 16}}}, {22, {{13, 16}, {14, 16}, {14, 16}}},
      {23, {{13, 16}, {19, 16}, {0, 0}}}, {24, {{13, 16}, {10, 16}, {0, 0}}},
      {25, {{13, 16}, {13, 16}, {0, 0}}}, {26, {{13, 16}, {10, 16}, {0, 0}}},
      {27, {{13, 16}, {15, 16}, {0, 0}}}, {98, {{8, 16}, {13, 16}, {0, 0}}},
      {99, {{15, 16}, {7, 16}, {0, 0}}},
  };
  // Rows of the caption: any glyph at another y is not counted.
  const int row_y[3] = {76, 110, 140};
  for (const Case& c : cases) {
    clear_draw_queue();
    const int slot = create_object(OBJ_STAGE_CAPTION, 1280, 960, c.caption);
    // The caption number passed as the fourth creation argument ends up in var_a.
    EXPECT_EQ(g_object_pool[slot].var_a, c.caption);
    draw_stage_caption(slot);
    // The slot's type is cleared so that the next case starts without this caption object.
    g_object_pool[slot].type = 0;
    // Glyphs by row, blanks included.
    for (int row = 0; row < 3; ++row) {
      std::vector<Glyph> on_row;
      for (const Glyph& g : glyphs())
        if (g.y == row_y[row]) on_row.push_back(g);
      const Want& w = c.lines[row];
      // Blanks are queued as glyphs, so each count includes the spaces between words.
      ASSERT_EQ(static_cast<int>(on_row.size()), w.count) << "caption " << c.caption << " row " << row;
      if (w.count == 0) continue;
      // Each row is centred on x 160 using integer division. For caption 8, row 1 has 13 glyphs at
      // 15 px: 160 - 195 / 2 = 160 - 97 = 63. Caption 9's 23 glyphs at 14 px start at x -1.
      EXPECT_EQ(on_row[0].x, 160 - (w.count * w.spacing) / 2) << "caption " << c.caption;
      if (w.count > 1) EXPECT_EQ(on_row[1].x - on_row[0].x, w.spacing) << "caption " << c.caption;
      for (const Glyph& g : on_row) {
        EXPECT_EQ(g.font, FONT_BIG_A);
        EXPECT_EQ(g.layer, 1901);
        EXPECT_EQ(g.no_shake, 1);
      }
    }
  }
}

TEST_F(Captions, StageNumbersInTheirLabels) {
  struct Case {
    int caption;
    const char* last_glyphs;
  } cases[] = {{12, "12"}, {1, "1"}, {23, "3"}, {21, "1"}, {98, "98"}};
  for (const Case& c : cases) {
    clear_draw_queue();
    const int slot = create_object(OBJ_STAGE_CAPTION, 1280, 960, c.caption);
    draw_stage_caption(slot);
    g_object_pool[slot].type = 0;
    std::string first_row;
    for (const Glyph& g : glyphs())
      if (g.y == 76) first_row += g.c;
    const std::string tail = c.last_glyphs;
    // Only the given tail is compared, so captions 23 and 21 pin down just their last digit.
    ASSERT_GE(first_row.size(), tail.size());
    EXPECT_EQ(first_row.substr(first_row.size() - tail.size()), tail) << c.caption;
  }
}

TEST_F(Captions, BossNamesAndTheGeneralCaption) {
  struct Case {
    int caption, boss;
  } cases[] = {{101, 1}, {105, 5}, {107, 6}, {112, 11}, {114, 12}, {126, 24}};
  for (const Case& c : cases) {
    clear_draw_queue();
    const int slot = create_object(OBJ_STAGE_CAPTION, 1280, 960, c.caption);
    draw_stage_caption(slot);
    g_object_pool[slot].type = 0;
    // Called after drawing only for its length. It rewrites g_glyph_line but queues nothing.
    const int length = write_boss_name(c.boss, 0);
    const std::vector<Glyph> g = glyphs();
    ASSERT_EQ(static_cast<int>(g.size()), length) << c.caption;
    // The name is the only thing queued, centred on x 160 at 16 px a glyph, on row 200.
    EXPECT_EQ(g.front().x, 160 - 8 * length) << c.caption;
    EXPECT_EQ(g.back().x, 160 - 8 * length + 16 * (length - 1)) << c.caption;
    EXPECT_EQ(g.front().y, 200);
  }
  // Caption 105: boss 5's 19 glyphs from x 8 to x 296.
  clear_draw_queue();
  draw_stage_caption(create_object(OBJ_STAGE_CAPTION, 1280, 960, 105));
  EXPECT_EQ(glyphs().front().x, 8);
  EXPECT_EQ(glyphs().back().x, 296);

  // Numbers outside the handled ranges fall back to the same two-line general caption. These
  // include gaps such as 106 and 113 between the boss captions, 19 and 20 between the stage
  // groups, and negatives.
  for (int caption : {0, 97, 100, 106, 113, 127, 19, 20, 28, -4}) {
    // Objects are cleared here because this loop leaves each caption object's type set.
    clear_objects_except(-1);
    clear_draw_queue();
    draw_stage_caption(create_object(OBJ_STAGE_CAPTION, 1280, 960, caption));
    const std::vector<Line> l = lines();
    ASSERT_EQ(l.size(), 2u) << caption;
    EXPECT_EQ(l[0].text.size(), 8u) << caption;
    EXPECT_EQ(l[0].x, 88);
    EXPECT_EQ(l[0].y, 76);
    EXPECT_EQ(l[0].spacing, 18);
    EXPECT_EQ(l[1].text.size(), 11u) << caption;
    EXPECT_EQ(l[1].x, 61);
    EXPECT_EQ(l[1].y, 120);
  }
}

TEST_F(Captions, NoticeAndHints) {
  struct Case {
    int variant;
    std::vector<Line> want;  // text holds only as many characters as glyphs
  } cases[] = {
      {-1, {{"1234567", 136, 90, 7, FONT_SMALL_4}, {std::string(22, 'x'), 83, 110, 7, FONT_SMALL_4},
            {std::string(20, 'x'), 90, 130, 7, FONT_SMALL_4}}},
      {3, {{"1234567", 136, 90, 7, FONT_SMALL_4}, {std::string(22, 'x'), 83, 110, 7, FONT_SMALL_4},
           {std::string(20, 'x'), 90, 130, 7, FONT_SMALL_4}}},
      {1, {{"m", 122, 219, 0, FONT_SMALL_0}, {std::string(11, 'x'), 129, 219, 7, FONT_SMALL_3}}},
      {2, {{"m", 118, 219, 0, FONT_SMALL_0}, {std::string(12, 'x'), 125, 219, 7, FONT_SMALL_3}}},
      {5, {{"m", 136, 219, 0, FONT_SMALL_0}, {std::string(7, 'x'), 143, 219, 7, FONT_SMALL_3}}},
  };
  for (const Case& c : cases) {
    clear_draw_queue();
    // For notices, the variant is the second creation argument, and it is copied into var_a.
    const int slot = create_object(OBJ_NOTICE_CAPTION, c.variant, 0, 0);
    EXPECT_EQ(g_object_pool[slot].var_a, c.variant);
    draw_notice_caption(slot);
    g_object_pool[slot].type = 0;
    const std::vector<Line> l = lines();
    ASSERT_EQ(l.size(), c.want.size()) << c.variant;
    for (size_t i = 0; i < l.size(); ++i) {
      EXPECT_EQ(l[i].text.size(), c.want[i].text.size()) << c.variant << " line " << i;
      EXPECT_EQ(l[i].x, c.want[i].x) << c.variant << " line " << i;
      EXPECT_EQ(l[i].y, c.want[i].y) << c.variant << " line " << i;
      EXPECT_EQ(l[i].font, c.want[i].font) << c.variant << " line " << i;
      // Every line of more than one glyph is spaced 7 px.
      if (l[i].text.size() > 1) EXPECT_EQ(l[i].spacing, 7);
    }
    if (c.want.size() == 2) EXPECT_EQ(l[1].text[0], ' ') << "the hint starts with a blank";
    for (const Glyph& g : glyphs()) EXPECT_EQ(g.layer, 1902);
  }
}

using Tally = QueuedText;

TEST_F(Tally, CountsPointsAndPictures) {
  GraphicEntry& item = g_graphics[KIND_ITEM];
  const GraphicEntry saved = item;
  // The item frames get handles 7000 to 7005, so each picture is found by its handle and position.
  // All of these lie below the glyph range, so glyphs() ignores them.
  for (int f = 0; f < 6; ++f) item.frames[f] = 7000 + f;
  const int slot = create_object(OBJ_STAGE_TALLY, 0, 0, 0);
  // Counters 1 to 3 drive the three rows. A zero count still draws its "0".
  g_stage_counters[1] = 0;
  g_stage_counters[2] = 7;
  g_stage_counters[3] = 12;
  draw_stage_tally(slot);
  // Pictures in the item graphic's frames, shaking with the screen.
  struct Picture {
    int frame, x, y;
  } pictures[] = {{0, 8, 32}, {1, 8, 82}, {2, 8, 132}, {4, 58, 32}, {4, 58, 82},
                  {4, 58, 132}, {5, 178, 32}, {5, 178, 82}, {5, 178, 132}};
  int found = 0;
  for (const Picture& p : pictures) {
    for (int i = 0; i < g_draw_count; ++i) {
      const DrawCommand& c = g_draw_commands[i];
      if (c.image != 7000 + p.frame || c.x != p.x || c.y != p.y) continue;
      ++found;
      // Pictures move with the screen shake (no_shake 0), while every tally glyph is queued with
      // no_shake 1.
      EXPECT_EQ(c.no_shake, 0);
      EXPECT_EQ(c.layer, 1901);
    }
  }
  // Exactly nine matches: frames 4 and 5 each appear once on each of the three rows, at x 58 and
  // 178.
  EXPECT_EQ(found, 9);
  const std::vector<Line> l = lines();
  const std::vector<std::pair<std::string, int>> want = {
      {"0", 140}, {"7", 140}, {"12", 124},           // counts, 3 cells from x 108
      {"0", 292}, {"7000", 244}, {"20000", 228},     // points: the last five digits
  };
  // Counts are right-aligned so that they end at x 156 (108 + 3 × 16): "12" starts at 124 and "0"
  // at 140. Points end at x 308: "20000" starts at 228 and "7000" at 244.
  ASSERT_EQ(l.size(), want.size());
  std::vector<std::pair<std::string, int>> got;
  for (const Line& line : l) got.push_back({line.text, line.x});
  // Counts then points, row by row.
  EXPECT_EQ(got[0], want[0]);
  EXPECT_EQ(got[1], want[1]);
  EXPECT_EQ(got[2], want[2]);
  EXPECT_EQ(got[3], want[3]);
  EXPECT_EQ(got[4], want[4]);
  EXPECT_EQ(got[5], want[5]);
  EXPECT_EQ(l[2].y, 147);
  EXPECT_EQ(l[5].y, 147);
  for (const Glyph& g : glyphs()) EXPECT_EQ(g.no_shake, 1);

  // The all-items bonus line once it has been given.
  clear_draw_queue();
  // A non-zero var_a shows the all-items bonus line. Here it adds one more line of 16 glyphs on
  // row 190.
  g_object_pool[slot].var_a = 9;
  draw_stage_tally(slot);
  const std::vector<Line> with_bonus = lines();
  ASSERT_EQ(with_bonus.size(), 7u);
  std::vector<Glyph> bottom;
  for (const Glyph& g : glyphs())
    if (g.y == 190) bottom.push_back(g);
  // The bottom row is 16 glyphs spaced 16 px from x 32. Its last six glyphs spell the bonus,
  // 100000.
  ASSERT_EQ(bottom.size(), 16u);
  EXPECT_EQ(bottom.front().x, 32);
  EXPECT_EQ(bottom.back().x, 32 + 15 * 16);
  std::string tail;
  for (size_t i = 10; i < 16; ++i) tail += bottom[i].c;
  EXPECT_EQ(tail, "100000");
  // The shared item graphic is restored for later tests.
  item = saved;
}

}  // namespace
