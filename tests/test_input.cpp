#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/draw_queue.h"
#include "frame/game_state.h"
#include "frame/input.h"
#include "frame/main_loop.h"
#include "frame/pacing.h"
#include "frame/replay_files.h"
#include "frame/reset.h"
#include "frame/settings.h"
#include "objects/object.h"
#include "frame/sound.h"
#include "kit/kit.h"
#include "objects/object.h"
#include "tests/support/harness.h"

namespace {
void default_button_map() {
  for (int n = 0; n < 10; ++n) g_config[CONFIG_BUTTON_MAP + n] = 0x10 << n;
}

// read_input alone, on scripted devices and the fake clock.
struct InputTest : ::testing::Test {
  void SetUp() override {
    KitSetScriptedInput(1);
    KitUseFakeClock(1, 7000);
    map_function_key_to_pad();
    default_button_map();
    g_replay_state = REPLAY_OFF;
    g_analog_control = 0;
    pad(0);
  }
  void TearDown() override {
    KitSetScriptedInput(0);
    KitUseFakeClock(0, 0);
    g_replay_state = REPLAY_OFF;
    default_button_map();
  }
  static void pad(int bits, int x = 0, int y = 0) { KitSetScriptedPad(bits, x, y); }
  static void key(int code, bool down) {
    static unsigned char keys[256];
    keys[code] = down ? 1 : 0;
    KitSetScriptedKeys(keys);
  }
  // Frames of (physical pad word, count).
  static std::vector<int> run(const std::vector<std::pair<int, int>>& spans) {
    std::vector<int> seen;
    for (auto [bits, count] : spans)
      for (int i = 0; i < count; ++i) {
        pad(bits);
        read_input();
        seen.push_back(g_buttons);
      }
    return seen;
  }
};
}  // namespace

TEST_F(InputTest, RemapButtonsTable) {
  struct Case {
    int map[10];
    int direction;
    int bits;
    int expected;
  } cases[] = {
      // Default map: both directions are the identity.
      {{0x10, 0x20, 0x40, 0x80, 0x100, 0x200, 0x400, 0x800, 0x1000, 0x2000}, 0, 0x3FFF, 0x3FFF},
      {{0x10, 0x20, 0x40, 0x80, 0x100, 0x200, 0x400, 0x800, 0x1000, 0x2000}, 1, 0x1234, 0x1234},
      // Shot and second shot swapped.
      {{0x20, 0x10, 0x40, 0x80, 0x100, 0x200, 0x400, 0x800, 0x1000, 0x2000}, 0, 0x20, 0x10},
      {{0x20, 0x10, 0x40, 0x80, 0x100, 0x200, 0x400, 0x800, 0x1000, 0x2000}, 1, 0x10, 0x20},
      {{0x20, 0x10, 0x40, 0x80, 0x100, 0x200, 0x400, 0x800, 0x1000, 0x2000}, 1, 0x30, 0x30},
      // Directions and the bits from 0x4000 pass unchanged.
      {{0x20, 0x10, 0x40, 0x80, 0x100, 0x200, 0x400, 0x800, 0x1000, 0x2000}, 0, 0x4005 | 0x20, 0x4015},
      {{0x20, 0x10, 0x40, 0x80, 0x100, 0x200, 0x400, 0x800, 0x1000, 0x2000}, 1, 0x10000 | 0x8, 0x10008},
      // An unassigned logical button: its physical bit means nothing, and its
      // canonical bit reaches no physical bit.
      {{0x10, 0x20, 0, 0x80, 0x100, 0x200, 0x400, 0x800, 0x1000, 0x2000}, 0, 0x40, 0},
      {{0x10, 0x20, 0, 0x80, 0x100, 0x200, 0x400, 0x800, 0x1000, 0x2000}, 1, 0x40, 0},
      // Pause on a button beyond the keyboard's bits.
      {{0x10, 0x20, 0x40, 0x80, 0x100, 0x200, 0x400, 0x800, 0x8000, 0x2000}, 0, 0x8000, 0x9000},
      {{0x10, 0x20, 0x40, 0x80, 0x100, 0x200, 0x400, 0x800, 0x8000, 0x2000}, 1, 0x1000, 0x8000},
  };
  for (const Case& c : cases) {
    for (int n = 0; n < 10; ++n) g_config[CONFIG_BUTTON_MAP + n] = c.map[n];
    EXPECT_EQ(remap_buttons(c.direction, c.bits), c.expected)
        << "direction " << c.direction << " bits 0x" << std::hex << c.bits;
  }
}

TEST_F(InputTest, FirstPressedButtonForTheKeyAssignment) {
  struct Case {
    int pad;
    int expected;
  } cases[] = {
      {0, -1},          {0xF, -1},          {0x30, 0x10},       {0x8 | 0x100, 0x100},
      {1 << 20, 1 << 20}, {1 << 21, -1},    {0x1000, 0x1000},
  };
  for (const Case& c : cases) {
    pad(c.pad);
    read_input();
    EXPECT_EQ(get_first_pressed_button(), c.expected) << std::hex << c.pad;
  }
}

TEST_F(InputTest, KeyboardOnThePadBitsAndF4AsPause) {
  struct Case {
    int key;
    int bits;
  } cases[] = {
      {KEY_DOWN, 0x1},  {KEY_NUMPAD2, 0x1}, {KEY_LEFT, 0x2}, {KEY_NUMPAD4, 0x2}, {KEY_RIGHT, 0x4},
      {KEY_NUMPAD6, 0x4}, {KEY_UP, 0x8},    {KEY_NUMPAD8, 0x8}, {KEY_Z, 0x10},   {KEY_X, 0x20},
      {KEY_C, 0x40},    {KEY_A, 0x80},      {KEY_S, 0x100},  {KEY_D, 0x200},    {KEY_Q, 0x400},
      {KEY_W, 0x800},   {KEY_F4, 0x1000},   {KEY_SPACE, 0x2000}, {KEY_ESCAPE, 0}, {KEY_F12, 0},
  };
  for (const Case& c : cases) {
    key(c.key, true);
    read_input();
    EXPECT_EQ(g_buttons, c.bits) << "key " << c.key;
    EXPECT_EQ(g_key_state[c.key], 1);
    key(c.key, false);
  }
}

TEST_F(InputTest, StickOnlyWithTheAnalogControlAndWithItsDeadZone) {
  KitSetPadDeadZone(KIT_INPUT_PAD1_KEYBOARD, 0.5);
  g_analog_x = 11;
  pad(0, 1000, -1000);
  read_input();
  EXPECT_EQ(g_analog_x, 11) << "not refreshed without the analog control";
  EXPECT_EQ(g_buttons, BTN_RIGHT | BTN_UP) << "the stick also steers the directions";
  g_analog_control = 1;
  struct Case {
    int x, y, ex, ey;
  } cases[] = {{1000, -1000, 1000, -1000}, {400, -500, 0, 0}, {750, -750, 500, -500}, {0, 1000, 0, 1000}};
  for (const Case& c : cases) {
    pad(0, c.x, c.y);
    read_input();
    EXPECT_EQ(g_analog_x, c.ex) << c.x;
    EXPECT_EQ(g_analog_y, c.ey) << c.y;
  }
  KitSetPadDeadZone(KIT_INPUT_PAD1_KEYBOARD, 0.0);
  pad(0, 300, -20);
  read_input();
  EXPECT_EQ(g_analog_x, 300);
  EXPECT_EQ(g_analog_y, -20);
}

TEST_F(InputTest, EveryReadDrawsExactlyOneRandomNumber) {
  KitSeedRandom(5);
  for (int i = 1; i <= 3; ++i) {
    read_input();
    EXPECT_EQ(KitGetRandomDrawCount(), static_cast<uint64_t>(i));
  }
  g_replay_state = REPLAY_START_RECORDING;
  read_input();
  EXPECT_EQ(KitGetRandomDrawCount(), 1u) << "reseeded, then one draw";
  EXPECT_EQ(KitGetRandomSeed(), 7000u) << "seeded from the millisecond clock";
  read_input();
  EXPECT_EQ(KitGetRandomDrawCount(), 2u);
  g_replay_state = REPLAY_START_PLAYBACK;
  read_input();
  EXPECT_EQ(KitGetRandomDrawCount(), 1u);
  EXPECT_EQ(KitGetRandomSeed(), 7000u) << "reseeded from the header";
  read_input();
  EXPECT_EQ(KitGetRandomDrawCount(), 2u);
}

TEST_F(InputTest, RecordingRunsAndTheirPlayback) {
  g_stage = 12;
  g_score = 3456;
  g_level = 2;
  g_replay_state = REPLAY_START_RECORDING;
  std::vector<int> recorded = run({{0, 3}, {0x10, 500}, {0x4005, 2}, {0x1000, 1}});
  EXPECT_EQ(g_replay_state, REPLAY_RECORDING);
  EXPECT_EQ(g_replay.header(REPLAY_STAGE), 12);
  EXPECT_EQ(g_replay.header(REPLAY_SEED), 7000);
  EXPECT_EQ(g_replay.header(REPLAY_START_SCORE), 3456);
  EXPECT_EQ(g_replay.header(REPLAY_FORMAT), 250);
  EXPECT_EQ(g_replay.header(REPLAY_LEVEL), 2);
  EXPECT_EQ(g_replay.header(REPLAY_SENTINEL), -999999);
  EXPECT_EQ(g_replay_cursor, 13);

  // Check values: the random number of each entry's first frame.
  KitSeedRandom(7000);
  std::vector<int> draws;
  for (int i = 0; i < 506; ++i) draws.push_back(KitRandom(255));
  struct Expected {
    int entry, buttons, run, frame;
  } expected[] = {{10, 0, 3, 0}, {11, 0x10, 500, 3}, {12, 0x4005, 2, 503}, {13, 0x1000, 1, 505}};
  for (const Expected& e : expected) {
    ReplayEntry got = g_replay.entry(e.entry);
    EXPECT_EQ(got.buttons, e.buttons) << e.entry;
    EXPECT_EQ(got.run_length, e.run) << e.entry;
    EXPECT_EQ(got.check, draws[e.frame]) << e.entry;
  }
  EXPECT_EQ(g_replay.entry(14).run_length, 0);

  // Playback with the viewer's hands off: the same words, no mismatch.
  g_replay_state = REPLAY_START_PLAYBACK;
  std::vector<int> played = run({{0, 506}});
  EXPECT_EQ(played, recorded);
  EXPECT_EQ(g_replay_mismatches, 0);

  // A different random stream is caught once per entry, not per frame.
  g_replay_state = REPLAY_START_PLAYBACK;
  pad(0);
  read_input();
  KitSeedRandom(1);
  run({{0, 505}});
  EXPECT_GE(g_replay_mismatches, 2);
  EXPECT_LE(g_replay_mismatches, 3);
}

TEST_F(InputTest, PlaybackAndMismatchCaptions) {
  g_replay_state = REPLAY_START_RECORDING;
  run({{0x10, 2}, {0x20, 2}});
  auto captions = [] {
    std::vector<std::pair<int, int>> at;  // (x, y) in pixels of the layer-2000 glyphs
    for (int i = 0; i < g_draw_count; ++i)
      if (g_draw_commands[i].layer == 2000) at.push_back({g_draw_commands[i].x, g_draw_commands[i].y});
    return at;
  };
  g_replay_state = REPLAY_START_PLAYBACK;
  clear_draw_queue();
  read_input();
  std::vector<std::pair<int, int>> shown = captions();
  ASSERT_EQ(shown.size(), 9u) << "the playback caption alone";
  EXPECT_EQ(shown.front(), std::make_pair(129, 160));
  EXPECT_EQ(shown.back(), std::make_pair(129 + 8 * 7, 160));

  // Out of step: the next entry's first frame also shows the mismatch caption.
  clear_draw_queue();
  read_input();
  KitSeedRandom(99);
  clear_draw_queue();
  read_input();
  shown = captions();
  ASSERT_EQ(shown.size(), 14u);
  EXPECT_EQ(shown[9], std::make_pair(10, 12));
  EXPECT_EQ(g_replay_mismatches, 1);
  clear_draw_queue();
  read_input();
  EXPECT_EQ(captions().size(), 9u) << "only in the entry's first frame";
}

TEST_F(InputTest, AReassignedShotPlaysBackThroughTheNewAssignment) {
  g_config[CONFIG_BUTTON_MAP + 0] = 0x20;  // shot on physical 0x20
  g_config[CONFIG_BUTTON_MAP + 1] = 0x10;
  g_replay_state = REPLAY_START_RECORDING;
  run({{0x20, 4}, {0x8, 2}});
  EXPECT_EQ(g_replay.entry(10).buttons, BTN_SHOT) << "stored in canonical order";

  g_config[CONFIG_BUTTON_MAP + 0] = 0x40;  // the shot moved on
  g_config[CONFIG_BUTTON_MAP + 1] = 0x10;
  g_config[CONFIG_BUTTON_MAP + 2] = 0;
  g_replay_state = REPLAY_START_PLAYBACK;
  std::vector<int> played = run({{0, 6}});
  EXPECT_EQ(played, (std::vector<int>{0x40, 0x40, 0x40, 0x40, 0x8, 0x8}));
}

TEST_F(InputTest, ButtonsDuringPlaybackAskForTheTitle) {
  g_replay_state = REPLAY_START_RECORDING;
  run({{0, 10}});
  struct Case {
    int pad;
    int f12;
  } cases[] = {{0x10, 1}, {0x1000, 1}, {0x800, 1}, {0x1, 0}, {0xF, 0}, {0x2000, 0}, {0, 0}};
  for (const Case& c : cases) {
    g_replay_state = REPLAY_START_PLAYBACK;
    pad(c.pad);
    read_input();
    EXPECT_EQ(g_key_state[KEY_F12], c.f12) << std::hex << c.pad;
    EXPECT_EQ(g_buttons, 0) << "the viewer's buttons do not play";
  }
}

TEST_F(InputTest, ZeroRunsFullBuffersAndPlaybackPastTheEnd) {
  // A run length of 0 covers one frame, like 1.
  std::memset(g_replay.ints, 0, sizeof g_replay.ints);
  g_replay.header(REPLAY_STAGE) = 4;
  g_replay.header(REPLAY_SEED) = 1;
  g_replay.set_entry(10, {0x10, 0, 0});
  g_replay.set_entry(11, {0x20, 2, 0});
  g_replay_state = REPLAY_START_PLAYBACK;
  EXPECT_EQ(run({{0, 3}}), (std::vector<int>{0x10, 0x20, 0x20}));
  EXPECT_EQ(g_key_state[KEY_F12], 0);
  // Then the recording is over: no buttons, no mismatch for entries that
  // were never recorded, and the title is asked for.
  int mismatches = g_replay_mismatches;
  EXPECT_EQ(run({{0x4, 5}}), std::vector<int>(5, 0));
  EXPECT_EQ(g_replay_mismatches, mismatches);
  EXPECT_EQ(g_key_state[KEY_F12], 1);
  EXPECT_EQ(g_replay.header(REPLAY_STAGE), 4) << "still a usable replay";

  // Past the last entry: no buttons, never the header, never the viewer's pad.
  for (int i = 0; i < 30; ++i) g_replay.ints[i] = 0x7FF;
  g_replay_state = REPLAY_PLAYING;
  g_replay_cursor = REPLAY_ENTRIES - 2;
  g_replay_run_left = 0;
  g_replay.set_entry(REPLAY_ENTRIES - 1, {0x80, 1, 0});
  std::vector<int> seen = run({{0x4, 12}});
  EXPECT_EQ(seen[0], 0x80);
  EXPECT_EQ(g_key_state[KEY_F12], 1);
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i], 0) << i;
  EXPECT_EQ(g_replay.header(REPLAY_STAGE), 0);

  // A recording that fills the buffer is marked unusable and stops writing.
  std::memset(g_replay.ints, 0, sizeof g_replay.ints);
  g_replay_state = REPLAY_START_RECORDING;
  g_stage = 3;
  run({{0x10, 1}});
  g_replay_cursor = REPLAY_ENTRIES - 2;
  run({{0x20, 1}, {0x10, 1}, {0x20, 5}});
  EXPECT_EQ(g_replay.entry(REPLAY_ENTRIES - 1).buttons, 0x20);
  EXPECT_EQ(g_replay.header(REPLAY_STAGE), 0);
  EXPECT_EQ(g_replay_cursor, REPLAY_ENTRIES);
  EXPECT_EQ(g_replay_state, REPLAY_RECORDING);
  // Its save is refused, and the message bar says why: "ERROR:リプレイが長すぎます".
  // (The refusal still writes the slot table: in a folder of its own.)
  const std::filesystem::path here = std::filesystem::current_path();
  const std::filesystem::path scratch =
      std::filesystem::temp_directory_path() / ("ckzx-input-" + std::to_string(getpid()));
  std::filesystem::create_directories(scratch);
  std::filesystem::current_path(scratch);
  g_message_bar_timer = 0;
  EXPECT_EQ(save_or_load_replay(0, 0), 0);
  std::filesystem::current_path(here);
  std::filesystem::remove_all(scratch);
  EXPECT_EQ(g_replay_file_sound, SE_REPLAY_REFUSED);
  EXPECT_EQ(g_message_bar_timer, 300);
  EXPECT_STREQ(g_message_bar_text,
               "ERROR:\x83\x8a\x83\x76\x83\x8c\x83\x43\x82\xaa\x92\xb7\x82\xb7\x82\xac\x82\xdc\x82\xb7");
}

// A run no recording holds (negative, or longer than an hour of frames)
// ends the playback there, as the end of the recorded input does; an hour
// itself still plays.
TEST_F(InputTest, RunLengthsNoRecordingHoldsEndThePlayback) {
  const int hour = 60 * 60 * 60;
  for (int bad : {-1, -2, INT_MIN, hour + 1, INT_MAX}) {
    SCOPED_TRACE(bad);
    std::memset(g_replay.ints, 0, sizeof g_replay.ints);
    g_replay.header(REPLAY_STAGE) = 4;
    g_replay.set_entry(10, {0x10, 2, 0});
    g_replay.set_entry(11, {0x20, bad, 0});
    g_replay.set_entry(12, {0x40, 1, 0});
    g_replay_state = REPLAY_START_PLAYBACK;
    key(KEY_F12, false);
    EXPECT_EQ(run({{0, 2}}), (std::vector<int>{0x10, 0x10}));
    EXPECT_EQ(g_key_state[KEY_F12], 0);
    int mismatches = g_replay_mismatches;
    EXPECT_EQ(run({{0x4, 3}}), std::vector<int>(3, 0));
    EXPECT_EQ(g_key_state[KEY_F12], 1);
    EXPECT_EQ(g_replay_mismatches, mismatches);
  }
  std::memset(g_replay.ints, 0, sizeof g_replay.ints);
  g_replay.header(REPLAY_STAGE) = 4;
  g_replay.set_entry(10, {0x20, hour, 0});
  g_replay_state = REPLAY_START_PLAYBACK;
  EXPECT_EQ(run({{0, 3}}), std::vector<int>(3, 0x20));
  EXPECT_EQ(g_key_state[KEY_F12], 0);
  EXPECT_EQ(g_replay_run_left, hour - 3);
}

TEST_F(InputTest, AnInputHeldPastAnHourOpensANewEntryThatPlaysBack) {
  // A paused game left for more than an hour: the run stops at an hour and
  // the same buttons go on in the next entry, so the replay still plays. (The
  // first run is lengthened by hand, so the check values do not match here.)
  const int hour = 60 * 60 * 60;
  g_replay_state = REPLAY_START_RECORDING;
  run({{0x10, 1}});
  ReplayEntry first = g_replay.entry(10);
  first.run_length = hour - 1;
  g_replay.set_entry(10, first);
  run({{0x10, 3}});
  EXPECT_EQ(g_replay.entry(10).run_length, hour);
  EXPECT_EQ(g_replay_cursor, 11);
  EXPECT_EQ(g_replay.entry(11).buttons, 0x10);
  EXPECT_EQ(g_replay.entry(11).run_length, 2);

  g_replay_state = REPLAY_START_PLAYBACK;
  key(KEY_F12, false);
  run({{0, hour}});
  EXPECT_EQ(run({{0, 3}}), (std::vector<int>{0x10, 0x10, 0}));
}

namespace {
// A key script: the key is held for the first `held_ticks` ticks.
struct HeldKey {
  int key;
  int held_ticks;
  int pad;
};
void held_source(int tick, unsigned char keys[256], int* pad, void* user) {
  auto* h = static_cast<HeldKey*>(user);
  if (tick < h->held_ticks) {
    if (h->key > 0) keys[h->key] = 1;
    *pad = h->pad;
  }
}
// As at the end of a frame: the frame's tick applied and pumped once, so
// every pump of the wait moves one tick on.
void hold_for_wait(HeldKey* held) {
  KitSetScriptSource(held_source, held);
  KitScriptBeginFrame();
  KitPumpMessages();
}
}  // namespace

TEST(InputRelease, WaitsForEverythingUpAndWarnsWhenHeld) {
  Harness h;
  ASSERT_EQ(h.start(), 0);
  h.run_frames(1);

  struct Case {
    HeldKey held;
    int result;
    uint32_t slept_ms;
    int presents;  // frames of the held-key warning
  } cases[] = {
      {{0, 0, 0}, 0, 16, 0},                  // nothing held: one sleep, one read
      {{KEY_Z, 5, 0}, 0, 16 * 6, 0},          // a key
      {{0, 4, 0x20}, 0, 16 * 5, 0},           // a pad button
      {{0, 3, 0x1}, 0, 16 * 4, 0},            // a direction is held too
      {{KEY_F1, 600, 0}, 0, 16 * 601, 0},     // 600 tries: no warning yet
      {{KEY_F1, 603, 0}, 0, 16 * 604, 4},     // from the 601st try on, to the end
  };
  for (const Case& c : cases) {
    HeldKey held = c.held;
    hold_for_wait(&held);
    g_replay_state = REPLAY_RECORDING;
    uint32_t start = KitGetMilliseconds();
    int presents = KitGetPresentCount();
    uint64_t draws = KitGetRandomDrawCount();
    EXPECT_EQ(wait_input_release(), c.result);
    EXPECT_EQ(KitGetMilliseconds() - start, c.slept_ms) << held.key << " " << held.held_ticks;
    EXPECT_EQ(KitGetRandomDrawCount() - draws, c.slept_ms / 16) << "one draw per read";
    EXPECT_EQ(KitGetPresentCount() - presents, c.presents);
    EXPECT_EQ(g_replay_state, REPLAY_RECORDING) << "restored";
    EXPECT_EQ(g_running, 1);
  }

  // The warning is on screen: its red number in the top left corner.
  HeldKey held{KEY_Z, 700, 0};
  hold_for_wait(&held);
  wait_input_release();
  int red = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 24; ++x) {
      uint32_t p = h.pixel(x, y);
      if (((p >> 16) & 0xFF) > 200 && (p & 0xFF) < 150) ++red;
    }
  EXPECT_GT(red, 0);

  // Esc ends the program at once; the replay state stays off.
  HeldKey esc{KEY_ESCAPE, 100, 0};
  hold_for_wait(&esc);
  g_replay_state = REPLAY_PLAYING;
  EXPECT_EQ(wait_input_release(), -1);
  EXPECT_EQ(g_running, 0);
  EXPECT_EQ(g_replay_state, REPLAY_OFF);
  KitSetScriptSource(nullptr, nullptr);
}

// The wait behind a window key reads the devices as long as the key is
// held, but leaves the game's generator where it was: how long a key was
// held is not in a replay.
TEST(InputRelease, AWindowKeysWaitLeavesTheGeneratorAlone) {
  Harness h;
  ASSERT_EQ(h.start(), 0);
  h.run_frames(1);
  for (int ticks : {0, 1, 7}) {
    HeldKey held{KEY_F1, ticks, 0};
    hold_for_wait(&held);
    KitSeedRandom(4242);
    const uint32_t start = KitGetMilliseconds();
    EXPECT_EQ(wait_system_key_release(), 0);
    EXPECT_EQ(KitGetMilliseconds() - start, 16u * (ticks + 1)) << "one read per 16 ms held";
    EXPECT_EQ(KitGetRandomDrawCount(), 0u) << ticks;
    const int next = KitRandom(1000000);
    KitSeedRandom(4242);
    EXPECT_EQ(next, KitRandom(1000000)) << ticks;
  }
  KitSetScriptSource(nullptr, nullptr);
}

namespace {
struct Frame {
  int buttons;
  uint64_t draws;
  int frame_counter;
  bool operator==(const Frame&) const = default;
};
}  // namespace

// Record a scripted session through the real main loop, save it, load it,
// play it back: every frame sees the same buttons and the same draws.
TEST(ReplayRoundTrip, RecordSaveLoadPlayBack) {
  auto script = [](Harness& h, int frame) {
    h.release_all();
    if (frame % 37 < 20) h.set_pad(0x10);
    if (frame % 11 < 4) h.hold_key(KEY_LEFT, true);
    if (frame >= 100 && frame < 140) h.hold_key(KEY_X, true);
    if (frame % 50 == 7) h.set_pad(0x4000 | 0x8);
  };
  namespace fs = std::filesystem;
  fs::path kept = fs::temp_directory_path() / ("ckzx-replay-round-trip-" + std::to_string(getpid()));
  std::vector<Frame> recorded;
  std::vector<int> saved_body;
  {
    Harness h;
    ASSERT_EQ(h.start(), 0);
    h.run_frames(3);
    // Nothing on screen answers the scripted buttons: the round trip is of
    // the input alone.
    clear_objects_except(-1);
    g_stage = 2;
    g_level = 1;
    g_replay_state = REPLAY_START_RECORDING;
    for (int f = 0; f < 240; ++f) {
      script(h, f);
      h.run_frames(1);
      recorded.push_back({g_buttons, KitGetRandomDrawCount(), g_frame_counter});
    }
    ASSERT_EQ(g_replay_state, REPLAY_RECORDING);
    ASSERT_EQ(save_or_load_replay(0, 0), 0);
    ASSERT_EQ(g_replay_file_sound, SE_REPLAY_SAVED);
    saved_body.assign(g_replay.ints, g_replay.ints + REPLAY_INTS);
    std::error_code ec;
    fs::copy("replay", kept, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    ASSERT_FALSE(ec);
  }
  {
    Harness h("", 99999);
    fs::copy(kept, "replay", fs::copy_options::recursive);
    fs::remove_all(kept);
    ASSERT_EQ(h.start(), 0);
    h.run_frames(5);
    std::memset(g_replay.ints, 0, sizeof g_replay.ints);
    save_or_load_replay_head(1);
    ASSERT_EQ(g_replay_heads[0][HEAD_STAGE], 2);
    ASSERT_EQ(save_or_load_replay(0, 1), 0);
    ASSERT_EQ(std::vector<int>(g_replay.ints, g_replay.ints + REPLAY_INTS), saved_body);
    // The game state the recording started from.
    clear_objects_except(-1);
    g_frame_counter = recorded[0].frame_counter - 1;
    g_replay_state = REPLAY_START_PLAYBACK;
    std::vector<Frame> played;
    for (int f = 0; f < 240; ++f) {
      h.release_all();
      h.run_frames(1);
      played.push_back({g_buttons, KitGetRandomDrawCount(), g_frame_counter});
    }
    EXPECT_EQ(g_replay_mismatches, 0);
    for (size_t i = 0; i < recorded.size(); ++i) ASSERT_EQ(played[i], recorded[i]) << "frame " << i;
  }
}

// The demos of the data set were recorded by this build: started the way
// the title starts its attract demo, they stay in step to their end.
TEST(ReplayRoundTrip, StandInDemosPlayInStep) {
  Harness h;
  ASSERT_EQ(h.start(), 0);
  h.run_frames(2);
  for (int demo : {0, 3}) {
    clear_objects_except(-1);
    int select = create_object(OBJ_REPLAY_SELECT, 0, 0, 0);
    ASSERT_GE(select, 0);
    g_object_pool[select].var_a = 2 + demo;
    g_main_slot = select;
    h.run_frames(1);
    ASSERT_EQ(g_replay_state, REPLAY_START_PLAYBACK) << demo;
    ASSERT_EQ(g_replay.header(REPLAY_STAGE), g_replay_heads[demo][HEAD_STAGE]);
    int frames = 0;
    for (int e = REPLAY_FIRST_INPUT_ENTRY; g_replay.entry(e).run_length > 0; ++e)
      frames += g_replay.entry(e).run_length;
    ASSERT_GT(frames, 100);
    // In step until the recording ends or the game is over (which ends a
    // playback), then back to the title.
    h.run_frames(1);
    ASSERT_EQ(g_replay_state, REPLAY_PLAYING);
    for (int f = 1; f < frames && g_replay_state == REPLAY_PLAYING; ++f) h.run_frames(1);
    EXPECT_EQ(g_replay_mismatches, 0) << demo;
    ASSERT_TRUE(h.run_until(400, [] { return g_replay_state == REPLAY_OFF; })) << demo;
  }
}
