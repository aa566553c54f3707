/*
 * Checks how the settings file config.dat and the records file playdata2.dat are read, mended and
 * written. Each file is a run of 4-byte ints, built and read here with ints_to_bytes and
 * ints_from_bytes: 2000 bytes for the settings and 131072 for the records. The tests write
 * hand-made files, call load_config, load_play_data, save_config or save_play_data, and compare
 * the globals, the files and the lines on standard error. A directory named like a file plus .tmp
 * makes its save fail, which, with read-only, private and linked files, checks what a failed or
 * unusual save keeps; the last test starts the game itself to check the window rate fallback.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frame/file_io.h"
#include "frame/main_loop.h"
#include "frame/pacing.h"
#include "frame/settings.h"
#include "kit/kit.h"
#include "tests/support/harness.h"

namespace fs = std::filesystem;

namespace {
// An empty working folder (no data set): the game's own files only.
struct SettingsTest : ::testing::Test {
  // A data folder that does not exist, so only the files the game writes in the working folder are
  // read.
  Harness h{"/nonexistent-data"};

  // Writes the ints four bytes each; a byte count below the full size cuts the file there, even
  // inside an int, and the default of SIZE_MAX keeps it whole.
  static void write_ints(const char* path, const std::vector<int>& ints, size_t bytes = SIZE_MAX) {
    std::vector<unsigned char> raw(ints.size() * 4);
    ints_to_bytes(ints.data(), static_cast<int>(ints.size()), raw.data());
    if (bytes < raw.size()) raw.resize(bytes);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(raw.data()),
                                                static_cast<std::streamsize>(raw.size()));
  }
  // Reads the whole file; trailing bytes that do not fill an int are dropped by the division by 4.
  static std::vector<int> read_ints(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int> ints(raw.size() / 4);
    ints_from_bytes(raw.data(), ints.data(), static_cast<int>(ints.size()));
    return ints;
  }
  // Relies on config.dat being absent when called, which holds because each test calls it before
  // writing one.
  static std::vector<int> default_config() {
    load_config();  // no file: the defaults
    return std::vector<int>(g_config, g_config + CONFIG_INTS);
  }
};
}  // namespace

// Default button n has key 0x10 << n, so button 9 saves 0x2000; the saved file puts loop point 1
// at int 41, the dead zone at 89, the music volume at 90 and the window rate at 93. The records
// hold 256 ints per level of ranks, 5 per rank, music flags from 2560 and stage clears from 2816,
// so level 3 rank 6 starts at 3 * 256 + 6 * 5.
TEST_F(SettingsTest, MissingFilesGiveTheDefaultsAndASaveWritesThem) {
  // Values set before the load must all be replaced by the defaults.
  g_analog_dead_zone = 3;  // stale values must not survive
  g_bgm_volume = 200;
  load_config();
  for (int n = 0; n < 10; ++n) EXPECT_EQ(g_config[CONFIG_BUTTON_MAP + n], 0x10 << n);
  EXPECT_EQ(g_analog_dead_zone, 50);
  EXPECT_EQ(g_bgm_volume, 15);
  EXPECT_EQ(g_se_volume, 15);
  EXPECT_EQ(g_window_mode, 1);
  EXPECT_EQ(g_window_rate, 2.0);
  EXPECT_EQ(g_level, 1);
  EXPECT_EQ(g_configured_level, 1);
  EXPECT_EQ(g_cutin_mode, 2);
  EXPECT_EQ(g_loop_points[1], 23776);
  EXPECT_EQ(g_loop_points[27], 5286);

  // Stage clears default to -1 except stages 0 and 20, and only tracks 1 and 2 start as heard.
  for (int s = 0; s < 30; ++s) EXPECT_EQ(g_stage_clears[s], (s == 0 || s == 20) ? 0 : -1) << s;
  for (int t = 0; t < 30; ++t) EXPECT_EQ(g_music_heard[t], (t == 1 || t == 2) ? 1 : 0) << t;
  for (int level = 0; level < 4; ++level) {
    EXPECT_EQ(g_rank_scores[level][0], 12000);
    EXPECT_EQ(g_rank_stages[level][0], 2);
    EXPECT_EQ(g_rank_scores[level][6], 1000);
  }

  ASSERT_EQ(save_config(), 0);
  EXPECT_EQ(fs::file_size("config.dat"), 2000u);
  EXPECT_EQ(fs::file_size("playdata2.dat"), 131072u);
  std::vector<int> saved = read_ints("config.dat");
  EXPECT_EQ(saved[0], 0x10);
  EXPECT_EQ(saved[9], 0x2000);
  EXPECT_EQ(saved[41], 23776);
  EXPECT_EQ(saved[89], 50);
  EXPECT_EQ(saved[90], 15);
  EXPECT_EQ(saved[93], 2);
  EXPECT_EQ(saved[95], 1);
  EXPECT_EQ(saved[99], 2);
  std::vector<int> records = read_ints("playdata2.dat");
  EXPECT_EQ(records[2816], 0);
  EXPECT_EQ(records[2817], -1);
  EXPECT_EQ(records[2836], 0);
  EXPECT_EQ(records[2561], 1);
  EXPECT_EQ(records[0], 12000);
  EXPECT_EQ(records[3 * 256 + 6 * 5], 1000);
}

// A replaced setting is also named on standard error, one line each, so a
// damaged or hand-edited file does not change the game unseen.
TEST_F(SettingsTest, SettingsOutOfRangeAreBroughtIntoRangeAndNamed) {
  // loaded reads back the global that the setting goes to; a lambda that captures nothing converts
  // to this plain function pointer.
  struct Case {
    int index;
    int value;
    int (*loaded)();
    int expected;
    const char* line;  // "" when the value is kept
  } cases[] = {
      {CONFIG_DEAD_ZONE, 0, [] { return g_analog_dead_zone; }, 50, "config.dat: dead zone 0 is out of range; using 50"},
      {CONFIG_DEAD_ZONE, 101, [] { return g_analog_dead_zone; }, 50, "config.dat: dead zone 101 is out of range; using 50"},
      {CONFIG_DEAD_ZONE, 1, [] { return g_analog_dead_zone; }, 1, ""},
      {CONFIG_DEAD_ZONE, 100, [] { return g_analog_dead_zone; }, 100, ""},
      {CONFIG_WINDOW_MODE, 5, [] { return g_window_mode; }, 1, "config.dat: window mode 5 is out of range; using 1"},
      {CONFIG_WINDOW_MODE, 0, [] { return g_window_mode; }, 0, ""},
      {CONFIG_EMULATION, 2, [] { return g_emulation; }, 0, "config.dat: 640x480 view 2 is out of range; using 0"},
      {CONFIG_EMULATION, 1, [] { return g_emulation; }, 1, ""},
      {CONFIG_WINDOW_RATE, 0, [] { return static_cast<int>(g_window_rate); }, 1, "config.dat: window rate 0 is out of range; using 1"},
      {CONFIG_WINDOW_RATE, 3, [] { return static_cast<int>(g_window_rate); }, 3, ""},
      {CONFIG_WINDOW_RATE, 60, [] { return static_cast<int>(g_window_rate); }, 32, "config.dat: window rate 60 is out of range; using 32"},
      {CONFIG_LEVEL, 3, [] { return g_level; }, 3, ""},
      {CONFIG_LEVEL, 4, [] { return g_level; }, 1, "config.dat: level 4 is out of range; using 1"},
      {CONFIG_LEVEL, -1, [] { return g_configured_level; }, 1, "config.dat: level -1 is out of range; using 1"},
      {CONFIG_SPLIT_VIEW, 2, [] { return g_split_view; }, 2, ""},
      {CONFIG_SPLIT_VIEW, 3, [] { return g_split_view; }, 0, "config.dat: split view 3 is out of range; using 0"},
      {CONFIG_CUTIN_MODE, 9, [] { return g_cutin_mode; }, 2, "config.dat: cut-in mode 9 is out of range; using 2"},
      {CONFIG_CUTIN_MODE, 0, [] { return g_cutin_mode; }, 0, ""},
      {CONFIG_INVERT_Y, 2, [] { return g_reticle_invert; }, 0, "config.dat: reticle invert 2 is out of range; using 0"},
      {CONFIG_ANALOG, -5, [] { return g_analog_control; }, 0, "config.dat: analog control -5 is out of range; using 0"},
      {CONFIG_VOICE, 1, [] { return g_voice_on; }, 1, ""},
      {CONFIG_BGM_VOLUME, 999, [] { return static_cast<int>(g_bgm_volume); }, 255, "config.dat: music volume 999 is out of range; using 255"},
      {CONFIG_SE_VOLUME, -4, [] { return static_cast<int>(g_se_volume); }, 0, "config.dat: sound volume -4 is out of range; using 0"},
  };
  // Each case starts from the defaults and changes one int, so any reported line belongs to that
  // int. The dead zone, window mode, level and cut-in mode go back to their defaults (50, 1, 1,
  // 2), while the window rate and the volumes go to the nearest bound: 0 becomes 1, 60 becomes 32,
  // 999 becomes 255 and -4 becomes 0.
  std::vector<int> base = default_config();
  for (const Case& c : cases) {
    std::vector<int> ints = base;
    ints[c.index] = c.value;
    write_ints("config.dat", ints);
    ::testing::internal::CaptureStderr();
    load_config();
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(c.loaded(), c.expected) << "int " << c.index << " = " << c.value;
    // Each line starts with the program's short name from the GNU variable
    // program_invocation_short_name and ends in a newline; a kept value must print nothing.
    EXPECT_EQ(err, *c.line ? std::string(program_invocation_short_name) + ": " + c.line + "\n" : "")
        << "int " << c.index << " = " << c.value;
  }
}

// A key assignment the options screen could not make (a key that is no
// pad button, two buttons on one key) is replaced with the default one, and
// each fault is named; one it could make is kept.
TEST_F(SettingsTest, KeyAssignmentsTheOptionsCouldNotMakeAreReplacedAndNamed) {
  // From the cases, a key is 0 or a single bit: bit 4 (0x10) and bit 20 are kept, bit 3 and bit 21
  // are not, and 0 may stand on any number of buttons. In the three-button case 0x800 is also
  // default button 7's key, 0x10 << 7, so button 2 is reported sharing with 5 and with 7, after
  // the out-of-range line.
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> keys;  // (button, key) changed from the default assignment
    std::vector<const char*> lines;         // none: the assignment is kept
  } cases[] = {
      {"the shot on -1", {{0, -1}}, {"config.dat: key -1 of button 0 is out of range; using the default keys"}},
      {"255", {{3, 255}}, {"config.dat: key 255 of button 3 is out of range; using the default keys"}},
      {"1,000,000", {{9, 1000000}}, {"config.dat: key 1000000 of button 9 is out of range; using the default keys"}},
      {"two pad buttons", {{8, 0x30}}, {"config.dat: key 48 of button 8 is out of range; using the default keys"}},
      {"a direction", {{1, 0x8}}, {"config.dat: key 8 of button 1 is out of range; using the default keys"}},
      {"bit 21", {{0, 0x200000}}, {"config.dat: key 2097152 of button 0 is out of range; using the default keys"}},
      {"the shot's key on button 1 too", {{1, 0x10}}, {"config.dat: buttons 0 and 1 share key 16; using the default keys"}},
      {"one key on three buttons and one out of range",
       {{2, 0x800}, {4, -7}, {5, 0x800}},
       {"config.dat: key -7 of button 4 is out of range; using the default keys",
        "config.dat: buttons 2 and 5 share key 2048; using the default keys",
        "config.dat: buttons 2 and 7 share key 2048; using the default keys"}},
      {"the first two swapped", {{0, 0x20}, {1, 0x10}}, {}},
      {"the shot on bit 20", {{0, 0x100000}}, {}},
      {"the shot's key taken by the pause", {{0, 0}, {8, 0x10}}, {}},
      {"no keys at all", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}}, {}},
  };
  // The defaults are taken once, before any file is written.
  const std::vector<int> base = default_config();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<int> ints = base;
    for (const auto& [button, key] : c.keys) ints[CONFIG_BUTTON_MAP + button] = key;
    write_ints("config.dat", ints);
    ::testing::internal::CaptureStderr();
    load_config();
    const std::string err = ::testing::internal::GetCapturedStderr();
    std::string expected;
    for (const char* line : c.lines) expected += std::string(program_invocation_short_name) + ": " + line + "\n";
    EXPECT_EQ(err, expected);
    // Any reported fault puts every button back on its default key; with no line the written keys
    // are kept as they are.
    for (int n = 0; n < LOGICAL_BUTTONS; ++n)
      EXPECT_EQ(g_config[CONFIG_BUTTON_MAP + n], c.lines.empty() ? ints[CONFIG_BUTTON_MAP + n] : 0x10 << n)
          << "button " << n;
    EXPECT_TRUE(key_assignment_usable(&g_config[CONFIG_BUTTON_MAP])) << "what the load takes, a replay check takes";
  }
}

TEST_F(SettingsTest, ShortLongAndUnknownPartsOfTheSettingsFile) {
  std::vector<int> ints = default_config();
  // Button 2's default key is 0x10 << 2 = 0x40, so clearing int 2 keeps the two buttons from
  // sharing a key.
  ints[0] = 0x40;  // given to the shot on the options screen, which takes it from button 2
  ints[2] = 0;
  ints[75] = 4242;  // not the game's, kept through a save
  ints[90] = 99;
  // Oversize: only the first 2000 bytes count.
  std::vector<int> longer = ints;
  // 700 ints make 2800 bytes; the 200 extra ints of 77 are ignored, and the save writes 2000 bytes
  // again.
  longer.resize(700, 77);
  write_ints("config.dat", longer);
  load_config();
  EXPECT_EQ(g_config[0], 0x40);
  EXPECT_EQ(g_bgm_volume, 99);
  ASSERT_EQ(save_config(), 0);
  EXPECT_EQ(fs::file_size("config.dat"), 2000u);
  EXPECT_EQ(read_ints("config.dat")[75], 4242);

  // Short, ending inside an int: the rest takes the defaults, not what was
  // in memory before.
  g_config[CONFIG_SE_VOLUME] = 200;
  ints[89] = 70;
  // 4 * 90 + 2 bytes hold ints 0 to 89 whole and two bytes of int 90, so the dead zone of 70 is
  // taken while the music volume of 99 falls back to 15.
  write_ints("config.dat", ints, 4 * 90 + 2);
  load_config();
  EXPECT_EQ(g_config[0], 0x40);
  EXPECT_EQ(g_analog_dead_zone, 70);
  EXPECT_EQ(g_bgm_volume, 15) << "the partial int is not taken";
  EXPECT_EQ(g_se_volume, 15);
  EXPECT_EQ(g_window_rate, 2.0);

  // A zero-byte file.
  write_ints("config.dat", {}, 0);
  load_config();
  EXPECT_EQ(g_config[0], 0x10) << "an empty file is all defaults";
}

// The save stores the window rate 3.9 as 3; clearing values in memory and loading again shows that
// load_config brings back the records as well as the settings.
TEST_F(SettingsTest, RecordsRoundTripAndDamagedValuesAreMended) {
  load_config();
  g_stage_clears[4] = 12;
  g_rank_scores[2][3] = 54321;
  g_rank_stages[2][3] = 7;
  g_rank_names[2][3][0] = 13;
  g_spell_records[2][29][7] = 123;
  g_music_heard[7] = 1;
  g_level = 3;
  g_voice_on = 1;
  g_loop_points[5] = 777;
  g_window_rate = 3.9;
  ASSERT_EQ(save_config(), 0);

  std::vector<int> records = read_ints("playdata2.dat");
  // A rank entry holds score, stage and name glyphs in that order; spell records start at 5120
  // with 256 ints per level and 8 per entry; music flags start at 2560.
  EXPECT_EQ(records[2816 + 4], 12);
  EXPECT_EQ(records[2 * 256 + 3 * 5], 54321);
  EXPECT_EQ(records[2 * 256 + 3 * 5 + 1], 7);
  EXPECT_EQ(records[2 * 256 + 3 * 5 + 2], 13);
  EXPECT_EQ(records[5120 + 2 * 256 + 29 * 8 + 7], 123);
  EXPECT_EQ(records[2560 + 7], 1);
  EXPECT_EQ(read_ints("config.dat")[93], 3) << "the rate is stored truncated";

  g_stage_clears[4] = 0;
  g_spell_records[2][29][7] = 0;
  g_level = 0;
  load_config();
  EXPECT_EQ(g_stage_clears[4], 12);
  EXPECT_EQ(g_rank_scores[2][3], 54321);
  EXPECT_EQ(g_spell_records[2][29][7], 123);
  EXPECT_EQ(g_level, 3);
  EXPECT_EQ(g_configured_level, 3);
  EXPECT_EQ(g_voice_on, 1);
  EXPECT_EQ(g_loop_points[5], 777);

  // Damaged records: flags, glyph codes and counters out of range.
  records[2560 + 7] = 7;
  records[2560 + 1] = 0;
  records[2 * 256 + 3 * 5 + 2] = 58;   // "@" is no glyph
  records[2 * 256 + 3 * 5 + 3] = -3;
  records[2816 + 5] = -40;
  records[2816 + 6] = 5000;
  write_ints("playdata2.dat", records);
  load_play_data();
  EXPECT_EQ(g_music_heard[7], 0);
  EXPECT_EQ(g_music_heard[1], 1) << "the main theme is always heard";
  EXPECT_EQ(g_rank_names[2][3][0], 0);
  EXPECT_EQ(g_rank_names[2][3][1], 0);
  EXPECT_EQ(g_stage_clears[5], -1);
  EXPECT_EQ(g_stage_clears[6], 999);

  // A short records file: the rest is the defaults, not stale memory.
  g_rank_scores[0][0] = 1;
  // 100 ints cover only part of level 0's ranks, so stage clears and level 3's ranks take the
  // defaults while rank score [0][0] comes from the file.
  write_ints("playdata2.dat", records, 4 * 100);
  load_play_data();
  EXPECT_EQ(g_rank_scores[0][0], records[0]);
  EXPECT_EQ(g_stage_clears[0], 0);
  EXPECT_EQ(g_stage_clears[1], -1);
  EXPECT_EQ(g_rank_scores[3][0], 12000);
}

TEST_F(SettingsTest, AFailedSaveReportsAndLosesNothing) {
  load_config();
  g_level = 2;
  ASSERT_EQ(save_config(), 0);
  std::vector<int> before_config = read_ints("config.dat");
  std::vector<int> before_records = read_ints("playdata2.dat");

  // The settings cannot be written: 99, the message bar says so, and the
  // records are saved all the same.
  fs::create_directory("config.dat.tmp");
  g_level = 0;
  g_stage_clears[3] = 44;
  g_message_bar_timer = 0;
  EXPECT_EQ(save_config(), 99);
  EXPECT_EQ(read_ints("config.dat"), before_config);
  EXPECT_EQ(read_ints("playdata2.dat")[PLAY_STAGE_CLEARS + 3], 44);
  EXPECT_EQ(g_message_bar_timer, 300);
  EXPECT_STREQ(g_message_bar_text, "ERROR:\x90\xdd\x92\xe8\x82\xf0\x95\xdb\x91\xb6\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1");
  fs::remove("config.dat.tmp");
  before_records = read_ints("playdata2.dat");

  // The records alone cannot be written: the save reports it too.
  fs::create_directory("playdata2.dat.tmp");
  g_stage_clears[3] = 45;
  g_message_bar_timer = 0;
  EXPECT_EQ(save_play_data(), 99);
  EXPECT_EQ(read_ints("playdata2.dat"), before_records);
  EXPECT_EQ(save_config(), 99);
  EXPECT_EQ(read_ints("config.dat")[CONFIG_LEVEL], 0) << "the settings still save";
  EXPECT_EQ(read_ints("playdata2.dat"), before_records);
  EXPECT_EQ(g_message_bar_timer, 300);
  EXPECT_STREQ(g_message_bar_text, "ERROR:\x8bL\x98\x5e\x82\xf0\x95\xdb\x91\xb6\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1");
  fs::remove("playdata2.dat.tmp");
  // With the directory gone the save succeeds again.
  EXPECT_EQ(save_config(), 0);

  // A folder that is gone: every write fails, nothing crashes.
  fs::create_directory("gone");
  ASSERT_EQ(chdir("gone"), 0);
  fs::remove(fs::current_path());
  EXPECT_EQ(save_config(), 99);
  EXPECT_EQ(save_play_data(), 99);
  load_config();
  EXPECT_EQ(g_level, 1) << "unreadable: the defaults";
  // Returns to the harness's working folder so the rest of the run happens there.
  ASSERT_EQ(chdir(h.work_dir.c_str()), 0);
}

namespace {
// Only the permission bits of the file's status.
fs::perms mode_of(const char* path) { return fs::status(path).permissions() & fs::perms::mask; }
}  // namespace

// A settings file the player made read-only is kept, and so are the records
// (neither file is written); other files keep their permissions through a
// save, and a symbolic link is written through rather than replaced.
TEST_F(SettingsTest, ReadOnlyLinkedAndPrivateFilesSurviveASave) {
  load_config();
  ASSERT_EQ(save_config(), 0);
  const std::vector<int> config = read_ints("config.dat");
  const std::vector<int> records = read_ints("playdata2.dat");

  // With config.dat read-only the save writes neither file, returns 99, keeps the mode and leaves
  // no temp file behind.
  fs::permissions("config.dat", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  g_level = 3;
  g_stage_clears[5] = 7;
  g_message_bar_timer = 0;
  EXPECT_EQ(save_config(), 99);
  EXPECT_EQ(read_ints("config.dat"), config);
  EXPECT_EQ(read_ints("playdata2.dat"), records);
  EXPECT_EQ(mode_of("config.dat"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_FALSE(fs::exists("config.dat.tmp"));
  EXPECT_EQ(g_message_bar_timer, 300);
  // Neither file was written, and the message says so: "ERROR:設定と記録を保存できません".
  EXPECT_STREQ(g_message_bar_text,
               "ERROR:\x90\xdd\x92\xe8\x82\xc6\x8bL\x98\x5e\x82\xf0\x95\xdb\x91\xb6\x82\xc5\x82\xab"
               "\x82\xdc\x82\xb9\x82\xf1");

  // Private files stay private.
  fs::permissions("config.dat", fs::perms::owner_read | fs::perms::owner_write);
  // A mode-0600 file is replaced with level 3 written and keeps mode 0600.
  EXPECT_EQ(save_config(), 0);
  EXPECT_EQ(read_ints("config.dat")[CONFIG_LEVEL], 3);
  EXPECT_EQ(mode_of("config.dat"), fs::perms::owner_read | fs::perms::owner_write);

  // A read-only record file is kept; the settings are still saved.
  fs::permissions("playdata2.dat", fs::perms::owner_read);
  g_level = 2;
  g_stage_clears[5] = 8;
  // The records keep the 7 from before while the settings take level 2, and the save still returns
  // 99.
  EXPECT_EQ(save_config(), 99);
  EXPECT_EQ(read_ints("config.dat")[CONFIG_LEVEL], 2);
  EXPECT_EQ(read_ints("playdata2.dat")[PLAY_STAGE_CLEARS + 5], 7);
  EXPECT_EQ(mode_of("playdata2.dat"), fs::perms::owner_read);
  fs::permissions("playdata2.dat", fs::perms::owner_read | fs::perms::owner_write);

  // Links: one to a file elsewhere, and one whose file does not exist yet.
  fs::create_directory("kept");
  fs::rename("config.dat", "kept/config.dat");
  fs::create_symlink("kept/config.dat", "config.dat");
  // The dangling link is made under another name and renamed over playdata2.dat, replacing the
  // regular file.
  fs::create_symlink("kept/records.dat", "playdata2.dat.link");
  fs::remove("playdata2.dat");
  fs::rename("playdata2.dat.link", "playdata2.dat");
  g_level = 1;
  // The save writes into the link targets, creating kept/records.dat, and both names stay links.
  EXPECT_EQ(save_config(), 0);
  EXPECT_TRUE(fs::is_symlink("config.dat"));
  EXPECT_TRUE(fs::is_symlink("playdata2.dat"));
  EXPECT_EQ(read_ints("kept/config.dat")[CONFIG_LEVEL], 1);
  EXPECT_EQ(read_ints("kept/records.dat")[PLAY_STAGE_CLEARS + 5], 8);
  load_config();
  EXPECT_EQ(g_level, 1);
  EXPECT_EQ(g_stage_clears[5], 8);
}

// A window rate the display cannot show (saved on a larger screen, or F1
// pressed far past the edge) never stops the game from starting: it starts
// at the largest rate the display takes, shows the message bar, and saves
// that rate.
TEST(WindowRateAtStartUp, ARateTheDisplayCannotShowFallsBackToTheLargestThatFits) {
  struct Case {
    int saved;
    double display_max;
    int started;
    bool message;
    std::vector<std::string> lines;  // on standard error
  };
  const Case cases[] = {
      {60, 4.0, 4, true,
       {"config.dat: window rate 60 is out of range; using 32", "window rate 32 does not fit the display; using 4"}},
      {2147483647, 16.0, 16, true,
       {"config.dat: window rate 2147483647 is out of range; using 32",
        "window rate 32 does not fit the display; using 16"}},
      {52, 16.0, 16, true,
       {"config.dat: window rate 52 is out of range; using 32", "window rate 32 does not fit the display; using 16"}},
      {3, 16.0, 3, false, {}},
      {-7, 16.0, 1, false, {"config.dat: window rate -7 is out of range; using 1"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    Harness h;
    load_config();  // no file yet: the defaults
    std::vector<int> ints(g_config, g_config + CONFIG_INTS);
    ints[CONFIG_WINDOW_RATE] = c.saved;
    std::vector<unsigned char> raw(ints.size() * 4);
    ints_to_bytes(ints.data(), CONFIG_INTS, raw.data());
    // Writes the whole 2000-byte file.
    std::ofstream("config.dat", std::ios::binary).write(reinterpret_cast<const char*>(raw.data()), 2000);
    // The display's largest rate for this case.
    KitSetHeadlessLimits(c.display_max, 1);
    g_message_bar_timer = 0;
    ::testing::internal::CaptureStderr();
    int started = h.start();
    std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(started, 0);
    std::string expected;
    for (const std::string& line : c.lines) expected += std::string(program_invocation_short_name) + ": " + line + "\n";
    EXPECT_EQ(err, expected);
    EXPECT_EQ(g_window_rate, c.started);
    int w = 0, hgt = 0;
    KitGetWindowSize(&w, &hgt);
    // The window is 320 by 240 times the rate.
    EXPECT_EQ(w, 320 * c.started);
    EXPECT_EQ(hgt, 240 * c.started);
    EXPECT_EQ(g_message_bar_timer, c.message ? 300 : 0);
    h.run_frames(3);
    EXPECT_EQ(g_running, 1);
    h.shutdown();
    std::ifstream in("config.dat", std::ios::binary);
    in.read(reinterpret_cast<char*>(raw.data()), 2000);
    ints_from_bytes(raw.data(), ints.data(), CONFIG_INTS);
    EXPECT_EQ(ints[CONFIG_WINDOW_RATE], c.started);
    // Puts the display limit back to 16 so later cases and tests are not limited by this one.
    KitSetHeadlessLimits(16.0, 1);
  }
}
