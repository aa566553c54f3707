// The options screen and the view settings, driven through the real game.
#include <gtest/gtest.h>

#include <filesystem>

#include "frame/game_state.h"
#include "frame/input.h"
#include "frame/main_loop.h"
#include "frame/pacing.h"
#include "frame/settings.h"
#include "frame/sound.h"
#include "objects/object.h"
#include "play/scenes.h"
#include "tests/support/screen_steps.h"

namespace {

// The options screen object; its y is the cursor row.
GameObject& options() { return screen_of(OBJ_OPTIONS_MENU); }

// Opening options removes the title menu and makes the options object the main slot, which is the
// slot that receives input.
void to_options(Harness& h) {
  to_title_menu(h);
  open_title_row(h, TITLE_OPTIONS);
  ASSERT_GE(find_type(OBJ_OPTIONS_MENU), 0);
  EXPECT_EQ(find_type(OBJ_TITLE_MENU), -1);
  EXPECT_EQ(g_main_slot, find_type(OBJ_OPTIONS_MENU));
}

// Only presses down and relies on the wrap from row 12 back to row 0 to reach rows above the
// cursor.
void to_row(Harness& h, int row) {
  while (options().y != row) press(h, KEY_DOWN);
}

// Holds key for the given number of frames, then releases it for one frame so that the next hold
// starts as a new press.
void hold(Harness& h, int key, int frames) {
  h.hold_key(key, true);
  h.run_frames(frames);
  h.hold_key(key, false);
  h.run_frames(1);
}

TEST(Options, CursorWrapsAndSteppedRows) {
  Harness h;
  to_options(h);
  press(h, KEY_UP);
  EXPECT_EQ(options().y, 12);
  press(h, KEY_DOWN);
  EXPECT_EQ(options().y, 0);

  struct Case { int row; int* value; int start; int key; int after; bool sound; } cases[] = {
      {2, &g_reticle_invert, 0, KEY_RIGHT, 1, true},
      {2, &g_reticle_invert, 1, KEY_RIGHT, 1, false},
      {3, &g_analog_control, 1, KEY_LEFT, 0, true},
      {5, &g_cutin_mode, 2, KEY_RIGHT, 2, false},
      {5, &g_cutin_mode, 0, KEY_RIGHT, 1, true},
      {6, &g_level, 3, KEY_RIGHT, 2, true},  // a level of 3 from the file comes back
      {6, &g_level, 3, KEY_LEFT, 2, true},
      {6, &g_level, 0, KEY_LEFT, 0, false},
  };
  // Stepped rows move once per press however long the key is held. At a limit the value stays put
  // and no sound plays. A level of 3 is pulled back to 2 by either key.
  for (const Case& c : cases) {
    to_row(h, c.row);
    *c.value = c.start;
    KitClearSoundStarts();
    hold(h, c.key, 10);  // held: one step
    EXPECT_EQ(*c.value, c.after) << c.row << "/" << c.start;
    EXPECT_EQ(se_started(SE_CURSOR), c.sound) << c.row << "/" << c.start;
  }
  // Changing the level row also writes g_configured_level.
  EXPECT_EQ(g_configured_level, g_level);
}

TEST(Options, HeldRowsAndTheMusicMaster) {
  Harness h;
  to_options(h);
  to_row(h, 4);
  g_analog_dead_zone = 50;
  // The dead zone repeats while the key is held, one step per frame: 30 frames take 50 to 80, and
  // it stops at 100 going up and at 1 going down.
  hold(h, KEY_RIGHT, 30);
  EXPECT_EQ(g_analog_dead_zone, 80);
  hold(h, KEY_RIGHT, 60);
  EXPECT_EQ(g_analog_dead_zone, 100);
  // Left and right held together cancel each other, so the value stays at 100.
  h.hold_key(KEY_LEFT, true);
  h.hold_key(KEY_RIGHT, true);
  h.run_frames(10);
  h.release_all();
  h.run_frames(1);
  EXPECT_EQ(g_analog_dead_zone, 100) << "left and right together";
  hold(h, KEY_LEFT, 200);
  EXPECT_EQ(g_analog_dead_zone, 1);

  // On row 7, raising the volume stops at 255. It also sets the master and its target to the
  // maximum, which ends the running fade.
  to_row(h, 7);
  g_bgm_volume = 254;
  g_bgm_master = 40;
  g_bgm_master_target = 0;  // a fade is running
  hold(h, KEY_RIGHT, 5);
  EXPECT_EQ(g_bgm_volume, 255);
  EXPECT_EQ(g_bgm_master, g_bgm_master_max);
  EXPECT_EQ(g_bgm_master_target, g_bgm_master_max);
  to_row(h, 8);
  g_se_volume = 3;
  // The sound effect volume, starting at 3, stops at 0 after five frames of left.
  hold(h, KEY_LEFT, 5);
  EXPECT_EQ(g_se_volume, 0);
}

TEST(Options, KeyRowsAssignAnyButtonOnce) {
  Harness h;
  to_options(h);
  // Each logical button gets its own bit, 0x10 shifted by its index, so every move of a bit can be
  // traced.
  for (int n = 0; n < LOGICAL_BUTTONS; ++n) g_config[CONFIG_BUTTON_MAP + n] = 0x10 << n;
  to_row(h, 11);  // the pause button
  // Row 11 binds the pressed key to button 8. Z carries bit 0x10, so shot, which held that bit,
  // loses it.
  press(h, KEY_Z);
  EXPECT_EQ(button_map(8), 0x10);
  EXPECT_EQ(button_map(0), 0) << "shot lost its button";
  press(h, KEY_UP);
  press(h, KEY_X);  // the second button is assigned, it does not leave
  EXPECT_GE(find_type(OBJ_OPTIONS_MENU), 0);
  EXPECT_EQ(button_map(1), 0x20);
  // Binding X to shot moves bit 0x20 off button 1, while button 2 keeps its bit.
  press(h, KEY_UP);
  press(h, KEY_X);
  EXPECT_EQ(button_map(0), 0x20);
  EXPECT_EQ(button_map(1), 0);
  EXPECT_EQ(button_map(2), 0x40) << "other buttons stay";
}

TEST(Options, LeavingSavesAndReturnsToTheMenu) {
  // Both ways out are tried: Z on row 12, and X from row 3. Each must save config.dat and return
  // to the menu with var_a at 1.
  struct Case { int row; int key; } cases[] = {{12, KEY_Z}, {3, KEY_X}};
  for (const Case& c : cases) {
    Harness h;
    to_options(h);
    std::filesystem::remove("config.dat");
    to_row(h, c.row);
    g_config[CONFIG_BUTTON_MAP + 0] = 0x10;
    g_config[CONFIG_BUTTON_MAP + 1] = 0x20;
    press(h, c.key);
    EXPECT_EQ(find_type(OBJ_OPTIONS_MENU), -1) << c.row;
    ASSERT_GE(find_type(OBJ_TITLE_MENU), 0) << c.row;
    EXPECT_TRUE(std::filesystem::exists("config.dat")) << c.row;
    EXPECT_EQ(screen_of(OBJ_TITLE_MENU).var_a, 1) << "the menu without the wait";
  }
}

TEST(Options, WindowRowAndDisplayMode) {
  Harness h;
  to_options(h);
  // Row 0 starts windowed. Right switches to full screen, and the kit's window state follows; a
  // second right changes nothing.
  g_window_mode = 1;
  g_split_view = 0;
  hold(h, KEY_RIGHT, 3);
  EXPECT_EQ(g_window_mode, 0);
  EXPECT_EQ(KitGetWindowedState(), 0);
  hold(h, KEY_RIGHT, 3);
  EXPECT_EQ(g_window_mode, 0) << "already full screen";
  press(h, KEY_DOWN);
  // On row 1, right steps split view from 0 to 1 and stops at 2. Left steps it back to 0 and keeps
  // full screen.
  hold(h, KEY_RIGHT, 1);
  EXPECT_EQ(g_split_view, 1);
  hold(h, KEY_RIGHT, 1);
  hold(h, KEY_RIGHT, 1);
  EXPECT_EQ(g_split_view, 2);
  hold(h, KEY_LEFT, 1);
  hold(h, KEY_LEFT, 1);
  EXPECT_EQ(g_split_view, 0);
  EXPECT_EQ(g_window_mode, 0) << "full screen kept through the way back to one view";
  EXPECT_EQ(KitGetWindowedState(), 0);
  press(h, KEY_UP);
  hold(h, KEY_LEFT, 1);
  EXPECT_EQ(g_window_mode, 1);
  // Put back because g_split_view is a global shared with later tests.
  g_split_view = 0;
}

TEST(ViewSettings, PresetsHeldRowsAndNoSecondButtonExit) {
  Harness h;
  to_title_menu(h);
  // The view settings object is made the main slot directly, and the title menu objects are
  // removed so they take no input.
  g_main_slot = create_object(OBJ_VIEW_SETTINGS, 0, 0, 0);
  ASSERT_GE(g_main_slot, 0);
  for (GameObject& o : g_object_pool)
    if (o.type == OBJ_TITLE_MENU || o.type == OBJ_TITLE_MENU_ITEM) o.type = 0;
  h.run_frames(1);
  g_depth_mode = 0;
  // Depth mode 1 loads its preset of focal depth, far clip, shot speed and scroll speed. Going
  // back to mode 0 restores focal depth 20 and spawn depth 400.
  hold(h, KEY_RIGHT, 5);
  EXPECT_EQ(g_depth_mode, 1);
  EXPECT_EQ(g_focal_depth, 30);
  EXPECT_EQ(g_far_clip, 200);
  EXPECT_EQ(g_shot_z_speed, 2);
  EXPECT_EQ(g_base_scroll_speed, 1);
  hold(h, KEY_LEFT, 1);
  EXPECT_EQ(g_depth_mode, 0);
  EXPECT_EQ(g_focal_depth, 20);
  EXPECT_EQ(g_spawn_depth, 400);
  press(h, KEY_X);
  EXPECT_GE(find_type(OBJ_VIEW_SETTINGS), 0) << "no exit by the second button";

  struct Case { int row; int* value; int start; int key; int frames; int after; } cases[] = {
      {1, &g_focal_depth, 2, KEY_LEFT, 5, 0}, {2, &g_far_clip, 998, KEY_RIGHT, 5, 1000},
      {3, &g_spawn_depth, 10, KEY_RIGHT, 5, 15}, {4, &g_shot_z_speed, 3, KEY_LEFT, 5, 1},
      {4, &g_shot_z_speed, 28, KEY_RIGHT, 5, 30},
  };
  // Held rows step once per frame and stop at their limits: focal depth at 0, far clip at 1000 and
  // shot speed between 1 and 30. Spawn depth goes from 10 to 15 in five frames.
  for (const Case& c : cases) {
    while (screen_of(OBJ_VIEW_SETTINGS).y != c.row) press(h, KEY_DOWN);
    *c.value = c.start;
    hold(h, c.key, c.frames);
    EXPECT_EQ(*c.value, c.after) << c.row;
  }
  g_focal_depth = 40;
  g_far_clip = 1000;
  g_spawn_depth = 800;
  g_shot_z_speed = 40;
  g_base_scroll_speed = 6;
  press(h, KEY_DOWN);
  press(h, KEY_Z);
  EXPECT_EQ(find_type(OBJ_VIEW_SETTINGS), -1);
  EXPECT_GE(find_type(OBJ_TITLE_MENU), 0);
}

// Needs no harness, because it works on g_config alone. Only the given index keeps the shared bit,
// and an index outside 0 to LOGICAL_BUTTONS - 1 changes nothing.
TEST(Options, DedupeClearsEveryOtherHolder) {
  for (int n = 0; n < LOGICAL_BUTTONS; ++n) g_config[CONFIG_BUTTON_MAP + n] = 0x40;
  dedupe_key_binding(4);
  for (int n = 0; n < LOGICAL_BUTTONS; ++n)
    EXPECT_EQ(g_config[CONFIG_BUTTON_MAP + n], n == 4 ? 0x40 : 0) << n;
  dedupe_key_binding(-1);
  dedupe_key_binding(LOGICAL_BUTTONS);  // out of range: nothing
  EXPECT_EQ(g_config[CONFIG_BUTTON_MAP + 4], 0x40);
}

}  // namespace
