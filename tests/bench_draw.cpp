// Drawing speed: one frame of 3000 mixed draw commands at 320x240 through
// the queue and the kit, on the kit's own blitter and on SDL's software
// renderer, plus single sprites of each kind and the floor's full-screen
// strips under brightness and blending. The "fps" counter is frames (or
// sprites) per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "drawing/floor.h"
#include "frame/draw_queue.h"
#include "frame/game_state.h"
#include "frame/graphics.h"
#include "frame/math.h"
#include "frame/pacing.h"
#include "kit/kit.h"
#include "kit/kit_internal.h"

namespace {

struct Lcg {
  uint32_t state = 12345;
  int next(int n) {
    state = state * 1664525u + 1013904223u;
    return static_cast<int>((state >> 8) % static_cast<uint32_t>(n));
  }
};

// 32x32 sprites with a round opaque body and a black (keyed) surround.
std::vector<int> make_sprites() {
  std::vector<int> images;
  for (int k = 0; k < 8; ++k) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        int dx = x - 16, dy = y - 16;
        uint32_t p = dx * dx + dy * dy < 15 * 15 ? 0xff000000u | (0x203040u * (k + 1) + x * 4 + y)
                                                 : 0xff000000u;
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] = p;
      }
    images.push_back(kit_image_register_surface(s));
  }
  return images;
}

struct Kit {
  Kit() {
    KitSetBackend(KIT_BACKEND_HEADLESS);
    KitSetScreenMode(320, 240, 32, 60);
    KitInit();
    kit_draw_reset_state();
    init_draw_queue();
    images = make_sprites();
  }
  ~Kit() {
    kit_draw_use_sdl_images(0);
    KitDeleteAllImages();
    KitShutdown();
  }
  std::vector<int> images;
};

// A third plain (half of them mirrored), a third scaled as the projected
// sprites are, a third scaled and rotated; one in ten of all blended, and a
// few shapes. Positions in 1/8 pixel over the whole picture and a margin.
void queue_mixed_frame(const std::vector<int>& images) {
  Lcg rng;
  clear_draw_queue();
  for (int i = 0; i < DRAW_QUEUE_CAPACITY; ++i) {
    int image = images[rng.next(static_cast<int>(images.size()))];
    int x = (rng.next(360) - 20) * 8, y = (rng.next(280) - 20) * 8;
    int layer = 100 + rng.next(960);
    int depth = 40 + rng.next(900);
    double scale = 0.5 + rng.next(150) / 100.0;
    double angle = rng.next(360);
    int blend = rng.next(10) == 0;
    switch (i % 20) {
      case 0:
        queue_box(layer, x, y, x + 64, y + 48, static_cast<int>(0xff80ff80u), 1, depth, 0);
        break;
      case 1:
        queue_circle(layer, x, y, 80, static_cast<int>(0xffffff00u), 0, depth, 0);
        break;
      default:
        switch (i % 3) {
          case 0:
            if (blend)
              queue_blended_sprite(layer, x, y, image, 1, i & 1, depth, 128, 2, 0);
            else
              queue_sprite(layer, x, y, image, 1, i & 1, depth, 0);
            break;
          case 1:
            if (blend)
              queue_blended_pivot_sprite(layer, x, y, 128, 128, scale, 0.0, image, 1, 0, depth, 160,
                                         1, 0);
            else
              queue_pivot_sprite(layer, x, y, 128, 128, scale, 0.0, image, 1, 0, depth, 0);
            break;
          default:
            queue_rotated_sprite(layer, x, y, scale, angle, image, 1, i & 1, depth, 0);
            break;
        }
    }
  }
}

void BM_MixedFrame(benchmark::State& state) {
  Kit kit;
  kit_draw_use_sdl_images(static_cast<int>(state.range(0)));
  g_split_view = 0;
  queue_mixed_frame(kit.images);
  for (auto _ : state) {
    KitClearDrawTarget();
    // The flush sorts the keys in place; sorting them again is the same work
    // a fresh frame does.
    flush_draw_queue();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                             benchmark::Counter::kIsRate);
  state.SetLabel(state.range(0) ? "SDL renderer" : "own blitter");
}
BENCHMARK(BM_MixedFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One 32x32 sprite: 0 plain, 1 scaled 1.5, 2 rotated 30 degrees and scaled.
void BM_Sprite(benchmark::State& state) {
  Kit kit;
  kit_draw_use_sdl_images(static_cast<int>(state.range(0)));
  int kind = static_cast<int>(state.range(1));
  int image = kit.images[0];
  int n = 0;
  for (auto _ : state) {
    int x = 40 + (n & 127), y = 40 + ((n >> 7) & 127);
    ++n;
    switch (kind) {
      case 0:
        KitDrawImage(x, y, image, 1);
        break;
      case 1:
        KitDrawImageRotatedAbout(x, y, 16, 16, 1.5, 0.0, image, 1, 0);
        break;
      default:
        KitDrawImageRotated(x, y, 1.5, 0.5236, image, 1, 0);
        break;
    }
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                             benchmark::Counter::kIsRate);
  static const char* const kinds[] = {"plain", "scaled", "rotated"};
  state.SetLabel(std::string(state.range(0) ? "SDL renderer, " : "own blitter, ") + kinds[kind]);
}
BENCHMARK(BM_Sprite)->ArgsProduct({{0, 1}, {0, 1, 2}});

// The floor's work: 220 strips of 512x1 pixels (keyed, a black pixel in
// every 16) laid from row 20 to the bottom of the picture by render_floor,
// under the floor's brightness: 0 alone, 1 with alpha 128 over the picture,
// 2 with additive 96.
void BM_FloorStrips(benchmark::State& state) {
  Kit kit;
  const int saved_ceiling = g_ceiling_y, saved_vanish = g_vanish_x;
  for (int set = 0; set < FLOOR_STRIP_SETS; ++set)
    for (int row = 0; row < FLOOR_STRIP_ROWS; ++row) {
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 512, 1, 32, SDL_PIXELFORMAT_ARGB8888);
      uint32_t* p = static_cast<uint32_t*>(s->pixels);
      for (int x = 0; x < 512; ++x)
        p[x] = x % 16 == 5 ? 0xff000000u
                           : 0xff000000u | (0x304050u * (set + 1) + (x ^ row) * 0x010203u);
      g_floor_strips[set][row] = kit_image_register_surface(s);
    }
  build_depth_table();
  g_ceiling_y = -1;
  g_vanish_x = 160;
  g_floor_rgb[0] = 200;
  g_floor_rgb[1] = 180;
  g_floor_rgb[2] = 160;
  static const int modes[][2] = {{KIT_BLEND_NONE, 0}, {KIT_BLEND_ALPHA, 128}, {KIT_BLEND_ADD, 96}};
  const int kind = static_cast<int>(state.range(0));
  KitClearDrawTarget();
  KitDrawRectangle(0, 0, 320, 240, 0xff406080u, 1);
  int phase = 0;
  for (auto _ : state) {
    KitSetBlendMode(modes[kind][0], modes[kind][1]);
    render_floor(phase % 48, 20, phase % 40, 0, 0);
    KitSetBlendMode(KIT_BLEND_NONE, 0);
    ++phase;
  }
  g_ceiling_y = saved_ceiling;
  g_vanish_x = saved_vanish;
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                             benchmark::Counter::kIsRate);
  static const char* const kinds[] = {"brightness", "brightness and alpha",
                                      "brightness and additive"};
  state.SetLabel(kinds[kind]);
}
BENCHMARK(BM_FloorStrips)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
