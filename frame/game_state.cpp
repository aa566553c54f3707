/*
 * Defines the storage of the game-wide globals with their starting values. Most slot fields start
 * at -1 (none). The boss part table and the stage counters are zero-initialised as arrays and then
 * set to -1 by a static object's constructor during this file's dynamic initialisation.
 */
#include "frame/game_state.h"

PlayerSnapshot g_player;
PlayerState g_player_state;
BossPartTable g_boss_parts;
StageCounters g_stage_counters;

int g_level = 1;
int g_stage = 1;
int g_start_stage = 1;
int g_mistake = 0;
int g_start_credits = 9;

int g_shot_interval = 0;
int g_bullet_rank = 0;

int g_depth_mode = 0;
int g_focal_depth = 40;
int g_far_clip = 1000;
int g_spawn_depth = 800;
int g_shot_z_speed = 40;
int g_base_scroll_speed = 6;
const int g_ground_y = 1920;

int g_scroll_x = 0;
int g_scroll_y = 0;
int g_scroll_z = 0;
int g_camera_x = 0;
int g_camera_y = 0;
int g_vanish_x = 160;
int g_horizon_y = 230;
int g_shake_x = 0;
int g_shake_y = 0;
int g_aim_x = 160;
int g_aim_y = 239;

// The floor starts dark grey and has a separate target colour. The ceiling's current and target
// colours start equal.
int g_floor_rgb[3] = {50, 50, 50};
int g_floor_rgb_target[3] = {250, 170, 80};
double g_floor_fade_from[3] = {0.0, 0.0, 0.0};
int g_ceiling_rgb[3] = {100, 255, 100};
int g_ceiling_rgb_target[3] = {100, 255, 100};
double g_ceiling_fade_from[3] = {0.0, 0.0, 0.0};
int g_ceiling_y = -1;
int g_scenery_flag = 0;
double g_shadow_factor = 0.1;

int g_game_state = PLAY_RUNNING;
int g_time_stop = 0;

int g_scenery_slot = -1;
int g_horizon_slots[3] = {-1, -1, -1};
int g_reticle_slot = -1;
int g_stage_controller_slot = -1;
int g_hud_slot = -1;
int g_spell_banner_slot = -1;
int g_saved_main_slot = -1;

// Zero-initialised like every global array; g_stage_history_count of 0 marks it empty.
int g_stage_history[STAGE_HISTORY_LENGTH];
int g_stage_history_count = 0;

int g_colour_white = 0;
int g_colour_light_red = 0;
int g_colour_light_blue = 0;
int g_colour_green = 0;
int g_colour_yellow = 0;
int g_colour_black = 0;
int g_colour_grey = 0;
int g_colour_pink = 0;

int g_rank_scores[RANK_LEVELS][RANK_ROWS];
int g_rank_stages[RANK_LEVELS][RANK_ROWS];
int g_rank_names[RANK_LEVELS][RANK_ROWS][RANK_NAME_LENGTH];
// 999 lies outside 0..6, the ranking rows, so no row is being named.
int g_rank_position = 999;
int g_name_letter = 0;
int g_name_wheel = 0;

namespace {
// Slot tables start out empty (-1) rather than pointing at slot 0.
struct EmptySlotTables {
  // Runs once before main. Every cell is set to -1, including rows 62 and 63, which later hold
  // ring offsets. Code in other files reading these tables during their own static initialisation
  // is not ordered against this.
  EmptySlotTables() {
    for (auto& row : g_boss_parts)
      for (int& cell : row) cell = -1;
    for (int& entry : g_stage_counters.entries) entry = -1;
    for (int& entry : g_stage_counters.input_history) entry = -1;
  }
} g_empty_slot_tables;
}  // namespace
