/*
 * Checks the frame pacer and the millisecond counter on a fake clock, and the window and screen
 * keys through a headless harness. PacerTest puts the clock at 5000 ms, builds the deadline table
 * and resets the pacer before each test, then hands the system clock back. Each pacer test calls
 * pace_frame and reads the clock and g_frame_pacer to see how long it slept. ScreenKeysTest starts
 * a harness in a 1x window with emulation off, presses keys one frame at a time and reads the
 * globals the main loop leaves.
 */
#include <gtest/gtest.h>

#include <time.h>

#include <cstdint>

#include "frame/main_loop.h"
#include "frame/pacing.h"
#include "kit/kit.h"
#include "objects/object.h"
#include "tests/support/harness.h"

namespace {
// The pacer alone, on the fake clock, presenting into no window.
struct PacerTest : ::testing::Test {
  void SetUp() override {
    // Mode 1 holds the counter at 5000 ms, so it moves only through the pacer's sleeps or an
    // explicit advance.
    KitUseFakeClock(1, 5000);
    build_frame_deadlines();
    reset_frame_pacer();
  }
  // Mode 0 returns the counter to the system clock, which the clock test below relies on.
  void TearDown() override { KitUseFakeClock(0, 0); }
};
}  // namespace

TEST_F(PacerTest, DeadlinesOfOneSecond) {
  // These are millisecond offsets from the cycle start, one for each of the 60 frames in a second;
  // the last one, 999, stays inside the second.
  int expected[] = {16, 33, 49, 66, 83, 99};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(g_frame_pacer.deadlines[i], expected[i]);
  EXPECT_EQ(g_frame_pacer.deadlines[58], 983);
  EXPECT_EQ(g_frame_pacer.deadlines[59], 999);
}

TEST_F(PacerTest, FirstCycleAfterResetRunsUnpacedThenSettles) {
  for (int i = 0; i < 60; ++i) pace_frame();
  EXPECT_EQ(KitGetMilliseconds(), 5000u) << "the first 60 frames do not sleep";
  EXPECT_EQ(g_frame_pacer.cycle_index, 0);
  // The first paced cycle is timed from the end of the unpaced one.
  EXPECT_EQ(g_frame_pacer.cycle_start, 5000);
  // The next cycle sleeps to each deadline less one millisecond.
  pace_frame();
  // Deadline 16 less 1 gives 5000 + 15, and deadline 33 less 1 gives 5032.
  EXPECT_EQ(KitGetMilliseconds(), 5015u);
  pace_frame();
  EXPECT_EQ(KitGetMilliseconds(), 5032u);
  for (int i = 2; i < 60; ++i) pace_frame();
  EXPECT_EQ(KitGetMilliseconds(), 5998u);
  // Deadline 999 less 1 ends the cycle at 5998, and that time becomes the start of the next cycle.
  EXPECT_EQ(g_frame_pacer.cycle_start, 5998);
}

TEST_F(PacerTest, LateFrameIsNotSleptAndTheCycleCatchesUp) {
  for (int i = 0; i < 60; ++i) pace_frame();
  KitAdvanceFakeClock(40);   // frame 0 of the cycle runs late (deadline 16)
  pace_frame();
  // At 5040 the clock is already past 5015, so the pacer returns at once.
  EXPECT_EQ(KitGetMilliseconds(), 5040u);
  pace_frame();              // deadline 33 has passed too
  EXPECT_EQ(KitGetMilliseconds(), 5040u);
  pace_frame();              // deadline 49: sleeps 8
  EXPECT_EQ(KitGetMilliseconds(), 5048u);
}

TEST_F(PacerTest, ClockJumpingBackSleepsNoLongerThanTheDeadline) {
  for (int i = 0; i < 60; ++i) pace_frame();
  KitUseFakeClock(1, 100);   // the counter went backwards
  for (int i = 0; i < 60; ++i) pace_frame();
  EXPECT_EQ(KitGetMilliseconds(), 100u) << "no sleeping until the cycle restarts";
  pace_frame();
  // The restarted cycle is timed from 100, so its first frame sleeps to 100 + 15.
  EXPECT_EQ(KitGetMilliseconds(), 115u);
  // A cycle that runs across the counter's wrap keeps its deadlines.
  KitUseFakeClock(1, 0xfffffff0u);
  reset_frame_pacer();
  for (int i = 0; i < 60; ++i) pace_frame();
  for (int i = 0; i < 3; ++i) pace_frame();
  // Here 48 is deadline 49 less 1, and the expected sum wraps past 2^32 just as the 32-bit counter
  // does.
  EXPECT_EQ(KitGetMilliseconds(), 0xfffffff0u + 48u);
}

TEST_F(PacerTest, FrameRateMeasureSettlesAtSixty) {
  EXPECT_EQ(g_frame_pacer.fps, 1);
  pace_frame();
  EXPECT_EQ(g_frame_pacer.fps, 1) << "shows 1 until a measured second has passed";
  for (int i = 0; i < 60 * 4; ++i) pace_frame();
  // After four seconds of paced frames, any reading within one of 60 is accepted.
  EXPECT_GE(g_frame_pacer.fps, 59);
  EXPECT_LE(g_frame_pacer.fps, 61);
}

TEST_F(PacerTest, FrameRateMeasureSettlesWhereTheCounterReadsNegative) {
  // The system's counter past 24.8 days of uptime reads negative as an int;
  // the measure's first second after a reset must still end.
  KitUseFakeClock(1, 0x90000000u);
  reset_frame_pacer();
  for (int i = 0; i < 60 * 4; ++i) pace_frame();
  EXPECT_GE(g_frame_pacer.fps, 59);
  EXPECT_LE(g_frame_pacer.fps, 61);
}

TEST(KitClock, MillisecondCounterCountsFromBoot) {
  // The counter is the system's monotonic clock, not the time since this
  // program started.
  KitUseFakeClock(0, 0);
  timespec before{}, after{};
  clock_gettime(CLOCK_MONOTONIC, &before);
  const uint32_t ms = KitGetMilliseconds();
  clock_gettime(CLOCK_MONOTONIC, &after);
  // Truncating to 32 bits matches the width of the counter, so the signed differences below order
  // the three readings even across a wrap.
  const auto to_ms = [](const timespec& t) {
    return static_cast<uint32_t>(static_cast<uint64_t>(t.tv_sec) * 1000u +
                                 static_cast<uint64_t>(t.tv_nsec) / 1000000u);
  };
  EXPECT_LE(static_cast<int32_t>(to_ms(before) - ms), 0);
  EXPECT_GE(static_cast<int32_t>(to_ms(after) - ms), 0);
}

namespace {
struct ScreenKeysTest : ::testing::Test {
  Harness h;
  void SetUp() override {
    // Tests change these limits, so set-up and tear-down both restore them: 16 is the largest
    // window rate the headless display accepts, and 1 means full screen is accepted.
    KitSetHeadlessLimits(16.0, 1);
    ASSERT_EQ(h.start(), 0);
    g_window_mode = 1;
    g_window_rate = 1.0;
    g_emulation = 0;
    // Start-up applied the rate of the settings (2 without config.dat).
    KitSetWindowScale(g_window_rate, -1.0);
    h.run_frames(2);
  }
  void TearDown() override { KitSetHeadlessLimits(16.0, 1); }
  // The key is held for one frame and released before the next press.
  void press(int key) {
    h.hold_key(key, true);
    h.run_frames(1);
    h.hold_key(key, false);
  }
};
}  // namespace

TEST_F(ScreenKeysTest, WindowRateStepsAndItsRefusal) {
  press(KEY_F1);
  EXPECT_EQ(g_window_rate, 2.0);
  EXPECT_EQ(g_mode_banner_timer, 300);
  EXPECT_EQ(g_message_bar_timer, 0);
  press(KEY_F2);
  press(KEY_F2);
  EXPECT_EQ(g_window_rate, 1.0) << "never below 1";
  KitSetHeadlessLimits(2.0, 1);
  press(KEY_F1);
  press(KEY_F1);
  // With 2.0 as the limit, the second F1 asks for 3.0; the display refuses it, the message bar
  // shows for 300 frames, and the game keeps running.
  EXPECT_EQ(g_window_rate, 3.0) << "a refused rate keeps the new value";
  EXPECT_EQ(g_message_bar_timer, 300);
  EXPECT_EQ(g_running, 1);
  int w = 0, hgt = 0;
  KitGetWindowSize(&w, &hgt);
  // 640 is the 320-pixel picture at rate 2, the last size the display accepted.
  EXPECT_EQ(w, 640) << "the window keeps the last size the display took";
}

TEST_F(ScreenKeysTest, F1WinsOverF2AndFullScreenIgnoresBoth) {
  h.hold_key(KEY_F1, true);
  h.hold_key(KEY_F2, true);
  // Both keys go down in the same frame.
  h.run_frames(1);
  h.release_all();
  EXPECT_EQ(g_window_rate, 2.0);
  g_window_mode = 0;
  g_mode_banner_timer = 0;
  press(KEY_F1);
  EXPECT_EQ(g_window_rate, 2.0);
  EXPECT_EQ(g_mode_banner_timer, 0) << "not even the banner in full screen";
}

TEST_F(ScreenKeysTest, AltEnterTogglesAndARefusalKeepsTheWindow) {
  h.hold_key(KEY_LMENU, true);
  press(KEY_RETURN);
  h.release_all();
  EXPECT_EQ(g_window_mode, 0);
  EXPECT_EQ(KitGetWindowedState(), 0);
  EXPECT_EQ(g_mode_banner_timer, 300);
  h.hold_key(KEY_RMENU, true);
  press(KEY_RETURN);
  h.release_all();
  EXPECT_EQ(g_window_mode, 1);
  KitSetHeadlessLimits(16.0, 0);
  h.hold_key(KEY_LMENU, true);
  press(KEY_RETURN);
  h.release_all();
  EXPECT_EQ(g_window_mode, 1) << "the refused full screen is recorded as window";
  EXPECT_EQ(KitGetWindowedState(), 1);
}

TEST_F(ScreenKeysTest, EmulationAndSplitViewPickTheScreen) {
  press(KEY_F11);
  EXPECT_EQ(g_emulation, 1);
  int w = 0, hgt = 0;
  KitGetPicture(&w, &hgt);
  EXPECT_EQ(w, 320) << "the game draws 320x240, shown doubled";
  KitGetWindowSize(&w, &hgt);
  EXPECT_EQ(w, 640);
  press(KEY_F11);
  g_split_view = 1;
  // Calling apply_screen_mode directly, with no key press, makes it re-read g_split_view.
  apply_screen_mode();
  KitGetPicture(&w, &hgt);
  EXPECT_EQ(w, 640);
  g_split_view = 0;
  apply_screen_mode();
  KitGetPicture(&w, &hgt);
  EXPECT_EQ(w, 320);
  EXPECT_EQ(g_current_scene, SCENE_NONE) << "a mode change loses the images";
  h.run_frames(1);
  EXPECT_EQ(g_current_scene, g_requested_scene) << "reloaded at the next frame";
}

TEST_F(ScreenKeysTest, EscapeInTheSameFrameAsF11Quits) {
  h.hold_key(KEY_ESCAPE, true);
  h.hold_key(KEY_F11, true);
  h.run_frames(1);
  // Quitting takes priority, so the F11 pressed in the same frame leaves emulation off.
  EXPECT_EQ(g_running, 0);
  EXPECT_EQ(g_emulation, 0);
}

TEST_F(ScreenKeysTest, F12DropsEveryObjectAndReloadsTheScene) {
  // The main slot holds the scene's controller, and the F12 press must remove it.
  ASSERT_NE(g_object_pool[g_main_slot].type, 0);
  int logo_slot = g_main_slot;
  press(KEY_F12);
  EXPECT_EQ(g_running, 1);
  EXPECT_NE(g_object_pool[logo_slot].type, OBJ_LOGO) << "the logo controller is gone";
}
