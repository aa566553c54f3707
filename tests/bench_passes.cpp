// One frame of the update and draw passes with a full pool of 300 moving,
// projected, shadowed sprites over the floor, at 320x240, the queue flushed
// into the picture. Reports frames per second.
#include <benchmark/benchmark.h>

#include "frame/draw_queue.h"
#include "frame/game_state.h"
#include "frame/graphics.h"
#include "frame/main_loop.h"
#include "frame/math.h"
#include "frame/scene.h"
#include "objects/create.h"
#include "objects/draw_pass.h"
#include "objects/object.h"
#include "objects/update_pass.h"
#include "tests/support/harness.h"

namespace {

// The sprite types of the benchmark: bullets and enemies of the common image
// set, all drawn projected with a ground shadow.
constexpr int SPRITE_TYPES[] = {OBJ_BULLET_LARGE_A, OBJ_BULLET_LARGE_B, OBJ_BULLET_LARGE_C,
                                OBJ_BULLET_SMALL_A};

void place_sprite(int slot) {
  GameObject& o = g_object_pool[slot];
  init_game_object(o);
  int type = SPRITE_TYPES[slot % 4];
  o.type = type;
  o.graphic = type;
  o.hit_shape = SHAPE_CIRCLE;
  o.age = 1;
  o.x = 160 + (slot * 37) % 2240;
  o.y = 400 + (slot * 53) % 1500;
  o.z = 60 + (slot * 3) % 840;
  o.layer = 1100 - o.z;
  o.rotation = slot;
  o.vx = slot % 2 == 0 ? 8 : -8;
  o.vz = -4;
}

// Moves every sprite a step nearer, wrapping back into the distance, and
// brings back any that a routine freed.
void move_sprites() {
  for (int slot = 0; slot < OBJECT_POOL_SIZE; ++slot) {
    GameObject& o = g_object_pool[slot];
    if (o.type == 0) place_sprite(slot);
    o.x += o.vx;
    if (o.x < 0 || o.x > 2560) o.vx = -o.vx;
    o.z += o.vz;
    if (o.z < 45) o.z = 890;
    o.rotation = (o.rotation + 5) % 360;
  }
}

void BM_FullPoolFrame(benchmark::State& state) {
  Harness harness;
  if (harness.start() != 0) {
    state.SkipWithError("the kit did not start");
    return;
  }
  harness.run_frames(1);
  change_scene(SCENE_STAGE21);  // the bullets' images and the floor strips
  if (g_graphics[OBJ_BULLET_LARGE_A].frames[0] <= 0) {
    state.SkipWithError("no stand-in images (run make-data and set CKZX_DATA)");
    return;
  }
  build_depth_table();  // normally built by the game's start-up
  clear_objects_except(-1);
  // A horizon a play scene has: every sprite on the ground side casts its
  // shadow.
  g_horizon_y = 150;
  g_shadow_factor = (240 - g_horizon_y) / 130.0;
  for (int slot = 0; slot < OBJECT_POOL_SIZE; ++slot) place_sprite(slot);
  // The floor object would take a slot of the 300; its command is queued by
  // hand so that the floor and the shadows' blend bracket are drawn too.
  for (auto _ : state) {
    clear_draw_queue();
    move_sprites();
    update_objects();
    queue_floor(10, 0, g_horizon_y, g_frame_counter % 40, 0);
    queue_blend_state(11, BLEND_ALPHA, 128);
    queue_blend_state(13, BLEND_NONE, 0);
    draw_all();
    flush_draw_queue();
    g_frame_counter = (g_frame_counter + 1) % 65536;
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                             benchmark::Counter::kIsRate);
  state.counters["commands"] = g_draw_count;
  clear_objects_except(-1);
}
BENCHMARK(BM_FullPoolFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
