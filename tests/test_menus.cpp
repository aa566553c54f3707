// The menu drawers, checked on the commands they queue. Every glyph image
// handle is made to name its font and code, so a queued sprite reads back as
// text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/menus.h"
#include "frame/draw_queue.h"
#include "frame/game_state.h"
#include "frame/graphics.h"
#include "frame/main_loop.h"
#include "frame/pacing.h"
#include "frame/replay_files.h"
#include "frame/settings.h"
#include "frame/text.h"
#include "objects/object.h"

namespace {

// Each glyph handle is kGlyphBase + font * 100 + code, so any image at or above the base decodes
// back to its font and code. This relies on each font having fewer than 100 codes.
constexpr int kGlyphBase = 100000;

// One queued glyph sprite, decoded: its layer, its position, and the font and code recovered from
// its handle.
struct Glyph {
  int layer, x, y, font, code;
};

class MenuDraw : public ::testing::Test {
 protected:
  // Each test starts with an empty queue, every glyph slot overwritten with its encoded handle,
  // the pool cleared, and a fresh options-menu object in slot 7, which every drawer is handed.
  void SetUp() override {
    init_draw_queue();
    clear_draw_queue();
    for (int f = 0; f < FONT_COUNT; ++f)
      for (int c = 0; c < GLYPH_COUNT; ++c) g_font_glyphs[f][c] = kGlyphBase + f * 100 + c;
    clear_objects_except(-1);
    slot = 7;
    init_game_object(g_object_pool[slot]);
    g_object_pool[slot].type = OBJ_OPTIONS_MENU;
  }
  GameObject& o() { return g_object_pool[slot]; }

  // Keeps only image commands whose handle is at or above the base, so background pictures and
  // boxes never read as text.
  std::vector<Glyph> glyphs() const {
    std::vector<Glyph> out;
    for (int i = 0; i < g_draw_count; ++i) {
      const DrawCommand& c = g_draw_commands[i];
      if (c.kind != CMD_IMAGE || c.image < kGlyphBase) continue;
      out.push_back({c.layer, c.x, c.y, (c.image - kGlyphBase) / 100, (c.image - kGlyphBase) % 100});
    }
    return out;
  }
  // The text of the glyphs on row y from x on, one cell per 7 pixels, up to
  // the first gap; "" when nothing stands at x.
  std::string text_at(int x, int y, int* font = nullptr) const {
    std::string s;
    // The scan stops at the first empty 7-pixel cell. If two glyphs share a cell, the later one in
    // the queue wins.
    for (int cx = x;; cx += 7) {
      const Glyph* found = nullptr;
      for (const Glyph& g : glyphs_)
        if (g.x == cx && g.y == y) found = &g;
      if (!found) break;
      // Only the first glyph's font is reported, so one call tells the colour of a whole row.
      if (s.empty() && font) *font = found->font;
      s += GLYPH_ALPHABET[found->code];
    }
    return s;
  }
  // Clears the queue, runs one drawer on the test slot and snapshots its glyphs, so text_at sees
  // only this draw; boxes() reads the live queue.
  void draw(int (*drawer)(int)) {
    clear_draw_queue();
    drawer(slot);
    glyphs_ = glyphs();
  }
  // Box commands on one layer, as pointers into the live queue; they stay valid only until the
  // next draw.
  std::vector<const DrawCommand*> boxes(int layer) const {
    std::vector<const DrawCommand*> out;
    for (int i = 0; i < g_draw_count; ++i)
      if (g_draw_commands[i].kind == CMD_BOX && g_draw_commands[i].layer == layer)
        out.push_back(&g_draw_commands[i]);
    return out;
  }
  int slot = 0;
  std::vector<Glyph> glyphs_;
};

// Row 4 is under the cursor at age 6. Dead zone 1 draws one filled box on layer 900, from x 130 to
// 131 and y 80 to 87, with the value "1" at x 144. Both volumes are zeroed so that only this bar
// is expected on that layer.
TEST_F(MenuDraw, DeadZoneBarIsInclusiveAndAbsentAtZero) {
  o().y = 4;
  o().age = 6;
  g_analog_dead_zone = 1;
  g_bgm_volume = 0;
  g_se_volume = 0;
  draw(draw_options_menu);
  auto bars = boxes(900);
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(bars[0]->x, 130);
  EXPECT_EQ(bars[0]->x2, 131);
  EXPECT_EQ(bars[0]->y, 80);
  EXPECT_EQ(bars[0]->y2, 87);
  EXPECT_EQ(bars[0]->flag, 1) << "filled";
  int font = -1;
  EXPECT_EQ(text_at(16, 80, &font).size(), 12u);
  EXPECT_EQ(font, 6 % 4) << "the row under the cursor takes font age % 4";
  EXPECT_EQ(text_at(144, 80), "1");

  g_analog_dead_zone = 0;
  draw(draw_options_menu);
  // At zero there is no bar and no value; the 12-glyph label still stands.
  EXPECT_TRUE(boxes(900).empty());
  EXPECT_EQ(text_at(144, 80), "");
  EXPECT_EQ(text_at(16, 80).size(), 12u) << "the label still shows";
  // Layer 0 holds only the background box covering the whole 320 by 240 screen.
  ASSERT_EQ(boxes(0).size(), 1u) << "the background box";
  EXPECT_EQ(boxes(0)[0]->x2, 319);
  EXPECT_EQ(boxes(0)[0]->y2, 239);
}

// Each choice row draws the value in effect in FONT_SMALL_3 and the others in FONT_SMALL_2. Level
// 3 matches none of the three level choices at x 130, 165 and 214, so all three stay unlit. Window
// mode 0 lights the choice at x 200 on row y 28.
TEST_F(MenuDraw, OptionChoicesLightTheValueInEffect) {
  o().y = 0;
  g_level = 3;  // possible from a settings file: lights no choice
  g_window_mode = 0;
  draw(draw_options_menu);
  int font = -1;
  for (int x : {130, 165, 214}) {
    text_at(x, 106, &font);
    EXPECT_EQ(font, FONT_SMALL_2) << x;
  }
  text_at(200, 28, &font);
  EXPECT_EQ(font, FONT_SMALL_3) << "full screen in effect";
  text_at(130, 28, &font);
  EXPECT_EQ(font, FONT_SMALL_2);
  text_at(16, 41, &font);
  EXPECT_EQ(font, FONT_SMALL_4) << "rows off the cursor";
}

TEST_F(MenuDraw, ButtonLabels) {
  // The return is the start column plus the label length. Single-key bits give 1 cell and 0x1000
  // gives 5. Anything else gives 6: 0, an unmapped bit, two bits at once, and -1.
  struct Case { int bit, length; } cases[] = {
      {0x10, 1}, {0x800, 1}, {0x2000, 1}, {0x1000, 5}, {0, 6}, {0x4000, 6}, {0x30, 6}, {-1, 6},
  };
  for (const Case& c : cases) EXPECT_EQ(write_button_label(c.bit, 3), 3 + c.length) << c.bit;
  // The key rows of the options show them.
  g_config[CONFIG_BUTTON_MAP + 0] = 0;
  g_config[CONFIG_BUTTON_MAP + 8] = 0x1000;
  draw(draw_options_menu);
  EXPECT_EQ(text_at(100, 179).size(), 6u);  // "NO KEY" has an inner blank
  EXPECT_EQ(text_at(100, 205), "F4KEY");
}

TEST_F(MenuDraw, StageListsFollowTheCourse) {
  o().type = OBJ_STAGE_SELECT;
  for (int& c : g_stage_clears) c = 0;
  // Courses 0 and 3 list 18 stages on the left, course 1 lists 5, and course 2 adds 7 on the
  // right. The leave row is the index just past the last stage, and at age 1 EXIT at (176, 220)
  // takes font 1.
  struct Case { int course; int left_rows; int right_rows; int leave_row; } cases[] = {
      {0, 18, 0, 18}, {3, 18, 0, 18}, {1, 5, 0, 5}, {2, 18, 7, 25},
  };
  for (const Case& c : cases) {
    g_course = c.course;
    o().y = c.leave_row;
    o().age = 1;
    draw(draw_stage_select);
    int rows = 0;
    // Rows stand 10 pixels apart from y 24; a row counts when any glyph starts at x 16.
    for (int k = 0; k < 20; ++k) rows += !text_at(16, 24 + 10 * k).empty();
    EXPECT_EQ(rows, c.left_rows) << c.course;
    int right = 0;
    for (int k = 0; k < 8; ++k) right += !text_at(176, 24 + 10 * k).empty();
    EXPECT_EQ(right, c.right_rows) << c.course;
    int font = -1;
    EXPECT_EQ(text_at(176, 220, &font), "EXIT");
    EXPECT_EQ(font, 1) << "the leave row lights under the cursor";
  }
  g_course = 1;
  draw(draw_stage_select);
  EXPECT_EQ(text_at(16, 24).substr(0, 5), "EXTRA");
}

TEST_F(MenuDraw, LockedStagesAndClearCounts) {
  o().type = OBJ_STAGE_SELECT;
  g_course = 0;
  o().y = 18;
  for (int& c : g_stage_clears) c = 0;
  // A count of -1 locks the stage: its name draws in FONT_SMALL_5 and no count is shown. Counts
  // are right-aligned to the cell at x 114, so "0" stands at 114 and "999" starts at 100 (100,
  // 107, 114).
  g_stage_clears[1] = -1;   // stage 2 locked
  g_stage_clears[2] = 999;  // stage 3: three digits
  draw(draw_stage_select);
  int font = -1;
  text_at(16, 34, &font);
  EXPECT_EQ(font, FONT_SMALL_5);
  EXPECT_EQ(text_at(100, 34), "") << "no count for a locked stage";
  EXPECT_EQ(text_at(114, 24), "0") << "0 clears in the last cell";
  EXPECT_EQ(text_at(100, 44), "999");
  // The cursor sits on leave row 18, so stage 1 draws in FONT_SMALL_0, the unselected colour.
  text_at(16, 24, &font);
  EXPECT_EQ(font, FONT_SMALL_0);
}

TEST_F(MenuDraw, ReplaySlots) {
  o().type = OBJ_REPLAY_SELECT;
  o().y = 18;
  for (auto& head : g_replay_heads)
    for (int& v : head) v = 0;
  // Slot 1's head fields show as 21 at x 109, the date from 2011, 3 and 4 as "11/03/04" at x 132,
  // 5 at x 202 and 7 at x 244. The field at index 5 is not read here.
  const int filled[7] = {21, 2011, 3, 4, 5, 6, 7};
  for (int i = 0; i < 7; ++i) g_replay_heads[1][i] = filled[i];
  draw(draw_replay_select);
  EXPECT_EQ(text_at(44, 24), "01");
  EXPECT_EQ(text_at(109, 24), "00") << "a slot never written shows zeros";
  EXPECT_EQ(text_at(244, 24), "00");
  EXPECT_EQ(text_at(109, 34), "21");
  EXPECT_EQ(text_at(132, 34), "11/03/04");
  EXPECT_EQ(text_at(202, 34), "05");
  EXPECT_EQ(text_at(244, 34), "07");
}

TEST_F(MenuDraw, MusicRoomHidesPiecesNeverHeard) {
  o().type = OBJ_MUSIC_ROOM;
  o().y = 28;
  // Rows stand at y 24 + 10k on the left, and row 20 opens the right column at (176, 34). An
  // unheard piece shows seven dashes in FONT_SMALL_2, except row 1, which shows anyway. Heard
  // entry 5 is the row at y 74.
  for (int& h : g_music_heard) h = 0;
  g_music_heard[5] = 1;
  draw(draw_music_room);
  EXPECT_EQ(text_at(16, 34), "MAIN") << "row 1 always shows";
  EXPECT_EQ(text_at(16, 44), "-------");
  int font = -1;
  text_at(16, 44, &font);
  EXPECT_EQ(font, FONT_SMALL_2);
  EXPECT_NE(text_at(16, 74), "-------");
  EXPECT_EQ(text_at(176, 34), "-------") << "row 20";
}

TEST_F(MenuDraw, SpellHistoryRowsWithoutRecords) {
  o().type = OBJ_SPELL_HISTORY;
  // With heading 1, records are read from g_spell_records[1][row][spell]. A time is kept in
  // frames, so 600 reads as 10 seconds. Spell cells stand 24 pixels apart from x 120.
  o().heading = 1;
  for (auto& level : g_spell_records)
    for (auto& row : level)
      for (int& r : row) r = 0;
  g_spell_records[1][2][3] = 600;  // row 2 spell 3: 10 seconds
  // Every spell-name image is set to 555 so that a queued name strip can be spotted.
  for (auto& row : g_spell_name_images)
    for (int& image : row) image = 555;
  o().y = 0;  // row j = 1, which has no record
  o().x = 1;
  draw(draw_spell_history);
  EXPECT_EQ(text_at(37, 19), "---------");
  EXPECT_NE(text_at(37, 27).substr(0, 1), "-") << "row 2 has a record";
  EXPECT_EQ(text_at(120 + 24 * 3, 27), "10");
  EXPECT_EQ(text_at(120 + 24 * 2, 27), "--") << "an existing spell without a time";
  int font = -1;
  text_at(120 + 24 * 4, 27, &font);
  EXPECT_EQ(font, FONT_SMALL_5) << "a spell that does not exist";
  // With the cursor on a row without records, no name strip is queued at all.
  for (int i = 0; i < g_draw_count; ++i) EXPECT_NE(g_draw_commands[i].image, 555);

  o().y = 1;
  o().x = 3;
  draw(draw_spell_history);
  // The strip is looked for at (150, 220): it is drawn only when the selected cell (x 3 on row 2)
  // holds a record.
  bool strip = false;
  for (int i = 0; i < g_draw_count; ++i)
    strip |= g_draw_commands[i].image == 555 && g_draw_commands[i].x == 150 &&
             g_draw_commands[i].y == 220;
  EXPECT_TRUE(strip) << "the selected cell holds a record";
}

TEST_F(MenuDraw, TitlePhasesAndCourseMark) {
  o().type = OBJ_TITLE_MENU;
  g_graphics[KIND_TITLE_PICTURE].frames[0] = 4242;
  g_graphics[KIND_TITLE_LOGO].frames[0] = 4343;
  // In phase 0 only the title picture is queued, on layer 1, drawn opaque.
  o().var_a = 0;
  draw(draw_title_menu);
  ASSERT_EQ(g_draw_count, 1);
  EXPECT_EQ(g_draw_commands[0].image, 4242);
  EXPECT_EQ(g_draw_commands[0].layer, 1);
  EXPECT_EQ(g_draw_commands[0].flag, 0) << "drawn opaque";

  o().var_a = 1;
  // In the later phase, courses 2 and 3 add a one-glyph mark, "A" or "B", on layer 1901 at (270,
  // 118); courses 0 and 1 add none.
  struct Case { int course; const char* mark; } cases[] = {{0, ""}, {1, ""}, {2, "A"}, {3, "B"}};
  for (const Case& c : cases) {
    g_course = c.course;
    draw(draw_title_menu);
    std::string mark;
    for (const Glyph& g : glyphs_)
      if (g.layer == 1901 && g.x == 270 && g.y == 118) mark += GLYPH_ALPHABET[g.code];
    EXPECT_EQ(mark, c.mark) << c.course;
  }
  EXPECT_EQ(text_at(261, 0), "VER.2.50");
}

TEST_F(MenuDraw, DeveloperStageListAndEditorTimeline) {
  o().type = OBJ_STAGE_SELECT;
  for (int& c : g_stage_clears) c = 0;
  // The debug list reaches row 27, which is the leave row here. The seventh extra stage stands in
  // the right column at y 84, the seventh row from y 24.
  o().y = 27;
  o().age = 1;
  draw(draw_stage_select_debug);
  EXPECT_EQ(text_at(16, 204).size(), 9u);
  EXPECT_EQ(text_at(16, 214).size(), 10u);
  int font = -1;
  EXPECT_EQ(text_at(176, 220, &font), "EXIT");
  EXPECT_EQ(font, 1) << "row 27 leaves";
  EXPECT_EQ(text_at(176, 84).substr(0, 5), "EXTRA") << "the seventh extra stage";

  o().type = OBJ_STAGE_EDITOR;
  o().var_a = 1;
  o().age = 2;
  // store_c picks the spawn-table row under the cursor. Timeline rows are drawn as lines across x
  // 160 to 319, and the line at y 125 carries the cursor colour, which in mode 1 follows age % 4.
  o().store_c = 4995;  // rows past 4999 are not drawn
  for (SpawnRow& row : g_spawn_table) row = {0, 0, 0};
  g_spawn_table[4995] = {42, 120, 0};
  draw(draw_stage_editor);
  int lines = 0, cursor_colour = -1;
  for (int i = 0; i < g_draw_count; ++i) {
    const DrawCommand& c = g_draw_commands[i];
    if (c.kind != CMD_LINE || c.x != 160 || c.x2 != 319) continue;
    ++lines;
    if (c.y == 25 + 10 * 10) cursor_colour = c.image;
  }
  EXPECT_EQ(lines, 14) << "rows 4986 to 4999";
  EXPECT_EQ(cursor_colour, g_colour_light_blue) << "mode 1 cycles by age % 4";
  // Event 42 shows zero-padded to three digits over its row, and the row number 4995 shows at x
  // 132.
  EXPECT_EQ(text_at(199 + 10, 120), "042") << "the event over its row";
  EXPECT_EQ(text_at(132, 120), "4995");
}

TEST(MenuTables, SpellsExistWhereTheSpellTableHasThem) {
  int per_row[MENU_SPELL_ROWS] = {};
  // Per-row counts of existing spells pin the table: rows 0 and 24 have none, and rows 9 and 18
  // lack their first spell. Tracks 20 and 27 map to boss-name entries 18 and 24.
  for (int r = 0; r < MENU_SPELL_ROWS; ++r)
    for (int s = 0; s < MENU_SPELLS; ++s) per_row[r] += g_spell_exists[r][s];
  const int expected[MENU_SPELL_ROWS] = {0, 1, 4, 4, 4, 4, 6, 6, 7, 3, 4, 4, 4,
                                         4, 4, 4, 5, 6, 7, 8, 3, 4, 4, 4, 0};
  for (int r = 0; r < MENU_SPELL_ROWS; ++r) EXPECT_EQ(per_row[r], expected[r]) << r;
  EXPECT_EQ(g_spell_exists[9][0], 0);
  EXPECT_EQ(g_spell_exists[18][0], 0);
  EXPECT_EQ(g_track_boss_names[20], 18);
  EXPECT_EQ(g_track_boss_names[27], 24);
}

}  // namespace
