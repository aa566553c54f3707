#include "frame/settings.h"

#include <cstdio>
#include <cstring>

#include "frame/file_io.h"
#include "frame/main_loop.h"
#include "frame/pacing.h"
#include "frame/sound.h"
#include "kit/kit_sys.h"

static_assert(sizeof(int) == 4, "the file images are 32-bit ints");

int g_config[CONFIG_INTS];
int g_play_data[PLAY_DATA_INTS];
int& g_bgm_volume = g_config[CONFIG_BGM_VOLUME];
int& g_se_volume = g_config[CONFIG_SE_VOLUME];

int g_loop_points[MUSIC_TYPES];
int g_voice_on = 0;
int g_analog_dead_zone = 50;
int g_configured_level = 1;
int g_reticle_invert = 0;
int g_analog_control = 0;
int g_cutin_mode = 2;

namespace {
struct HeldSettings {
  bool held;
  int course;
  int reticle_invert;
  int cutin_mode;
  // The keys come back as soon as the recorded input ends (a game over
  // leads on to screens the viewer plays), the rest at the title.
  bool keys_held;
  int keys[LOGICAL_BUTTONS];
};
HeldSettings g_held = {};
}  // namespace

void hold_player_settings() {
  if (g_held.held) return;
  g_held = {true, g_course, g_reticle_invert, g_cutin_mode, true, {}};
  std::memcpy(g_held.keys, &g_config[CONFIG_BUTTON_MAP], sizeof g_held.keys);
}

void restore_player_keys() {
  if (!g_held.keys_held) return;
  std::memcpy(&g_config[CONFIG_BUTTON_MAP], g_held.keys, sizeof g_held.keys);
  g_held.keys_held = false;
}

void restore_player_settings() {
  restore_player_keys();
  if (!g_held.held) return;
  g_course = g_held.course;
  g_reticle_invert = g_held.reticle_invert;
  g_cutin_mode = g_held.cutin_mode;
  g_held.held = false;
}

int g_music_heard[MUSIC_TYPES];
int g_stage_clears[STAGE_SLOTS];
int g_spell_records[SPELL_LEVELS][SPELL_BOSS_ROWS][SPELL_SLOTS];

const int k_default_rank_scores[RANK_ROWS] = {12000, 10000, 8000, 6000, 4000, 2000, 1000};
const int k_default_rank_stages[RANK_ROWS] = {2, 2, 2, 1, 1, 1, 1};
// Glyph codes: "ZX ", "ACE", "JET", "SKY", "RUN", "FLY", "AIM".
const int k_default_rank_names[RANK_ROWS][RANK_NAME_LENGTH] = {
    {36, 34, 0}, {11, 13, 15}, {20, 15, 30}, {29, 21, 35},
    {28, 31, 24}, {16, 22, 35}, {11, 19, 23},
};
const int k_default_loop_points[MUSIC_TYPES] = {
    0,     23776, 3280,  0,     0,     13032, 12949, 18287, 10020, 29394,
    49555, 18978, 34591, 9945,  21194, 25628, 52306, 9753,  11637, 29368,
    6671,  6571,  9669,  25150, 18043, 584,   5926,  5286,  0,     0,
};

namespace {
const char* const kConfigPath = "config.dat";
const char* const kPlayDataPath = "playdata2.dat";

// Glyph codes that draw: the rest of the alphabet is marks, not letters.
constexpr int kLastDrawableGlyph = 57;

void set_default_keys() {
  for (int n = 0; n < LOGICAL_BUTTONS; ++n) g_config[CONFIG_BUTTON_MAP + n] = 0x10 << n;
}

void set_config_defaults() {
  std::memset(g_config, 0, sizeof g_config);
  set_default_keys();
  for (int t = 0; t < MUSIC_TYPES; ++t) g_config[CONFIG_LOOP_POINTS + t] = k_default_loop_points[t];
  g_config[CONFIG_VOICE] = 0;
  g_config[CONFIG_DEAD_ZONE] = 50;
  g_config[CONFIG_BGM_VOLUME] = 15;
  g_config[CONFIG_SE_VOLUME] = 15;
  g_config[CONFIG_WINDOW_MODE] = 1;
  g_config[CONFIG_WINDOW_RATE] = 2;
  g_config[CONFIG_EMULATION] = 0;
  g_config[CONFIG_LEVEL] = 1;
  g_config[CONFIG_SPLIT_VIEW] = 0;
  g_config[CONFIG_INVERT_Y] = 0;
  g_config[CONFIG_ANALOG] = 0;
  g_config[CONFIG_CUTIN_MODE] = 2;
}

// The message bar tells the player which file was not saved (CP932 texts:
// "ERROR:設定を保存できません", "ERROR:記録を保存できません" and
// "ERROR:設定と記録を保存できません").
const char kSettingsNotSaved[] =
    "ERROR:\x90\xdd\x92\xe8\x82\xf0\x95\xdb\x91\xb6\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1";
const char kRecordsNotSaved[] =
    "ERROR:\x8bL\x98\x5e\x82\xf0\x95\xdb\x91\xb6\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1";
const char kNeitherSaved[] =
    "ERROR:\x90\xdd\x92\xe8\x82\xc6\x8bL\x98\x5e\x82\xf0\x95\xdb\x91\xb6\x82\xc5\x82\xab"
    "\x82\xdc\x82\xb9\x82\xf1";
static_assert(sizeof kNeitherSaved <= sizeof g_message_bar_text, "the message bar holds the text");

// The same for standard error, where a save that fails as the game closes
// is reported: no message bar is seen then.
char g_save_failure_line[128] = "";

void report_save_failure(bool config_failed, bool records_failed, bool read_only = false) {
  const char* text = config_failed && records_failed ? kNeitherSaved
                     : config_failed                 ? kSettingsNotSaved
                                                     : kRecordsNotSaved;
  show_message(text);
  const char* line =
      read_only                         ? "config.dat is read-only: the settings and records were not saved"
      : config_failed && records_failed ? "cannot write config.dat or playdata2.dat: the settings and records were not saved"
      : config_failed                   ? "cannot write config.dat: the settings were not saved"
                                        : "cannot write playdata2.dat: the records were not saved";
  std::snprintf(g_save_failure_line, sizeof g_save_failure_line, "%s", line);
}

int in_range_or(int value, int low, int high, int fallback) {
  return value < low || value > high ? fallback : value;
}

// A saved setting outside its range is replaced, and the player is told
// which, so a hand-edited or damaged file does not change things unseen.
void report_replaced_setting(const char* name, int saved, int used) {
  char line[128];
  std::snprintf(line, sizeof line, "%s: %s %d is out of range; using %d", kConfigPath, name, saved, used);
  KitWriteError(line);
}

int setting_in_range(const char* name, int saved, int low, int high, int fallback) {
  int used = in_range_or(saved, low, high, fallback);
  if (used != saved) report_replaced_setting(name, saved, used);
  return used;
}

int setting_clamped(const char* name, int saved, int low, int high) {
  return setting_in_range(name, saved, low, high, saved < low ? low : high);
}

// A key the options screen can give a button: none, or the one pad button
// it saw pressed (bits 4 to 20).
bool assignable_key(int key) {
  return key == 0 || (key >= 0x10 && key <= 0x100000 && (key & (key - 1)) == 0);
}

// The button before n that has n's key too, or -1: the options screen takes
// a key from the button that had it.
int button_sharing_key(const int keys[LOGICAL_BUTTONS], int n) {
  if (keys[n] == 0) return -1;
  for (int m = 0; m < n; ++m)
    if (keys[m] == keys[n]) return m;
  return -1;
}

// A key assignment the options screen could not make is replaced with the
// default one, each fault named: the game would record its replays with
// keys that no playback takes.
void check_key_assignment() {
  const int* keys = &g_config[CONFIG_BUTTON_MAP];
  bool usable = true;
  for (int n = 0; n < LOGICAL_BUTTONS; ++n) {
    char line[128];
    const int other = button_sharing_key(keys, n);
    if (!assignable_key(keys[n]))
      std::snprintf(line, sizeof line, "%s: key %d of button %d is out of range; using the default keys",
                    kConfigPath, keys[n], n);
    else if (other >= 0)
      std::snprintf(line, sizeof line, "%s: buttons %d and %d share key %d; using the default keys",
                    kConfigPath, other, n, keys[n]);
    else
      continue;
    KitWriteError(line);
    usable = false;
  }
  if (!usable) set_default_keys();
}

int& rank_int(int level, int row, int field) { return g_play_data[PLAY_RANKING + level * 256 + row * 5 + field]; }
int& spell_int(int level, int boss, int spell) {
  return g_play_data[PLAY_SPELL_RECORDS + level * 256 + boss * 8 + spell];
}

void set_play_data_defaults() {
  std::memset(g_play_data, 0, sizeof g_play_data);
  for (int s = 0; s < STAGE_SLOTS; ++s) g_play_data[PLAY_STAGE_CLEARS + s] = -1;
  g_play_data[PLAY_STAGE_CLEARS + 0] = 0;   // stage 1
  g_play_data[PLAY_STAGE_CLEARS + 20] = 0;  // stage 21
  for (int level = 0; level < RANK_LEVELS; ++level)
    for (int row = 0; row < RANK_ROWS; ++row) {
      rank_int(level, row, 0) = k_default_rank_scores[row];
      rank_int(level, row, 1) = k_default_rank_stages[row];
      for (int k = 0; k < RANK_NAME_LENGTH; ++k) rank_int(level, row, 2 + k) = k_default_rank_names[row][k];
    }
}
}  // namespace

namespace {
void load_records(bool from_file);

// The settings and records of the files, or (from_files false) those a
// fresh installation starts with, as when neither file exists.
void load_settings(bool from_files) {
  // A missing file leaves the defaults; a short one keeps the defaults
  // beyond its end rather than whatever was in memory.
  set_config_defaults();
  g_held = {};  // what is loaded is the player's own
  int defaults[CONFIG_INTS];
  std::memcpy(defaults, g_config, sizeof defaults);
  int read = from_files ? read_int_file(kConfigPath, g_config, CONFIG_INTS) : -1;
  if (read < 0) std::memcpy(g_config, defaults, sizeof defaults);
  else
    for (int i = read; i < CONFIG_INTS; ++i) g_config[i] = defaults[i];

  check_key_assignment();
  for (int t = 0; t < MUSIC_TYPES; ++t) g_loop_points[t] = g_config[CONFIG_LOOP_POINTS + t];
  g_voice_on = setting_in_range("voice", g_config[CONFIG_VOICE], 0, 1, 0);
  g_analog_dead_zone = setting_in_range("dead zone", g_config[CONFIG_DEAD_ZONE], 1, 100, 50);
  // The volumes are used in place; keep them on the kit's scale.
  g_bgm_volume = setting_clamped("music volume", g_bgm_volume, 0, 255);
  g_se_volume = setting_clamped("sound volume", g_se_volume, 0, 255);
  // Full music level, no fade; at start-up nothing is loaded to set yet.
  g_bgm_master = g_bgm_master_max;
  g_bgm_master_target = g_bgm_master_max;
  apply_bgm_volume(g_bgm_volume);
  apply_se_volume();

  g_window_mode = setting_in_range("window mode", g_config[CONFIG_WINDOW_MODE], 0, 1, 1);
  g_window_rate = setting_clamped("window rate", g_config[CONFIG_WINDOW_RATE], 1,
                                  MAX_LOADED_WINDOW_RATE);
  g_emulation = setting_in_range("640x480 view", g_config[CONFIG_EMULATION], 0, 1, 0);
  // Values that select tables or modes are brought into range: a damaged
  // file must not index past the rankings or the spell records.
  g_level = setting_in_range("level", g_config[CONFIG_LEVEL], 0, RANK_LEVELS - 1, 1);
  g_configured_level = g_level;
  g_split_view = setting_in_range("split view", g_config[CONFIG_SPLIT_VIEW], 0, 2, 0);
  g_reticle_invert = setting_in_range("reticle invert", g_config[CONFIG_INVERT_Y], 0, 1, 0);
  g_analog_control = setting_in_range("analog control", g_config[CONFIG_ANALOG], 0, 1, 0);
  g_cutin_mode = setting_in_range("cut-in mode", g_config[CONFIG_CUTIN_MODE], 0, 2, 2);

  load_records(from_files);
}
}  // namespace

bool key_assignment_usable(const int keys[LOGICAL_BUTTONS]) {
  for (int n = 0; n < LOGICAL_BUTTONS; ++n)
    if (!assignable_key(keys[n]) || button_sharing_key(keys, n) >= 0) return false;
  return true;
}

int load_config() {
  load_settings(true);
  return 0;
}

void use_default_settings() { load_settings(false); }

int save_config() {
  for (int i = 10; i < 70; ++i) g_config[i] = 0;
  for (int t = 0; t < MUSIC_TYPES; ++t) g_config[CONFIG_LOOP_POINTS + t] = g_loop_points[t];
  for (int i = CONFIG_LEVEL; i < CONFIG_INTS; ++i) g_config[i] = 0;
  g_config[CONFIG_VOICE] = g_voice_on;
  g_config[CONFIG_DEAD_ZONE] = g_analog_dead_zone;
  g_config[CONFIG_WINDOW_MODE] = g_window_mode;
  g_config[CONFIG_WINDOW_RATE] = static_cast<int>(g_window_rate);
  g_config[CONFIG_EMULATION] = g_emulation;
  // The player's own values, also while a replay plays with its own level
  // and settings.
  g_config[CONFIG_LEVEL] = g_held.held ? g_configured_level : g_level;
  g_config[CONFIG_SPLIT_VIEW] = g_split_view;
  g_config[CONFIG_INVERT_Y] = g_held.held ? g_held.reticle_invert : g_reticle_invert;
  g_config[CONFIG_ANALOG] = g_analog_control;
  g_config[CONFIG_CUTIN_MODE] = g_held.held ? g_held.cutin_mode : g_cutin_mode;
  // A settings file the player made read-only keeps both files as they are,
  // and the message names both.
  if (int_file_is_read_only(kConfigPath)) {
    report_save_failure(true, true, true);
    return 99;
  }
  // The key assignment is used in place; a playback's is never saved.
  int image[CONFIG_INTS];
  std::memcpy(image, g_config, sizeof image);
  if (g_held.keys_held) std::memcpy(&image[CONFIG_BUTTON_MAP], g_held.keys, sizeof g_held.keys);
  // Otherwise the records are saved even when the settings cannot be: a
  // failure of one must not lose the other.
  bool config_failed = write_int_file(kConfigPath, image, CONFIG_INTS) != 0;
  bool records_failed = save_play_data() != 0;
  if (!config_failed && !records_failed) return 0;
  report_save_failure(config_failed, records_failed);
  return 99;
}

const char* save_failure_line() { return g_save_failure_line; }

namespace {
void load_records(bool from_file) {
  set_play_data_defaults();
  static int defaults[PLAY_DATA_INTS];
  std::memcpy(defaults, g_play_data, sizeof defaults);
  int read = from_file ? read_int_file(kPlayDataPath, g_play_data, PLAY_DATA_INTS) : -1;
  if (read < 0) std::memcpy(g_play_data, defaults, sizeof defaults);
  else
    for (int i = read; i < PLAY_DATA_INTS; ++i) g_play_data[i] = defaults[i];

  for (int s = 0; s < STAGE_SLOTS; ++s) {
    int clears = g_play_data[PLAY_STAGE_CLEARS + s];
    g_stage_clears[s] = clears < -1 ? -1 : clears > 999 ? 999 : clears;
  }
  for (int level = 0; level < RANK_LEVELS; ++level)
    for (int row = 0; row < RANK_ROWS; ++row) {
      g_rank_scores[level][row] = rank_int(level, row, 0);
      g_rank_stages[level][row] = rank_int(level, row, 1);
      for (int k = 0; k < RANK_NAME_LENGTH; ++k)
        g_rank_names[level][row][k] = in_range_or(rank_int(level, row, 2 + k), 0, kLastDrawableGlyph, 0);
    }
  for (int level = 0; level < SPELL_LEVELS; ++level)
    for (int boss = 0; boss < SPELL_BOSS_ROWS; ++boss)
      for (int spell = 0; spell < SPELL_SLOTS; ++spell)
        g_spell_records[level][boss][spell] = spell_int(level, boss, spell);
  for (int t = 0; t < MUSIC_TYPES; ++t)
    g_music_heard[t] = in_range_or(g_play_data[PLAY_MUSIC_HEARD + t], 0, 1, 0);
  // The main and the bonus theme are always open in the music room.
  g_music_heard[1] = 1;
  g_music_heard[2] = 1;
}
}  // namespace

int load_play_data() {
  load_records(true);
  return 0;
}

int save_play_data() {
  for (int s = 0; s < STAGE_SLOTS; ++s) g_play_data[PLAY_STAGE_CLEARS + s] = g_stage_clears[s];
  for (int level = 0; level < RANK_LEVELS; ++level)
    for (int row = 0; row < RANK_ROWS; ++row) {
      rank_int(level, row, 0) = g_rank_scores[level][row];
      rank_int(level, row, 1) = g_rank_stages[level][row];
      for (int k = 0; k < RANK_NAME_LENGTH; ++k) rank_int(level, row, 2 + k) = g_rank_names[level][row][k];
    }
  for (int level = 0; level < SPELL_LEVELS; ++level)
    for (int boss = 0; boss < SPELL_BOSS_ROWS; ++boss)
      for (int spell = 0; spell < SPELL_SLOTS; ++spell)
        spell_int(level, boss, spell) = g_spell_records[level][boss][spell];
  for (int t = 0; t < MUSIC_TYPES; ++t) g_play_data[PLAY_MUSIC_HEARD + t] = g_music_heard[t];
  if (write_int_file(kPlayDataPath, g_play_data, PLAY_DATA_INTS) != 0) return 99;
  return 0;
}
