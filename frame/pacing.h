// Frame pacing, screen modes, the mode banner and the message bar.
#pragma once

struct FramePacer {
  int deadlines[60];
  int cycle_index;
  int cycle_start;
  int frame_time;
  int fps;
  int frames_this_second;
  int second_start;
};

extern FramePacer g_frame_pacer;
extern int g_window_mode;
extern int g_emulation;
extern int g_split_view;
extern double g_window_rate;
// The largest window rate a settings file sets: 32 times 320x240 is past any
// display. A rate the display cannot show falls back at start-up.
const int MAX_LOADED_WINDOW_RATE = 32;
extern int g_mode_banner_timer;
extern int g_message_bar_timer;
extern char g_message_bar_text[64];

void build_frame_deadlines();
void pace_frame();
void reset_frame_pacer();
void apply_screen_mode();
void toggle_window_mode();
void step_window_rate(int direction);
void fit_window_rate();
void draw_mode_banner();
void draw_message_bar();
// Shows a CP932 text on the message bar for 300 frames.
void show_message(const char* text);
