#include "frame/pacing.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "frame/game_state.h"
#include "frame/input.h"
#include "frame/main_loop.h"
#include "frame/sound.h"
#include "frame/text.h"
#include "kit/kit.h"
#include "kit/kit_sys.h"

FramePacer g_frame_pacer;
int g_window_mode = 1;
int g_emulation = 0;
int g_split_view = 0;
double g_window_rate = 1.0;
int g_mode_banner_timer = 0;
int g_message_bar_timer = 0;
char g_message_bar_text[64] = "";

namespace {
// "ERROR:拡大率が不正" in CP932.
const char kScaleErrorText[] = "ERROR:\x8a" "g\x91\xe5\x97\xa6\x82\xaa\x95" "s\x90\xb3";

// Milliseconds from `from` to `to` on the wrapping 32-bit counter.
int elapsed_ms(int from, int to) {
  return static_cast<int32_t>(static_cast<uint32_t>(to) - static_cast<uint32_t>(from));
}

}  // namespace

void build_frame_deadlines() {
  for (int i = 0; i < 60; ++i) g_frame_pacer.deadlines[i] = static_cast<int>((i + 1) * 16.666666);
}

void pace_frame() {
  FramePacer& p = g_frame_pacer;
  p.frame_time = static_cast<int>(KitGetMilliseconds());
  int elapsed = elapsed_ms(p.cycle_start, p.frame_time);
  int deadline = p.deadlines[p.cycle_index < 0 || p.cycle_index > 59 ? 0 : p.cycle_index];
  // A cycle that seems to start in the future (the clock jumped back) is
  // treated as late: no sleep, and the cycle restarts after 60 frames.
  if (elapsed >= 0 && deadline > elapsed) Sleep(static_cast<uint32_t>(deadline - elapsed - 1));
  KitPresentFrame();
  int t = static_cast<int>(KitGetMilliseconds());
  p.cycle_index += 1;
  if (p.cycle_index >= 60) {
    p.cycle_index = 0;
    p.cycle_start = t;
  }
  // As with the cycle, a second that seems to start in the future (the reset
  // put it at 0 and the counter reads negative) counts as over.
  const int second = elapsed_ms(p.second_start, t);
  if (second > 1000 || second < 0) {
    p.fps = p.frames_this_second;
    p.frames_this_second = 0;
    p.second_start = t;
  } else {
    p.frames_this_second += 1;
  }
}

void reset_frame_pacer() {
  FramePacer& p = g_frame_pacer;
  p.cycle_index = 0;
  p.cycle_start = 0;
  p.fps = 1;
  p.frames_this_second = 1;
  p.second_start = 0;
}

void apply_screen_mode() {
  if (g_window_mode == 0) {
    if (ChangeWindowMode(0) != 0) {
      g_window_mode = 1;
      play_se(SE_REFUSE);
    }
  } else {
    if (ChangeWindowMode(1) != 0) {
      g_window_mode = 0;
      play_se(SE_REFUSE);
    }
  }
  if (g_emulation) {
    KitSetScreenMode(640, 480, 32, 60);
    KitSetPixelDoubling(1);
  } else {
    if (g_split_view == 1 || g_split_view == 2) KitSetScreenMode(640, 480, 32, 60);
    else KitSetScreenMode(320, 240, 32, 60);
    KitSetPixelDoubling(0);
  }
  KitSetDrawTarget(-2);
  reset_frame_pacer();
  request_scene_reload();
}

void toggle_window_mode() {
  g_window_mode = 1 - g_window_mode;
  apply_screen_mode();
  wait_system_key_release();
}

void step_window_rate(int direction) {
  if (g_window_mode == 0) return;
  if (direction == 0) g_window_rate += 1.0;
  else if (direction == 1) g_window_rate -= 1.0;
  if (g_window_rate < 1.0) g_window_rate = 1.0;
  if (KitSetWindowScale(g_window_rate, -1.0) == -1) {
    show_message(kScaleErrorText);
  }
  wait_system_key_release();
  g_mode_banner_timer = 300;
}

// After the kit has started: the saved rate may be one this display cannot
// show (saved on a larger screen, or F1 pressed past its edge). The largest
// rate below it that fits is taken instead, and the message bar says why.
void fit_window_rate() {
  if (g_window_rate < 1.0) g_window_rate = 1.0;
  if (KitSetWindowScale(g_window_rate, -1.0) == 0) return;
  const int saved = static_cast<int>(g_window_rate);
  while (g_window_rate > 1.0) {
    g_window_rate -= 1.0;
    if (KitSetWindowScale(g_window_rate, -1.0) == 0) break;
  }
  show_message(kScaleErrorText);
  char line[96];
  std::snprintf(line, sizeof line, "window rate %d does not fit the display; using %d", saved,
                static_cast<int>(g_window_rate));
  KitWriteError(line);
}

void draw_mode_banner() {
  if (g_mode_banner_timer <= 0) return;
  g_mode_banner_timer -= 1;
  write_glyph_line(0, g_window_mode ? "WINDOW MODE" : "FULL SCREEN");
  draw_glyph_line(999, 11, 0, 0, 7, 1);
  write_glyph_line(0, "RATE");
  draw_glyph_line(999, 4, 0, 10, 7, 1);
  draw_number(999, static_cast<int>(g_window_rate), 2, 35, 10, 7, 1);
  write_glyph_line(0, g_emulation ? "640X480 ON   " : "640X480 OFF  ");
  draw_glyph_line(999, 13, 0, 20, 7, 1);
}

void show_message(const char* text) {
  std::snprintf(g_message_bar_text, sizeof g_message_bar_text, "%s", text ? text : "");
  g_message_bar_timer = 300;
}

void draw_message_bar() {
  if (g_message_bar_timer <= 0) return;
  g_message_bar_timer -= 1;
  KitDrawRectangle(0, 100, 320, 139, g_colour_black, 1);
  KitDrawText(8, 110, KitCp932ToUtf8(g_message_bar_text).c_str(), g_colour_light_red);
}
