// Input: the per-frame button word, the key state, the key assignment and
// the recording and playback of replays.
#pragma once

// The per-frame input word. Directions in bits 0..3, the pad's physical
// buttons from 0x10 up (the kit puts the keyboard's keys on the same bits).
enum ButtonBit {
  BTN_DOWN = 0x1,
  BTN_LEFT = 0x2,
  BTN_RIGHT = 0x4,
  BTN_UP = 0x8,
  BTN_SHOT = 0x10,    // canonical bit of logical button 0
  BTN_SHOT2 = 0x20,   // logical button 1
  BTN_PAUSE = 0x1000, // logical button 8 (F4 on the keyboard)
};

enum ReplayState {
  REPLAY_OFF = 0,
  REPLAY_START_RECORDING = 10,
  REPLAY_RECORDING = 11,
  REPLAY_START_PLAYBACK = 20,
  REPLAY_PLAYING = 21,
};

enum { INPUT_PAD1_KEYBOARD = 0x1001 };

extern int g_buttons;
extern unsigned char g_key_state[256];
extern int g_analog_x;  // -1000..1000, refreshed only with the analog control on
extern int g_analog_y;
extern const int g_canonical_buttons[10];
extern int g_replay_state;      // ReplayState
extern int g_replay_cursor;     // current entry
extern int g_replay_run_left;   // frames left of the current entry in playback
// Frames of playback whose check value did not match (the mismatch caption
// shows in each of them). Counts up from 0 for each playback start.
extern int g_replay_mismatches;

// Reads the devices (or the replay) into g_buttons, g_key_state and the
// stick, records or plays back, and draws the frame's one random number.
void read_input();
// direction 0: physical word -> canonical order; 1: canonical -> physical.
int remap_buttons(int direction, int bits);
// Waits until no key or button is held (the held-key warning after 600
// tries); 0, or -1 when Esc ended the program.
int wait_input_release();
// The same wait behind Alt+Enter, F1, F2 and F11: its reads draw no random
// number, so a window key leaves the game as it was.
int wait_system_key_release();
// The lowest held physical button bit (0x10 .. 1 << 20), or -1.
int get_first_pressed_button();
// F4 alone sets the pause bit 0x1000, in place of the kit's Esc.
void map_function_key_to_pad();
// The physical bit assigned to logical button n (0..9), 0 when unassigned.
int button_map(int n);
