// The blitter's pixel arithmetic: brightness, alpha and additive blending of
// ARGB pixels, in the integer formulas that decide every picture (a channel
// times p / 255, truncated). The row loops of the blitter run it without a
// division; the tests hold it against the formulas.
#pragma once
#include <cstdint>

// x * p / 255, truncated, for x and p in 0..255: exact over that whole range
// (v + 1 + v / 256 lies in the same multiple of 256 as v / 255 does).
constexpr uint32_t mul_div255(uint32_t x, uint32_t p) {
  uint32_t v = x * p;
  return (v + 1 + (v >> 8)) >> 8;
}

// std::llround for |x| below 2^52, inline: there x - trunc(x) is exact, so
// the halves are seen as they are.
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

// One source pixel s over the destination pixel d. Brightness scales the
// source channels first; alpha: s x p/255 + d x (255 - p)/255; additive:
// d + s x p/255, saturated. The result is opaque.
template <int BLEND, bool BRIGHT>
inline uint32_t ink_pixel(uint32_t s, uint32_t d, const Ink& ink) {
  if constexpr (BLEND == INK_COPY && !BRIGHT) {
    return s | 0xff000000u;
  } else {
    uint32_t sr = (s >> 16) & 0xff, sg = (s >> 8) & 0xff, sb = s & 0xff;
    if constexpr (BRIGHT) {
      sr = mul_div255(sr, ink.red);
      sg = mul_div255(sg, ink.green);
      sb = mul_div255(sb, ink.blue);
    }
    if constexpr (BLEND == INK_ALPHA) {
      uint32_t q = 255 - ink.param;
      sr = mul_div255(sr, ink.param) + mul_div255((d >> 16) & 0xff, q);
      sg = mul_div255(sg, ink.param) + mul_div255((d >> 8) & 0xff, q);
      sb = mul_div255(sb, ink.param) + mul_div255(d & 0xff, q);
    } else if constexpr (BLEND == INK_ADD) {
      sr = mul_div255(sr, ink.param) + ((d >> 16) & 0xff);
      sg = mul_div255(sg, ink.param) + ((d >> 8) & 0xff);
      sb = mul_div255(sb, ink.param) + (d & 0xff);
      sr = sr < 255 ? sr : 255;
      sg = sg < 255 ? sg : 255;
      sb = sb < 255 ? sb : 255;
    }
    return 0xff000000u | sr << 16 | sg << 8 | sb;
  }
}
