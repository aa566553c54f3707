// The projection, the projected sprites with their write-back and ground
// shadows, the floor and the tile layer, checked on the queued commands.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "drawing/floor.h"
#include "drawing/projection.h"
#include "frame/build_settings.h"
#include "frame/draw_queue.h"
#include "frame/game_state.h"
#include "frame/graphics.h"
#include "frame/main_loop.h"
#include "frame/math.h"
#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "objects/object.h"
#include "tests/support/harness.h"

namespace {

constexpr int GRAPHIC = 240;      // a 64x64-pixel test graphic
constexpr int SHADOW_IMAGE = 99;  // its shadow image handle
constexpr int SLOT = 7;

class Projection : public ::testing::Test {
 protected:
  void SetUp() override {
    build_depth_table();
    clear_objects_except(-1);
    clear_draw_queue();
    g_vanish_x = 160;  // the vanishing point at the picture centre
    g_horizon_y = 120;
    g_camera_x = 0;
    g_camera_y = 0;
    g_shadow_factor = 1.0;
    g_developer_switch = 0;
    g_lock_target = -1;
    GraphicEntry& g = g_graphics[GRAPHIC];
    std::memset(&g, 0, sizeof g);
    for (int i = 0; i < GRAPHIC_FRAMES; ++i) g.frames[i] = 100 + i;
    g.shadow = SHADOW_IMAGE;
    g.width = 512;
    g.height = 512;
    g.centre_x = 256;
    g.centre_y = 256;
    g.shadow_height = 128;
  }
  void TearDown() override { g_shadow_factor = 0.1; }

  GameObject& place(int shape, int x, int y, int z) {
    GameObject& o = g_object_pool[SLOT];
    init_game_object(o);
    o.type = OBJ_ENEMY_B;
    o.graphic = GRAPHIC;
    o.hit_shape = shape;
    o.x = x;
    o.y = y;
    o.z = z;
    return o;
  }

  // The commands of a kind on a layer, in queue order.
  std::vector<DrawCommand> commands(int kind, int layer) const {
    std::vector<DrawCommand> found;
    for (int i = 0; i < g_draw_count; ++i)
      if (g_draw_commands[i].kind == kind && g_draw_commands[i].layer == layer)
        found.push_back(g_draw_commands[i]);
    return found;
  }
  std::vector<DrawCommand> shadows() const { return commands(CMD_IMAGE_STRETCHED, 12); }
};

TEST_F(Projection, ProjectPointMovesTowardTheVanishingPoint) {
  g_vanish_x = 100;
  g_horizon_y = 50;  // (800, 400) in 1/8 pixel
  struct Case { double k; int x, y, sx, sy; } cases[] = {
      {1.0, 2000, -300, 2000, -300},  // the focal plane: unchanged
      {0.0, 2000, -300, 800, 400},    // beyond the table: the vanishing point
      {0.5, 2000, -300, 1400, 50},
      {0.5, 801, 401, 800, 400},      // truncated toward zero
      {0.5, 0, 0, 400, 200},
  };
  for (const Case& c : cases) {
    ScreenPoint p = project_point(c.k, c.x, c.y);
    EXPECT_EQ(p.x, c.sx) << "k " << c.k << " at " << c.x;
    EXPECT_EQ(p.y, c.sy) << "k " << c.k << " at " << c.y;
  }
}

TEST_F(Projection, SpriteScaleAndPlaceByDepth) {
  // A circle-shaped object 100 by 50 pixels off the vanishing point.
  struct Case { int z; double k; int px, py; } cases[] = {
      {40, 1.0, 260, 170},
      {200, 0.2, 180, 130},
      {800, 0.05, 165, 122},
      {900, 0.0, 160, 120},  // beyond the depth table: collapsed onto the vanishing point
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.z);
    clear_draw_queue();
    GameObject& o = place(SHAPE_CIRCLE, 1280 + 800, 960 + 400, c.z);
    o.scale = 2.0;
    draw_projected_sprite_shadowed(SLOT);
    auto sprites = commands(CMD_IMAGE_PIVOT, 1100 - c.z);
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0].x, c.px);
    EXPECT_EQ(sprites[0].y, c.py);
    EXPECT_EQ(sprites[0].x2, 32);  // about the image centre
    EXPECT_EQ(sprites[0].y2, 32);
    EXPECT_DOUBLE_EQ(sprites[0].scale, 2.0 * c.k);
    EXPECT_EQ(sprites[0].image, 100);
    EXPECT_EQ(sprites[0].depth, c.z);
    EXPECT_EQ(o.screen_x / 8, c.px);  // the written-back centre
    EXPECT_EQ(o.screen_y / 8, c.py);
    EXPECT_EQ(o.screen_state, 1);
  }
}

TEST_F(Projection, CircleOnTheFocalPlaneStaysPutWhateverTheVanishingPoint) {
  g_vanish_x = 37;
  g_horizon_y = 211;
  GameObject& o = place(SHAPE_CIRCLE, 1280, 960, 40);
  draw_projected_sprite_shadowed(SLOT);
  EXPECT_EQ(o.screen_x, 1280);
  EXPECT_EQ(o.screen_y, 960);
  auto sprites = commands(CMD_IMAGE_PIVOT, 1060);
  ASSERT_EQ(sprites.size(), 1u);
  EXPECT_EQ(sprites[0].x, 160);
  EXPECT_EQ(sprites[0].y, 120);
}

TEST_F(Projection, NearerThanTheFocalPlaneDrawsNothingAndKeepsTheScreenFields) {
  GameObject& o = place(SHAPE_CIRCLE, 1280, 960, 39);
  o.screen_state = 1;
  o.screen_x = 123;
  o.screen_y = 456;
  draw_projected_sprite_shadowed(SLOT);
  draw_projected_sprite(SLOT);
  draw_projected_sprite_blended(SLOT, 200, BLEND_ADD);
  draw_projected_sprite_blended_shadowed(SLOT, 200, BLEND_ADD);
  EXPECT_EQ(g_draw_count, 0);
  EXPECT_EQ(o.screen_state, 1);
  EXPECT_EQ(o.screen_x, 123);
  EXPECT_EQ(o.screen_y, 456);
}

TEST_F(Projection, MirroredSpriteTurnsTheOtherWay) {
  GameObject& o = place(SHAPE_CIRCLE, 1280, 960, 40);
  o.rotation = 30;
  o.mirrored = 1;
  draw_projected_sprite(SLOT);
  ASSERT_EQ(g_draw_count, 1);
  EXPECT_EQ(g_draw_commands[0].turn, 1);
  EXPECT_DOUBLE_EQ(g_draw_commands[0].angle, degrees_to_radians(330));
}

TEST_F(Projection, BoxShapesPivotAndWriteBack) {
  // The shadowed drawers turn a box-shaped sprite about its image centre and
  // write back its projected pivot plus half its size: here the lower-right
  // corner of a 64x64 sprite at the origin.
  GameObject& o = place(SHAPE_BOX, 0, 0, 40);
  draw_projected_sprite_shadowed(SLOT);
  EXPECT_EQ(o.screen_x, 512);
  EXPECT_EQ(o.screen_y, 512);
  auto sprites = commands(CMD_IMAGE_PIVOT, 1060);
  ASSERT_EQ(sprites.size(), 1u);
  EXPECT_EQ(sprites[0].x, 32);
  EXPECT_EQ(sprites[0].x2, 32);

  // The plain drawer places the corner itself and writes nothing back.
  clear_draw_queue();
  GameObject& plain = place(SHAPE_BOX, 800, 400, 40);
  draw_projected_sprite(SLOT);
  ASSERT_EQ(g_draw_count, 1);
  EXPECT_EQ(g_draw_commands[0].x, 100);
  EXPECT_EQ(g_draw_commands[0].y, 50);
  EXPECT_EQ(g_draw_commands[0].x2, 0);
  EXPECT_EQ(g_draw_commands[0].y2, 0);
  EXPECT_EQ(plain.screen_state, 0);
}

TEST_F(Projection, DrawersDifferInBlendWriteBackAndShadow) {
  struct Case {
    const char* name;
    int (*draw)(int);
    int kind, blend_param, blend_mode;
    bool writes_back;
  };
  auto blended = [](int slot) { return draw_projected_sprite_blended(slot, 77, BLEND_ADD); };
  auto blended_shadowed = [](int slot) {
    return draw_projected_sprite_blended_shadowed(slot, 77, BLEND_ADD);
  };
  Case cases[] = {
      {"plain", draw_projected_sprite, CMD_IMAGE_PIVOT, 255, BLEND_NONE, false},
      {"shadowed", draw_projected_sprite_shadowed, CMD_IMAGE_PIVOT, 255, BLEND_NONE, true},
      {"blended", blended, CMD_IMAGE_PIVOT_BLEND, 77, BLEND_ADD, false},
      {"blended shadowed", blended_shadowed, CMD_IMAGE_PIVOT_BLEND, 77, BLEND_ADD, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clear_draw_queue();
    GameObject& o = place(SHAPE_CIRCLE, 1280, 1600, 200);
    c.draw(SLOT);
    auto sprites = commands(c.kind, 900);
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0].blend_param, c.blend_param);
    EXPECT_EQ(sprites[0].blend_mode, c.blend_mode);
    EXPECT_EQ(o.screen_state, c.writes_back ? 1 : 0);
    EXPECT_EQ(shadows().size(), c.writes_back ? 1u : 0u);
  }
}

TEST_F(Projection, WriteBackKeepsABoundState) {
  GameObject& o = place(SHAPE_CIRCLE, 1280, 960, 40);
  o.screen_state = 2;  // bound to a homing shot
  draw_projected_sprite_shadowed(SLOT);
  EXPECT_EQ(o.screen_state, 2);
}

TEST_F(Projection, ShadowLiesOnTheGroundLineUnderTheObject) {
  // Circle of 64x64 pixels resting on the ground at the focal plane.
  place(SHAPE_CIRCLE, 2080, 1920 - 256, 40);
  draw_projected_sprite_shadowed(SLOT);
  auto s = shadows();
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].image, SHADOW_IMAGE);
  EXPECT_EQ(s[0].depth, 40);
  EXPECT_EQ(s[0].x, 228);   // the sprite's left edge
  EXPECT_EQ(s[0].y, 232);   // 16 pixels high, centred on row 240
  EXPECT_EQ(s[0].x2, 292);
  EXPECT_EQ(s[0].y2, 248);

  // A box-shaped object measures its ground offset from its own y.
  clear_draw_queue();
  place(SHAPE_BOX, 2080, 1920 - 512, 40);
  draw_projected_sprite_shadowed(SLOT);
  s = shadows();
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].y, 232);
  EXPECT_EQ(s[0].y2, 248);
}

TEST_F(Projection, ShadowSuppression) {
  struct Case { const char* why; int y, z; bool shadow; } cases[] = {
      {"on the ground line", 1920, 40, true},
      {"below the ground line", 1921, 40, false},
      {"below the ground line, far", 1921, 400, false},
      {"resting on the ground, mid depth", 1920 - 256, 200, true},
      {"resting on the ground, just inside the horizon margin", 1920 - 256, 899, false},
      {"beyond the depth table", 1920 - 256, 900, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    clear_draw_queue();
    place(SHAPE_CIRCLE, 1280, c.y, c.z);
    draw_projected_sprite_shadowed(SLOT);
    EXPECT_EQ(shadows().size(), c.shadow ? 1u : 0u);
  }
}

TEST_F(Projection, LockOnOutlineOnlyWithTheDeveloperSwitch) {
  for (int developer : {0, 1}) {
    for (int target : {SLOT, SLOT + 1}) {
      clear_draw_queue();
      g_developer_switch = developer;
      g_lock_target = target;
      place(SHAPE_CIRCLE, 1280, 960, 40);
      draw_projected_sprite_shadowed(SLOT);
      auto circles = commands(CMD_CIRCLE, 1061);
      bool expected = developer == 1 && target == SLOT;
      ASSERT_EQ(circles.size(), expected ? 1u : 0u) << developer << " " << target;
      if (expected) {
        EXPECT_EQ(static_cast<int>(circles[0].angle), 30);  // 240 units at k 1
      }
    }
  }
}

TEST_F(Projection, IndicesOutOfRangeDrawNothing) {
  // An unknown graphic: nothing at all.
  GameObject& o = place(SHAPE_CIRCLE, 1280, 960, 40);
  o.graphic = GRAPHIC_COUNT;
  draw_projected_sprite_shadowed(SLOT);
  o.graphic = -1;
  draw_projected_sprite_blended(SLOT, 255, BLEND_ALPHA);
  EXPECT_EQ(g_draw_count, 0);
  EXPECT_EQ(o.screen_state, 0);

  // A frame beyond the graphic's: no sprite, but the object is still placed
  // for the lock-on and still casts its shadow.
  GameObject& f = place(SHAPE_CIRCLE, 1280, 1600, 40);
  f.anim_base = 60;
  f.anim_frame = 10;
  draw_projected_sprite_shadowed(SLOT);
  EXPECT_TRUE(commands(CMD_IMAGE_PIVOT, 1060).empty());
  EXPECT_EQ(shadows().size(), 1u);
  EXPECT_EQ(f.screen_state, 1);
}

// The floor.

TEST_F(Projection, FloorQueuesItselfAndTheHalfAlphaBracket) {
  GameObject& o = g_object_pool[SLOT];
  init_game_object(o);
  o.type = OBJ_FLOOR;
  o.layer = 10;
  o.x = 17;
  o.y = 230;
  o.z = 33;
  draw_floor(SLOT);
  ASSERT_EQ(g_draw_count, 3);
  const DrawCommand& floor = g_draw_commands[0];
  EXPECT_EQ(floor.kind, CMD_FLOOR);
  EXPECT_EQ(floor.layer, 10);
  EXPECT_EQ(floor.x, 17);   // all raw: pixels and depth units
  EXPECT_EQ(floor.y, 230);
  EXPECT_EQ(floor.x2, 33);
  EXPECT_EQ(floor.no_shake, 0);
  EXPECT_EQ(g_draw_commands[1].kind, CMD_SET_BLEND);
  EXPECT_EQ(g_draw_commands[1].layer, 11);
  EXPECT_EQ(g_draw_commands[1].flag, BLEND_ALPHA);
  EXPECT_EQ(g_draw_commands[1].image, 128);
  EXPECT_EQ(g_draw_commands[2].kind, CMD_SET_BLEND);
  EXPECT_EQ(g_draw_commands[2].layer, 13);
  EXPECT_EQ(g_draw_commands[2].flag, BLEND_NONE);
}

TEST_F(Projection, FloorBandsStreamTowardTheViewer) {
  struct Case { int phase, row, band; } cases[] = {
      // Phase 0: the farthest band (depths 880..861) is row 10 alone, the
      // nearest (80..61) rows 110 to 144; nothing nearer.
      {0, 9, 0}, {0, 10, 1}, {0, 11, 1}, {0, 72, 0}, {0, 73, 1}, {0, 87, 1}, {0, 88, 0},
      {0, 109, 0}, {0, 110, 1}, {0, 144, 1}, {0, 145, 0}, {0, 219, 0},
      // Phase 20: the bands have moved 20 depth units nearer; the nearest
      // (60..41) reaches rows 146 to 214.
      {20, 145, 0}, {20, 146, 1}, {20, 214, 1}, {20, 215, 0},
  };
  for (const Case& c : cases) {
    unsigned char rows[FLOOR_STRIP_ROWS];
    mark_floor_bands(c.phase, rows);
    EXPECT_EQ(rows[c.row], c.band) << "phase " << c.phase << " row " << c.row;
  }
}

TEST_F(Projection, TileBankAdvancesOnlyWithAPeriod) {
  clear_tile_grid();
  struct Case { int period, frame, bank_before, bank_after; } cases[] = {
      {0, 0, 2, 2},   // no period: no animation, and no division by zero
      {4, 8, 1, 2},
      {4, 9, 1, 1},
      {4, 12, 3, 0},  // wraps after four banks
  };
  for (const Case& c : cases) {
    g_tile_anim_period = c.period;
    g_frame_counter = c.frame;
    g_tile_bank = c.bank_before;
    render_tile_map(0, 0);
    EXPECT_EQ(g_tile_bank, c.bank_after) << c.period << " " << c.frame;
  }
  // Offsets far outside the map read no cell outside the grid.
  g_tile_grid[0][0] = {1, 1};
  render_tile_map(-4000, -4000);
  render_tile_map(100000, 100000);
  g_tile_anim_period = 0;
  g_tile_bank = 0;
  clear_tile_grid();
}

// The floor on the picture: strips made here, so that each row shows where
// it was drawn and from which set.

constexpr uint32_t RED = 0xffc80000u;
constexpr uint32_t GREEN = 0xff00c800u;
constexpr uint32_t BLUE = 0xff0000c8u;
constexpr uint32_t BLACK = 0xff000000u;

// A 24-bit BMP of the given size, every pixel from colour_at(x, y), loaded
// as a kit image.
template <typename ColourAt>
int make_image(const std::string& path, int width, int height, ColourAt colour_at) {
  const int row = (width * 3 + 3) / 4 * 4;
  const int size = 54 + row * height;
  std::vector<unsigned char> bmp(size, 0);
  auto put32 = [&](int at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bmp[at + i] = static_cast<unsigned char>(v >> (8 * i));
  };
  bmp[0] = 'B';
  bmp[1] = 'M';
  put32(2, size);
  put32(10, 54);
  put32(14, 40);
  put32(18, width);
  put32(22, height);
  bmp[26] = 1;
  bmp[28] = 24;
  put32(34, row * height);
  for (int y = 0; y < height; ++y) {
    unsigned char* line = &bmp[54 + row * (height - 1 - y)];  // bottom-up
    for (int x = 0; x < width; ++x) {
      uint32_t c = colour_at(x, y);
      line[3 * x] = c & 0xff;
      line[3 * x + 1] = (c >> 8) & 0xff;
      line[3 * x + 2] = (c >> 16) & 0xff;
    }
  }
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return -1;
  std::fwrite(bmp.data(), 1, bmp.size(), f);
  std::fclose(f);
  return KitLoadImage(path.c_str(), 0);
}

// A 512x1 floor strip: the first `split` pixels in one colour, the rest in
// the other.
int make_strip(const std::string& path, int split, uint32_t left, uint32_t right) {
  return make_image(path, 512, 1, [&](int x, int) { return x < split ? left : right; });
}

class FloorPixels : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_vanish_x_ = g_vanish_x;
    saved_ceiling_y_ = g_ceiling_y;
    ASSERT_EQ(harness_.start(), 0);
    build_depth_table();
    int plain = make_strip("plain.bmp", 100, RED, GREEN);
    int band = make_strip("band.bmp", 100, BLUE, BLUE);
    ASSERT_GT(plain, 0);
    ASSERT_GT(band, 0);
    for (int i = 0; i < FLOOR_STRIP_ROWS; ++i) {
      g_floor_strips[0][i] = plain;
      g_floor_strips[1][i] = band;
    }
    for (int c = 0; c < 3; ++c) g_floor_rgb[c] = g_ceiling_rgb[c] = 255;
    g_ceiling_y = -1;
    KitClearDrawTarget();
  }
  void TearDown() override {
    g_vanish_x = saved_vanish_x_;
    g_ceiling_y = saved_ceiling_y_;
  }
  Harness harness_;
  int saved_vanish_x_ = 0;
  int saved_ceiling_y_ = 0;
};

TEST_F(FloorPixels, RowsRunFromTheHorizonToTheBottom) {
  g_vanish_x = 160;
  render_floor(0, 20, 0, 0, 0);  // horizon row 20: floor row i on picture row 20 + i
  // Every strip starts 96 pixels left of the picture, so the colour change
  // 100 pixels into the strip lands on column 4 of every plain row.
  for (int y : {20, 29, 180, 239}) {
    EXPECT_EQ(harness_.pixel(3, y), RED) << y;
    EXPECT_EQ(harness_.pixel(4, y), GREEN) << y;
  }
  EXPECT_EQ(harness_.pixel(50, 19), BLACK);  // nothing above the horizon
  // Depth phase 0: floor rows 10 and 110 to 144 show the band ground.
  for (int y : {30, 130, 164}) EXPECT_EQ(harness_.pixel(50, y), BLUE) << y;
  for (int y : {29, 129, 165}) EXPECT_NE(harness_.pixel(50, y), BLUE) << y;
}

TEST_F(FloorPixels, StripsLeanTowardTheVanishingPoint) {
  // Vanishing point 220 pixels right of centre: the top row is shifted by
  // all of it, the bottom row by 1/220 of it; the x phase shifts the bottom.
  g_vanish_x = 380;
  render_floor(0, 20, 0, 0, 0);
  EXPECT_EQ(harness_.pixel(223, 20), RED);
  EXPECT_EQ(harness_.pixel(224, 20), GREEN);
  EXPECT_EQ(harness_.pixel(4, 239), RED);
  EXPECT_EQ(harness_.pixel(5, 239), GREEN);

  KitClearDrawTarget();
  g_vanish_x = 160;
  render_floor(44, 20, 0, 3, 0);  // x phase 44 and a view offset of 3
  EXPECT_EQ(harness_.pixel(6, 20), RED);
  EXPECT_EQ(harness_.pixel(7, 20), GREEN);
  EXPECT_EQ(harness_.pixel(50, 239), RED);  // -49.2 truncates toward zero
  EXPECT_EQ(harness_.pixel(51, 239), GREEN);
}

TEST_F(FloorPixels, CeilingMirrorsTheFloorOnlyWhenSet) {
  render_floor(0, 20, 0, 0, 0);
  EXPECT_EQ(harness_.pixel(50, 3), BLACK);
  g_ceiling_y = 0;  // the ceiling rows run from row 5 up toward 0
  render_floor(0, 20, 0, 0, 0);
  EXPECT_EQ(harness_.pixel(50, 5), GREEN);
  EXPECT_EQ(harness_.pixel(50, 3), GREEN);
  EXPECT_EQ(harness_.pixel(50, 6), BLACK);
}

TEST_F(FloorPixels, DimmedAndBlendedStripsAreTheFormulasPixels) {
  // Brightness 200/100/50 under alpha 128 over the black picture: the red
  // 200 becomes 200 x 200 / 255 = 156, then 156 x 128 / 255 = 78; the green
  // 200 becomes 200 x 100 / 255 = 78, then 39. The ceiling in its own
  // brightness over the floor's rows.
  const int floor_rgb[3] = {200, 100, 50}, ceiling_rgb[3] = {90, 255, 10};
  for (int c = 0; c < 3; ++c) {
    g_floor_rgb[c] = floor_rgb[c];
    g_ceiling_rgb[c] = ceiling_rgb[c];
  }
  g_vanish_x = 160;
  g_ceiling_y = 30;
  auto draw = [](bool reference) {
    kit_draw_use_reference_pixels(reference ? 1 : 0);
    KitClearDrawTarget();
    KitSetBlendMode(KIT_BLEND_ALPHA, 128);
    render_floor(0, 20, 0, 0, 0);
    KitSetBlendMode(KIT_BLEND_NONE, 0);
    kit_draw_use_reference_pixels(0);
    int w = 0, h = 0;
    const uint32_t* p = KitGetPicture(&w, &h);
    return std::vector<uint32_t>(p, p + w * h);
  };
  const std::vector<uint32_t> rows = draw(false);
  EXPECT_EQ(harness_.pixel(3, 239) & 0xffffffu, 0x4e0000u);  // 78
  EXPECT_EQ(harness_.pixel(4, 239) & 0xffffffu, 0x002700u);  // 39
  EXPECT_EQ(rows, draw(true));  // the blitter's row loops and the plain formulas agree
}

TEST_F(FloorPixels, TileMapStartsAtTheColumnOfItsOffset) {
  int red = make_image("red.bmp", 8, 8, [](int, int) { return RED; });
  int green = make_image("green.bmp", 8, 8, [](int, int) { return GREEN; });
  ASSERT_GT(red, 0);
  ASSERT_GT(green, 0);
  clear_tile_grid();
  g_tile_bank = 0;
  g_tile_anim_period = 0;
  g_tile_images[0][1][2] = red;
  g_tile_images[0][3][4] = green;
  g_tile_grid[239][0] = {1, 2};
  g_tile_grid[0][1] = {3, 4};
  // Eight pixels left of the origin: column 239 comes first, at x 0.
  render_tile_map(-8, 0);
  EXPECT_EQ(harness_.pixel(0, 0), RED);
  EXPECT_EQ(harness_.pixel(7, 7), RED);
  EXPECT_EQ(harness_.pixel(8, 8), GREEN);  // column 0, row 1
  EXPECT_EQ(harness_.pixel(8, 0), BLACK);  // an empty cell draws nothing
  // Three pixels further right, every tile shifts three pixels left.
  KitClearDrawTarget();
  render_tile_map(-5, 0);
  EXPECT_EQ(harness_.pixel(4, 0), RED);
  EXPECT_EQ(harness_.pixel(5, 8), GREEN);
  EXPECT_EQ(harness_.pixel(5, 0), BLACK);
  clear_tile_grid();
}

}  // namespace
