// The player's homing shots: spawning and binding, steering onto the bound
// target, the depth-swept hit test with its shapes, damage and bouncing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "frame/math.h"
#include "objects/special_shots.h"
#include "tests/support/play_fixture.h"

namespace {

class SpecialShots : public PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    GraphicEntry& g = g_shot_graphics[1];
    g.width = 64;
    g.height = 64;
    g.box_left = -20;  // a third beyond each edge, centre (32, 32)
    g.box_top = -20;
    g.box_right = 84;
    g.box_bottom = 84;
    GraphicEntry& e = g_graphics[OBJ_ENEMY_A];
    e.box_left = 0;
    e.box_top = 0;
    e.box_right = 160;
    e.box_bottom = 120;  // centre (80, 60)
  }
  // An air enemy at its top-left (x, y) with its box as its hit area.
  static int enemy(int x, int y, int z, int hp = 1) {
    int slot = make(OBJ_ENEMY_A, x, y, z);
    box(slot, 0, 0, 160, 120);
    obj(slot).hp = hp;
    obj(slot).screen_state = 1;
    return slot;
  }
  static int fire(int cx, int cy, int angle = 0, int speed = 0) {
    return spawn_special_shot(1, cx, cy, angle, speed, 1, 0);
  }
  // Moves and tests once, as the main loop does after the update pass.
  static void step() {
    move_special_shots();
    test_special_shots();
  }
  static int shot_cx(int i) { return g_special_shots[i].x + 32; }
  static int shot_cy(int i) { return g_special_shots[i].y + 32; }
};

TEST_F(SpecialShots, SpawnSetsTheRecordAndAFifthFindsNoRoom) {
  int i = spawn_special_shot(1, 1000, 800, 90, 100, 1, 0);
  ASSERT_EQ(i, 0);
  const SpecialShot& s = g_special_shots[0];
  EXPECT_EQ(s.x, 1000 - 32);
  EXPECT_EQ(s.y, 800 - 32);
  EXPECT_EQ(s.z, g_focal_depth);
  EXPECT_EQ(s.vx, 100);
  EXPECT_EQ(s.vy, 0);
  EXPECT_EQ(s.vz, g_shot_z_speed);
  EXPECT_EQ(s.state, SHOT_NEW);
  EXPECT_EQ(s.anim_frames, 4);
  EXPECT_EQ(s.anim_period, 1);
  EXPECT_EQ(spawn_special_shot(1, 0, 0, 90, 100, 1, 1), 1);
  EXPECT_EQ(g_special_shots[1].vx, -100);  // mirrored angle 270
  EXPECT_EQ(g_special_shots[1].turn, 1);
  EXPECT_EQ(fire(0, 0), 2);
  EXPECT_EQ(fire(0, 0), 3);

  int t = enemy(0, 0, 400);
  g_lock_target = t;
  EXPECT_EQ(fire(0, 0), -1);
  EXPECT_EQ(g_lock_target, t);  // the lock waits for a free shot
  EXPECT_EQ(obj(t).screen_state, 1);

  clear_special_shots();
  EXPECT_EQ(spawn_special_shot(0, 0, 0, 0, 0, 1, 0), -1);   // kind 0 is "free"
  EXPECT_EQ(spawn_special_shot(10, 0, 0, 0, 0, 1, 0), -1);  // past the table
  EXPECT_EQ(g_lock_target, t);
}

TEST_F(SpecialShots, SpawnBindsOnlyALiveAirTargetAndAlwaysUsesTheLock) {
  int air = enemy(0, 0, 400);
  int ground = make(OBJ_ENEMY_A, 0, 0, 400, HIT_GROUND);
  int freed = enemy(0, 0, 400);
  obj(freed).type = 0;
  struct Case {
    int lock;
    int bound;
  };
  const Case cases[] = {{air, air}, {ground, -1}, {freed, -1}, {-1, -1}, {300, -1}};
  for (const Case& c : cases) {
    clear_special_shots();
    g_lock_target = c.lock;
    ASSERT_EQ(fire(0, 0), 0);
    EXPECT_EQ(g_lock_target, -1);
    EXPECT_EQ(g_special_shot_links[0].slot, c.bound) << c.lock;
  }
  EXPECT_EQ(obj(air).screen_state, 2);
  EXPECT_EQ(g_special_shot_links[0].slot, -1);
  EXPECT_EQ(obj(ground).screen_state, 0);
}

TEST_F(SpecialShots, BoundShotMeetsTheTargetCentreAtItsDepth) {
  // Target 400 deeper; its centre 600 right and 300 up of the shot's.
  int t = enemy(1600 - 80, 500 - 60, 440, 3);
  g_lock_target = t;
  ASSERT_EQ(fire(1000, 800), 0);
  move_special_shots();  // new: steers with n = 10, does not move yet
  EXPECT_EQ(g_special_shots[0].state, SHOT_FLYING);
  EXPECT_EQ(g_special_shots[0].vx, 60);
  EXPECT_EQ(g_special_shots[0].vy, -30);
  EXPECT_EQ(g_special_shots[0].z, 40);
  for (int f = 0; f < 9; ++f) step();
  EXPECT_EQ(g_special_shots[0].z, 400);
  EXPECT_EQ(obj(t).hp, 3);  // not level yet
  step();
  // Hit at depth 440 right on the centre: damage, the binding released, a bounce.
  EXPECT_EQ(obj(t).hp, 2);
  EXPECT_EQ(obj(t).sound_request, 2);
  EXPECT_EQ(obj(t).screen_state, 1);
  EXPECT_EQ(g_special_shots[0].state, SHOT_BOUNCED);
  EXPECT_EQ(g_special_shot_links[0].slot, -1);
}

TEST_F(SpecialShots, BoundTargetIsHitWhenLevelEvenWithoutOverlap) {
  int t = enemy(1000, 800, 200);
  box(t, 9000, 9000, 9001, 9001);  // its hit area is nowhere near
  g_lock_target = t;
  ASSERT_EQ(fire(1000, 800), 0);
  int frames = 0;
  while (g_special_shots[0].kind != 0 && frames < 20) {
    step();
    ++frames;
  }
  EXPECT_EQ(obj(t).hp, 0);
  EXPECT_EQ(g_special_shots[0].z, 200);  // used up at the first depth >= the target's
  EXPECT_EQ(frames, 5);
}

TEST_F(SpecialShots, TargetThatPassedTheShotIsReleased) {
  int t = enemy(0, 0, 400);
  g_lock_target = t;
  ASSERT_EQ(fire(1000, 800, 90, 16), 0);
  step();
  step();
  EXPECT_EQ(g_special_shots[0].z, 80);
  obj(t).z = 60;  // rushed past the shot
  g_object_list.clear();
  move_special_shots();
  EXPECT_EQ(obj(t).screen_state, 1);
  EXPECT_EQ(g_special_shot_links[0].slot, -1);
  const int vx = g_special_shots[0].vx, vy = g_special_shots[0].vy;
  move_special_shots();
  EXPECT_EQ(g_special_shots[0].vx, vx);  // straight on
  EXPECT_EQ(g_special_shots[0].vy, vy);
}

TEST_F(SpecialShots, ReusedSlotIsNotSteeredForButStillHitWhenLevel) {
  int t = enemy(0, 0, 400);
  g_lock_target = t;
  ASSERT_EQ(fire(1000, 800), 0);
  obj(t).type = 0;
  int other = make(OBJ_ENEMY_B, 5000, 5000, 120);  // takes the freed slot
  ASSERT_EQ(other, t);
  obj(other).hp = 5;
  obj(other).screen_state = 2;
  step();
  EXPECT_EQ(g_special_shots[0].vx, 0);  // no steering toward the newcomer
  step();
  EXPECT_EQ(obj(other).hp, 5);
  step();  // shot at 120: level with the object in the bound slot
  EXPECT_EQ(obj(other).hp, 4);
  EXPECT_EQ(g_special_shots[0].state, SHOT_BOUNCED);
}

TEST_F(SpecialShots, DamageGuardAndBounce) {
  struct Case {
    int hp, guard;
    int hp_after, request;
    bool used_up;
  };
  const Case cases[] = {
      {1, 0, 0, 2, true},
      {2, 0, 1, 2, false},
      {5, 2, 5, 1, false},
      {1, 1, 1, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "hp " << c.hp << " guard " << c.guard);
    clear_objects_except(-1);
    clear_special_shots();
    g_object_list.clear();
    int t = enemy(1000 - 80, 800 - 60, 40, c.hp);
    obj(t).guard = c.guard;
    ASSERT_EQ(fire(1000, 800), 0);
    step();  // tested at the focal depth in its first frame
    EXPECT_EQ(obj(t).hp, c.hp_after);
    EXPECT_EQ(obj(t).sound_request, c.request);
    const SpecialShot& s = g_special_shots[0];
    if (c.used_up) {
      EXPECT_EQ(s.kind, 0);
      continue;
    }
    EXPECT_EQ(s.state, SHOT_BOUNCED);
    EXPECT_EQ(s.vz, 0);
    EXPECT_LE(s.vy, 0);  // off upward, 400 per frame
    EXPECT_NEAR(std::sqrt(double(s.vx) * s.vx + double(s.vy) * s.vy), 400.0, 1.5);
    for (int f = 1; f <= 20; ++f) step();
    EXPECT_NE(s.kind, 0);
    EXPECT_EQ(obj(t).hp, c.hp_after);  // a bounced shot is not tested again
    step();
    EXPECT_EQ(s.kind, 0);  // freed on the 21st move
  }
}

TEST_F(SpecialShots, DepthWindowCoversThisAndTheLastFrame) {
  // The shot sweeps depths 80..120 in this frame (z 120, vz 40).
  struct Case {
    int z, vz, scroll;
    bool hit;
  };
  const Case cases[] = {
      {80, 0, 0, true},     {120, 0, 0, true},   {79, 0, 0, false},  {121, 0, 0, false},
      {60, -40, 0, true},   // rushed through: 100 last frame
      {60, -70, 0, false},  // 130 last frame, 60 now
      {70, 0, 20, true},    // scrolled 20 nearer: 90 last frame
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "z " << c.z << " vz " << c.vz << " scroll " << c.scroll);
    clear_objects_except(-1);
    g_object_list.clear();
    g_scroll_z = c.scroll;
    int t = enemy(0, 0, c.z, 3);
    obj(t).vz = c.vz;
    clear_special_shots();
    g_special_shots[0] = SpecialShot{1, 0, 0, 120, 0, 0, 0, SHOT_FLYING, 0, 0, 40, 0, 1};
    EXPECT_EQ(hit_test_special_shot(0, 0, 0, 100, 100, 120, 0, 0, 40), c.hit ? t : -1);
  }
}

TEST_F(SpecialShots, ShapesAndWhatIsNeverHit) {
  // Shot box (0, 0)-(100, 100), centre (50, 50), reach 50, at depth 100.
  struct Case {
    const char* what;
    int cls, guard, z, shape, x0, y0, x1, y1, ox, oy;
    int hp_after;  // from 10
  };
  const Case cases[] = {
      {"box, edges touch", HIT_AIR, 0, 100, SHAPE_BOX, 100, 100, 200, 200, 0, 0, 9},
      {"box apart", HIT_AIR, 0, 100, SHAPE_BOX, 101, 0, 200, 100, 0, 0, 10},
      {"ground class", HIT_GROUND, 0, 100, SHAPE_BOX, 0, 0, 10, 10, 0, 0, 9},
      {"shot class", HIT_SHOT, 0, 100, SHAPE_BOX, 0, 0, 10, 10, 0, 0, 9},
      {"circle at reach", HIT_AIR, 0, 100, SHAPE_CIRCLE, 0, 0, 0, 10, 350, 50, 9},
      {"circle beyond", HIT_AIR, 0, 100, SHAPE_CIRCLE, 0, 0, 0, 10, 351, 50, 10},
      {"item", HIT_ITEM, 0, 100, SHAPE_BOX, 0, 0, 10, 10, 0, 0, 10},
      {"passive", HIT_PASSIVE, 0, 100, SHAPE_BOX, 0, 0, 10, 10, 0, 0, 10},
      {"no class", HIT_NONE, 0, 100, SHAPE_BOX, 0, 0, 10, 10, 0, 0, 10},
      {"guard 3", HIT_AIR, 3, 100, SHAPE_BOX, 0, 0, 10, 10, 0, 0, 10},
      {"part box", HIT_PART, 0, 100, SHAPE_BOX_PART, 0, 0, 10, 10, 0, 0, 9},
      {"unknown shape", HIT_AIR, 0, 100, 9, 0, 0, 10, 10, 0, 0, 10},
      // Box (0, 0)-(200, 100): slopes k1 = 0, k2 = 0 (100 / 200 truncated).
      {"lower right", HIT_AIR, 0, 100, SHAPE_TRI_LOWER_RIGHT, 0, 0, 200, 100, 0, 0, 10},
      {"lower left", HIT_AIR, 0, 100, SHAPE_TRI_LOWER_LEFT, 0, 0, 200, 100, 0, 0, 9},
      {"upper right", HIT_AIR, 0, 100, SHAPE_TRI_UPPER_RIGHT, 0, 0, 200, 100, 0, 0, 10},
      {"upper left", HIT_AIR, 0, 100, SHAPE_TRI_UPPER_LEFT, 0, 0, 200, 100, 0, 0, 9},
      // Box (0, 0)-(50, 100): k1 = -2, k2 = 2; the centre (50, 50) lies on the
      // falling diagonal's far side.
      {"steep lower left", HIT_AIR, 0, 100, SHAPE_TRI_LOWER_LEFT, 0, 0, 50, 100, 0, 0, 10},
      {"steep upper right", HIT_AIR, 0, 100, SHAPE_TRI_UPPER_RIGHT, 0, 0, 50, 100, 0, 0, 9},
      {"triangle without width", HIT_AIR, 0, 100, SHAPE_TRI_LOWER_LEFT, 50, 0, 50, 100, 0, 0, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear_objects_except(-1);
    g_object_list.clear();
    int t = make(OBJ_ENEMY_A, c.ox, c.oy, c.z, c.cls);
    obj(t).guard = c.guard;
    obj(t).hit_shape = c.shape;
    box(t, c.x0, c.y0, c.x1, c.y1);
    obj(t).hp = 10;
    clear_special_shots();
    g_special_shots[0] = SpecialShot{1, 0, 0, 100, 0, 0, 0, SHOT_FLYING, 0, 0, 40, 0, 1};
    hit_test_special_shot(0, 0, 0, 100, 100, 100, 0, 0, 40);
    EXPECT_EQ(obj(t).hp, c.hp_after);
  }
}

TEST_F(SpecialShots, NothingNearerThanTheFocalDepthIsHit) {
  // A shot at the focal depth sweeps 0..40; only 40 itself counts.
  for (int z : {0, 39, 40}) {
    clear_objects_except(-1);
    g_object_list.clear();
    int t = enemy(0, 0, z);
    clear_special_shots();
    g_special_shots[0] = SpecialShot{1, 0, 0, 40, 0, 0, 0, SHOT_FLYING, 0, 0, 40, 0, 1};
    EXPECT_EQ(hit_test_special_shot(0, 0, 0, 100, 100, 40, 0, 0, 40), z == 40 ? t : -1) << z;
  }
}

TEST_F(SpecialShots, LowerSlotFirstAtEqualDepthAndShotsMayShareATarget) {
  int first = enemy(1000 - 80, 800 - 60, 40, 1);
  int second = enemy(1000 - 80, 800 - 60, 40, 1);
  // Listed in the wrong order; the test sorts by depth, then slot.
  g_object_list.clear();
  g_object_list.push_back(object_list_key(40, second));
  g_object_list.push_back(object_list_key(40, first));
  ASSERT_EQ(fire(1000, 800), 0);
  ASSERT_EQ(fire(1000, 800), 1);
  step();
  // The destroyed enemy stays in the pool until its own update explodes it,
  // so the second shot hits it as well.
  EXPECT_EQ(obj(first).hp, -1);
  EXPECT_EQ(obj(second).hp, 1);
  EXPECT_EQ(g_special_shots[0].kind, 0);
  EXPECT_EQ(g_special_shots[1].kind, 0);
}

TEST_F(SpecialShots, FrozenPlayHoldsTheShotsButStillTestsThem) {
  ASSERT_EQ(fire(1000, 800), 0);
  move_special_shots();
  g_game_state = PLAY_PLAYER_HIT;
  const SpecialShot before = g_special_shots[0];
  EXPECT_EQ(move_special_shots(), -1);
  EXPECT_EQ(g_special_shots[0].z, before.z);
  EXPECT_EQ(g_special_shots[0].age, before.age);
  int t = enemy(1000 - 80, 800 - 60, 40, 1);
  test_special_shots();
  EXPECT_EQ(obj(t).hp, 0);
}

TEST_F(SpecialShots, LeavingTheDepthRangeFreesAndReleases) {
  int t = enemy(0, 0, 2000);  // beyond the shot's range, so never level
  g_lock_target = t;
  ASSERT_EQ(fire(1000, 800), 0);
  int moves = 0;
  while (g_special_shots[0].kind != 0 && moves < 100) {
    move_special_shots();
    ++moves;
  }
  EXPECT_EQ(moves, 22);  // 1 still, 20 to depth 840, freed on the next
  EXPECT_EQ(obj(t).screen_state, 1);
}

}  // namespace
