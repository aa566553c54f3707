// Drawing helpers of the stand-in image maker: an RGB canvas, simple shapes,
// a small built-in 5x7 pixel font and a 24-bit BMP writer. Black (0) is the
// game's transparent colour, so every visible pixel here avoids it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The stand-in data tools share these helpers with the tests; the namespace
// keeps their short names away from the game's.
namespace stand_in {

using Rgb = uint32_t;  // 0xRRGGBB

constexpr Rgb rgb(int r, int g, int b) {
  return (static_cast<Rgb>(r & 255) << 16) | (static_cast<Rgb>(g & 255) << 8) | static_cast<Rgb>(b & 255);
}
// Never pure black: the game would draw such a pixel as transparent.
Rgb visible(Rgb colour);
Rgb shade(Rgb colour, int percent);     // scaled brightness, kept visible
Rgb hue_colour(int hue, int light);     // hue in degrees, light 0..100

struct Canvas {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;

  Canvas(int w, int h);
  void set(int x, int y, Rgb colour);
  Rgb get(int x, int y) const;
  // Shapes, clipped to the canvas and to the clip rectangle when set.
  void fill_rect(int x, int y, int w, int h, Rgb colour);
  void frame_rect(int x, int y, int w, int h, Rgb colour);
  void fill_ellipse(int x, int y, int w, int h, Rgb colour);  // inscribed in the box
  void fill_diamond(int x, int y, int w, int h, Rgb colour);
  void line(int x1, int y1, int x2, int y2, Rgb colour);
  void clip_to(int x, int y, int w, int h);
  void no_clip();

 private:
  int clip_x0_ = 0, clip_y0_ = 0, clip_x1_ = 0, clip_y1_ = 0;
  bool clipped_ = false;
};

// The 5x7 pattern of a glyph code 0..57; bit 4 of a row is the leftmost
// pixel. Unknown codes are blank.
const uint8_t* glyph_pattern(int code);
// The glyph code of a character (blank when absent).
int glyph_code_of(char c);

// Draws a glyph scaled by (sx, sy) at (x, y); with a shadow colour, a
// one-pixel drop shadow right and below.
void draw_glyph(Canvas& canvas, int x, int y, int code, int sx, int sy, Rgb colour, Rgb shadow = 0);
// A line of text in the 5x7 font at scale s (6 s pixels per character);
// returns its width.
int draw_text(Canvas& canvas, int x, int y, const std::string& text, int s, Rgb colour, Rgb shadow = 0);
int text_width(const std::string& text, int s);
// Text centred in a box, scaled down until it fits (scale >= 1).
void draw_text_centred(Canvas& canvas, int x, int y, int w, int h, const std::string& text, int max_scale,
                       Rgb colour, Rgb shadow = 0);

// Writes the canvas as an uncompressed 24-bit BMP; false on failure.
bool write_bmp(const std::string& path, const Canvas& canvas);

}  // namespace stand_in
