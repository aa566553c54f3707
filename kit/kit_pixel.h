// The blitter's pixel arithmetic: brightness, alpha and additive blending of
// ARGB pixels, in the integer formulas that decide every picture (a channel
// times p / 255, truncated). The row loops of the blitter run it without a
// division; the tests hold it against the formulas.
#pragma once
#include <cstdint>

// x * p / 255, truncated, for x and p in 0..255, by adds and shifts:
// v / 255 is v / 256 + v / 65536 + ..., and the + 1 makes up the rest for
// every v up to 255 x 255 (the tests check every pair).
constexpr uint32_t mul_div255(uint32_t x, uint32_t p) {
  uint32_t v = x * p;
  return (v + 1 + (v >> 8)) >> 8;
}

// std::llround for |x| below 2^52, without the library call: x - trunc(x)
// is exact there, so a half is seen as a half.
inline int64_t round_to_int(double x) {
  int64_t t = static_cast<int64_t>(x);
  double f = x - static_cast<double>(t);
  return t + (f >= 0.5 ? 1 : 0) - (f <= -0.5 ? 1 : 0);
}

// a / b rounded down, for b > 0 and |a| below 2^52, given inverse = 1.0 / b:
// the estimate through the reciprocal is off by a step at most, which the
// loops put right, so the result is exact without an integer division.
inline int64_t floor_div(int64_t a, int64_t b, double inverse) {
  int64_t q = static_cast<int64_t>(static_cast<double>(a) * inverse);
  while (q * b > a) --q;
  while ((q + 1) * b <= a) ++q;
  return q;
}

enum InkBlend { INK_COPY = 0, INK_ALPHA = 1, INK_ADD = 2 };

// The blend and brightness of one draw, fixed while it runs.
struct Ink {
  int blend = INK_COPY;
  bool bright = false;  // some channel below 255
  uint32_t param = 0;   // 0..255, the blend parameter
  uint32_t red = 255, green = 255, blue = 255;
};

// Each 16-bit half of v (two channels times p, each below 65536) divided by
// 255 as mul_div255 does; the halves cannot carry into each other.
constexpr uint32_t pair_div255(uint32_t v) {
  return ((v + ((v >> 8) & 0x00ff00ffu) + 0x00010001u) >> 8) & 0x00ff00ffu;
}

// Red and blue (mask 0x00ff00ff) or green (mask 0x0000ff00, moved down)
// of a pixel times p / 255, both channels in one multiplication.
constexpr uint32_t scale_rb(uint32_t c, uint32_t p) { return pair_div255((c & 0x00ff00ffu) * p); }
constexpr uint32_t scale_g(uint32_t c, uint32_t p) {
  return pair_div255(((c >> 8) & 0xffu) * p) << 8;
}

// One source pixel s over the destination pixel d. Brightness scales the
// source channels first; alpha: s x p/255 + d x (255 - p)/255; additive:
// d + s x p/255, saturated. The result is opaque.
template <int BLEND, bool BRIGHT>
inline uint32_t ink_pixel(uint32_t s, uint32_t d, const Ink& ink) {
  if constexpr (BLEND == INK_COPY && !BRIGHT) {
    return s | 0xff000000u;
  } else {
    if constexpr (BRIGHT) {
      s = mul_div255((s >> 16) & 0xff, ink.red) << 16 |
          mul_div255((s >> 8) & 0xff, ink.green) << 8 | mul_div255(s & 0xff, ink.blue);
    }
    if constexpr (BLEND == INK_ALPHA) {
      const uint32_t q = 255 - ink.param;
      // Each channel sum is at most p + q = 255: no carry between channels.
      s = scale_rb(s, ink.param) + scale_g(s, ink.param) + scale_rb(d, q) + scale_g(d, q);
    } else if constexpr (BLEND == INK_ADD) {
      const uint32_t rb = scale_rb(s, ink.param) + (d & 0x00ff00ffu);  // each half at most 510
      const uint32_t g = scale_g(s, ink.param) + (d & 0x0000ff00u);    // at most 510 << 8
      // A half of 256 or more saturates: its ninth bit spread over its low eight.
      const uint32_t rb_over = (rb >> 8) & 0x00010001u, g_over = (g >> 16) & 1u;
      s = ((rb | (rb_over * 0xffu)) & 0x00ff00ffu) | ((g | ((g_over * 0xffu) << 8)) & 0x0000ff00u);
    }
    return s | 0xff000000u;
  }
}
