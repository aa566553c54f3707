#include "tools/support/image_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace stand_in {

// Turns 0 into rgb(1,1,1), so a drawn colour never equals the zero that new pixels hold and that
// get returns off the canvas.
Rgb visible(Rgb colour) { return colour == 0 ? rgb(1, 1, 1) : colour; }

// Scales each channel by percent and clamps it to 0..255. For example, 0x804020 at 150 gives 192,
// 96 and 48, which is 0xC06030. At 0 every channel is 0, and visible lifts the result to
// rgb(1,1,1).
Rgb shade(Rgb colour, int percent) {
  auto ch = [&](int shift) {
    int v = static_cast<int>((colour >> shift) & 255) * percent / 100;
    return std::clamp(v, 0, 255);
  };
  return visible(rgb(ch(16), ch(8), ch(0)));
}

Rgb hue_colour(int hue, int light) {
  // Wraps any hue into 0..359, negative ones included: -30 becomes 330.
  hue = ((hue % 360) + 360) % 360;
  double h = hue / 60.0;
  double x = 1.0 - std::fabs(std::fmod(h, 2.0) - 1.0);
  double r = 0, g = 0, b = 0;
  // The integer part of h picks one of six 60-degree sectors. x is the rising or falling channel
  // within that sector. For example, hue 90 gives h 1.5 and x 0.5, so r is 0.5 and g is 1.
  switch (static_cast<int>(h)) {
    case 0: r = 1; g = x; break;
    case 1: r = x; g = 1; break;
    case 2: g = 1; b = x; break;
    case 3: g = x; b = 1; break;
    case 4: r = x; b = 1; break;
    default: r = 1; b = x; break;
  }
  // light 50 is the pure hue; below darkens, above mixes with white.
  auto mix = [&](double c) {
    // At light 50 a channel of 0.5 gives 127. At 75 it moves a quarter of the way to white, 0.5 +
    // 0.5 * 25 / 50 = 0.75, which gives 191. At 0 every channel is 0.
    double v = light <= 50 ? c * light / 50.0 : c + (1.0 - c) * (light - 50) / 50.0;
    return static_cast<int>(v * 255.0);
  };
  return visible(rgb(mix(r), mix(g), mix(b)));
}

// Pixels are row-major, y * width + x, and all start at 0.
Canvas::Canvas(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h, 0) {}

void Canvas::set(int x, int y, Rgb colour) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  // The clip rectangle is half-open: x0 and y0 are inside, x1 and y1 are not. get ignores the
  // clip.
  if (clipped_ && (x < clip_x0_ || y < clip_y0_ || x >= clip_x1_ || y >= clip_y1_)) return;
  pixels[static_cast<size_t>(y) * width + x] = colour;
}

Rgb Canvas::get(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  return pixels[static_cast<size_t>(y) * width + x];
}

// Every pixel goes through set, so parts off the canvas or outside the clip are skipped. A zero or
// negative w or h draws nothing.
void Canvas::fill_rect(int x, int y, int w, int h, Rgb colour) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) set(i, j, colour);
}

// A one-pixel border; the corners are drawn twice, and a w or h of 1 makes the strips overlap.
void Canvas::frame_rect(int x, int y, int w, int h, Rgb colour) {
  if (w <= 0 || h <= 0) return;
  fill_rect(x, y, w, 1, colour);
  fill_rect(x, y + h - 1, w, 1, colour);
  fill_rect(x, y, 1, h, colour);
  fill_rect(x + w - 1, y, 1, h, colour);
}

// A pixel is filled when its centre lies inside the ellipse. In a 4x4 box the corner pixel's
// centre is 0.75 radii off on both axes, 1.125 > 1, so the corners stay empty.
void Canvas::fill_ellipse(int x, int y, int w, int h, Rgb colour) {
  if (w <= 0 || h <= 0) return;
  double cx = x + w / 2.0, cy = y + h / 2.0, rx = w / 2.0, ry = h / 2.0;
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) {
      double dx = (i + 0.5 - cx) / rx, dy = (j + 0.5 - cy) / ry;
      if (dx * dx + dy * dy <= 1.0) set(i, j, colour);
    }
}

// The same centre test with |dx| + |dy| <= 1, which gives a diamond touching the middle of each
// side.
void Canvas::fill_diamond(int x, int y, int w, int h, Rgb colour) {
  if (w <= 0 || h <= 0) return;
  double cx = x + w / 2.0, cy = y + h / 2.0, rx = w / 2.0, ry = h / 2.0;
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i)
      if (std::fabs(i + 0.5 - cx) / rx + std::fabs(j + 0.5 - cy) / ry <= 1.0) set(i, j, colour);
}

// Stepping with one error term that covers both axes, including both endpoints. From (0,0) to
// (3,1) it sets (0,0), (1,0), (2,1), (3,1).
void Canvas::line(int x1, int y1, int x2, int y2, Rgb colour) {
  int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1, err = dx + dy;
  for (;;) {
    set(x1, y1, colour);
    if (x1 == x2 && y1 == y2) break;
    int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x1 += sx; }
    if (e2 <= dx) { err += dx; y1 += sy; }
  }
}

// The rectangle holds until no_clip, and it applies to every drawing call here, glyphs included.
void Canvas::clip_to(int x, int y, int w, int h) {
  clipped_ = true;
  clip_x0_ = x;
  clip_y0_ = y;
  clip_x1_ = x + w;
  clip_y1_ = y + h;
}

void Canvas::no_clip() { clipped_ = false; }

namespace {

// The glyph alphabet of the game's bitmap fonts: code -> character.
const char ALPHABET[61] = " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ!?.:$+-*/();][#e_urdl@ ";

// Our own 5x7 letters, one string of 7 rows per glyph code 0..57.
const char* const GLYPHS[58][7] = {
    {".....", ".....", ".....", ".....", ".....", ".....", "....."},  // blank
    {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."},  // 0
    {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."},  // 1
    {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"},  // 2
    {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."},  // 3
    {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."},  // 4
    {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."},  // 5
    {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."},  // 6
    {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."},  // 7
    {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."},  // 8
    {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."},  // 9
    {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"},  // A
    {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."},  // B
    {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."},  // C
    {"###..", "#..#.", "#...#", "#...#", "#...#", "#..#.", "###.."},  // D
    {"#####", "#....", "#....", "####.", "#....", "#....", "#####"},  // E
    {"#####", "#....", "#....", "####.", "#....", "#....", "#...."},  // F
    {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"},  // G
    {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"},  // H
    {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."},  // I
    {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."},  // J
    {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"},  // K
    {"#....", "#....", "#....", "#....", "#....", "#....", "#####"},  // L
    {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"},  // M
    {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"},  // N
    {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."},  // O
    {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."},  // P
    {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"},  // Q
    {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"},  // R
    {".####", "#....", "#....", ".###.", "....#", "....#", "####."},  // S
    {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."},  // T
    {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."},  // U
    {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."},  // V
    {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."},  // W
    {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"},  // X
    {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."},  // Y
    {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"},  // Z
    {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."},  // !
    {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."},  // ?
    {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."},  // .
    {".....", ".##..", ".##..", ".....", ".##..", ".##..", "....."},  // :
    {"..#..", ".####", "#.#..", ".###.", "..#.#", "####.", "..#.."},  // $
    {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."},  // +
    {".....", ".....", ".....", "#####", ".....", ".....", "....."},  // -
    {".....", "#.#.#", ".###.", "#####", ".###.", "#.#.#", "....."},  // *
    {".....", "....#", "...#.", "..#..", ".#...", "#....", "....."},  // /
    {"...#.", "..#..", ".#...", ".#...", ".#...", "..#..", "...#."},  // (
    {".#...", "..#..", "...#.", "...#.", "...#.", "..#..", ".#..."},  // )
    {".....", ".##..", ".##..", ".....", ".##..", ".##..", ".#..."},  // ;
    {".###.", "...#.", "...#.", "...#.", "...#.", "...#.", ".###."},  // ]
    {".###.", ".#...", ".#...", ".#...", ".#...", ".#...", ".###."},  // [
    {".#.#.", ".#.#.", "#####", ".#.#.", "#####", ".#.#.", ".#.#."},  // #
    {".....", ".....", ".###.", "#...#", "#####", "#....", ".###."},  // e
    {".....", ".....", ".....", ".....", ".....", ".....", "#####"},  // _
    {"..#..", ".###.", "#.#.#", "..#..", "..#..", "..#..", "..#.."},  // u: arrow up
    {".....", "..#..", "...#.", "#####", "...#.", "..#..", "....."},  // r: arrow right
    {"..#..", "..#..", "..#..", "..#..", "#.#.#", ".###.", "..#.."},  // d: arrow down
    {".....", "..#..", ".#...", "#####", ".#...", "..#..", "....."},  // l: arrow left
};

// Each glyph as 7 rows of 5 bits, filled by build_patterns.
uint8_t g_patterns[58][7];
bool g_patterns_ready = false;

// Bit 4 is the leftmost column, so ".###." becomes 0b01110, 14. Runs once; g_patterns_ready skips
// later calls.
void build_patterns() {
  if (g_patterns_ready) return;
  for (int g = 0; g < 58; ++g)
    for (int r = 0; r < 7; ++r) {
      uint8_t bits = 0;
      for (int c = 0; c < 5; ++c)
        if (GLYPHS[g][r][c] == '#') bits |= static_cast<uint8_t>(1 << (4 - c));
      g_patterns[g][r] = bits;
    }
  g_patterns_ready = true;
}

}  // namespace

const uint8_t* glyph_pattern(int code) {
  build_patterns();
  // Out-of-range codes fall back to code 0, the blank glyph.
  if (code < 0 || code >= 58) code = 0;
  return g_patterns[code];
}

int glyph_code_of(char c) {
  // Lowercase letters become uppercase, except e, u, r, d and l, which are looked up as they are
  // and have glyphs of their own. Characters not found among the first 58 give 0, the blank glyph.
  if (c >= 'a' && c <= 'z' && c != 'e' && c != 'u' && c != 'r' && c != 'd' && c != 'l')
    c = static_cast<char>(c - 'a' + 'A');
  for (int i = 0; i < 58; ++i)
    if (ALPHABET[i] == c) return i;
  return 0;
}

void draw_glyph(Canvas& canvas, int x, int y, int code, int sx, int sy, Rgb colour, Rgb shadow) {
  const uint8_t* rows = glyph_pattern(code);
  // The shadow pass runs first, one pixel right and down, so the glyph drawn after it covers all
  // but its lower-right edge. A shadow of 0 skips that pass.
  for (int pass = shadow ? 0 : 1; pass < 2; ++pass) {
    int off = pass == 0 ? 1 : 0;
    Rgb c = pass == 0 ? shadow : colour;
    for (int r = 0; r < 7; ++r)
      for (int col = 0; col < 5; ++col)
        if (rows[r] & (1 << (4 - col))) canvas.fill_rect(x + col * sx + off, y + r * sy + off, sx, sy, c);
  }
}

// Each character takes 5 columns plus a 1-column gap, and the gap after the last one is not
// counted: "AB" at scale 2 is 2 * 12 - 2 = 22.
int text_width(const std::string& text, int s) { return text.empty() ? 0 : static_cast<int>(text.size()) * 6 * s - s; }

int draw_text(Canvas& canvas, int x, int y, const std::string& text, int s, Rgb colour, Rgb shadow) {
  int cx = x;
  for (char c : text) {
    draw_glyph(canvas, cx, y, glyph_code_of(c), s, s, colour, shadow);
    cx += 6 * s;
  }
  // Returns the advance, which includes the trailing gap, so it is s more than text_width for
  // non-empty text.
  return cx - x;
}

void draw_text_centred(Canvas& canvas, int x, int y, int w, int h, const std::string& text, int max_scale,
                       Rgb colour, Rgb shadow) {
  int s = std::max(1, max_scale);
  while (s > 1 && (text_width(text, s) + 1 > w || 7 * s + 1 > h)) --s;
  int tw = text_width(text, s);
  draw_text(canvas, x + (w - tw) / 2, y + (h - 7 * s) / 2, text, s, colour, shadow);
}

bool write_bmp(const std::string& path, const Canvas& canvas) {
  // Each BMP row is padded to a multiple of 4 bytes, so a width of 10 gives 30 bytes, rounded to
  // 32.
  int row = (canvas.width * 3 + 3) / 4 * 4;
  uint32_t image_bytes = static_cast<uint32_t>(row) * canvas.height;
  std::vector<unsigned char> out(54 + image_bytes, 0);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<unsigned char>(v >> (8 * i));
  };
  auto put16 = [&](size_t at, uint16_t v) {
    out[at] = static_cast<unsigned char>(v);
    out[at + 1] = static_cast<unsigned char>(v >> 8);
  };
  out[0] = 'B';
  out[1] = 'M';
  put32(2, static_cast<uint32_t>(out.size()));
  // The pixels start at 54, after the 14-byte file header and the 40-byte info header. Offsets 38
  // and 42 hold the resolution in pixels per metre.
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(canvas.width));
  put32(22, static_cast<uint32_t>(canvas.height));  // bottom-up rows
  put16(26, 1);
  put16(28, 24);
  put32(34, image_bytes);
  put32(38, 2835);
  put32(42, 2835);
  for (int y = 0; y < canvas.height; ++y) {
    // A positive height means the rows are stored bottom-up, so canvas row y goes to file row
    // height - 1 - y.
    unsigned char* dst = out.data() + 54 + static_cast<size_t>(canvas.height - 1 - y) * row;
    for (int x = 0; x < canvas.width; ++x) {
      Rgb c = canvas.pixels[static_cast<size_t>(y) * canvas.width + x];
      // The bytes are written blue, green, red, lowest byte first.
      dst[3 * x] = static_cast<unsigned char>(c);
      dst[3 * x + 1] = static_cast<unsigned char>(c >> 8);
      dst[3 * x + 2] = static_cast<unsigned char>(c >> 16);
    }
  }
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    std::fprintf(stderr, "make-data: cannot write %s\n", path.c_str());
    return false;
  }
  bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  ok = std::fclose(f) == 0 && ok;
  if (!ok) std::fprintf(stderr, "make-data: cannot write %s\n", path.c_str());
  return ok;
}

}  // namespace stand_in
