#include "frame/input.h"

#include <cstdio>
#include <cstring>

#include "frame/game_state.h"
#include "frame/main_loop.h"
#include "frame/replay_files.h"
#include "frame/settings.h"
#include "frame/text.h"
#include "kit/kit.h"

int g_buttons = 0;
unsigned char g_key_state[256];
int g_analog_x = 0;
int g_analog_y = 0;
const int g_canonical_buttons[10] = {0x10, 0x20, 0x40, 0x80, 0x100, 0x200, 0x400, 0x800, 0x1000, 0x2000};
int g_replay_state = REPLAY_OFF;
int g_replay_cursor = 0;
int g_replay_run_left = 0;
int g_replay_mismatches = 0;

namespace {
// The pad's button bits that the key assignment moves: logical buttons 0..9.
constexpr int kAssignableBits = 0x3FF0;
// The first nine button bits (F4 included): any of them stops a playback and
// counts as held in the release wait.
constexpr int kFirstNineButtons = 0x1FF0;
constexpr int kRandomCheckRange = 255;
// The longest run a recording holds: one input for an hour of frames. The
// recorder opens a new entry with the same buttons when a run reaches it (a
// long pause), so its counter never overflows; a longer or negative run is a
// damaged replay.
constexpr int kLongestRecordedRun = 60 * 60 * 60;
constexpr int kWarningTries = 600;

// The two replay captions; their glyph counts are fixed by the layout.
const char* const kPlaybackCaption = "REPLAYING";  // 9 glyphs
const char* const kMismatchCaption = "ERROR";      // 5 glyphs

void queue_caption(const char* text, int x, int y, int font) {
  int count = write_glyph_line(0, text);
  draw_glyph_line(2000, count, x, y, 7, font);
}

void start_recording() {
  std::memset(g_replay.ints, 0, sizeof g_replay.ints);
  uint32_t seed = KitGetMilliseconds();
  g_replay.header(REPLAY_SEED) = static_cast<int>(seed);
  KitSeedRandom(seed);
  g_replay.header(REPLAY_STAGE) = g_stage;
  g_replay.header(REPLAY_START_SCORE) = g_score;
  g_replay.header(REPLAY_FORMAT) = REPLAY_FORMAT_MARK;
  g_replay.header(REPLAY_LEVEL) = g_level;
  // What else steers the game, so that a playback plays this very game
  // whatever the viewer's own settings are.
  g_replay.header(REPLAY_SETTINGS_MARK) = REPLAY_SETTINGS_KEPT;
  g_replay.header(REPLAY_COURSE) = g_course;
  g_replay.header(REPLAY_RETICLE_INVERT) = g_reticle_invert;
  g_replay.header(REPLAY_CUTIN_MODE) = g_cutin_mode;
  g_replay.header(REPLAY_KEYS_MARK) = REPLAY_KEYS_KEPT;
  for (int n = 0; n < LOGICAL_BUTTONS; ++n) g_replay.header(REPLAY_KEYS + n) = button_map(n);
  g_replay_refusal = REPLAY_SAVABLE;
  // The stick is not recorded, and a playback takes the pad reticle: a game
  // steered with the stick cannot be played back, so it is no replay.
  if (g_analog_control == 1) {
    g_replay.header(REPLAY_STAGE) = 0;
    g_replay_refusal = REPLAY_ANALOG_STICK;
  }
  g_replay_cursor = REPLAY_FIRST_INPUT_ENTRY - 1;
  g_replay_run_left = 0;
  g_replay.header(REPLAY_SENTINEL) = REPLAY_SENTINEL_BUTTONS;
  g_replay_state = REPLAY_RECORDING;
}

void start_playback() {
  KitSeedRandom(static_cast<uint32_t>(g_replay.header(REPLAY_SEED)));
  g_replay_cursor = REPLAY_FIRST_INPUT_ENTRY - 1;
  g_replay_run_left = 0;
  g_replay_mismatches = 0;
  g_replay_state = REPLAY_PLAYING;
}

void record_frame(int check) {
  // A full buffer stops the recording for good (its stage is already 0).
  if (g_replay_cursor < 0 || g_replay_cursor >= REPLAY_ENTRIES) return;
  int canonical = remap_buttons(0, g_buttons);
  ReplayEntry current = g_replay.entry(g_replay_cursor);
  if (canonical == current.buttons && current.run_length < kLongestRecordedRun) {
    current.run_length += 1;
    g_replay.set_entry(g_replay_cursor, current);
    return;
  }
  ++g_replay_cursor;
  if (g_replay_cursor < REPLAY_ENTRIES) {
    g_replay.set_entry(g_replay_cursor, {canonical, 1, check});
  } else {
    g_replay.header(REPLAY_STAGE) = 0;  // too long to keep: saving is refused
    if (g_replay_refusal == REPLAY_SAVABLE) g_replay_refusal = REPLAY_TOO_LONG;
  }
}

// The recording is over (cut short, or the buffer's end): no buttons, no
// mismatch caption for input that was never recorded, and back to the title
// as if the viewer had pressed a button.
void end_of_recording() {
  g_replay_cursor = REPLAY_ENTRIES;
  g_buttons = 0;
  g_key_state[KEY_F12] = 1;
}

void play_frame(int check) {
  if (g_buttons & kFirstNineButtons) g_key_state[KEY_F12] = 1;  // a press ends the show
  queue_caption(kPlaybackCaption, 129, 160, FONT_SMALL_3);
  if (g_replay_cursor < 0) g_replay_cursor = REPLAY_ENTRIES;
  if (g_replay_run_left > 0 && g_replay_cursor < REPLAY_ENTRIES) {
    g_buttons = g_replay.entry(g_replay_cursor).buttons;
  } else if (g_replay_cursor >= REPLAY_ENTRIES) {
    end_of_recording();
  } else if (g_replay_cursor + 1 == REPLAY_ENTRIES) {
    // Past the last entry of the buffer: never read the header (or the
    // viewer's own pad) as input.
    g_replay.header(REPLAY_STAGE) = 0;
    end_of_recording();
  } else {
    ReplayEntry e = g_replay.entry(g_replay_cursor + 1);
    if (e.buttons == 0 && e.run_length == 0 && e.check == 0) {
      // Never written by the recorder (every recorded entry runs at least
      // one frame): the recording is over.
      end_of_recording();
    } else if (e.run_length < 0 || e.run_length > kLongestRecordedRun) {
      // No recording holds such a run: the recorded input ends here.
      end_of_recording();
    } else {
      ++g_replay_cursor;
      g_buttons = e.buttons;
      g_replay_run_left = e.run_length;
      if (e.check != check) {
        ++g_replay_mismatches;
        queue_caption(kMismatchCaption, 10, 12, FONT_SMALL_1);
      }
    }
  }
  g_replay_run_left -= 1;
  g_buttons = remap_buttons(1, g_buttons);
}

void draw_held_key_warning() {
  KitClearDrawTarget();
  uint32_t red = KitMakeColour(255, 100, 100);
  uint32_t white = KitMakeColour(255, 255, 255);
  KitDrawText(100, 20, "** 警告 **", red);
  KitDrawText(50, 40, "何かのキーが入力された", white);
  KitDrawText(50, 60, "\u3000状態になっています。", white);
  KitDrawText(50, 80, "\u3000解除してください。", white);
  char word[16];
  std::snprintf(word, sizeof word, "%d", g_buttons);
  KitDrawText(0, 0, word, red);
  KitPresentFrame();
}

void read_devices() {
  g_buttons = KitGetPadState(INPUT_PAD1_KEYBOARD);
  KitGetKeyStates(g_key_state);
  if (g_analog_control == 1) KitGetPadStick(INPUT_PAD1_KEYBOARD, &g_analog_x, &g_analog_y);
}

// The release wait: full input reads (one random draw each) for the menus,
// plain device reads for the system keys.
int wait_release(bool draw_per_read) {
  int saved_state = g_replay_state;
  g_replay_state = REPLAY_OFF;
  int tries = 0;
  for (;;) {
    Sleep(16);
    if (draw_per_read) read_input();
    else read_devices();
    int held = 0;
    if (g_buttons & kFirstNineButtons) ++held;
    if (KitCheckAnyInput(7)) ++held;
    if (held > 0) ++tries;
    if (tries > kWarningTries) draw_held_key_warning();
    if (g_key_state[KEY_ESCAPE]) {
      g_running = 0;
      return -1;
    }
    if (KitPumpMessages() == -1) {
      g_running = 0;
      break;
    }
    if (held == 0) break;
  }
  g_replay_state = saved_state;
  return 0;
}
}  // namespace

int button_map(int n) {
  if (n < 0 || n >= LOGICAL_BUTTONS) return 0;
  return g_config[CONFIG_BUTTON_MAP + n];
}

int remap_buttons(int direction, int bits) {
  int result = bits & ~kAssignableBits;
  for (int n = 0; n < LOGICAL_BUTTONS; ++n) {
    if (direction == 0) {
      if (bits & button_map(n)) result |= g_canonical_buttons[n];
    } else {
      if (bits & g_canonical_buttons[n]) result |= button_map(n);
    }
  }
  return result;
}

void read_input() {
  read_devices();

  if (g_replay_state == REPLAY_START_RECORDING) start_recording();
  if (g_replay_state == REPLAY_START_PLAYBACK) start_playback();

  // The one random draw of every frame; replays compare it to find a loss
  // of synchrony.
  int check = KitRandom(kRandomCheckRange);

  if (g_replay_state == REPLAY_RECORDING) record_frame(check);
  else if (g_replay_state == REPLAY_PLAYING) play_frame(check);
}

int get_first_pressed_button() {
  for (int bit = 4; bit <= 20; ++bit)
    if (g_buttons & (1 << bit)) return 1 << bit;
  return -1;
}

int wait_input_release() { return wait_release(true); }

// How long a window key is held is not in a replay, so its wait must not
// move the game's generator: a recording and its playback would part there.
int wait_system_key_release() { return wait_release(false); }

void map_function_key_to_pad() { KitMapKeysToPad(INPUT_PAD1_KEYBOARD, BTN_PAUSE, KEY_F4, -1, -1, -1); }
