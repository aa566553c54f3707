#include "kit/kit_draw.h"
#include "kit/kit_internal.h"
#include "kit/kit_pixel.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

// Drawing goes into the picture in memory, so a window and the headless
// backend produce the same pixels. Images go through our own nearest-
// neighbour blitter (plain, mirrored, stretched, rotated and scaled);
// points, lines and boxes through SDL's software renderer on the same
// surface; circles and ovals are rasterised here as spans, which SDL lacks.
// Blend, brightness and clip are state that stays until changed.

namespace {

// The visible part of one row of a scaled or turned image: n pixels from
// column bx0 + first, whose first sample lies at (u, v) in 16.16.
struct RowSpan {
  int64_t u, v;
  int64_t first, n;
};

struct DrawState {
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* target = nullptr;
  int generation = -1;
  int blend_mode = KIT_BLEND_NONE;
  int blend_param = 0;
  int bright_r = 255, bright_g = 255, bright_b = 255;
  bool clip_on = false;
  SDL_Rect clip{0, 0, 0, 0};
  bool sdl_images = false;
  bool reference_pixels = false;
  std::vector<uint32_t> samples;  // a row of scaled or turned samples
  std::vector<RowSpan> spans;     // the rows of a scaled or turned image
  uint32_t shape_colour = 0xff000000u;  // of the last prepare_shape, brightness applied
  // Textures of the SDL image path, by image handle (handles are never
  // reused, so an entry can only go stale, never show another image).
  struct Textures {
    SDL_Texture* keyed = nullptr;
    SDL_Texture* opaque = nullptr;
  };
  std::unordered_map<int, Textures> textures;
  TTF_Font* font = nullptr;
  bool font_tried = false;
};
DrawState g_draw;

int clamp255(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

void drop_textures() {
  for (auto& entry : g_draw.textures) {
    if (entry.second.keyed) SDL_DestroyTexture(entry.second.keyed);
    if (entry.second.opaque) SDL_DestroyTexture(entry.second.opaque);
  }
  g_draw.textures.clear();
}

void apply_renderer_clip() {
  if (!g_draw.renderer) return;
  if (g_draw.clip_on) {
    SDL_Rect r = g_draw.clip;
    if (r.w <= 0 || r.h <= 0) r = SDL_Rect{-1, -1, 0, 0};  // empty: draws nothing
    SDL_RenderSetClipRect(g_draw.renderer, &r);
  } else {
    SDL_RenderSetClipRect(g_draw.renderer, nullptr);
  }
}

// The software renderer for the current picture, made anew when the screen
// service replaces the surface (a mode change).
SDL_Surface* target() {
  SDL_Surface* s = kit_screen_surface();
  if (!s) return nullptr;
  if (s != g_draw.target || kit_screen_generation() != g_draw.generation) {
    drop_textures();
    if (g_draw.renderer) SDL_DestroyRenderer(g_draw.renderer);
    g_draw.renderer = SDL_CreateSoftwareRenderer(s);
    g_draw.target = s;
    g_draw.generation = kit_screen_generation();
    // A new screen mode starts with the whole picture as the draw area: a
    // clip left by the other mode's views would hide all of it.
    g_draw.clip_on = false;
    apply_renderer_clip();
  }
  return s;
}

// The drawable area: the clip rectangle within the picture.
bool drawable_area(const SDL_Surface* s, int* x0, int* y0, int* x1, int* y1) {
  *x0 = 0;
  *y0 = 0;
  *x1 = s->w;
  *y1 = s->h;
  if (g_draw.clip_on) {
    *x0 = std::max(*x0, g_draw.clip.x);
    *y0 = std::max(*y0, g_draw.clip.y);
    *x1 = std::min<int64_t>(*x1, static_cast<int64_t>(g_draw.clip.x) + g_draw.clip.w);
    *y1 = std::min<int64_t>(*y1, static_cast<int64_t>(g_draw.clip.y) + g_draw.clip.h);
  }
  return *x0 < *x1 && *y0 < *y1;
}

// ---- pixel arithmetic -------------------------------------------------------

// The ink of the draw now under way: blend and brightness are fixed while an
// image is drawn, so the row loops are chosen once and test nothing of it
// per pixel.
Ink current_ink() {
  Ink ink;
  ink.blend = g_draw.blend_mode == KIT_BLEND_ALPHA ? INK_ALPHA
              : g_draw.blend_mode == KIT_BLEND_ADD ? INK_ADD
                                                   : INK_COPY;
  ink.param = static_cast<uint32_t>(g_draw.blend_param);
  ink.red = static_cast<uint32_t>(g_draw.bright_r);
  ink.green = static_cast<uint32_t>(g_draw.bright_g);
  ink.blue = static_cast<uint32_t>(g_draw.bright_b);
  ink.bright = ink.red != 255 || ink.green != 255 || ink.blue != 255;
  return ink;
}

// The reference: the formulas as written, with their divisions, one pixel
// at a time and every state tested per pixel. The tests hold the row loops
// against it (kit_draw_use_reference_pixels).
struct PixelOp {
  int mode;   // KIT_BLEND_NONE, _ALPHA or _ADD
  int param;  // 0..255
  int br, bg, bb;
  bool modulate;
};

PixelOp current_op() {
  PixelOp op;
  op.mode = g_draw.blend_mode;
  op.param = g_draw.blend_param;
  op.br = g_draw.bright_r;
  op.bg = g_draw.bright_g;
  op.bb = g_draw.bright_b;
  op.modulate = op.br != 255 || op.bg != 255 || op.bb != 255;
  return op;
}

// alpha: src x p/255 + dst x (1 - p/255); additive: dst + src x p/255,
// saturated; brightness scales the source channels first.
inline void put_pixel(uint32_t* dst, uint32_t src, const PixelOp& op) {
  int sr = (src >> 16) & 0xff, sg = (src >> 8) & 0xff, sb = src & 0xff;
  if (op.modulate) {
    sr = sr * op.br / 255;
    sg = sg * op.bg / 255;
    sb = sb * op.bb / 255;
  }
  if (op.mode == KIT_BLEND_ALPHA) {
    uint32_t d = *dst;
    int dr = (d >> 16) & 0xff, dg = (d >> 8) & 0xff, db = d & 0xff;
    int p = op.param, q = 255 - op.param;
    sr = sr * p / 255 + dr * q / 255;
    sg = sg * p / 255 + dg * q / 255;
    sb = sb * p / 255 + db * q / 255;
  } else if (op.mode == KIT_BLEND_ADD) {
    uint32_t d = *dst;
    int p = op.param;
    sr = std::min(255, static_cast<int>((d >> 16) & 0xff) + sr * p / 255);
    sg = std::min(255, static_cast<int>((d >> 8) & 0xff) + sg * p / 255);
    sb = std::min(255, static_cast<int>(d & 0xff) + sb * p / 255);
  }
  *dst = 0xff000000u | static_cast<uint32_t>(sr) << 16 | static_cast<uint32_t>(sg) << 8 |
         static_cast<uint32_t>(sb);
}

// ---- the image blitter ------------------------------------------------------

struct Source {
  const uint8_t* base;  // top-left pixel of the cell
  int pitch;            // bytes per row
  int w, h;
};

bool image_source(int image, Source* src) {
  if (image == 0 || image == -1) return false;
  SDL_Rect cell;
  SDL_Surface* s = kit_image_surface(image, &cell);
  if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888 || cell.w <= 0 || cell.h <= 0)
    return false;
  if (cell.x < 0 || cell.y < 0 || cell.x + cell.w > s->w || cell.y + cell.h > s->h) return false;
  src->base = static_cast<const uint8_t*>(s->pixels) + cell.y * s->pitch + cell.x * 4;
  src->pitch = s->pitch;
  src->w = cell.w;
  src->h = cell.h;
  return true;
}

inline const uint32_t* source_row(const Source& src, int64_t v) {
  return reinterpret_cast<const uint32_t*>(src.base + v * src.pitch);
}

inline uint32_t source_pixel(const Source& src, int u, int v) { return source_row(src, v)[u]; }

inline bool is_key(uint32_t p) { return (p & 0x00ffffffu) == 0; }

constexpr int64_t ONE = 65536;  // 1.0 in the 16.16 source steps

// Where the samples of one screen row come from, sample i of the row: a run
// of a source row, forward or backward (plain and mirrored copies, scale 1
// without a turn, and the buffer of sample_span), or one colour (filled
// shapes).
struct ForwardRun {
  const uint32_t* first;
  uint32_t operator()(int64_t i) const { return first[i]; }
};
struct BackwardRun {
  const uint32_t* first;
  uint32_t operator()(int64_t i) const { return first[-i]; }
};

// One row of n pixels in one ink. Keyed, a colour-key sample leaves the
// destination as it was: picked by a mask, not a branch, since the edges of
// a sprite make such a branch unpredictable, and so the compiler may do
// several pixels at once.
template <int BLEND, bool BRIGHT, bool KEYED, class Samples>
void ink_row(uint32_t* out, int64_t n, const Samples& samples_in, const Ink& ink_in) {
  // Copies: the picture's stores cannot change them, so they stay in registers.
  const Samples samples = samples_in;
  const Ink ink = ink_in;
  for (int64_t i = 0; i < n; ++i) {
    uint32_t s = samples(i);
    uint32_t d = out[i];
    uint32_t c = ink_pixel<BLEND, BRIGHT>(s, d, ink);
    if constexpr (KEYED) {
      uint32_t shown = 0u - static_cast<uint32_t>((s & 0x00ffffffu) != 0);
      c = (c & shown) | (d & ~shown);
    }
    out[i] = c;
  }
}

// The row loop of the draw's ink; chosen per row, never per pixel.
template <class Samples>
void ink_span(uint32_t* out, int64_t n, const Samples& samples, const Ink& ink, bool keyed) {
  switch ((ink.blend * 2 + (ink.bright ? 1 : 0)) * 2 + (keyed ? 1 : 0)) {
    case 0: ink_row<INK_COPY, false, false>(out, n, samples, ink); break;
    case 1: ink_row<INK_COPY, false, true>(out, n, samples, ink); break;
    case 2: ink_row<INK_COPY, true, false>(out, n, samples, ink); break;
    case 3: ink_row<INK_COPY, true, true>(out, n, samples, ink); break;
    case 4: ink_row<INK_ALPHA, false, false>(out, n, samples, ink); break;
    case 5: ink_row<INK_ALPHA, false, true>(out, n, samples, ink); break;
    case 6: ink_row<INK_ALPHA, true, false>(out, n, samples, ink); break;
    case 7: ink_row<INK_ALPHA, true, true>(out, n, samples, ink); break;
    case 8: ink_row<INK_ADD, false, false>(out, n, samples, ink); break;
    case 9: ink_row<INK_ADD, false, true>(out, n, samples, ink); break;
    case 10: ink_row<INK_ADD, true, false>(out, n, samples, ink); break;
    case 11: ink_row<INK_ADD, true, true>(out, n, samples, ink); break;
  }
}

// The reference row: the sample at (u + i du, v + i dv) in 16.16, through
// put_pixel.
void reference_span(uint32_t* out, int64_t n, int64_t u, int64_t v, int64_t du, int64_t dv,
                    const Source& src, bool keyed, const PixelOp& op) {
  for (int64_t i = 0; i < n; ++i, u += du, v += dv) {
    uint32_t p = source_pixel(src, static_cast<int>(u >> 16), static_cast<int>(v >> 16));
    if (keyed && is_key(p)) continue;
    put_pixel(&out[i], p, op);
  }
}

// Unscaled, unrotated: pixel (x + u, y + v) shows source (u, v), or (w-1-u, v)
// mirrored.
void blit_plain(int x, int y, const Source& src, bool keyed, bool mirror) {
  SDL_Surface* s = target();
  int x0, y0, x1, y1;
  if (!s || !drawable_area(s, &x0, &y0, &x1, &y1)) return;
  int64_t left = std::max<int64_t>(x, x0), right = std::min<int64_t>(int64_t{x} + src.w, x1);
  int64_t top = std::max<int64_t>(y, y0), bottom = std::min<int64_t>(int64_t{y} + src.h, y1);
  if (left >= right || top >= bottom) return;
  const Ink ink = current_ink();
  const int64_t n = right - left;
  const int64_t first = mirror ? src.w - 1 - (left - x) : left - x;  // source column of left
  for (int64_t dy = top; dy < bottom; ++dy) {
    const uint32_t* row = source_row(src, dy - y);
    uint32_t* out =
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + dy * s->pitch) + left;
    if (g_draw.reference_pixels)
      reference_span(out, n, first * ONE, (dy - y) * ONE, mirror ? -ONE : ONE, 0, src, keyed,
                     current_op());
    else if (mirror)
      ink_span(out, n, BackwardRun{row + first}, ink, keyed);
    else
      ink_span(out, n, ForwardRun{row + first}, ink, keyed);
  }
}

// A step through the source in 16.16, with its reciprocal for the span
// arithmetic of every row of a draw.
struct Step {
  int64_t step;
  double inverse;  // 1 / |step|, or 0 for no step
};

Step make_step(int64_t step) {
  return Step{step, step == 0 ? 0.0 : 1.0 / static_cast<double>(step < 0 ? -step : step)};
}

// The steps i >= 0 for which start + i * step stays in 0..limit - 1, as the
// half-open interval [*first, *last) cut to [0, count).
void span_within(int64_t start, const Step& s, int64_t limit, int64_t count, int64_t* first,
                 int64_t* last) {
  int64_t lo = 0, hi = count;
  const int64_t step = s.step;
  if (step == 0) {
    if (start < 0 || start >= limit) hi = 0;
  } else if (step > 0) {
    // Most rows start or end inside the source: no division for that end.
    if (start < 0)  // start + i step >= 0
      lo = floor_div(-start + step - 1, step, s.inverse);
    if (start + (count - 1) * step > limit - 1)  // start + i step <= limit - 1
      hi = std::min(hi, floor_div(limit - 1 - start, step, s.inverse) + 1);
  } else {
    int64_t up = -step;
    if (start > limit - 1) lo = floor_div(start - (limit - 1) + up - 1, up, s.inverse);
    if (start - (count - 1) * up < 0) hi = std::min(hi, floor_div(start, up, s.inverse) + 1);
  }
  *first = lo;
  *last = std::max(lo, hi);
}

// The samples of the last scaled or turned row, kept for the next row of
// the same draw: an unturned image enlarged shows each source row on several
// screen rows, sampled alike.
struct RowSamples {
  uint32_t* buffer;  // room for a row of the picture
  bool kept = false;
  int64_t u = 0, row = 0, n = 0;
};

// One row of samples from the source, stepping (u, v) in 16.16 fixed point;
// every sample is known to lie inside the source. Unturned images keep to one
// source row, and at scale 1 to a run of it: (u + i * 1.0) >> 16 is
// (u >> 16) + i. Other rows are sampled into a buffer first, so the ink loops
// always read a run.
void sample_span(uint32_t* out, int64_t n, int64_t u, int64_t v, int64_t du, int64_t dv,
                 const Source& src, bool keyed, const Ink& ink, RowSamples* kept) {
  if (g_draw.reference_pixels) {
    reference_span(out, n, u, v, du, dv, src, keyed, current_op());
    return;
  }
  if (dv == 0 && (du == ONE || du == -ONE)) {
    const uint32_t* first = source_row(src, v >> 16) + (u >> 16);
    if (du == ONE)
      ink_span(out, n, ForwardRun{first}, ink, keyed);
    else
      ink_span(out, n, BackwardRun{first}, ink, keyed);
    return;
  }
  uint32_t* samples = kept->buffer;
  if (dv == 0) {
    const int64_t row = v >> 16;
    if (!kept->kept || kept->u != u || kept->row != row || kept->n != n) {
      const uint32_t* line = source_row(src, row);
      for (int64_t i = 0; i < n; ++i) samples[i] = line[(u + i * du) >> 16];
      *kept = RowSamples{samples, true, u, row, n};
    }
  } else {
    for (int64_t i = 0; i < n; ++i)
      samples[i] = source_row(src, (v + i * dv) >> 16)[(u + i * du) >> 16];
  }
  ink_span(out, n, ForwardRun{samples}, ink, keyed);
}

// The general case. The destination pixel centre d maps back to the source
// point  anchor + R(-angle) (d - at) / scale  (in source pixels, edges at
// whole numbers); mirroring reflects the source about the anchor's column,
// so the anchor stays where it is. Positive angles turn clockwise on screen
// (y grows downward).
void blit_affine(double at_x, double at_y, double anchor_u, double anchor_v, double scale_x,
                 double scale_y, double angle, const Source& src, bool keyed, bool mirror) {
  SDL_Surface* s = target();
  int x0, y0, x1, y1;
  if (!s || !drawable_area(s, &x0, &y0, &x1, &y1)) return;
  if (!std::isfinite(at_x) || !std::isfinite(at_y) || !std::isfinite(scale_x) ||
      !std::isfinite(scale_y) || !std::isfinite(angle) || !std::isfinite(anchor_u) ||
      !std::isfinite(anchor_v))
    return;
  if (std::fabs(scale_x) < 1e-9 || std::fabs(scale_y) < 1e-9) return;
  constexpr double FIXED = 65536.0;
  // Sample space before the reflection: u' = 2a - u, in whole source columns.
  const double mirror_axis = std::floor(2.0 * anchor_u);
  const double u_min = mirror ? mirror_axis - src.w : 0.0;
  const double u_max = mirror ? mirror_axis : static_cast<double>(src.w);
  double c = std::cos(angle), sn = std::sin(angle);
  // Bounding box of the four corners on screen.
  double min_x = 1e300, max_x = -1e300, min_y = 1e300, max_y = -1e300;
  for (int corner = 0; corner < 4; ++corner) {
    double u = (corner & 1) ? u_max : u_min, v = (corner & 2) ? src.h : 0.0;
    double ox = (u - anchor_u) * scale_x, oy = (v - anchor_v) * scale_y;
    double sx = at_x + ox * c - oy * sn, sy = at_y + ox * sn + oy * c;
    min_x = std::min(min_x, sx);
    max_x = std::max(max_x, sx);
    min_y = std::min(min_y, sy);
    max_y = std::max(max_y, sy);
  }
  double fx0 = std::max<double>(x0, std::floor(min_x)), fx1 = std::min<double>(x1, std::ceil(max_x));
  double fy0 = std::max<double>(y0, std::floor(min_y)), fy1 = std::min<double>(y1, std::ceil(max_y));
  if (!(fx0 < fx1) || !(fy0 < fy1)) return;
  int bx0 = static_cast<int>(fx0), bx1 = static_cast<int>(fx1);
  int by0 = static_cast<int>(fy0), by1 = static_cast<int>(fy1);
  const double du_x = c / scale_x, dv_x = -sn / scale_y;
  if (std::fabs(du_x) > 1e6 || std::fabs(dv_x) > 1e6) return;
  int64_t du = round_to_int(du_x * FIXED);
  const int64_t dv = round_to_int(dv_x * FIXED);
  if (mirror) du = -du;
  const int64_t width = static_cast<int64_t>(src.w) << 16, height = static_cast<int64_t>(src.h) << 16;
  const int64_t count = bx1 - bx0;
  const Step u_step = make_step(du), v_step = make_step(dv);
  const Ink ink = current_ink();
  if (g_draw.samples.size() < static_cast<size_t>(count)) g_draw.samples.resize(count);
  if (g_draw.spans.size() < static_cast<size_t>(by1 - by0)) g_draw.spans.resize(by1 - by0);
  // First where every row starts and which of it shows, then the pixels:
  // the rows' arithmetic does not wait on one another that way.
  RowSpan* spans = g_draw.spans.data();
  const double rx = bx0 + 0.5 - at_x;
  for (int dy = by0; dy < by1; ++dy) {
    RowSpan& span = spans[dy - by0];
    span.n = 0;
    double ry = dy + 0.5 - at_y;
    double u0 = anchor_u + (rx * c + ry * sn) / scale_x;
    double v0 = anchor_v + (-rx * sn + ry * c) / scale_y;
    if (!(std::fabs(u0) < 1e9 && std::fabs(v0) < 1e9)) continue;
    int64_t u = round_to_int(u0 * FIXED);
    int64_t v = round_to_int(v0 * FIXED);
    // Column k shows source column 2a - 1 - k: in 16.16, u' = (2a << 16) - 1 - u.
    if (mirror) u = (static_cast<int64_t>(mirror_axis) << 16) - 1 - u;
    int64_t ua, ub, va, vb;
    span_within(u, u_step, width, count, &ua, &ub);
    span_within(v, v_step, height, count, &va, &vb);
    int64_t first = std::max(ua, va), last = std::min(ub, vb);
    if (first >= last) continue;
    span = RowSpan{u + first * du, v + first * dv, first, last - first};
  }
  RowSamples kept{g_draw.samples.data()};
  for (int dy = by0; dy < by1; ++dy) {
    const RowSpan& span = spans[dy - by0];
    if (span.n == 0) continue;
    uint32_t* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + dy * s->pitch) +
                    bx0 + span.first;
    sample_span(out, span.n, span.u, span.v, du, dv, src, keyed, ink, &kept);
  }
}

// ---- the SDL image path (kept for the draw benchmark's comparison) -----------

SDL_Texture* texture_for(int image, const Source& src, bool keyed) {
  DrawState::Textures& t = g_draw.textures[image];
  SDL_Texture*& slot = keyed ? t.keyed : t.opaque;
  if (slot) return slot;
  slot = SDL_CreateTexture(g_draw.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                           src.w, src.h);
  if (!slot) return nullptr;
  std::vector<uint32_t> pixels(static_cast<size_t>(src.w) * src.h);
  for (int v = 0; v < src.h; ++v)
    for (int u = 0; u < src.w; ++u) {
      uint32_t p = source_pixel(src, u, v) | 0xff000000u;
      if (keyed && is_key(p)) p = 0;
      pixels[static_cast<size_t>(v) * src.w + u] = p;
    }
  SDL_UpdateTexture(slot, nullptr, pixels.data(), src.w * 4);
  return slot;
}

void sdl_image(int image, const Source& src, bool keyed, const SDL_FRect& dst, double angle,
               const SDL_FPoint* centre, bool mirror) {
  if (!target() || !g_draw.renderer) return;
  // SDL turns a rotated copy through a temporary surface of the scaled size;
  // keep absurd scales from asking for gigabytes.
  if (!std::isfinite(angle) || !(std::fabs(dst.w) <= 4096 && std::fabs(dst.h) <= 4096) ||
      !(std::fabs(dst.x) < 1e6 && std::fabs(dst.y) < 1e6))
    return;
  SDL_Texture* tex = texture_for(image, src, keyed);
  if (!tex) return;
  SDL_BlendMode mode = keyed ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
  int alpha = 255;
  if (g_draw.blend_mode == KIT_BLEND_ALPHA) {
    mode = SDL_BLENDMODE_BLEND;
    alpha = g_draw.blend_param;
  } else if (g_draw.blend_mode == KIT_BLEND_ADD) {
    mode = SDL_BLENDMODE_ADD;
    alpha = g_draw.blend_param;
  }
  SDL_SetTextureBlendMode(tex, mode);
  SDL_SetTextureAlphaMod(tex, static_cast<Uint8>(alpha));
  SDL_SetTextureColorMod(tex, static_cast<Uint8>(g_draw.bright_r),
                         static_cast<Uint8>(g_draw.bright_g), static_cast<Uint8>(g_draw.bright_b));
  // SDL's plain and stretched copies are faster than its turning one.
  if (angle == 0.0 && !mirror)
    SDL_RenderCopyF(g_draw.renderer, tex, nullptr, &dst);
  else
    SDL_RenderCopyExF(g_draw.renderer, tex, nullptr, &dst, angle * (180.0 / 3.14159265358979323846),
                      centre, mirror ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

// ---- shapes -------------------------------------------------------------------

// Sets the renderer's colour and blend for a shape; false when nothing can draw.
bool prepare_shape(uint32_t colour) {
  if (!target() || !g_draw.renderer) return false;
  int r = (colour >> 16) & 0xff, g = (colour >> 8) & 0xff, b = colour & 0xff;
  r = r * g_draw.bright_r / 255;
  g = g * g_draw.bright_g / 255;
  b = b * g_draw.bright_b / 255;
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  int a = 255;
  if (g_draw.blend_mode == KIT_BLEND_ALPHA) {
    mode = SDL_BLENDMODE_BLEND;
    a = g_draw.blend_param;
  } else if (g_draw.blend_mode == KIT_BLEND_ADD) {
    mode = SDL_BLENDMODE_ADD;
    a = g_draw.blend_param;
  }
  SDL_SetRenderDrawBlendMode(g_draw.renderer, mode);
  SDL_SetRenderDrawColor(g_draw.renderer, static_cast<Uint8>(r), static_cast<Uint8>(g),
                         static_cast<Uint8>(b), static_cast<Uint8>(a));
  g_draw.shape_colour = 0xff000000u | static_cast<uint32_t>(r) << 16 |
                        static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b);
  return true;
}

struct SolidColour {
  uint32_t colour;
  uint32_t operator()(int64_t) const { return colour; }
};

// A filled rectangle in the colour of prepare_shape, clipped, through the ink
// rows: the pixels of SDL's fills (the same formulas), without its division
// per blended pixel or its command queue per call. The reference pixels keep
// SDL's fill for the tests to compare.
void fill_rect(int x, int y, int w, int h) {
  if (g_draw.reference_pixels) {
    SDL_Rect r{x, y, w, h};
    SDL_RenderFillRect(g_draw.renderer, &r);
    return;
  }
  SDL_Surface* s = g_draw.target;
  int x0, y0, x1, y1;
  if (!drawable_area(s, &x0, &y0, &x1, &y1)) return;
  int64_t left = std::max<int64_t>(x, x0), right = std::min<int64_t>(int64_t{x} + w, x1);
  int64_t top = std::max<int64_t>(y, y0), bottom = std::min<int64_t>(int64_t{y} + h, y1);
  if (left >= right || top >= bottom) return;
  Ink ink = current_ink();
  ink.bright = false;  // the shape colour is already scaled
  for (int64_t dy = top; dy < bottom; ++dy) {
    uint32_t* out =
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + dy * s->pitch) + left;
    ink_span(out, right - left, SolidColour{g_draw.shape_colour}, ink, false);
  }
}

// One horizontal run of pixels.
void span(int x_left, int x_right, int y) {
  if (x_right < x_left) return;
  fill_rect(x_left, y, x_right - x_left + 1, 1);
}

// Half the width of row dy of an oval with radii rx, ry: the largest dx in
// 0..rx with (dx / (rx + 1/2))^2 + (dy / (ry + 1/2))^2 <= 1, or -1 when the
// row is outside. The half-pixel margin rounds the shape the way the
// midpoint rule does, without lone pixels at the four extremes.
int64_t half_width(int64_t rx, int64_t ry, int64_t dy) {
  if (dy < -ry || dy > ry) return -1;
  using Wide = __int128;
  const Wide a = 2 * rx + 1, b = 2 * ry + 1;
  const Wide limit = a * a * b * b - Wide{2 * dy} * (2 * dy) * a * a;
  auto fits = [&](int64_t d) { return Wide{2 * d} * (2 * d) * b * b <= limit; };
  int64_t dx = static_cast<int64_t>(
      std::sqrt(static_cast<long double>(limit)) / (2.0L * static_cast<long double>(b)));
  if (dx > rx) dx = rx;
  if (dx < 0) dx = 0;
  while (dx > 0 && !fits(dx)) --dx;
  while (dx < rx && fits(dx + 1)) ++dx;
  return dx;
}

// Ovals and circles as spans, so blending touches every pixel once. The
// outline of a row runs from just beyond the narrower neighbour row to the
// row's own edge, which keeps it closed without drawing a pixel twice.
void oval(int cx, int cy, int rx, int ry, uint32_t colour, int fill) {
  if (rx < 0 || ry < 0) return;
  // Far beyond any picture: keeps the arithmetic of half_width exact.
  constexpr int MAX_RADIUS = 1 << 28;
  rx = std::min(rx, MAX_RADIUS);
  ry = std::min(ry, MAX_RADIUS);
  SDL_Surface* s = target();
  int x0, y0, x1, y1;
  if (!s || !drawable_area(s, &x0, &y0, &x1, &y1) || !prepare_shape(colour)) return;
  int64_t top = std::max<int64_t>(-static_cast<int64_t>(ry), int64_t{y0} - cy);
  int64_t bottom = std::min<int64_t>(ry, int64_t{y1} - 1 - cy);
  // Each row's half width is worked out once, and handed on as the
  // neighbour of the next row's outline.
  int64_t above = half_width(rx, ry, top - 1), here = half_width(rx, ry, top);
  for (int64_t dy = top; dy <= bottom; ++dy) {
    const int64_t h = here, below = half_width(rx, ry, dy + 1);
    const int64_t inner = std::min(above, below);
    above = here;
    here = below;
    if (h < 0) continue;
    int64_t left = std::max<int64_t>(int64_t{cx} - h, x0 - 1);
    int64_t right = std::min<int64_t>(int64_t{cx} + h, x1);
    int y = static_cast<int>(cy + dy);
    if (fill) {
      span(static_cast<int>(left), static_cast<int>(right), y);
      continue;
    }
    int64_t lo = std::min(inner + 1, h);
    if (lo <= 0) {
      span(static_cast<int>(left), static_cast<int>(right), y);
    } else {
      span(static_cast<int>(left), static_cast<int>(std::min<int64_t>(int64_t{cx} - lo, x1)), y);
      span(static_cast<int>(std::max<int64_t>(int64_t{cx} + lo, x0 - 1)), static_cast<int>(right), y);
    }
  }
}

TTF_Font* kit_font() {
  if (g_draw.font_tried) return g_draw.font;
  g_draw.font_tried = true;
  if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
  // Unifont covers the Japanese texts of the system messages at 16 pixels.
  static const char* const paths[] = {
      "/usr/share/fonts/opentype/unifont/unifont_jp.otf",
      "/usr/share/fonts/opentype/unifont/unifont.otf",
      "/usr/share/fonts/truetype/unifont/unifont.ttf",
  };
  for (const char* path : paths) {
    g_draw.font = TTF_OpenFont(path, 16);
    if (g_draw.font) break;
  }
  return g_draw.font;
}

}  // namespace

// ---- kit operations -----------------------------------------------------------

uint32_t KitMakeColour(int red, int green, int blue) {
  return 0xff000000u | (static_cast<uint32_t>(clamp255(red)) << 16) |
         (static_cast<uint32_t>(clamp255(green)) << 8) | static_cast<uint32_t>(clamp255(blue));
}

void KitClearDrawTarget() {
  SDL_Surface* s = target();
  if (!s) return;
  // The whole picture, whatever clip the renderer left on the surface.
  SDL_SetClipRect(s, nullptr);
  SDL_FillRect(s, nullptr, 0xff000000u);
}

void KitDrawImage(int x, int y, int image, int flag) {
  Source src;
  if (!image_source(image, &src)) return;
  if (g_draw.sdl_images) {
    SDL_FRect dst{static_cast<float>(x), static_cast<float>(y), static_cast<float>(src.w),
                  static_cast<float>(src.h)};
    sdl_image(image, src, flag != 0, dst, 0.0, nullptr, false);
    return;
  }
  blit_plain(x, y, src, flag != 0, false);
}

void KitDrawImageMirrored(int x, int y, int image, int flag) {
  Source src;
  if (!image_source(image, &src)) return;
  if (g_draw.sdl_images) {
    SDL_FRect dst{static_cast<float>(x), static_cast<float>(y), static_cast<float>(src.w),
                  static_cast<float>(src.h)};
    sdl_image(image, src, flag != 0, dst, 0.0, nullptr, true);
    return;
  }
  blit_plain(x, y, src, flag != 0, true);
}

void KitDrawImageRotated(int x, int y, double scale, double angle, int image, int flag,
                         int turn) {
  Source src;
  if (!image_source(image, &src)) return;
  if (g_draw.sdl_images) {
    float w = static_cast<float>(src.w * scale), h = static_cast<float>(src.h * scale);
    SDL_FRect dst{x - w / 2, y - h / 2, w, h};
    sdl_image(image, src, flag != 0, dst, angle, nullptr, turn != 0);
    return;
  }
  blit_affine(x, y, src.w / 2.0, src.h / 2.0, scale, scale, angle, src, flag != 0, turn != 0);
}

void KitDrawImageRotatedAbout(int x, int y, int px, int py, double scale, double angle,
                              int image, int flag, int turn) {
  Source src;
  if (!image_source(image, &src)) return;
  if (g_draw.sdl_images) {
    // SDL mirrors inside the destination box: put the mirrored pivot there.
    double mpx = turn ? src.w - px : px;
    SDL_FRect dst{static_cast<float>(x - mpx * scale), static_cast<float>(y - py * scale),
                  static_cast<float>(src.w * scale), static_cast<float>(src.h * scale)};
    SDL_FPoint centre{static_cast<float>(mpx * scale), static_cast<float>(py * scale)};
    sdl_image(image, src, flag != 0, dst, angle, &centre, turn != 0);
    return;
  }
  blit_affine(x, y, px, py, scale, scale, angle, src, flag != 0, turn != 0);
}

void KitDrawImageStretched(int x1, int y1, int x2, int y2, int image, int flag) {
  Source src;
  if (!image_source(image, &src)) return;
  if (x1 == x2 || y1 == y2) return;
  if (g_draw.sdl_images && x2 > x1 && y2 > y1) {
    SDL_FRect dst{static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2 - x1),
                  static_cast<float>(y2 - y1)};
    sdl_image(image, src, flag != 0, dst, 0.0, nullptr, false);
    return;
  }
  // The far corner is exclusive; reversed corners show the image flipped.
  double sx = static_cast<double>(x2 - x1) / src.w, sy = static_cast<double>(y2 - y1) / src.h;
  blit_affine(x1, y1, 0.0, 0.0, sx, sy, 0.0, src, flag != 0, false);
}

void KitDrawPoint(int x, int y, uint32_t colour) {
  if (!prepare_shape(colour)) return;
  SDL_RenderDrawPoint(g_draw.renderer, x, y);
}

void KitDrawLineSegment(int x1, int y1, int x2, int y2, uint32_t colour, int thickness) {
  if (!prepare_shape(colour)) return;
  SDL_RenderDrawLine(g_draw.renderer, x1, y1, x2, y2);
}

void KitDrawRectangle(int x1, int y1, int x2, int y2, uint32_t colour, int fill) {
  if (x2 <= x1 || y2 <= y1) return;
  if (!prepare_shape(colour)) return;
  int64_t w = int64_t{x2} - x1, h = int64_t{y2} - y1;
  if (w > 1 << 24 || h > 1 << 24) return;
  int iw = static_cast<int>(w), ih = static_cast<int>(h);
  if (fill) {
    fill_rect(x1, y1, iw, ih);
    return;
  }
  // The outline as four runs that share no pixel, so a blended outline
  // blends each pixel once.
  fill_rect(x1, y1, iw, 1);
  if (ih > 1) fill_rect(x1, y2 - 1, iw, 1);
  if (ih > 2) {
    fill_rect(x1, y1 + 1, 1, ih - 2);
    if (iw > 1) fill_rect(x2 - 1, y1 + 1, 1, ih - 2);
  }
}

void KitDrawCircleShape(int x, int y, int radius, uint32_t colour, int fill) {
  oval(x, y, radius, radius, colour, fill);
}

void KitDrawEllipse(int x, int y, int rx, int ry, uint32_t colour, int fill) {
  oval(x, y, rx, ry, colour, fill);
}

void KitSetBlendMode(int mode, int param) {
  // Unknown modes draw as none.
  g_draw.blend_mode = (mode == KIT_BLEND_ALPHA || mode == KIT_BLEND_ADD) ? mode : KIT_BLEND_NONE;
  g_draw.blend_param = clamp255(param);
}

void KitSetBrightness(int red, int green, int blue) {
  g_draw.bright_r = clamp255(red);
  g_draw.bright_g = clamp255(green);
  g_draw.bright_b = clamp255(blue);
}

void KitSetClipArea(int x1, int y1, int x2, int y2) {
  target();  // first: a new picture would drop the area set here
  g_draw.clip_on = true;
  // Corners far outside any picture are pulled in, so the size fits an int.
  constexpr int FAR = 1 << 24;
  x1 = std::clamp(x1, -FAR, FAR);
  y1 = std::clamp(y1, -FAR, FAR);
  x2 = std::clamp(x2, -FAR, FAR);
  y2 = std::clamp(y2, -FAR, FAR);
  int w = x2 - x1, h = y2 - y1;
  if (w <= 0 || h <= 0) w = h = 0;  // an empty area draws nothing
  g_draw.clip = SDL_Rect{x1, y1, w, h};
  apply_renderer_clip();
}

void KitResetClipArea() {
  target();
  g_draw.clip_on = false;
  apply_renderer_clip();
}

void KitDrawText(int x, int y, const char* utf8, uint32_t colour) {
  SDL_Surface* s = target();
  if (!s || !utf8 || !*utf8) return;
  TTF_Font* font = kit_font();
  if (!font) return;
  SDL_Color c{static_cast<Uint8>((colour >> 16) & 0xff), static_cast<Uint8>((colour >> 8) & 0xff),
              static_cast<Uint8>(colour & 0xff), 255};
  // Solid rendering: no smoothing, so the pixels are the same everywhere.
  SDL_Surface* text = TTF_RenderUTF8_Solid(font, utf8, c);
  if (!text) return;
  SDL_Rect at{x, y, text->w, text->h};
  SDL_SetClipRect(s, nullptr);  // system messages are never clipped
  SDL_BlitSurface(text, nullptr, s, &at);
  SDL_FreeSurface(text);
}

int KitCopyScreenToImage() {
  SDL_Surface* s = target();
  if (!s) return -1;
  SDL_Surface* copy = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!copy) return -1;
  return kit_image_register_surface(copy);
}

// Decodes UTF-8; malformed bytes come out as U+FFFD.
static std::vector<uint32_t> decode_utf8(const char* text) {
  std::vector<uint32_t> out;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  while (p && *p) {
    uint32_t c = *p;
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0) {
      out.push_back(0xfffd);
      ++p;
      continue;
    }
    c &= extra == 0 ? 0x7f : extra == 1 ? 0x1f : extra == 2 ? 0x0f : 0x07;
    ++p;
    bool ok = true;
    for (int i = 0; i < extra; ++i, ++p) {
      if ((*p & 0xc0) != 0x80) {
        ok = false;
        break;
      }
      c = c << 6 | (*p & 0x3f);
    }
    out.push_back(ok ? c : 0xfffd);
  }
  return out;
}

bool kit_draw_font_covers(const char* utf8) {
  TTF_Font* font = kit_font();
  if (!font || !utf8) return false;
  for (uint32_t c : decode_utf8(utf8))
    if (!TTF_GlyphIsProvided32(font, c)) return false;
  return true;
}

void kit_draw_use_sdl_images(int on) {
  if (!on) drop_textures();
  g_draw.sdl_images = on != 0;
}

void kit_draw_use_reference_pixels(int on) { g_draw.reference_pixels = on != 0; }

void kit_draw_reset_state() {
  g_draw.blend_mode = KIT_BLEND_NONE;
  g_draw.blend_param = 0;
  g_draw.bright_r = g_draw.bright_g = g_draw.bright_b = 255;
  g_draw.clip_on = false;
  apply_renderer_clip();
}

void kit_draw_get_state(int* mode, int* param, int* r, int* g, int* b) {
  if (mode) *mode = g_draw.blend_mode;
  if (param) *param = g_draw.blend_param;
  if (r) *r = g_draw.bright_r;
  if (g) *g = g_draw.bright_g;
  if (b) *b = g_draw.bright_b;
}
