// A started game with an empty pool and no homing shots, for driving the
// player, the shots, the spawners and the hit tests routine by routine. The
// graphic table is restored after each test.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "frame/game_state.h"
#include "frame/graphics.h"
#include "frame/main_loop.h"
#include "frame/sound.h"
#include "kit/kit.h"
#include "objects/object.h"
#include "objects/special_shots.h"
#include "tests/support/harness.h"

class PlayFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(h_.start(), 0);
    // Copies of both graphic tables taken before any test changes them, so that TearDown can put
    // them back even after set_size or direct edits.
    std::memcpy(saved_graphics_, g_graphics, sizeof saved_graphics_);
    std::memcpy(saved_shot_graphics_, g_shot_graphics, sizeof saved_shot_graphics_);
    clear_objects_except(-1);
    clear_special_shots();
    // The object list is emptied along with the pool, so it holds only the keys that make pushes
    // during the test.
    g_object_list.clear();
    g_lock_target = -1;
    g_lock_timer = 0;
    g_game_state = PLAY_RUNNING;
    g_score = 0;
    g_scroll_x = g_scroll_y = g_scroll_z = 0;
    g_camera_x = g_camera_y = 0;
    g_main_slot = -1;
    // Every stage counter starts at -1.
    for (int& v : g_stage_counters.entries) v = -1;
    KitClearSoundStarts();
  }
  void TearDown() override {
    std::memcpy(g_graphics, saved_graphics_, sizeof saved_graphics_);
    std::memcpy(g_shot_graphics, saved_shot_graphics_, sizeof saved_shot_graphics_);
    clear_objects_except(-1);
    clear_special_shots();
  }
  static void set_size(int graphic, int w, int h) {
    g_graphics[graphic].width = w;
    g_graphics[graphic].height = h;
  }
  // A bare live object: no program, no contact gate, a box shape.
  static int make(int type, int x, int y, int z, int collision_class = HIT_AIR) {
    // find_free_object's slot is used as given; the object is reset, then placed with a box hit
    // shape and a zero program wait.
    int slot = find_free_object();
    GameObject& o = g_object_pool[slot];
    init_game_object(o);
    o.type = type;
    o.x = x;
    o.y = y;
    o.z = z;
    o.collision_class = collision_class;
    o.hit_shape = SHAPE_BOX;
    o.program_wait = 0;
    // Keeps g_object_list in step with the pool by adding this slot's key at its depth z.
    g_object_list.push_back(object_list_key(z, slot));
    return slot;
  }
  static void box(int slot, int x0, int y0, int x1, int y1) {
    GameObject& o = g_object_pool[slot];
    o.hit_x0 = x0;
    o.hit_y0 = y0;
    o.hit_x1 = x1;
    o.hit_y1 = y1;
  }
  // Counts the sound starts whose handle equals the effect's handle; an id outside 0 to SE_COUNT-1
  // gives 0 without indexing g_se_handles.
  static int starts_of(int sound) {
    if (sound < 0 || sound >= SE_COUNT) return 0;
    int n = 0;
    for (const KitSoundStart& s : KitGetSoundStarts()) n += s.sound == g_se_handles[sound] ? 1 : 0;
    return n;
  }
  // Counts every pool entry whose type matches, whatever slot it is in.
  static int count_of(int type) {
    int n = 0;
    for (const GameObject& o : g_object_pool) n += o.type == type ? 1 : 0;
    return n;
  }
  static GameObject& obj(int slot) { return g_object_pool[slot]; }

  Harness h_;
  GraphicEntry saved_graphics_[GRAPHIC_COUNT];
  GraphicEntry saved_shot_graphics_[SHOT_GRAPHIC_COUNT];
};
