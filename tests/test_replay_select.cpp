// The replay select opened by its hidden sequence: saving, refusals and the
// way back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frame/file_io.h"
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

// Stage 2 started from the stage select, recorded for 30 frames, and F12
// back to the title's menu.
void record_stage_2(Harness& h) {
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
}

// The replay select opened from the title's menu by its hidden sequence.
void open_replay_select(Harness& h) {
  const HiddenSequence& s = g_hidden_sequences[SEQ_REPLAY_SELECT];
  static const int keys[5] = {0, KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT};
  for (int i = 0; i < s.length; ++i) press(h, keys[s.codes[i]]);
  ASSERT_GE(find_type(OBJ_REPLAY_SELECT), 0);
  h.run_frames(1);
}

void write_ints(const char* path, const std::vector<int>& ints, size_t bytes = SIZE_MAX) {
  std::vector<unsigned char> raw(ints.size() * 4);
  ints_to_bytes(ints.data(), static_cast<int>(ints.size()), raw.data());
  raw.resize(std::min(bytes, raw.size()));
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(raw.data()),
                                              static_cast<std::streamsize>(raw.size()));
}

TEST(ReplaySelect, SavesTheGameRecordedFromAStageSelectAndPlaysItBack) {
  Harness h;
  record_stage_2(h);
  open_replay_select(h);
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

// Viewing a body cut short of its first entry, or one of stage 0, is
// refused with its sound and starts nothing; the game recorded last stays,
// and a save then writes it.
TEST(ReplaySelect, ARefusedViewKeepsTheGameRecordedLastToSave) {
  g_replay_state = REPLAY_OFF;  // as in a fresh program: no playback left running
  Harness h;
  record_stage_2(h);
  const std::vector<int> recorded(g_replay.ints, g_replay.ints + REPLAY_INTS);
  ASSERT_GT(recorded[3 * REPLAY_FIRST_INPUT_ENTRY + 1], 0) << "the game's first entry";
  // Slots 2 to 4 are listed, their bodies cut to 0 and 121 bytes, and one
  // whole but of stage 0.
  std::vector<int> heads(REPLAY_SLOTS * REPLAY_HEAD_INTS, 0);
  for (int slot = 1; slot <= 3; ++slot) heads[slot * REPLAY_HEAD_INTS + HEAD_STAGE] = 5;
  std::vector<int> body(REPLAY_INTS, 0);
  body[REPLAY_STAGE] = 5;
  body[REPLAY_FORMAT] = REPLAY_FORMAT_MARK;
  body[REPLAY_SENTINEL] = REPLAY_SENTINEL_BUTTONS;
  std::filesystem::create_directories("replay");
  write_ints("replay/head.dat", heads);
  write_ints("replay/replay02.dat", body, 0);
  write_ints("replay/replay03.dat", body, 121);
  body[REPLAY_STAGE] = 0;
  body[30] = 0x10;
  body[31] = 100;
  write_ints("replay/replay04.dat", body);

  open_replay_select(h);
  GameObject& s = screen_of(OBJ_REPLAY_SELECT);
  for (int row = 1; row <= 3; ++row) {
    SCOPED_TRACE("slot " + std::to_string(row + 1));
    press(h, KEY_DOWN);
    ASSERT_EQ(s.y, row);
    press(h, KEY_X);
    EXPECT_EQ(g_replay_file_sound, SE_REPLAY_REFUSED);
    EXPECT_EQ(find_type(OBJ_STAGE_CONTROLLER), -1);
    EXPECT_GE(find_type(OBJ_REPLAY_SELECT), 0);
    EXPECT_EQ(g_replay_state, REPLAY_OFF);
  }
  for (int row = 3; row > 0; --row) press(h, KEY_UP);
  KitClearSoundStarts();
  press(h, KEY_Z);
  EXPECT_TRUE(se_started(SE_REPLAY_SAVED));
  std::vector<int> saved(REPLAY_INTS, 0);
  ASSERT_EQ(read_int_file("replay/replay01.dat", saved.data(), REPLAY_INTS), REPLAY_INTS);
  EXPECT_EQ(saved[REPLAY_STAGE], 2);
  EXPECT_EQ(saved[REPLAY_SEED], recorded[REPLAY_SEED]);
  EXPECT_TRUE(std::equal(saved.begin() + REPLAY_HEADER_INTS, saved.end(), recorded.begin() + REPLAY_HEADER_INTS))
      << "the game's entries";
}

}  // namespace
