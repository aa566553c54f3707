#include "play/game_screens.h"

#include "frame/draw_queue.h"
#include "frame/game_state.h"
#include "frame/input.h"
#include "frame/main_loop.h"
#include "frame/pacing.h"
#include "frame/reset.h"
#include "frame/scene.h"
#include "frame/settings.h"
#include "frame/sound.h"
#include "frame/text.h"
#include "kit/kit.h"
#include "objects/create.h"
#include "objects/object.h"
#include "objects/special_shots.h"

const int g_extend_table[EXTEND_COUNT] = {
    100000,  250000,  450000,  700000,  1000000, 1300000, 1600000, 1900000,
    2200000, 2500000, 2800000, 3100000, 3400000, 3700000, 4000000, 4300000,
    4600000, 4900000, 5200000, 5500000, 6000000, 6500000, 7000000, 7500000,
    8000000, 8500000, 9000000, 9500000, 10000000, 11000000,
};

// 0 (blank), A to Z, '!', the delete mark and the end mark.
const int g_name_alphabet[NAME_WHEEL_SIZE] = {
    0,  11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,
    25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 39, 57, 52,
};

// A name that is not shown in the table, and the name given instead of it
// or of an empty one.
const int g_refused_name[RANK_NAME_LENGTH] = {11, 29, 29};  // "ASS"
const int g_default_name[RANK_NAME_LENGTH] = {21, 15, 29};  // "KES"

namespace {

void free_object(GameObject& o) { o.type = 0; }

void set_latches() {
  g_latch_fire = 1;
  g_latch_vertical = 1;
  g_latch_horizontal = 1;
}

// A screen that hands over makes the new one the main object; a full pool
// ends the game.
void hand_over(int type, int x, int y) {
  g_main_slot = create_object(type, x, y, 0);
  if (g_main_slot < 0) g_running = 0;
}

int ranking_top_score() {
  if (g_level < 0 || g_level >= RANK_LEVELS) return 0;
  return g_rank_scores[g_level][0];
}

GameObject* hud_object() {
  if (g_hud_slot < 0 || g_hud_slot >= OBJECT_POOL_SIZE) return nullptr;
  GameObject& o = g_object_pool[g_hud_slot];
  return o.type == OBJ_HUD ? &o : nullptr;
}

// Logical buttons 0, 1 and 2 through the key assignment, each once per press
// by its own latch. True when any of them was pressed this frame.
bool any_play_button_pressed() {
  int* latches[3] = {&g_latch_fire, &g_latch_vertical, &g_latch_horizontal};
  bool pressed = false;
  for (int n = 0; n < 3; ++n) {
    const int bits = button_map(n);
    if (bits != 0 && (g_buttons & bits) != 0) {
      if (*latches[n] == 0) pressed = true;
      *latches[n] = 1;
    } else {
      *latches[n] = 0;
    }
  }
  return pressed;
}

bool is_main(int slot) { return slot == g_main_slot; }

// The name being entered, or nullptr when the entry has no row to write.
int* named_row() {
  if (g_level < 0 || g_level >= RANK_LEVELS) return nullptr;
  if (g_rank_position < 0 || g_rank_position >= RANK_ROWS) return nullptr;
  return g_rank_names[g_level][g_rank_position];
}

bool name_equals(const int* name, const int* word) {
  for (int i = 0; i < RANK_NAME_LENGTH; ++i)
    if (name[i] != word[i]) return false;
  return true;
}

// After a move on the wheel: no delete before the first letter, and only
// delete and end once all three letters are in.
void skip_wheel_positions(int direction) {
  if (g_name_letter == 0 && g_name_wheel == NAME_WHEEL_DELETE) {
    g_name_wheel += direction;
  }
  if (g_name_letter >= RANK_NAME_LENGTH) {
    if (g_name_wheel == NAME_WHEEL_DELETE - 1) g_name_wheel = NAME_WHEEL_END;
    else if (g_name_wheel == 0) g_name_wheel = NAME_WHEEL_DELETE;
  }
}

void move_wheel(int direction) {
  g_name_wheel += direction;
  if (g_name_wheel < 0) g_name_wheel = NAME_WHEEL_SIZE - 1;
  if (g_name_wheel >= NAME_WHEEL_SIZE) g_name_wheel = 0;
  skip_wheel_positions(direction);
  g_latch_vertical = 1;
}

void choose_on_wheel(GameObject& o) {
  if (g_name_wheel == NAME_WHEEL_END) {
    o.age = 9999;  // leaves on the next frame
    return;
  }
  int* name = named_row();
  if (g_name_wheel == NAME_WHEEL_DELETE) {
    if (g_name_letter > 0) {
      g_name_letter -= 1;
      if (name != nullptr) name[g_name_letter] = 0;
    }
    return;
  }
  if (g_name_letter < 0 || g_name_letter >= RANK_NAME_LENGTH) return;
  if (g_name_wheel < 0 || g_name_wheel >= NAME_WHEEL_SIZE) return;
  if (name != nullptr) name[g_name_letter] = g_name_alphabet[g_name_wheel];
  g_name_letter += 1;
  if (g_name_letter == RANK_NAME_LENGTH) g_name_wheel = NAME_WHEEL_END;
}

// The pause button of the key assignment, read from the pad itself: the
// pause runs outside the per-frame input word.
bool pause_held() {
  const int bits = button_map(8);
  return bits != 0 && (KitGetPadState(KIT_INPUT_PAD1_KEYBOARD) & bits) != 0;
}

// The key state of a paused frame, which its end_frame acts on (system keys
// and F12). True when F12 is down.
bool read_key_states() {
  KitGetKeyStates(g_key_state);
  return g_key_state[KEY_F12] == 1;
}

void change_scene_if_requested() {
  if (g_requested_scene != g_current_scene) change_scene(g_requested_scene);
}

// The last picture shown; a split view has no single picture to keep, so it
// pauses over a blank one.
int take_pause_picture() {
  if (g_split_view == 1 || g_split_view == 2) KitClearDrawTarget();
  return KitCopyScreenToImage();
}

void queue_pause_caption() {
  write_glyph_line(0, "PAUSE");
  draw_glyph_line(1999, 5, 145, 120, 18, FONT_BIG_B);
}

}  // namespace

int update_hud(int slot) {
  GameObject& o = g_object_pool[slot];
  const int top = ranking_top_score();
  if (o.score_value < g_score) {
    o.score_value = g_score;
  } else if (o.score_value > top && o.score_value != g_score) {
    // After a continue the old game's score is no longer the best shown.
    o.score_value = top;
  }
  if (o.var_c > 0) o.var_c -= 1;
  // One extra life per frame, however many thresholds the score passed.
  if (o.var_a >= 0 && o.var_a < EXTEND_COUNT && g_extend_table[o.var_a] < g_score) {
    g_lives += 1;
    o.var_a += 1;
    o.var_c = 120;
    play_se(SE_EXTEND);
  }
  return 0;
}

int update_continue(int slot) {
  if (!is_main(slot)) return -1;
  GameObject& o = g_object_pool[slot];
  const int buttons = g_buttons;
  if ((buttons & BTN_SHOT) != 0 && g_latch_fire == 0) {
    g_lives = 3;
    g_score = 0;
    if (GameObject* hud = hud_object()) hud->var_a = 0;  // the extends start again
    g_credits -= 1;
    g_main_slot = g_saved_main_slot;
    free_object(o);
    g_latch_fire = 1;
    return -1;
  }
  if ((buttons & BTN_SHOT2) != 0 && g_latch_vertical == 0) {
    o.timer -= 60;
    g_latch_vertical = 1;
  }
  o.timer -= 1;
  // A press that takes the count past 0 ends it as well.
  if (o.timer <= 0) {
    hand_over(OBJ_GAME_OVER, 1280, -640);
    free_object(o);
    set_latches();
    return -1;
  }
  if ((buttons & BTN_SHOT) == 0) g_latch_fire = 0;
  if ((buttons & BTN_SHOT2) == 0) g_latch_vertical = 0;
  return 0;
}

int update_game_over(int slot) {
  GameObject& o = g_object_pool[slot];
  if (g_replay_state >= REPLAY_START_PLAYBACK) {
    // A replay's game ends here: its score never enters the table.
    free_object(o);
    set_latches();
    hand_over(OBJ_RANKING, 44, 200);
    play_music(BGM_RANKING, 1);
    g_replay_state = REPLAY_OFF;
    restore_player_keys();  // the screens that follow are the viewer's to play
    return -1;
  }
  if (o.age > 300) {
    free_object(o);
    set_latches();
    const int row = insert_ranking();
    hand_over(row >= 0 && row < RANK_ROWS ? OBJ_NAME_ENTRY : OBJ_RANKING, 44, 200);
    play_music(BGM_RANKING, 1);
    KitSetPadDeadZone(KIT_INPUT_PAD1_KEYBOARD, 0.5);
    return -1;
  }
  if (!is_main(slot)) return -1;
  if (any_play_button_pressed()) o.age = 999;
  return 0;
}

int update_ranking(int slot) {
  GameObject& o = g_object_pool[slot];
  if (o.age >= 601) {
    KitDeleteAllImages();
    clear_objects_except(slot);
    clear_special_shots();
    g_frame_counter = 0;
    play_music(-1, 1);
    return_to_title(1);
    free_object(g_object_pool[slot]);
    return -1;
  }
  if (o.y > 49) o.y -= 1;
  if (!is_main(slot)) return -1;
  if (any_play_button_pressed()) o.age = 999;
  return 0;
}

int update_name_entry(int slot) {
  GameObject& o = g_object_pool[slot];
  if (o.age <= 1800) {
    const int buttons = g_buttons;
    const int confirm = button_map(0);
    const bool confirm_held = confirm != 0 && (buttons & confirm) != 0;
    if (o.y > 49) {
      o.y -= 1;
      if (confirm_held && g_latch_fire == 0) {
        o.y = 49;  // a press skips the slide
        g_latch_fire = 1;
      }
    }
    if (!is_main(slot)) return -1;
    if (g_latch_vertical == 0 && (buttons & BTN_LEFT) != 0) move_wheel(-1);
    if (g_latch_vertical == 0 && (buttons & BTN_RIGHT) != 0) move_wheel(1);
    if ((buttons & (BTN_LEFT | BTN_RIGHT)) == 0) g_latch_vertical = 0;
    if (confirm_held) {
      if (g_latch_fire == 0) {
        g_latch_fire = 1;
        choose_on_wheel(o);
      }
    } else {
      g_latch_fire = 0;
    }
    return 0;
  }
  // Time is up or the end mark was chosen.
  if (int* name = named_row()) {
    static constexpr int kEmpty[RANK_NAME_LENGTH] = {0, 0, 0};
    if (name_equals(name, g_refused_name) || name_equals(name, kEmpty)) {
      for (int i = 0; i < RANK_NAME_LENGTH; ++i) name[i] = g_default_name[i];
    }
  }
  hand_over(OBJ_RANKING, 44, 49);
  free_object(o);
  return -1;
}

int run_pause(int slot) {
  GameObject& o = g_object_pool[slot];
  if (o.var_a == 0) {
    if (!pause_held()) return 0;
    o.var_a = 1;
    play_se(SE_PAUSE);
  }
  // Frames go on while paused, but only the kit's: the pacing, the flip, the
  // messages and the system keys. No object moves, no input word is read and
  // no random number is drawn, so a recording stays in step.
  while (g_running) {  // until the pause button is let go
    change_scene_if_requested();
    if (!pause_held()) break;
    const bool f12 = read_key_states();
    end_frame();
    if (f12) return 0;
  }
  const int picture = take_pause_picture();
  while (g_running) {  // paused, until the button is pressed again
    change_scene_if_requested();
    clear_draw_queue();
    if (pause_held()) break;
    const bool f12 = read_key_states();
    queue_sprite(0, 0, 0, picture, 0, 0, -1, 1);
    queue_pause_caption();
    flush_draw_queue();
    end_frame();
    if (f12) {
      KitDeleteImage(picture);
      return 0;
    }
  }
  play_se(SE_PAUSE);
  while (g_running) {  // until it is let go again
    change_scene_if_requested();
    if (!pause_held()) break;
    const bool f12 = read_key_states();
    end_frame();
    if (f12) {
      KitDeleteImage(picture);
      return 0;
    }
  }
  // The pause object may have gone with the objects an F12 cleared.
  g_object_pool[slot].var_a = 0;
  KitDeleteImage(picture);
  return 0;
}

int update_stage_tally(int slot) {
  GameObject& o = g_object_pool[slot];
  // Pays one item of a kind per frame; false once that kind is paid out.
  auto pay = [](int kind, int points) {
    if (g_stage_counters[kind] <= 0) return false;
    g_stage_counters[kind] -= 1;
    g_score += points;
    play_se(SE_TALLY);
    return true;
  };
  switch (o.var_a) {
    case 0:
      if (o.age > 120) o.var_a = 1;
      break;
    case 1:
      if (!pay(1, 100)) o.var_a = 2;
      break;
    case 2:
      if (!pay(2, 1000)) o.var_a = 3;
      break;
    case 3:
      if (!pay(3, 10000)) {
        o.var_a = 4;
        o.age = 0;
      }
      break;
    case 4:
      if (o.age <= 150) break;
      if (g_stage_counters[4] != 0) {
        free_object(o);  // items were left behind
        g_mistake = 1;
        return -1;
      }
      o.var_a = 9;
      o.age = 0;
      play_se(SE_PERFECT);
      g_score += 100000;
      g_lives += 1;
      if (GameObject* hud = hud_object()) hud->var_c = 120;
      play_se(SE_EXTEND);
      break;
    case 9:
      if (o.age > 180) {
        free_object(o);
        return -1;
      }
      break;
    default:
      break;
  }
  return 0;
}
