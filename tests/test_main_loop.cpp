/*
 * Runs the game loop headless through the harness: each frame presents once, and holding Escape
 * stops the loop after one more frame.
 */
#include <gtest/gtest.h>

#include "frame/main_loop.h"
#include "kit/kit.h"
#include "tests/support/harness.h"

TEST(MainLoop, RunsHeadlessAndQuitsOnEscape) {
  Harness h;
  ASSERT_EQ(h.start(), 0);
  h.run_frames(10);
  EXPECT_EQ(h.frames_run, 10);
  EXPECT_EQ(KitGetPresentCount(), 10);
  h.hold_key(KEY_ESCAPE, true);
  h.run_frames(5);
  EXPECT_EQ(g_running, 0);
  EXPECT_EQ(h.frames_run, 11);
}
