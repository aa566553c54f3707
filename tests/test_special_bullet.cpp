// The special bullet: travel to a plane, swell, hold or sweep or ride a
// program, shrink away; its harm and its screen shake.
#include <gtest/gtest.h>

#include "bosses/special_bullet.h"
#include "kit/kit_clock.h"
#include "tests/support/play_fixture.h"

namespace {

class SpecialBullet : public PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    g_graphics[OBJ_BULLET_SPECIAL].radius = 100;
    g_shake_x = g_shake_y = 0;
  }
  int bullet(int mode, int z, int vz, double scale = 0.1) {
    const int s = make(OBJ_BULLET_SPECIAL, 1280, 960, z, HIT_NONE);
    GameObject& o = obj(s);
    o.graphic = OBJ_BULLET_SPECIAL;
    o.hit_shape = SHAPE_CIRCLE;
    o.var_a = mode;
    o.vz = vz;
    o.scale = scale;
    o.anim_frames = 1;
    o.anim_period = 60;
    o.rotation_speed = 5;
    return s;
  }
  // Runs until the mode changes (or the bullet is gone): the frames it took.
  int frames_in_mode(int s, int limit = 1000) {
    const int mode = obj(s).var_a;
    int n = 0;
    while (obj(s).type == OBJ_BULLET_SPECIAL && obj(s).var_a == mode && n < limit) {
      update_special_bullet(s);
      ++n;
    }
    return n;
  }
};

TEST_F(SpecialBullet, TravelStopsAtTheFocalOrTheSpawnDepth) {
  struct Case {
    int mode, z, vz, want_z, want_mode;
  } cases[] = {
      {SPECIAL_HOLD, 60, -8, 40, SPECIAL_HOLD_SWELL},               // toward the player
      {SPECIAL_DRIFT, 790, 6, 800, SPECIAL_DRIFT_SWELL},            // fired away: spawn depth
      {SPECIAL_SWEEP_RIGHT, 45, -5, 40, SPECIAL_SWEEP_RIGHT_SWELL},
      {SPECIAL_SWEEP_LEFT, 45, -5, 40, SPECIAL_SWEEP_LEFT_SWELL},
      {SPECIAL_PROGRAM, 45, -5, 40, SPECIAL_PROGRAM_SWELL},
  };
  for (const Case& c : cases) {
    const int s = bullet(c.mode, c.z, c.vz);
    obj(s).vx = 3;
    obj(s).var_c = 77;
    for (int i = 0; i < 10 && obj(s).var_a == c.mode; ++i) update_special_bullet(s);
    EXPECT_EQ(obj(s).z, c.want_z) << c.mode;
    EXPECT_EQ(obj(s).var_a, c.want_mode) << c.mode;
    EXPECT_EQ(obj(s).vx, 0) << c.mode;
    EXPECT_EQ(obj(s).vz, 0) << c.mode;
    EXPECT_EQ(obj(s).var_c, 0) << c.mode;
    clear_objects_except(-1);
  }
}

TEST_F(SpecialBullet, HoldModeIsHarmlessUntilFullSizeAndWhileShrinking) {
  const int s = bullet(SPECIAL_HOLD_SWELL, 40, 0, 0.1);
  int harmless_frames = 0;
  while (obj(s).collision_class == HIT_NONE) {
    update_special_bullet(s);
    ++harmless_frames;
    ASSERT_LT(harmless_frames, 100);
  }
  EXPECT_DOUBLE_EQ(obj(s).scale, 2.0);
  EXPECT_EQ(harmless_frames, 38);  // 0.1 + 38 x 0.05 in doubles reaches 2.0
  EXPECT_EQ(obj(s).hit_y1, 140);   // radius 100 x 2.0 x 0.7
  int held = harmless_frames;
  while (obj(s).var_a == SPECIAL_HOLD_SWELL) {
    update_special_bullet(s);
    ++held;
  }
  EXPECT_EQ(held, 180);  // the 180th frame of the mode ends it
  EXPECT_EQ(obj(s).collision_class, HIT_NONE);
  int shrinking = 0;
  while (obj(s).type == OBJ_BULLET_SPECIAL) {
    update_special_bullet(s);
    ++shrinking;
    EXPECT_EQ(obj(s).collision_class, HIT_NONE);
    EXPECT_LE(std::abs(g_shake_x), 1);  // weaker than while it swells
  }
  EXPECT_EQ(g_shake_x, 0);
  EXPECT_EQ(g_shake_y, 0);
  EXPECT_GE(shrinking, 39);
  EXPECT_LE(shrinking, 41);
}

TEST_F(SpecialBullet, ShakeIsDrawnXFirst) {
  const int s = bullet(SPECIAL_HOLD_SWELL, 40, 0);
  KitSeedRandom(1234);
  const int a = KitRandom(4), b = KitRandom(4);
  KitSeedRandom(1234);
  update_special_bullet(s);
  EXPECT_EQ(g_shake_x, a - 2);
  EXPECT_EQ(g_shake_y, b - 2);
}

TEST_F(SpecialBullet, DriftTurnsTowardThePlayerOnceAtFullSize) {
  g_player.x = 1280 + 800;  // straight to the right of the bullet
  g_player.y = 960;
  const int s = bullet(SPECIAL_DRIFT_SWELL, 40, 0, 1.95);
  update_special_bullet(s);
  EXPECT_EQ(obj(s).collision_class, HIT_SHOT);
  EXPECT_EQ(obj(s).vx, 8);
  EXPECT_EQ(obj(s).vy, 0);
  EXPECT_EQ(obj(s).x, 1288);
  g_player.x = 0;  // it keeps the heading it took
  update_special_bullet(s);
  EXPECT_EQ(obj(s).vx, 8);
  obj(s).var_c = 179;
  update_special_bullet(s);
  EXPECT_EQ(obj(s).var_a, SPECIAL_DRIFT_SHRINK);
  const int x = obj(s).x;
  update_special_bullet(s);
  EXPECT_EQ(obj(s).x, x + 8);  // drifts on while shrinking
}

TEST_F(SpecialBullet, SweepsCrossTheScreenAndEndPastTheEdge) {
  struct Case {
    int mode, start_x, speed, vx, end_mode;
  } cases[] = {
      {SPECIAL_SWEEP_RIGHT_SWELL, 2000, 100, 100, SPECIAL_SWEEP_RIGHT_SHRINK},
      {SPECIAL_SWEEP_LEFT_SWELL, 600, 100, -100, SPECIAL_SWEEP_LEFT_SHRINK},
  };
  for (const Case& c : cases) {
    const int s = bullet(c.mode, 40, 0, 0.95);
    obj(s).x = c.start_x;
    obj(s).speed = c.speed;
    update_special_bullet(s);
    EXPECT_EQ(obj(s).collision_class, HIT_SHOT);
    EXPECT_EQ(obj(s).vx, c.vx);
    EXPECT_EQ(frames_in_mode(s), 6) << c.mode;  // five more steps carry it past the edge
    EXPECT_EQ(obj(s).var_a, c.end_mode);
    EXPECT_EQ(obj(s).collision_class, HIT_NONE);
    EXPECT_EQ(obj(s).vx, 0);
    clear_objects_except(-1);
  }
}

TEST_F(SpecialBullet, ProgramModeRidesItsProgramUntilTheProgramEndsIt) {
  const int s = bullet(SPECIAL_PROGRAM_SWELL, 300, 0, 0.9);
  GameObject& o = obj(s);
  // Its own program: move right at speed 30 for ever.
  o.program_wait = 0;
  o.speed = 30;
  o.accel = 0;
  o.heading = 90;
  update_special_bullet(s);  // 0.95: not yet full size, does not move
  EXPECT_EQ(o.x, 1280);
  update_special_bullet(s);
  update_special_bullet(s);
  EXPECT_EQ(o.collision_class, HIT_SHOT);
  EXPECT_GT(o.x, 1280);
}

TEST_F(SpecialBullet, ProgramEndsTheRideAndTheBulletShrinks) {
  // The trio's bullet path: down and to the right until the ground line,
  // where the program writes the shrinking mode.
  const int s = bullet(SPECIAL_PROGRAM_SWELL, 40, 0, 1.0);
  GameObject& o = obj(s);
  o.y = 1800;
  o.program_pattern = 95;
  o.program_step = 64;
  o.program_wait = 1;
  int frames = 0;
  while (o.var_a == SPECIAL_PROGRAM_SWELL && frames < 200) {
    update_special_bullet(s);
    ++frames;
  }
  EXPECT_EQ(o.var_a, SPECIAL_PROGRAM_SHRINK);
  EXPECT_GE(o.y, 1920);
  EXPECT_LT(frames, 20);
  EXPECT_EQ(o.collision_class, HIT_NONE);
  EXPECT_EQ(o.vx, 0);
  const double scale = o.scale;
  update_special_bullet(s);
  EXPECT_NEAR(o.scale, scale - 0.05, 1e-9);
}

TEST_F(SpecialBullet, LeavingTheDepthRangeFreesIt) {
  const int s = bullet(SPECIAL_HOLD_SWELL, 40, 0);
  obj(s).z = 1001;
  EXPECT_EQ(update_special_bullet(s), -1);
  EXPECT_EQ(obj(s).type, 0);
}

TEST_F(SpecialBullet, FrozenGameOnlyTurnsIt) {
  const int s = bullet(SPECIAL_HOLD_SWELL, 40, 0);
  g_game_state = PLAY_FROZEN;
  EXPECT_EQ(update_special_bullet(s), -1);
  EXPECT_EQ(obj(s).rotation, 5);
  EXPECT_DOUBLE_EQ(obj(s).scale, 0.1);
}

}  // namespace
