// The boss and multi-part drawers: slice stacks, chains between an object and
// its anchor, poses with side parts, arm phases, satellites.
#include <gtest/gtest.h>

#include <vector>

#include "drawing/boss_draw.h"
#include "frame/draw_queue.h"
#include "frame/math.h"
#include "tests/support/play_fixture.h"

namespace {

// No boss part is set, so drawers find no anchor unless a test fills a cell; the projection uses a
// focal depth of 40, a vanishing point of (160, 60) in pixels and no camera offset.
class BossDraw : public PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    for (auto& row : g_boss_parts)
      for (int& v : row) v = -1;
    g_focal_depth = 40;
    g_vanish_x = 160;
    g_horizon_y = 60;
    g_shadow_factor = 1.0;
    g_camera_x = g_camera_y = 0;
    clear_draw_queue();
  }
  // Frames of the graphic tagged 1000 + frame, the shadow 999.
  static void tag(int graphic, int w = 400, int h = 400) {
    GraphicEntry& g = g_graphics[graphic];
    for (int i = 0; i < GRAPHIC_FRAMES; ++i) g.frames[i] = 1000 + i;
    g.shadow = 999;
    g.width = w;
    g.height = h;
    g.centre_x = w / 2;
    g.centre_y = h / 2;
    g.shadow_height = 80;
  }
  int thing(int type, int x, int y, int z, int shape = SHAPE_CIRCLE) {
    tag(type);
    const int s = make(type, x, y, z);
    obj(s).graphic = type;
    obj(s).hit_shape = shape;
    return s;
  }
  // The sprites (not shadows) queued, in queue order.
  static std::vector<DrawCommand> sprites() {
    std::vector<DrawCommand> out;
    for (int i = 0; i < g_draw_count; ++i)
      if (g_draw_commands[i].layer != 12) out.push_back(g_draw_commands[i]);
    return out;
  }
  static int shadows() {
    int n = 0;
    for (int i = 0; i < g_draw_count; ++i) n += g_draw_commands[i].layer == 12;
    return n;
  }
};

// At depth 39, just nearer than the focal depth of 40, every drawer queues nothing and leaves
// screen_state at 0.
TEST_F(BossDraw, NothingNearerThanTheFocalPlane) {
  for (int type : {OBJ_BEAM_CANNON, OBJ_BOSS06_FIRST_FORM, OBJ_BOSS06_OPTION, OBJ_BOSS07,
                   OBJ_CANNON_FOLLOWER, OBJ_SATELLITE_ENEMY, OBJ_BOSS23_FIRST_FORM,
                   OBJ_BOSS17_FIRST_FORM, OBJ_BOSS16_FIRST_FORM}) {
    const int s = thing(type, 1280, 960, 39);
    obj(s).screen_state = 0;
    draw_beam_cannon(s);
    draw_boss6_first_form(s);
    draw_boss6_option(s);
    draw_boss7(s);
    draw_cannon_follower(s);
    draw_satellite_enemy(s);
    draw_boss23_first_form(s);
    draw_boss17_first_form(s);
    draw_boss16_first_form(s);
    EXPECT_EQ(g_draw_count, 0) << type;
    EXPECT_EQ(obj(s).screen_state, 0);
    obj(s).type = 0;
  }
}

// The slices sit at z-5, z and z+5 on layers of 1100 minus their depth, using frames 1, 0 and 2 in
// that order; one shadow is queued for the whole stack.
TEST_F(BossDraw, BeamCannonStacksThreeSlicesFarToNear) {
  const int s = thing(OBJ_BEAM_CANNON, 1280, 1000, 200, SHAPE_BOX);
  draw_beam_cannon(s);
  const auto v = sprites();
  ASSERT_EQ(v.size(), 3u);
  const int layers[3] = {1100 - 195, 1100 - 200, 1100 - 205};
  const int images[3] = {1001, 1000, 1002};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(v[i].layer, layers[i]);
    EXPECT_EQ(v[i].image, images[i]);
    EXPECT_EQ(v[i].depth, 195 + 5 * i);
  }
  EXPECT_EQ(obj(s).screen_state, 1);
  // Unprojected write-back: the camera-relative point plus half the graphic.
  const double k = get_depth_scale(40, 205);
  // With a 400-wide graphic the half width is 200, scaled by the depth of the nearest slice.
  EXPECT_EQ(obj(s).screen_x, static_cast<int>(1280 + k * 200));  // 1/8 pixel
  EXPECT_EQ(shadows(), 1);
}

// From the option at depth 100 to the anchor at 103, one segment is drawn per depth step, on
// layers of 1100 minus depth; the anchor point is the boss plus store_a and store_b, (2040, 540).
TEST_F(BossDraw, OptionChainRunsSegmentByDepthToItsAnchor) {
  const int boss = thing(OBJ_BOSS06, 2000, 600, 103);
  g_boss_parts[0][0] = boss;
  const int s = thing(OBJ_BOSS06_OPTION, 1000, 900, 100);
  obj(s).store_a = 40;
  obj(s).store_b = -60;
  obj(s).store_c = 0;
  draw_boss6_option(s);
  const auto v = sprites();
  ASSERT_EQ(v.size(), 4u);  // the option, then three segments
  const int depths[3] = {101, 102, 103};
  const int images[3] = {1001, 1002, 1002};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(v[i + 1].layer, 1100 - depths[i]);
    EXPECT_EQ(v[i + 1].depth, depths[i]);
    EXPECT_EQ(v[i + 1].image, images[i]);
  }
  // The last segment stands exactly on the anchor point.
  const double k = get_depth_scale(40, 103);
  const double vx = 8.0 * 160, vy = 8.0 * 60;
  // Projection in eighths: the vanishing point minus its distance to the point, scaled by depth;
  // the result is divided by 8.
  EXPECT_EQ(v[3].x, static_cast<int>(vx - (vx - 2040) * k) / 8);  // the queue keeps pixels
  EXPECT_EQ(v[3].y, static_cast<int>(vy - (vy - 540) * k) / 8);
  EXPECT_EQ(shadows(), 4);
}

// At y 1930 the option has no shadow, and without a shadow it draws no chain either.
TEST_F(BossDraw, OptionWithoutItsShadowDrawsNoChain) {
  const int boss = thing(OBJ_BOSS06, 2000, 600, 150);
  g_boss_parts[0][0] = boss;
  const int s = thing(OBJ_BOSS06_OPTION, 1000, 1930, 100);  // below the ground line
  draw_boss6_option(s);
  EXPECT_EQ(sprites().size(), 1u);
  EXPECT_EQ(shadows(), 0);
}

TEST_F(BossDraw, OptionWithoutAnAnchorDrawsNoChain) {
  const int s = thing(OBJ_BOSS06_OPTION, 1000, 900, 100);
  draw_boss6_option(s);  // no boss in the table's first cell
  EXPECT_EQ(sprites().size(), 1u);
}

// The follower's anchor comes from its own store fields; its four links all use frame 1 at the
// follower's depth of 100, not the anchor's 104.
TEST_F(BossDraw, FollowerChainUsesOneLinkAndItsOwnDepth) {
  const int s = thing(OBJ_CANNON_FOLLOWER, 1000, 900, 100);
  obj(s).store_a = 1100;
  obj(s).store_b = 900;
  obj(s).store_c = 104;
  draw_cannon_follower(s);
  const auto v = sprites();
  ASSERT_EQ(v.size(), 5u);
  for (size_t i = 1; i < v.size(); ++i) {
    EXPECT_EQ(v[i].image, 1001);
    EXPECT_EQ(v[i].depth, 100);
  }
}

// Frames 0 and 3 add two side parts (images 1060 and 1061), while frames 4 and 12 draw the body
// alone.
TEST_F(BossDraw, Boss7SidePartsOnlyInTheFirstPoses) {
  struct Case {
    int frame;
    size_t sprites;
  } cases[] = {{3, 3}, {4, 1}, {0, 3}, {12, 1}};
  for (const Case& c : cases) {
    const int s = thing(OBJ_BOSS07, 1280, 900, 100);
    obj(s).anim_base = c.frame;
    clear_draw_queue();
    draw_boss7(s);
    const auto v = sprites();
    EXPECT_EQ(v.size(), c.sprites) << c.frame;
    if (v.size() == 3) {
      EXPECT_EQ(v[1].image, 1060);
      EXPECT_EQ(v[2].image, 1061);
    }
    obj(s).type = 0;
  }
}

// var_b picks the arm phase, which sets the first sprite's offset from the body (the fourth
// sprite) and the lower part's depth, with the layer at 1100 minus that depth.
TEST_F(BossDraw, Boss8ArmPhases) {
  const int s = thing(OBJ_BOSS08_FIRST_FORM, 1280, 900, 100);
  obj(s).var_a = 1;
  const double k = get_depth_scale(40, 100);
  struct Case {
    int phase;
    int a, b, lower_depth, lower_layer;
  } cases[] = {
      {15, static_cast<int>(680 * k), static_cast<int>(120 * k), 100, 1000},
      {3, static_cast<int>(1344 * k), static_cast<int>(464 * k), 98, 1002},
      {7, -1, -1, 99, 1001},
  };
  for (const Case& c : cases) {
    obj(s).var_b = c.phase;
    clear_draw_queue();
    draw_boss8_first_form_parts(s);
    const auto v = sprites();
    ASSERT_EQ(v.size(), 5u);
    const DrawCommand& body = v[3];
    // An a of -1 marks a phase whose offset is not checked.
    if (c.a >= 0) {
      // In pixels, as the queue keeps them: within one of the eighth.
      EXPECT_NEAR(v[0].x - body.x, c.a / 8.0, 1.0) << c.phase;
      EXPECT_NEAR(v[0].y - body.y, c.b / 8.0, 1.0) << c.phase;
    }
    EXPECT_EQ(v[2].depth, c.lower_depth) << c.phase;
    EXPECT_EQ(v[2].layer, c.lower_layer) << c.phase;
  }
  // With var_a at 0 only one sprite is drawn, frame 12.
  obj(s).var_a = 0;
  obj(s).timer = 25;
  clear_draw_queue();
  draw_boss8_first_form_parts(s);
  ASSERT_EQ(sprites().size(), 1u);
  EXPECT_EQ(sprites()[0].image, 1012);
}

// A non-zero timer doubles the 11 sprites to 22.
TEST_F(BossDraw, SatelliteEnemyDoublesItsSpritesWhileFlashing) {
  const int s = thing(OBJ_SATELLITE_ENEMY, 1280, 900, 100);
  draw_satellite_enemy(s);
  EXPECT_EQ(sprites().size(), 11u);
  EXPECT_EQ(shadows(), 1);
  clear_draw_queue();
  obj(s).timer = 64;
  draw_satellite_enemy(s);
  EXPECT_EQ(sprites().size(), 22u);
}

// Moving with vy -3 and vz 2, the first slice goes on the layer for depth 102 and the last on the
// layer for 100, yet the scale still uses depth 100.
TEST_F(BossDraw, Boss16MovingAwayPutsItsFirstSliceFarthest) {
  const int s = thing(OBJ_BOSS16_FIRST_FORM, 1280, 900, 100);
  obj(s).var_a = 1;
  obj(s).vy = -3;
  obj(s).vz = 2;
  draw_boss16_first_form(s);
  const auto v = sprites();
  ASSERT_EQ(v.size(), 3u);
  EXPECT_EQ(v[0].layer, 1100 - 102);
  EXPECT_EQ(v[2].layer, 1100 - 100);
  EXPECT_DOUBLE_EQ(v[0].scale, get_depth_scale(40, 100));
  EXPECT_EQ(v[0].image, 1000 + 0);  // T[1]
  EXPECT_EQ(v[1].image, 1002);      // T[3]
}

// The eighteenth slice lands on the layer for depth 108.
TEST_F(BossDraw, Boss17StacksEighteenSlices) {
  const int s = thing(OBJ_BOSS17_FIRST_FORM, 1280, 900, 100);
  draw_boss17_first_form(s);
  EXPECT_EQ(sprites().size(), 18u);
  EXPECT_EQ(sprites()[17].layer, 1100 - 108);
}

// The drawer checks the slot's type, so the same slot retyped queues nothing.
TEST_F(BossDraw, Boss2PartOnlyForItsOwnType) {
  const int s = thing(OBJ_BOSS02_PART, 1280, 900, 100);
  draw_boss2_part(s);
  EXPECT_EQ(sprites().size(), 1u);
  clear_draw_queue();
  obj(s).type = OBJ_ENEMY_A;
  draw_boss2_part(s);
  EXPECT_EQ(g_draw_count, 0);
}

}  // namespace
