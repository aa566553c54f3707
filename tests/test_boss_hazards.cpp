// The small objects of the boss range: the attach step, the boss gun and
// the satellite enemy, the chain turret with its chain, the ground walker,
// the warp-in, the after-image and the hopper.
#include <gtest/gtest.h>

#include "bosses/attach.h"
#include "bosses/boss_common.h"
#include "bosses/boss_gun.h"
#include "bosses/chain_turret.h"
#include "bosses/warp_in.h"
#include "tests/support/play_fixture.h"

namespace {

class Hazards : public PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    for (auto& row : g_boss_parts)
      for (int& cell : row) cell = -1;
    init_game_object(g_player);
    g_player.type = OBJ_PLAYER;
    g_player.x = 1200;
    g_player.y = 900;
    g_player.z = g_focal_depth;
    g_player.speed = 16;
    g_bullet_rank = 4;
  }
  // Runs `routine` once as the update pass would: one frame older first.
  static int step(int (*routine)(int), int slot) {
    obj(slot).age += 1;
    return routine(slot);
  }
};

// --- Attach step ---------------------------------------------------------------

TEST_F(Hazards, FollowerRidesItsParentAndLeavesWithIt) {
  const int parent = make(OBJ_BOSS12, 1000, 500, 300);
  const int f = make(OBJ_ATTACHED_PART, 0, 0, 0);
  GameObject& o = obj(f);
  o.var_a = parent;
  o.var_b = OBJ_BOSS12;
  o.store_a = 40;
  o.store_b = -16;
  o.store_c = -2;
  o.rotation_speed = -10;
  EXPECT_EQ(step(follow_parent, f), 0);
  EXPECT_EQ(o.x, 1040);
  EXPECT_EQ(o.y, 484);
  EXPECT_EQ(o.z, 298);
  EXPECT_EQ(o.rotation, 350);

  // The parent's slot taken by another type in the same frame.
  g_lock_target = f;
  obj(parent).type = OBJ_ENEMY_A;
  EXPECT_EQ(step(follow_parent, f), -1);
  EXPECT_EQ(o.type, 0);
  EXPECT_EQ(g_lock_target, -1);
}

TEST_F(Hazards, FollowerOutOfDepthIsFreedButTheStepReportsThatItRan) {
  const int parent = make(OBJ_BOSS12, 1000, 500, 999);
  const int gun = make(OBJ_BOSS_GUN, 0, 0, 0);
  obj(gun).var_a = parent;
  obj(gun).var_b = OBJ_BOSS12;
  obj(gun).store_c = 5;
  obj(gun).hp = 10;
  EXPECT_EQ(step(follow_parent, gun), 0);
  EXPECT_EQ(obj(gun).type, 0);
  // The gun's own routine after it sees the change and does nothing.
  EXPECT_EQ(update_boss_gun(gun), -1);
}

// --- Boss gun and satellite enemy ------------------------------------------

TEST_F(Hazards, GunFiresOnlyOnceItsHostFights) {
  const int host = make(OBJ_BOSS23_FIRST_FORM, 1000, 500, 300);
  g_boss_parts[0][0] = host;
  const int gun = create_object(OBJ_BOSS_GUN, 1200, 500, 300);
  ASSERT_GE(gun, 0);
  obj(gun).age = 0;
  for (int i = 0; i < 120; ++i) step(update_boss_gun, gun);
  EXPECT_EQ(obj(gun).guard, 2);
  EXPECT_EQ(count_of(OBJ_BULLET_LARGE_B), 0);

  obj(host).var_a = 1;
  obj(gun).age = 0;
  for (int i = 0; i < 120; ++i) step(update_boss_gun, gun);
  EXPECT_EQ(obj(gun).guard, 0);
  EXPECT_EQ(count_of(OBJ_BULLET_LARGE_B), 2);  // ages 60 and 120

  obj(gun).z = 70;  // too near to fire
  obj(gun).age = 59;
  step(update_boss_gun, gun);
  EXPECT_EQ(count_of(OBJ_BULLET_LARGE_B), 2);
}

TEST_F(Hazards, EachGunLostTakesAHitPointFromTheHost) {
  const int host = make(OBJ_BOSS23_FIRST_FORM, 1000, 500, 300);
  obj(host).hp = 4;
  g_boss_parts[0][0] = host;
  for (int i = 0; i < 3; ++i) {
    const int gun = create_object(OBJ_BOSS_GUN, 1200, 500, 300);
    obj(gun).hp = 0;
    obj(gun).score_value = 100;
    EXPECT_EQ(update_boss_gun(gun), -1);
    EXPECT_EQ(obj(gun).type, 0);
  }
  EXPECT_EQ(obj(host).hp, 1);
  EXPECT_EQ(g_score, 300);
  EXPECT_EQ(count_of(OBJ_EXPLOSION), 3);

  g_boss_parts[0][0] = -1;  // no host: nothing else is touched
  const int gun = create_object(OBJ_BOSS_GUN, 1200, 500, 300);
  obj(gun).hp = 0;
  update_boss_gun(gun);
  EXPECT_EQ(obj(host).hp, 1);
}

TEST_F(Hazards, SatelliteOverlayFadesOutIn32Frames) {
  const int s = make(OBJ_SATELLITE_ENEMY, 1000, 500, 300);
  obj(s).timer = 255;
  int frames = 0;
  while (obj(s).timer > 0 && frames < 100) {
    update_satellite_enemy(s);
    ++frames;
  }
  EXPECT_EQ(frames, 32);
  EXPECT_EQ(obj(s).timer, 0);
}

// --- Chain turret, chain and ground walker ---------------------------------

class Chain : public Hazards {
 protected:
  // A turret that has launched its head, with the player straight above it.
  int launch() {
    turret_ = create_object(OBJ_CHAIN_TURRET, 1200, 0, 300);
    obj(turret_).age = 9;
    step(update_chain_turret, turret_);
    return head();
  }
  // The turret launches again from a field cleared of its earlier chain.
  int relaunch() {
    clear_objects_except(turret_);
    obj(turret_).var_a = 0;
    obj(turret_).age = 9;
    step(update_chain_turret, turret_);
    return head();
  }
  int head() const {
    for (int i = 0; i < OBJECT_POOL_SIZE; ++i)
      if (obj(i).type == OBJ_CHAIN_LINK) return i;
    return -1;
  }
  int segments() const {
    int n = 0;
    for (const GameObject& o : g_object_pool) n += o.type == OBJ_CHAIN_LINK && o.var_a == 1 ? 1 : 0;
    return n;
  }
  int turret_ = -1;
};

TEST_F(Chain, TurretLaunchesOneHeadBendingRightWhenThePlayerIsAbove) {
  const int head = launch();
  ASSERT_GE(head, 0);
  g_player.x = obj(head).x;  // the player's centre x sits right on the head's x
  g_player.hit_shape = SHAPE_CIRCLE;
  const int h = relaunch();
  ASSERT_GE(h, 0);
  EXPECT_EQ(obj(h).turn_rate, 2);
  EXPECT_EQ(obj(h).speed, 72);
  EXPECT_EQ(obj(h).store_c, turret_);
  for (int i = 0; i < 30; ++i) step(update_chain_turret, turret_);
  EXPECT_EQ(count_of(OBJ_CHAIN_LINK), 1);  // only one chain in its life
}

TEST_F(Chain, HeadBendsByThePlayersCornerNotHerCentre) {
  // The player's x is her top-left corner: left of the head while her centre
  // is right of it, the head bends left; right of it, right.
  const int head = launch();
  ASSERT_GE(head, 0);
  const int head_x = obj(head).x;
  g_player.hit_shape = SHAPE_BOX;
  set_size(OBJ_PLAYER, 320, 400);
  struct Case {
    int player_x, turn;
  } cases[] = {{head_x - 40, -2}, {head_x, 2}, {head_x + 40, 2}, {head_x - 400, -2}};
  for (const Case& c : cases) {
    g_player.x = c.player_x;
    const int h = relaunch();
    ASSERT_GE(h, 0);
    ASSERT_EQ(obj(h).x, head_x);
    EXPECT_EQ(obj(h).turn_rate, c.turn) << "player x " << c.player_x - head_x << " from the head";
  }
}

TEST_F(Chain, HeadLaysArmouredSegmentsAndTakesThemDownWithIt) {
  const int head = launch();
  ASSERT_GE(head, 0);
  for (int i = 0; i < 18; ++i) step(update_chain, head);
  EXPECT_EQ(segments(), 3);  // one every 6 frames
  for (const GameObject& o : g_object_pool)
    if (o.type == OBJ_CHAIN_LINK && o.var_a == 1) {
      EXPECT_EQ(o.guard, 2);
      EXPECT_EQ(o.store_c, head);
    }

  obj(head).hp = 0;
  obj(turret_).z = 250;  // the chain keeps the turret's depth
  step(update_chain, head);
  EXPECT_EQ(obj(head).var_a, 2);
  EXPECT_EQ(obj(head).collision_class, HIT_NONE);
  EXPECT_EQ(g_score, 5000);
  for (int i = 0; i < OBJECT_POOL_SIZE; ++i)
    if (obj(i).type == OBJ_CHAIN_LINK && i != head) step(update_chain, i);
  EXPECT_EQ(segments(), 0);
  EXPECT_EQ(count_of(OBJ_CHAIN_LINK), 4);  // wreckage stays
}

TEST_F(Chain, LandedHeadIsArmouredAndLeavesItsSegmentsArmoured) {
  const int head = launch();
  ASSERT_GE(head, 0);
  int frames = 0;
  while (obj(head).var_a == 0 && frames < 600) {
    step(update_chain, head);
    ++frames;
  }
  ASSERT_EQ(obj(head).var_a, 1);
  EXPECT_GT(obj(head).heading, 90);
  EXPECT_LT(obj(head).heading, 270);
  EXPECT_EQ(obj(head).guard, 2);
  EXPECT_EQ(obj(head).vx, 0);
  const int laid = segments();
  step(update_chain, head);
  EXPECT_EQ(obj(head).var_a, 1);  // it stays a chain end
  for (int i = 0; i < OBJECT_POOL_SIZE; ++i)
    if (obj(i).type == OBJ_CHAIN_LINK && i != head) step(update_chain, i);
  EXPECT_EQ(segments(), laid);
}

TEST_F(Hazards, WalkerFollowsThePlayerNoFasterThanTwiceHerSpeed) {
  struct Case {
    int mode, dx, dy, vx0, want_vx, want_vy;
  } cases[] = {
      {1, 1000, 0, 0, 32, 0},      // far: capped at twice the player's speed
      {1, -10, 0, 0, -10, 0},      // near: exactly onto her centre line
      {2, 0, -500, 0, 0, -32},
      {0, 1000, 1000, 50, 0, 0},   // standing
      {3, 1000, 1000, 50, 0, 0},
      {7, 1000, 1000, 50, 50, 0},  // unknown mode: keeps its velocity
  };
  for (const Case& c : cases) {
    clear_objects_except(-1);
    const int w = make(OBJ_GROUND_WALKER, 0, 0, 300);
    GameObject& o = obj(w);
    o.hit_shape = SHAPE_CIRCLE;
    o.var_a = c.mode;
    o.vx = c.vx0;
    const Point p = player_centre_point();
    o.x = p.x - c.dx;
    o.y = p.y - c.dy;
    update_ground_walker(w);
    EXPECT_EQ(o.vx, c.want_vx) << "mode " << c.mode;
    EXPECT_EQ(o.vy, c.want_vy) << "mode " << c.mode;
  }
}

// --- Warp-in, after-image and hopper ---------------------------------------

TEST_F(Hazards, WarpInMaterialisesOnTheThirtyThirdFrame) {
  struct Case {
    int phase;
    bool aura, hit_points;
  } cases[] = {{0, true, false}, {10, false, true}};
  for (const Case& c : cases) {
    clear_objects_except(-1);
    const int w = create_object(OBJ_WARP_IN, 1000, 600, 300);
    GameObject& o = obj(w);
    o.var_a = c.phase;
    o.store_c = OBJ_ENEMY_A;
    o.anim_base = 3;
    o.hp = o.max_hp = 77;
    o.program_pattern = 12;
    o.program_step = -1;
    o.program_wait = 1;
    o.shot_type = OBJ_BULLET_LARGE_B;
    int frames = 0;
    while (obj(w).type == OBJ_WARP_IN && frames < 50) {
      update_warp_in(w);
      ++frames;
    }
    EXPECT_EQ(frames, 33);
    int made = -1;
    for (int i = 0; i < OBJECT_POOL_SIZE; ++i)
      if (obj(i).type == OBJ_ENEMY_A) made = i;
    ASSERT_GE(made, 0);
    const GameObject& n = obj(made);
    EXPECT_EQ(n.x, 1000);  // the warp-in's centre
    EXPECT_EQ(n.anim_base, 3);
    EXPECT_EQ(n.program_pattern, 12);
    EXPECT_EQ(n.shot_type, OBJ_BULLET_LARGE_B);
    EXPECT_EQ(n.hp == 77, c.hit_points) << c.phase;
    EXPECT_EQ(count_of(OBJ_AURA_RING), c.aura ? 1 : 0) << c.phase;
  }
}

TEST_F(Hazards, WarpInWithAFullPoolHandsNothingOverAndStillGoes) {
  const int w = create_object(OBJ_WARP_IN, 1000, 600, 300);
  obj(w).var_a = 2;
  obj(w).store_c = OBJ_ENEMY_A;
  for (int i = 0; i < OBJECT_POOL_SIZE; ++i)
    if (obj(i).type == 0) obj(i).type = OBJ_ENEMY_B;
  update_warp_in(w);
  EXPECT_EQ(obj(w).type, 0);
  EXPECT_EQ(count_of(OBJ_ENEMY_A), 0);
  EXPECT_EQ(count_of(OBJ_AURA_RING), 0);
}

TEST_F(Hazards, AfterImageLeavesCopiesThatFadeIn64Frames) {
  const int master = create_object(OBJ_AFTERIMAGE, 1000, 600, 300);
  obj(master).age = 7;
  step(update_afterimage, master);
  ASSERT_EQ(count_of(OBJ_AFTERIMAGE), 2);
  int copy = -1;
  for (int i = 0; i < OBJECT_POOL_SIZE; ++i)
    if (obj(i).type == OBJ_AFTERIMAGE && i != master) copy = i;
  EXPECT_EQ(obj(copy).var_a, 1);
  EXPECT_EQ(obj(copy).program_pattern, 0);
  int frames = 0;
  int looks[3] = {0, 0, 0};
  while (obj(copy).type == OBJ_AFTERIMAGE && frames < 100) {
    update_afterimage(copy);
    ++frames;
    if (obj(copy).type == OBJ_AFTERIMAGE) ++looks[obj(copy).anim_base];
  }
  EXPECT_EQ(frames, 64);
  EXPECT_EQ(looks[0], 23);  // 251 down to 163
  EXPECT_EQ(looks[1], 20);  // 159 down to 83
  EXPECT_EQ(looks[2], 20);  // 79 down to 3
}

TEST_F(Hazards, HopperLaunchEdgeCases) {
  struct Case {
    int rank, z;
    bool moves;
  } cases[] = {
      {4, 400, true},
      {0, 400, false},  // no depth speed: it never approaches
      {8, 5, false},    // nearer than one step
  };
  for (const Case& c : cases) {
    clear_objects_except(-1);
    g_bullet_rank = c.rank;
    const int h = create_object(OBJ_HOPPER, 200, 600, c.z);
    obj(h).age = 1;
    update_hopper(h);
    EXPECT_EQ(obj(h).vz, -c.rank);
    EXPECT_EQ(obj(h).vy, -128);
    EXPECT_EQ(obj(h).vx != 0, c.moves) << c.rank << " " << c.z;
  }
}

TEST_F(Hazards, HopperBouncesRestsAndExpiresAtAge601) {
  g_bullet_rank = 0;  // keep it in the field
  const int h = create_object(OBJ_HOPPER, 1200, 1000, 400);
  int landings = 0;
  int last = 0;
  while (obj(h).age < 600 && obj(h).type == OBJ_HOPPER) {
    step(update_hopper, h);
    if (obj(h).var_a == 2 && last != 2) ++landings;
    last = obj(h).var_a;
  }
  EXPECT_GE(landings, 7);  // about 74 frames a hop
  ASSERT_EQ(obj(h).type, OBJ_HOPPER);  // still in the field at age 600
  step(update_hopper, h);
  EXPECT_EQ(obj(h).type, 0);

  // Shot down: an explosion, its score, and the lock let go.
  const int k = create_object(OBJ_HOPPER, 1200, 1000, 400);
  obj(k).hp = 0;
  g_lock_target = k;
  update_hopper(k);
  EXPECT_EQ(obj(k).type, 0);
  EXPECT_EQ(g_lock_target, -1);
  EXPECT_EQ(g_score, 5000);
}

}  // namespace
