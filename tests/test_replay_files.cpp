#include <gtest/gtest.h>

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
