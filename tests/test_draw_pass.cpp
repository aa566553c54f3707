// The draw pass: the list walk with its hidden and blink rules, and the
// drawer each type gets, checked on the queued commands.
#include <gtest/gtest.h>

#include <cstring>

#include "frame/draw_queue.h"
#include "frame/game_state.h"
#include "frame/graphics.h"
#include "frame/math.h"
#include "frame/text.h"
#include "objects/draw_pass.h"
#include "objects/object.h"

namespace {

constexpr int GRAPHIC = 241;

class DrawPass : public ::testing::Test {
 protected:
  void SetUp() override {
    build_depth_table();
    clear_objects_except(-1);
    g_object_list.clear();
    clear_draw_queue();
    g_vanish_x = 160;
    g_horizon_y = 120;
    g_camera_x = 0;
    g_camera_y = 0;
    g_shadow_factor = 1.0;
    GraphicEntry& g = g_graphics[GRAPHIC];
    std::memset(&g, 0, sizeof g);
    for (int i = 0; i < GRAPHIC_FRAMES; ++i) g.frames[i] = 300 + i;
    g.shadow = 299;
    g.width = g.height = 256;
    g.centre_x = g.centre_y = 128;
    g.shadow_height = 64;
  }
  void TearDown() override {
    clear_objects_except(-1);
    g_object_list.clear();
    g_shadow_factor = 0.1;
  }

  // A listed object of a type, in front of the viewer, resting near the ground.
  GameObject& put(int slot, int type, int z = 200) {
    GameObject& o = g_object_pool[slot];
    init_game_object(o);
    o.type = type;
    o.graphic = GRAPHIC;
    o.hit_shape = SHAPE_CIRCLE;
    o.x = 1280;
    o.y = 1700;
    o.z = z;
    o.alpha = 90;
    o.blend_mode = BLEND_ADD;
    g_object_list.push_back(object_list_key(z, slot));
    return o;
  }

  int count(int kind, int layer) const {
    int n = 0;
    for (int i = 0; i < g_draw_count; ++i)
      if (g_draw_commands[i].kind == kind && g_draw_commands[i].layer == layer) ++n;
    return n;
  }
  const DrawCommand* first(int kind, int layer) const {
    for (int i = 0; i < g_draw_count; ++i)
      if (g_draw_commands[i].kind == kind && g_draw_commands[i].layer == layer)
        return &g_draw_commands[i];
    return nullptr;
  }
  int sprites_of(int z) const {
    return count(CMD_IMAGE_PIVOT, 1100 - z) + count(CMD_IMAGE_PIVOT_BLEND, 1100 - z);
  }
};

TEST_F(DrawPass, BlinkRule) {
  struct Case { int age, period; bool off; } cases[] = {
      {0, 1, false}, {1, 1, false},                               // period 1 never blinks
      {1, 2, true}, {2, 2, false}, {3, 2, true}, {65534, 2, false},  // odd ages off
      {1, 3, true}, {2, 3, false}, {3, 3, false}, {4, 3, true},   // one frame in three
      {1, 0, false}, {1, -2, false},                              // no period: never off
  };
  for (const Case& c : cases)
    EXPECT_EQ(blinked_off(c.age, c.period), c.off) << c.age << " mod " << c.period;
}

TEST_F(DrawPass, HiddenAndBlinkingObjectsAreSkipped) {
  struct Case { int hidden, age, period; bool drawn; } cases[] = {
      {0, 4, 2, true},
      {0, 5, 2, false},
      {1, 4, 2, false},  // hidden whatever its blink state
      {1, 4, 1, false},
      {0, 7, 3, false},
      {0, 0, 0, true},   // a zero period never divides
  };
  for (const Case& c : cases) {
    clear_draw_queue();
    g_object_list.clear();
    GameObject& o = put(3, OBJ_ENEMY_B);
    o.hidden = c.hidden;
    o.age = c.age;
    o.blink_period = c.period;
    draw_objects();
    EXPECT_EQ(sprites_of(200), c.drawn ? 1 : 0)
        << "hidden " << c.hidden << " age " << c.age << " period " << c.period;
  }
}

TEST_F(DrawPass, WalksTheListAsItStands) {
  put(4, OBJ_ENEMY_B, 300);
  put(9, OBJ_ENEMY_B, 100);
  g_object_list.push_back(object_list_key(100, 9));  // created during the pass: listed twice
  put(12, OBJ_ENEMY_B, 500);
  g_object_pool[12].type = 0;                         // freed after it was listed
  g_object_list.push_back(0x7FFF0000 | 0xFFFF);       // a key naming no slot of the pool
  draw_objects();
  EXPECT_EQ(sprites_of(300), 1);
  EXPECT_EQ(sprites_of(100), 2);
  EXPECT_EQ(sprites_of(500), 0);
  // Queue order follows the list order.
  ASSERT_GE(g_draw_count, 1);
  EXPECT_EQ(g_draw_commands[0].layer, 800);
}

TEST_F(DrawPass, EachTypeGetsItsDrawer) {
  enum Blend { OWN = -1 };
  struct Case {
    int type;
    int var_a;
    int kind;        // sprite kind on layer 1100 - z; -1 none there
    int blend_mode;  // OWN: the object's own mode
    bool shadow;
    int sprites = 1;  // on layer 1100 - z
  } cases[] = {
      {OBJ_EXPLOSION, 0, CMD_IMAGE_PIVOT, BLEND_NONE, false},
      {OBJ_BOSS19_CHAIN_B, 0, CMD_IMAGE_PIVOT, BLEND_NONE, false},
      {OBJ_GROUND_OBSTACLE_A, 0, CMD_IMAGE_PIVOT, BLEND_NONE, true},
      {OBJ_BOSS08_FIRST_FORM, 0, CMD_IMAGE_PIVOT, BLEND_NONE, true, 2},  // and its muzzle
      {OBJ_BOSS20, 0, CMD_IMAGE_PIVOT, BLEND_NONE, true},
      {OBJ_MAGIC_CIRCLE, 0, CMD_IMAGE_PIVOT_BLEND, OWN, false},
      {OBJ_LETTER, 0, CMD_IMAGE_PIVOT_BLEND, OWN, false},
      {OBJ_BULLET_SMALL_B, 0, CMD_IMAGE_PIVOT_BLEND, OWN, true},
      {OBJ_BOSS16, 0, CMD_IMAGE_PIVOT_BLEND, OWN, true},
      // These blend by alpha, or additively, whatever their own mode.
      {OBJ_ENEMY_A, 0, CMD_IMAGE_PIVOT_BLEND, BLEND_ALPHA, true},
      {OBJ_ENDING_FIGURE, 0, CMD_IMAGE_PIVOT_BLEND, BLEND_ALPHA, true},
      {OBJ_ORB_BOMB, 0, CMD_IMAGE_PIVOT_BLEND, BLEND_ADD, true},
      // The decoration lives in depth until its var_a pins it to the screen.
      {OBJ_DECORATION, 0, CMD_IMAGE_PIVOT_BLEND, OWN, false},
      {OBJ_DECORATION, 1, -1, 0, false},
      // Controllers and the invisible ones queue nothing in this pass.
      {OBJ_RETICLE_PAD, 0, -1, 0, false},
      {OBJ_RETICLE_STICK, 0, -1, 0, false},
      {OBJ_TEXT_LINE, 0, -1, 0, false},
      {OBJ_STAGE_CONTROLLER, 0, -1, 0, false},
      {OBJ_SCREEN_SHAKE, 0, -1, 0, false},
      {77, 0, -1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    clear_draw_queue();
    g_object_list.clear();
    GameObject& o = put(20, c.type);
    o.blend_mode = BLEND_ADD + 1;  // a mode no forced case uses
    o.var_a = c.var_a;
    draw_objects();
    if (c.kind == -1) {
      EXPECT_EQ(sprites_of(200), 0);
    } else {
      const DrawCommand* s = first(c.kind, 900);
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(sprites_of(200), c.sprites);
      if (c.kind == CMD_IMAGE_PIVOT_BLEND) {
        EXPECT_EQ(s->blend_param, 90);
        EXPECT_EQ(s->blend_mode, c.blend_mode == OWN ? BLEND_ADD + 1 : c.blend_mode);
      }
    }
    EXPECT_EQ(count(CMD_IMAGE_STRETCHED, 12), c.shadow ? 1 : 0);
  }
}

TEST_F(DrawPass, FloorObjectBracketsTheShadowLayer) {
  GameObject& floor = put(0, OBJ_FLOOR, 0);
  floor.layer = 10;
  put(1, OBJ_ENEMY_B);
  draw_objects();
  EXPECT_EQ(count(CMD_FLOOR, 10), 1);
  EXPECT_EQ(count(CMD_SET_BLEND, 11), 1);
  EXPECT_EQ(count(CMD_IMAGE_STRETCHED, 12), 1);
  EXPECT_EQ(count(CMD_SET_BLEND, 13), 1);
}

TEST_F(DrawPass, TypewriterTextsShareTheOneTextBox) {
  init_text_box(&g_text_box);
  parse_glyph_text(&g_text_box, "@0HELLO WORLD@ ");
  GameObject& timed = put(5, OBJ_TEXT_TYPEWRITER_TIMED, 0);
  timed.layer = 1901;
  timed.var_a = 3;
  timed.x = 10;
  timed.y = 20;
  GameObject& plain = put(6, OBJ_TEXT_TYPEWRITER, 0);
  plain.layer = 1950;
  plain.var_a = 500;  // beyond the text: stops at its end mark
  plain.x = 100;
  plain.y = 50;
  draw_objects();
  EXPECT_EQ(count(CMD_IMAGE, 1901), 3);
  EXPECT_EQ(count(CMD_IMAGE, 1950), 11);
  const DrawCommand* first_glyph = first(CMD_IMAGE, 1950);
  ASSERT_NE(first_glyph, nullptr);
  EXPECT_EQ(first_glyph->x, 100);  // x and y are pixels already
  EXPECT_EQ(first_glyph->y, 50);
  init_text_box(&g_text_box);
}

}  // namespace
