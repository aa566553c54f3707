// Steps for tests that walk the menus of the real game: finding screens in
// the pool, pressing keys for a frame, and the way from start-up to the
// title's menu.
#pragma once

#include <gtest/gtest.h>

#include "frame/sound.h"
#include "kit/kit.h"
#include "objects/object.h"
#include "tests/support/harness.h"

inline int find_type(int type) {
  for (int s = 0; s < OBJECT_POOL_SIZE; ++s)
    if (g_object_pool[s].type == type) return s;
  return -1;
}

inline int count_type(int type) {
  int n = 0;
  for (const GameObject& o : g_object_pool) n += o.type == type;
  return n;
}

inline int live_objects() { return OBJECT_POOL_SIZE - count_type(OBJ_NONE); }

// The screen of a type (slot 0 when there is none, with a test failure).
inline GameObject& screen_of(int type) {
  int slot = find_type(type);
  EXPECT_GE(slot, 0) << "no object of type " << type;
  return g_object_pool[slot < 0 ? 0 : slot];
}

inline bool se_started(int id) {
  for (const KitSoundStart& s : KitGetSoundStarts())
    if (s.sound == g_se_handles[id]) return true;
  return false;
}

// Holds a key for one frame and lets it go for one.
inline void press(Harness& h, int key) {
  h.hold_key(key, true);
  h.run_frames(1);
  h.hold_key(key, false);
  h.run_frames(1);
}

// From start-up to the title's menu: the logo and the course select cut
// short by the shot button, the title's wait skipped by it; then one idle
// frame, so the title has seen every key up.
inline void to_title_menu(Harness& h, int course_steps_up = 0) {
  ASSERT_EQ(h.start(), 0);
  press(h, KEY_Z);
  ASSERT_GE(find_type(OBJ_COURSE_SELECT), 0);
  for (int i = 0; i < course_steps_up; ++i) press(h, KEY_UP);
  press(h, KEY_Z);
  ASSERT_GE(find_type(OBJ_TITLE_MENU), 0);
  press(h, KEY_Z);
  ASSERT_TRUE(h.run_until(3, [] { return screen_of(OBJ_TITLE_MENU).var_a == 1; }));
  h.run_frames(1);
}

// From the title's menu down to a row and into it.
inline void open_title_row(Harness& h, int row) {
  for (int i = 0; i < row; ++i) press(h, KEY_DOWN);
  press(h, KEY_Z);
}
