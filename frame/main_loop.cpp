#include "frame/main_loop.h"

#include "frame/draw_queue.h"
#include "frame/input.h"
#include "frame/math.h"
#include "frame/pacing.h"
#include "frame/reset.h"
#include "frame/scene.h"
#include "frame/settings.h"
#include "frame/sound.h"
#include "kit/kit.h"
#include "objects/draw_pass.h"
#include "objects/object.h"
#include "objects/player_hit.h"
#include "objects/special_shots.h"
#include "objects/update_pass.h"

int g_running = 1;
int g_requested_scene = SCENE_LOGO;
int g_current_scene = SCENE_NONE;
int g_frame_counter = 0;
int g_main_slot = 0;
int g_music_request = -1;
int g_course = 2;

void request_scene_reload() { g_current_scene = SCENE_NONE; }

int start_game() {
  g_running = 1;
  g_requested_scene = SCENE_LOGO;
  g_current_scene = SCENE_NONE;
  g_music_request = -1;
  KitSetWindowTitle("CometKestrelZX");
  load_config();
  apply_screen_mode();
  KitSetWindowScale(g_window_rate, -1.0);
  KitSetLogEnabled(0);
  if (KitInit() == -1) return -1;
  fit_window_rate();
  KitSetArchiveKey(CKZX_ARCHIVE_KEY);
  KitSetArchiveExtension("dat");
  KitSetAsyncLoad(0);
  KitSetDrawTarget(-2);
  KitSetVsyncWait(0);
  KitSetColourReduction(2);
  map_function_key_to_pad();
  KitSetPadDeadZone(KIT_INPUT_PAD1_KEYBOARD, 0.5);
  KitSeedRandom(KitGetMilliseconds());
  reset_frame_pacer();
  init_draw_queue();
  init_game();
  reset_game();
  g_main_slot = create_object(OBJ_LOGO, 0, 0, 0);
  if (g_main_slot < 0) g_running = 0;
  // Every stage but the two hidden ones is open from the start.
  for (int stage = 1; stage <= 27; ++stage) {
    if (stage == 19 || stage == 20 || stage > 27) continue;
    if (g_stage_clears[stage - 1] < 0) g_stage_clears[stage - 1] = 0;
  }
  g_course = 2;
  return 0;
}

void run_main_loop_pass() {
  if (g_requested_scene != g_current_scene) change_scene(g_requested_scene);
  clear_draw_queue();
  read_input();
  run_frame();
  flush_draw_queue();
  g_frame_counter = (g_frame_counter + 1) % 65536;
  end_frame();
}

void shutdown_game() {
  KitDeleteAllImages();
  release_draw_queue();
  KitShutdown();
  save_config();
}

int WinMain() {
  if (start_game() == -1) return -1;
  while (g_running) run_main_loop_pass();
  shutdown_game();
  return 0;
}

int run_frame() {
  if (g_music_request != -1) play_music(g_music_request, 0);
  update_objects();
  move_special_shots();
  test_special_shots();
  test_player_hits();
  draw_all();
  draw_mode_banner();
  return 0;
}

int end_frame() {
  update_volume_panel();
  step_bgm_fade();
  draw_message_bar();
  pace_frame();
  // The keys are those read for this frame; a release wait reads them again.
  const unsigned char* keys = g_key_state;
  int pumped = KitPumpMessages();
  if (pumped == -1 || keys[KEY_ESCAPE] == 1) {
    g_running = 0;
    return -1;
  }
  if (keys[KEY_RETURN] == 1 && (keys[KEY_RMENU] == 1 || keys[KEY_LMENU] == 1)) {
    toggle_window_mode();
    g_mode_banner_timer = 300;
  }
  // After a release wait the keys are read again, so F2 held with F1 finds
  // itself released and only F1 acts.
  if (keys[KEY_F1] == 1) step_window_rate(0);
  if (keys[KEY_F2] == 1) step_window_rate(1);
  if (keys[KEY_F11] == 1) {
    g_emulation = 1 - g_emulation;
    apply_screen_mode();
    wait_system_key_release();
    g_mode_banner_timer = 300;
  }
  // A button pressed during replay playback marks F12 in this frame's key
  // state (read_input), which ends the playback the same way.
  if (keys[KEY_F12] == 1) {
    KitDeleteAllImages();
    g_current_scene = SCENE_NONE;
    clear_objects_except(-1);
    clear_special_shots();
    return_to_title(1);
    play_music(-1, 1);
  }
  return 0;
}
