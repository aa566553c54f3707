#include "frame/pacing.h"

#include "kit/kit.h"

FramePacer g_frame_pacer;
int g_window_mode = 1;
int g_emulation = 0;
int g_split_view = 0;
double g_window_rate = 1.0;
int g_mode_banner_timer = 0;
int g_message_bar_timer = 0;
char g_message_bar_text[64] = "";

// First cut: presents every frame; the pacing work fills in the cycle.
void build_frame_deadlines() {
  for (int i = 0; i < 60; ++i) g_frame_pacer.deadlines[i] = static_cast<int>((i + 1) * 16.666666);
}
void pace_frame() { KitPresentFrame(); }
void reset_frame_pacer() {}
void apply_screen_mode() {}
void toggle_window_mode() {}
void step_window_rate(int) {}
void draw_mode_banner() {}
void draw_message_bar() {}
