/*
 * Checks the angle, distance, depth-scale and targeting helpers against fixed cases. The fixture
 * rebuilds the sine, cosine and depth tables before each test, because the lookups read those
 * tables rather than computing.
 */
#include <gtest/gtest.h>

#include "frame/math.h"

namespace {
struct MathTest : ::testing::Test {
  void SetUp() override {
    build_angle_tables();
    // The mode must be set before the depth table is built: the table keeps the mode in effect
    // when it was built, as the last depth check shows.
    g_depth_mode = 0;
    build_depth_table();
  }
};
}  // namespace

// Directions are degrees clockwise from screen up (negative y): (0,-5) gives 0 and (5,0) gives 90.
// Straight down gives 179 and the diagonals give 44, 134, 226 and 316, values pinned as they come
// out of truncation. Equal points give 0 wherever they stand.
TEST_F(MathTest, DirectionsTruncateTheGamesPi) {
  struct Case { int x2, y2, expected; } cases[] = {
      {0, -5, 0}, {5, 0, 90}, {0, 5, 179}, {-5, 0, 270}, {1, -1, 44},
      {1, 1, 134}, {-1, 1, 226}, {-1, -1, 316}, {3, -4, 36}, {0, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(get_direction(0, 0, c.x2, c.y2), c.expected) << c.x2 << "," << c.y2;
  EXPECT_EQ(get_direction(100, 100, 100, 100), 0);
}

TEST_F(MathTest, TablesAgreeAtTheQuarterTurns) {
  EXPECT_EQ(g_sin[90], 1.0);
  EXPECT_EQ(g_sin[270], -1.0);
  EXPECT_EQ(g_cos[0], 1.0);
  EXPECT_EQ(g_sin[0], 0.0);
  // The second half of the sine table is the negated first half, and cosine is sine shifted by 90
  // entries; both are compared exactly, not within a tolerance.
  for (int i = 180; i < 360; ++i) EXPECT_EQ(g_sin[i], -g_sin[i - 180]);
  for (int i = 0; i < 360; ++i) EXPECT_EQ(g_cos[i], g_sin[(i + 90) % 360]);
}

TEST_F(MathTest, TurnDirectionAndDifference) {
  // The turn is 1 for the shorter way clockwise, -1 for the other way, and 0 when the angles are
  // the same after wrapping (-30 and 330, 0 and -720). An exact half turn is not symmetric: 0 to
  // 180 gives 1, but 180 to 0 gives -1.
  struct Case { int a, b, turn; } turns[] = {
      {350, 10, 1}, {10, 350, -1}, {0, 180, 1}, {180, 0, -1}, {-30, 330, 0},
      {90, 90, 0}, {-90, 0, 1}, {0, -720, 0},
  };
  for (const Case& c : turns) EXPECT_EQ(get_turn_direction(c.a, c.b), c.turn) << c.a << "->" << c.b;
  // The difference is the unsigned shorter arc, 0 to 180: 0 and 540 reduce to 180, and 0 and 270
  // to 90.
  struct Diff { int a, b, d; } diffs[] = {{350, 10, 20}, {0, 180, 180}, {0, 540, 180}, {10, 10, 0}, {0, 270, 90}};
  for (const Diff& d : diffs) EXPECT_EQ(get_angle_difference(d.a, d.b), d.d) << d.a << "," << d.b;
}

TEST_F(MathTest, DistanceAndRotation) {
  EXPECT_EQ(get_distance(0, 0, 3, 4), 5);
  // Distance is an integer: the diagonal of a unit square gives 1.
  EXPECT_EQ(get_distance(0, 0, 1, 1), 1);
  EXPECT_EQ(get_distance(7, 7, 7, 7), 0);
  // A positive angle turns +x toward +y: (8,0) by 90 gives (0,8), and 450 wraps to 90. The outputs
  // start at 99 to show that every call overwrites them, and the return value is 0.
  struct Case { int x, y, angle, ox, oy; } cases[] = {
      {8, 0, 90, 0, 8}, {0, -8, 90, 8, 0}, {8, 0, 0, 8, 0}, {8, 0, 180, -8, 0},
      {8, 0, 450, 0, 8},
  };
  for (const Case& c : cases) {
    int x = 99, y = 99;
    EXPECT_EQ(rotate_point(c.x, c.y, c.angle, &x, &y), 0);
    EXPECT_EQ(x, c.ox) << c.angle;
    EXPECT_EQ(y, c.oy) << c.angle;
  }
  int ax, ay, bx, by;
  // -90 and 270 must land on the same point, so negative angles wrap.
  rotate_point(100, 30, -90, &ax, &ay);
  rotate_point(100, 30, 270, &bx, &by);
  EXPECT_EQ(ax, bx);
  EXPECT_EQ(ay, by);
}

// Scale is focal over depth, read from a table offset by 100 that answers for depths -100 to 899:
// 40/80 gives 0.5 and 40/-100 gives -0.4. Depths 900 and -101 fall outside the table and give 0,
// and a zero on either side gives -1.
TEST_F(MathTest, DepthScaleLookupAnswersOnlyUpTo899) {
  EXPECT_EQ(get_depth_scale(40, 40), 1.0);
  EXPECT_EQ(get_depth_scale(40, 80), 0.5);
  EXPECT_DOUBLE_EQ(get_depth_scale(40, 899), 40.0 / 899.0);
  EXPECT_EQ(get_depth_scale(40, 900), 0.0);
  EXPECT_EQ(get_depth_scale(40, 0), -1.0);
  EXPECT_EQ(get_depth_scale(0, 40), -1.0);
  EXPECT_EQ(get_depth_scale(40, -101), 0.0);
  EXPECT_DOUBLE_EQ(get_depth_scale(40, -100), -0.4);
  // The table is filled beyond the lookup's reach.
  EXPECT_DOUBLE_EQ(g_depth_scale_table[1898 + 100], 40.0 / 1898.0);
  // compute_depth_scale works from the current mode, so mode 1 gives 0.25 for 40/80, while the
  // table lookup keeps its mode-0 value.
  g_depth_mode = 1;
  EXPECT_DOUBLE_EQ(compute_depth_scale(40, 80), 0.25);
  EXPECT_EQ(get_depth_scale(40, 80), 0.5) << "a later mode change does not rebuild the table";
}

TEST_F(MathTest, VelocityAndHeadingToTarget) {
  int vx = 1, vy = 2, vz = 3;
  ASSERT_EQ(compute_velocity_to_target(40, 0, 0, 800, 100, -100, 40, &vx, &vy, &vz), 0);
  EXPECT_EQ(vx, 5);
  EXPECT_EQ(vy, -5);
  EXPECT_EQ(vz, -40);
  vx = vy = vz = 7;
  // A first argument of 0 is refused with -1, and so is the second case. The outputs stay at 7, so
  // a refusal writes nothing.
  EXPECT_EQ(compute_velocity_to_target(0, 0, 0, 800, 100, -100, 40, &vx, &vy, &vz), -1);
  EXPECT_EQ(compute_velocity_to_target(40, 0, 0, 60, 100, -100, 40, &vx, &vy, &vz), -1);
  EXPECT_EQ(vx, 7) << "outputs untouched on refusal";
  // Half away from zero: 30 / 4 = 7.5 -> 8, -30 / 4 -> -8.
  ASSERT_EQ(compute_velocity_to_target(10, 0, 0, 0, 30, -30, 40, &vx, &vy, &vz), 0);
  EXPECT_EQ(vx, 8);
  EXPECT_EQ(vy, -8);
  EXPECT_EQ(vz, 10);
  int heading = 0, speed = 0;
  // The heading form writes the depth velocity, heading and speed: toward (100, 0, -100) it yields
  // vz -10, heading 0 and speed 20.
  ASSERT_EQ(compute_heading_to_target(10, 0, 0, 100, 0, -100, 50, &vz, &heading, &speed), 0);
  EXPECT_EQ(vz, -10);
  EXPECT_EQ(heading, 0);
  EXPECT_EQ(speed, 20);
  EXPECT_EQ(get_sign(-9), -1);
  EXPECT_EQ(get_sign(0), 0);
  EXPECT_EQ(get_sign(3), 1);
}
