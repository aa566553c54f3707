// The music room and the spell history, driven through the real game.
#include <gtest/gtest.h>

#include <filesystem>

#include "bosses/cutin.h"
#include "frame/game_state.h"
#include "frame/graphics.h"
#include "frame/main_loop.h"
#include "frame/settings.h"
#include "frame/sound.h"
#include "objects/object.h"
#include "play/scenes.h"
#include "tests/support/screen_steps.h"

namespace {

// The music room's screen object: y is its cursor row, and var_a holds the pool slot of the
// picture on show, or -1 when none is shown.
GameObject& room() { return screen_of(OBJ_MUSIC_ROOM); }

// Enters the room from the title menu by typing the hidden sequence: each code in it indexes keys,
// so codes 1 to 4 press up, down, left and right.
void to_music_room(Harness& h) {
  to_title_menu(h);
  const HiddenSequence& s = g_hidden_sequences[SEQ_MUSIC_ROOM];
  static const int keys[5] = {0, KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT};
  for (int i = 0; i < s.length; ++i) press(h, keys[s.codes[i]]);
  ASSERT_GE(find_type(OBJ_MUSIC_ROOM), 0);
  h.run_frames(1);
}

// Presses one step at a time toward row; the direction comes from the sign of the difference, so
// going from row 0 to row 7 takes seven presses of down.
void to_row(Harness& h, int row) {
  while (room().y != row) press(h, room().y < row ? KEY_DOWN : KEY_UP);
}

// Presses the shot button and reads the music request of that frame.
int choose(Harness& h) {
  // The key is held for exactly one frame so that the request read below belongs to that frame.
  // The release frame lets the next call register as a fresh press.
  h.hold_key(KEY_Z, true);
  h.run_frames(1);
  const int request = g_music_request;
  h.hold_key(KEY_Z, false);
  h.run_frames(1);
  return request;
}

// Trusts var_a only when it is inside the pool and that slot still holds a cutin. A stale or -1
// value therefore gives -1 and never indexes the pool.
int picture() {
  const int p = room().var_a;
  if (p < 0 || p >= OBJECT_POOL_SIZE || g_object_pool[p].type != OBJ_CUTIN) return -1;
  return p;
}

TEST(MusicRoom, RowsPlayWhatWasHeardAndPicturesNeedTheFinalBoss) {
  Harness h;
  to_music_room(h);
  EXPECT_EQ(room().var_a, -1);
  // Up from row 0 wraps to row 28, the last row, and down from there wraps back to row 0.
  press(h, KEY_UP);
  EXPECT_EQ(room().y, 28);
  press(h, KEY_DOWN);
  EXPECT_EQ(room().y, 0);

  // Only rows 1, 2 and 6 count as heard. The final boss clear count at index 1 belongs to level 1,
  // and it starts at zero so that no picture is allowed.
  for (int& heard : g_music_heard) heard = 0;
  g_music_heard[1] = g_music_heard[2] = 1;
  g_music_heard[6] = 1;
  g_play_data[PLAY_FINAL_BOSS_CLEARS + 1] = 0;
  to_row(h, 7);
  EXPECT_EQ(choose(h), -1) << "never heard: nothing";
  to_row(h, 6);
  EXPECT_EQ(choose(h), 6);
  EXPECT_EQ(picture(), -1) << "no picture before the final boss fell on level 1";

  // Once the final boss has been cleared, choosing row 6 again plays it and opens a showcase
  // cutin. Its anim_base is the row, and it sits at layer 899.
  g_play_data[PLAY_FINAL_BOSS_CLEARS + 1] = 1;
  EXPECT_EQ(choose(h), 6);
  const int p = picture();
  ASSERT_GE(p, 0);
  EXPECT_EQ(g_object_pool[p].var_a, CUTIN_SHOWCASE);
  EXPECT_EQ(g_object_pool[p].anim_base, 6);
  EXPECT_EQ(g_object_pool[p].layer, 899);
  EXPECT_GT(g_graphics[KIND_CUTIN].width, 0);
  EXPECT_EQ(g_graphics[KIND_CUTIN].anchor, 1);

  // The second button moves the picture before and behind the text.
  press(h, KEY_X);
  // Each press of the second button switches the picture's layer between 899 and 901.
  EXPECT_EQ(g_object_pool[p].layer, 901);
  press(h, KEY_X);
  EXPECT_EQ(g_object_pool[p].layer, 899);
  EXPECT_GE(find_type(OBJ_MUSIC_ROOM), 0) << "the second button does not leave";
  press(h, KEY_DOWN);
  EXPECT_EQ(picture(), -1) << "a cursor move takes the picture away";
  EXPECT_EQ(g_object_pool[p].type, 0);
  // With no picture on show, the second button must leave the room's heading unchanged.
  const int heading = room().heading;
  press(h, KEY_X);
  EXPECT_EQ(room().heading, heading) << "nothing to move";

  // Rows 3 to 5 play once heard, but they bring no picture even after the final boss is cleared.
  for (int row : {3, 4, 5}) {
    g_music_heard[row] = 1;
    to_row(h, row);
    EXPECT_EQ(choose(h), row);
    EXPECT_EQ(picture(), -1) << row;
  }
}

TEST(MusicRoom, TypeTwentyThreeShowsItsFivePicturesInTurn) {
  Harness h;
  to_music_room(h);
  g_music_heard[BGM_BOSS21] = 1;
  g_play_data[PLAY_FINAL_BOSS_CLEARS + 1] = 1;
  to_row(h, BGM_BOSS21);
  // Each choice moves x on to the next of five pictures and wraps after 4, so a sixth choice shows
  // picture 1 again.
  const int expected[6] = {1, 2, 3, 4, 0, 1};
  for (int shown : expected) {
    choose(h);
    EXPECT_EQ(room().x, shown);
    EXPECT_GE(picture(), 0);
    EXPECT_EQ(count_type(OBJ_CUTIN), 1) << "the picture before is freed";
  }
}

// Deleting the picture's folder from the harness work dir makes loading fail. The music still
// plays, and no cutin object is left behind, neither from the room nor from a direct call.
TEST(MusicRoom, APictureThatCannotBeLoadedLeavesTheMusicWithoutAPicture) {
  Harness h;
  to_music_room(h);
  g_music_heard[24] = 1;
  g_play_data[PLAY_FINAL_BOSS_CLEARS + 1] = 1;
  // The folder of that picture is gone from the game's data.
  std::filesystem::remove(std::filesystem::path(h.work_dir) / "image2");
  to_row(h, 24);
  EXPECT_EQ(choose(h), 24) << "the music still plays";
  EXPECT_EQ(room().var_a, -1);
  EXPECT_EQ(count_type(OBJ_CUTIN), 0) << "no picture object without its picture";
  EXPECT_EQ(show_music_room_cutin(24, 0), -1);
  EXPECT_EQ(count_type(OBJ_CUTIN), 0);
}

TEST(MusicRoom, MainThemeAndLeaving) {
  Harness h;
  to_music_room(h);
  to_row(h, 1);
  EXPECT_EQ(choose(h), BGM_MAIN);
  EXPECT_NE(g_music_handles[0], -1);
  to_row(h, 0);
  choose(h);
  EXPECT_NE(KitIsSoundPlaying(g_music_handles[0]), 1) << "row 0 stops the music";
  // From row 0, up wraps to the last row, and Z on that row leaves for the title menu.
  press(h, KEY_UP);
  press(h, KEY_Z);
  EXPECT_EQ(find_type(OBJ_MUSIC_ROOM), -1);
  EXPECT_GE(find_type(OBJ_TITLE_MENU), 0);
}

TEST(SpellHistory, PagesErasingAndLeaving) {
  Harness h;
  to_title_menu(h);
  // With g_level at 1, the history opens on page 1.
  g_level = 1;
  open_title_row(h, TITLE_SPELL_HISTORY);
  ASSERT_GE(find_type(OBJ_SPELL_HISTORY), 0);
  GameObject& o = screen_of(OBJ_SPELL_HISTORY);
  EXPECT_EQ(o.y, 25) << "starts on its leave row";
  EXPECT_EQ(o.heading, 1) << "on the page of the current level";
  EXPECT_EQ(find_type(OBJ_TITLE_MENU), -1);

  // Two presses of up from leave row 25 reach row 23, the page row. There, right stops at page 2
  // and left stops at page 0, and each press sounds SE_CURSOR.
  press(h, KEY_UP);
  press(h, KEY_UP);
  EXPECT_EQ(o.y, 23);
  struct Step { int key; int page; } steps[] = {
      {KEY_RIGHT, 2}, {KEY_RIGHT, 2}, {KEY_LEFT, 1}, {KEY_LEFT, 0}, {KEY_LEFT, 0}};
  for (const Step& s : steps) {
    KitClearSoundStarts();
    press(h, s.key);
    EXPECT_EQ(o.heading, s.page);
    EXPECT_TRUE(se_started(SE_CURSOR)) << "also when the page stays";
  }
  // On row 22, x is kept within 0 to 7: nine presses of right end at 7.
  press(h, KEY_UP);
  press(h, KEY_LEFT);
  EXPECT_EQ(o.x, 0);
  for (int i = 0; i < 9; ++i) press(h, KEY_RIGHT);
  EXPECT_EQ(o.x, 7);

  // Every level gets a record, so the erase below can be seen to touch only the page on show, page
  // 0.
  for (int level = 0; level < SPELL_LEVELS; ++level) g_spell_records[level][5][2] = 100 + level;
  // Down twice from row 22 reaches row 24, the erase row.
  press(h, KEY_DOWN);
  press(h, KEY_DOWN);
  EXPECT_EQ(o.y, 24);
  press(h, KEY_Z);
  EXPECT_EQ(g_spell_records[0][5][2], 0) << "page 0 erased";
  EXPECT_EQ(g_spell_records[1][5][2], 101);
  EXPECT_EQ(g_spell_records[2][5][2], 102);
  press(h, KEY_X);
  EXPECT_EQ(find_type(OBJ_SPELL_HISTORY), -1);
  EXPECT_GE(find_type(OBJ_TITLE_MENU), 0);
}

}  // namespace
