// The logo, the title controller and its menu rows.
#include <cstring>

#include "frame/build_settings.h"
#include "frame/game_state.h"
#include "frame/input.h"
#include "frame/main_loop.h"
#include "frame/reset.h"
#include "frame/scene.h"
#include "frame/settings.h"
#include "frame/sound.h"
#include "kit/kit_clock.h"
#include "kit/kit_image.h"
#include "objects/object.h"
#include "objects/spawners.h"
#include "objects/special_shots.h"
#include "play/scenes.h"

int g_demo_index = 0;

// No sequence ends with another, so one run of presses answers once.
const HiddenSequence g_hidden_sequences[SEQ_COUNT] = {
    {18, {4, 3, 4, 3, 2, 1, 2, 1, 4, 4, 3, 3, 2, 2, 1, 1, 4, 2}},  // SEQ_REPLAY_SELECT
    {4, {1, 1, 1, 3}},                                             // SEQ_MUSIC_ROOM
    {8, {1, 2, 1, 2, 3, 4, 3, 4}},                                 // SEQ_MORE_CREDITS
    {16, {2, 2, 1, 1, 3, 3, 4, 4, 2, 2, 1, 1, 3, 4, 3, 1}},        // SEQ_MOST_CREDITS
    {8, {4, 4, 2, 2, 4, 4, 2, 2}},                                 // SEQ_VOICE
};

namespace {

constexpr int kTitleWait = 240;
constexpr int kIdleFramesBeforeDemo = 600;
constexpr int kDemoCount = 5;

void free_menu_rows() {
  for (GameObject& o : g_object_pool)
    if (o.type == OBJ_TITLE_MENU_ITEM) o.type = 0;
}

// Creates a screen as the main object; a full pool ends the program after
// the frame. The new slot or -1.
int create_main_screen(int type) {
  g_main_slot = create_object(type, 0, 0, 0);
  if (g_main_slot < 0) g_running = 0;
  return g_main_slot;
}

// The select screens show the moving floor of a stage behind their lists.
void start_sub_screen(GameObject& title) {
  g_stage = 1;
  g_scroll_z = 3;
  g_requested_scene = 1 + SCENE_STAGE_OFFSET;
  change_scene(g_requested_scene);
  title.type = 0;
}

bool sequence_matches(const HiddenSequence& s) {
  // The newest press is entry 0 of the history and the last code of the run.
  for (int i = 0; i < s.length; ++i)
    if (g_input_history[i] != s.codes[s.length - 1 - i]) return false;
  return true;
}

void show_credits_picture(int z) {
  int slot = create_object(OBJ_CUTIN, 2400, 960, z);
  if (slot < 0) return;
  GameObject& c = g_object_pool[slot];
  c.vx = -8;
  c.vy = 0;
  c.vz = 0;
  c.var_a = 10;
  c.alpha = 255;
  c.layer = 2000;
}

// The hidden sequences; true when the title controller is gone.
bool run_hidden_sequences(GameObject& title) {
  for (int id = 0; id < SEQ_COUNT; ++id) {
    if (!sequence_matches(g_hidden_sequences[id])) continue;
    g_input_history[0] = DIR_NONE;  // the same presses cannot match again
    switch (static_cast<HiddenSequenceId>(id)) {
      case SEQ_REPLAY_SELECT:
      case SEQ_MUSIC_ROOM:
        wait_input_release();
        // The menu rows stay behind, unseen in the stage scene, until the
        // sub-screen is left and frees every other object.
        create_main_screen(id == SEQ_REPLAY_SELECT ? OBJ_REPLAY_SELECT : OBJ_MUSIC_ROOM);
        start_sub_screen(title);
        return true;
      case SEQ_MORE_CREDITS:
        if (g_start_credits < 20) {
          g_start_credits = 20;
          play_se(SE_EXTEND);
          show_credits_picture(g_focal_depth - 1);
        }
        break;
      case SEQ_MOST_CREDITS:
        if (g_start_credits < 99) {
          g_start_credits = 99;
          play_se(SE_EXTEND);
          show_credits_picture(g_focal_depth);
        }
        break;
      case SEQ_VOICE:
        g_voice_on = g_voice_on ? 0 : 1;
        play_se(g_voice_on ? SE_VOICE_READY : SE_VOICE_OUCH);
        break;
      case SEQ_COUNT:
        break;
    }
  }
  return false;
}

void title_waiting(GameObject& o) {
  if (o.timer > 0) --o.timer;
  if (o.timer < 1) {
    for (int row = 0; row < TITLE_ROWS; ++row) {
      int slot = create_object(OBJ_TITLE_MENU_ITEM, 0, 1100 + 150 * row, g_focal_depth + 30);
      if (slot < 0) {
        g_running = 0;
        continue;
      }
      g_object_pool[slot].anim_base = row;
    }
    for (int& code : g_input_history) code = DIR_NONE;
    o.var_a = 1;
  }
  // Only the wait's skip tests the button assigned to shot.
  const int shot = button_map(0);
  if (g_latch_fire == 0 && shot != 0 && (g_buttons & shot)) {
    g_latch_fire = 1;
    o.timer = 0;
  }
  // A button still held from the screen before does nothing; the latch waits
  // for its release.
  if (shot == 0 || !(g_buttons & shot)) g_latch_fire = 0;
}

void spawn_decorative_bullet() {
  int x = KitRandom(7680) - 2560;
  int y = KitRandom(3840) - 1920;
  int speed = KitRandom(2) + 1;
  int slot = spawn_aimed_shot(OBJ_BULLET_SMALL_A, speed, x, y, g_focal_depth + 200, x, y, 0);
  if (slot < 0) return;
  g_object_pool[slot].anim_base = KitRandom(5);
  g_object_pool[slot].rotation_speed = KitRandom(10) - 5;
}

// The chosen row's action; true when the title controller is gone.
bool run_title_action(int slot, GameObject& o) {
  wait_input_release();
  switch (o.var_b) {
    case TITLE_START:
      g_stage = g_course == 1 ? 21 : 1;
      start_stage(0, 1);  // frees every object, this one included
      return true;
    case TITLE_STAGE_SELECT:
      free_menu_rows();
      create_main_screen(OBJ_STAGE_SELECT);
      start_sub_screen(o);
      return true;
    case TITLE_SPELL_HISTORY: {
      free_menu_rows();
      int screen = create_main_screen(OBJ_SPELL_HISTORY);
      if (screen >= 0) {
        g_object_pool[screen].y = 25;  // the exit row
        o.type = 0;
        return true;
      }
      return false;
    }
    case TITLE_OPTIONS:
      free_menu_rows();
      create_main_screen(OBJ_OPTIONS_MENU);
      o.type = 0;
      return true;
    case TITLE_QUIT:
      g_running = 0;
      return false;
  }
  (void)slot;
  return false;
}

// The developer's screens (with the developer switch only): logical button 4
// opens the stage editor, 5 the loop tester. True when the title is gone.
bool run_developer_keys(GameObject& title) {
  const int editor_key = button_map(4);
  const int tester_key = button_map(5);
  // As with the hidden sequences, the menu rows stay until the screen is left.
  if (editor_key != 0 && (g_buttons & editor_key)) {
    open_stage_editor();
    title.type = 0;
    return true;
  }
  if (tester_key != 0 && (g_buttons & tester_key)) {
    wait_input_release();
    create_main_screen(OBJ_LOOP_TESTER);
    start_sub_screen(title);
    return true;
  }
  return false;
}

void title_menu(int slot, GameObject& o) {
  if (o.age % 60 == 0) fade_menu_floor(o.age);
  if (o.age % 5 == 0) spawn_decorative_bullet();
  ++o.timer;

  const int buttons = g_buttons;
  const int directions = buttons & (BTN_UP | BTN_DOWN | BTN_LEFT | BTN_RIGHT);
  if (g_latch_horizontal == 0 && directions) {
    int code = DIR_NONE;
    if (buttons & BTN_UP) {
      code = DIR_UP;
      o.var_b = o.var_b <= 0 ? TITLE_ROWS - 1 : o.var_b - 1;
    } else if (buttons & BTN_DOWN) {
      code = DIR_DOWN;
      o.var_b = o.var_b >= TITLE_ROWS - 1 ? 0 : o.var_b + 1;
    } else if (buttons & BTN_LEFT) {
      code = DIR_LEFT;
    } else {
      code = DIR_RIGHT;
    }
    g_latch_horizontal = 1;
    play_se(SE_CURSOR);
    o.timer = 0;
    push_input_history(code);
  }
  if (!directions) g_latch_horizontal = 0;

  for (GameObject& row : g_object_pool)
    if (row.type == OBJ_TITLE_MENU_ITEM) row.var_a = row.anim_base == o.var_b ? 1 : 0;

  if (o.timer > kIdleFramesBeforeDemo) {
    int screen = create_main_screen(OBJ_REPLAY_SELECT);
    if (screen >= 0) g_object_pool[screen].var_a = g_demo_index + 2;
    o.type = 0;
    g_demo_index = (g_demo_index + 1) % kDemoCount;
    return;
  }

  if (g_latch_fire == 0 && g_latch_vertical == 0 && (buttons & (BTN_SHOT | BTN_SHOT2))) {
    if (run_title_action(slot, o)) return;
  }
  if (!(buttons & BTN_SHOT)) g_latch_fire = 0;
  if (!(buttons & BTN_SHOT2)) g_latch_vertical = 0;

  if (g_developer_switch && run_developer_keys(o)) return;
  run_hidden_sequences(o);
}

}  // namespace

void push_input_history(int code) {
  std::memmove(&g_input_history[1], &g_input_history[0],
               sizeof g_input_history - sizeof g_input_history[0]);
  g_input_history[0] = code;
}

int update_logo_screen(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return 0;
  GameObject& o = g_object_pool[slot];
  if (o.age < 70) o.alpha += 4;
  if (o.alpha > 255) o.alpha = 255;
  if (o.age > 240) o.alpha -= 4;
  if (o.alpha >= 1 && !(g_buttons & (BTN_SHOT | BTN_SHOT2))) return 0;

  wait_input_release();
  KitDeleteAllImages();
  g_current_scene = SCENE_NONE;
  g_frame_counter = 0;
  clear_objects_except(-1);
  clear_special_shots();
  if (g_course == 2) {
    create_main_screen(OBJ_COURSE_SELECT);
  } else {
    return_to_title(0);
  }
  return -1;
}

int update_title_menu(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return 0;
  GameObject& o = g_object_pool[slot];
  if (o.var_a == 0) {
    title_waiting(o);
  } else {
    title_menu(slot, o);
  }
  return 0;
}

int update_title_menu_item(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return 0;
  GameObject& o = g_object_pool[slot];
  o.vz = o.var_a ? -2 : 2;
  o.z += o.vz;
  if (o.z < g_focal_depth) o.z = g_focal_depth;
  if (o.z > g_focal_depth + 30) o.z = g_focal_depth + 30;
  o.alpha = 255 - 5 * (o.z - g_focal_depth);
  return 0;
}
