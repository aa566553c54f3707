// The replay select (which also plays the attract demos) and the developer's
// loop tester.
#include <cstdint>

#include "frame/game_state.h"
#include "frame/input.h"
#include "frame/main_loop.h"
#include "frame/replay_files.h"
#include "frame/reset.h"
#include "frame/settings.h"
#include "frame/sound.h"
#include "kit/kit_input.h"
#include "kit/kit_sound.h"
#include "objects/object.h"
#include "play/scenes.h"

namespace {

constexpr int kReplayLeaveRow = REPLAY_SLOTS;  // row 18
constexpr int kSamplesPerFrame = 735;          // 44100 / 60

// Starts the game held in g_replay as a playback, unless the load was
// refused or the header names no stage: then nothing starts (an empty or
// refused slot must not replay whatever was recorded last). True when a
// game started.
bool start_playback(bool demo) {
  if (g_replay_file_sound != -1) return false;  // the loader refused it
  const int stage = g_replay.header(REPLAY_STAGE);
  if (stage <= 0) return false;
  g_stage = stage;
  g_configured_level = g_level;  // the return to the title brings it back
  g_level = g_replay.header(REPLAY_LEVEL);
  // From its first frame the game runs with the settings it was recorded
  // with; the player's own come back with the return to the title.
  use_recorded_settings();
  // Playback is asked for before the stage starts, so that the stage takes
  // the pad reticle whatever the analog setting: the replay holds no stick.
  // The release wait keeps the state as it found it.
  g_replay_state = REPLAY_START_PLAYBACK;
  start_stage(0, 1);  // frees every object, this screen included
  wait_input_release();
  if (demo) g_lives = 0;  // the attract demo has no spare lives
  return true;
}

}  // namespace

int update_replay_select(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return 0;
  GameObject& o = g_object_pool[slot];
  fade_menu_floor(o.age);

  int buttons = g_buttons;
  bool demo = false;
  if (o.var_a >= 2) {
    load_demo_head(1);
    o.y = o.var_a - 2;
    // The demo is chosen as if by a press of the second button on its row.
    buttons = (buttons & ~(BTN_UP | BTN_DOWN)) | BTN_SHOT2;
    o.var_a = 1;
    demo = true;
  }
  if (o.var_a == 0) {
    save_or_load_replay_head(1);
    o.var_a = 1;
  }
  if (!demo) move_menu_cursor(&o.y, kReplayLeaveRow);
  if (o.y < 0 || o.y > kReplayLeaveRow) o.y = kReplayLeaveRow;

  if (o.y < kReplayLeaveRow) {
    if (buttons & BTN_SHOT2) {
      if (demo) {
        load_demo_replay(o.y);
      } else {
        save_or_load_replay(o.y, 1);
      }
      if (start_playback(demo)) return 0;
      if (demo) {
        // No demo to play: straight back to the title, whose table stays
        // untouched on disk.
        clear_objects_except(slot);
        return_to_title(1);
        o.type = 0;
        return -1;
      }
    } else if (buttons & BTN_SHOT) {
      save_or_load_replay(o.y, 0);  // repeats while held; the sound starts once
    }
  } else if (buttons & BTN_SHOT) {
    leave_sub_screen(slot);
    return -1;
  }
  if (!(buttons & (BTN_LEFT | BTN_RIGHT))) g_latch_horizontal = 0;
  if (!(buttons & BTN_SHOT)) g_latch_fire = 0;
  return 0;
}

int update_loop_tester(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return 0;
  GameObject& o = g_object_pool[slot];
  fade_menu_floor(o.age);
  o.timer += kSamplesPerFrame;
  move_menu_cursor(&o.y, 1);
  if (o.y < 0 || o.y > 1) o.y = 1;

  const int buttons = g_buttons;
  if (o.y == 0) {
    int64_t step = 1;
    if (g_key_state[KEY_LSHIFT]) step = 101;
    if (g_key_state[KEY_RSHIFT]) step += 10000;
    if (g_key_state[KEY_LSHIFT] && g_key_state[KEY_RSHIFT]) step += 1000000;
    int64_t position = o.store_c;
    if (buttons & BTN_LEFT) position -= step;
    if (buttons & BTN_RIGHT) position += step;
    if (position < 0) position = 0;
    if (position > INT32_MAX) position = INT32_MAX;
    o.store_c = static_cast<int>(position);
    if ((buttons & BTN_SHOT) && g_latch_fire == 0) {
      g_latch_fire = 1;
      KitDeleteSound(g_music_handles[0]);
      KitSetSoundLoadMode(2);
      g_music_handles[0] = KitLoadSound("music2\\QK_main.ogg", SE_BUFFERS);
      KitSetSoundPosition(g_music_handles[0], o.store_c);
      o.timer = o.store_c;
      if (g_music_handles[0] != -1) {
        g_music_request = BGM_MAIN;
        KitSetSoundLoopStart(g_music_handles[0], g_loop_points[BGM_MAIN]);
      }
    }
  } else if (buttons & BTN_SHOT) {
    leave_sub_screen(slot);
    return -1;
  }
  if (!(buttons & (BTN_LEFT | BTN_RIGHT))) g_latch_horizontal = 0;
  if (!(buttons & BTN_SHOT)) g_latch_fire = 0;
  return 0;
}
