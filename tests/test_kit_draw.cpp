#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/draw_fixture.h"

namespace {

constexpr uint32_t RED = 0xff0000u, GREEN = 0x00ff00u, BLUE = 0x0000ffu, WHITE = 0xffffffu;

// Image tests run on the kit's own blitter and on SDL's software renderer,
// which the draw benchmark compares: both must give the same pixels here.
class KitImages : public DrawFixture, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    DrawFixture::SetUp();
    kit_draw_use_sdl_images(GetParam() ? 1 : 0);
  }
  // Fills the picture with one colour through the kit.
  static void backdrop(uint32_t colour) {
    KitDrawRectangle(0, 0, 320, 240, 0xff000000u | colour, 1);
  }
};

TEST_P(KitImages, ColourKeyOnAndOff) {
  int img = make_test_image({"R.", ".G"});
  backdrop(BLUE);
  KitDrawImage(10, 10, img, 1);
  EXPECT_EQ(px(10, 10), RED);
  EXPECT_EQ(px(11, 10), BLUE);  // black is transparent
  EXPECT_EQ(px(11, 11), GREEN);
  KitDrawImage(20, 10, img, 0);
  EXPECT_EQ(px(21, 10), 0u);  // opaque: black drawn
  EXPECT_EQ(px(21, 11), GREEN);
}

TEST_P(KitImages, MirrorSwapsLeftAndRight) {
  int img = make_test_image({"RGB"});
  KitDrawImageMirrored(5, 5, img, 1);
  EXPECT_EQ(px(5, 5), BLUE);
  EXPECT_EQ(px(6, 5), GREEN);
  EXPECT_EQ(px(7, 5), RED);
  // The rotated form with turn set mirrors about the centre.
  KitDrawImageRotated(20, 20, 1.0, 0.0, make_test_image({"RRGG", "RRGG"}), 1, 1);
  EXPECT_EQ(px(18, 19), GREEN);
  EXPECT_EQ(px(21, 20), RED);
}

TEST_P(KitImages, PositiveAnglesTurnClockwise) {
  // Top row red: a quarter turn clockwise puts it on the right.
  int img = make_test_image({"RRRR", "GGGG", "GGGG", "GGGG"});
  struct Case {
    double angle;
    int red_x, red_y;  // one red pixel expected
    int green_x, green_y;
  };
  const double quarter = 90.0 * 3.141592654 / 180.0;
  const Case cases[] = {
      {0.0, 9, 8, 9, 11},
      {quarter, 11, 9, 8, 9},
      {-quarter, 8, 9, 11, 9},
      {2 * quarter, 9, 11, 9, 8},
  };
  for (const Case& c : cases) {
    KitClearDrawTarget();
    KitDrawImageRotated(10, 10, 1.0, c.angle, img, 1, 0);
    EXPECT_EQ(px(c.red_x, c.red_y), RED) << c.angle;
    EXPECT_EQ(px(c.green_x, c.green_y), GREEN) << c.angle;
    EXPECT_EQ(px(7, 10), 0u);
    EXPECT_EQ(px(12, 10), 0u);
  }
}

TEST_P(KitImages, PivotLandsOnThePointAndScalesAboutIt) {
  // Marker (red) at image pixel (3, 3) of a 4x4 image; pivot at image (0, 0).
  int img = make_test_image({"GGGG", "GGGG", "GGGG", "GGGR"});
  KitDrawImageRotatedAbout(20, 20, 0, 0, 2.0, 0.0, img, 1, 0);
  EXPECT_EQ(px(20, 20), GREEN);
  EXPECT_EQ(px(19, 19), 0u);
  EXPECT_EQ(px(26, 26), RED);
  EXPECT_EQ(px(27, 27), RED);
  EXPECT_EQ(px(28, 28), 0u);

  // A quarter turn clockwise about the pivot swings the image to its left.
  KitClearDrawTarget();
  KitDrawImageRotatedAbout(20, 20, 0, 0, 2.0, 90.0 * 3.141592654 / 180.0, img, 1, 0);
  EXPECT_EQ(px(12, 26), RED);
  EXPECT_EQ(px(13, 27), RED);
  EXPECT_EQ(px(19, 20), GREEN);
  EXPECT_EQ(px(20, 20), 0u);

  // Mirrored, the image turns over about the pivot, which stays put.
  KitClearDrawTarget();
  KitDrawImageRotatedAbout(20, 20, 0, 0, 1.0, 0.0, img, 1, 1);
  EXPECT_EQ(px(16, 23), RED);
  EXPECT_EQ(px(19, 20), GREEN);
  EXPECT_EQ(px(20, 20), 0u);
  EXPECT_EQ(lit_pixels().size(), 16u);

  // Pivot inside the image: image point (2, 1) lands on (40, 40).
  KitClearDrawTarget();
  KitDrawImageRotatedAbout(40, 40, 2, 1, 1.0, 0.0, img, 1, 0);
  EXPECT_EQ(px(38, 39), GREEN);
  EXPECT_EQ(px(37, 39), 0u);
  EXPECT_EQ(px(41, 42), RED);
}

TEST_P(KitImages, StretchedFillsTheBox) {
  int img = make_test_image({"RG", "BW"});
  KitDrawImageStretched(10, 10, 14, 16, img, 1);
  EXPECT_EQ(px(10, 10), RED);
  EXPECT_EQ(px(11, 12), RED);
  EXPECT_EQ(px(13, 10), GREEN);
  EXPECT_EQ(px(10, 15), BLUE);
  EXPECT_EQ(px(13, 15), WHITE);
  EXPECT_EQ(px(14, 15), 0u);  // the far corner is exclusive
  EXPECT_EQ(px(13, 16), 0u);
  EXPECT_EQ(lit_pixels().size(), 4u * 6u);
}

TEST_P(KitImages, AlphaAndAdditiveArithmetic) {
  struct Case {
    int mode, param;
    uint32_t src, dst, expected;
  };
  const Case cases[] = {
      {KIT_BLEND_ALPHA, 128, 0xc83200, 0x646464, 0x954a32},
      {KIT_BLEND_ALPHA, 255, 0xc83200, 0x646464, 0xc83200},
      {KIT_BLEND_ALPHA, 0, 0xc83200, 0x646464, 0x646464},
      {KIT_BLEND_ADD, 128, 0xc83200, 0x646464, 0xc87d64},
      {KIT_BLEND_ADD, 255, 0xc83200, 0x646464, 0xff9664},  // saturates
      {KIT_BLEND_NONE, 77, 0xc83200, 0x646464, 0xc83200},
      {9, 77, 0xc83200, 0x646464, 0xc83200},  // unknown modes draw as none
  };
  for (const Case& c : cases) {
    int img = make_solid_image(2, 2, c.src);
    KitSetBlendMode(KIT_BLEND_NONE, 0);
    backdrop(c.dst);
    KitSetBlendMode(c.mode, c.param);
    KitDrawImage(10, 10, img, 1);
    EXPECT_TRUE(near_colour(px(11, 11), c.expected, 1))
        << "mode " << c.mode << " param " << c.param << ": " << std::hex << px(11, 11);
    // Shapes blend the same way.
    KitDrawRectangle(20, 20, 22, 22, 0xff000000u | c.src, 1);
    EXPECT_TRUE(near_colour(px(21, 21), c.expected, 1))
        << "box mode " << c.mode << " param " << c.param << ": " << std::hex << px(21, 21);
  }
}

TEST_P(KitImages, BrightnessModulatesEachChannel) {
  int img = make_solid_image(2, 2, 0xffffff);
  KitSetBrightness(128, 255, 0);
  KitDrawImage(0, 0, img, 1);
  KitDrawPoint(5, 5, 0xffffffffu);
  EXPECT_TRUE(near_colour(px(0, 0), 0x80ff00u, 1)) << std::hex << px(0, 0);
  EXPECT_TRUE(near_colour(px(5, 5), 0x80ff00u, 1)) << std::hex << px(5, 5);
  KitSetBrightness(255, 255, 255);
  KitDrawImage(0, 0, img, 1);
  EXPECT_EQ(px(0, 0), WHITE);
}

TEST_P(KitImages, ClipLimitsEveryOperation) {
  int img = make_solid_image(20, 20, 0xff0000);
  KitSetClipArea(5, 5, 10, 8);
  KitDrawImage(0, 0, img, 1);
  KitDrawImageRotated(10, 10, 3.0, 0.5, img, 1, 0);
  KitDrawLineSegment(0, 6, 100, 6, 0xff00ff00u, 1);
  KitDrawCircleShape(7, 7, 30, 0xff0000ffu, 1);
  std::vector<std::string> lit = lit_pixels();
  EXPECT_EQ(lit.size(), 5u * 3u);
  EXPECT_EQ(px(5, 5), BLUE);
  EXPECT_EQ(px(9, 7), BLUE);
  EXPECT_EQ(px(10, 7), 0u);
  // An empty area draws nothing; resetting opens the whole picture.
  KitClearDrawTarget();
  KitSetClipArea(50, 50, 50, 60);
  KitDrawImage(40, 40, img, 0);
  KitDrawRectangle(0, 0, 320, 240, 0xffffffffu, 1);
  EXPECT_TRUE(lit_pixels().empty());
  KitResetClipArea();
  KitDrawImage(300, 220, img, 0);
  EXPECT_EQ(px(319, 239), RED);
}

TEST_P(KitImages, BadHandlesDrawNothing) {
  int img = make_solid_image(4, 4, 0xffffff);
  KitDeleteImage(img);
  for (int handle : {0, -1, img, img + 1000}) {
    KitDrawImage(0, 0, handle, 0);
    KitDrawImageMirrored(0, 0, handle, 0);
    KitDrawImageRotated(10, 10, 1.0, 0.3, handle, 0, 1);
    KitDrawImageRotatedAbout(10, 10, 1, 1, 2.0, 0.3, handle, 0, 0);
    KitDrawImageStretched(0, 0, 50, 50, handle, 0);
  }
  EXPECT_TRUE(lit_pixels().empty());
}

TEST_P(KitImages, OffPictureAndDegenerateDrawsAreSafe) {
  int img = make_solid_image(8, 8, 0xffffff);
  KitDrawImage(-100000, 5, img, 0);
  KitDrawImage(2147483600, 2147483600, img, 0);
  const double inf = std::numeric_limits<double>::infinity();
  KitDrawImageRotated(-2147483647, 5, 1.0, 0.0, img, 0, 0);
  KitDrawImageRotated(100, 100, inf, 0.0, img, 0, 0);
  KitDrawImageRotated(100, 100, 1.0, std::nan(""), img, 0, 0);
  KitDrawImageRotated(5, 5, 0.0, 0.0, img, 0, 0);
  KitDrawImageRotatedAbout(5, 5, 2147483647, -2147483647, 1e-300, 0.0, img, 0, 1);
  KitDrawImageStretched(5, 5, 5, 100, img, 0);
  EXPECT_TRUE(lit_pixels().empty());
  KitDrawImageRotated(318, 238, 1.0, 0.0, img, 0, 0);
  EXPECT_EQ(px(319, 239), WHITE);
}

INSTANTIATE_TEST_SUITE_P(Paths, KitImages, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "SdlRenderer" : "OwnBlitter"; });

using KitShapes = DrawFixture;

TEST_F(KitShapes, CirclesAndOvals) {
  KitDrawCircleShape(10, 10, 3, 0xffff0000u, 1);
  for (auto [x, y] : std::vector<std::pair<int, int>>{{10, 7}, {13, 10}, {7, 10}, {10, 13}, {10, 10}})
    EXPECT_EQ(px(x, y), RED) << x << "," << y;
  EXPECT_EQ(px(13, 13), 0u);
  EXPECT_EQ(px(14, 10), 0u);

  KitClearDrawTarget();
  KitDrawCircleShape(10, 10, 3, 0xffff0000u, 0);
  EXPECT_EQ(px(13, 10), RED);
  EXPECT_EQ(px(10, 7), RED);
  EXPECT_EQ(px(10, 10), 0u);
  EXPECT_EQ(px(12, 10), 0u);

  KitClearDrawTarget();
  KitDrawEllipse(50, 50, 5, 2, 0xff00ff00u, 1);
  EXPECT_EQ(px(55, 50), GREEN);
  EXPECT_EQ(px(45, 50), GREEN);
  EXPECT_EQ(px(50, 52), GREEN);
  EXPECT_EQ(px(50, 53), 0u);
  EXPECT_EQ(px(56, 50), 0u);

  KitClearDrawTarget();
  KitDrawCircleShape(10, 10, 0, 0xffffffffu, 0);
  KitDrawCircleShape(30, 30, -4, 0xffffffffu, 1);
  KitDrawEllipse(60, 60, -1, 5, 0xffffffffu, 1);
  EXPECT_EQ(lit_pixels(), std::vector<std::string>{"10,10"});
}

TEST_F(KitShapes, OutlinesAreClosedAndBlendEachPixelOnce) {
  // Half-transparent white over black: every lit pixel gets the same value,
  // so no pixel of the outline was drawn twice.
  for (auto [rx, ry] :
       std::vector<std::pair<int, int>>{{1, 1}, {7, 7}, {20, 3}, {2, 15}, {0, 4}, {6, 6}}) {
    KitClearDrawTarget();
    KitSetBlendMode(KIT_BLEND_ALPHA, 128);
    if (rx == 7 && ry == 7)
      KitDrawRectangle(93, 93, 108, 101, 0xffffffffu, 0);  // boxes too
    else
      KitDrawEllipse(100, 100, rx, ry, 0xffffffffu, 0);
    KitSetBlendMode(KIT_BLEND_NONE, 0);
    std::vector<std::string> lit = lit_pixels();
    ASSERT_FALSE(lit.empty());
    int w = 0, h = 0;
    const uint32_t* pic = KitGetPicture(&w, &h);
    uint32_t first = 0;
    int count = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint32_t p = pic[y * w + x] & 0xffffffu;
        if (!p) continue;
        if (!count++) first = p;
        EXPECT_EQ(p, first) << rx << "x" << ry << " at " << x << "," << y;
      }
    // Extremes of the outline are present.
    EXPECT_NE(px(100 + rx, 100), 0u);
    EXPECT_NE(px(100, 100 - ry), 0u);
    // Closed: every lit pixel has a lit 8-neighbour.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        if (!(pic[y * w + x] & 0xffffffu)) continue;
        int neighbours = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            if ((dx || dy) && (px(x + dx, y + dy) & 0xffffffu) && px(x + dx, y + dy) != 0xdeadbeefu)
              ++neighbours;
        EXPECT_GE(neighbours, 1) << rx << "x" << ry << " at " << x << "," << y;
      }
  }
}

TEST_F(KitShapes, RectanglesLinesAndPoints) {
  KitDrawRectangle(2, 3, 6, 5, 0xffffffffu, 1);  // far corner exclusive
  EXPECT_EQ(lit_pixels().size(), 8u);
  EXPECT_EQ(px(5, 4), WHITE);
  EXPECT_EQ(px(6, 4), 0u);
  KitClearDrawTarget();
  KitDrawRectangle(2, 3, 6, 7, 0xffffffffu, 0);
  EXPECT_EQ(lit_pixels().size(), 12u);
  EXPECT_EQ(px(3, 4), 0u);
  KitClearDrawTarget();
  KitDrawRectangle(6, 7, 2, 3, 0xffffffffu, 1);  // reversed: nothing
  KitDrawLineSegment(0, 0, 3, 3, 0xff00ff00u, 1);
  KitDrawPoint(-1, 0, 0xffffffffu);
  KitDrawPoint(319, 239, 0xff0000ffu);
  EXPECT_EQ(lit_pixels(), (std::vector<std::string>{"0,0", "1,1", "2,2", "3,3", "319,239"}));
}

TEST_F(KitShapes, AModeChangeResetsTheClipButNotOneSetAfterIt) {
  KitSetClipArea(0, 0, 10, 10);
  ASSERT_EQ(KitSetScreenMode(640, 480, 32, 60), 0);
  KitDrawRectangle(0, 0, 640, 480, 0xffffffffu, 1);
  EXPECT_EQ(lit_pixels().size(), 640u * 480u);
  ASSERT_EQ(KitSetScreenMode(320, 240, 32, 60), 0);
  KitSetClipArea(0, 0, 10, 10);
  KitDrawRectangle(0, 0, 640, 480, 0xffffffffu, 1);
  EXPECT_EQ(lit_pixels().size(), 100u);
}

TEST_F(KitShapes, MakeColourClampsChannels) {
  EXPECT_EQ(KitMakeColour(255, 128, 0), 0xffff8000u);
  EXPECT_EQ(KitMakeColour(-5, 300, 17), 0xff00ff11u);
}

TEST_F(KitShapes, ScreenCopyIsAnImageOfThePicture) {
  KitDrawRectangle(10, 10, 20, 20, 0xffff0000u, 1);
  KitDrawPoint(0, 0, 0xff00ff00u);
  int copy = KitCopyScreenToImage();
  ASSERT_GT(copy, 0);
  int w = 0, h = 0;
  EXPECT_EQ(KitGetImageSize(copy, &w, &h), 0);
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 240);
  KitClearDrawTarget();
  KitDrawImage(1, 1, copy, 0);
  EXPECT_EQ(px(1, 1), GREEN);
  EXPECT_EQ(px(11, 11), RED);
  EXPECT_EQ(px(20, 20), RED);
  EXPECT_EQ(px(21, 21), 0u);
}

TEST_F(KitShapes, KitTextShowsTheJapaneseMessages) {
  // Each character of the system messages has a glyph of its own in the
  // kit's font, not the box of a missing one.
  const char* texts[] = {"ERROR:拡大率が不正", "** 警告 **", "何かのキーが入力された",
                         "　状態になっています。", "　解除してください。", "BGM 100 SE 100"};
  for (const char* text : texts) {
    EXPECT_TRUE(kit_draw_font_covers(text)) << text;
    KitClearDrawTarget();
    KitDrawText(4, 4, text, 0xffffffffu);
    EXPECT_GT(lit_pixels().size(), 20u) << text;
  }
  EXPECT_FALSE(kit_draw_font_covers("\xF0\x9F\x82\xA1"));  // no playing cards in the font
  // Text is drawn whatever the clip and blend left behind.
  KitClearDrawTarget();
  KitSetClipArea(0, 0, 1, 1);
  KitSetBlendMode(KIT_BLEND_ADD, 0);
  KitDrawText(4, 4, "ABC", 0xffffffffu);
  EXPECT_GT(lit_pixels().size(), 10u);
  KitDrawText(4, 4, nullptr, 0xffffffffu);
  KitDrawText(4, 4, "", 0xffffffffu);
}

}  // namespace
