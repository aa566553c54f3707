// The cut-in picture's timelines, run frame by frame on a pool object.
#include <gtest/gtest.h>

#include "bosses/cutin.h"
#include "objects/object.h"

namespace {

// Every helper uses this one pool slot. make_cutin clears the pool first, so each test starts from
// one fresh object there.
constexpr int kSlot = 11;

// Builds the cut-in directly in the pool, with its style in var_a and a fixed blend mode of 1. It
// returns a reference to the pool entry, so a test can watch its fields change across calls to
// update_cutin(kSlot).
GameObject& make_cutin(int style, int x, int y, int vx, int vy, int alpha, double scale) {
  clear_objects_except(-1);
  GameObject& c = g_object_pool[kSlot];
  init_game_object(c);
  c.type = OBJ_CUTIN;
  c.alpha = alpha;
  c.blend_mode = 1;
  c.scale = scale;
  c.var_a = style;
  c.x = x;
  c.y = y;
  c.vx = vx;
  c.vy = vy;
  return c;
}

// Runs updates until the cut-in frees itself; the frame it did, or -1.
int run_until_freed(int max_frames) {
  // Frames count from 1, so the returned number is how many updates ran. A type of 0 marks the
  // slot as freed.
  for (int frame = 1; frame <= max_frames; ++frame) {
    update_cutin(kSlot);
    if (g_object_pool[kSlot].type == 0) return frame;
  }
  return -1;
}

// From vx 24, the cut-in brakes to 9 on frame 15 and holds 8 from frame 16 to 80. It stops on
// frame 81 and frees itself on the 96th update. Meanwhile alpha holds at 128 from frame 32, and
// scale grows from 3.0 to 19.0.
TEST(Cutin, BrakeAndGrowFromTheLeftMiddleEdge) {
  GameObject& c = make_cutin(CUTIN_BRAKE_GROW, 560, 960, 24, 0, 0, 3.0);
  int x = c.x;
  for (int frame = 1; frame <= 95; ++frame) {
    update_cutin(kSlot);
    // The expected x advances by the velocity read after the update, so each update moves the
    // cut-in by the speed it has just set.
    x += c.vx;
    ASSERT_EQ(c.x, x);
    if (frame == 15) {
      EXPECT_EQ(c.vx, 9);
    }
    if (frame >= 16 && frame <= 80) {
      EXPECT_EQ(c.vx, 8) << frame;
    }
    if (frame >= 32 && frame <= 80) {
      EXPECT_EQ(c.alpha, 128) << frame;
    }
    if (frame > 80) {
      EXPECT_EQ(c.vx, 0);
    }
  }
  ASSERT_EQ(c.type, OBJ_CUTIN);
  update_cutin(kSlot);
  EXPECT_EQ(c.type, 0) << "freed at frame 96";
  EXPECT_DOUBLE_EQ(c.scale, 19.0);
}

TEST(Cutin, BottomEdgeKeepsRisingWhileItGrows) {
  // Starting at the bottom and moving up at 24, after 85 updates the cut-in still rises 8 per
  // frame while vx is 0.
  GameObject& c = make_cutin(CUTIN_BRAKE_GROW, 1280, 1680, 0, -24, 0, 3.0);
  for (int frame = 1; frame <= 85; ++frame) update_cutin(kSlot);
  const int y = c.y;
  update_cutin(kSlot);
  EXPECT_EQ(c.y, y - 8);
  EXPECT_EQ(c.vx, 0);
}

TEST(Cutin, FreeingFrames) {
  // The glides and the brake-and-speed style free themselves on frame 112. The title frees itself
  // on frame 324 when it has alpha, and on the very first update when its alpha is 0.
  struct Case { int style; int vx; int alpha; int freed_at; } cases[] = {
      {CUTIN_GLIDE_A, 8, 0, 112}, {CUTIN_GLIDE_B, 8, 0, 112}, {CUTIN_GLIDE_C, -8, 0, 112},
      {CUTIN_BRAKE_SPEED, 24, 0, 112}, {CUTIN_TITLE, -8, 255, 324},
      {CUTIN_TITLE, -8, 0, 1},  // its creator must give it alpha
  };
  for (const Case& c : cases) {
    make_cutin(c.style, 1280, 960, c.vx, 0, c.alpha, 1.0);
    EXPECT_EQ(run_until_freed(400), c.freed_at) << c.style << "/" << c.alpha;
  }
}

TEST(Cutin, SpeedsAwayAndTitleStands) {
  GameObject& c = make_cutin(CUTIN_BRAKE_SPEED, 560, 960, 24, 0, 0, 1.0);
  // After 111 updates, one before it frees itself, the speeding cut-in has reached vx 39.
  for (int frame = 1; frame <= 111; ++frame) update_cutin(kSlot);
  EXPECT_EQ(c.vx, 39);

  // make_cutin reuses kSlot, so c now refers to this same title object.
  GameObject& t = make_cutin(CUTIN_TITLE, 2400, 960, -8, 0, 255, 1.0);
  for (int frame = 1; frame <= 200; ++frame) update_cutin(kSlot);
  EXPECT_EQ(t.x, 2400 - 8 * 140) << "moves for 140 frames, then stands";
  EXPECT_EQ(t.alpha, 255);
}

// Starting from alpha 1, the showcase fades in but settles at 253. Through 500 updates it never
// frees itself.
TEST(Cutin, ShowcaseStopsFadingInBelowTheCap) {
  GameObject& c = make_cutin(CUTIN_SHOWCASE, 1280, 960, 0, 0, 1, 1.0);
  for (int frame = 1; frame <= 500; ++frame) update_cutin(kSlot);
  EXPECT_EQ(c.type, OBJ_CUTIN) << "stays until its owner frees it";
  EXPECT_EQ(c.alpha, 253);
}

}  // namespace
