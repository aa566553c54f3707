/*
 * Builds the game's tables at start-up, resets the object pool, the player and the per-stage
 * state, and opens the title or a stage, all through shared globals. A new game runs start_stage
 * with full 1, which resets the stage state, clears the objects, creates the stage's fixed
 * objects, and then loads the stage's scene. start_stage copies g_stage into g_start_stage before
 * set_stage_difficulty reads it, and insert_ranking later stores that stage with the score.
 * return_to_title puts back the player's own settings and level and creates the floor and the
 * title menu.
 */
#include "frame/reset.h"

#include <cstring>

#include "drawing/floor.h"
#include "frame/draw_queue.h"
#include "frame/game_state.h"
#include "frame/graphics.h"
#include "frame/input.h"
#include "frame/main_loop.h"
#include "frame/math.h"
#include "frame/pacing.h"
#include "frame/scene.h"
#include "frame/settings.h"
#include "frame/sound.h"
#include "kit/kit.h"
#include "motion/motion_table.h"
#include "objects/object.h"
#include "objects/special_shots.h"

namespace {
// Per stage number 0..29.
const int kBulletRankBase[30] = {
    3, 3, 3, 3, 3, 3, 3,        // 0-6
    4, 4, 4, 4, 4, 4,           // 7-12
    5, 5, 5, 5, 5, 5,           // 13-18
    3,                          // 19
    5,                          // 20
    4, 4, 4, 4,                 // 21-24
    5,                          // 25
    3,                          // 26
    4,                          // 27
    3, 3,                       // 28, 29
};
// Per stage number 0..29; set_stage_difficulty copies the stage's value into g_scroll_z.
const int kScrollSpeed[30] = {
    5, 5, 5, 6, 6, 7, 4, 6, 7, 7, 9, 7, 7, 5, 8,
    10, 8, 9, 8, 5, 5, 6, 6, 7, 7, 7, 6, 7, 5, 5,
};

// Raises the three latches that reset_player clears to 0.
void set_latches() {
  g_latch_fire = 1;
  g_latch_vertical = 1;
  g_latch_horizontal = 1;
}
}  // namespace

void init_colours() {
  g_colour_white = static_cast<int>(KitMakeColour(255, 255, 255));
  g_colour_light_red = static_cast<int>(KitMakeColour(255, 128, 128));
  g_colour_light_blue = static_cast<int>(KitMakeColour(128, 128, 255));
  g_colour_green = static_cast<int>(KitMakeColour(0, 255, 0));
  g_colour_yellow = static_cast<int>(KitMakeColour(255, 255, 0));
  g_colour_black = static_cast<int>(KitMakeColour(1, 0, 0));
  g_colour_grey = static_cast<int>(KitMakeColour(128, 128, 128));
  g_colour_pink = static_cast<int>(KitMakeColour(255, 180, 180));
}

void init_game() {
  init_colours();
  load_sound_effects();
  build_motion_table();
  build_angle_tables();
  build_depth_table();
  build_frame_deadlines();
  reset_frame_pacer();
  g_frame_counter = KitRandom(255);
}

void reset_game() {
  for (GameObject& o : g_object_pool) init_game_object(o);
  clear_special_shots();
  clear_draw_queue();
  KitClearDrawTarget();
  reset_player();
  clear_tile_grid();
  // change_scene deletes every image and reloads them, so it runs only when the requested scene
  // differs from the current one.
  if (g_requested_scene != g_current_scene) change_scene(g_requested_scene);
  g_time_stop = 0;
  g_frame_counter = KitRandom(65535);
}

void reset_player() {
  init_game_object(g_player);
  g_player.x = 7680;
  g_player.y = 960;
  g_player.layer = 100;
  g_player.mirrored = 0;
  g_player.hidden = 0;
  g_player.vx = 0;
  g_player.vy = 0;
  g_player.speed = 12;
  g_latch_fire = 0;
  g_latch_vertical = 0;
  g_latch_horizontal = 0;
  g_fire_timer = 0;
  g_fire2_timer = 0;
  g_shots_disabled = 0;
  g_latch_button3 = g_latch_button4 = g_latch_button5 = 0;
  g_latch_button6 = g_latch_button7 = g_latch_button9 = 0;
  g_special_shot_kind = 1;
  g_fire_interval = 10;
  g_game_state = PLAY_RUNNING;
  g_camera_x = g_camera_y = 0;
  g_scroll_x = g_scroll_y = 0;
  for (int row = 0; row < 10; ++row)
    for (int col = 0; col < 10; ++col) g_boss_parts[row][col] = -1;
}

void reset_stage_state() {
  g_game_state = PLAY_RUNNING;
  g_shots_disabled = 0;
  g_time_stop = 0;
  g_score = 0;
  g_lock_target = -1;
  g_lock_timer = 0;
  g_scroll_x = g_scroll_y = 0;
  g_scroll_z = g_base_scroll_speed;
  g_vanish_x = 160;
  g_horizon_y = 230;
  g_shake_x = g_shake_y = 0;
  g_scenery_flag = 0;
  g_ceiling_y = -1;
  // The floor fades from 50 in each channel towards its target: course 0 gives {100, 170, 100},
  // any other course {250, 170, 80}.
  const int floor_target[3] = {g_course == 0 ? 100 : 250, 170, g_course == 0 ? 100 : 80};
  for (int i = 0; i < 3; ++i) {
    g_floor_rgb[i] = 50;
    g_floor_rgb_target[i] = floor_target[i];
    g_floor_fade_from[i] = 0.0;
    g_ceiling_fade_from[i] = 0.0;
  }
  const int ceiling[3] = {100, 255, 100};
  for (int i = 0; i < 3; ++i) g_ceiling_rgb[i] = g_ceiling_rgb_target[i] = ceiling[i];
  g_shadow_factor = 0.1;
  g_aim_x = 160;
  g_aim_y = 239;
  g_lives = 2;
  // Course 1 always starts with 3 credits; other courses use g_start_credits.
  g_credits = g_course == 1 ? 3 : g_start_credits;
  g_theme_starts[10] = 0;
  for (int& s : g_stage_history) s = 0;
  g_stage_history_count = 0;
}

void return_to_title(int skip_wait) {
  // Runs before reset_stage_state, so the reset works with the player's own course rather than a
  // playback's.
  restore_player_settings();  // a playback's settings end with its game
  reset_stage_state();
  stop_all_sounds();
  g_frame_counter = 0;
  set_latches();
  // These replace the horizon (230), and the scroll taken from the base speed, that
  // reset_stage_state just set with the title's values.
  g_vanish_x = 160;
  g_horizon_y = 160;
  g_scroll_z = 2;
  create_object(OBJ_FLOOR, 0, 0, 0);
  g_main_slot = create_object(OBJ_TITLE_MENU, 0, 0, 0);
  // Without a title menu nothing can run, so the main loop is told to stop.
  if (g_main_slot < 0) g_running = 0;
  if (skip_wait == 0 && g_main_slot >= 0) g_object_pool[g_main_slot].timer = 240;
  g_replay_state = 0;
  g_level = g_configured_level;
  KitSetPadDeadZone(KIT_INPUT_PAD1_KEYBOARD, 0.5);
}

void start_stage(int slot, int full) {
  // Captured first, because set_stage_difficulty and insert_ranking read g_start_stage and not
  // g_stage.
  g_start_stage = g_stage;
  if (full == 1) {
    // A new game starts from the graphic table start-up left, whatever
    // scenes were shown before (its objects take their sizes from it);
    // within a game the stages carry it on.
    restore_start_up_graphics();
    g_frame_counter = 0;
    reset_stage_state();
    clear_objects_except(-1);
    clear_special_shots();
    for (int& v : g_stage_counters.entries) v = -1;
    for (int& v : g_stage_counters.input_history) v = -1;
    for (auto& row : g_boss_parts)
      for (int& v : row) v = -1;
    set_latches();
    int floor = create_object(OBJ_FLOOR, 0, 0, 0);
    if (floor >= 0) {
      g_object_pool[floor].var_b = 2;
      g_object_pool[floor].var_c = 0;
    }
    for (int i = 0; i < 3; ++i)
      g_ceiling_fade_from[i] = static_cast<double>((g_ceiling_rgb_target[i] - g_ceiling_rgb[i]) / 15);
    create_object(OBJ_PAUSE, 0, 0, 0);
    g_horizon_slots[0] = create_object(OBJ_HORIZON_BAND, 0, 0, 0);
    g_horizon_slots[1] = create_object(OBJ_HORIZON_PANEL_1, 0, 0, 0);
    g_horizon_slots[2] = create_object(OBJ_HORIZON_PANEL_2, 0, 0, 0);
    // The stick reticle is used only when analog control is on and g_replay_state is below 20; its
    // dead zone is a percentage, so 50 gives 0.5.
    if (g_analog_control == 0 || g_replay_state >= 20) {
      g_reticle_slot = create_object(OBJ_RETICLE_PAD, 1280, 1912, 0);
    } else {
      g_reticle_slot = create_object(OBJ_RETICLE_STICK, 1280, 1912, 0);
      KitSetPadDeadZone(KIT_INPUT_PAD1_KEYBOARD, g_analog_dead_zone * 0.01);
    }
    int player = create_object(OBJ_PLAYER, 1280, 1920, 0);
    if (player >= 0) {
      g_object_pool[player].var_b = 1;
      g_object_pool[player].var_c = 120;
      g_main_slot = player;
    }
    g_stage_controller_slot = create_object(OBJ_STAGE_CONTROLLER, 0, 0, 0);
    g_hud_slot = create_object(OBJ_HUD, 0, 0, 0);
    g_spell_banner_slot = create_object(OBJ_SPELL_BANNER, 0, 0, 0);
    // The fade's alpha, step and target are its creation point.
    create_object(OBJ_SCREEN_FADE, 255, -4, 0);
    // After a full start, the slot the caller passed is replaced by the new stage controller.
    slot = g_stage_controller_slot;
    g_new_game_started = 1;  // the update pass that called us stops after the caller
  }
  // The slot's var_b is cleared only when the slot lies inside the pool and holds an object.
  if (slot >= 0 && slot < OBJECT_POOL_SIZE && g_object_pool[slot].type != 0)
    g_object_pool[slot].var_b = 0;
  play_music(-1, 1);
  // Stages 1-18, 21-27 and 97-99 have scenes of their own, numbered stage + 9; every other stage
  // uses scene 10. For example, stage 21 gives scene 30, which loads the stage-21 sheet, and stage
  // 19 gives scene 10.
  bool own_scene = (g_stage >= 1 && g_stage <= 18) || (g_stage >= 21 && g_stage <= 27) ||
                   g_stage == 97 || g_stage == 98 || g_stage == 99;
  g_requested_scene = own_scene ? g_stage + 9 : 10;
  change_scene(g_requested_scene);
  if (g_stage == 99) {
    create_object(OBJ_SCREEN_FADE, 255, -2, 0);
  }
  set_stage_difficulty();
  g_mistake = 0;
}

void set_stage_difficulty() {
  int level = g_level;
  int stage = g_start_stage;
  // The shot interval shrinks with the level and the start stage. Level 1, stage 3 gives r = 12
  // and an interval of 58; level 2, stage 10 gives r = 28 and an interval of 42.
  int r = level * 9 + stage;
  if (r > 50) r = 50;
  g_shot_interval = 70 - r;
  if (g_shot_interval < 10) g_shot_interval = 10;
  if (stage >= 0 && stage < 30) {
    g_bullet_rank = kBulletRankBase[stage];
    g_scroll_z = kScrollSpeed[stage];
  } else {
    g_bullet_rank = 3;
    g_scroll_z = 5;
  }
  // Level 1 keeps the table's rank. Level 2 at stage 10 gives 4 + 1 = 5.
  g_bullet_rank += level - 1;
}

int insert_ranking() {
  g_rank_position = 999;
  int level = g_level;
  if (level < 0 || level >= RANK_LEVELS) return 999;
  int* scores = g_rank_scores[level];
  // Only a score strictly above the last row enters, and 999 means no entry.
  if (g_score <= scores[RANK_ROWS - 1]) return 999;
  set_latches();
  int row = RANK_ROWS - 1;
  // The last row is overwritten first, which drops its old entry. The new score then moves up only
  // past strictly lower scores, so on a tie it stays below the older entry. With the default
  // scores, 7000 passes 1000, 2000, 4000 and 6000 and stops below 8000, at row 3.
  scores[row] = g_score;
  while (row > 0 && scores[row] > scores[row - 1]) {
    scores[row] = scores[row - 1];
    g_rank_stages[level][row] = g_rank_stages[level][row - 1];
    std::memcpy(g_rank_names[level][row], g_rank_names[level][row - 1], sizeof g_rank_names[level][row]);
    --row;
    scores[row] = g_score;
  }
  g_rank_stages[level][row] = g_start_stage;
  // The new row's name starts empty, ready for name entry at letter 0 with wheel position 29.
  for (int& c : g_rank_names[level][row]) c = 0;
  g_name_letter = 0;
  g_name_wheel = 29;
  g_rank_position = row;
  return row;
}
