// The replay select opened by its hidden sequence: saving, refusals and the
// way back.
#include <gtest/gtest.h>

#include "frame/game_state.h"
#include "frame/input.h"
#include "frame/main_loop.h"
#include "frame/replay_files.h"
#include "frame/settings.h"
#include "frame/sound.h"
#include "objects/object.h"
#include "play/scenes.h"
#include "tests/support/screen_steps.h"

namespace {

void to_replay_select(Harness& h) {
  to_title_menu(h);
  const HiddenSequence& s = g_hidden_sequences[SEQ_REPLAY_SELECT];
  static const int keys[5] = {0, KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT};
  for (int i = 0; i < s.length; ++i) press(h, keys[s.codes[i]]);
  ASSERT_GE(find_type(OBJ_REPLAY_SELECT), 0);
  h.run_frames(1);
}

TEST(ReplaySelect, NothingRecordedIsRefusedAndAnEmptySlotStartsNothing) {
  Harness h;
  to_replay_select(h);
  GameObject& s = screen_of(OBJ_REPLAY_SELECT);
  EXPECT_EQ(s.var_a, 1) << "the slot table was read";
  press(h, KEY_UP);
  EXPECT_EQ(s.y, 18);
  press(h, KEY_DOWN);
  EXPECT_EQ(s.y, 0);

  g_replay.header(REPLAY_STAGE) = 0;
  KitClearSoundStarts();
  press(h, KEY_Z);
  EXPECT_TRUE(se_started(SE_REPLAY_REFUSED));
  EXPECT_FALSE(se_started(SE_REPLAY_SAVED));

  // A game in the buffer, but slot 2 was never written: nothing plays.
  g_replay.header(REPLAY_STAGE) = 3;
  press(h, KEY_DOWN);
  press(h, KEY_X);
  EXPECT_GE(find_type(OBJ_REPLAY_SELECT), 0);
  EXPECT_EQ(find_type(OBJ_STAGE_CONTROLLER), -1);
  EXPECT_EQ(g_replay_state, REPLAY_OFF);

  press(h, KEY_UP);
  press(h, KEY_UP);
  EXPECT_EQ(s.y, 18);
  press(h, KEY_X);
  EXPECT_GE(find_type(OBJ_REPLAY_SELECT), 0) << "the second button does not leave";
  press(h, KEY_Z);
  EXPECT_EQ(find_type(OBJ_REPLAY_SELECT), -1);
  EXPECT_GE(find_type(OBJ_TITLE_MENU), 0);
}

TEST(ReplaySelect, SavesTheGameRecordedFromAStageSelectAndPlaysItBack) {
  Harness h;
  to_title_menu(h);
  open_title_row(h, TITLE_STAGE_SELECT);
  press(h, KEY_DOWN);
  press(h, KEY_Z);  // stage 2, recorded
  ASSERT_EQ(g_stage, 2);
  h.run_frames(30);
  EXPECT_EQ(g_replay_state, REPLAY_RECORDING);
  h.hold_key(KEY_F12, true);  // back to the title
  h.run_frames(1);
  h.hold_key(KEY_F12, false);
  h.run_frames(2);
  ASSERT_GE(find_type(OBJ_TITLE_MENU), 0);
  ASSERT_TRUE(h.run_until(300, [] { return screen_of(OBJ_TITLE_MENU).var_a == 1; }));
  h.run_frames(1);
  const HiddenSequence& s = g_hidden_sequences[SEQ_REPLAY_SELECT];
  static const int keys[5] = {0, KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT};
  for (int i = 0; i < s.length; ++i) press(h, keys[s.codes[i]]);
  ASSERT_GE(find_type(OBJ_REPLAY_SELECT), 0);
  h.run_frames(1);
  KitClearSoundStarts();
  press(h, KEY_Z);
  EXPECT_TRUE(se_started(SE_REPLAY_SAVED));
  EXPECT_EQ(g_replay_heads[0][HEAD_STAGE], 2);
  g_level = 0;
  press(h, KEY_X);
  EXPECT_EQ(find_type(OBJ_REPLAY_SELECT), -1);
  EXPECT_EQ(g_stage, 2);
  EXPECT_GE(find_type(OBJ_STAGE_CONTROLLER), 0);
  EXPECT_TRUE(g_replay_state == REPLAY_START_PLAYBACK || g_replay_state == REPLAY_PLAYING);
  EXPECT_EQ(g_configured_level, 0) << "the player's level comes back at the title";
}

}  // namespace
