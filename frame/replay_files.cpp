#include "frame/replay_files.h"

#include <cstdio>
#include <cstring>

#include "frame/file_io.h"
#include "frame/input.h"
#include "frame/main_loop.h"
#include "frame/pacing.h"
#include "frame/settings.h"
#include "frame/sound.h"
#include "kit/kit.h"
#include "kit/kit_file.h"

ReplayBuffer g_replay;
int g_replay_heads[REPLAY_SLOTS][REPLAY_HEAD_INTS];
SpawnRow g_spawn_table[SPAWN_ROWS];
int g_replay_file_sound = -1;
int g_replay_refusal = REPLAY_SAVABLE;

namespace {
constexpr int kHeadInts = REPLAY_SLOTS * REPLAY_HEAD_INTS;
const char* const kHeadPath = "replay\\head.dat";
const char* const kDemoHeadPath = "demo2\\head.dat";
// Stage numbers run up to the ending (99); a file naming any other stage is
// damaged, and the stage would index the per-stage tables.
constexpr int kLastStage = 99;

// True while g_replay_heads holds the demos' table: it must never be
// written over the player's own "replay\head.dat".
bool g_heads_are_demo = false;
// Scratch image for a body being read, so that a body that cannot be
// opened leaves g_replay as it was.
ReplayBuffer g_scratch;
int g_spawn_ints[SPAWN_ROWS * 3];

// Starts an effect unless it is already sounding, so that a held button
// does not restart it every frame.
void sound_once(int id) {
  g_replay_file_sound = id;
  if (id < 0 || id >= SE_COUNT) return;
  int handle = g_se_handles[id];
  if (handle == -1) return;
  if (!KitIsSoundPlaying(handle)) KitPlaySound(handle, KIT_PLAY_BACKGROUND, 1);
}

void body_path(char* out, size_t size, const char* folder, int slot) {
  std::snprintf(out, size, "%s\\replay%02d.dat", folder, slot + 1);
}

// The ints a body needs to be played: its header and its first entry. A
// body cut shorter has no input to play.
constexpr int kShortestBody = (REPLAY_FIRST_INPUT_ENTRY + 1) * 3;

bool recorded_settings_usable(const int* ints) {
  if (ints[REPLAY_SETTINGS_MARK] != REPLAY_SETTINGS_KEPT) return true;  // an older body
  return ints[REPLAY_COURSE] >= 0 && ints[REPLAY_COURSE] <= 3 && ints[REPLAY_RETICLE_INVERT] >= 0 &&
         ints[REPLAY_RETICLE_INVERT] <= 1 && ints[REPLAY_CUTIN_MODE] >= 0 && ints[REPLAY_CUTIN_MODE] <= 2;
}

// Whether a playback takes a body read from disk, of which `count` whole
// ints were read: the one check for viewing a slot and for listing a slot
// from its body, so that a slot never lists what viewing refuses. A body is
// refused when it is cut short, names no stage or one past the ending, has
// a mark above the format, or was recorded with settings or keys no player
// could choose. Its key mark is 0 (an older body, played with the current
// keys) or 1; any other is damage.
bool body_playable(const int* ints, int count) {
  if (count < kShortestBody) return false;
  const int stage = ints[REPLAY_STAGE];
  if (stage <= 0 || stage > kLastStage || ints[REPLAY_FORMAT] > REPLAY_FORMAT_MARK) return false;
  if (!recorded_settings_usable(ints)) return false;
  switch (ints[REPLAY_KEYS_MARK]) {
    case 0: return true;
    case REPLAY_KEYS_KEPT: return key_assignment_usable(&ints[REPLAY_KEYS]);
    default: return false;
  }
}

// A body read for a playback: refused with its sound, or taken with its
// level brought into range (it indexes the per-level tables).
int check_loaded_body(ReplayBuffer* body, int count) {
  if (!body_playable(body->ints, count)) {
    sound_once(SE_REPLAY_REFUSED);
    return -1;
  }
  int& level = body->header(REPLAY_LEVEL);
  if (level < 0) level = 0;
  if (level > 3) level = 3;
  return 0;
}

// The message bar's reason for a refused save (CP932 texts, short enough to
// fit the bar: "ERROR:リプレイが長すぎます" and "ERROR:アナログ操作は保存できません").
const char kTooLongText[] =
    "ERROR:\x83\x8a\x83\x76\x83\x8c\x83\x43\x82\xaa\x92\xb7\x82\xb7\x82\xac\x82\xdc\x82\xb7";
const char kAnalogText[] =
    "ERROR:\x83\x41\x83\x69\x83\x8d\x83\x4f\x91\x80\x8d\xec\x82\xcd\x95\xdb\x91\xb6\x82\xc5\x82\xab"
    "\x82\xdc\x82\xb9\x82\xf1";
static_assert(sizeof kAnalogText <= sizeof g_message_bar_text, "the message bar holds the text");

// And for a save the files refuse: "ERROR:リプレイが読み取り専用です" when
// the body or the slot table is read-only, "ERROR:リプレイを保存できません"
// when writing failed.
const char kReadOnlyText[] =
    "ERROR:\x83\x8a\x83\x76\x83\x8c\x83\x43\x82\xaa\x93\xc7\x82\xdd\x8e\xe6\x82\xe8\x90\xea"
    "\x97\x70\x82\xc5\x82\xb7";
const char kNotWrittenText[] =
    "ERROR:\x83\x8a\x83\x76\x83\x8c\x83\x43\x82\xf0\x95\xdb\x91\xb6\x82\xc5\x82\xab\x82\xdc"
    "\x82\xb9\x82\xf1";
static_assert(sizeof kReadOnlyText <= sizeof g_message_bar_text, "the message bar holds the text");

void say_why_not_saved() {
  const char* text = g_replay_refusal == REPLAY_TOO_LONG       ? kTooLongText
                     : g_replay_refusal == REPLAY_ANALOG_STICK ? kAnalogText
                                                               : nullptr;
  if (text) show_message(text);
}

// A save the files refused: the refusal sound and the reason on the bar.
void refuse_save(const char* why) {
  sound_once(SE_REPLAY_REFUSED);
  show_message(why);
}

// The player's table, read back when the demos' table is the one held.
void hold_player_heads() {
  if (g_heads_are_demo) save_or_load_replay_head(1);
}

// A date and time a clock gives (year, month, day, hour, minute, second):
// a day of the calendar from 1970, where the clock counts from, to 9999.
bool clock_date(const int* date) {
  static constexpr int kDaysInMonth[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const int year = date[0], month = date[1], day = date[2];
  if (year < 1970 || year > 9999 || month < 1 || month > 12 || day < 1 || day > kDaysInMonth[month - 1])
    return false;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (month == 2 && day == 29 && !leap) return false;
  return date[3] >= 0 && date[3] <= 23 && date[4] >= 0 && date[4] <= 59 && date[5] >= 0 && date[5] <= 59;
}

// What a damaged table or body left in an entry: a stage outside the game
// is no stage, and a date no clock gives (month 13, hour 99, a minus sign)
// is no date, shown as zeros like a slot never written.
void sanitise_heads() {
  for (auto& slot : g_replay_heads) {
    if (slot[HEAD_STAGE] < 0 || slot[HEAD_STAGE] > kLastStage) slot[HEAD_STAGE] = 0;
    if (!clock_date(&slot[HEAD_YEAR]))
      for (int i = 0; i < 6; ++i) slot[HEAD_YEAR + i] = 0;
  }
}

// A save writes the body first and the slot table after it; stopped in
// between (the game killed), the table keeps the entry of the body
// replaced, or none. The body says what it is, so each slot's entry is set
// from its body: its stage, and the date it was saved where it holds one
// (a body saved before bodies held it keeps the entry's date when the
// stages agree, else shows none). A slot without a readable body, or with
// one no playback would take, keeps its entry.
void match_heads_to_bodies() {
  for (int slot = 0; slot < REPLAY_SLOTS; ++slot) {
    char path[64];
    body_path(path, sizeof path, "replay", slot);
    int start[kShortestBody];
    if (!body_playable(start, read_int_file(path, start, kShortestBody))) continue;
    const int stage = start[REPLAY_STAGE];
    int* head = g_replay_heads[slot];
    if (start[REPLAY_DATE_MARK] == REPLAY_DATE_KEPT) {
      for (int i = 0; i < 6; ++i) head[HEAD_YEAR + i] = start[REPLAY_DATE + i];
    } else if (head[HEAD_STAGE] != stage) {
      for (int i = 0; i < 6; ++i) head[HEAD_YEAR + i] = 0;
    }
    head[HEAD_STAGE] = stage;
  }
}

int stage_file_number(int stage) {
  if ((stage >= 2 && stage <= 18) || (stage >= 21 && stage <= 27)) return stage;
  return 1;
}
}  // namespace

int save_or_load_replay_head(int mode) {
  if (mode == 0) {
    if (g_heads_are_demo) return 0;  // never over the player's table
    write_int_file(kHeadPath, &g_replay_heads[0][0], kHeadInts);
    return 0;
  }
  if (mode == 1) {
    read_int_file(kHeadPath, &g_replay_heads[0][0], kHeadInts);
    match_heads_to_bodies();
    sanitise_heads();  // the bodies' dates too
    g_heads_are_demo = false;
  }
  return 0;
}

int save_or_load_replay(int slot, int mode) {
  g_replay_state = REPLAY_OFF;
  g_replay_file_sound = -1;
  if (slot < 0 || slot >= REPLAY_SLOTS) {
    sound_once(SE_REPLAY_REFUSED);
    return -1;
  }
  hold_player_heads();
  char path[64];
  body_path(path, sizeof path, "replay", slot);

  if (mode == 0) {
    if (g_replay.header(REPLAY_STAGE) <= 0) {
      sound_once(SE_REPLAY_REFUSED);
      say_why_not_saved();
      save_or_load_replay_head(0);
      return 0;
    }
    // The body and the slot table are saved both or neither: a file the
    // player made read-only refuses the save before anything is written.
    if (int_file_is_read_only(path) || int_file_is_read_only(kHeadPath)) {
      refuse_save(kReadOnlyText);
      return 0;
    }
    // The body holds its own entry (the stage is already in it), so that a
    // save stopped before the table is written is listed rightly at the
    // next reading of the table.
    KitDateTime now{};
    KitGetLocalDateTime(&now);
    const int date[6] = {now.year, now.month, now.day, now.hour, now.minute, now.second};
    g_replay.header(REPLAY_DATE_MARK) = REPLAY_DATE_KEPT;
    for (int i = 0; i < 6; ++i) g_replay.header(REPLAY_DATE + i) = date[i];
    // The old body is kept aside, to be put back should the table then fail.
    const int old_ints = read_int_file(path, g_scratch.ints, REPLAY_INTS);
    if (write_int_file(path, g_replay.ints, REPLAY_INTS) != 0) {
      refuse_save(kNotWrittenText);
      return 0;
    }
    int previous[REPLAY_HEAD_INTS];
    std::memcpy(previous, g_replay_heads[slot], sizeof previous);
    int* head = g_replay_heads[slot];
    head[HEAD_STAGE] = g_replay.header(REPLAY_STAGE);
    for (int i = 0; i < 6; ++i) head[HEAD_YEAR + i] = date[i];
    if (write_int_file(kHeadPath, &g_replay_heads[0][0], kHeadInts) != 0) {
      std::memcpy(g_replay_heads[slot], previous, sizeof previous);
      // What the save made goes again: the old body, or none (through a
      // symbolic link, the file it names; the link stays).
      if (old_ints >= 0) write_int_file(path, g_scratch.ints, old_ints);
      else remove_written_file(path);
      refuse_save(kNotWrittenText);
      return 0;
    }
    sound_once(SE_REPLAY_SAVED);
    return 0;
  }

  if (g_replay_heads[slot][HEAD_STAGE] <= 0) {
    sound_once(SE_REPLAY_REFUSED);
  } else if (const int count = read_int_file(path, g_scratch.ints, REPLAY_INTS); count < 0) {
    sound_once(SE_DAMAGE);
  } else {
    // Checked before it replaces anything: a refused body leaves the game
    // recorded last as it was, still to be saved.
    if (check_loaded_body(&g_scratch, count) != 0) return -1;
    std::memcpy(g_replay.ints, g_scratch.ints, sizeof g_replay.ints);
    g_replay_refusal = REPLAY_SAVABLE;
  }
  save_or_load_replay_head(0);
  return 0;
}

int load_demo_head(int flag) {
  if (flag != 1) return 0;
  read_data_int_file(kDemoHeadPath, &g_replay_heads[0][0], kHeadInts);
  sanitise_heads();
  g_heads_are_demo = true;
  return 0;
}

int load_demo_replay(int slot) {
  g_replay_state = REPLAY_OFF;
  g_replay_file_sound = -1;
  if (slot < 0 || slot >= REPLAY_SLOTS || g_replay_heads[slot][HEAD_STAGE] <= 0) {
    sound_once(SE_REPLAY_REFUSED);
    return slot < 0 || slot >= REPLAY_SLOTS ? -1 : 0;
  }
  char path[64];
  body_path(path, sizeof path, "demo2", slot);
  const int count = read_data_int_file(path, g_scratch.ints, REPLAY_INTS);
  if (count < 0) {
    sound_once(SE_DAMAGE);
    return 0;
  }
  if (check_loaded_body(&g_scratch, count) != 0) return -1;
  std::memcpy(g_replay.ints, g_scratch.ints, sizeof g_replay.ints);
  g_replay_refusal = REPLAY_SAVABLE;
  return 0;
}

void use_recorded_settings() {
  hold_player_settings();
  if (g_replay.header(REPLAY_KEYS_MARK) == REPLAY_KEYS_KEPT)
    for (int n = 0; n < LOGICAL_BUTTONS; ++n)
      g_config[CONFIG_BUTTON_MAP + n] = g_replay.header(REPLAY_KEYS + n);
  if (g_replay.header(REPLAY_SETTINGS_MARK) != REPLAY_SETTINGS_KEPT) return;
  g_course = g_replay.header(REPLAY_COURSE);
  g_reticle_invert = g_replay.header(REPLAY_RETICLE_INVERT);
  g_cutin_mode = g_replay.header(REPLAY_CUTIN_MODE);
}

const char* spawn_table_path(int stage) {
  static char path[32];
  int n = stage_file_number(stage);
  std::snprintf(path, sizeof path, "%s\\data%02d.dat", n >= 21 ? "data2" : "data", n);
  return path;
}

const char* spawn_table_copy_path(int stage) {
  static char path[32];
  std::snprintf(path, sizeof path, "data%02d.dat", stage_file_number(stage));
  return path;
}

namespace {
void spawn_table_from_ints() {
  for (int r = 0; r < SPAWN_ROWS; ++r)
    g_spawn_table[r] = {g_spawn_ints[3 * r], g_spawn_ints[3 * r + 1], g_spawn_ints[3 * r + 2]};
}
}  // namespace

int load_spawn_table(int stage) {
  // A missing table or the rest of a short one reads as empty rows.
  read_data_int_file(spawn_table_path(stage), g_spawn_ints, SPAWN_ROWS * 3);
  spawn_table_from_ints();
  return 0;
}

int load_spawn_table_file(int stage) {
  read_int_file(spawn_table_copy_path(stage), g_spawn_ints, SPAWN_ROWS * 3);
  spawn_table_from_ints();
  return 0;
}

int save_spawn_table_file(int stage) {
  for (int r = 0; r < SPAWN_ROWS; ++r) {
    g_spawn_ints[3 * r] = g_spawn_table[r].event;
    g_spawn_ints[3 * r + 1] = g_spawn_table[r].x;
    g_spawn_ints[3 * r + 2] = g_spawn_table[r].y;
  }
  return write_int_file(spawn_table_copy_path(stage), g_spawn_ints, SPAWN_ROWS * 3) == 0 ? 0 : 99;
}
