// The screen-space sprites and the effect drawers, checked on the queued
// commands: frames chosen by lean and turn, drop shadows, the fades, the
// depth trail's samples and its fallback, and the small effects' conditions.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "drawing/effects.h"
#include "drawing/projection.h"
#include "drawing/screen_sprites.h"
#include "frame/build_settings.h"
#include "frame/draw_queue.h"
#include "frame/game_state.h"
#include "frame/graphics.h"
#include "frame/input.h"
#include "frame/math.h"
#include "frame/pacing.h"
#include "frame/settings.h"
#include "objects/draw_pass.h"
#include "objects/object.h"

namespace {

// SetUp fills this entry and three others so that frame i of each is handle FRAME_BASE + i, the
// shadow is 299 and the overlay is 298.
constexpr int GRAPHIC = 241;
constexpr int FRAME_BASE = 300;  // frame i of the test graphic is handle 300 + i

// SetUp saves the entire graphics table before overwriting test entries, and TearDown copies it
// back, so other tests see the real table.
class Effects : public ::testing::Test {
 protected:
  void SetUp() override {
    build_depth_table();
    build_angle_tables();
    std::memcpy(saved_, g_graphics, sizeof saved_);
    clear_objects_except(-1);
    clear_draw_queue();
    g_vanish_x = 160;
    g_horizon_y = 120;
    g_camera_x = g_camera_y = 0;
    g_shadow_factor = 1.0;
    g_level = 0;
    g_stage = 1;
    g_buttons = 0;
    // A pacer at 60 fps, partway through a second, keeps the depth trail from changing its stride
    // unless a test lowers them.
    g_frame_pacer.fps = 60;
    g_frame_pacer.frames_this_second = 10;
    for (int id : {GRAPHIC, 10, 31, 32}) {
      GraphicEntry& g = g_graphics[id];
      std::memset(&g, 0, sizeof g);
      for (int i = 0; i < GRAPHIC_FRAMES; ++i) g.frames[i] = FRAME_BASE + i;
      g.shadow = 299;
      g.overlay = 298;
      g.width = g.height = 256;
      g.centre_x = g.centre_y = 128;
      g.shadow_height = 64;
    }
  }
  void TearDown() override {
    std::memcpy(g_graphics, saved_, sizeof saved_);
    clear_objects_except(-1);
    clear_draw_queue();
    g_shadow_factor = 0.1;
    g_split_view = 0;
  }

  // Takes whatever slot find_free_object returns. Loop tests set type back to 0 at the end of each
  // case so slots do not run out. The layer of 500 is the base for the expected layers 499 and
  // 501.
  static GameObject& put(int type, int x = 1280, int y = 960, int z = 200) {
    const int slot = find_free_object();
    GameObject& o = g_object_pool[slot];
    init_game_object(o);
    o.type = type;
    o.graphic = GRAPHIC;
    o.x = x;
    o.y = y;
    o.z = z;
    o.layer = 500;
    return o;
  }
  static int slot_of(const GameObject& o) { return static_cast<int>(&o - g_object_pool); }
  static std::vector<DrawCommand> queued() {
    return std::vector<DrawCommand>(g_draw_commands, g_draw_commands + g_draw_count);
  }

  // Holds a copy of all GRAPHIC_COUNT entries for TearDown to restore.
  GraphicEntry saved_[GRAPHIC_COUNT];
};

TEST_F(Effects, TurningSpriteFrameFollowsTheTurnAndItsShadowTheFrame) {
  struct Case {
    int rotation, heading, frame;
  } cases[] = {
      {10, 0, 0},  {5, 0, 1},   {0, 0, 2},   {355, 0, 3}, {350, 0, 4},
      {180, 0, 2}, {0, 180, 2}, {270, 90, 2}, {100, 90, 0},
  };
  for (const Case& c : cases) {
    clear_draw_queue();
    GameObject& o = put(OBJ_ENEMY_2D_TURNING, 800, 400);
    o.rotation = c.rotation;
    o.heading = c.heading;
    draw_turning_sprite(slot_of(o));
    auto q = queued();
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[0].image, FRAME_BASE + c.frame) << c.rotation << " vs " << c.heading;
    EXPECT_EQ(q[1].image, FRAME_BASE + 5 + c.frame) << c.rotation << " vs " << c.heading;
    EXPECT_EQ(q[1].layer, 20);
    EXPECT_EQ(q[1].x - q[0].x, 8) << "8 pixels right";
    EXPECT_EQ(q[1].y - q[0].y, 8) << "and down";
    g_object_pool[slot_of(o)].type = 0;
  }
}

TEST_F(Effects, BankingSpriteLeansByItsCounterAndShowsItsFlame) {
  struct Case {
    int lean, frame;
  } cases[] = {{-21, 0}, {-20, 1}, {-11, 1}, {-10, 2}, {10, 2}, {11, 3}, {20, 3}, {21, 4}};
  for (const Case& c : cases) {
    clear_draw_queue();
    GameObject& o = put(OBJ_BANKING_SPRITE);
    o.graphic = 99;  // ignored: the banking sprite always draws graphic 10
    o.var_a = c.lean;
    draw_banking_sprite(slot_of(o));
    auto q = queued();
    ASSERT_EQ(q.size(), 2u) << "no flame unless asked";
    EXPECT_EQ(q[0].image, FRAME_BASE + c.frame) << c.lean;
    EXPECT_EQ(q[1].image, FRAME_BASE + 5 + c.frame) << c.lean;
    g_object_pool[slot_of(o)].type = 0;
  }
  clear_draw_queue();
  GameObject& o = put(OBJ_BANKING_SPRITE);
  // With var_b set, a third sprite, frame 11, goes one layer below the object's 500 and 19 pixels
  // below the body.
  o.var_b = 1;
  o.age = 2;
  draw_banking_sprite(slot_of(o));
  auto q = queued();
  ASSERT_EQ(q.size(), 3u);
  EXPECT_EQ(q[2].image, FRAME_BASE + 11);
  EXPECT_EQ(q[2].layer, 499);
  EXPECT_EQ(q[2].y - q[0].y, 19);
}

TEST_F(Effects, BackdropWipeBlacksOutFromItsRowDown) {
  // The image is centred on the picture at (160,120) and drawn opaque. A box on layer 1 then
  // blacks out from the object's row 100 to the bottom row 239.
  GameObject& o = put(OBJ_BACKDROP_WIPE, 0, 100);  // y in whole pixels
  draw_backdrop_wipe(slot_of(o));
  auto q = queued();
  ASSERT_EQ(q.size(), 2u);
  EXPECT_EQ(q[0].kind, CMD_IMAGE_ROTATED);
  EXPECT_EQ(q[0].x, 160);
  EXPECT_EQ(q[0].y, 120);
  EXPECT_EQ(q[0].flag, 0) << "opaque";
  EXPECT_EQ(q[1].kind, CMD_BOX);
  EXPECT_EQ(q[1].layer, 1);
  EXPECT_EQ(q[1].y, 100);
  EXPECT_EQ(q[1].y2, 239);
}

TEST_F(Effects, ScreenFadeCoversOnePixelBeyondThePictureUnshaken) {
  GameObject& o = put(OBJ_SCREEN_FADE);
  o.layer = 1998;
  o.var_a = 77;
  // The colour travels in the image field, and var_a becomes the alpha parameter.
  o.colour = 1234;
  draw_screen_fade(slot_of(o));
  auto q = queued();
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0].kind, CMD_BOX_BLEND);
  EXPECT_EQ(q[0].layer, 1998);
  EXPECT_EQ(q[0].x, -1);
  EXPECT_EQ(q[0].y, -1);
  EXPECT_EQ(q[0].x2, 320);
  EXPECT_EQ(q[0].y2, 240);
  EXPECT_EQ(q[0].blend_param, 77);
  EXPECT_EQ(q[0].blend_mode, BLEND_ALPHA);
  EXPECT_EQ(q[0].no_shake, 1);
  EXPECT_EQ(q[0].image, 1234);
}

TEST_F(Effects, StepFaderReachesTheGroundLineAtItsDepth) {
  g_horizon_y = 230;
  struct Case {
    int z, bottom;
  } cases[] = {{40, 240}, {80, 235}};
  for (const Case& c : cases) {
    clear_draw_queue();
    GameObject& o = put(OBJ_FADER, 0, 0, c.z);
    draw_step_fader(slot_of(o));
    auto q = queued();
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].y2, c.bottom) << c.z;
    EXPECT_EQ(q[0].layer, 1100 - c.z);
    g_object_pool[slot_of(o)].type = 0;
  }
}

TEST_F(Effects, MovingSpriteDrawsOnlyOnItsBlinkFrames) {
  GameObject& o = put(OBJ_MOVING_SPRITE, 10, 20);
  o.image = 4321;
  o.blink_period = 3;
  int drawn = 0;
  // The sprite draws only when age is a multiple of the blink period. Over ages 0 to 8 with period
  // 3, that is ages 0, 3 and 6.
  for (int age = 0; age < 9; ++age) {
    clear_draw_queue();
    o.age = age;
    draw_moving_sprite(slot_of(o));
    if (g_draw_count > 0) {
      ++drawn;
      EXPECT_EQ(age % 3, 0);
      EXPECT_EQ(g_draw_commands[0].x, 10) << "whole pixels";
      EXPECT_EQ(g_draw_commands[0].image, 4321);
    }
  }
  EXPECT_EQ(drawn, 3);
  clear_draw_queue();
  // A zero period draws nothing.
  o.blink_period = 0;  // never divides by zero
  draw_moving_sprite(slot_of(o));
  EXPECT_EQ(g_draw_count, 0);
}

TEST_F(Effects, HitShapeOutlinesOnlyCirclesAndPartBoxes) {
  struct Case {
    int shape;
    int kind;
  } cases[] = {{SHAPE_BOX, -1}, {SHAPE_CIRCLE, CMD_CIRCLE}, {SHAPE_BOX_PART, CMD_BOX},
               {SHAPE_SEGMENT, -1}};
  for (const Case& c : cases) {
    clear_draw_queue();
    GameObject& o = put(OBJ_HIT_PART, 800, 800, 300);
    o.hit_shape = c.shape;
    o.hit_x0 = 8;
    o.hit_y0 = 16;
    o.hit_x1 = 80;
    o.hit_y1 = 40;
    draw_hit_shape(slot_of(o));
    if (c.kind < 0) {
      EXPECT_EQ(g_draw_count, 0) << c.shape;
    } else {
      ASSERT_EQ(g_draw_count, 1) << c.shape;
      EXPECT_EQ(g_draw_commands[0].kind, c.kind);
      EXPECT_EQ(g_draw_commands[0].layer, 501);
      EXPECT_EQ(g_draw_commands[0].depth, 300);
    }
    g_object_pool[slot_of(o)].type = 0;
  }
}

TEST_F(Effects, ReticlesShowTheirHitCirclesOnlyToTheDevelopers) {
  for (int type : {OBJ_RETICLE_PAD, OBJ_RETICLE_STICK}) {
    for (int developer : {0, 1}) {
      clear_draw_queue();
      GameObject& o = put(type, 1280, 960, 0);
      o.hit_shape = SHAPE_CIRCLE;
      o.hit_y1 = 80;
      // draw_object queues the reticle's hit circle only with the developer switch on. The switch
      // is cleared at once so it does not leak into later cases.
      g_developer_switch = developer;
      draw_object(slot_of(o));
      g_developer_switch = 0;
      EXPECT_EQ(g_draw_count, developer) << type;
      if (developer == 1) EXPECT_EQ(g_draw_commands[0].kind, CMD_CIRCLE);
      g_object_pool[slot_of(o)].type = 0;
    }
  }
}

TEST_F(Effects, HorizonPanelDrawsTwoCopiesAWidthApart) {
  // The panel reads the graphic entry indexed by its own type, so that entry gets the test frames
  // and a width of 320.
  g_graphics[OBJ_HORIZON_PANEL_1] = g_graphics[GRAPHIC];
  g_graphics[OBJ_HORIZON_PANEL_1].width = 320;
  GameObject& o = put(OBJ_HORIZON_PANEL_1, 800, 960, 900);
  draw_horizon_panel(slot_of(o));
  auto q = queued();
  ASSERT_EQ(q.size(), 2u);
  // 800 eighths is 100 pixels. The second copy sits one width, 320, to the left. The projected y
  // is 125, and the depth 900 is passed through.
  EXPECT_EQ(q[0].x, 100);
  EXPECT_EQ(q[1].x, 100 - 320);
  EXPECT_EQ(q[0].y, 125);
  EXPECT_EQ(q[0].depth, 900);
  // The band gains a copy either side in a split view.
  g_graphics[OBJ_HORIZON_BAND] = g_graphics[OBJ_HORIZON_PANEL_1];
  GameObject& b = put(OBJ_HORIZON_BAND, 0, 800, 1000);
  clear_draw_queue();
  draw_horizon_band(slot_of(b));
  EXPECT_EQ(g_draw_count, 1);
  // The split view adds copies one width either side of the first. TearDown clears g_split_view
  // again.
  g_split_view = 1;
  clear_draw_queue();
  draw_horizon_band(slot_of(b));
  ASSERT_EQ(g_draw_count, 3);
  EXPECT_EQ(g_draw_commands[1].x, -320);
  EXPECT_EQ(g_draw_commands[2].x, 320);
}

TEST_F(Effects, DepthTrailSamplesEveryDepthStepGrowingToFullSize) {
  struct Case {
    int z0, z;
    int samples;
  } cases[] = {{300, 300, 1}, {300, 330, 31}, {330, 300, 31}};
  for (const Case& c : cases) {
    clear_draw_queue();
    GameObject& o = put(OBJ_BULLET_SPECIAL, 1600, 1200, c.z);
    o.store_a = 800;
    o.store_b = 400;
    o.store_c = c.z0;
    o.trail_stride = 1;
    o.alpha = 5;
    o.blend_mode = BLEND_ADD;
    o.hit_shape = SHAPE_CIRCLE;
    draw_depth_trail(slot_of(o));
    std::vector<DrawCommand> sprites;
    for (const DrawCommand& d : queued())
      if (d.kind == CMD_IMAGE_PIVOT_BLEND) sprites.push_back(d);
    ASSERT_EQ(static_cast<int>(sprites.size()), c.samples) << c.z0 << ".." << c.z;
    const double k0 = get_depth_scale(g_focal_depth, c.z0);
    EXPECT_DOUBLE_EQ(sprites[0].scale, k0 * 0.1) << "the first sample at a tenth";
    EXPECT_EQ(sprites[0].layer, 1100 - c.z0);
    const ScreenPoint start = project_point(k0, 800, 400);
    EXPECT_EQ(sprites[0].x, start.x / 8);
    EXPECT_EQ(sprites[0].blend_mode, BLEND_ADD);
    EXPECT_EQ(sprites[0].blend_param, 5);
    if (c.samples == 31) {
      const int m18 = c.z0 + (c.z > c.z0 ? 18 : -18);
      EXPECT_NEAR(sprites[18].scale, get_depth_scale(g_focal_depth, m18) * 1.0, 1e-9)
          << "full size from the 19th sample";
      EXPECT_NEAR(sprites[17].scale, get_depth_scale(g_focal_depth, m18 - (c.z > c.z0 ? 1 : -1)) * 0.95,
                  1e-9);
      EXPECT_EQ(sprites[30].layer, 1100 - c.z);
    }
    g_object_pool[slot_of(o)].type = 0;
  }
}

TEST_F(Effects, DepthTrailThinsOutAndDropsItsBlendingWhenTheGameRunsSlow) {
  GameObject& o = put(OBJ_BULLET_SPECIAL, 1280, 960, 330);
  o.store_a = 1280;
  o.store_b = 960;
  o.store_c = 300;
  o.trail_stride = 1;
  o.blend_mode = BLEND_ADD;
  auto sprites = [] {
    int n = 0;
    for (const DrawCommand& d : queued()) n += d.kind == CMD_IMAGE_PIVOT_BLEND ? 1 : 0;
    return n;
  };
  // At 39 fps the stride grows only on a frame whose frames_this_second is 0. Frame 5 leaves it at
  // 1, and each of three new seconds adds 1.
  g_frame_pacer.fps = 39;
  g_frame_pacer.frames_this_second = 5;  // not the first frame of a second
  draw_depth_trail(slot_of(o));
  EXPECT_EQ(o.trail_stride, 1);
  for (int second = 1; second <= 3; ++second) {
    clear_draw_queue();
    g_frame_pacer.frames_this_second = 0;
    draw_depth_trail(slot_of(o));
    EXPECT_EQ(o.trail_stride, 1 + second);
  }
  EXPECT_EQ(o.blend_mode, 0) << "unblended from a stride of 3";
  clear_draw_queue();
  g_frame_pacer.frames_this_second = 3;
  g_frame_pacer.fps = 60;
  draw_depth_trail(slot_of(o));
  EXPECT_EQ(o.trail_stride, 4) << "never undone";
  // With a stride of 4 over 31 depth steps, 8 samples are drawn.
  EXPECT_EQ(sprites(), 8) << "samples 0, 4, ... 28 of 31";
  // A fast game keeps its stride.
  g_frame_pacer.frames_this_second = 0;
  draw_depth_trail(slot_of(o));
  EXPECT_EQ(o.trail_stride, 4);
  // Nearer than the focal depth nothing is drawn and nothing changes.
  clear_draw_queue();
  // At a depth in front of the focal depth, even a 10 fps pacer on a new second leaves the stride
  // alone.
  o.z = g_focal_depth - 1;
  g_frame_pacer.fps = 10;
  draw_depth_trail(slot_of(o));
  EXPECT_EQ(g_draw_count, 0);
  EXPECT_EQ(o.trail_stride, 4);
}

TEST_F(Effects, WarpInDrawsByItsState) {
  struct Case {
    int state;
    int commands;
  } cases[] = {{0, 1}, {10, 1}, {1, 2}, {11, 2}, {2, 0}, {12, 0}};
  for (const Case& c : cases) {
    clear_draw_queue();
    GameObject& o = put(OBJ_WARP_IN);
    o.var_a = c.state;
    o.scale = 2.0;
    draw_warp_in(slot_of(o), 140);
    auto q = queued();
    ASSERT_EQ(static_cast<int>(q.size()), c.commands) << c.state;
    if (c.commands > 0) {
      const DrawCommand& glow = q.back();
      EXPECT_EQ(glow.image, 298) << "the overlay";
      EXPECT_EQ(glow.blend_param, 140);
      EXPECT_EQ(glow.blend_mode, BLEND_ALPHA);
    }
    if (c.commands == 2) {
      const double k = get_depth_scale(g_focal_depth, 200);
      // The body is drawn at the depth scale alone, and the glow at the object's scale of 2.0
      // times it.
      EXPECT_DOUBLE_EQ(q[0].scale, k) << "the body ignores the object's scale";
      EXPECT_DOUBLE_EQ(q[1].scale, 2.0 * k);
    }
    g_object_pool[slot_of(o)].type = 0;
  }
}

TEST_F(Effects, StreakBulletStretchesWithItsWayAndStandsStillAtFrameFive) {
  GameObject& o = put(OBJ_BULLET_STREAK, 1280, 960, 200);
  o.hit_shape = SHAPE_CIRCLE;
  o.store_a = 1280;
  o.store_b = 960;
  o.store_c = 200;
  o.vz = 0;
  draw_streak_bullet(slot_of(o));
  // With vz 0 the bullet always draws frame 5, whatever its stored start.
  EXPECT_EQ(g_draw_commands[0].image, FRAME_BASE + 5) << "not moving in depth";
  o.vz = -5;
  struct Case {
    int store_x;
    int frame;
  } cases[] = {{1280, 0}, {1280 - 8 * 8 * 5 * 41 / 10, 4}};
  for (const Case& c : cases) {
    clear_draw_queue();
    o.store_a = c.store_x;
    draw_streak_bullet(slot_of(o));
    int sprite = -1;
    for (int i = 0; i < g_draw_count; ++i)
      if (g_draw_commands[i].kind == CMD_IMAGE_PIVOT) sprite = i;
    ASSERT_GE(sprite, 0);
    EXPECT_EQ(g_draw_commands[sprite].image, FRAME_BASE + c.frame) << c.store_x;
  }
  EXPECT_EQ(o.screen_state, 1) << "written back";
}

TEST_F(Effects, HintMarkerShowsOnlyWhenItShould) {
  struct Case {
    int level, stage, buttons, state, age, z;
    bool shown;
  } cases[] = {
      {0, 1, 0, 6, 1, 200, true},      {0, 1, 0x10, 6, 1, 200, true},
      {1, 1, 0, 6, 1, 200, true},      {1, 1, 0x10, 6, 1, 200, false},
      {1, 1, 0x20, 6, 1, 200, false},  {1, 18, 0, 6, 1, 200, false},
      {2, 1, 0, 6, 1, 200, false},     {3, 1, 0, 6, 1, 200, false},
      {0, 1, 0, 5, 1, 200, false},     {0, 1, 0, 6, 2, 200, false},
      {0, 1, 0, 6, 1, 39, false},
  };
  // These are the two mapped buttons whose bits the cases hold in g_buttons.
  g_config[CONFIG_BUTTON_MAP + 0] = 0x10;
  g_config[CONFIG_BUTTON_MAP + 1] = 0x20;
  for (const Case& c : cases) {
    clear_draw_queue();
    g_level = c.level;
    g_stage = c.stage;
    g_buttons = c.buttons;
    GameObject& o = put(OBJ_BOSS20, 1280, 960, c.z);
    o.var_a = c.state;
    o.age = c.age;
    draw_hint_marker(slot_of(o));
    EXPECT_EQ(g_draw_count, c.shown ? 1 : 0)
        << c.level << "/" << c.stage << "/" << c.buttons << "/" << c.state << "/" << c.age;
    if (c.shown) {
      EXPECT_EQ(g_draw_commands[0].layer, 1079);
      EXPECT_EQ(g_draw_commands[0].image, FRAME_BASE + 4);
      EXPECT_DOUBLE_EQ(g_draw_commands[0].scale, 1.0);
    }
    g_object_pool[slot_of(o)].type = 0;
  }
}

TEST_F(Effects, PosedSpriteUsesItsPoseAndDrawsNothingOutsideThePoses) {
  GraphicEntry& g = g_graphics[GRAPHIC];
  // Pose group 1 (register 10..14): size, shadow size and shadow image.
  set_graphic_int(g, 15, 400);
  set_graphic_int(g, 16, 200);
  set_graphic_int(g, 17, 320);
  set_graphic_int(g, 18, 80);
  set_graphic_int(g, 19, 777);
  for (int reg : {5, 9, 15, 35, -1}) {
    clear_draw_queue();
    GameObject& o = put(OBJ_BOSS12_FIRST_FORM, 1280, 1500, 40);
    o.var_b = reg;
    draw_posed_sprite(slot_of(o));
    EXPECT_EQ(g_draw_count, 0) << reg;
    g_object_pool[slot_of(o)].type = 0;
  }
  clear_draw_queue();
  GameObject& o = put(OBJ_BOSS12_FIRST_FORM, 1280, 1500, 40);
  o.var_b = 12;
  draw_posed_sprite(slot_of(o));
  auto q = queued();
  ASSERT_EQ(q.size(), 2u);
  EXPECT_EQ(q[1].image, 777);
  // The shadow's 320 by 80 eighths become 40 by 10 pixels, and the written-back screen position is
  // x plus half of 400 and y plus half of 200.
  EXPECT_EQ(q[1].x2 - q[1].x, 40) << "the pose's shadow width at scale 1";
  EXPECT_EQ(q[1].y2 - q[1].y, 10) << "the pose's shadow height";
  EXPECT_EQ(o.screen_x, 1280 + 200) << "written back with the pose's size";
  EXPECT_EQ(o.screen_y, 1500 + 100);
}

TEST_F(Effects, PopupRaisesAColumnUnderItself) {
  GameObject& o = put(OBJ_POPUP_GROUND, 1280, 1500, 40);
  o.var_a = 1;
  o.var_c = 3;
  // In state 1 with var_c 3, three blocks are drawn 160 eighths apart upward from (1920 − 256) ÷
  // 8, followed by the sprite itself.
  draw_popup(slot_of(o));
  std::vector<DrawCommand> sprites;
  for (const DrawCommand& d : queued())
    if (d.kind == CMD_IMAGE_PIVOT) sprites.push_back(d);
  ASSERT_EQ(sprites.size(), 4u) << "three blocks, then the sprite";
  EXPECT_EQ(sprites[0].y, (1920 - 256) / 8);
  EXPECT_EQ(sprites[1].y, (1920 - 256 - 160) / 8);
  EXPECT_EQ(sprites[2].y, (1920 - 256 - 320) / 8);
  // Once risen (state 2) the column stays under it down to the ground; a
  // pillar still waiting (0) or one that never rises (3) has none.
  struct Case {
    int state, steps, sprites;
  } cases[] = {{2, 10, 11}, {0, 0, 1}, {3, 0, 1}};
  for (const Case& c : cases) {
    o.var_a = c.state;
    o.var_c = c.steps;
    clear_draw_queue();
    draw_popup(slot_of(o));
    int n = 0;
    for (const DrawCommand& d : queued()) n += d.kind == CMD_IMAGE_PIVOT ? 1 : 0;
    EXPECT_EQ(n, c.sprites) << "state " << c.state;
  }
}

TEST_F(Effects, PetalsOnOddFramesOnly) {
  GameObject& o = put(OBJ_PETALS);
  // On an even age nothing is drawn. An odd age queues five sprites: the first scaled 0.3 +
  // g_sin[45] at heading 0, and the last at scale 1 on layer 501.
  o.heading = 0;
  o.age = 2;
  draw_petals(slot_of(o));
  EXPECT_EQ(g_draw_count, 0);
  o.age = 3;
  draw_petals(slot_of(o));
  auto q = queued();
  ASSERT_EQ(q.size(), 5u);
  EXPECT_NEAR(q[0].scale, 0.3 + g_sin[45], 1e-12);
  EXPECT_EQ(q[4].layer, 501);
  EXPECT_DOUBLE_EQ(q[4].scale, 1.0);
}

}  // namespace
