// The developer screens: the stage editor, the loop tester and the developer
// stage select, opened from the title with the developer switch set.
#include <gtest/gtest.h>

#include "frame/build_settings.h"
#include "frame/game_state.h"
#include "frame/main_loop.h"
#include "frame/replay_files.h"
#include "frame/settings.h"
#include "objects/object.h"
#include "play/scenes.h"
#include "play/stage_control.h"
#include "tests/support/screen_steps.h"

namespace {

// Sets the developer switch for as long as the object lives, and clears it to 0 on leaving scope
// so later tests start without it.
struct DeveloperSwitch {
  DeveloperSwitch() { g_developer_switch = 1; }
  ~DeveloperSwitch() { g_developer_switch = 0; }
};

// Gives each logical button its own configuration bit, 0x10 shifted left by the button's number.
// The key presses below depend on this mapping to reach logical buttons 4 and 5.
void default_keys() {
  for (int n = 0; n < LOGICAL_BUTTONS; ++n) g_config[CONFIG_BUTTON_MAP + n] = 0x10 << n;
}

// The reference points into the object pool and is only meaningful while an editor object exists.
GameObject& editor() { return screen_of(OBJ_STAGE_EDITOR); }

// The extra frame after the release lets the release be seen before the next step, so two calls
// never merge into one long hold.
void hold(Harness& h, int key, int frames) {
  h.hold_key(key, true);
  h.run_frames(frames);
  h.hold_key(key, false);
  h.run_frames(1);
}

// Holds the keys together for one frame.
void chord(Harness& h, std::initializer_list<int> keys) {
  // release_all drops every held key, including any that were held before the chord.
  for (int k : keys) h.hold_key(k, true);
  h.run_frames(1);
  h.release_all();
  h.run_frames(1);
}

// Needs the developer switch. Opens the editor from the title, goes three rows down and confirms
// into row editing (var_a 1), then empties the whole spawn table so each test starts from blank
// rows.
void to_row_editing(Harness& h) {
  to_title_menu(h);
  default_keys();
  press(h, KEY_S);  // logical button 4
  ASSERT_GE(find_type(OBJ_STAGE_EDITOR), 0);
  for (int i = 0; i < 3; ++i) press(h, KEY_DOWN);
  press(h, KEY_Z);
  ASSERT_EQ(editor().var_a, 1);
  for (SpawnRow& row : g_spawn_table) row = {0, 0, 0};
}

// The first block runs before the switch object exists, so S and D must leave the title menu in
// charge.
TEST(DeveloperKeys, OnlyWithTheSwitch) {
  {
    Harness h;
    to_title_menu(h);
    default_keys();
    press(h, KEY_S);
    press(h, KEY_D);
    EXPECT_EQ(find_type(OBJ_STAGE_EDITOR), -1);
    EXPECT_EQ(find_type(OBJ_LOOP_TESTER), -1);
    EXPECT_GE(find_type(OBJ_TITLE_MENU), 0);
  }
  DeveloperSwitch on;
  Harness h;
  to_title_menu(h);
  default_keys();
  press(h, KEY_S);
  ASSERT_GE(find_type(OBJ_STAGE_EDITOR), 0);
  EXPECT_EQ(g_main_slot, find_type(OBJ_STAGE_EDITOR));
  EXPECT_EQ(find_type(OBJ_TITLE_MENU), -1);
  EXPECT_EQ(count_type(OBJ_TITLE_MENU_ITEM), 5) << "the rows stay until the editor is left";
  EXPECT_EQ(find_type(OBJ_PLAYER), -1) << "the player made for its snapshot is gone";
  EXPECT_EQ(g_stage, 1);
  EXPECT_EQ(g_current_scene, 10);
  h.run_frames(3);
  EXPECT_EQ(g_current_scene, 10) << "the editor keeps the stage's scene";
}

// Shift with Right steps by 10 and the stage is capped at 27. Trace: 2 goes to 12, then 22, then
// 32, which is held at 27.
TEST(StageEditor, MenuRowsAndLeaving) {
  DeveloperSwitch on;
  Harness h;
  to_title_menu(h);
  default_keys();
  press(h, KEY_S);
  press(h, KEY_LEFT);
  EXPECT_EQ(g_stage, 1) << "not below 1";
  press(h, KEY_RIGHT);
  EXPECT_EQ(g_stage, 2);
  EXPECT_EQ(g_requested_scene, 11);
  chord(h, {KEY_LSHIFT, KEY_RIGHT});
  EXPECT_EQ(g_stage, 12);
  chord(h, {KEY_LSHIFT, KEY_RIGHT});
  chord(h, {KEY_LSHIFT, KEY_RIGHT});
  EXPECT_EQ(g_stage, 27);
  for (int i = 0; i < 3; ++i) press(h, KEY_DOWN);
  chord(h, {KEY_LSHIFT, KEY_RIGHT});
  press(h, KEY_RIGHT);
  EXPECT_EQ(editor().x, 11);
  press(h, KEY_UP);
  press(h, KEY_UP);
  g_spawn_table[0] = {5, 6, 7};
  // Saves row 0 and then blanks it, so a later value of 5 can only come from the load.
  press(h, KEY_Z);  // row 1 saves "data27.dat"
  g_spawn_table[0] = {0, 0, 0};
  press(h, KEY_DOWN);
  press(h, KEY_Z);  // row 2 loads it back
  EXPECT_EQ(g_spawn_table[0].event, 5);
  EXPECT_EQ(g_spawn_table[0].y, 7);
  press(h, KEY_DOWN);
  press(h, KEY_DOWN);
  press(h, KEY_Z);
  EXPECT_EQ(find_type(OBJ_STAGE_EDITOR), -1);
  EXPECT_GE(find_type(OBJ_TITLE_MENU), 0);
}

// At the last row, Insert and Backspace only clear that row, because nothing lies past it to
// shift. In the middle, Insert moves rows 10 to 13 down to 11 to 14, and Backspace pulls them back
// up.
TEST(StageEditor, InsertBackspaceAndDeleteAtTheEnds) {
  DeveloperSwitch on;
  Harness h;
  to_row_editing(h);
  editor().store_c = 4999;
  g_spawn_table[4998] = {1, 1, 1};
  g_spawn_table[4999] = {2, 2, 2};
  press(h, KEY_INSERT);
  EXPECT_EQ(g_spawn_table[4999].event, 0) << "cleared";
  EXPECT_EQ(g_spawn_table[4998].event, 1) << "untouched";
  g_spawn_table[4999] = {2, 2, 2};
  press(h, KEY_BACK);
  EXPECT_EQ(g_spawn_table[4999].event, 0);
  EXPECT_EQ(g_spawn_table[4998].event, 1);

  editor().store_c = 10;
  for (int r = 8; r < 14; ++r) g_spawn_table[r] = {r, r, r};
  press(h, KEY_INSERT);
  EXPECT_EQ(g_spawn_table[10].event, 0);
  EXPECT_EQ(g_spawn_table[11].event, 10);
  EXPECT_EQ(g_spawn_table[14].event, 13);
  press(h, KEY_BACK);  // undoes the insert
  EXPECT_EQ(g_spawn_table[9].event, 9);
  EXPECT_EQ(g_spawn_table[10].event, 10);
  EXPECT_EQ(g_spawn_table[13].event, 13);
  EXPECT_EQ(g_spawn_table[14].event, 0);
  // Delete blanks the cursor row in place; row 11 keeps its own entry.
  press(h, KEY_DELETE);
  EXPECT_EQ(g_spawn_table[10].event, 0);
  EXPECT_EQ(g_spawn_table[11].event, 11);
  editor().store_c = 4950;
  for (int r = 4940; r < 5000; ++r) g_spawn_table[r] = {1, 0, 0};
  // Shift with Delete clears from the cursor to the end of the table, here rows 4950 to 4999.
  chord(h, {KEY_LSHIFT, KEY_DELETE});
  EXPECT_EQ(g_spawn_table[4949].event, 1);
  EXPECT_EQ(g_spawn_table[4950].event, 0);
  EXPECT_EQ(g_spawn_table[4999].event, 0) << "as far as the last row";
}

// Space writes the code held in x into empty rows only. Shift with Space covers five rows, 20
// apart, starting at the cursor: rows 100, 120, 140, 160 and 180.
TEST(StageEditor, SpaceFillsEmptyRowsOfItsSeries) {
  DeveloperSwitch on;
  Harness h;
  to_row_editing(h);
  editor().x = 7;
  editor().store_c = 100;
  g_spawn_table[100] = {3, 30, 40};
  press(h, KEY_SPACE);
  EXPECT_EQ(g_spawn_table[100].event, 3) << "alone on a used row: nothing";
  editor().store_c = 101;
  press(h, KEY_SPACE);
  EXPECT_EQ(g_spawn_table[101].event, 7);
  EXPECT_GE(g_spawn_table[101].x, -640);
  EXPECT_LE(g_spawn_table[101].x, 1279);

  editor().store_c = 100;
  chord(h, {KEY_LSHIFT, KEY_SPACE});
  EXPECT_EQ(g_spawn_table[100].event, 3) << "used rows stay";
  for (int k = 1; k < 5; ++k) EXPECT_EQ(g_spawn_table[100 + 20 * k].event, 7) << k;
  EXPECT_EQ(g_spawn_table[200].event, 0) << "five rows only";

  editor().x = 0;
  editor().store_a = 11;
  editor().store_b = 22;
  // With Ctrl, a code of 0 overwrites used rows too, and the point comes from store_a and store_b.
  chord(h, {KEY_LCONTROL, KEY_SPACE});
  EXPECT_EQ(g_spawn_table[100].event, 0) << "code 0 writes every row of the series";
  EXPECT_EQ(g_spawn_table[120].x, 11) << "at the placing cursor";
  EXPECT_EQ(g_spawn_table[180].y, 22);

  editor().x = 9;
  editor().store_c = 4990;
  // From row 4990 the series would reach 5070, so only the rows inside the table are written.
  chord(h, {KEY_RSHIFT, KEY_SPACE});
  EXPECT_EQ(g_spawn_table[4990].event, 9) << "rows past the end are skipped";
}

// Up raises the row index. The first press moves one row, and held repeat starts after about a
// second. Right Shift with Up jumps 1000 rows. Home goes to 4999, where Up stays put, and End goes
// to 0.
TEST(StageEditor, HeldUpRepeatsAfterASecond) {
  DeveloperSwitch on;
  Harness h;
  to_row_editing(h);
  editor().store_c = 0;
  h.hold_key(KEY_UP, true);
  h.run_frames(30);
  EXPECT_EQ(editor().store_c, 1);
  h.run_frames(40);
  const int at = editor().store_c;
  EXPECT_GT(at, 1);
  EXPECT_LT(at, 15);
  h.run_frames(10);
  EXPECT_EQ(editor().store_c, at + 10) << "one row per frame";
  h.hold_key(KEY_UP, false);
  h.run_frames(1);
  chord(h, {KEY_RSHIFT, KEY_UP});
  EXPECT_EQ(editor().store_c, at + 10 + 1000);
  press(h, KEY_HOME);
  EXPECT_EQ(editor().store_c, 4999);
  press(h, KEY_UP);
  EXPECT_EQ(editor().store_c, 4999);
  press(h, KEY_END);
  EXPECT_EQ(editor().store_c, 0);
}

TEST(StageEditor, OneActionAFrameWhenKeysAreHeldTogether) {
  // Page Up held with up: the page moves once when pressed and once a frame
  // after the second of repeat; up adds nothing on top.
  DeveloperSwitch on;
  Harness h;
  to_row_editing(h);
  editor().store_c = 0;
  h.hold_key(KEY_PRIOR, true);
  h.hold_key(KEY_UP, true);
  h.run_frames(30);
  // One page is 20 rows.
  EXPECT_EQ(editor().store_c, 20) << "one page on the press";
  h.run_frames(50);
  const int at = editor().store_c;
  h.run_frames(10);
  EXPECT_EQ(editor().store_c, at + 10 * 20) << "one page a frame in the repeat";
  h.release_all();
  h.run_frames(1);
  // Page Up and Page Down held together: only the first acts.
  editor().store_c = 100;
  h.hold_key(KEY_PRIOR, true);
  h.hold_key(KEY_NEXT, true);
  h.run_frames(70);
  // More than five pages up from row 100 shows that Page Down never cancels Page Up.
  EXPECT_GT(editor().store_c, 100 + 20 * 5);
  h.release_all();
  h.run_frames(1);
}

// Shift with Z enters placing (var_a 2) with the cursor set to the row's x and y. Each held frame
// moves it one unit, and Up lowers y, so 200 becomes 198 after two frames. Z writes the point
// back.
TEST(StageEditor, PlacingAndThePreview) {
  DeveloperSwitch on;
  Harness h;
  to_row_editing(h);
  editor().store_c = 50;
  editor().x = 4;
  g_spawn_table[50] = {4, 100, 200};
  chord(h, {KEY_LSHIFT, KEY_Z});
  EXPECT_EQ(editor().var_a, 2);
  EXPECT_EQ(editor().store_a, 100) << "the cursor jumps to the row's point";
  hold(h, KEY_RIGHT, 5);
  EXPECT_EQ(editor().store_a, 105);
  hold(h, KEY_UP, 2);
  EXPECT_EQ(editor().store_b, 198);
  press(h, KEY_Z);
  EXPECT_EQ(editor().var_a, 1);
  EXPECT_EQ(g_spawn_table[50].x, 105);
  EXPECT_EQ(g_spawn_table[50].y, 198);

  editor().x = 0;
  press(h, KEY_Z);
  h.run_frames(1);
  // With code 0, Z ends placing at once and blanks the row's event.
  EXPECT_EQ(editor().var_a, 1) << "code 0 ends placing at once";
  EXPECT_EQ(g_spawn_table[50].event, 0);

  // The preview runs through the table and starts over.
  g_spawn_row = 4998;
  const int field = create_object(OBJ_ENEMY_A, 1000, 1000, 500);
  ASSERT_GE(field, 0);
  g_object_pool[field].collision_class = 2;
  // Two frames from row 4998 run past the end, which restarts the preview and removes objects with
  // a nonzero collision class.
  h.run_frames(2);
  EXPECT_LT(g_spawn_row, 3);
  EXPECT_EQ(g_object_pool[field].type, 0) << "the field is cleared when it starts over";
  press(h, KEY_X);
  EXPECT_EQ(editor().var_a, 0);
}

// The steps add up: Left Shift adds 100, Right Shift adds 10000, and both together add another
// 1000000, so 1 + 100 + 10000 + 1000000 = 1010101. Stepping left from 5 stops at 0.
TEST(LoopTester, StepsAndNeverBelowZero) {
  DeveloperSwitch on;
  Harness h;
  to_title_menu(h);
  default_keys();
  press(h, KEY_D);  // logical button 5
  ASSERT_GE(find_type(OBJ_LOOP_TESTER), 0);
  EXPECT_EQ(count_type(OBJ_TITLE_MENU_ITEM), 5) << "the rows stay until the tester is left";
  GameObject& t = screen_of(OBJ_LOOP_TESTER);
  struct Case { std::initializer_list<int> keys; int step; } cases[] = {
      {{KEY_RIGHT}, 1},
      {{KEY_RIGHT, KEY_LSHIFT}, 101},
      {{KEY_RIGHT, KEY_RSHIFT}, 10001},
      {{KEY_RIGHT, KEY_LSHIFT, KEY_RSHIFT}, 1010101},
  };
  for (const Case& c : cases) {
    const int before = t.store_c;
    chord(h, c.keys);
    EXPECT_EQ(t.store_c - before, c.step);
  }
  t.store_c = 5;
  chord(h, {KEY_LEFT, KEY_LSHIFT, KEY_RSHIFT});
  EXPECT_EQ(t.store_c, 0);
  const int timer = t.timer;
  h.run_frames(2);
  // The timer advances 735 per frame while the tester idles.
  EXPECT_EQ(t.timer, timer + 2 * 735);
  h.hold_key(KEY_Z, true);
  h.run_frames(1);
  EXPECT_EQ(t.timer, 0) << "playing from the start position";
  h.hold_key(KEY_Z, false);
  h.run_frames(1);
  press(h, KEY_DOWN);
  press(h, KEY_Z);
  EXPECT_EQ(find_type(OBJ_LOOP_TESTER), -1);
}

// Up from the top row wraps to row 27, the leave row. Row 19 starts stage 99 regardless of course
// 0, with the controller's mirrored value set to 1.
TEST(DeveloperStageSelect, HiddenStagesStartWithoutTheLock) {
  DeveloperSwitch on;
  Harness h;
  to_title_menu(h);
  open_title_row(h, TITLE_STAGE_SELECT);
  GameObject& s = screen_of(OBJ_STAGE_SELECT);
  press(h, KEY_UP);
  EXPECT_EQ(s.y, 27) << "the leave row of the developer list";
  g_course = 0;
  while (s.y != 19) press(h, KEY_UP);
  press(h, KEY_Z);
  EXPECT_EQ(g_stage, 99);
  ASSERT_GE(g_stage_controller_slot, 0);
  EXPECT_EQ(g_object_pool[g_stage_controller_slot].mirrored, 1);
}

}  // namespace
