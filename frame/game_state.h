// The game-wide state: the player's shared records, the boss part table, the
// stage counters, level and stage, difficulty, scroll, camera and view, the
// standing objects' slots, the fixed colours and the ranking tables.
// Plain globals; the resets that fill them live with the game resets.
#pragma once

#include "objects/object.h"

// A copy of the player's object, refreshed every frame by the active player
// routine and on the player's creation; read wherever the player's place,
// form, speed or hit points are needed.
using PlayerSnapshot = GameObject;
extern PlayerSnapshot g_player;

// The player's and the game's running values, in this order.
struct PlayerState {
  int score;
  int player_width;    // read by the motion programs; nothing writes it, so 0
  int player_height;   // likewise 0
  int lock_target;     // slot the player has locked on, -1 none
  int lock_timer;      // frames the lock is held
  int latch_fire;      // edge latches: act while 0, set to 1, clear on release
  int latch_vertical;
  int latch_horizontal;
  int fire_timer;      // auto-fire countdowns
  int fire2_timer;
  int shots_disabled;  // non-zero: the player cannot fire
  int latch_button3;   // spare latches of the music room and the stage editor
  int latch_button4;
  int latch_button5;
  int latch_button6;
  int latch_button7;
  int latch_button9;
  int special_shot_kind;  // kind of homing shot fired
  int lives;
  int credits;
  int fire_interval;   // frames between automatic shots
};
extern PlayerState g_player_state;

// Every field under its global name as well, since both spellings are in use.
inline int& g_score = g_player_state.score;
inline int& g_player_width = g_player_state.player_width;
inline int& g_player_height = g_player_state.player_height;
inline int& g_lock_target = g_player_state.lock_target;
inline int& g_lock_timer = g_player_state.lock_timer;
inline int& g_latch_fire = g_player_state.latch_fire;
inline int& g_latch_vertical = g_player_state.latch_vertical;
inline int& g_latch_horizontal = g_player_state.latch_horizontal;
inline int& g_fire_timer = g_player_state.fire_timer;
inline int& g_fire2_timer = g_player_state.fire2_timer;
inline int& g_shots_disabled = g_player_state.shots_disabled;
inline int& g_latch_button3 = g_player_state.latch_button3;
inline int& g_latch_button4 = g_player_state.latch_button4;
inline int& g_latch_button5 = g_player_state.latch_button5;
inline int& g_latch_button6 = g_player_state.latch_button6;
inline int& g_latch_button7 = g_player_state.latch_button7;
inline int& g_latch_button9 = g_player_state.latch_button9;
inline int& g_special_shot_kind = g_player_state.special_shot_kind;
inline int& g_lives = g_player_state.lives;
inline int& g_credits = g_player_state.credits;
inline int& g_fire_interval = g_player_state.fire_interval;

// Slots of bosses' parts and options, -1 none: row 0 the slots of a boss and
// its parts, row 1 the types they held when recorded; rows 62 and 63 hold the
// x and depth offsets of a 60-point ring instead.
enum { BOSS_PART_ROWS = 64, BOSS_PART_COLUMNS = 64 };
using BossPartTable = int[BOSS_PART_ROWS][BOSS_PART_COLUMNS];
extern BossPartTable g_boss_parts;

// 30 ints set to -1 at each stage start (spell overlay and name slots, item
// counts, boss scratch), followed by the 34-int direction history of the title
// screen, which in play holds the hopping vehicle's platform slots.
enum { STAGE_COUNTER_COUNT = 30, INPUT_HISTORY_LENGTH = 34 };
struct StageCounters {
  int entries[STAGE_COUNTER_COUNT];
  int input_history[INPUT_HISTORY_LENGTH];
  int& operator[](int i) { return entries[i]; }
  const int& operator[](int i) const { return entries[i]; }
};
extern StageCounters g_stage_counters;
inline int (&g_input_history)[INPUT_HISTORY_LENGTH] = g_stage_counters.input_history;

// Level and stage.
extern int g_level;          // difficulty of the running game, 0..3
extern int g_stage;          // stage being played or about to start
extern int g_start_stage;    // stage the difficulty is computed from
extern int g_mistake;        // set by a death or a missed item; no clean clear
extern int g_start_credits;  // continues given at the start of a game

// Difficulty of the running stage.
extern int g_shot_interval;  // frames between an enemy's shots
extern int g_bullet_rank;    // depth speed of aimed enemy shots

// Depth constants (the view settings may change them).
extern int g_depth_mode;          // 0 scale = focal / z; 1 its square
extern int g_focal_depth;         // 40: scale 1, the player's plane
extern int g_far_clip;            // 1000
extern int g_spawn_depth;         // 800: where enemies appear
extern int g_shot_z_speed;        // 40: depth speed of the homing shots
extern int g_base_scroll_speed;   // 6: forward scroll at a stage reset
extern const int g_ground_y;      // 1920: the ground line in 1/8 px

// Scroll, camera and view.
extern int g_scroll_x;    // lateral world scroll of the frame, pixels
extern int g_scroll_y;    // vertical world scroll of the frame, pixels
extern int g_scroll_z;    // forward scroll, depth units per frame
extern int g_camera_x;
extern int g_camera_y;
extern int g_vanish_x;    // vanishing point x, pixels
extern int g_horizon_y;   // horizon row, pixels
extern int g_shake_x;     // screen shake, pixels
extern int g_shake_y;
extern int g_aim_x;       // the steering target the reticle publishes
extern int g_aim_y;

// Floor, ceiling and shadows.
extern int g_floor_rgb[3];
extern int g_floor_rgb_target[3];
extern double g_floor_fade_from[3];
extern int g_ceiling_rgb[3];
extern int g_ceiling_rgb_target[3];
extern double g_ceiling_fade_from[3];
extern int g_ceiling_y;       // row of the ceiling pass; negative = none
extern int g_scenery_flag;    // 1 = a ceiling is wanted above the horizon
extern double g_shadow_factor;

// Play state.
enum PlayState { PLAY_RUNNING = 0, PLAY_PLAYER_HIT = 1, PLAY_FROZEN = 2 };
extern int g_game_state;  // PlayState
extern int g_time_stop;   // non-zero: only the time-stop exempt types run

// Slots of the standing objects, -1 none.
extern int g_scenery_slot;            // the floor object, the scenery controller
extern int g_horizon_slots[3];        // horizon band and its two panels
extern int g_reticle_slot;
extern int g_stage_controller_slot;
extern int g_hud_slot;
extern int g_spell_banner_slot;
extern int g_saved_main_slot;         // the dying player while a continue shows

// Stage history of the running game.
enum { STAGE_HISTORY_LENGTH = 64 };
extern int g_stage_history[STAGE_HISTORY_LENGTH];
extern int g_stage_history_count;

// Fixed colours, made once at start-up.
extern int g_colour_white;
extern int g_colour_light_red;
extern int g_colour_light_blue;
extern int g_colour_green;
extern int g_colour_yellow;
extern int g_colour_black;  // the near-black (1, 0, 0) of filled boxes
extern int g_colour_grey;
extern int g_colour_pink;

// Rankings, 7 rows per level, and the name entry's state.
enum { RANK_LEVELS = 4, RANK_ROWS = 7, RANK_NAME_LENGTH = 3 };
extern int g_rank_scores[RANK_LEVELS][RANK_ROWS];
extern int g_rank_stages[RANK_LEVELS][RANK_ROWS];
extern int g_rank_names[RANK_LEVELS][RANK_ROWS][RANK_NAME_LENGTH];
extern int g_rank_position;  // row being named, 999 none
extern int g_name_letter;    // letter being entered, 0..2, 3 when done
extern int g_name_wheel;     // place on the letter wheel, 0..29
