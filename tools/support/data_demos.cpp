// The stand-in demo replays: made by playing the game itself headless on the
// data just written, so that they stay in step with the build that plays
// them back.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "frame/file_io.h"
#include "frame/game_state.h"
#include "frame/input.h"
#include "frame/main_loop.h"
#include "frame/replay_files.h"
#include "frame/reset.h"
#include "kit/kit.h"
#include "objects/create.h"
#include "objects/object.h"
#include "play/scenes.h"
#include "tools/support/stand_in_data.h"

namespace {
// The attract demo plays demos 0 to 4.
struct DemoPlan {
  int stage;
  int frames;
};
constexpr DemoPlan kDemos[] = {{1, 600}, {2, 600}, {3, 600}, {21, 600}, {22, 600}};
constexpr int kDemoCount = static_cast<int>(sizeof kDemos / sizeof kDemos[0]);
// A fixed date for the slot table, so that two runs write the same files.
constexpr int kDemoDate[6] = {2026, 1, 1, 12, 0, 0};

int g_heads[REPLAY_SLOTS][REPLAY_HEAD_INTS];
int g_sweep_start = -1;  // first tick of the scripted play, -1 before it
int g_f12_tick = -1;     // the tick that holds F12, -1 none
DemoFrameObserver g_observer = nullptr;
void* g_observer_user = nullptr;

// Slow sweeps with a tapped shot button, as a player idling through the
// stage would; nothing before the play starts.
void demo_input(int tick, unsigned char keys[256], int* pad, void*) {
  static const int sweeps[] = {BTN_RIGHT, BTN_RIGHT | BTN_UP, BTN_LEFT, BTN_LEFT | BTN_DOWN, 0, BTN_UP};
  if (tick == g_f12_tick) keys[KEY_F12] = 1;
  if (g_sweep_start < 0 || tick < g_sweep_start) return;
  int t = tick - g_sweep_start;
  int bits = sweeps[(t / 90) % 6];
  if ((t / 8) % 2 == 0) bits |= BTN_SHOT;
  *pad = bits;
}

bool write_heads() {
  return write_int_file("demo2/head.dat", &g_heads[0][0], REPLAY_SLOTS * REPLAY_HEAD_INTS) == 0;
}

bool write_body(int n) {
  char path[64];
  std::snprintf(path, sizeof path, "demo2/replay%02d.dat", n + 1);
  return write_int_file(path, g_replay.ints, REPLAY_INTS) == 0;
}

// The title idles this many frames before its attract demo.
constexpr int kTitleIdleFrames = 600;

void run_pass() {
  KitScriptBeginFrame();
  run_main_loop_pass();
}

// The title controller once its menu shows, or -1.
int find_menu_title() {
  for (int i = 0; i < OBJECT_POOL_SIZE; ++i)
    if (g_object_pool[i].type == OBJ_TITLE_MENU && g_object_pool[i].var_a == 1) return i;
  return -1;
}

bool continue_offered() {
  for (const GameObject& o : g_object_pool)
    if (o.type == OBJ_CONTINUE) return true;
  return false;
}

// Takes the frame just recorded out of the buffer again.
void drop_last_recorded_frame() {
  if (g_replay_cursor < REPLAY_FIRST_INPUT_ENTRY || g_replay_cursor >= REPLAY_ENTRIES) return;
  ReplayEntry e = g_replay.entry(g_replay_cursor);
  e.run_length -= 1;
  if (e.run_length > 0) {
    g_replay.set_entry(g_replay_cursor, e);
  } else {
    g_replay.set_entry(g_replay_cursor, {0, 0, 0});
    --g_replay_cursor;
  }
}

// Records demo n. It is started exactly as the attract demo will start it:
// the title idles into the replay select, which plays a placeholder of the
// demo (stage and level, no input), and the recording takes over before the
// first input is read, so that playback later begins from the very same
// state. A playback never continues: when the recorded game would need a
// continue (the demo has no spare lives), the demo ends before the frame
// that offers it.
bool record_demo(int n) {
  const DemoPlan& plan = kDemos[n];
  std::memset(g_replay.ints, 0, sizeof g_replay.ints);
  g_replay.header(REPLAY_STAGE) = plan.stage;
  g_replay.header(REPLAY_FORMAT) = REPLAY_FORMAT_MARK;
  g_replay.header(REPLAY_LEVEL) = 1;
  g_heads[n][HEAD_STAGE] = plan.stage;
  for (int i = 0; i < 6; ++i) g_heads[n][HEAD_YEAR + i] = kDemoDate[i];
  if (!write_body(n) || !write_heads()) return false;

  // F12 back to the title, which idles into its attract demo: the
  // replay select comes from the title as it will when the demo is shown.
  g_sweep_start = -1;
  g_f12_tick = KitGetScriptTick() + 1;
  run_pass();
  g_f12_tick = -1;
  g_demo_index = n;
  int title = -1;
  for (int f = 0; f < 10 && title < 0; ++f) {
    title = find_menu_title();
    if (title < 0) run_pass();
  }
  if (title < 0) return false;
  g_object_pool[title].timer = kTitleIdleFrames;  // the idle time is up
  for (int f = 0; f < 3 && g_replay_state != REPLAY_START_PLAYBACK; ++f) run_pass();
  if (g_replay_state != REPLAY_START_PLAYBACK || g_stage != plan.stage) return false;
  g_replay_state = REPLAY_START_RECORDING;
  g_sweep_start = KitGetScriptTick() + 1;
  for (int f = 0; f < plan.frames && g_running; ++f) {
    run_pass();
    if (g_replay_state != REPLAY_RECORDING) break;
    if (continue_offered()) {
      drop_last_recorded_frame();
      break;
    }
    if (g_observer) g_observer(n, f, g_observer_user);
  }
  g_replay_state = REPLAY_OFF;
  g_sweep_start = -1;
  return g_running && g_replay.header(REPLAY_STAGE) == plan.stage && write_body(n);
}
}  // namespace

bool write_stand_in_demos(const std::string& dir, DemoFrameObserver observer, void* user) {
  g_observer = observer;
  g_observer_user = user;
  char cwd[4096];
  std::string start_dir = getcwd(cwd, sizeof cwd) ? cwd : ".";
  if (chdir(dir.c_str()) != 0) {
    std::fprintf(stderr, "make-data: cannot enter %s\n", dir.c_str());
    return false;
  }
  KitSetBackend(KIT_BACKEND_HEADLESS);
  KitUseFakeClock(1, 1000);
  KitSetScriptSource(demo_input, nullptr);
  std::memset(g_heads, 0, sizeof g_heads);
  // The demos are the same whatever a player saved in this folder: the
  // game starts with the default settings and records, and nothing here
  // writes the player's files.
  bool ok = start_game(START_DEFAULT_SETTINGS) == 0;
  if (!ok) std::fprintf(stderr, "make-data: the game could not start to record the demos\n");
  for (int n = 0; ok && n < kDemoCount; ++n) {
    ok = record_demo(n);
    if (!ok) std::fprintf(stderr, "make-data: the demo of stage %d could not be recorded\n", kDemos[n].stage);
  }
  // No shutdown_game: it would leave the settings and records in the data.
  KitShutdown();
  KitSetScriptSource(nullptr, nullptr);
  KitUseFakeClock(0, 0);
  g_observer = nullptr;
  g_observer_user = nullptr;
  if (chdir(start_dir.c_str()) != 0) ok = false;
  return ok;
}
