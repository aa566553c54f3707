// The first screens driven through the real game: the logo, the course
// select, the title with its menu, hidden sequences and attract demo, and the
// stage selects.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstdint>
#include <set>
#include <string>

#include "bosses/cutin.h"
#include "frame/game_state.h"
#include "frame/input.h"
#include "frame/main_loop.h"
#include "frame/settings.h"
#include "frame/sound.h"
#include "kit/kit.h"
#include "objects/object.h"
#include "play/scenes.h"
#include "tests/support/harness.h"
#include "tests/support/screen_steps.h"

namespace {

// The live title menu object as screen_of finds it; the tests read its var_a (the menu has
// appeared) and var_b (cursor row).
GameObject& title() { return screen_of(OBJ_TITLE_MENU); }

void press_sequence(Harness& h, const HiddenSequence& s) {
  // Sequence codes 1 to 4 index this table, and slot 0 is never used; the HiddenSequences test
  // checks every code lies in that range.
  static const int keys[5] = {0, KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT};
  for (int i = 0; i < s.length; ++i) press(h, keys[s.codes[i]]);
}

TEST(TitleFlow, LogoCourseSelectTitleAndAGameOnCourseOne) {
  Harness h;
  ASSERT_EQ(h.start(), 0);
  EXPECT_EQ(g_course, 2);
  // The logo fades in and out by itself, then hands over with nothing left.
  h.run_frames(100);
  uint32_t logo = 0;
  // This ORs the RGB bits of every fourth pixel along row 120; any nonzero result shows something
  // was drawn there.
  for (int x = 60; x < 260; x += 4) logo |= h.pixel(x, 120) & 0xffffff;
  EXPECT_NE(logo, 0u) << "the logo picture shows";
  ASSERT_TRUE(h.run_until(400, [] { return find_type(OBJ_COURSE_SELECT) >= 0; }));
  EXPECT_GT(h.frames_run, 240);
  EXPECT_EQ(find_type(OBJ_LOGO), -1);
  EXPECT_EQ(live_objects(), 1);
  EXPECT_EQ(g_main_slot, find_type(OBJ_COURSE_SELECT));

  h.run_frames(2);  // the title scene is loaded: the course names show
  uint32_t lit = 0;
  for (int x = 104; x < 200; ++x)
    for (int y = 148; y < 157; ++y) lit |= h.pixel(x, y) & 0xffffff;
  EXPECT_NE(lit, 0u) << "the course names are drawn";

  // Four courses wrap both ways. From 2, down gives 3 and then 0; up gives 3, 2 and then 1.
  struct Step { int key; int course; } steps[] = {
      {KEY_DOWN, 3}, {KEY_DOWN, 0}, {KEY_UP, 3}, {KEY_UP, 2}, {KEY_UP, 1}};
  for (const Step& s : steps) {
    press(h, s.key);
    EXPECT_EQ(g_course, s.course);
  }
  // A held direction moves once.
  h.hold_key(KEY_DOWN, true);
  h.run_frames(5);
  h.hold_key(KEY_DOWN, false);
  h.run_frames(1);
  // The held down moved the cursor once, from 1 to 2, and the press that follows returns it to
  // course 1.
  EXPECT_EQ(g_course, 2);
  press(h, KEY_UP);

  press(h, KEY_X);  // either button leaves
  ASSERT_GE(find_type(OBJ_TITLE_MENU), 0);
  EXPECT_EQ(find_type(OBJ_COURSE_SELECT), -1);
  EXPECT_EQ(g_course, 1);
  EXPECT_EQ(title().var_a, 0);
  // The wait: the menu shows 240 frames after the title starts.
  const int waited_from = h.frames_run - 1;
  ASSERT_TRUE(h.run_until(300, [] { return title().var_a == 1; }));
  EXPECT_NEAR(h.frames_run - waited_from, 240, 1);
  EXPECT_EQ(count_type(OBJ_TITLE_MENU_ITEM), 5);
  h.run_frames(1);
  uint32_t top = 0;
  for (int x = 0; x < 320; x += 4) top |= h.pixel(x, 40) & 0xffffff;
  EXPECT_NE(top, 0u) << "the title logo shows";

  // The cursor wraps both ways; left and right only sound.
  struct Move { int key; int row; } moves[] = {
      {KEY_UP, 4}, {KEY_DOWN, 0}, {KEY_DOWN, 1}, {KEY_LEFT, 1}, {KEY_RIGHT, 1}, {KEY_UP, 0}};
  for (const Move& m : moves) {
    KitClearSoundStarts();
    press(h, m.key);
    EXPECT_EQ(title().var_b, m.row) << m.key;
    EXPECT_TRUE(se_started(SE_CURSOR)) << m.key;
  }
  h.run_frames(20);
  for (const GameObject& o : g_object_pool)
    if (o.type == OBJ_TITLE_MENU_ITEM) {
      // With the cursor on row 0, the item whose anim_base is 0 is marked and opaque, and the
      // other items settle at alpha 105.
      EXPECT_EQ(o.var_a, o.anim_base == 0 ? 1 : 0);
      EXPECT_EQ(o.alpha, o.anim_base == 0 ? 255 : 105);
    }

  press(h, KEY_Z);  // row 0 on course 1: stage 21, not recorded
  EXPECT_EQ(g_stage, 21);
  EXPECT_GE(find_type(OBJ_STAGE_CONTROLLER), 0);
  EXPECT_EQ(find_type(OBJ_TITLE_MENU), -1);
  EXPECT_EQ(g_replay_state, REPLAY_OFF);
}

TEST(TitleFlow, LogoCutShortInItsFirstFrameAndTitleWaitSkipped) {
  Harness h;
  ASSERT_EQ(h.start(), 0);
  // Holding X during the very first frame ends the logo at once, leaving the course select as the
  // only object.
  h.hold_key(KEY_X, true);
  h.run_frames(1);
  h.hold_key(KEY_X, false);
  EXPECT_EQ(find_type(OBJ_LOGO), -1);
  EXPECT_EQ(live_objects(), 1);
  EXPECT_GE(find_type(OBJ_COURSE_SELECT), 0);
  h.run_frames(1);
  press(h, KEY_Z);
  ASSERT_GE(find_type(OBJ_TITLE_MENU), 0);
  h.run_frames(10);
  EXPECT_EQ(title().var_a, 0);
  press(h, KEY_Z);
  EXPECT_EQ(title().var_a, 1) << "the shot button skips the wait";
}

TEST(TitleFlow, StageSelectStartsARecordedGameAndRefusesLockedStages) {
  Harness h;
  to_title_menu(h);
  press(h, KEY_DOWN);
  press(h, KEY_Z);
  int select = find_type(OBJ_STAGE_SELECT);
  ASSERT_GE(select, 0);
  EXPECT_EQ(g_main_slot, select);
  EXPECT_EQ(find_type(OBJ_TITLE_MENU), -1);
  EXPECT_EQ(count_type(OBJ_TITLE_MENU_ITEM), 0);
  EXPECT_EQ(g_current_scene, 10) << "the stage's moving floor";
  EXPECT_EQ(g_scroll_z, 3);
  h.run_frames(1);
  uint32_t label = 0;
  for (int x = 16; x < 51; ++x)
    for (int y = 24; y < 33; ++y) label |= h.pixel(x, y) & 0xffffff;
  EXPECT_NE(label, 0u) << "the first stage row is drawn";
  EXPECT_EQ(h.pixel(5, 28) & 0xffffff, 0x010000u) << "on the near-black box";

  // Up from the first row goes to the leave row, down brings it back.
  press(h, KEY_UP);
  EXPECT_EQ(g_object_pool[select].y, 25);
  press(h, KEY_DOWN);
  EXPECT_EQ(g_object_pool[select].y, 0);

  g_stage_clears[0] = -1;  // stage 1 locked
  KitClearSoundStarts();
  h.hold_key(KEY_Z, true);
  h.run_frames(1);
  EXPECT_TRUE(se_started(SE_REFUSE));
  EXPECT_EQ(find_type(OBJ_STAGE_SELECT), select);
  // Still held on the open row below: a new press is needed.
  press(h, KEY_DOWN);
  h.run_frames(3);
  EXPECT_EQ(find_type(OBJ_STAGE_SELECT), select);
  h.hold_key(KEY_Z, false);
  h.run_frames(1);
  // Row 2 starts stage 3, since each row n starts stage n + 1.
  press(h, KEY_DOWN);
  press(h, KEY_Z);
  EXPECT_EQ(find_type(OBJ_STAGE_SELECT), -1);
  EXPECT_EQ(g_stage, 3);
  EXPECT_GE(find_type(OBJ_STAGE_CONTROLLER), 0);
  EXPECT_TRUE(g_replay_state == REPLAY_START_RECORDING || g_replay_state == REPLAY_RECORDING);
}

TEST(TitleFlow, StageSelectLeavesToTheMenu) {
  Harness h;
  to_title_menu(h, 1);  // course 1: five extra stages
  press(h, KEY_DOWN);
  press(h, KEY_Z);
  int select = find_type(OBJ_STAGE_SELECT);
  ASSERT_GE(select, 0);
  press(h, KEY_UP);
  EXPECT_EQ(g_object_pool[select].y, 5);
  press(h, KEY_Z);
  EXPECT_EQ(find_type(OBJ_STAGE_SELECT), -1);
  ASSERT_GE(find_type(OBJ_TITLE_MENU), 0);
  h.run_frames(1);
  EXPECT_EQ(title().var_a, 1) << "back to the menu without the wait";
}

TEST(TitleFlow, IdleTitleStartsTheDemoAndAMissingDemoComesBack) {
  Harness h;
  std::filesystem::remove(h.work_dir + "/demo2");  // the link to the data's demos
  to_title_menu(h);
  EXPECT_EQ(g_demo_index, 0);
  // KEY_C does not reset the idle timer, so the demo still starts on schedule.
  press(h, KEY_C);  // buttons other than the directions do not count
  for (int demo = 0; demo < 2; ++demo) {
    // 601 frames without a direction press.
    ASSERT_TRUE(h.run_until(700, [] { return title().timer == 600; }));
    // At timer 600 the index has not moved yet; it advances on the next frame, and one frame later
    // the title has already returned.
    EXPECT_EQ(g_demo_index, demo);
    h.run_frames(1);
    EXPECT_EQ(g_demo_index, demo + 1);
    h.run_frames(1);
    // No demo in the data: the replay select goes straight back.
    EXPECT_EQ(find_type(OBJ_REPLAY_SELECT), -1);
    ASSERT_GE(find_type(OBJ_TITLE_MENU), 0);
    EXPECT_EQ(g_running, 1);
    EXPECT_EQ(g_replay_state, REPLAY_OFF);
    h.run_frames(1);
    EXPECT_EQ(title().var_a, 1);
  }
}

TEST(HiddenSequences, NoneEndsWithAnother) {
  for (int a = 0; a < SEQ_COUNT; ++a)
    for (int b = 0; b < SEQ_COUNT; ++b) {
      if (a == b) continue;
      const HiddenSequence& x = g_hidden_sequences[a];
      const HiddenSequence& y = g_hidden_sequences[b];
      if (y.length > x.length) continue;
      // This compares codes from the last one backwards, so it detects any sequence that is a
      // suffix of a longer or equal one.
      bool ends_with = true;
      for (int i = 0; i < y.length; ++i)
        ends_with &= x.codes[x.length - 1 - i] == y.codes[y.length - 1 - i];
      EXPECT_FALSE(ends_with) << a << " ends with " << b;
    }
  const int lengths[SEQ_COUNT] = {18, 4, 8, 16, 8};
  for (int a = 0; a < SEQ_COUNT; ++a) {
    EXPECT_EQ(g_hidden_sequences[a].length, lengths[a]);
    for (int i = 0; i < g_hidden_sequences[a].length; ++i) {
      EXPECT_GE(g_hidden_sequences[a].codes[i], 1);
      EXPECT_LE(g_hidden_sequences[a].codes[i], 4);
    }
  }
}

TEST(HiddenSequences, CreditsOnceEachAndVoice) {
  Harness h;
  to_title_menu(h);
  g_start_credits = 9;
  press_sequence(h, g_hidden_sequences[SEQ_MORE_CREDITS]);
  // Credits go from 9 to 20, and a cut-in appears one step in front of the focal plane.
  EXPECT_EQ(g_start_credits, 20);
  int cutin = find_type(OBJ_CUTIN);
  ASSERT_GE(cutin, 0);
  EXPECT_EQ(g_object_pool[cutin].var_a, CUTIN_TITLE);
  EXPECT_EQ(g_object_pool[cutin].layer, 2000);
  EXPECT_EQ(g_object_pool[cutin].z, g_focal_depth - 1);
  EXPECT_EQ(g_input_history[0], DIR_NONE) << "the presses cannot match again";
  KitClearSoundStarts();
  press_sequence(h, g_hidden_sequences[SEQ_MORE_CREDITS]);
  // Repeating the first sequence starts no extend sound once credits are already at 20; the second
  // sequence raises them to 99.
  EXPECT_FALSE(se_started(SE_EXTEND)) << "reached already";
  press_sequence(h, g_hidden_sequences[SEQ_MOST_CREDITS]);
  EXPECT_EQ(g_start_credits, 99);
  EXPECT_TRUE(se_started(SE_EXTEND));

  const int voice = g_voice_on;
  press_sequence(h, g_hidden_sequences[SEQ_VOICE]);
  EXPECT_EQ(g_voice_on, voice ? 0 : 1);
  EXPECT_EQ(find_type(OBJ_TITLE_MENU) >= 0, true);
}

TEST(HiddenSequences, MusicRoomAndReplaySelectOpen) {
  struct Case { int sequence; int screen; } cases[] = {
      {SEQ_MUSIC_ROOM, OBJ_MUSIC_ROOM}, {SEQ_REPLAY_SELECT, OBJ_REPLAY_SELECT}};
  for (const Case& c : cases) {
    Harness h;
    to_title_menu(h);
    press_sequence(h, g_hidden_sequences[c.sequence]);
    EXPECT_EQ(find_type(OBJ_TITLE_MENU), -1) << c.screen;
    EXPECT_EQ(g_main_slot, find_type(c.screen)) << c.screen;
    EXPECT_EQ(g_current_scene, 10);
    // The menu rows are left behind (unseen in the stage scene) until the
    // screen is left, which frees every other object.
    EXPECT_EQ(count_type(OBJ_TITLE_MENU_ITEM), 5);
    h.run_frames(30);
    EXPECT_EQ(count_type(OBJ_TITLE_MENU_ITEM), 5);
    press(h, KEY_UP);  // to the leave row
    press(h, KEY_Z);
    ASSERT_GE(find_type(OBJ_TITLE_MENU), 0) << c.screen;
    h.run_frames(2);
    EXPECT_EQ(count_type(OBJ_TITLE_MENU_ITEM), 5) << "only the new title's rows";
  }
}

TEST(TitleFlow, QuitRowEndsTheProgram) {
  Harness h;
  to_title_menu(h);
  // Up from row 0 wraps to the last row, and confirming it stops the main loop.
  press(h, KEY_UP);
  press(h, KEY_Z);
  EXPECT_EQ(g_running, 0);
}

}  // namespace
