#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frame/file_io.h"
#include "frame/input.h"
#include "frame/replay_files.h"
#include "frame/settings.h"
#include "frame/sound.h"
#include "frame/main_loop.h"
#include "frame/pacing.h"
#include "tests/support/harness.h"

namespace fs = std::filesystem;

namespace {
struct ReplayFilesTest : ::testing::Test {
  Harness h{"/nonexistent-data"};

  void SetUp() override {
    std::memset(g_replay_heads, 0, sizeof g_replay_heads);
    std::memset(g_replay.ints, 0, sizeof g_replay.ints);
  }
  static void write_ints(const std::string& path, const std::vector<int>& ints,
                         size_t bytes = SIZE_MAX) {
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent);
    std::vector<unsigned char> raw(ints.size() * 4);
    ints_to_bytes(ints.data(), static_cast<int>(ints.size()), raw.data());
    if (bytes < raw.size()) raw.resize(bytes);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(raw.data()),
                                                static_cast<std::streamsize>(raw.size()));
  }
  static std::vector<int> read_ints(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int> ints(raw.size() / 4);
    ints_from_bytes(raw.data(), ints.data(), static_cast<int>(ints.size()));
    return ints;
  }
  // A recorded body: stage, seed, level and a few entries.
  static void make_recording(int stage) {
    std::memset(g_replay.ints, 0, sizeof g_replay.ints);
    g_replay.header(REPLAY_STAGE) = stage;
    g_replay.header(REPLAY_SEED) = 4321;
    g_replay.header(REPLAY_FORMAT) = REPLAY_FORMAT_MARK;
    g_replay.header(REPLAY_LEVEL) = 2;
    g_replay.header(REPLAY_SENTINEL) = REPLAY_SENTINEL_BUTTONS;
    g_replay.set_entry(10, {0x10, 500, 17});
    g_replay.set_entry(REPLAY_ENTRIES - 1, {0x5, 3, 200});
  }
};
}  // namespace

TEST_F(ReplayFilesTest, SaveAndLoadRoundTrip) {
  make_recording(21);
  g_replay_state = REPLAY_RECORDING;
  EXPECT_EQ(save_or_load_replay(4, 0), 0);
  EXPECT_EQ(g_replay_state, REPLAY_OFF) << "saving ends the recording";
  EXPECT_EQ(g_replay_file_sound, SE_REPLAY_SAVED);
  EXPECT_EQ(fs::file_size("replay/replay05.dat"), 360000u);
  EXPECT_EQ(fs::file_size("replay/head.dat"), 1152u);
  EXPECT_EQ(g_replay_heads[4][HEAD_STAGE], 21);
  EXPECT_GE(g_replay_heads[4][HEAD_YEAR], 2000);
  EXPECT_GE(g_replay_heads[4][HEAD_MONTH], 1);
  EXPECT_EQ(read_ints("replay/head.dat")[4 * 16], 21);
  EXPECT_EQ(read_ints("replay/replay05.dat")[30], 0x10);

  std::vector<int> saved(g_replay.ints, g_replay.ints + REPLAY_INTS);
  std::memset(g_replay.ints, 0, sizeof g_replay.ints);
  std::memset(g_replay_heads, 0, sizeof g_replay_heads);
  save_or_load_replay_head(1);
  EXPECT_EQ(g_replay_heads[4][HEAD_STAGE], 21);
  EXPECT_EQ(save_or_load_replay(4, 1), 0);
  EXPECT_EQ(std::vector<int>(g_replay.ints, g_replay.ints + REPLAY_INTS), saved);
}

TEST_F(ReplayFilesTest, RefusalsAndTheirSounds) {
  // Nothing recorded: refused, no body, but the slot table is written.
  make_recording(0);
  EXPECT_EQ(save_or_load_replay(0, 0), 0);
  EXPECT_EQ(g_replay_file_sound, SE_REPLAY_REFUSED);
  EXPECT_FALSE(fs::exists("replay/replay01.dat"));
  EXPECT_TRUE(fs::exists("replay/head.dat"));

  // An empty slot: refused without opening the body.
  write_ints("replay/replay02.dat", std::vector<int>(REPLAY_INTS, 9));
  make_recording(3);
  EXPECT_EQ(save_or_load_replay(1, 1), 0);
  EXPECT_EQ(g_replay_file_sound, SE_REPLAY_REFUSED);
  EXPECT_EQ(g_replay.header(REPLAY_STAGE), 3) << "the buffer is left as it was";

  // A used slot whose body is missing.
  g_replay_heads[2][HEAD_STAGE] = 5;
  EXPECT_EQ(save_or_load_replay(2, 1), 0);
  EXPECT_EQ(g_replay_file_sound, SE_DAMAGE);
  EXPECT_EQ(g_replay.header(REPLAY_STAGE), 3);

  // Slots outside the table.
  EXPECT_EQ(save_or_load_replay(18, 1), -1);
  EXPECT_EQ(save_or_load_replay(-1, 0), -1);
  EXPECT_EQ(load_demo_replay(99), -1);
}

TEST_F(ReplayFilesTest, FormatMarkAndDamagedBodies) {
  struct Case {
    int mark;
    int stage;
    int level;
    int result;
    int stage_after;
    int level_after;
  } cases[] = {
      {250, 7, 2, 0, 7, 2},  {0, 7, 0, 0, 7, 0},     {251, 7, 2, -1, 5, 2},
      {250, 7, 9, 0, 7, 3},  {250, 7, -2, 0, 7, 0},  {250, 99, 1, 0, 99, 1},
      {250, 100, 1, -1, 5, 2}, {250, -7, 1, -1, 5, 2},
  };
  g_replay_heads[0][HEAD_STAGE] = 7;
  for (const Case& c : cases) {
    // A refused body leaves the game recorded last (stage 5, level 2) as it was.
    make_recording(5);
    std::vector<int> body(REPLAY_INTS, 0);
    body[REPLAY_STAGE] = c.stage;
    body[REPLAY_FORMAT] = c.mark;
    body[REPLAY_LEVEL] = c.level;
    write_ints("replay/replay01.dat", body);
    EXPECT_EQ(save_or_load_replay(0, 1), c.result) << c.mark;
    EXPECT_EQ(g_replay.header(REPLAY_STAGE), c.stage_after) << c.mark;
    EXPECT_EQ(g_replay.header(REPLAY_LEVEL), c.level_after) << c.level;
    EXPECT_EQ(g_replay_file_sound, c.result == -1 ? SE_REPLAY_REFUSED : -1);
  }

  // A short body: nothing of the previous replay stays behind.
  std::fill(g_replay.ints, g_replay.ints + REPLAY_INTS, 55);
  std::vector<int> body(40, 1);
  body[REPLAY_FORMAT] = 250;
  body[REPLAY_LEVEL] = 1;
  body[REPLAY_KEYS_MARK] = 0;  // 1 would mark keys of value 1, which no player can assign
  write_ints("replay/replay01.dat", body, 4 * 40 + 3);
  EXPECT_EQ(save_or_load_replay(0, 1), 0);
  EXPECT_EQ(g_replay.ints[39], 1);
  EXPECT_EQ(g_replay.ints[40], 0);
  EXPECT_EQ(g_replay.ints[REPLAY_INTS - 1], 0);

  // A damaged slot table: a negative stage is an empty slot.
  std::vector<int> heads(REPLAY_SLOTS * REPLAY_HEAD_INTS, 0);
  heads[3 * 16] = -8;
  heads[4 * 16] = 1000;
  heads[5 * 16] = 26;
  write_ints("replay/head.dat", heads, 4 * 16 * 6);
  save_or_load_replay_head(1);
  EXPECT_EQ(g_replay_heads[3][HEAD_STAGE], 0);
  EXPECT_EQ(g_replay_heads[4][HEAD_STAGE], 0);
  EXPECT_EQ(g_replay_heads[5][HEAD_STAGE], 26);
  EXPECT_EQ(g_replay_heads[17][15], 0);
}

// Ints 6 to 8 hold the course, the reticle inversion and the cut-in mode
// when int 5 is 1; a playback takes them, an older body (0 there) leaves the
// viewer's, and values out of range are a damaged body.
TEST_F(ReplayFilesTest, RecordedSettings) {
  struct Case {
    int mark, course, invert, cutin;
    int result;
    int course_after, invert_after, cutin_after;
  } cases[] = {
      {1, 1, 1, 0, 0, 1, 1, 0},   {1, 3, 0, 2, 0, 3, 0, 2},    {0, 1, 1, 0, 0, 0, 0, 1},
      {7, 1, 1, 0, 0, 0, 0, 1},   {1, 4, 0, 0, -1, 0, 0, 1},   {1, -1, 0, 0, -1, 0, 0, 1},
      {1, 0, 2, 0, -1, 0, 0, 1},  {1, 0, 0, 3, -1, 0, 0, 1},   {1, 0, 0, -1, -1, 0, 0, 1},
  };
  g_replay_heads[0][HEAD_STAGE] = 7;
  for (const Case& c : cases) {
    std::vector<int> body(REPLAY_INTS, 0);
    body[REPLAY_STAGE] = 7;
    body[REPLAY_FORMAT] = 250;
    body[5] = c.mark;
    body[6] = c.course;
    body[7] = c.invert;
    body[8] = c.cutin;
    write_ints("replay/replay01.dat", body);
    g_course = 0;
    g_reticle_invert = 0;
    g_cutin_mode = 1;
    EXPECT_EQ(save_or_load_replay(0, 1), c.result) << c.mark << " " << c.course;
    if (c.result == 0) use_recorded_settings();
    EXPECT_EQ(g_course, c.course_after) << c.mark << " " << c.course;
    EXPECT_EQ(g_reticle_invert, c.invert_after) << c.mark << " " << c.invert;
    EXPECT_EQ(g_cutin_mode, c.cutin_after) << c.mark << " " << c.cutin;
    restore_player_settings();
    EXPECT_EQ(g_course, 0);
    EXPECT_EQ(g_reticle_invert, 0);
    EXPECT_EQ(g_cutin_mode, 1);
  }
}

TEST_F(ReplayFilesTest, AFailedWriteKeepsTheSlotAndTheOldBody) {
  make_recording(2);
  ASSERT_EQ(save_or_load_replay(0, 0), 0);
  std::vector<int> old_body = read_ints("replay/replay01.dat");
  std::vector<int> old_head = read_ints("replay/head.dat");
  int old_slot[REPLAY_HEAD_INTS];
  std::memcpy(old_slot, g_replay_heads[0], sizeof old_slot);

  // The body cannot be written.
  fs::create_directory("replay/replay01.dat.tmp");
  make_recording(9);
  EXPECT_EQ(save_or_load_replay(0, 0), 0);
  EXPECT_EQ(g_replay_file_sound, SE_REPLAY_REFUSED);
  EXPECT_EQ(read_ints("replay/replay01.dat"), old_body);
  EXPECT_EQ(read_ints("replay/head.dat"), old_head);
  EXPECT_EQ(g_replay_heads[0][HEAD_STAGE], 2);
  fs::remove("replay/replay01.dat.tmp");

  // The slot table cannot be written: reported, the table in memory still
  // matches the one on disk, and the slot keeps its old body; a slot that
  // had none is left without one.
  fs::create_directory("replay/head.dat.tmp");
  EXPECT_EQ(save_or_load_replay(0, 0), 0);
  EXPECT_EQ(g_replay_file_sound, SE_REPLAY_REFUSED);
  EXPECT_EQ(0, std::memcmp(old_slot, g_replay_heads[0], sizeof old_slot));
  EXPECT_EQ(read_ints("replay/head.dat"), old_head);
  EXPECT_EQ(read_ints("replay/replay01.dat"), old_body);
  EXPECT_EQ(save_or_load_replay(2, 0), 0);
  EXPECT_EQ(g_replay_file_sound, SE_REPLAY_REFUSED);
  EXPECT_FALSE(fs::exists("replay/replay03.dat"));
  fs::remove("replay/head.dat.tmp");

  // A slot table or a body the player made read-only: neither is written.
  for (const char* locked : {"replay/head.dat", "replay/replay01.dat"}) {
    fs::permissions(locked, fs::perms::owner_read);
    EXPECT_EQ(save_or_load_replay(0, 0), 0);
    EXPECT_EQ(g_replay_file_sound, SE_REPLAY_REFUSED) << locked;
    EXPECT_EQ(read_ints("replay/replay01.dat"), old_body) << locked;
    EXPECT_EQ(read_ints("replay/head.dat"), old_head) << locked;
    EXPECT_EQ(0, std::memcmp(old_slot, g_replay_heads[0], sizeof old_slot)) << locked;
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_write);
  }

  // No replay folder can be made.
  fs::remove_all("replay");
  std::ofstream("replay") << "not a folder";
  EXPECT_EQ(save_or_load_replay(1, 0), 0);
  EXPECT_EQ(g_replay_file_sound, SE_REPLAY_REFUSED);
  EXPECT_EQ(g_replay_heads[1][HEAD_STAGE], 0);
}

namespace {
// "ERROR:リプレイが読み取り専用です" and "ERROR:リプレイを保存できません".
const char kReadOnlyText[] =
    "ERROR:\x83\x8a\x83\x76\x83\x8c\x83\x43\x82\xaa\x93\xc7\x82\xdd\x8e\xe6\x82\xe8\x90\xea\x97\x70"
    "\x82\xc5\x82\xb7";
const char kNotWrittenText[] =
    "ERROR:\x83\x8a\x83\x76\x83\x8c\x83\x43\x82\xf0\x95\xdb\x91\xb6\x82\xc5\x82\xab\x82\xdc\x82\xb9"
    "\x82\xf1";
}  // namespace

// A failed replay save says on the message bar why, as a failed settings
// save does; the files stay as they were.
TEST_F(ReplayFilesTest, AReplaySaveTheFilesRefuseSaysWhy) {
  make_recording(2);
  ASSERT_EQ(save_or_load_replay(0, 0), 0);
  const std::vector<int> old_body = read_ints("replay/replay01.dat");
  const std::vector<int> old_head = read_ints("replay/head.dat");
  struct Case {
    const char* what;
    const char* locked;   // made read-only
    const char* blocked;  // a folder where the save's temporary file goes
    const char* text;
  } cases[] = {
      {"read-only body", "replay/replay01.dat", nullptr, kReadOnlyText},
      {"read-only slot table", "replay/head.dat", nullptr, kReadOnlyText},
      {"body not written", nullptr, "replay/replay01.dat.tmp", kNotWrittenText},
      {"slot table not written", nullptr, "replay/head.dat.tmp", kNotWrittenText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.locked) fs::permissions(c.locked, fs::perms::owner_read);
    if (c.blocked) fs::create_directory(c.blocked);
    g_message_bar_timer = 0;
    g_message_bar_text[0] = '\0';
    make_recording(9);
    EXPECT_EQ(save_or_load_replay(0, 0), 0);
    EXPECT_EQ(g_replay_file_sound, SE_REPLAY_REFUSED);
    EXPECT_EQ(g_message_bar_timer, 300);
    EXPECT_STREQ(g_message_bar_text, c.text);
    EXPECT_EQ(read_ints("replay/replay01.dat"), old_body);
    EXPECT_EQ(read_ints("replay/head.dat"), old_head);
    if (c.locked) fs::permissions(c.locked, fs::perms::owner_read | fs::perms::owner_write);
    if (c.blocked) fs::remove(c.blocked);
  }
  // A save that goes through shows nothing.
  g_message_bar_timer = 0;
  EXPECT_EQ(save_or_load_replay(0, 0), 0);
  EXPECT_EQ(g_replay_file_sound, SE_REPLAY_SAVED);
  EXPECT_EQ(g_message_bar_timer, 0);
}

// Saves write through symbolic links; so does the rollback of a save whose
// slot table could not be written: it removes the body the save made at the
// link's target and keeps the link.
TEST_F(ReplayFilesTest, TheRollbackOfASaveThroughALinkKeepsTheLink) {
  fs::create_directories("replay");
  fs::create_directories("elsewhere");
  fs::create_symlink("../elsewhere/second.dat", "replay/replay02.dat");
  fs::create_directory("replay/head.dat.tmp");
  make_recording(4);
  EXPECT_EQ(save_or_load_replay(1, 0), 0);
  EXPECT_EQ(g_replay_file_sound, SE_REPLAY_REFUSED);
  EXPECT_TRUE(fs::is_symlink("replay/replay02.dat")) << "the link is kept";
  EXPECT_FALSE(fs::exists("elsewhere/second.dat")) << "the new body is gone";
  EXPECT_EQ(g_replay_heads[1][HEAD_STAGE], 0);

  // With the table writable again, the save goes through the link.
  fs::remove("replay/head.dat.tmp");
  EXPECT_EQ(save_or_load_replay(1, 0), 0);
  EXPECT_EQ(g_replay_file_sound, SE_REPLAY_SAVED);
  EXPECT_TRUE(fs::is_symlink("replay/replay02.dat"));
  EXPECT_EQ(read_ints("elsewhere/second.dat")[REPLAY_STAGE], 4);
}

// Viewing a body that is refused (a format mark above 250, recorded
// settings or keys out of range, no stage, cut short of its first entry)
// leaves the game recorded last in the buffer, and it can still be saved.
TEST_F(ReplayFilesTest, ARefusedViewKeepsTheGameRecordedLast) {
  struct Case {
    const char* what;
    int index;
    int value;
    size_t bytes = SIZE_MAX;  // the body cut to this size
  } cases[] = {
      {"format mark 251", REPLAY_FORMAT, 251},
      {"course 4", REPLAY_COURSE, 4},
      {"cut-in mode 3", REPLAY_CUTIN_MODE, 3},
      {"a key that is no button", REPLAY_KEYS + 1, 0x30},
      {"two buttons on one key", REPLAY_KEYS + 1, 0x10},
      {"key mark 2", REPLAY_KEYS_MARK, 2},
      {"stage 0", REPLAY_STAGE, 0},
      {"cut to 0 bytes", REPLAY_STAGE, 7, 0},
      {"cut to 100 bytes", REPLAY_STAGE, 7, 100},
      {"cut to 120 bytes", REPLAY_STAGE, 7, 120},
      {"cut to 121 bytes", REPLAY_STAGE, 7, 121},
      {"cut inside its first entry", REPLAY_STAGE, 7, 131},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<int> body(REPLAY_INTS, 0);
    body[REPLAY_STAGE] = 7;
    body[REPLAY_FORMAT] = REPLAY_FORMAT_MARK;
    body[REPLAY_SETTINGS_MARK] = REPLAY_SETTINGS_KEPT;
    body[REPLAY_CUTIN_MODE] = 2;
    body[REPLAY_KEYS_MARK] = REPLAY_KEYS_KEPT;
    for (int n = 0; n < LOGICAL_BUTTONS; ++n) body[REPLAY_KEYS + n] = 0x10 << n;
    body[c.index] = c.value;
    body[30] = 0x10;  // its first entry
    body[31] = 60;
    write_ints("replay/replay03.dat", body, c.bytes);
    write_ints("demo2/replay01.dat", body, c.bytes);
    std::vector<int> demo_heads(REPLAY_SLOTS * REPLAY_HEAD_INTS, 0);
    demo_heads[0] = 7;
    write_ints("demo2/head.dat", demo_heads);

    make_recording(21);
    const std::vector<int> recorded(g_replay.ints, g_replay.ints + REPLAY_INTS);
    save_or_load_replay_head(1);
    g_replay_heads[2][HEAD_STAGE] = 7;
    EXPECT_EQ(save_or_load_replay(2, 1), -1);
    EXPECT_EQ(g_replay_file_sound, SE_REPLAY_REFUSED);
    EXPECT_EQ(std::vector<int>(g_replay.ints, g_replay.ints + REPLAY_INTS), recorded);
    load_demo_head(1);
    EXPECT_EQ(load_demo_replay(0), -1);
    EXPECT_EQ(std::vector<int>(g_replay.ints, g_replay.ints + REPLAY_INTS), recorded);

    EXPECT_EQ(save_or_load_replay(4, 0), 0);
    EXPECT_EQ(g_replay_file_sound, SE_REPLAY_SAVED);
    const std::vector<int> saved = read_ints("replay/replay05.dat");
    EXPECT_EQ(saved.size(), size_t(REPLAY_INTS)) << "the game recorded last was saved";
    if (saved.size() == size_t(REPLAY_INTS)) {
      EXPECT_EQ(saved[REPLAY_STAGE], 21);
      EXPECT_EQ(saved[30], 0x10);
    }
    fs::remove_all("replay");
  }
}

// The table read at the replay select lists each slot from its body: its
// stage, and the date a body holds since bodies hold it. Older bodies keep
// the entry's date when the stages agree.
TEST_F(ReplayFilesTest, EachSlotIsListedFromItsOwnBody) {
  constexpr int kDate[6] = {2026, 5, 6, 7, 8, 9};
  constexpr int kOther[6] = {2025, 1, 2, 3, 4, 5};
  constexpr int kNone[6] = {0, 0, 0, 0, 0, 0};
  enum Body { NO_BODY, DATED, UNDATED, REFUSED, STAGE_0, SHORT, CUT, KEY_OF_TWO_BUTTONS, KEYS_SHARED };
  struct Case {
    const char* what;
    int entry_stage;
    Body body;
    int body_stage;
    int listed_stage;
    const int* listed_date;
  } cases[] = {
      {"a dated body, no entry", 0, DATED, 21, 21, kDate},
      {"a dated body, another's entry", 3, DATED, 21, 21, kDate},
      {"a dated body, its own entry", 21, DATED, 21, 21, kDate},
      {"an older body, its own entry", 7, UNDATED, 7, 7, kOther},
      {"an older body, another's entry", 5, UNDATED, 7, 7, kNone},
      {"an older body, no entry", 0, UNDATED, 7, 7, kNone},
      {"a refused body, no entry", 0, REFUSED, 7, 0, kNone},
      {"a refused body, an entry", 6, REFUSED, 7, 6, kOther},
      {"a body of stage 0", 6, STAGE_0, 0, 6, kOther},
      {"a body too short to tell", 6, SHORT, 9, 6, kOther},
      {"no body, an entry", 4, NO_BODY, 0, 4, kOther},
      // Viewing refuses these, so they are not listed in an empty slot.
      {"a dated body cut to 121 bytes, no entry", 0, CUT, 8, 0, kNone},
      {"a dated body with a key of two buttons, no entry", 0, KEY_OF_TWO_BUTTONS, 8, 0, kNone},
      {"a dated body with two buttons on one key, no entry", 0, KEYS_SHARED, 8, 0, kNone},
      {"a dated body with a key of two buttons, an entry", 6, KEY_OF_TWO_BUTTONS, 8, 6, kOther},
  };
  std::vector<int> heads(REPLAY_SLOTS * REPLAY_HEAD_INTS, 0);
  int slot = 0;
  for (const Case& c : cases) {
    int* entry = &heads[slot * REPLAY_HEAD_INTS];
    entry[HEAD_STAGE] = c.entry_stage;
    if (c.entry_stage != 0)
      for (int i = 0; i < 6; ++i) entry[HEAD_YEAR + i] = kOther[i];
    if (c.body != NO_BODY) {
      std::vector<int> body(REPLAY_INTS, 0);
      body[REPLAY_STAGE] = c.body_stage;
      body[REPLAY_FORMAT] = c.body == REFUSED ? 251 : REPLAY_FORMAT_MARK;
      if (c.body != UNDATED) {
        body[REPLAY_DATE_MARK] = REPLAY_DATE_KEPT;
        for (int i = 0; i < 6; ++i) body[REPLAY_DATE + i] = kDate[i];
      }
      if (c.body == KEY_OF_TWO_BUTTONS || c.body == KEYS_SHARED) {
        body[REPLAY_KEYS_MARK] = REPLAY_KEYS_KEPT;
        for (int n = 0; n < LOGICAL_BUTTONS; ++n) body[REPLAY_KEYS + n] = 0x10 << n;
        body[REPLAY_KEYS + 2] = c.body == KEY_OF_TWO_BUTTONS ? 0x30 : 0x20;
      }
      char path[64];
      std::snprintf(path, sizeof path, "replay/replay%02d.dat", slot + 1);
      write_ints(path, body, c.body == SHORT ? 4 * 20 : c.body == CUT ? 121 : SIZE_MAX);
    }
    ++slot;
  }
  write_ints("replay/head.dat", heads);
  save_or_load_replay_head(1);
  for (int k = 0; k < slot; ++k) {
    SCOPED_TRACE(cases[k].what);
    EXPECT_EQ(g_replay_heads[k][HEAD_STAGE], cases[k].listed_stage);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(g_replay_heads[k][HEAD_YEAR + i], cases[k].listed_date[i]) << i;
  }
  // Reading only: the file is written by the next save or load.
  EXPECT_EQ(read_ints("replay/head.dat"), heads);
}

// A date no clock gives, in a damaged slot table, demo table or body, is
// listed as no date (zeros, as a slot never written shows); the slot keeps
// its stage.
TEST_F(ReplayFilesTest, ADateNoClockGivesIsListedAsNone) {
  struct Case {
    const char* what;
    int date[6];
    bool real;
  } cases[] = {
      {"a day", {2026, 5, 6, 7, 8, 9}, true},
      {"the first second of 1970", {1970, 1, 1, 0, 0, 0}, true},
      {"the last second of 1999", {1999, 12, 31, 23, 59, 59}, true},
      {"29 February 2024", {2024, 2, 29, 12, 0, 0}, true},
      {"29 February 2000", {2000, 2, 29, 12, 0, 0}, true},
      {"30 April", {2026, 4, 30, 1, 2, 3}, true},
      {"the last day of 9999", {9999, 12, 31, 1, 2, 3}, true},
      {"month 13, day 0, 99:60:61", {2026, 13, 0, 99, 60, 61}, false},
      {"month 0", {2026, 0, 6, 7, 8, 9}, false},
      {"32 January", {2026, 1, 32, 7, 8, 9}, false},
      {"31 April", {2026, 4, 31, 7, 8, 9}, false},
      {"29 February 2023", {2023, 2, 29, 7, 8, 9}, false},
      {"29 February 2100", {2100, 2, 29, 7, 8, 9}, false},
      {"hour 24", {2026, 5, 6, 24, 0, 0}, false},
      {"second 60", {2026, 5, 6, 7, 8, 60}, false},
      {"a negative minute", {2026, 5, 6, 7, -8, 9}, false},
      {"the lowest int as the year", {INT32_MIN, 5, 6, 7, 8, 9}, false},
      {"1969", {1969, 12, 31, 23, 59, 59}, false},
      {"10000", {10000, 1, 1, 0, 0, 0}, false},
      {"no date", {0, 0, 0, 0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Slot 1 from the table, slot 2 from a dated body.
    std::vector<int> heads(REPLAY_SLOTS * REPLAY_HEAD_INTS, 0);
    heads[HEAD_STAGE] = 5;
    for (int i = 0; i < 6; ++i) heads[HEAD_YEAR + i] = c.date[i];
    write_ints("replay/head.dat", heads);
    write_ints("demo2/head.dat", heads);
    std::vector<int> body(REPLAY_INTS, 0);
    body[REPLAY_STAGE] = 7;
    body[REPLAY_FORMAT] = REPLAY_FORMAT_MARK;
    body[REPLAY_DATE_MARK] = REPLAY_DATE_KEPT;
    for (int i = 0; i < 6; ++i) body[REPLAY_DATE + i] = c.date[i];
    write_ints("replay/replay02.dat", body);

    save_or_load_replay_head(1);
    EXPECT_EQ(g_replay_heads[0][HEAD_STAGE], 5);
    EXPECT_EQ(g_replay_heads[1][HEAD_STAGE], 7);
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(g_replay_heads[0][HEAD_YEAR + i], c.real ? c.date[i] : 0) << "the table, int " << i + 1;
      EXPECT_EQ(g_replay_heads[1][HEAD_YEAR + i], c.real ? c.date[i] : 0) << "the body, int " << i + 1;
    }
    load_demo_head(1);
    EXPECT_EQ(g_replay_heads[0][HEAD_STAGE], 5);
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(g_replay_heads[0][HEAD_YEAR + i], c.real ? c.date[i] : 0) << "the demos' table, int " << i + 1;
  }
}

namespace {
// A save stopped at its n-th step (from 1) as a kill there would stop it: it
// runs in a child process that ends itself at that step. True when the save
// ran to its end first.
int g_stop_at_step = 0;
int g_steps_seen = 0;
void end_at_step(const char*, int) {
  if (++g_steps_seen == g_stop_at_step) _exit(3);
}
bool save_stopped_at(int slot, int step) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    g_stop_at_step = step;
    g_steps_seen = 0;
    set_save_step_observer(end_at_step);
    save_or_load_replay(slot, 0);
    _exit(0);
  }
  int status = -1;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::vector<char> file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
}  // namespace

// Stopped at any step (a kill), a replay save still leaves the slots both or
// neither: the next start lists every body in place, each slot with the
// stage and the date of its own body. Also when the slot table could not be
// written and the save was being taken back.
TEST_F(ReplayFilesTest, ASaveKilledAtAnyStepIsListedByItsOwnBody) {
  make_recording(3);
  ASSERT_EQ(save_or_load_replay(0, 0), 0);  // slot 1 in use, slot 2 empty
  const std::vector<char> old_body = file_bytes("replay/replay01.dat");
  const std::vector<char> old_head = file_bytes("replay/head.dat");
  auto put_back = [&] {
    fs::remove_all("replay");
    fs::create_directories("replay");
    std::ofstream("replay/replay01.dat", std::ios::binary).write(old_body.data(), old_body.size());
    std::ofstream("replay/head.dat", std::ios::binary).write(old_head.data(), old_head.size());
    save_or_load_replay_head(1);
  };
  struct Case {
    const char* what;
    int slot;
    bool table_fails;
  } cases[] = {
      {"into a slot in use", 0, false},
      {"into an empty slot", 1, false},
      {"taken back, a slot in use", 0, true},
      {"taken back, an empty slot", 1, true},
  };
  for (const Case& c : cases) {
    int step = 1;
    for (bool done = false; !done; ++step) {
      SCOPED_TRACE(std::string(c.what) + ", stopped at step " + std::to_string(step));
      put_back();
      if (c.table_fails) fs::create_directory("replay/head.dat.tmp");
      make_recording(21);
      done = save_stopped_at(c.slot, step);
      ASSERT_LT(step, 20) << "a save has a few steps";
      fs::remove("replay/head.dat.tmp");

      // The next start.
      std::memset(g_replay_heads, 0, sizeof g_replay_heads);
      save_or_load_replay_head(1);
      for (int slot = 0; slot < 2; ++slot) {
        char path[64];
        std::snprintf(path, sizeof path, "replay/replay%02d.dat", slot + 1);
        if (!fs::exists(path)) {
          EXPECT_EQ(g_replay_heads[slot][HEAD_STAGE], 0) << "slot " << slot + 1;
          continue;
        }
        const std::vector<int> body = read_ints(path);
        ASSERT_EQ(body.size(), size_t(REPLAY_INTS));
        EXPECT_TRUE(body[REPLAY_STAGE] == 3 || body[REPLAY_STAGE] == 21);
        EXPECT_EQ(g_replay_heads[slot][HEAD_STAGE], body[REPLAY_STAGE]) << "slot " << slot + 1;
        for (int i = 0; i < 6; ++i)
          EXPECT_EQ(g_replay_heads[slot][HEAD_YEAR + i], body[REPLAY_DATE + i]) << "slot " << slot + 1;
      }
    }
    EXPECT_GT(step, 3) << c.what << ": the save was stopped at no step";
  }
}

TEST_F(ReplayFilesTest, DemoTableNeverReplacesThePlayersTable) {
  std::vector<int> demo_heads(REPLAY_SLOTS * REPLAY_HEAD_INTS, 0);
  demo_heads[0] = 3;
  demo_heads[16] = 4;
  write_ints("demo2/head.dat", demo_heads);
  std::vector<int> demo_body(REPLAY_INTS, 0);
  demo_body[REPLAY_STAGE] = 3;
  demo_body[REPLAY_FORMAT] = 250;
  demo_body[30] = 0x10;
  write_ints("demo2/replay01.dat", demo_body);

  make_recording(6);
  ASSERT_EQ(save_or_load_replay(5, 0), 0);
  std::vector<int> player_heads = read_ints("replay/head.dat");

  g_replay_heads[0][0] = 77;
  EXPECT_EQ(load_demo_head(0), 0);
  EXPECT_EQ(g_replay_heads[0][0], 77) << "flag 0 does nothing";
  EXPECT_EQ(load_demo_head(1), 0);
  EXPECT_EQ(g_replay_heads[0][0], 3);
  EXPECT_EQ(g_replay_heads[1][0], 4);
  EXPECT_EQ(load_demo_replay(0), 0);
  EXPECT_EQ(g_replay.ints[30], 0x10);
  EXPECT_EQ(load_demo_replay(2), 0) << "an empty demo slot";
  EXPECT_EQ(g_replay_file_sound, SE_REPLAY_REFUSED);

  // With the demos' table held, nothing of it reaches "replay\head.dat".
  save_or_load_replay_head(0);
  EXPECT_EQ(read_ints("replay/head.dat"), player_heads);
  make_recording(8);
  ASSERT_EQ(save_or_load_replay(7, 0), 0);
  std::vector<int> after = read_ints("replay/head.dat");
  EXPECT_EQ(after[0], 0) << "demo slot 0 is not in the player's table";
  EXPECT_EQ(after[5 * 16], 6);
  EXPECT_EQ(after[7 * 16], 8);

  // No demo files at all.
  fs::remove_all("demo2");
  load_demo_head(1);
  for (auto& slot : g_replay_heads) EXPECT_EQ(slot[0], 0);
}

TEST_F(ReplayFilesTest, SpawnTablesByStage) {
  struct Case {
    int stage;
    const char* path;
    const char* copy;
  } cases[] = {
      {1, "data\\data01.dat", "data01.dat"},   {2, "data\\data02.dat", "data02.dat"},
      {18, "data\\data18.dat", "data18.dat"},  {19, "data\\data01.dat", "data01.dat"},
      {20, "data\\data01.dat", "data01.dat"},  {21, "data2\\data21.dat", "data21.dat"},
      {26, "data2\\data26.dat", "data26.dat"}, {27, "data2\\data27.dat", "data27.dat"},
      {97, "data\\data01.dat", "data01.dat"},  {99, "data\\data01.dat", "data01.dat"},
      {-3, "data\\data01.dat", "data01.dat"},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(spawn_table_path(c.stage), c.path) << c.stage;
    EXPECT_STREQ(spawn_table_copy_path(c.stage), c.copy) << c.stage;
  }

  // Longer than the table: the table fills and the rest is not read.
  std::vector<int> table(SPAWN_ROWS * 3 + 30, 0);
  table[0] = 11;
  table[SPAWN_ROWS * 3 - 1] = 22;
  table[SPAWN_ROWS * 3] = 33;
  write_ints("data2/data26.dat", table);
  load_spawn_table(26);
  EXPECT_EQ(g_spawn_table[0].event, 11);
  EXPECT_EQ(g_spawn_table[SPAWN_ROWS - 1].y, 22);

  // Short: its own size, then empty rows.
  write_ints("data/data01.dat", {5, 6, 7, 8}, 4 * 4);
  load_spawn_table(99);
  EXPECT_EQ(g_spawn_table[0].event, 5);
  EXPECT_EQ(g_spawn_table[1].event, 8);
  EXPECT_EQ(g_spawn_table[1].x, 0);
  EXPECT_EQ(g_spawn_table[SPAWN_ROWS - 1].y, 0);

  // Missing: all rows empty.
  g_spawn_table[10] = {1, 2, 3};
  load_spawn_table(5);
  for (const SpawnRow& row : g_spawn_table) ASSERT_EQ(row.event | row.x | row.y, 0);
}

TEST_F(ReplayFilesTest, EditorCopies) {
  g_spawn_table[0] = {100, 200, 300};
  g_spawn_table[SPAWN_ROWS - 1] = {-1, -2, -3};
  EXPECT_EQ(save_spawn_table_file(22), 0);
  EXPECT_EQ(fs::file_size("data22.dat"), 60000u);
  std::memset(g_spawn_table, 0, sizeof g_spawn_table);
  load_spawn_table_file(22);
  EXPECT_EQ(g_spawn_table[0].y, 300);
  EXPECT_EQ(g_spawn_table[SPAWN_ROWS - 1].x, -2);

  load_spawn_table_file(23);
  EXPECT_EQ(g_spawn_table[0].event, 0) << "a missing copy is an empty table";

  fs::create_directory("data22.dat.tmp");
  EXPECT_EQ(save_spawn_table_file(22), 99);
  EXPECT_EQ(fs::file_size("data22.dat"), 60000u);
}
