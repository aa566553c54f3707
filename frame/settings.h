// Settings ("config.dat") and records ("playdata2.dat"): fixed images of
// little-endian ints, read whole at start-up and written whole.
#pragma once

#include "frame/game_state.h"  // g_level and the ranking tables


enum { CONFIG_INTS = 500, PLAY_DATA_INTS = 32768 };

// Ints of the settings image.
enum ConfigIndex {
  CONFIG_BUTTON_MAP = 0,    // 10 ints: physical pad bit of logical buttons 0..9
  CONFIG_LOOP_POINTS = 40,  // 30 ints: loop start in ms by music type
  CONFIG_VOICE = 88,
  CONFIG_DEAD_ZONE = 89,    // percent
  CONFIG_BGM_VOLUME = 90,   // used in place
  CONFIG_SE_VOLUME = 91,    // used in place
  CONFIG_WINDOW_MODE = 92,
  CONFIG_WINDOW_RATE = 93,
  CONFIG_EMULATION = 94,
  CONFIG_LEVEL = 95,
  CONFIG_SPLIT_VIEW = 96,
  CONFIG_INVERT_Y = 97,
  CONFIG_ANALOG = 98,
  CONFIG_CUTIN_MODE = 99,
};

// Ints of the records image.
enum PlayDataIndex {
  PLAY_RANKING = 0,              // level L at L * 256, row r at + r * 5: score, stage, 3 glyphs
  PLAY_MUSIC_HEARD = 2560,       // by music type
  PLAY_STAGE_CLEARS = 2816,      // by stage number - 1
  PLAY_FINAL_BOSS_CLEARS = 3072, // by level; counted in the image itself
  PLAY_SPELL_RECORDS = 5120,     // level L at + L * 256, boss row b at + b * 8, spell s at + s
};

enum {
  MUSIC_TYPES = 30, STAGE_SLOTS = 30,
  SPELL_LEVELS = 4, SPELL_BOSS_ROWS = 30, SPELL_SLOTS = 8,
  LOGICAL_BUTTONS = 10,
};

extern int g_config[CONFIG_INTS];
extern int g_play_data[PLAY_DATA_INTS];

// The volumes live in the settings image itself.
extern int& g_bgm_volume;
extern int& g_se_volume;

extern int g_loop_points[MUSIC_TYPES];
extern int g_voice_on;
extern int g_analog_dead_zone;
extern int g_configured_level;  // the player's chosen level
extern int g_reticle_invert;
extern int g_analog_control;
extern int g_cutin_mode;        // 0 none, 1 full, 2 reduced

extern int g_music_heard[MUSIC_TYPES];
extern int g_stage_clears[STAGE_SLOTS];
extern int g_spell_records[SPELL_LEVELS][SPELL_BOSS_ROWS][SPELL_SLOTS];

// The built-in ranking, also used by whoever resets the rankings.
extern const int k_default_rank_scores[RANK_ROWS];
extern const int k_default_rank_stages[RANK_ROWS];
extern const int k_default_rank_names[RANK_ROWS][RANK_NAME_LENGTH];
extern const int k_default_loop_points[MUSIC_TYPES];

// A replay's playback steers its game with the level, the settings and the
// key assignment it was recorded with (the course, the reticle inversion,
// the cut-in mode). The player's own are held aside from its start to the
// return to the title (the level in g_configured_level; the keys only until
// the recorded input ends), and they are what a save writes.
void hold_player_settings();     // keeps the player's own (once per playback)
void restore_player_settings();  // gives them back; nothing when none are held
void restore_player_keys();      // the key assignment alone

// A key assignment the options screen can make: each of the ten keys none
// (0) or one pad button from 0x10 to bit 20, and no two buttons on one key.
// The settings load and the replay check hold keys to it alike.
bool key_assignment_usable(const int keys[LOGICAL_BUTTONS]);

int load_config();     // also loads the records; 0
// The settings and records a fresh installation starts with, whatever the
// folder holds; nothing is read (make-data records its demos so).
void use_default_settings();
int save_config();     // also saves the records; 0, or 99 when config.dat cannot be written
// What the last failed save left unsaved, as a line for standard error.
const char* save_failure_line();
int load_play_data();  // 0
int save_play_data();  // 0, or 99 when playdata2.dat cannot be written
