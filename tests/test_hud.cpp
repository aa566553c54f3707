// The head-up display and the continue, game-over and ranking screens, read
// back from the queued commands: every glyph handle is made to name its font
// and code, so the queue spells out what the screen shows and where.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "drawing/hud.h"
#include "drawing/screens.h"
#include "frame/draw_queue.h"
#include "frame/game_state.h"
#include "frame/graphics.h"
#include "frame/pacing.h"
#include "frame/text.h"
#include "objects/object.h"
#include "play/game_screens.h"

namespace {

// Every glyph handle is 100000 + font * 100 + code, which decodes only while GLYPH_COUNT is at
// most 100. The four HUD frames get handles 9000 to 9003, which lie below every glyph handle.
constexpr int GLYPH_HANDLES = 100000;
constexpr int HUD_HANDLES = 9000;

// Glyph holds one decoded glyph draw, and Image holds one HUD-frame draw.
struct Glyph {
  int layer, x, y, font, code;
};
struct Image {
  int layer, x, y, frame;
};

class ScreenDrawing : public ::testing::Test {
 protected:
  // The real glyph table and HUD graphic are saved and then replaced with the encoded handles.
  // Objects, the queue and the game globals are reset so that each test reads only its own draws.
  void SetUp() override {
    std::memcpy(saved_glyphs_, g_font_glyphs, sizeof saved_glyphs_);
    std::memcpy(&saved_hud_, &g_graphics[KIND_HUD], sizeof saved_hud_);
    for (int f = 0; f < FONT_COUNT; ++f)
      for (int c = 0; c < GLYPH_COUNT; ++c) g_font_glyphs[f][c] = GLYPH_HANDLES + f * 100 + c;
    for (int i = 0; i < 4; ++i) g_graphics[KIND_HUD].frames[i] = HUD_HANDLES + i;
    clear_objects_except(-1);
    clear_draw_queue();
    g_score = 0;
    g_lives = 0;
    g_stage = 1;
    g_level = 0;
    g_credits = 0;
    g_frame_pacer.fps = 60;
  }
  // The real tables go back so later tests see the true graphics.
  void TearDown() override {
    std::memcpy(g_font_glyphs, saved_glyphs_, sizeof saved_glyphs_);
    std::memcpy(&g_graphics[KIND_HUD], &saved_hud_, sizeof saved_hud_);
    clear_draw_queue();
  }

  // Glyphs are taken in queue order, and each must be drawn unshaken. For example, handle 100312
  // decodes to font 3, code 12.
  static std::vector<Glyph> glyphs() {
    std::vector<Glyph> out;
    for (int i = 0; i < g_draw_count; ++i) {
      const DrawCommand& c = g_draw_commands[i];
      if (c.image < GLYPH_HANDLES) continue;
      EXPECT_EQ(c.no_shake, 1);
      out.push_back({c.layer, c.x, c.y, (c.image - GLYPH_HANDLES) / 100,
                     (c.image - GLYPH_HANDLES) % 100});
    }
    return out;
  }
  // Only handles of the four HUD frames are kept, so glyphs never mix in.
  static std::vector<Image> hud_images() {
    std::vector<Image> out;
    for (int i = 0; i < g_draw_count; ++i) {
      const DrawCommand& c = g_draw_commands[i];
      if (c.image < HUD_HANDLES || c.image >= HUD_HANDLES + 4) continue;
      EXPECT_EQ(c.no_shake, 1);
      out.push_back({c.layer, c.x, c.y, c.image - HUD_HANDLES});
    }
    return out;
  }
  // The text of one row of glyphs of a font, from x on, cells `spacing`
  // apart; missing cells read as '_'.
  static std::string row_text(int y, int font, int x, int spacing, int cells) {
    std::string s(cells, '_');
    for (const Glyph& g : glyphs()) {
      if (g.y != y || g.font != font) continue;
      int d = g.x - x;
      if (d < 0 || d % spacing != 0 || d / spacing >= cells) continue;
      s[d / spacing] = GLYPH_ALPHABET[g.code];
    }
    return s;
  }
  // All glyphs of the font on row y are counted, at any x.
  static int count_row(int y, int font) {
    int n = 0;
    for (const Glyph& g : glyphs()) n += g.y == y && g.font == font ? 1 : 0;
    return n;
  }

  int saved_glyphs_[FONT_COUNT][GLYPH_COUNT];
  GraphicEntry saved_hud_;
};

// The expectations show score_value as the best score printed at x 52 and var_c as the count that
// turns the notice on.
int make_hud(int best = 0, int notice = 0) {
  int s = create_object(OBJ_HUD, 0, 0, 0);
  g_object_pool[s].score_value = best;
  g_object_pool[s].var_c = notice;
  return s;
}

// Tens icons use frame 2 at y 218, 8 apart. Ones icons use frame 3 at y 227, 7 apart, and start
// where the next tens icon would go. For 23, the tens sit at 8 and 16 and the ones at 24, 31 and
// 38; a zero digit draws no icon.
TEST_F(ScreenDrawing, HudLifeIconsTensFirstThenOnes) {
  struct Case {
    int lives;
    std::vector<Image> icons;
    int lives_after;
  } cases[] = {
      {0, {}, 0},
      {10, {{1900, 8, 218, 2}}, 10},
      {3, {{1900, 8, 227, 3}, {1900, 15, 227, 3}, {1900, 22, 227, 3}}, 3},
      {23,
       {{1900, 8, 218, 2}, {1900, 16, 218, 2}, {1900, 24, 227, 3}, {1900, 31, 227, 3},
        {1900, 38, 227, 3}},
       23},
  };
  for (const Case& c : cases) {
    clear_objects_except(-1);
    clear_draw_queue();
    g_lives = c.lives;
    draw_hud(make_hud());
    std::vector<Image> icons;
    // Lower frames are left out, so only life icons are compared.
    for (const Image& i : hud_images())
      if (i.frame >= 2) icons.push_back(i);
    ASSERT_EQ(icons.size(), c.icons.size()) << c.lives;
    for (size_t i = 0; i < icons.size(); ++i) {
      EXPECT_EQ(icons[i].x, c.icons[i].x) << c.lives << " #" << i;
      EXPECT_EQ(icons[i].y, c.icons[i].y) << c.lives << " #" << i;
      EXPECT_EQ(icons[i].frame, c.icons[i].frame) << c.lives << " #" << i;
      EXPECT_EQ(icons[i].layer, c.icons[i].layer);
    }
    EXPECT_EQ(g_lives, c.lives_after);
  }
}

// Any count above 99 is cut to 99 and stored back in g_lives. Nine tens icons end at 72, so the
// ones start at 80 and the ninth lands at 80 + 8 * 7 = 136.
TEST_F(ScreenDrawing, HudClampsLivesAtNinetyNine) {
  for (int lives : {99, 150}) {
    clear_draw_queue();
    g_lives = lives;
    draw_hud(make_hud());
    EXPECT_EQ(g_lives, 99) << "written back";
    int tens = 0, ones = 0, last_one_x = 0;
    for (const Image& i : hud_images()) {
      if (i.frame == 2) ++tens;
      if (i.frame == 3) {
        ++ones;
        last_one_x = i.x;
      }
    }
    EXPECT_EQ(tens, 9);
    EXPECT_EQ(ones, 9);
    EXPECT_EQ(last_one_x, 136);
  }
}

// Both scores are right-aligned in nine cells 7 apart, the score from 249 and the best from 52. A
// ten-digit score keeps only its last nine digits.
TEST_F(ScreenDrawing, HudScoresAreRightAlignedAndCutToNineDigits) {
  g_score = 0;
  draw_hud(make_hud(70000));
  EXPECT_EQ(row_text(2, FONT_SMALL_0, 249, 7, 9), "________0") << "score 0 at x 305";
  EXPECT_EQ(row_text(2, FONT_SMALL_0, 52, 7, 9), "____70000");
  const std::vector<Image> images = hud_images();
  ASSERT_GE(images.size(), 2u);
  EXPECT_EQ(images[0].x, 8);
  EXPECT_EQ(images[0].y, 2);
  EXPECT_EQ(images[1].x, 200);
  clear_draw_queue();
  g_score = 1234567891;
  draw_hud(make_hud(0));
  EXPECT_EQ(row_text(2, FONT_SMALL_0, 249, 7, 9), "234567891");
  EXPECT_EQ(row_text(2, FONT_SMALL_0, 52, 7, 9), "________0");
}

// Stages up to 20 show a 5-glyph label from x 257 and the stage number. Stages 21 to 89 show an
// 11-glyph label from x 215 and the stage minus 20, so 89 shows 69. Stages 97 and 99 show no
// label, no number and no frame rate; the rate row holds two glyphs besides its digits.
TEST_F(ScreenDrawing, HudStageLabelsByStage) {
  struct Case {
    int stage;
    int label_glyphs, label_x;
    std::string number;
    bool fps;
  } cases[] = {
      {18, 5, 257, "_18", true}, {20, 5, 257, "_20", true}, {21, 11, 215, "__1", true},
      {27, 11, 215, "__7", true}, {89, 11, 215, "_69", true}, {97, 0, 0, "___", false},
      {99, 0, 0, "___", false},
  };
  for (const Case& c : cases) {
    clear_draw_queue();
    g_stage = c.stage;
    // 59 differs from the fixture's 60, so the readout must come from the pacer.
    g_frame_pacer.fps = 59;
    draw_hud(make_hud());
    int label = 0, first_x = 999;
    for (const Glyph& g : glyphs()) {
      if (g.y != 230 || g.x >= 290) continue;
      ++label;
      first_x = std::min(first_x, g.x);
      EXPECT_EQ(g.font, FONT_SMALL_0);
    }
    EXPECT_EQ(label, c.label_glyphs) << c.stage;
    if (c.label_glyphs > 0) EXPECT_EQ(first_x, c.label_x) << c.stage;
    EXPECT_EQ(row_text(230, FONT_SMALL_0, 290, 7, 3), c.number) << c.stage;
    EXPECT_EQ(row_text(220, FONT_SMALL_1, 290, 7, 3), c.fps ? "_59" : "___") << c.stage;
    EXPECT_EQ(count_row(220, FONT_SMALL_1), c.fps ? 3 + 2 : 0) << c.stage;
  }
}

TEST_F(ScreenDrawing, HudNoticeShowsWhileItsCountRuns) {
  draw_hud(make_hud(0, 0));
  EXPECT_EQ(count_row(208, FONT_SMALL_3), 0);
  clear_draw_queue();
  draw_hud(make_hud(0, 1));
  // A notice count of 1 is enough to draw the seven-glyph notice on the grid from x 8, 7 apart.
  EXPECT_EQ(count_row(208, FONT_SMALL_3), 7);
  for (const Glyph& g : glyphs())
    if (g.font == FONT_SMALL_3) EXPECT_EQ((g.x - 8) % 7, 0);
}

// The digit is the timer divided by 60, truncated, so 599 and 540 give 9, 539 gives 8, and 59
// gives 0. Each case also draws the nine-glyph caption and the credits right-aligned in two cells
// from x 119, beside a nine-glyph label.
TEST_F(ScreenDrawing, ContinueShowsTheSecondsLeftAndTheCredits) {
  struct Case {
    int timer;
    char digit;
  } cases[] = {{599, '9'}, {540, '9'}, {539, '8'}, {60, '1'}, {59, '0'}, {1, '0'}};
  g_credits = 3;
  for (const Case& c : cases) {
    clear_objects_except(-1);
    clear_draw_queue();
    int s = create_object(OBJ_CONTINUE, 1280, -640, 0);
    g_object_pool[s].timer = c.timer;
    draw_continue(s);
    EXPECT_EQ(row_text(120, FONT_BIG_A, 151, 18, 1), std::string(1, c.digit)) << c.timer;
    EXPECT_EQ(count_row(80, FONT_BIG_A), 9);
    EXPECT_EQ(row_text(155, FONT_SMALL_0, 119, 7, 2), "_3");
    EXPECT_EQ(count_row(155, FONT_SMALL_0), 1 + 9);
    for (const Glyph& g : glyphs()) EXPECT_EQ(g.layer, 1901);
  }
}

TEST_F(ScreenDrawing, GameOverCaption) {
  int s = create_object(OBJ_GAME_OVER, 1280, -640, 0);
  // The caption's nine glyphs lie 18 apart, and the leftmost is queued first and the rightmost
  // last.
  draw_game_over(s);
  EXPECT_EQ(count_row(100, FONT_BIG_A), 9);
  EXPECT_EQ(glyphs().front().x, 84);
  EXPECT_EQ(glyphs().back().x, 84 + 8 * 18);
}

// The rank tables are saved and restored because ranking tests overwrite them.
class RankingDrawing : public ScreenDrawing {
 protected:
  void SetUp() override {
    ScreenDrawing::SetUp();
    std::memcpy(saved_scores_, g_rank_scores, sizeof saved_scores_);
    std::memcpy(saved_names_, g_rank_names, sizeof saved_names_);
  }
  void TearDown() override {
    std::memcpy(g_rank_scores, saved_scores_, sizeof saved_scores_);
    std::memcpy(g_rank_names, saved_names_, sizeof saved_names_);
    ScreenDrawing::TearDown();
  }
  int saved_scores_[RANK_LEVELS][RANK_ROWS];
  int saved_names_[RANK_LEVELS][RANK_ROWS][RANK_NAME_LENGTH];
};

// Rows lie 14 apart from y 80, so row 3 is at 122 and row 6 at 164. Scores fill eight cells 8
// apart from x 113, and 123456789 is capped to 99999999. Names fill three cells from x 225. A
// middle code of 0 is still drawn, while 58, -5 and 1 << 30 leave their cell empty.
TEST_F(RankingDrawing, TableAtRestWithCappedScoresAndNamesFromTheRecords) {
  g_level = 2;
  for (int r = 0; r < RANK_ROWS; ++r) {
    g_rank_scores[2][r] = 1000 * (7 - r);
    g_rank_names[2][r][0] = 11 + r;  // A, B, ...
    g_rank_names[2][r][1] = 0;
    g_rank_names[2][r][2] = 27;      // Q
  }
  g_rank_scores[2][0] = 123456789;
  g_rank_scores[2][6] = 0;
  g_rank_names[2][3][1] = 58;        // codes out of range draw nothing
  g_rank_names[2][4][1] = -5;
  g_rank_names[2][5][1] = 1 << 30;
  int s = create_object(OBJ_RANKING, 44, 49, 0);
  draw_ranking(s);
  EXPECT_EQ(row_text(80, FONT_SMALL_0, 113, 8, 8), "99999999");
  EXPECT_EQ(row_text(164, FONT_SMALL_0, 113, 8, 8), "_______0") << "0 in the last cell, x 169";
  EXPECT_EQ(row_text(80, FONT_SMALL_0, 225, 8, 3), "A Q");
  EXPECT_EQ(row_text(122, FONT_SMALL_0, 225, 8, 3), "D_Q");
  EXPECT_EQ(row_text(136, FONT_SMALL_0, 225, 8, 3), "E_Q");
  EXPECT_EQ(row_text(150, FONT_SMALL_0, 225, 8, 3), "F_Q");
  EXPECT_EQ(count_row(61, FONT_SMALL_1), 4);
  EXPECT_EQ(count_row(61, FONT_SMALL_4), 5);
  EXPECT_EQ(count_row(61, FONT_SMALL_2), 4);
  for (int r = 0; r < RANK_ROWS; ++r) EXPECT_EQ(count_row(80 + 14 * r, FONT_SMALL_3), 3);
  EXPECT_EQ(count_row(178, FONT_SMALL_5), 6) << "level 2's label at (134, 178)";
  for (const Glyph& g : glyphs()) EXPECT_EQ(g.layer, 1911);
  // The clip: the table is cut off below row 199 and the full view comes back after.
  std::vector<DrawCommand> clips;
  for (int i = 0; i < g_draw_count; ++i)
    if (g_draw_commands[i].kind == CMD_SET_CLIP) clips.push_back(g_draw_commands[i]);
  ASSERT_EQ(clips.size(), 2u);
  EXPECT_EQ(clips[0].layer, 1909);
  EXPECT_EQ(clips[0].y2, 199);
  EXPECT_EQ(clips[0].x2, 319);
  EXPECT_EQ(clips[1].layer, 1912);
  EXPECT_EQ(clips[1].y2, 239);
}

// Levels 0, 1 and 3 get labels of 6, 7 and 9 glyphs on row 178 (level 2's label is checked above).
// Levels 4 and -1 get no label and no score rows.
TEST_F(RankingDrawing, LevelLabelsAndStrayLevels) {
  struct Case {
    int level;
    int font;
    int glyphs;
  } cases[] = {{0, FONT_SMALL_5, 6}, {1, FONT_SMALL_5, 7}, {3, FONT_SMALL_0, 9}, {4, -1, 0},
               {-1, -1, 0}};
  for (const Case& c : cases) {
    clear_objects_except(-1);
    clear_draw_queue();
    g_level = c.level;
    int s = create_object(OBJ_RANKING, 44, 49, 0);
    g_object_pool[s].var_b = c.level;  // a stray level shows no rows either
    draw_ranking(s);
    int label = 0;
    for (const Glyph& g : glyphs()) label += g.y == 178 ? 1 : 0;
    EXPECT_EQ(label, c.glyphs) << c.level;
    if (c.font >= 0) EXPECT_EQ(count_row(178, c.font), c.glyphs) << c.level;
    if (c.font < 0) EXPECT_EQ(count_row(80, FONT_SMALL_0), 0) << c.level;
  }
}

// Row 2 lies at 49 + 31 + 28 = 108 for an object at y 49. The cursor sits 8 per letter from x 225
// (letter 3 gives 249) and shows g_name_alphabet[wheel]. The cases expect it at ages 1, 7, 16 and
// 32 and hidden at 8 and 15.
TEST_F(RankingDrawing, NameEntryCursorBlinksAtTheLetterBeingEntered) {
  g_level = 0;
  g_rank_position = 2;
  // Zeroing row 2's name leaves exactly three name glyphs, so the cursor shows up as a fourth,
  // queued last.
  for (int& c : g_rank_names[0][2]) c = 0;
  struct Case {
    int age, letter, wheel;
    bool shown;
    int x;
  } cases[] = {
      {1, 0, 1, true, 44 + 181}, {7, 0, 1, true, 225},  {8, 0, 1, false, 0},
      {15, 0, 1, false, 0},      {16, 1, 5, true, 233}, {32, 3, 29, true, 44 + 205},
  };
  for (const Case& c : cases) {
    clear_objects_except(-1);
    clear_draw_queue();
    g_name_letter = c.letter;
    g_name_wheel = c.wheel;
    int s = create_object(OBJ_NAME_ENTRY, 44, 49, 0);
    g_object_pool[s].age = c.age;
    draw_ranking(s);
    // Row 2 holds three blank name glyphs; the cursor is one more.
    std::vector<Glyph> row;
    for (const Glyph& g : glyphs())
      if (g.y == 49 + 31 + 28 && g.x >= 225) row.push_back(g);
    ASSERT_EQ(row.size(), c.shown ? 4u : 3u) << c.age;
    if (c.shown) {
      EXPECT_EQ(row.back().x, c.x) << c.age;
      EXPECT_EQ(row.back().code, g_name_alphabet[c.wheel]);
    }
  }
  // The ranking display never shows a cursor.
  clear_objects_except(-1);
  clear_draw_queue();
  // The ranking object draws only row 2's three name glyphs at x 225 and beyond.
  int s = create_object(OBJ_RANKING, 44, 49, 0);
  draw_ranking(s);
  int row_glyphs = 0;
  for (const Glyph& g : glyphs()) row_glyphs += g.y == 108 && g.x >= 225 ? 1 : 0;
  EXPECT_EQ(row_glyphs, 3);
}

}  // namespace
