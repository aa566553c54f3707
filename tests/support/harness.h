// Runs the real game headless: start-up, frames with scripted input under the
// fake clock, shutdown. Start-up and shutdown work in the current directory,
// so a Harness changes into a fresh folder with the stand-in data.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct Harness {
  // data_dir "" uses the stand-in data set of the build (CKZX_DATA).
  explicit Harness(const std::string& data_dir = "", uint32_t clock_start = 1000);
  ~Harness();
  int start();                       // start_game(); 0 or -1
  void run_frames(int n);            // n passes of the main loop (stops if g_running drops)
  // Runs until pred() holds or max_frames passes ran; true when pred held.
  bool run_until(int max_frames, const std::function<bool()>& pred);
  void shutdown();                   // shutdown_game()
  // Keys and buttons held from the next frame on, until changed; a release
  // wait inside a frame sees them released.
  void hold_key(int key, bool down); // DirectInput key code
  void set_pad(int physical_buttons);
  void release_all();
  uint32_t pixel(int x, int y) const;  // ARGB of the picture
  std::string work_dir;              // the folder the game runs in
  int frames_run = 0;
 private:
  std::string old_dir_;
  static void source(int tick, unsigned char keys[256], int* pad, void* user);
  unsigned char keys_[256] = {};
  int pad_ = 0;
  int begin_tick_ = 0;
  bool started_ = false;
  bool shut_down_ = false;
};

// The stand-in data folder made by make-data for the tests.
std::string stand_in_data_dir();
