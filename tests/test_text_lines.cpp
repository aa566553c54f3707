// Glyph-letter text lines: the letters' cells, how a letter follows its line
// and frees itself, full pools, the closing-text script, and stage 97 played
// headless from its start to the game over screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "frame/game_state.h"
#include "frame/main_loop.h"
#include "frame/reset.h"
#include "objects/object.h"
#include "stages/stage_events.h"
#include "stages/text_lines.h"
#include "tests/support/harness.h"

namespace {

class TextLines : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(h_.start(), 0);
    clear_objects_except(-1);
    g_focal_depth = 40;
    g_spawn_depth = 800;
    g_game_state = PLAY_RUNNING;
  }
  void TearDown() override { clear_objects_except(-1); }
  static std::vector<int> slots_of(int type) {
    std::vector<int> out;
    for (int s = 0; s < OBJECT_POOL_SIZE; ++s)
      if (g_object_pool[s].type == type) out.push_back(s);
    return out;
  }
  static std::vector<int> letters_of(int line) {
    std::vector<int> out;
    for (int s : slots_of(OBJ_LETTER))
      if (g_object_pool[s].var_b == line) out.push_back(s);
    return out;
  }
  // Leaves exactly `room` free slots.
  static void leave_room(int room) {
    for (int s = room; s < OBJECT_POOL_SIZE; ++s) g_object_pool[s].type = OBJ_HUD;
  }
  Harness h_;
};

TEST_F(TextLines, LettersSitInTheirCells) {
  struct Case {
    bool big;
    int cells, cell, dx;
  } cases[] = {
      {true, 1, 1, 0},       // a single big cell is the line's centre
      {true, 14, 1, -884},   // big rows are centred on the line
      {true, 14, 14, 884},
      {true, 13, 7, 0},
      {true, 4, 1, -204},
      {false, 5, 1, 0},      // small rows start at the centre...
      {false, 1, 23, 1232},  // ...whatever count is passed
      {false, 99, 23, 1232},
  };
  const int line = start_text_line(LINE_MIDDLE);
  ASSERT_GE(line, 0);
  for (const Case& c : cases) {
    clear_objects_except(line);
    if (c.big)
      spawn_big_letter(line, 17, c.cells, c.cell, 0, 0);
    else
      spawn_small_letter(line, 45, c.cells, c.cell, 290, 3);
    const std::vector<int> letters = letters_of(line);
    ASSERT_EQ(letters.size(), 1u);
    const GameObject& l = g_object_pool[letters[0]];
    EXPECT_EQ(l.store_a, c.dx) << c.big << " " << c.cells << "/" << c.cell;
    EXPECT_EQ(l.store_b, c.big ? 0 : 290);
    EXPECT_EQ(l.store_c, c.big ? 0 : 3);
    EXPECT_EQ(l.anim_base, c.big ? 17 : 45);
    // Not updated yet: in front of the focal plane and clear, so not drawn.
    EXPECT_EQ(l.z, 0);
    EXPECT_EQ(l.alpha, 0);
  }
}

TEST_F(TextLines, TextsLeaveWordGapsAndUseTheirAlphabet) {
  const int line = start_text_line(LINE_TOP);
  spawn_big_text(line, "AB C");
  spawn_small_text(line, "W( ?", 200);  // "?" has no small glyph: left out
  std::vector<int> letters = letters_of(line);
  ASSERT_EQ(letters.size(), 5u);
  struct Want {
    int glyph, dx, dy;
  } want[] = {{11, -204, 0}, {12, -68, 0}, {13, 204, 0}, {40 + 14, 0, 200}, {40 + 15, 56, 200}};
  for (size_t i = 0; i < letters.size(); ++i) {
    EXPECT_EQ(g_object_pool[letters[i]].anim_base, want[i].glyph) << i;
    EXPECT_EQ(g_object_pool[letters[i]].store_a, want[i].dx) << i;
    EXPECT_EQ(g_object_pool[letters[i]].store_b, want[i].dy) << i;
  }
}

TEST_F(TextLines, LetterFollowsItsLineAndCopiesItsLook) {
  const int line = start_text_line(LINE_MIDDLE);
  spawn_big_letter(line, 3, 5, 2, 0, 7);
  const int letter = letters_of(line)[0];
  GameObject& l = g_object_pool[line];
  l.x = 1000;
  l.y = 640;
  l.z = 90;
  l.heading = 50;
  l.scale = 1.75;
  l.rotation = 33;
  l.alpha = 140;
  l.blend_mode = 2;
  l.mirrored = 1;
  EXPECT_EQ(update_text_letter(letter), 0);
  const GameObject& t = g_object_pool[letter];
  EXPECT_EQ(t.x, 1000 - 136);
  EXPECT_EQ(t.y, 640);
  EXPECT_EQ(t.z, 97);
  EXPECT_EQ(t.heading, 50);
  EXPECT_DOUBLE_EQ(t.scale, 1.75);
  EXPECT_EQ(t.rotation, 33);
  EXPECT_EQ(t.alpha, 140);
  EXPECT_EQ(t.blend_mode, 2);
  EXPECT_EQ(t.mirrored, 0) << "the line's mirror flag is not copied";
  EXPECT_EQ(t.anim_frame, 0);
}

TEST_F(TextLines, LettersGoWhenTheirLineIsGone) {
  const int line = start_text_line(LINE_MIDDLE);
  for (int cell = 1; cell <= 40; ++cell) spawn_big_letter(line, 1, 40, cell, 0, 0);
  const std::vector<int> letters = letters_of(line);
  ASSERT_EQ(letters.size(), 40u);

  // Another text line in the slot is followed: only the type is looked at.
  GameObject& reused = g_object_pool[line];
  init_game_object(reused);
  reused.type = OBJ_TEXT_LINE;
  reused.z = 100;
  EXPECT_EQ(update_text_letter(letters[0]), 0);
  EXPECT_EQ(g_object_pool[letters[0]].z, 100);

  // Any other type, or a free slot, frees every letter at its next update.
  g_object_pool[line].type = OBJ_ENEMY_A;
  EXPECT_EQ(update_text_letter(letters[0]), -1);
  g_object_pool[line].type = 0;
  for (int s : letters) update_text_letter(s);
  EXPECT_TRUE(slots_of(OBJ_LETTER).empty());

  // A letter that names no slot at all frees itself too.
  clear_objects_except(-1);
  const int stray = create_object(OBJ_LETTER, 0, 0, 0);
  g_object_pool[stray].var_b = 5000;
  EXPECT_EQ(update_text_letter(stray), -1);
  EXPECT_EQ(g_object_pool[stray].type, 0);
}

TEST_F(TextLines, FullPoolLosesLinesWithTheirLettersOrSingleLetters) {
  leave_room(0);
  EXPECT_EQ(spawn_stage97_event(0), -1);
  EXPECT_TRUE(slots_of(OBJ_TEXT_LINE).empty());
  EXPECT_TRUE(slots_of(OBJ_LETTER).empty());

  clear_objects_except(-1);
  leave_room(5);  // the line and four of its twelve letters
  EXPECT_EQ(spawn_stage97_event(0), -1);
  ASSERT_EQ(slots_of(OBJ_TEXT_LINE).size(), 1u);
  EXPECT_EQ(letters_of(slots_of(OBJ_TEXT_LINE)[0]).size(), 4u);
}

TEST_F(TextLines, ClosingTextScript) {
  struct Case {
    int entry, result, lines, letters;
  } cases[] = {
      {0, -1, 1, 12},  // made its line, still -1: only the end is reported
      {1, -1, 0, 0},
      {2, 99, 0, 0},
      {3, -1, 0, 0},
      {-1, -1, 0, 0},
  };
  for (const Case& c : cases) {
    clear_objects_except(-1);
    EXPECT_EQ(spawn_stage97_event(c.entry), c.result) << c.entry;
    const std::vector<int> lines = slots_of(OBJ_TEXT_LINE);
    ASSERT_EQ(static_cast<int>(lines.size()), c.lines) << c.entry;
    EXPECT_EQ(static_cast<int>(slots_of(OBJ_LETTER).size()), c.letters) << c.entry;
    if (c.lines == 0) continue;
    const GameObject& l = g_object_pool[lines[0]];
    EXPECT_EQ(l.x, 1280);
    EXPECT_EQ(l.y, -3000);
    EXPECT_EQ(l.z, 720);
    EXPECT_EQ(l.program_pattern, 11);
    EXPECT_EQ(l.program_step, 39);
    EXPECT_EQ(l.program_wait, 1);
    // Twelve letters in fourteen cells, centred: the outer cells are used.
    int lo = 0, hi = 0;
    for (int s : letters_of(lines[0])) {
      lo = std::min(lo, g_object_pool[s].store_a);
      hi = std::max(hi, g_object_pool[s].store_a);
    }
    EXPECT_EQ(lo, -884);
    EXPECT_EQ(hi, 884);
  }
  g_stage = 97;
  EXPECT_EQ(dispatch_spawn_event(2, 0, 0), 99);
}

// Stage 97 as the game plays it: the line flies in, holds for nine seconds
// and is freed with its letters; entry 2 ends the feed and the game over
// screen follows once nothing with a collision class is left.
TEST(ClosingText, PlayedHeadlessToTheGameOver) {
  Harness h;
  ASSERT_EQ(h.start(), 0);
  g_stage = 97;
  start_stage(-1, 1);
  int line = -1, landed_at = -1, stopped_y = 0, freed_at = -1, letters_gone_at = -1;
  bool letters_on_line = false;
  const bool over = h.run_until(1500, [&] {
    for (int s = 0; s < OBJECT_POOL_SIZE && line < 0; ++s)
      if (g_object_pool[s].type == OBJ_TEXT_LINE) line = s;
    if (line >= 0 && freed_at < 0) {
      const GameObject& l = g_object_pool[line];
      if (l.type != OBJ_TEXT_LINE) {
        freed_at = h.frames_run;
      } else {
        const int updates = l.age - 1;
        if (landed_at < 0 && l.z == g_focal_depth) landed_at = updates;
        if (updates == 200) {
          stopped_y = l.y;
          letters_on_line = true;
          int n = 0;
          for (const GameObject& o : g_object_pool) {
            if (o.type != OBJ_LETTER || o.var_b != line) continue;
            ++n;
            letters_on_line = letters_on_line && o.z == l.z && o.y == l.y && o.x == l.x + o.store_a &&
                              o.alpha == 255;
          }
          letters_on_line = letters_on_line && n == 12;
        }
      }
    }
    if (freed_at >= 0 && letters_gone_at < 0) {
      bool any = false;
      for (const GameObject& o : g_object_pool) any = any || o.type == OBJ_LETTER;
      if (!any) letters_gone_at = h.frames_run;
    }
    return g_main_slot >= 0 && g_object_pool[g_main_slot].type == OBJ_GAME_OVER;
  });
  ASSERT_TRUE(over);
  ASSERT_GE(line, 0);
  EXPECT_EQ(landed_at, 114) << "lands on the focal plane in its 114th update";
  EXPECT_GT(stopped_y, 800) << "stops short of its row: the integer speeds fall short";
  EXPECT_LE(stopped_y, 960);
  EXPECT_TRUE(letters_on_line);
  EXPECT_GE(freed_at, 655);
  EXPECT_LE(freed_at, 657);
  EXPECT_LE(letters_gone_at - freed_at, 1) << "letters outlive the line by a frame at most";
  // The end entry comes 720 frames after the set-up; nothing holds it up.
  EXPECT_GE(h.frames_run, 720);
  EXPECT_LE(h.frames_run, 725);
}

}  // namespace
