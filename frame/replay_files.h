// Replay bodies and their slot table, the demo replays, and the spawn tables
// of the stages (with the stage editor's copies).
#pragma once

enum {
  REPLAY_SLOTS = 18,
  REPLAY_HEAD_INTS = 16,
  REPLAY_ENTRIES = 30000,
  REPLAY_INTS = REPLAY_ENTRIES * 3,   // 360000 bytes
  REPLAY_FIRST_INPUT_ENTRY = 10,      // entries 0..9 are the header
  REPLAY_FORMAT_MARK = 250,
  REPLAY_SENTINEL_BUTTONS = -999999,
  SPAWN_ROWS = 5000,
};

// Header ints of a replay body.
enum ReplayHeaderIndex {
  REPLAY_STAGE = 0,        // 0: no usable replay
  REPLAY_SEED = 1,
  REPLAY_START_SCORE = 2,
  REPLAY_FORMAT = 3,
  REPLAY_LEVEL = 4,
  // Ints 6 to 8 hold the settings that steer a game, when int 5 holds
  // REPLAY_SETTINGS_KEPT; older bodies have 0 there and play with the
  // current settings.
  REPLAY_SETTINGS_MARK = 5,
  REPLAY_COURSE = 6,
  REPLAY_RETICLE_INVERT = 7,
  REPLAY_CUTIN_MODE = 8,
  // Ints 10 to 19 hold the key assignment (the physical bit of logical
  // buttons 0 to 9) when int 9 holds REPLAY_KEYS_KEPT: the game tests some
  // physical buttons directly, and they must see what they saw.
  REPLAY_KEYS_MARK = 9,
  REPLAY_KEYS = 10,
  // Ints 21 to 26 hold the date and time the body was saved (year, month,
  // day, hour, minute, second) when int 20 holds REPLAY_DATE_KEPT, so that
  // a slot's entry can always be told from its own body.
  REPLAY_DATE_MARK = 20,
  REPLAY_DATE = 21,
  REPLAY_SENTINEL = 27,    // the buttons of entry 9
  REPLAY_HEADER_INTS = 30,
};

enum { REPLAY_SETTINGS_KEPT = 1, REPLAY_KEYS_KEPT = 1, REPLAY_DATE_KEPT = 1 };

// Why the game recorded last cannot be saved (its stage is 0), for the
// message the replay select shows when it refuses the save.
enum ReplayRefusal {
  REPLAY_SAVABLE = 0,
  REPLAY_TOO_LONG = 1,      // the buffer filled up
  REPLAY_ANALOG_STICK = 2,  // steered with the stick, which a replay does not hold
};
extern int g_replay_refusal;

// Ints of one slot of the slot table.
enum ReplayHeadIndex {
  HEAD_STAGE = 0,  // > 0: slot used
  HEAD_YEAR = 1, HEAD_MONTH = 2, HEAD_DAY = 3, HEAD_HOUR = 4, HEAD_MINUTE = 5, HEAD_SECOND = 6,
};

struct ReplayEntry {
  int buttons;     // canonical button word
  int run_length;  // frames
  int check;       // random check value of the entry's first frame
};

// One replay body as ints: the header, then entries of three ints.
struct ReplayBuffer {
  int ints[REPLAY_INTS];
  int& header(int i) { return ints[i]; }
  ReplayEntry entry(int e) const { return {ints[3 * e], ints[3 * e + 1], ints[3 * e + 2]}; }
  void set_entry(int e, const ReplayEntry& v) {
    ints[3 * e] = v.buttons;
    ints[3 * e + 1] = v.run_length;
    ints[3 * e + 2] = v.check;
  }
};

struct SpawnRow {
  int event;
  int x;  // pixels
  int y;  // pixels
};

extern ReplayBuffer g_replay;
extern int g_replay_heads[REPLAY_SLOTS][REPLAY_HEAD_INTS];
extern SpawnRow g_spawn_table[SPAWN_ROWS];
// The sound effect by which the last replay file operation reported its
// outcome (saved, refused, missing body), -1 for none.
extern int g_replay_file_sound;

// mode 0 writes "replay\head.dat", 1 reads it (zeros when missing). 0.
// Reading also sets each slot's entry from its body where the two differ,
// as a save stopped between the body and the table leaves them; a date no
// clock gives reads as none.
int save_or_load_replay_head(int mode);
// mode 0 saves g_replay into slot 0..17, 1 loads the slot. -1 when a loaded
// body is refused (cut short, no stage, a bad format, settings or keys) or
// the slot is out of range, else 0.
int save_or_load_replay(int slot, int mode);
// flag 1 reads "demo2\head.dat" into g_replay_heads; any other flag does nothing.
int load_demo_head(int flag);
// Reads demo slot 0..17 into g_replay; -1 when refused, as a slot's body is.
int load_demo_replay(int slot);
// Before a playback of g_replay starts its game: the player's own settings
// and key assignment are held aside until the playback ends, and those the
// body was recorded with take their place (a body without them leaves them
// as they are).
void use_recorded_settings();
// The stage's spawn table through the data folders. 0.
int load_spawn_table(int stage);
// The stage editor's copies in the working directory.
int load_spawn_table_file(int stage);
int save_spawn_table_file(int stage);  // 0, or 99 when it cannot be written

// File names by stage number ("data\data01.dat" and "data01.dat" for stages
// without a file of their own).
const char* spawn_table_path(int stage);
const char* spawn_table_copy_path(int stage);
