/*
 * Tests the frame's draw queue, which turns queue calls into commands and replays them onto the
 * kit draw target when flushed. Most queue_* helpers take positions in eighths of a pixel and
 * angles in degrees and convert them while queueing. push_draw_command and execute_draw_command
 * take raw fields. A flush runs the commands in order of layer, then queue index, and applies the
 * globals for shake, stereo eye, far clip and split view as it draws. Because those globals and
 * the kit's blend, brightness and clip state outlast a flush, SetUp and TearDown reset them around
 * every test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/draw_queue.h"
#include "drawing/floor.h"
#include "frame/game_state.h"
#include "frame/graphics.h"
#include "frame/math.h"
#include "frame/pacing.h"
#include "tests/support/draw_fixture.h"

namespace {

// ARGB values. px and lit_pixels read the picture back without the alpha byte, so checks compare
// against values such as 0xff0000u.
constexpr int RED = 0xffff0000;
constexpr int GREEN = 0xff00ff00;
constexpr int BLUE = 0xff0000ff;

class DrawQueue : public DrawFixture {
 protected:
  // The base fixture runs first and the queue is initialised after it. An eye of 160 is the value
  // that gives no stereo shift in StereoShiftFollowsDepthAndEye.
  void SetUp() override {
    DrawFixture::SetUp();
    init_draw_queue();
    clear_draw_queue();
    g_shake_x = g_shake_y = 0;
    g_split_view = 0;
    g_far_clip = 1000;
    g_eye_x = 160;
  }
  // These globals stay set after a flush, so leaving them changed would alter later tests.
  void TearDown() override {
    g_shake_x = g_shake_y = 0;
    g_split_view = 0;
    g_far_clip = 1000;
    DrawFixture::TearDown();
  }
  // Queue indices in the order the flush executed them.
  static std::vector<int> executed_order() {
    std::vector<int> order;
    // The low 16 bits of each key hold the command's queue index. After a flush the keys stand in
    // executed order.
    for (int i = 0; i < g_draw_count; ++i) order.push_back(static_cast<int>(g_draw_keys[i] & 0xffff));
    return order;
  }
  // Queues one pixel through the raw push, so x and y are whole pixels here, not eighths. A return
  // of 0 means the command was accepted.
  static int point(int layer, int x, int y, int colour, int depth = -1, int no_shake = 0) {
    return push_draw_command(layer, CMD_PIXEL, x, y, depth, colour, 0, 0, 1.0, 0.0, 0, 0, 255, 0,
                             no_shake);
  }
};

// init_draw_queue fills every record up to the capacity with these defaults, not just the ones in
// use. Meanwhile g_draw_count stays 0.
TEST_F(DrawQueue, FreshRecordsHoldTheDefaults) {
  const DrawCommand& c = g_draw_commands[DRAW_QUEUE_CAPACITY - 1];
  EXPECT_EQ(c.layer, -1);
  EXPECT_EQ(c.kind, 0);
  EXPECT_EQ(c.depth, -1);
  EXPECT_EQ(c.image, -1);
  EXPECT_EQ(c.scale, 1.0);
  EXPECT_EQ(c.flag, 1);
  EXPECT_EQ(c.blend_param, 255);
  EXPECT_EQ(c.no_shake, 0);
  EXPECT_EQ(g_draw_count, 0);
}

// Lower layers run first, and equal layers run in queue order. Example: layers {5,-1,0,5,3,-1} run
// -1 (indices 1 and 5), then 0 (index 2), then 3 (index 4), then 5 (indices 0 and 3). The result
// is {1,5,2,4,0,3}.
TEST_F(DrawQueue, ExecutesByLayerThenQueueOrder) {
  struct Case {
    std::vector<int> layers;
    std::vector<int> order;
  };
  const Case cases[] = {
      {{5, -1, 0, 5, 3, -1}, {1, 5, 2, 4, 0, 3}},
      {{7, 7, 7}, {0, 1, 2}},
      // Far outside the range where 32-bit keys would still sort.
      {{40000, -40000, 0, 32767, -32768}, {1, 4, 2, 3, 0}},
      {{1100 - 40, 1100 - 1000, 1998, 0}, {3, 1, 0, 2}},
  };
  for (const Case& c : cases) {
    clear_draw_queue();
    for (int layer : c.layers) ASSERT_EQ(point(layer, 0, 0, RED), 0);
    flush_draw_queue();
    EXPECT_EQ(executed_order(), c.order);
  }
}

TEST_F(DrawQueue, SameLayerDrawsInQueueOrderWhateverTheKind) {
  // A box then a pixel on one spot: the pixel shows; queued the other way
  // round, the box covers it.
  queue_box(4, 0, 0, 8 * 8, 8 * 8, BLUE, 1, -1, 0);
  point(4, 3, 3, RED);
  flush_draw_queue();
  EXPECT_EQ(px(3, 3), 0xff0000u);

  // Clearing the queue alone would leave the first half's pixels on the picture, so the target is
  // wiped as well.
  KitClearDrawTarget();
  clear_draw_queue();
  point(4, 3, 3, RED);
  queue_box(4, 0, 0, 8 * 8, 8 * 8, BLUE, 1, -1, 0);
  point(5, 5, 5, GREEN);  // a later layer still comes last
  flush_draw_queue();
  EXPECT_EQ(px(3, 3), 0x0000ffu);
  EXPECT_EQ(px(5, 5), 0x00ff00u);
}

TEST_F(DrawQueue, FullQueueDropsAndClearRefills) {
  // Every accepted pixel lands on (0,0). Once the queue is full, each queue helper returns -1 and
  // the count stays at the capacity.
  for (int i = 0; i < DRAW_QUEUE_CAPACITY; ++i) ASSERT_EQ(point(0, 0, 0, RED), 0);
  EXPECT_EQ(queue_sprite(0, 8, 8, 1, 1, 0, -1, 0), -1);
  EXPECT_EQ(queue_box(0, 0, 0, 8, 8, RED, 1, -1, 0), -1);
  EXPECT_EQ(g_draw_count, DRAW_QUEUE_CAPACITY);
  // The 3001st command is not drawn: nothing but the one pixel shows.
  flush_draw_queue();
  EXPECT_EQ(lit_pixels(), std::vector<std::string>{"0,0"});
  // Clearing resets only the count, which lets the next push succeed again at index 0.
  clear_draw_queue();
  EXPECT_EQ(g_draw_count, 0);
  EXPECT_EQ(point(0, 1, 1, RED), 0);
}

TEST_F(DrawQueue, QueueingConvertsEighthsAndDegrees) {
  struct Case {
    int eighths, pixels;
  };
  // Conversion truncates toward zero: -7 gives 0 and -9 gives -1, where a floor would give -1 and
  // -2. For example, 2559 gives 319.
  const Case positions[] = {{-7, 0}, {-8, -1}, {-9, -1}, {0, 0}, {7, 0}, {8, 1}, {2559, 319},
                            {-2559, -319}};
  for (const Case& c : positions) {
    clear_draw_queue();
    queue_sprite(3, c.eighths, c.eighths, 9, 1, 0, 500, 1);
    EXPECT_EQ(g_draw_commands[0].x, c.pixels) << c.eighths;
    EXPECT_EQ(g_draw_commands[0].y, c.pixels) << c.eighths;
  }

  clear_draw_queue();
  // The eighths 80 and 160 become 10 and 20. The exact EXPECT_EQ on the angle needs the stored
  // radians computed with this same constant and this order of operations.
  queue_rotated_sprite(7, 80, 160, 2.5, 90.0, 11, 1, 1, 300, 0);
  const DrawCommand& r = g_draw_commands[0];
  EXPECT_EQ(r.kind, CMD_IMAGE_ROTATED);
  EXPECT_EQ(r.x, 10);
  EXPECT_EQ(r.y, 20);
  EXPECT_EQ(r.scale, 2.5);
  EXPECT_EQ(r.angle, 90.0 * 3.141592654 * (1.0 / 180.0));
  EXPECT_EQ(r.turn, 1);
  EXPECT_EQ(r.depth, 300);

  clear_draw_queue();
  // Pivot offsets convert like positions: -12 eighths becomes -1, not -2. The flag and the
  // no-shake argument are stored as given.
  queue_pivot_sprite(7, 80, 160, 12, -12, 1.0, -45.5, 11, 0, 0, -1, 1);
  EXPECT_EQ(g_draw_commands[0].x2, 1);
  EXPECT_EQ(g_draw_commands[0].y2, -1);
  EXPECT_EQ(g_draw_commands[0].angle, -45.5 * 3.141592654 * (1.0 / 180.0));
  EXPECT_EQ(g_draw_commands[0].flag, 0);
  EXPECT_EQ(g_draw_commands[0].no_shake, 1);

  clear_draw_queue();
  // The circle's pixel radius is stored in the angle field as a double.
  queue_circle(1, 16, 16, 23, RED, 1, -1, 0);  // radius 23/8 is 2
  EXPECT_EQ(g_draw_commands[0].angle, 2.0);

  clear_draw_queue();
  // The blend mode goes into flag and its parameter into image, with no depth.
  queue_blend_state(11, BLEND_ALPHA, 128);
  EXPECT_EQ(g_draw_commands[0].flag, BLEND_ALPHA);
  EXPECT_EQ(g_draw_commands[0].image, 128);
  EXPECT_EQ(g_draw_commands[0].depth, -1);

  clear_draw_queue();
  // The floor command keeps its arguments as given in x, y and x2, with no conversion from
  // eighths.
  queue_floor(10, 3, 120, 77, 0);  // raw values
  EXPECT_EQ(g_draw_commands[0].x, 3);
  EXPECT_EQ(g_draw_commands[0].y, 120);
  EXPECT_EQ(g_draw_commands[0].x2, 77);
  EXPECT_EQ(g_draw_commands[0].image, -1);
}

TEST_F(DrawQueue, InclusiveBoxCoversExactlyItsCorners) {
  // The inclusive corners 2559 and 1919 eighths reach pixels 319 and 239, which fills the whole
  // 320 by 240 picture.
  queue_box(0, 0, 0, 2559, 1919, RED, 1, -1, 0);
  flush_draw_queue();
  EXPECT_EQ(px(0, 0), 0xff0000u);
  EXPECT_EQ(px(319, 239), 0xff0000u);
  EXPECT_EQ(lit_pixels().size(), 320u * 240u);

  KitClearDrawTarget();
  clear_draw_queue();
  queue_box(0, 16, 16, 16 + 15, 16 + 7, GREEN, 1, -1, 0);  // pixels (2,2)..(3,2)
  flush_draw_queue();
  EXPECT_EQ(lit_pixels(), (std::vector<std::string>{"2,2", "3,2"}));
}

// The table's values agree with a shift of (eye − 160) × depth ÷ far clip, truncated. For example,
// 5 × 800 ÷ 1000 gives 4, so x is 54. Also 5 × 199 ÷ 1000 gives 0, and 5 × −400 ÷ 1000 gives −2.
// An eye of 160 or a depth of 0 or below gives no shift.
TEST_F(DrawQueue, StereoShiftFollowsDepthAndEye) {
  struct Case {
    int eye, depth, far_clip, expected_x;
  };
  const Case cases[] = {
      {165, 199, 1000, 50}, {165, 200, 1000, 51}, {165, 800, 1000, 54}, {165, 0, 1000, 50},
      {165, -1, 1000, 50},  {155, 800, 1000, 46}, {155, 200, 1000, 49}, {160, 800, 1000, 50},
      {165, -400, 1000, 48},
      // A far clip of 0 must not divide by zero: no shift.
      {165, 800, 0, 50},
  };
  for (const Case& c : cases) {
    KitClearDrawTarget();
    g_eye_x = c.eye;
    g_far_clip = c.far_clip;
    // This runs one command directly, with no queue and view offsets of 0,0.
    DrawCommand cmd{0, CMD_PIXEL, 50, 20, c.depth, RED, 0, 0, 1.0, 0.0, 0, 0, 255, 0, 0};
    execute_draw_command(cmd, 0, 0);
    EXPECT_EQ(lit_pixels(), std::vector<std::string>{std::to_string(c.expected_x) + ",20"})
        << "eye " << c.eye << " depth " << c.depth;
  }
}

// The shake of (3,-2) moves both ends of the first line, from (10,10)-(10,15) to (13,8)-(13,13).
// The opted-out line stays at x 20. Each line lights 6 pixels, and the sprite with handle 0 adds
// none.
TEST_F(DrawQueue, ShakeMovesBothCornersUnlessOptedOut) {
  g_shake_x = 3;
  g_shake_y = -2;
  queue_line(0, 80, 80, 80, 120, RED, -1, 0);        // (10,10)-(10,15)
  queue_line(0, 160, 80, 160, 120, GREEN, -1, 1);    // (20,10)-(20,15), unshaken
  queue_sprite(0, 0, 0, 0, 1, 0, -1, 0);             // handle 0 draws nothing
  flush_draw_queue();
  EXPECT_EQ(px(13, 8), 0xff0000u);
  EXPECT_EQ(px(13, 13), 0xff0000u);
  EXPECT_EQ(px(13, 14), 0u);
  EXPECT_EQ(px(10, 10), 0u);
  EXPECT_EQ(px(20, 10), 0x00ff00u);
  EXPECT_EQ(px(20, 15), 0x00ff00u);
  EXPECT_EQ(lit_pixels().size(), 6u + 6u);
}

TEST_F(DrawQueue, BlendStateBracketAndReset) {
  // Floor, then alpha 128 for the shadows, then a reset: the classic bracket.
  queue_box(10, 0, 0, 79, 79, 0xff646464, 1, -1, 0);       // grey 100 under (0..9)
  queue_blend_state(11, BLEND_ALPHA, 128);
  queue_box(12, 0, 0, 7, 79, 0xffc8c8c8, 1, -1, 0);         // column 0: blended
  queue_blended_box(12, 8, 0, 15, 79, 0xffc8c8c8, 1, -1, 255, BLEND_ADD, 0);  // column 1
  queue_box(12, 16, 0, 23, 79, 0xffc8c8c8, 1, -1, 0);       // column 2: blend now off
  queue_blend_state(13, BLEND_NONE, 0);
  flush_draw_queue();
  // Grey 100 under a box of 200 at alpha 128 comes out near 150 (0x96). near_colour allows one
  // step of rounding.
  EXPECT_TRUE(near_colour(px(0, 5), 0x969696u, 1)) << std::hex << px(0, 5);
  EXPECT_EQ(px(1, 5), 0xffffffu);  // 100 + 200 saturates
  EXPECT_EQ(px(2, 5), 0xc8c8c8u);  // the blended box reset the mode
  int mode = -1, param = -1;
  // Null pointers skip the state fields this check does not read. The layer-13 reset leaves mode 0
  // and parameter 0.
  kit_draw_get_state(&mode, &param, nullptr, nullptr, nullptr);
  EXPECT_EQ(mode, 0);
  EXPECT_EQ(param, 0);
}

TEST_F(DrawQueue, BrightnessAndClipPersistAcrossFrames) {
  // Per-channel brightness of 128, 255 and 0. Like the clip below, it is still in effect on the
  // next flush after the queue is cleared, so the white box shows only as 0x80ff00 at pixel (1,1).
  push_draw_command(0, CMD_SET_BRIGHT, 128, 255, 0, -1, 0, 0, 1.0, 0.0, 0, 0, 255, 0, 0);
  queue_clip_area(0, 8, 8, 15, 15, 0);  // pixel (1,1) only
  flush_draw_queue();
  clear_draw_queue();
  queue_box(0, 0, 0, 2559, 1919, static_cast<int>(0xffffffff), 1, -1, 0);
  flush_draw_queue();
  EXPECT_EQ(lit_pixels(), std::vector<std::string>{"1,1"});
  EXPECT_TRUE(near_colour(px(1, 1), 0x80ff00u, 1)) << std::hex << px(1, 1);
}

TEST_F(DrawQueue, UnknownKindsDrawNothing) {
  // Unhandled, negative and huge kinds are all executed without drawing, even with non-default
  // fields.
  for (int kind : {4, 9, 14, 55, 65, 99, 103, 199, 202, -1, 1000000})
    push_draw_command(0, kind, 5, 5, -1, RED, 9, 9, 1.0, 3.0, 1, 0, 255, 1, 0);
  flush_draw_queue();
  EXPECT_TRUE(lit_pixels().empty());
}

TEST_F(DrawQueue, FloorTakesShakeThroughItsOffsetAndNoStereoShift) {
  // Strips striped every pixel, so a one-pixel move changes the picture.
  std::string stripes;
  // The strip cycles through four colours on every pixel, so any one-pixel move changes the
  // rendered picture.
  for (int i = 0; i < 512; ++i) stripes += "RGBW"[i % 4];
  int strip = make_test_image({stripes});
  ASSERT_GT(strip, 0);
  for (auto& set : g_floor_strips)
    for (int& row : set) row = strip;
  for (int c = 0; c < 3; ++c) g_floor_rgb[c] = g_ceiling_rgb[c] = 255;
  int saved_ceiling = g_ceiling_y;
  // With the ceiling row at -1 and floor and ceiling at full colour, only the strips vary. The
  // depth table is rebuilt after the change, and both the row and the strips are restored at the
  // end.
  g_ceiling_y = -1;
  build_depth_table();
  auto picture = [] {
    int w = 0, h = 0;
    const uint32_t* p = KitGetPicture(&w, &h);
    return std::vector<uint32_t>(p, p + w * h);
  };
  // The last two arguments are the shake offset. The test first proves that a shaken floor differs
  // from a still one.
  render_floor(17, 120, 33, 3, -2);
  const std::vector<uint32_t> shaken = picture();
  KitClearDrawTarget();
  render_floor(17, 120, 33, 0, 0);
  const std::vector<uint32_t> still = picture();
  ASSERT_NE(shaken, still);

  g_shake_x = 3;
  g_shake_y = -2;
  g_eye_x = 165;  // a far floor command still takes no stereo shift
  for (int no_shake : {0, 1}) {
    KitClearDrawTarget();
    // The command's x, y and x2 feed render_floor's first three arguments. Under the global shake
    // it must match the shaken picture, and with no_shake the still one. Depth 800 with eye 165
    // adds no stereo shift.
    DrawCommand floor{10, CMD_FLOOR, 17, 120, 800, -1, 33, 0, 1.0, 0.0, 0, 0, 255, 0, no_shake};
    execute_draw_command(floor, 0, 0);
    EXPECT_TRUE(picture() == (no_shake ? still : shaken)) << "no_shake " << no_shake;
  }
  g_ceiling_y = saved_ceiling;
  for (auto& set : g_floor_strips)
    for (int& row : set) row = 0;
}

// Fields at the int limits and doubles of 1e300 must go through a flush without faults. The last
// pixel opts out of the shake, so it must still land at (10,10).
TEST_F(DrawQueue, ExtremeValuesDrawSafely) {
  const int BIG = 2147483647, SMALL = -2147483647 - 1;
  g_shake_x = 5;
  g_shake_y = 5;
  g_eye_x = 165;
  push_draw_command(0, CMD_BOX, BIG - 1, SMALL, BIG, BIG, BIG, BIG, 1.0, 0.0, 1, 0, 255, 0, 0);
  push_draw_command(0, CMD_LINE, SMALL, SMALL, BIG, RED, BIG, BIG, 1.0, 0.0, 0, 0, 255, 0, 0);
  push_draw_command(0, CMD_CIRCLE, 10, 10, -1, RED, 0, 0, 1.0, 1e300, 1, 0, 255, 0, 0);
  push_draw_command(0, CMD_OVAL, 10, 10, -1, RED, BIG, BIG, 1.0, 0.0, 0, 0, 255, 0, 0);
  push_draw_command(0, CMD_IMAGE_ROTATED, 10, 10, -1, 1, 0, 0, 1e300, -1e300, 1, 1, 255, 0, 0);
  push_draw_command(0, CMD_SET_BLEND, 0, 0, -1, BIG, 0, 0, 1.0, 0.0, SMALL, 0, 255, 0, 0);
  push_draw_command(0, CMD_SET_BRIGHT, SMALL, BIG, BIG, 0, SMALL, 0, 1.0, 0.0, 0, 0, 255, 0, 0);
  push_draw_command(0, CMD_SET_CLIP, SMALL, SMALL, BIG, -1, BIG, BIG, 1.0, 0.0, 0, 0, 255, 0, 0);
  push_draw_command(0, CMD_PIXEL, 10, 10, -1, GREEN, 0, 0, 1.0, 0.0, 0, 0, 255, 0, 1);
  flush_draw_queue();
  // The clip spans the whole picture, the blend is none, brightness green only.
  EXPECT_EQ(px(10, 10), 0x00ff00u);
}

// Split-view tests use a 640 by 480 target. They skip DrawQueue::SetUp, so each test sets
// g_split_view itself.
class SplitView : public DrawQueue {
 protected:
  void SetUp() override {
    DrawFixture::start(640, 480);
    init_draw_queue();
    clear_draw_queue();
    g_shake_x = g_shake_y = 0;
    g_far_clip = 1000;
  }
};

// The point at depth 800 is drawn once per view, shifted by ±4 for that view's eye, moved down 120
// rows, and moved right 320 in the right view. In mode 1 this gives 5+4 and 320+5−4. The unshifted
// point at 330 is clipped from the left view and lands off the picture at 650 in the right view.
// g_eye_x is left at the last view's eye.
TEST_F(SplitView, EachViewRunsTheQueueAtItsOffsetAndEye) {
  struct Case {
    int mode, left_x, right_x, last_eye;
  };
  const Case cases[] = {{1, 9, 321, 155}, {2, 1, 329, 165}};
  for (const Case& c : cases) {
    g_split_view = c.mode;
    KitResetClipArea();
    KitClearDrawTarget();
    clear_draw_queue();
    point(0, 5, 5, RED, 800);
    point(0, 330, 5, GREEN);  // beyond the left view: clipped there, off-picture on the right
    flush_draw_queue();
    EXPECT_EQ(lit_pixels(), (std::vector<std::string>{std::to_string(c.left_x) + ",125",
                                                      std::to_string(c.right_x) + ",125"}))
        << "mode " << c.mode;
    EXPECT_EQ(g_eye_x, c.last_eye);
  }
}

TEST_F(SplitView, EmulationShowsTheSingleView) {
  // With emulation set, the split setting is ignored: one view, no offset, and the eye ends at
  // 160, so the depth-800 point stays at (5,5).
  g_split_view = 1;
  g_emulation = 1;
  point(0, 5, 5, RED, 800);
  flush_draw_queue();
  g_emulation = 0;
  EXPECT_EQ(lit_pixels(), std::vector<std::string>{"5,5"});
  EXPECT_EQ(g_eye_x, 160);
}

TEST_F(SplitView, AModeChangeOpensTheWholePicture) {
  g_split_view = 1;
  queue_box(0, 0, 0, 2559, 1919, RED, 1, -1, 0);
  // The flush leaves the clip of the last view drawn. The mode change must open the whole picture
  // again for the second flush to fill all 320 by 240 pixels.
  flush_draw_queue();  // leaves the right view's clip
  g_split_view = 0;
  ASSERT_EQ(KitSetScreenMode(320, 240, 32, 60), 0);
  KitClearDrawTarget();
  flush_draw_queue();
  EXPECT_EQ(lit_pixels().size(), 320u * 240u);
}

TEST_F(SplitView, ViewsAreClippedToTheRowsTheyDraw) {
  // In both modes, a box larger than the picture lights exactly rows 120 to 359 across all 640
  // columns.
  for (int mode : {1, 2}) {
    g_split_view = mode;
    KitResetClipArea();
    KitClearDrawTarget();
    clear_draw_queue();
    queue_box(0, -800, -800, 4000, 4000, RED, 1, -1, 0);
    flush_draw_queue();
    EXPECT_EQ(px(0, 120), 0xff0000u);
    EXPECT_EQ(px(639, 359), 0xff0000u);
    EXPECT_EQ(px(0, 119), 0u);
    EXPECT_EQ(px(639, 360), 0u);
    EXPECT_EQ(lit_pixels().size(), 640u * 240u) << "mode " << mode;
  }
}

}  // namespace
