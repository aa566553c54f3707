#include "frame/main_loop.h"

#include <string>

#include "frame/draw_queue.h"
#include "frame/graphics.h"
#include "frame/input.h"
#include "frame/math.h"
#include "frame/pacing.h"
#include "frame/reset.h"
#include "frame/scene.h"
#include "frame/settings.h"
#include "frame/sound.h"
#include "kit/kit.h"
#include "kit/kit_sys.h"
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

namespace {
// The files every start reads first, in the order it reads them: the sound
// effects, then the logo and the system sheet.
const char* first_missing_start_file(bool* any_found) {
  const char* first_missing = nullptr;
  *any_found = false;
  auto probe = [&](const char* path) {
    if (!path) return;
    int file = KitOpenFile(path);
    if (file != 0) {
      KitCloseFile(file);
      *any_found = true;
    } else if (!first_missing) {
      first_missing = path;
    }
  };
  for (int id = 0; id < SE_COUNT; ++id) probe(g_sound_files[id]);
  probe("LOGO\\logo_zpw.bmp");
  probe("image2\\QK_system.bmp");
  return first_missing;
}

// Started away from its data the game would show a black window and play
// nothing: say where it looked and how to get there instead.
bool data_set_present() {
  bool any_found = false;
  const char* missing = first_missing_start_file(&any_found);
  if (any_found || !missing) return true;
  char dir[4096];
  if (KitGetCurrentDir(dir, sizeof dir) != 0) dir[0] = '\0';
  std::string file = missing;
  for (char& c : file)
    if (c == '\\') c = '/';
  std::string line = std::string("no game data in ") + dir + " (cannot find " + file +
                     "): make the data set with \"make-data DIR\" (build/make-data) and start the game"
                     " in DIR, as \"bash tools/setup.sh play\" does";
  KitWriteError(line.c_str());
  return false;
}
}  // namespace

void request_scene_reload() { g_current_scene = SCENE_NONE; }

int start_game(int settings) {
  g_running = 1;
  g_requested_scene = SCENE_LOGO;
  g_current_scene = SCENE_NONE;
  g_music_request = -1;
  KitSetWindowTitle("CometKestrelZX");
  if (settings == START_DEFAULT_SETTINGS) use_default_settings();
  else load_config();
  apply_screen_mode();
  KitSetWindowScale(g_window_rate, -1.0);
  KitSetLogEnabled(0);
  if (KitInit() == -1) {
    KitWriteError((std::string("cannot start: ") + KitGetStartError()).c_str());
    return -1;
  }
  fit_window_rate();
  KitSetArchiveKey(CKZX_ARCHIVE_KEY);
  KitSetArchiveExtension("dat");
  if (!data_set_present()) {
    KitShutdown();
    return -1;
  }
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
  clear_graphics();  // as a fresh program has it, also when a process starts twice
  reset_game();
  keep_start_up_graphics();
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
  // The window is gone: a save that fails now is said on standard error.
  if (save_config() != 0) KitWriteError(save_failure_line());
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
