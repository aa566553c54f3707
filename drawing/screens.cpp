#include "drawing/screens.h"

#include "frame/draw_queue.h"
#include "frame/game_state.h"
#include "frame/text.h"
#include "objects/object.h"
#include "play/game_screens.h"

namespace {

void draw_text(int layer, const char* text, int x, int y, int spacing, int font) {
  const int count = write_glyph_line(0, text);
  draw_glyph_line(layer, count, x, y, spacing, font);
}

constexpr const char* kRankLabels[RANK_ROWS] = {"1ST", "2ND", "3RD", "4TH", "5TH", "6TH", "7TH"};

// The level labels: the three lower levels in one font, the top one apart.
struct LevelLabel {
  const char* text;
  int font;
};
constexpr LevelLabel kLevelLabels[RANK_LEVELS] = {
    {"NOVICE", FONT_SMALL_5},
    {"REGULAR", FONT_SMALL_5},
    {"EXPERT", FONT_SMALL_5},
    {"NIGHTMARE", FONT_SMALL_0},
};

}  // namespace

int draw_continue(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return 0;
  const GameObject& o = g_object_pool[slot];
  draw_text(o.layer, "CONTINUE?", 84, 80, 18, FONT_BIG_A);
  // The seconds left as one digit; the update ends the screen before it
  // could show less than 0.
  g_glyph_line.glyphs[0] = o.timer / 60 + GLYPH_DIGIT_0;
  draw_glyph_line(o.layer, 1, 151, 120, 18, FONT_BIG_A);
  draw_number(o.layer, g_credits, 2, 119, 155, 7, FONT_SMALL_0);
  draw_text(o.layer, "CONTINUES", 140, 155, 7, FONT_SMALL_0);
  return 0;
}

int draw_game_over(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return 0;
  const GameObject& o = g_object_pool[slot];
  draw_text(o.layer, "GAME OVER", 84, 100, 18, FONT_BIG_A);
  return 0;
}

int draw_ranking(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return 0;
  const GameObject& o = g_object_pool[slot];
  const int level = o.var_b;
  const int x = o.x, y = o.y;
  const int layer = o.layer + 1;

  draw_text(layer, "RANK", x + 17, y + 12, 7, FONT_SMALL_1);
  draw_text(layer, "SCORE", x + 93, y + 12, 7, FONT_SMALL_4);
  draw_text(layer, "NAME", x + 181, y + 12, 7, FONT_SMALL_2);
  for (int i = 0; i < RANK_ROWS; ++i) {
    draw_text(layer, kRankLabels[i], x + 25, y + 31 + 14 * i, 7, FONT_SMALL_3);
  }
  // A level from outside the table has no rows to show.
  if (level >= 0 && level < RANK_LEVELS) {
    for (int i = 0; i < RANK_ROWS; ++i) {
      const int row_y = y + 31 + 14 * i;
      // Names come from the records file: a code without a glyph draws nothing.
      for (int c = 0; c < RANK_NAME_LENGTH; ++c) g_glyph_line.glyphs[c] = g_rank_names[level][i][c];
      draw_glyph_line(layer, RANK_NAME_LENGTH, x + 181, row_y, 8, FONT_SMALL_0);
      int score = g_rank_scores[level][i];
      if (score > 99999999) score = 99999999;
      draw_number(layer, score, 8, x + 69, row_y, 8, FONT_SMALL_0);
    }
  }
  if (g_level >= 0 && g_level < RANK_LEVELS) {
    const LevelLabel& label = kLevelLabels[g_level];
    draw_text(layer, label.text, x + 90, y + 129, 7, label.font);
  }
  if (o.type == OBJ_NAME_ENTRY && (o.age / 8) % 2 == 0 && g_name_wheel >= 0 &&
      g_name_wheel < NAME_WHEEL_SIZE && g_rank_position >= 0 && g_rank_position < RANK_ROWS) {
    g_glyph_line.glyphs[0] = g_name_alphabet[g_name_wheel];
    draw_glyph_line(layer, 1, x + 181 + 8 * g_name_letter, y + 31 + 14 * g_rank_position, 8,
                    FONT_SMALL_0);
  }
  // The table rises from behind the line below row 199.
  queue_clip_area(o.layer - 1, 0, 0, 319 * 8, 199 * 8, 1);
  queue_clip_area(o.layer + 2, 0, 0, 2559, 1919, 1);
  return 0;
}
