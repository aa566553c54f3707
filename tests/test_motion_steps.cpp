// The generic enemy step and the ground-fixed step: what runs in which order
// within a frame, and the cases at the edges (frozen play, destruction, the
// end of an animation, the controllers, the mirror, the ground clamp, the
// timed shot, the depth range; the ground step's landing at the focal plane).
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/motion_fixture.h"

namespace {

using EnemyStep = MotionFixture;
using GroundStep = MotionFixture;

TEST_F(EnemyStep, FrozenPlayStopsEverythingEvenDeath) {
  row(0, OP_MOVE, 999, 90, 10, 0, -1);
  int s = make(OBJ_ENEMY_A, 1000, 1000, 300);
  obj(s).hp = 0;
  obj(s).shot_timer = 1;
  obj(s).anim_period = 1;
  obj(s).vz = -5;
  start(s, kScratch, 0);
  g_game_state = PLAY_FROZEN;
  EXPECT_EQ(frame(s), -1);
  EXPECT_EQ(obj(s).type, OBJ_ENEMY_A);
  EXPECT_EQ(obj(s).z, 300);
  EXPECT_EQ(obj(s).anim_frame, 0);
  EXPECT_EQ(obj(s).shot_timer, 1);
  EXPECT_EQ(obj(s).program_wait, 1);
  EXPECT_EQ(count_of(OBJ_EXPLOSION), 0);
}

TEST_F(EnemyStep, DestructionExplodesScoresAndFreesWithoutRunningTheProgram) {
  set_size(OBJ_EXPLOSION, 64, 48);
  set_size(OBJ_ENEMY_A, 100, 80);
  ASSERT_GE(g_se_handles[SE_EXPLODE], 0);
  ASSERT_GE(g_se_handles[SE_DAMAGE], 0);
  row(0, OP_SPAWN, 999, OBJ_WRECKAGE, 0, 0, 300);
  int s = make(OBJ_ENEMY_A, 1000, 1000, 300, SHAPE_BOX);
  obj(s).hp = 0;
  obj(s).score_value = 300;
  obj(s).damage_sound = SE_DAMAGE;
  obj(s).sound_request = 2;
  start(s, kScratch, 0);
  g_lock_target = s;
  g_score = 1000;
  EXPECT_EQ(frame(s), -1);
  EXPECT_EQ(obj(s).type, 0);
  EXPECT_EQ(g_score, 1300);
  EXPECT_EQ(g_lock_target, -1);
  EXPECT_EQ(starts_of(SE_EXPLODE), 1);
  EXPECT_EQ(starts_of(SE_DAMAGE), 0);  // the pending hit is not heard
  EXPECT_EQ(count_of(OBJ_WRECKAGE), 0);
  ASSERT_EQ(count_of(OBJ_EXPLOSION), 1);
  for (const GameObject& e : g_object_pool)
    if (e.type == OBJ_EXPLOSION) {
      EXPECT_EQ(e.x + 32, 1050);  // centred on the object's centre...
      EXPECT_EQ(e.y + 48, 1040);  // ...with its lower edge there
      EXPECT_EQ(e.z, 300);
    }
}

TEST_F(EnemyStep, ALivingObjectPlaysItsPendingHitSound) {
  ASSERT_GE(g_se_handles[SE_GUARD], 0);
  int s = make(OBJ_ENEMY_A, 1000, 1000, 300);
  obj(s).guard_sound = SE_GUARD;
  obj(s).sound_request = 1;
  frame(s);
  EXPECT_EQ(starts_of(SE_GUARD), 1);
  EXPECT_EQ(obj(s).sound_request, 0);
}

TEST_F(EnemyStep, TheProgramSteersTheMoveOfTheSameFrame) {
  // The program runs before the controllers and the mover: a row that sets
  // heading and speed moves the object in that very frame.
  row(0, OP_MOVE, 0, 90, 10, 0, -1);
  row(1, OP_Z_SPEED, 999, -4);
  int s = make(OBJ_ENEMY_A, 1000, 1000, 300);
  obj(s).speed_ctl_period = 1;  // the speed controller sees the program's speed
  obj(s).speed_ctl_target = 4;
  obj(s).speed_ctl_step = 2;
  start(s, kScratch, 0);
  EXPECT_EQ(frame(s), 0);
  EXPECT_EQ(obj(s).x, 1010);
  EXPECT_EQ(obj(s).z, 296);
  EXPECT_EQ(obj(s).speed, 8);  // the acceleration applies after the move
  frame(s);
  EXPECT_EQ(obj(s).x, 1018);
}

TEST_F(EnemyStep, ANonLoopingAnimationFreesBeforeTheMove) {
  int s = make(OBJ_ENEMY_A, 1000, 1000, 300);
  obj(s).anim_loop = 0;
  obj(s).anim_frames = 4;
  obj(s).anim_period = 4;
  obj(s).vz = -1;
  obj(s).speed = 0;
  g_lock_target = s;
  int freed_at = -1;
  for (int i = 0; i < 20 && freed_at < 0; ++i) {
    int z_before = obj(s).z;
    frame(s);
    if (obj(s).type == 0) {
      freed_at = obj(s).age;
      EXPECT_EQ(obj(s).z, z_before);
    }
  }
  EXPECT_EQ(freed_at, 16);
  EXPECT_EQ(g_lock_target, s);  // this way out leaves the lock alone
}

TEST_F(EnemyStep, AlphaRampsToItsTargetAndStops) {
  int s = make(OBJ_ENEMY_A, 1000, 1000, 300);
  obj(s).alpha = 255;
  obj(s).alpha_target = 0;
  obj(s).alpha_step = 40;
  std::vector<int> seen;
  for (int i = 0; i < 8; ++i) {
    frame(s);
    seen.push_back(obj(s).alpha);
  }
  EXPECT_EQ(seen, (std::vector<int>{215, 175, 135, 95, 55, 15, 0, 0}));
}

TEST_F(EnemyStep, HeadingControllerActsOnItsFramesAndSwitchesOffAtTheTarget) {
  int s = make(OBJ_ENEMY_A, 1000, 1000, 300);
  obj(s).heading_ctl_period = 3;
  obj(s).heading_ctl_target = 90;
  obj(s).heading_ctl_step = 10;
  int frames = 0;
  while (obj(s).heading_ctl_period > 0 && frames < 100) {
    frame(s);
    ++frames;
    EXPECT_EQ(obj(s).turn_rate, obj(s).age % 3 == 0 && obj(s).heading_ctl_period > 0 ? 10 : 0)
        << "age " << obj(s).age;
  }
  EXPECT_EQ(obj(s).heading, 90);
  EXPECT_EQ(obj(s).heading_ctl_period, -1);
  EXPECT_EQ(frames, 30);  // 9 turns at ages 3..27, found at the target at age 30
}

TEST_F(EnemyStep, SpeedControllerBrakesAfterEachMove) {
  int s = make(OBJ_ENEMY_A, 1000, 1000, 300);
  obj(s).heading = 90;
  obj(s).speed = 16;
  obj(s).speed_ctl_period = 1;
  obj(s).speed_ctl_target = 0;
  obj(s).speed_ctl_step = 4;
  std::vector<int> moves;
  for (int i = 0; i < 6; ++i) {
    int x = obj(s).x;
    frame(s);
    moves.push_back(obj(s).x - x);
  }
  EXPECT_EQ(moves, (std::vector<int>{16, 12, 8, 4, 0, 0}));
  EXPECT_EQ(obj(s).speed_ctl_period, -1);
}

TEST_F(EnemyStep, RotationControllerTurnsTheSprite) {
  int s = make(OBJ_ENEMY_A, 1000, 1000, 300);
  obj(s).rotation = 350;
  obj(s).rotation_ctl_period = 1;
  obj(s).rotation_ctl_target = 20;
  obj(s).rotation_ctl_step = 15;
  frame(s);
  EXPECT_EQ(obj(s).rotation, 5);  // the short way, over 0
  frame(s);
  EXPECT_EQ(obj(s).rotation, 20);
}

TEST_F(EnemyStep, AMirroredObjectMovesTheOtherWayButKeepsItsHeading) {
  int s = make(OBJ_ENEMY_A, 1000, 1000, 300);
  obj(s).mirrored = 1;
  obj(s).heading = 90;
  obj(s).speed = 10;
  obj(s).rotation_follows_heading = 1;
  frame(s);
  EXPECT_EQ(obj(s).vx, -10);
  EXPECT_EQ(obj(s).x, 990);
  EXPECT_EQ(obj(s).heading, 90);
  EXPECT_EQ(obj(s).rotation, 90);
}

TEST_F(EnemyStep, GroundClampKeepsTheObjectAboveTheGround) {
  set_size(OBJ_ENEMY_A, 64, 64);
  struct Case {
    int shape, no_clamp, y_after;
  };
  const Case cases[] = {{SHAPE_CIRCLE, 0, 1920 - 32}, {SHAPE_BOX, 0, 1920 - 64}, {SHAPE_CIRCLE, 1, 2000}};
  for (const Case& c : cases) {
    int s = make(OBJ_ENEMY_A, 1000, 1990, 300, c.shape);
    obj(s).heading = 180;
    obj(s).speed = 10;
    obj(s).no_ground_clamp = c.no_clamp;
    frame(s);
    EXPECT_EQ(obj(s).y, c.y_after) << c.shape << " " << c.no_clamp;
    obj(s).type = 0;
  }
}

TEST_F(EnemyStep, TimedShotFiresFromWhereTheObjectMovedAndReloads) {
  ASSERT_GE(g_se_handles[SE_ENEMY_SHOT_A], 0);
  int s = make(OBJ_ENEMY_A, 1000, 1000, 300);
  obj(s).heading = 90;
  obj(s).speed = 40;
  obj(s).shot_timer = 1;
  obj(s).shot_type = OBJ_BULLET_LARGE_A;
  obj(s).shot_sound = SE_ENEMY_SHOT_A;
  frame(s);
  ASSERT_EQ(count_of(OBJ_BULLET_LARGE_A), 1);
  for (const GameObject& b : g_object_pool)
    if (b.type == OBJ_BULLET_LARGE_A) {
      EXPECT_EQ(b.z, 300);
      EXPECT_EQ(b.vz, -4);  // the bullet rank
    }
  EXPECT_EQ(starts_of(SE_ENEMY_SHOT_A), 1);
  EXPECT_EQ(obj(s).shot_timer, g_shot_interval);
  // Hidden: the timer does not count and nothing fires.
  int t = make(OBJ_ENEMY_A, 1000, 1000, 300);
  obj(t).hidden = 1;
  obj(t).shot_timer = 1;
  obj(t).shot_type = OBJ_BULLET_LARGE_A;
  frame(t);
  EXPECT_EQ(obj(t).shot_timer, 1);
  EXPECT_EQ(count_of(OBJ_BULLET_LARGE_A), 1);
  // A shot that cannot be made (the player is less than a step away) plays
  // nothing but still reloads.
  KitClearSoundStarts();
  int u = make(OBJ_ENEMY_A, 1000, 1000, g_focal_depth + 2);
  obj(u).shot_timer = 1;
  obj(u).shot_type = OBJ_BULLET_LARGE_A;
  obj(u).shot_sound = SE_ENEMY_SHOT_A;
  frame(u);
  EXPECT_EQ(count_of(OBJ_BULLET_LARGE_A), 1);
  EXPECT_EQ(starts_of(SE_ENEMY_SHOT_A), 0);
  EXPECT_EQ(obj(u).shot_timer, g_shot_interval);
}

TEST_F(EnemyStep, LeavingTheDepthRangeFreesAfterTheMoveAndTheShot) {
  int s = make(OBJ_ENEMY_A, 1000, 1000, 999);
  obj(s).vz = 2;
  obj(s).shot_timer = 1;
  obj(s).shot_type = OBJ_BULLET_LARGE_A;
  obj(s).program_wait = 0;
  g_lock_target = s;
  EXPECT_EQ(frame(s), 0);
  EXPECT_EQ(obj(s).z, 1001);
  EXPECT_EQ(obj(s).type, 0);
  EXPECT_EQ(g_lock_target, -1);
  EXPECT_EQ(count_of(OBJ_BULLET_LARGE_A), 1);
}

TEST_F(GroundStep, LandsOnTheFocalPlaneForOneFrame) {
  set_size(OBJ_GROUND_OBSTACLE_A, 80, 80);
  g_scroll_z = 6;
  g_scroll_x = 2;
  int s = make(OBJ_GROUND_OBSTACLE_A, 1000, 1840, 44, SHAPE_BOX);
  obj(s).collision_class = HIT_GROUND;
  obj(s).vx = 3;
  obj(s).vz = 0;
  EXPECT_EQ(update_ground_object(s), 0);
  EXPECT_EQ(obj(s).z, 40);
  EXPECT_EQ(obj(s).x, 1000 + (3 + 16) * 4 / 38);  // kept: scaled by n, not by the step
  EXPECT_EQ(obj(s).contact_off, 0);
  update_ground_object(s);
  EXPECT_EQ(obj(s).z, 34);
  EXPECT_EQ(obj(s).contact_off, 1);
  EXPECT_EQ(obj(s).x, 1002 + 19);
}

TEST_F(GroundStep, WithoutAClassItSlidesThroughAndGoesBelowZero) {
  g_scroll_z = 6;
  int s = make(OBJ_GROUND_OBSTACLE_A, 1000, 1840, 44, SHAPE_BOX);
  obj(s).collision_class = HIT_NONE;
  std::vector<int> depths;
  while (obj(s).type != 0 && depths.size() < 20) {
    update_ground_object(s);
    depths.push_back(obj(s).z);
  }
  EXPECT_EQ(depths, (std::vector<int>{38, 32, 26, 20, 14, 8, 2, -4}));
  // While the stage stands still the object keeps its depth.
  g_scroll_z = 0;
  int t = make(OBJ_GROUND_OBSTACLE_A, 1000, 1840, 300, SHAPE_BOX);
  obj(t).collision_class = HIT_GROUND;
  obj(t).vz = -5;  // not added by this step
  update_ground_object(t);
  EXPECT_EQ(obj(t).z, 300);
  // Past the far clip: freed in the same update.
  g_scroll_z = -2;
  int u = make(OBJ_GROUND_OBSTACLE_A, 1000, 1840, 999, SHAPE_BOX);
  update_ground_object(u);
  EXPECT_EQ(obj(u).type, 0);
}

TEST_F(GroundStep, DestructionMakesTheExplosionItsPayloadAsks) {
  set_size(OBJ_GROUND_OBSTACLE_A, 80, 100);
  set_size(OBJ_EXPLOSION, 64, 48);
  set_size(OBJ_GROUND_EXPLOSION, 120, 90);
  for (int payload : {0, 1}) {
    clear_objects_except(-1);
    int s = make(OBJ_GROUND_OBSTACLE_A, 1000, 1820, 300, SHAPE_BOX);
    obj(s).hp = 0;
    obj(s).payload = payload;
    obj(s).score_value = 100;
    g_lock_target = s;
    g_score = 0;
    EXPECT_EQ(update_ground_object(s), -1);
    EXPECT_EQ(obj(s).type, 0);
    EXPECT_EQ(g_score, 100);
    EXPECT_EQ(g_lock_target, s);  // the reticle lets go on its own
    const int kind = payload ? OBJ_GROUND_EXPLOSION : OBJ_EXPLOSION;
    ASSERT_EQ(count_of(kind), 1) << payload;
    for (const GameObject& e : g_object_pool)
      if (e.type == kind) {
        EXPECT_EQ(e.x + g_graphics[kind].width / 2, 1040) << payload;  // the foot x
        EXPECT_EQ(e.z, 300) << payload;
        if (payload == 0) {
          EXPECT_EQ(e.y + 48, 1920) << "lower edge on the foot point";
        } else {
          EXPECT_EQ(e.y, 0);
        }
      }
  }
}

TEST_F(GroundStep, FrozenPlayStillTurnsAndAnimates) {
  g_scroll_z = 6;
  int s = make(OBJ_GROUND_OBSTACLE_A, 1000, 1840, 300, SHAPE_BOX);
  obj(s).hp = 0;
  obj(s).rotation_speed = 7;
  obj(s).anim_period = 1;
  obj(s).anim_frames = 4;
  g_game_state = PLAY_FROZEN;
  EXPECT_EQ(update_ground_object(s), -1);
  EXPECT_EQ(obj(s).rotation, 7);
  EXPECT_EQ(obj(s).anim_frame, 1);
  EXPECT_EQ(obj(s).z, 300);
  EXPECT_EQ(obj(s).type, OBJ_GROUND_OBSTACLE_A);
}

}  // namespace
