// A started game with an empty pool, a player standing at the focal plane and
// a few graphic sizes set, for driving motion programs and the generic steps
// object by object. Patterns 104 to 149 are free for test programs and are
// emptied again afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "frame/game_state.h"
#include "frame/graphics.h"
#include "frame/sound.h"
#include "kit/kit.h"
#include "motion/enemy_step.h"
#include "motion/motion_program.h"
#include "motion/motion_table.h"
#include "objects/object.h"
#include "tests/support/harness.h"

class MotionFixture : public ::testing::Test {
 protected:
  static constexpr int kScratch = 120;  // a pattern nothing else uses

  void SetUp() override {
    ASSERT_EQ(h_.start(), 0);
    std::memcpy(saved_graphics_, g_graphics, sizeof saved_graphics_);
    clear_objects_except(-1);
    g_lock_target = -1;
    g_game_state = PLAY_RUNNING;
    g_score = 0;
    g_bullet_rank = 4;
    g_shot_interval = 60;
    g_scroll_x = g_scroll_y = g_scroll_z = 0;
    g_camera_x = g_camera_y = 0;
    init_game_object(g_player);
    g_player.type = OBJ_PLAYER;
    g_player.x = 1200;
    g_player.y = 900;
    g_player.z = g_focal_depth;
    set_size(OBJ_PLAYER, 160, 200);
    clear_scratch();
    KitClearSoundStarts();
  }
  void TearDown() override {
    clear_scratch();
    std::memcpy(g_graphics, saved_graphics_, sizeof saved_graphics_);
  }
  static void clear_scratch() {
    for (int p = 104; p < MOTION_PATTERNS; ++p)
      for (MotionRow& r : g_motion_table[p]) r = MotionRow{};
  }
  static void set_size(int graphic, int w, int h) {
    g_graphics[graphic].width = w;
    g_graphics[graphic].height = h;
  }
  // A plain live object of the type, with no program and nothing pending.
  static int make(int type, int x, int y, int z, int hit_shape = SHAPE_CIRCLE) {
    int slot = find_free_object();
    GameObject& o = g_object_pool[slot];
    init_game_object(o);
    o.type = type;
    o.x = x;
    o.y = y;
    o.z = z;
    o.hit_shape = hit_shape;
    o.speed = 0;
    o.accel = 0;
    o.program_wait = 0;
    o.wait_cond = WAIT_NONE;
    return slot;
  }
  static void start(int slot, int pattern, int step, int wait = 1) {
    g_object_pool[slot].program_pattern = pattern;
    g_object_pool[slot].program_step = step - 1;
    g_object_pool[slot].program_wait = wait;
  }
  static void row(int step, int opcode, int wait, int a2 = 0, int a3 = 0, int a4 = 0, int a5 = 0,
                  int a6 = 0, int a7 = 0, int a8 = 0, int a9 = 0, int a10 = 0) {
    ASSERT_EQ(set_motion_row(kScratch, step, opcode, wait, a2, a3, a4, a5, a6, a7, a8, a9, a10), 0);
  }
  // One frame of the update pass for one object: it ages, then steps.
  static int frame(int slot) {
    GameObject& o = g_object_pool[slot];
    o.age = (o.age + 1) % 65536;
    return update_enemy(slot);
  }
  static int starts_of(int sound) {
    if (sound < 0 || sound >= SE_COUNT) return 0;
    int n = 0;
    for (const KitSoundStart& s : KitGetSoundStarts()) n += s.sound == g_se_handles[sound] ? 1 : 0;
    return n;
  }
  // Live objects of a type other than the given slot.
  static int count_of(int type) {
    int n = 0;
    for (const GameObject& o : g_object_pool) n += o.type == type ? 1 : 0;
    return n;
  }
  static GameObject& obj(int slot) { return g_object_pool[slot]; }

  Harness h_;
  GraphicEntry saved_graphics_[GRAPHIC_COUNT];
};
