// Enemy shot spawners and bullet cancelling: the aimed shot's flight time and
// rounding, the column of depth speeds, the angled shot's mirroring, and the
// cancel that leaves vanish effects.
#include <gtest/gtest.h>

#include <vector>

#include "frame/math.h"
#include "objects/spawners.h"
#include "tests/support/play_fixture.h"

namespace {

class Spawners : public PlayFixture {};

TEST_F(Spawners, AimedShotFlightTimeAndRounding) {
  struct Case {
    const char* what;
    int rank, speed, z, tz, dx, dy;
    int vx, vy, vz;  // expected; slot -1 when vz is 0
  };
  const Case cases[] = {
      // 760 / 12 = 63 caps the speed: at least 12 frames of flight.
      {"capped below rank 10", 8, 80, 800, 40, 1200, -600, 100, -50, -63},
      // n = 760 / 80 = 9; 1000 / 9 = 111.1, -500 / 9 = -55.6 rounds away from 0.
      {"uncapped from rank 10", 10, 80, 800, 40, 1000, -500, 111, -56, -80},
      {"slower than the cap", 4, 20, 800, 40, 0, 38, 0, 1, -20},
      {"halves away from zero", 10, 40, 0, 80, 7, -7, 4, -4, 40},
      {"11 units deeper: speed 0", 4, 40, 100, 111, 50, 50, 0, 0, 0},
      {"same depth: no frames", 10, 40, 300, 300, 50, 50, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear_objects_except(-1);
    g_bullet_rank = c.rank;
    const int x = 1000, y = 900;
    int slot = spawn_aimed_shot(OBJ_BULLET_SMALL_A, c.speed, x, y, c.z, x + c.dx, y + c.dy, c.tz);
    if (c.vz == 0) {
      EXPECT_EQ(slot, -1);
      EXPECT_EQ(count_of(OBJ_BULLET_SMALL_A), 0);  // made and freed again
      continue;
    }
    ASSERT_GE(slot, 0);
    const GameObject& o = obj(slot);
    EXPECT_EQ(o.vx, c.vx);
    EXPECT_EQ(o.vy, c.vy);
    EXPECT_EQ(o.vz, c.vz);
    const int n = std::abs(c.tz - c.z) / std::abs(c.vz);
    EXPECT_EQ(o.heading, get_direction(x, y, x + c.dx, y + c.dy));
    EXPECT_EQ(o.speed, get_distance(x, y, x + c.dx, y + c.dy) / n);
    EXPECT_EQ(o.turn_rate, 0);
    EXPECT_EQ(o.accel, 0);
  }
}

TEST_F(Spawners, AimedShotReachesItsTargetDepthInWholeFrames) {
  g_bullet_rank = 8;
  int slot = spawn_aimed_shot(OBJ_BULLET_SMALL_A, 80, 0, 0, 800, 0, 0, 40);
  ASSERT_GE(slot, 0);
  EXPECT_EQ(800 + 12 * obj(slot).vz, 44);  // 12 frames bring it to the plane
}

TEST_F(Spawners, ShotColumnFiresOneShotPerSpeedFromHighToLow) {
  g_bullet_rank = 10;
  struct Case {
    int low, high;
    std::vector<int> speeds;
  };
  const Case cases[] = {
      {20, 24, {24, 23, 22, 21, 20}},
      {0, 3, {3, 2, 1}},
      {30, 24, {24}},
      {-5, 0, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.low << ".." << c.high);
    clear_objects_except(-1);
    EXPECT_EQ(spawn_shot_column(OBJ_BULLET_LARGE_A, c.low, c.high, 0, 0, 800, 0, 0, 40, 3, -7), 0);
    std::vector<int> speeds;
    for (const GameObject& o : g_object_pool) {
      if (o.type != OBJ_BULLET_LARGE_A) continue;
      speeds.push_back(-o.vz);
      EXPECT_EQ(o.anim_base, 3);
      EXPECT_EQ(o.rotation_speed, -7);
    }
    EXPECT_EQ(speeds, c.speeds);  // the pool fills in slot order
  }
}

TEST_F(Spawners, AngledShotTakesTheOwnersTypeRotationAndMirror) {
  int owner = make(OBJ_ENEMY_A, 0, 0, 400);
  obj(owner).shot_type = OBJ_BULLET_SMALL_B;
  obj(owner).rotation = 180;
  struct Case {
    int mirrored, angle, use_rotation, offset;
    int heading, vx, vy;
  };
  const Case cases[] = {
      {0, 90, 0, 0, 90, 100, 0},
      {1, 90, 0, 0, 90, -100, 0},      // heading stays unmirrored
      {0, 90, 1, 0, 180, 0, 100},      // the owner's rotation instead
      {0, 10, 0, -100, 270, -100, 0},  // wrapped into 0..359
      {0, 0, 0, 0, 0, 0, -100},
  };
  for (const Case& c : cases) {
    obj(owner).mirrored = c.mirrored;
    int slot = spawn_angled_shot(owner, 100, 640, 480, c.angle, c.use_rotation, c.offset);
    ASSERT_GE(slot, 0);
    const GameObject& s = obj(slot);
    EXPECT_EQ(s.type, OBJ_BULLET_SMALL_B);
    EXPECT_EQ(s.z, 0);
    EXPECT_EQ(s.heading, c.heading);
    EXPECT_EQ(s.vx, c.vx);
    EXPECT_EQ(s.vy, c.vy);
    EXPECT_EQ(s.mirrored, c.mirrored);
    obj(slot).type = 0;
  }
  EXPECT_EQ(spawn_angled_shot(-1, 100, 0, 0, 0, 0, 0), -1);
  EXPECT_EQ(spawn_angled_shot(300, 100, 0, 0, 0, 0, 0), -1);
}

TEST_F(Spawners, CancelLeavesVanishEffectsAtTheBulletCentres) {
  g_graphics[OBJ_BULLET_SMALL_A].centre_x = 24;
  g_graphics[OBJ_BULLET_SMALL_A].centre_y = 16;
  make(OBJ_BULLET_SMALL_A, 1000, 500, 300, HIT_SHOT);
  int round = make(OBJ_BULLET_SMALL_A, 2000, 700, 200, HIT_SHOT);
  obj(round).hit_shape = SHAPE_CIRCLE;  // its x, y is already its centre
  int other = make(OBJ_BULLET_SMALL_B, 10, 10, 100, HIT_SHOT);

  cancel_bullets(OBJ_BULLET_SMALL_A, -1, -1, -1, -1);
  EXPECT_EQ(count_of(OBJ_BULLET_SMALL_A), 0);
  EXPECT_EQ(obj(other).type, OBJ_BULLET_SMALL_B);
  std::vector<std::vector<int>> vanish;
  for (const GameObject& o : g_object_pool)
    if (o.type == OBJ_BULLET_VANISH) vanish.push_back({o.x, o.y, o.z});
  ASSERT_EQ(vanish.size(), 2u);
  // The vanish effect is placed by its own creation rule; compare with a
  // direct creation at the expected centres.
  clear_objects_except(-1);
  int a = create_object(OBJ_BULLET_VANISH, 1024, 516, 300);
  int b = create_object(OBJ_BULLET_VANISH, 2000, 700, 200);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  EXPECT_EQ(vanish[0], (std::vector<int>{obj(a).x, obj(a).y, 300}));
  EXPECT_EQ(vanish[1], (std::vector<int>{obj(b).x, obj(b).y, 200}));
}

TEST_F(Spawners, CancelMatchesNoFreeSlotAndEmptiesAFullPool) {
  cancel_bullets(0, -1, 250, 999, -1);
  EXPECT_EQ(count_of(OBJ_BULLET_VANISH), 0);

  for (GameObject& o : g_object_pool) o.type = OBJ_BULLET_LARGE_B;
  cancel_bullets(-1, -1, -1, -1, OBJ_BULLET_LARGE_B);
  // The first bullet's effect finds no room; it is removed all the same, and
  // each later one's effect takes the slot the one before it left.
  EXPECT_EQ(count_of(OBJ_BULLET_LARGE_B), 0);
  EXPECT_EQ(count_of(OBJ_BULLET_VANISH), 299);
}

}  // namespace
