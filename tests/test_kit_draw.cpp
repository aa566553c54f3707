/*
 * Checks the kit's 2D drawing by reading the picture back after each draw through DrawFixture's px
 * and lit_pixels. Image draws (keying, mirroring, turning, pivots, stretching, blending,
 * brightness, clipping, bad handles) run twice, once on the kit's blitter and once on SDL's
 * renderer, against the same expected pixels. The blitter's arithmetic helpers are then held to
 * plain integer formulas over every input value, and its row loops to the per-pixel reference path
 * for each ink. Shape, screen mode, colour, screen copy and text tests follow on the fixture's
 * default setup.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "kit/kit_pixel.h"
#include "tests/support/draw_fixture.h"

namespace {

// Colours are 0xRRGGBB; draws add the 0xff alpha byte and px results are compared without it.
constexpr uint32_t RED = 0xff0000u, GREEN = 0x00ff00u, BLUE = 0x0000ffu, WHITE = 0xffffffu;

// Image tests run on the kit's own blitter and on SDL's software renderer,
// which the draw benchmark compares: both must give the same pixels here.
class KitImages : public DrawFixture, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    DrawFixture::SetUp();
    // true sends image draws through SDL's renderer, false through the kit's blitter; the
    // instantiation at the end names the two runs.
    kit_draw_use_sdl_images(GetParam() ? 1 : 0);
  }
  // Fills the picture with one colour through the kit.
  static void backdrop(uint32_t colour) {
    // The far corner is exclusive, so (0, 0) to (320, 240) covers the whole 320x240 picture, with
    // the alpha byte forced to 0xff.
    KitDrawRectangle(0, 0, 320, 240, 0xff000000u | colour, 1);
  }
};

TEST_P(KitImages, ColourKeyOnAndOff) {
  // Each letter of these rows is a pixel of that colour and '.' is black, the colour key;
  // KitDrawImage's last argument turns the key on.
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
  // The 4x2 image centred on (20, 20) spans columns 18 to 21 and rows 19 to 20; mirrored, green
  // takes columns 18 and 19 and red 20 and 21.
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
  // Centred on (10, 10), the 4x4 image covers 8 to 11 on both axes, so red lies in row 8 unturned,
  // in column 11 or 8 after a quarter turn either way, in row 11 after a half turn.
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
    // Columns 7 and 12 lie just outside that square, so no turn may spread the image beyond its
    // 4x4 cell.
    EXPECT_EQ(px(7, 10), 0u);
    EXPECT_EQ(px(12, 10), 0u);
  }
}

TEST_P(KitImages, PivotLandsOnThePointAndScalesAboutIt) {
  // Marker (red) at image pixel (3, 3) of a 4x4 image; pivot at image (0, 0).
  int img = make_test_image({"GGGG", "GGGG", "GGGG", "GGGR"});
  // At scale 2 each image pixel becomes 2x2 from (20, 20) on, so the image spans 20 to 27 and the
  // marker fills 26 to 27.
  KitDrawImageRotatedAbout(20, 20, 0, 0, 2.0, 0.0, img, 1, 0);
  EXPECT_EQ(px(20, 20), GREEN);
  EXPECT_EQ(px(19, 19), 0u);
  EXPECT_EQ(px(26, 26), RED);
  EXPECT_EQ(px(27, 27), RED);
  EXPECT_EQ(px(28, 28), 0u);

  // A quarter turn clockwise about the pivot swings the image to its left.
  KitClearDrawTarget();
  KitDrawImageRotatedAbout(20, 20, 0, 0, 2.0, 90.0 * 3.141592654 / 180.0, img, 1, 0);
  // With y pointing down, a clockwise quarter turn moves offset (u, v) from the pivot to (-v, u):
  // marker offsets 6 to 8 land on x 12 to 13, y 26 to 27.
  EXPECT_EQ(px(12, 26), RED);
  EXPECT_EQ(px(13, 27), RED);
  EXPECT_EQ(px(19, 20), GREEN);
  EXPECT_EQ(px(20, 20), 0u);

  // Mirrored, the image turns over about the pivot, which stays put.
  KitClearDrawTarget();
  KitDrawImageRotatedAbout(20, 20, 0, 0, 1.0, 0.0, img, 1, 1);
  // Mirrored at scale 1, image column u lands on x 19 - u, so the image covers 16 to 19 and marker
  // column 3 lands on 16; 16 lit pixels mean no doubling.
  EXPECT_EQ(px(16, 23), RED);
  EXPECT_EQ(px(19, 20), GREEN);
  EXPECT_EQ(px(20, 20), 0u);
  EXPECT_EQ(lit_pixels().size(), 16u);

  // Pivot inside the image: image point (2, 1) lands on (40, 40).
  KitClearDrawTarget();
  KitDrawImageRotatedAbout(40, 40, 2, 1, 1.0, 0.0, img, 1, 0);
  // The image origin sits at (40 - 2, 40 - 1) = (38, 39), so the marker (3, 3) lands on (41, 42).
  EXPECT_EQ(px(38, 39), GREEN);
  EXPECT_EQ(px(37, 39), 0u);
  EXPECT_EQ(px(41, 42), RED);
}

TEST_P(KitImages, StretchedFillsTheBox) {
  int img = make_test_image({"RG", "BW"});
  // The box from (10, 10) to (14, 16) is 4 by 6 pixels, so each image pixel covers 2 by 3: red
  // fills x 10 to 11, y 10 to 12.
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
  // Additive 128 adds about half the source: red 100 + 200 * 128 / 255 = 200 (0xc8), green 100 +
  // 25 = 125 (0x7d); at 255 red would reach 300 and stops at 0xff.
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
    // The backdrop goes down with blending off, so the destination is exactly c.dst before the
    // image blends onto it.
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
  // Brightness scales each channel by value / 255: white becomes 128, 255 and 0, that is 0x80ff00,
  // for images and points alike.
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
  // The clip's far corner is exclusive, as for boxes: x 5 to 9 and y 5 to 7, 15 pixels; the circle
  // drawn last covers all of them, so each ends blue.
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
  // Equal left and right edges give a clip of zero width.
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
  // Positions far off the picture or near the int limits, infinite, NaN, zero and tiny scales, and
  // a zero-width stretch must all draw nothing.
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
  // Centred on (318, 238), the 8x8 image spans 314 to 321 and is cut at the picture's edge, yet
  // still reaches its last pixel after the draws above.
  KitDrawImageRotated(318, 238, 1.0, 0.0, img, 0, 0);
  EXPECT_EQ(px(319, 239), WHITE);
}

INSTANTIATE_TEST_SUITE_P(Paths, KitImages, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "SdlRenderer" : "OwnBlitter"; });

// ---- the blitter's row loops against the plain formulas ---------------------

TEST(KitPixelArithmetic, ProductOver255IsExactForEveryPair) {
  int wrong = 0;
  // All 65536 pairs of 8-bit values; only the first five failures are reported, the rest counted.
  for (uint32_t x = 0; x < 256; ++x)
    for (uint32_t p = 0; p < 256; ++p)
      if (mul_div255(x, p) != x * p / 255 && ++wrong <= 5)
        ADD_FAILURE() << x << " * " << p << " / 255: " << mul_div255(x, p);
  EXPECT_EQ(wrong, 0);
}

// Every source and destination value under every parameter, each channel in
// its place: alpha is s p / 255 + d (255 - p) / 255, additive d + s p / 255
// saturated, brightness s b / 255 first.
TEST(KitPixelArithmetic, BlendsMatchTheFormulasForEveryValue) {
  // Red is v, green (7v + 3) & 0xff and blue 255 - v; v 10 gives 0x0a, 0x49, 0xf5.
  auto pixel = [](uint32_t v) {  // three different channel values from one
    return 0xff000000u | v << 16 | ((v * 7 + 3) & 0xff) << 8 | (255 - v);
  };
  auto channels = [](uint32_t c, uint32_t out[3]) {
    out[0] = (c >> 16) & 0xff;
    out[1] = (c >> 8) & 0xff;
    out[2] = c & 0xff;
  };
  int wrong = 0;
  for (uint32_t p = 0; p < 256; ++p) {
    // Brightness differs per channel and with p: red p, green 255 - p, blue 5p & 0xff.
    Ink ink;
    ink.param = p;
    ink.red = p;
    ink.green = 255 - p;
    ink.blue = (p * 5) & 0xff;
    const uint32_t bright[3] = {ink.red, ink.green, ink.blue};
    for (uint32_t sv = 0; sv < 256; ++sv) {
      uint32_t s[3], sb[3];
      channels(pixel(sv), s);
      for (int k = 0; k < 3; ++k) sb[k] = s[k] * bright[k] / 255;
      for (uint32_t dv = 0; dv < 256; ++dv) {
        uint32_t d[3], alpha = 0xff000000u, add = 0xff000000u, alpha_bright = 0xff000000u,
                       add_bright = 0xff000000u, bright_only = 0xff000000u;
        // The destination index is xored with 0x5a, so destinations run through all 256 values in
        // another order than sources.
        channels(pixel(dv ^ 0x5a), d);
        for (int k = 0; k < 3; ++k) {
          const int shift = 16 - 8 * k;
          // Integer division floors each term: p 128, s 200, d 100 give 100 + 49 = 149.
          alpha |= (s[k] * p / 255 + d[k] * (255 - p) / 255) << shift;
          add |= std::min(255u, d[k] + s[k] * p / 255) << shift;
          alpha_bright |= (sb[k] * p / 255 + d[k] * (255 - p) / 255) << shift;
          add_bright |= std::min(255u, d[k] + sb[k] * p / 255) << shift;
          bright_only |= sb[k] << shift;
        }
        const uint32_t src = pixel(sv), dst = pixel(dv ^ 0x5a);
        // The template arguments pick the ink and whether brightness applies; copy with brightness
        // must give the scaled source alone.
        const bool ok = ink_pixel<INK_ALPHA, false>(src, dst, ink) == alpha &&
                        ink_pixel<INK_ADD, false>(src, dst, ink) == add &&
                        ink_pixel<INK_ALPHA, true>(src, dst, ink) == alpha_bright &&
                        ink_pixel<INK_ADD, true>(src, dst, ink) == add_bright &&
                        ink_pixel<INK_COPY, true>(src, dst, ink) == bright_only;
        if (!ok && ++wrong <= 5)
          ADD_FAILURE() << std::hex << "p " << p << " src " << src << " dst " << dst;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST(KitPixelArithmetic, RoundingMatchesTheLibrary) {
  // 0.49999999999999994 is the largest double below 0.5, where adding 0.5 and truncating would
  // give 1; 4503599627370495.5 is 2^52 - 0.5.
  std::vector<double> values = {0.0, 0.5, -0.5, 1.5, -1.5, 2.5, -2.5, 0.49999999999999994,
                                -0.49999999999999994, 65535.5, -65536.5, 4503599627370495.5,
                                -4503599627370495.5, 6.5e13 + 0.5, 123456.4999, -98765.5001};
  // A xorshift stream: values within about 1,003,000 either side of zero in 997ths, then times 2
  // to a power from 0 to 16.
  uint64_t state = 88172645463325252ull;
  for (int i = 0; i < 20000; ++i) {  // fractions of every size, over the blitter's range
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    double v = static_cast<double>(static_cast<int64_t>(state % 2000000001) - 1000000000) / 997.0;
    values.push_back(v * static_cast<double>(1 << (i % 17)));
  }
  // llround rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3.
  for (double v : values) EXPECT_EQ(round_to_int(v), std::llround(v)) << v;
}

TEST(KitPixelArithmetic, FloorDivisionIsExact) {
  // Around the multiples of each divisor, both signs, up to the size of a
  // 16.16 position far outside the picture.
  const int64_t divisors[] = {1,     2,     3,       255,     65535,      65536,
                              65537, 98304, 43691, 6553600, 65536000000};
  const int64_t bases[] = {0, 1, 7, 65536, 1000003, 4294967296, 65536000000000};
  for (int64_t b : divisors) {
    // floor_div takes each divisor with its reciprocal as a double; for 3, 65537 or 43691 that
    // reciprocal is inexact, so near-multiples test the result at the rounding edge.
    const double inverse = 1.0 / static_cast<double>(b);
    for (int64_t base : bases)
      for (int64_t k : {int64_t{0}, int64_t{1}, int64_t{2}, int64_t{1000}, base / b})
        for (int64_t off = -2; off <= 2; ++off)
          for (int64_t sign : {1, -1}) {
            // Offsets -2 to 2 around a base plus a multiple k * b of the divisor, with both signs.
            const int64_t a = sign * (base + k * b + off);
            int64_t expected = a / b;
            // C++ division truncates toward zero: -7 / 2 is -3, the floor -4.
            if (a % b != 0 && a < 0) --expected;  // rounded down, not toward zero
            EXPECT_EQ(floor_div(a, b, inverse), expected) << a << " / " << b;
          }
  }
}

// The blitter's row loops, one per blend mode, brightness and sampling, draw
// what the reference draws: every image pixel through the formulas one by
// one, and SDL's own fills for the shapes.
class KitInkRows : public DrawFixture {
 protected:
  void SetUp() override {
    DrawFixture::SetUp();
    // A full-picture backdrop and a 23x17 sprite, odd in both sizes, from different seeds.
    backdrop_ = make_pattern(320, 240, 11);
    sprite_ = make_pattern(23, 17, 5);
  }
  // A picture of many colours; about one pixel in seven black (the colour
  // key) and some within one step of it.
  static int make_pattern(int w, int h, uint32_t seed) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return -1;
    uint32_t state = seed * 2654435761u + 1;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // A linear congruential step per pixel; the colour is its top 24 bits.
        state = state * 1664525u + 1013904223u;
        uint32_t c = state >> 8 & 0xffffffu;
        // Where (x + 3y) % 7 is 0 the pixel is black, the key; where it is 3, one channel is 1,
        // giving 1, 0x100 or 0x10000, one step from black.
        switch ((x + 3 * y) % 7) {
          case 0: c = 0; break;
          case 3: c = 1u << (8 * ((x + y) % 3)); break;
          default: break;
        }
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] =
            0xff000000u | c;
      }
    return kit_image_register_surface(s);
  }
  static std::vector<uint32_t> picture() {
    int w = 0, h = 0;
    const uint32_t* p = KitGetPicture(&w, &h);
    return std::vector<uint32_t>(p, p + w * h);
  }
  // The picture after one draw over the backdrop in an ink.
  std::vector<uint32_t> draw(const std::function<void()>& what, int mode, int param,
                             const int (&bright)[3], bool reference) {
    // kit_draw_reset_state runs before the backdrop and after the draw, so both runs of a case
    // start alike even when a draw kind sets its own clip.
    kit_draw_use_reference_pixels(reference ? 1 : 0);
    kit_draw_reset_state();
    KitDrawImage(0, 0, backdrop_, 0);
    KitSetBlendMode(mode, param);
    KitSetBrightness(bright[0], bright[1], bright[2]);
    what();
    kit_draw_reset_state();
    kit_draw_use_reference_pixels(0);
    return picture();
  }
  int backdrop_ = -1, sprite_ = -1;
};

TEST_F(KitInkRows, EveryInkDrawsTheReferencePixels) {
  const int img = sprite_;
  struct Kind {
    const char* name;
    std::function<void()> draw;
  };
  // The kinds reach different row loops: plain, cut at an edge, mirrored, scaled, turned,
  // stretched with x corners reversed, and shape fills and outlines.
  const Kind kinds[] = {
      {"plain keyed", [&] { KitDrawImage(37, 41, img, 1); }},
      {"plain opaque, cut at the edge", [&] { KitDrawImage(-5, 230, img, 0); }},
      {"mirrored, cut at the edge", [&] { KitDrawImageMirrored(305, 50, img, 1); }},
      {"scale 1 unturned", [&] { KitDrawImageRotated(100, 100, 1.0, 0.0, img, 1, 0); }},
      {"scale 1 unturned mirrored", [&] { KitDrawImageRotated(100, 100, 1.0, 0.0, img, 1, 1); }},
      {"enlarged", [&] { KitDrawImageRotatedAbout(150, 120, 3, 4, 2.5, 0.0, img, 1, 0); }},
      {"shrunk mirrored", [&] { KitDrawImageRotatedAbout(60, 180, 7, 2, 0.6, 0.0, img, 1, 1); }},
      {"turned and enlarged", [&] { KitDrawImageRotated(160, 120, 1.7, 0.52, img, 1, 1); }},
      {"turned opaque, past the picture",
       [&] { KitDrawImageRotated(160, 120, 13.0, 2.0, img, 0, 0); }},
      {"stretched, corners reversed", [&] { KitDrawImageStretched(250, 10, 200, 90, img, 1); }},
      {"turned inside a clip",
       [&] {
         KitSetClipArea(30, 20, 250, 200);
         KitDrawImageRotated(40, 30, 4.0, -0.8, img, 1, 0);
       }},
      {"filled boxes",
       [&] {
         // Sixteen 15-pixel bands of different colours, each starting left of the picture, cover
         // rows 0 to 239.
         for (int band = 0; band < 16; ++band)
           KitDrawRectangle(-10 + band, band * 15, 330, band * 15 + 15,
                            0xff000000u | (band * 0x11u) << 16 | (255 - band * 17u) << 8 |
                                (band * 0x5bu & 0xffu),
                            1);
       }},
      {"box outline", [&] { KitDrawRectangle(20, 30, 300, 200, 0xffc0a080u, 0); }},
      {"filled circle, clipped",
       [&] {
         KitSetClipArea(0, 0, 200, 150);
         KitDrawCircleShape(160, 120, 70, 0xff60f010u, 1);
       }},
      {"oval outline", [&] { KitDrawEllipse(160, 120, 90, 40, 0xffffffffu, 0); }},
  };
  struct Mode {
    int mode, param;
  };
  // Each blend is tried at 0, 1, 254 and 255 as well as 128, the ends of its parameter range.
  const Mode modes[] = {{KIT_BLEND_NONE, 0},     {KIT_BLEND_ALPHA, 0},   {KIT_BLEND_ALPHA, 1},
                        {KIT_BLEND_ALPHA, 128},  {KIT_BLEND_ALPHA, 254}, {KIT_BLEND_ALPHA, 255},
                        {KIT_BLEND_ADD, 0},      {KIT_BLEND_ADD, 1},     {KIT_BLEND_ADD, 128},
                        {KIT_BLEND_ADD, 254},    {KIT_BLEND_ADD, 255}};
  // 15 kinds, 11 modes and 4 brightnesses make 660 cases, each drawn twice.
  const int brights[][3] = {{255, 255, 255}, {128, 200, 0}, {0, 0, 0}, {254, 255, 1}};
  for (const Kind& kind : kinds)
    for (const Mode& m : modes)
      for (const auto& bright : brights) {
        const std::vector<uint32_t> rows = draw(kind.draw, m.mode, m.param, bright, false);
        const std::vector<uint32_t> reference = draw(kind.draw, m.mode, m.param, bright, true);
        ASSERT_EQ(rows.size(), reference.size());
        size_t differ = 0, first = 0;
        for (size_t i = 0; i < rows.size(); ++i)
          if (rows[i] != reference[i] && !differ++) first = i;
        EXPECT_EQ(differ, 0u) << kind.name << ", mode " << m.mode << " param " << m.param
                              << ", brightness " << bright[0] << "/" << bright[1] << "/"
                              << bright[2] << ": first at " << first % 320 << "," << first / 320
                              << std::hex << " " << rows[first] << " for " << reference[first];
      }
  // The draws did draw: the backdrop alone differs from a keyed copy.
  const int none[3] = {255, 255, 255};
  // If every draw drew nothing, both paths would agree trivially; this shows the plain keyed
  // sprite changes the picture.
  EXPECT_NE(draw([] {}, KIT_BLEND_NONE, 0, none, false),
            draw(kinds[0].draw, KIT_BLEND_NONE, 0, none, false));
}

using KitShapes = DrawFixture;

TEST_F(KitShapes, CirclesAndOvals) {
  // Radius 3 reaches the four axis points 3 away and fills the centre; (13, 13) is about 4.2 away.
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
  // Radii 5 and 2: x spans 45 to 55 on the centre row, y reaches 52 and no further.
  KitDrawEllipse(50, 50, 5, 2, 0xff00ff00u, 1);
  EXPECT_EQ(px(55, 50), GREEN);
  EXPECT_EQ(px(45, 50), GREEN);
  EXPECT_EQ(px(50, 52), GREEN);
  EXPECT_EQ(px(50, 53), 0u);
  EXPECT_EQ(px(56, 50), 0u);

  KitClearDrawTarget();
  // Radius 0 in outline lights the centre alone; negative radii draw nothing in either shape.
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
    // A pixel blended twice would go from 0 to 128 and then about 191 per channel, so one value
    // over all lit pixels means one blend each.
    KitSetBlendMode(KIT_BLEND_ALPHA, 128);
    // The box from (93, 93) to (108, 101) has its right edge at x 107 and its top at y 93, where
    // the 7 by 7 checks below look.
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
  // The 4x4 outline is its 16 pixels less the 4 inside: 12.
  EXPECT_EQ(lit_pixels().size(), 12u);
  EXPECT_EQ(px(3, 4), 0u);
  KitClearDrawTarget();
  KitDrawRectangle(6, 7, 2, 3, 0xffffffffu, 1);  // reversed: nothing
  // The line lights both end points; the point at x -1 falls off the picture.
  KitDrawLineSegment(0, 0, 3, 3, 0xff00ff00u, 1);
  KitDrawPoint(-1, 0, 0xffffffffu);
  KitDrawPoint(319, 239, 0xff0000ffu);
  EXPECT_EQ(lit_pixels(), (std::vector<std::string>{"0,0", "1,1", "2,2", "3,3", "319,239"}));
}

TEST_F(KitShapes, AModeChangeResetsTheClipButNotOneSetAfterIt) {
  KitSetClipArea(0, 0, 10, 10);
  // The mode change drops the earlier clip, so the whole 640x480 picture fills.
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
  // -5 clamps to 0 and 300 to 255; the alpha byte is 0xff in both.
  EXPECT_EQ(KitMakeColour(-5, 300, 17), 0xff00ff11u);
}

TEST_F(KitShapes, ScreenCopyIsAnImageOfThePicture) {
  KitDrawRectangle(10, 10, 20, 20, 0xffff0000u, 1);
  KitDrawPoint(0, 0, 0xff00ff00u);
  // Drawn opaque at (1, 1), the 320x240 copy moves everything one pixel down and right: the green
  // point to (1, 1), the red box's 10 to 19 span to 11 to 20.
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
  // A 1x1 clip and additive blend with 0, which adds nothing, would hide the text if text honoured
  // them.
  KitSetClipArea(0, 0, 1, 1);
  KitSetBlendMode(KIT_BLEND_ADD, 0);
  KitDrawText(4, 4, "ABC", 0xffffffffu);
  EXPECT_GT(lit_pixels().size(), 10u);
  // Null and empty strings are drawn only to show the call returns; nothing is checked after them.
  KitDrawText(4, 4, nullptr, 0xffffffffu);
  KitDrawText(4, 4, "", 0xffffffffu);
}

}  // namespace
