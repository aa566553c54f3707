// A headless kit with an empty 320x240 (or 640x480) picture for drawing
// tests, and small images made from rows of letters.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/kit_internal.h"

// '.' black (the colour key), R red, G green, B blue, W white, Y yellow,
// M magenta, C cyan, O orange (200, 50, 0).
inline uint32_t letter_colour(char c) {
  switch (c) {
    case 'R': return 0xffff0000u;
    case 'G': return 0xff00ff00u;
    case 'B': return 0xff0000ffu;
    case 'W': return 0xffffffffu;
    case 'Y': return 0xffffff00u;
    case 'M': return 0xffff00ffu;
    case 'C': return 0xff00ffffu;
    case 'O': return 0xffc83200u;
    default: return 0xff000000u;
  }
}

// Registers an image whose rows are given as letters; the handle, or -1.
inline int make_test_image(const std::vector<std::string>& rows) {
  int h = static_cast<int>(rows.size()), w = h ? static_cast<int>(rows[0].size()) : 0;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] =
          letter_colour(rows[y][x]);
  return kit_image_register_surface(s);
}

// A solid image of one colour.
inline int make_solid_image(int w, int h, uint32_t colour) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return -1;
  SDL_FillRect(s, nullptr, colour | 0xff000000u);
  return kit_image_register_surface(s);
}

class DrawFixture : public ::testing::Test {
 protected:
  void start(int width, int height) {
    KitSetBackend(KIT_BACKEND_HEADLESS);
    ASSERT_EQ(KitSetScreenMode(width, height, 32, 60), 0);
    KitSetPixelDoubling(0);
    ASSERT_EQ(KitInit(), 0);
    kit_draw_reset_state();
    KitClearDrawTarget();
  }
  void SetUp() override { start(320, 240); }
  void TearDown() override {
    kit_draw_reset_state();
    kit_draw_use_sdl_images(0);
    KitDeleteAllImages();
    KitShutdown();
    KitSetScreenMode(320, 240, 32, 60);
  }
  static uint32_t px(int x, int y) {
    int w = 0, h = 0;
    const uint32_t* p = KitGetPicture(&w, &h);
    if (!p || x < 0 || y < 0 || x >= w || y >= h) return 0xdeadbeefu;
    return p[y * w + x] & 0x00ffffffu;
  }
  // Every pixel of the picture that is not black, as "x,y" strings.
  static std::vector<std::string> lit_pixels() {
    int w = 0, h = 0;
    const uint32_t* p = KitGetPicture(&w, &h);
    std::vector<std::string> out;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (p[y * w + x] & 0x00ffffffu) out.push_back(std::to_string(x) + "," + std::to_string(y));
    return out;
  }
};

// Channel-wise comparison within a tolerance (blending rounds).
inline bool near_colour(uint32_t a, uint32_t b, int tolerance) {
  for (int shift = 0; shift <= 16; shift += 8) {
    int ca = (a >> shift) & 0xff, cb = (b >> shift) & 0xff;
    if (ca - cb > tolerance || cb - ca > tolerance) return false;
  }
  return true;
}
