// The two vehicles: the inertial one's thrust, momentum and walls, the
// hopping one's steering by pad and stick, its bounces on the ground and on
// platforms, boarding, and a whole ride with the rider's entry object.
#include <gtest/gtest.h>

#include "frame/input.h"
#include "frame/settings.h"
#include "objects/update_pass.h"
#include "play/player.h"
#include "play/reticle.h"
#include "play/vehicles.h"
#include "tests/support/play_fixture.h"

namespace {

constexpr int kW = 800, kH = 400;  // both vehicles' graphics: centre 200 above the bottom

class Vehicles : public PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    set_size(OBJ_PLAYER_VEHICLE_INERTIAL, kW, kH);
    set_size(OBJ_PLAYER_VEHICLE_HOPPING, kW, kH);
    set_size(OBJ_PLAYER, 320, 544);
    reticle_ = make(OBJ_RETICLE_PAD, 0, 0, 0, HIT_NONE);
    g_reticle_slot = reticle_;
    g_analog_control = 0;
    g_buttons = 0;
    for (int& v : g_input_history) v = -1;
  }
  void TearDown() override {
    g_buttons = 0;
    g_analog_control = 0;
    PlayFixture::TearDown();
  }
  // A vehicle being ridden: the main object, unguarded, boarded speed.
  int ridden(int type, int x, int y, int vx = 0, int vy = 0) {
    const int v = make(type, x, y, 40, HIT_NONE);
    obj(v).var_a = VEHICLE_RIDDEN;
    obj(v).speed = 32;
    obj(v).guard = 0;
    obj(v).vx = vx;
    obj(v).vy = vy;
    g_main_slot = v;
    return v;
  }
  int reticle_ = -1;
};

TEST_F(Vehicles, InertialThrustMomentumAndWalls) {
  struct Case {
    int x, y, vx, vy, aim_x, aim_y;
    int want_x, want_y, want_vx, want_vy;
  } cases[] = {
      {1280, 960, 5, -3, 1280, 960, 1285, 957, 5, -3},  // at the aim: no thrust, no friction
      {1000, 960, 0, 0, 2000, 960, 1002, 960, 2, 0},
      {1280, 960, 4, 4, 0, 0, 1282, 962, 2, 2},         // thrust works against the drift
      {1, 960, -5, 3, 0, 960, 0, 963, 0, 3},            // left wall
      {1280, 205, 1, -10, 1280, 0, 1281, 200, 1, 0},    // top wall: half the height
      {2559, 960, 5, 0, 2560, 960, 2560, 960, 0, 0},    // right wall
      {1280, 1715, 0, 5, 1280, 1920, 1280, 1720, 0, 0}, // bottom wall
  };
  for (const Case& c : cases) {
    clear_objects_except(reticle_);
    const int v = ridden(OBJ_PLAYER_VEHICLE_INERTIAL, c.x, c.y, c.vx, c.vy);
    g_aim_x = c.aim_x;
    g_aim_y = c.aim_y;
    EXPECT_EQ(update_inertial_vehicle(v), 0);
    EXPECT_EQ(obj(v).x, c.want_x) << c.x << "," << c.y;
    EXPECT_EQ(obj(v).y, c.want_y) << c.x << "," << c.y;
    EXPECT_EQ(obj(v).vx, c.want_vx) << c.x << "," << c.y;
    EXPECT_EQ(obj(v).vy, c.want_vy) << c.x << "," << c.y;
  }
}

TEST_F(Vehicles, RideKeepsScoreReticleAndSnapshot) {
  const int v = ridden(OBJ_PLAYER_VEHICLE_INERTIAL, 1500, 700, 6, 0);
  g_aim_x = 2000;
  g_aim_y = 700;
  g_scroll_x = 3;
  g_scroll_z = 6;
  g_horizon_y = 200;
  update_inertial_vehicle(v);
  EXPECT_EQ(g_score, 6);
  EXPECT_EQ(g_scroll_x, 3) << "the inertial vehicle moves across the field instead";
  EXPECT_EQ(obj(reticle_).x, obj(v).x);
  EXPECT_EQ(obj(reticle_).y, obj(v).y);
  EXPECT_EQ(g_player.type, OBJ_PLAYER_VEHICLE_INERTIAL);
  EXPECT_EQ(g_player.x, obj(v).x);
  EXPECT_LT(g_horizon_y, 200) << "the horizon follows her height";
  g_scroll_z = -2;
  update_inertial_vehicle(v);
  EXPECT_EQ(g_score, 6) << "a backward scroll scores nothing";
}

TEST_F(Vehicles, RiddenVehicleThatIsNotTheMainObjectWaits) {
  for (int type : {OBJ_PLAYER_VEHICLE_INERTIAL, OBJ_PLAYER_VEHICLE_HOPPING}) {
    for (int state : {3, 50, 77}) {
      if (type == OBJ_PLAYER_VEHICLE_HOPPING && state == 50) continue;  // boarding there
      clear_objects_except(reticle_);
      const int v = ridden(type, 1000, 900, 4, 4);
      obj(v).var_a = state;
      g_main_slot = -1;
      const int update = type == OBJ_PLAYER_VEHICLE_INERTIAL ? update_inertial_vehicle(v)
                                                             : update_hopping_vehicle(v);
      EXPECT_EQ(update, -1) << type << " " << state;
      EXPECT_EQ(obj(v).x, 1000);
      EXPECT_EQ(obj(v).vy, 4);
    }
  }
}

TEST_F(Vehicles, HoppingFallsAndBouncesOnTheGround) {
  struct Case {
    int y, vy, store_b;
    int want_y, want_vy, want_store_b;
  } cases[] = {
      {1700, 112, -50, 1690, -30, -47},  // lands at 120: back up a quarter
      {1700, 72, -50, 1720, 0, 0},       // lands at 80: stops
      {1000, 0, -2, 1008, 8, 0},         // in the air: gravity, the band eases back
  };
  for (const Case& c : cases) {
    clear_objects_except(reticle_);
    const int v = ridden(OBJ_PLAYER_VEHICLE_HOPPING, 900, c.y, 0, c.vy);
    obj(v).store_b = c.store_b;
    update_hopping_vehicle(v);
    EXPECT_EQ(obj(v).x, 1280) << "keeps to the centre column";
    EXPECT_EQ(obj(v).y, c.want_y) << c.vy;
    EXPECT_EQ(obj(v).vy, c.want_vy) << c.vy;
    EXPECT_EQ(obj(v).store_b, c.want_store_b) << c.vy;
  }
}

TEST_F(Vehicles, HoppingPadTurnsTheWorld) {
  const int v = ridden(OBJ_PLAYER_VEHICLE_HOPPING, 1280, 1720);
  put_reticle(1280, 1720);
  g_buttons = BTN_RIGHT;
  for (int frame = 1; frame <= 31; ++frame) {
    update_pad_reticle(reticle_);
    update_hopping_vehicle(v);
    ASSERT_EQ(obj(v).vx, std::min(frame, HOP_MAX_VX)) << frame;
    if (frame < HOP_MAX_VX) {
      ASSERT_EQ(starts_of(SE_SKID), 0) << frame;
    }
    if (frame == HOP_MAX_VX) {
      EXPECT_EQ(g_scroll_x, -15);
      EXPECT_EQ(starts_of(SE_SKID), 1) << "the skid starts as the speed tops out";
    }
  }
  EXPECT_EQ(starts_of(SE_ENGINE), 1) << "the engine is not restarted while it plays";
  // Released: the reticle stays on the vehicle and the speed ebbs away.
  g_buttons = 0;
  update_pad_reticle(reticle_);
  update_hopping_vehicle(v);
  EXPECT_EQ(obj(v).vx, 29);
  EXPECT_EQ(g_scroll_x, -14);
  for (int entry : {0, 1, 2, 10}) EXPECT_EQ(g_input_history[entry], -1);
}

TEST_F(Vehicles, HoppingStickAsksForASpeed) {
  obj(reticle_).type = OBJ_RETICLE_STICK;
  g_analog_control = 1;
  struct Case {
    int aim_offset, vx, want_vx;
  } cases[] = {
      {64, 5, 4},        // 2 XOR 2: no speed at all, so it slows down
      {96, 0, 1},        // 3 XOR 2 = 1
      {32, 0, 1},        // 1 XOR 2 = 3: one step toward it
      {-128, 0, -1},     // 4 XOR 2 = 6, to the left
      {0, 0, 0},
      {3200, 101, 102},  // 100 XOR 2 = 102: the stick has no speed limit
  };
  for (const Case& c : cases) {
    const int v = ridden(OBJ_PLAYER_VEHICLE_HOPPING, 1280, 1720, c.vx, 0);
    g_aim_x = 1280 + c.aim_offset;
    update_hopping_vehicle(v);
    EXPECT_EQ(obj(v).vx, c.want_vx) << c.aim_offset;
    obj(v).type = 0;
  }
}

TEST_F(Vehicles, HoppingLandsOnPlatformsAndLowersTheBand) {
  // A platform's box: 50 pixels either side of its point, 12.5 up and down.
  auto platform = [&](int band, int y) {
    const int p = make(OBJ_PLATFORM, 1280, y, 40 + 15 * band, HIT_NONE);
    box(p, -400, -100, 400, 100);
    g_input_history[band] = p;
    return p;
  };
  struct Case {
    int band, platform_y, y, vy, store_b;
    int want_y, want_vy, want_store_b;
  } cases[] = {
      {0, 1000, 750, 0, -20, 800, 0, 0},         // bottom 950 inside: stands on its point
      {0, 1000, 750, 100, -20, 773, -27, -17},   // hard landing: bounces
      {0, 1000, 600, 0, 0, 608, 8, 0},           // bottom 800 above the box: falls on
      {1, 1000, 750, 0, 0, 758, 8, -50},         // the next band's platform lowers the band
      {1, 1000, 880, 0, 0, 888, 8, -150},        // ...by 150 at most
      {1, 1000, 600, 0, -50, 608, 8, -47},       // not over it: eases back 3
  };
  for (const Case& c : cases) {
    clear_objects_except(reticle_);
    for (int& e : g_input_history) e = -1;
    g_input_history[10] = 7;
    platform(c.band, c.platform_y);
    const int v = ridden(OBJ_PLAYER_VEHICLE_HOPPING, 1280, c.y, 0, c.vy);
    obj(v).store_b = c.store_b;
    update_hopping_vehicle(v);
    EXPECT_EQ(obj(v).y, c.want_y) << c.band << " " << c.y << " " << c.vy;
    EXPECT_EQ(obj(v).vy, c.want_vy) << c.band << " " << c.y << " " << c.vy;
    EXPECT_EQ(obj(v).store_b, c.want_store_b) << c.band << " " << c.y << " " << c.vy;
    for (int entry : {0, 1, 2, 10}) EXPECT_EQ(g_input_history[entry], -1) << entry;
  }
  // A platform slot out of the pool is ignored.
  clear_objects_except(reticle_);
  g_input_history[0] = 4000;
  const int v = ridden(OBJ_PLAYER_VEHICLE_HOPPING, 1280, 750);
  update_hopping_vehicle(v);
  EXPECT_EQ(obj(v).y, 758);
}

TEST_F(Vehicles, BoardingHandsThePlayerOver) {
  struct Case {
    int type, state, next;
  } cases[] = {
      {OBJ_PLAYER_VEHICLE_INERTIAL, VEHICLE_BOARDING, VEHICLE_AWAITING_RIDER},
      {OBJ_PLAYER_VEHICLE_HOPPING, VEHICLE_BOARDING, VEHICLE_AWAITING_RIDER},
      {OBJ_PLAYER_VEHICLE_HOPPING, VEHICLE_HOP_BOARDING, VEHICLE_HOP_AWAITING_RIDER},
  };
  for (const Case& c : cases) {
    clear_objects_except(reticle_);
    const int p = make(OBJ_PLAYER, 1000, 1300, 40, HIT_AIR);
    g_main_slot = p;
    g_player = obj(p);
    g_scroll_x = 7;
    const int v = make(c.type, 1280, 1200, 60, HIT_NONE);
    obj(v).var_a = c.state;
    EXPECT_EQ(c.type == OBJ_PLAYER_VEHICLE_INERTIAL ? update_inertial_vehicle(v) : update_hopping_vehicle(v), 0);
    EXPECT_EQ(obj(v).var_a, c.next);
    EXPECT_EQ(obj(p).type, 0) << "her own form is gone";
    EXPECT_EQ(g_main_slot, -1);
    EXPECT_EQ(g_scroll_x, 0);
    ASSERT_EQ(count_of(OBJ_PLAYER_ENTRY), 1);
    for (int s = 0; s < OBJECT_POOL_SIZE; ++s) {
      if (obj(s).type != OBJ_PLAYER_ENTRY) continue;
      EXPECT_EQ(obj(s).x, 1000 + 160) << "from her centre";
      EXPECT_EQ(obj(s).y, 1300 + 272);
      EXPECT_EQ(obj(s).z, 40);
    }
  }
  // Once she is aboard the hopping vehicle carries her away on its program.
  const int v = make(OBJ_PLAYER_VEHICLE_HOPPING, 1280, 1200, 60, HIT_NONE);
  obj(v).var_a = VEHICLE_HOP_RIDER_LANDED;
  update_hopping_vehicle(v);
  EXPECT_EQ(obj(v).var_a, VEHICLE_HOP_CARRYING);
  EXPECT_EQ(obj(v).program_pattern, 49);
  EXPECT_EQ(obj(v).program_step, 79);
  EXPECT_EQ(obj(v).program_wait, 1);
}

// A whole ride through the update pass: boarding, the entry object's jump,
// the vehicle as the main object, and the jump off back into her own form.
TEST_F(Vehicles, WholeRide) {
  set_size(OBJ_PLAYER_ENTRY, 128, 128);
  const int p = make(OBJ_PLAYER, 1000, 1300, 40, HIT_AIR);
  g_main_slot = p;
  g_player = obj(p);
  const int v = make(OBJ_PLAYER_VEHICLE_INERTIAL, 1280, 1200, 40, HIT_NONE);
  obj(v).var_a = VEHICLE_BOARDING;
  obj(v).guard = GUARD_IGNORED;
  g_stage_counters[0] = v;
  int frames = 0;
  while (g_main_slot != v && frames++ < 300) update_objects();
  ASSERT_EQ(g_main_slot, v) << "the rider never landed";
  EXPECT_EQ(obj(v).var_a, VEHICLE_RIDDEN);
  EXPECT_EQ(obj(v).guard, 0) << "the ridden vehicle can be hit";
  for (int i = 0; i < 10; ++i) update_objects();
  EXPECT_EQ(g_main_slot, v);
  EXPECT_EQ(g_player.type, OBJ_PLAYER_VEHICLE_INERTIAL);

  obj(v).var_a = VEHICLE_RIDER_LEAVING;
  frames = 0;
  while (obj(g_main_slot >= 0 ? g_main_slot : v).type != OBJ_PLAYER && frames++ < 300) update_objects();
  ASSERT_GE(g_main_slot, 0);
  EXPECT_EQ(obj(g_main_slot).type, OBJ_PLAYER);
  EXPECT_EQ(count_of(OBJ_PLAYER_ENTRY), 0);
}

}  // namespace
