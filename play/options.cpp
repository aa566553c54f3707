// The options screen with the key assignment, and the developer's view
// settings.
#include "frame/game_state.h"
#include "frame/input.h"
#include "frame/pacing.h"
#include "frame/settings.h"
#include "frame/sound.h"
#include "objects/object.h"
#include "play/scenes.h"

namespace {

enum OptionsRow {
  ROW_WINDOW = 0, ROW_DISPLAY = 1, ROW_INVERT = 2, ROW_CONTROL = 3, ROW_DEAD_ZONE = 4,
  ROW_CUTIN = 5, ROW_LEVEL = 6, ROW_BGM = 7, ROW_SE = 8, ROW_KEY_SHOT = 9, ROW_KEY_SHOT2 = 10,
  ROW_KEY_PAUSE = 11, ROW_OPTIONS_LEAVE = 12,
};
enum ViewRow { VIEW_PRESET = 0, VIEW_FOCAL = 1, VIEW_FAR = 2, VIEW_SPAWN = 3, VIEW_SHOT = 4,
               VIEW_LEAVE = 5 };

// -1 for a new press of left, +1 for right, 0 otherwise (the horizontal latch).
int stepped_direction() {
  const int buttons = g_buttons;
  if (!(buttons & (BTN_LEFT | BTN_RIGHT))) {
    g_latch_horizontal = 0;
    return 0;
  }
  if (g_latch_horizontal) return 0;
  g_latch_horizontal = 1;
  return (buttons & BTN_LEFT) ? -1 : 1;
}

// Left and right held: -1, +1, or 0 when both or neither are held.
int held_direction() {
  return ((g_buttons & BTN_RIGHT) ? 1 : 0) - ((g_buttons & BTN_LEFT) ? 1 : 0);
}

int clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// A stepped choice within lo..hi; true when it changed (with the cursor sound).
bool step_choice(int* value, int step, int lo, int hi) {
  if (step == 0) return false;
  const int next = clamp(*value + step, lo, hi);
  if (next == *value) return false;
  *value = next;
  play_se(SE_CURSOR);
  return true;
}

// The logical button each key row assigns.
int key_row_button(int row) {
  switch (row) {
    case ROW_KEY_SHOT: return 0;
    case ROW_KEY_SHOT2: return 1;
    case ROW_KEY_PAUSE: return 8;
    default: return -1;
  }
}

void change_display_mode(int step) {
  const int before = g_split_view;
  if (!step_choice(&g_split_view, step, 0, 2)) return;
  if (before == 0 && g_split_view == 1) {
    apply_screen_mode();
  } else if (before == 1 && g_split_view == 0) {
    // Back to one view in full screen: through the window, so the screen
    // mode is set up afresh.
    if (g_window_mode == 0) {
      g_window_mode = 1;
      apply_screen_mode();
      g_window_mode = 0;
    }
    apply_screen_mode();
  }
  // Between 1 and 2 both use the 640x480 screen: nothing more to apply.
}

void set_view_preset(int mode) {
  g_depth_mode = mode;
  if (mode == 0) {
    g_focal_depth = 20;
    g_far_clip = 500;
    g_spawn_depth = 400;
    g_shot_z_speed = 20;
    g_base_scroll_speed = 3;
  } else {
    g_focal_depth = 30;
    g_far_clip = 200;
    g_spawn_depth = 200;
    g_shot_z_speed = 2;
    g_base_scroll_speed = 1;
  }
  play_se(SE_CURSOR);
}

// Held left lowers while above lo, held right raises while below hi.
void hold_adjust(int* value, int lo, int hi) {
  if ((g_buttons & BTN_LEFT) && *value > lo) --*value;
  if ((g_buttons & BTN_RIGHT) && *value < hi) ++*value;
}

}  // namespace

void dedupe_key_binding(int k) {
  if (k < 0 || k >= LOGICAL_BUTTONS) return;
  const int bit = g_config[CONFIG_BUTTON_MAP + k];
  for (int j = 0; j < LOGICAL_BUTTONS; ++j)
    if (j != k && g_config[CONFIG_BUTTON_MAP + j] == bit) g_config[CONFIG_BUTTON_MAP + j] = 0;
}

int update_options_menu(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return 0;
  GameObject& o = g_object_pool[slot];
  fade_menu_floor(o.age);
  move_menu_cursor(&o.y, ROW_OPTIONS_LEAVE);
  if (o.y < 0 || o.y > ROW_OPTIONS_LEAVE) o.y = ROW_OPTIONS_LEAVE;

  const int step = stepped_direction();
  const int held = held_direction();
  switch (o.y) {
    case ROW_WINDOW:
      // 1 window, 0 full screen: left goes toward the window.
      if (step == -1 && g_window_mode == 0) {
        g_window_mode = 1;
        play_se(SE_CURSOR);
        apply_screen_mode();
      } else if (step == 1 && g_window_mode == 1) {
        g_window_mode = 0;
        play_se(SE_CURSOR);
        apply_screen_mode();
      }
      break;
    case ROW_DISPLAY: change_display_mode(step); break;
    case ROW_INVERT: step_choice(&g_reticle_invert, step, 0, 1); break;
    case ROW_CONTROL: step_choice(&g_analog_control, step, 0, 1); break;
    case ROW_DEAD_ZONE: g_analog_dead_zone = clamp(g_analog_dead_zone + held, 1, 100); break;
    case ROW_CUTIN: step_choice(&g_cutin_mode, step, 0, 2); break;
    case ROW_LEVEL:
      if (step != 0) {
        // A level of 3 from the settings file comes back into 0..2.
        step_choice(&g_level, step, 0, 2);
        g_configured_level = g_level;
      }
      break;
    case ROW_BGM:
      if (g_buttons & (BTN_LEFT | BTN_RIGHT)) {
        g_bgm_volume = clamp(g_bgm_volume + held, 0, 255);
        g_bgm_master = g_bgm_master_target = g_bgm_master_max;  // ends any fade
        apply_bgm_volume(g_bgm_volume);
      }
      break;
    case ROW_SE:
      if (g_buttons & (BTN_LEFT | BTN_RIGHT)) {
        g_se_volume = clamp(g_se_volume + held, 0, 255);
        apply_se_volume();
      }
      break;
    case ROW_KEY_SHOT:
    case ROW_KEY_SHOT2:
    case ROW_KEY_PAUSE: {
      const int bit = get_first_pressed_button();
      const int logical = key_row_button(o.y);
      if (bit != -1 && logical >= 0) {
        g_config[CONFIG_BUTTON_MAP + logical] = bit;
        dedupe_key_binding(logical);
      }
      break;
    }
    case ROW_OPTIONS_LEAVE: break;
  }

  const bool key_row = key_row_button(o.y) >= 0;
  if ((o.y == ROW_OPTIONS_LEAVE && (g_buttons & BTN_SHOT)) ||
      (!key_row && (g_buttons & BTN_SHOT2))) {
    leave_sub_screen(slot);
    return -1;
  }
  return 0;
}

int update_view_settings(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return 0;
  GameObject& o = g_object_pool[slot];
  fade_menu_floor(o.age);
  move_menu_cursor(&o.y, VIEW_LEAVE);
  if (o.y < 0 || o.y > VIEW_LEAVE) o.y = VIEW_LEAVE;

  const int step = stepped_direction();
  switch (o.y) {
    case VIEW_PRESET:
      if (step == -1 && g_depth_mode == 1) set_view_preset(0);
      if (step == 1 && g_depth_mode == 0) set_view_preset(1);
      break;
    case VIEW_FOCAL: hold_adjust(&g_focal_depth, 0, 1000); break;
    case VIEW_FAR: hold_adjust(&g_far_clip, 0, 1000); break;
    case VIEW_SPAWN: hold_adjust(&g_spawn_depth, 0, 1000); break;
    case VIEW_SHOT: hold_adjust(&g_shot_z_speed, 1, 30); break;
    case VIEW_LEAVE:
      if (g_buttons & BTN_SHOT) {
        leave_sub_screen(slot);
        return -1;
      }
      break;
  }
  return 0;
}
