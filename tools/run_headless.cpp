// run-headless: runs the real game without a window or sound device, from a
// data folder, under the fake clock, with scripted input; writes screenshots
// and prints the state hash.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/stat.h>

#include "frame/main_loop.h"
#include "kit/kit.h"
#include "tools/support/input_script.h"
#include "tools/support/png_write.h"
#include "tools/support/state_hash.h"

namespace {
const char kUsage[] =
    "usage: run-headless [--frames N] [--input FILE] [--shot FRAME=FILE.png]...\n"
    "                    [--clock-start MS] [--every-frame] DATA_DIR\n"
    "\n"
    "Runs the game headless in DATA_DIR (its working directory) until N frames\n"
    "(default 600) have been shown, under a fake clock that starts at MS\n"
    "(default 0). Each main-loop pass shows one, and so does each frame of the\n"
    "pause and of the held-key warning. A run paused or waiting at its last\n"
    "frame ends there, as if the window were closed then, with the usual\n"
    "shutdown.\n"
    "\n"
    "  --input FILE      scripted input; each line holds keys during frames:\n"
    "                      FROM-TO KEY,KEY...   frames FROM to TO inclusive\n"
    "                      FRAME KEY,...        one frame\n"
    "                    keys as on the keyboard (UP DOWN LEFT RIGHT Z X C A S D\n"
    "                    Q W SPACE ESC ENTER LALT RALT F1..F12, letters, digits,\n"
    "                    NUMPAD0..NUMPAD9) or pad buttons PAD0..PAD15; '#' starts\n"
    "                    a comment; frames count from 0. A release wait (after\n"
    "                    Alt+Enter, F1, F2, F11) and the pause use up script\n"
    "                    frames while they wait, as time passes for a player\n"
    "  --shot F=FILE     write the picture of frame F as a PNG (repeatable); F\n"
    "                    counts the frames shown from 0, as N does, and a frame\n"
    "                    the run does not show is an error\n"
    "  --every-frame     print 'frame N hash: HEX objects: ...' after each pass of\n"
    "                    the main loop (N counts the passes from 0)\n"
    "\n"
    "Closing lines: 'frames: N', 'fps: X', 'objects: TYPE=COUNT ...', 'hash: HEX'.\n";

int usage_error(const std::string& message) {
  std::fprintf(stderr, "run-headless: %s\n\n%s", message.c_str(), kUsage);
  return 2;
}

// The shots wanted, by the frame shown (from 0); each is taken as its frame
// is shown, in a pause or a wait as well as at the end of a pass.
struct Shots {
  std::multimap<long long, std::string> wanted;
  int failed = 0;
};

void take_shots(int shown, void* user) {
  Shots* shots = static_cast<Shots*>(user);
  auto range = shots->wanted.equal_range(shown - 1);
  for (auto it = range.first; it != range.second; ++it) {
    int w = 0, h = 0;
    const uint32_t* pixels = KitGetPicture(&w, &h);
    if (!write_png(it->second, pixels, w, h)) {
      std::fprintf(stderr, "run-headless: cannot write %s\n", it->second.c_str());
      ++shots->failed;
    }
  }
}

bool parse_number(const char* text, long long* out) {
  if (!text || !*text) return false;
  char* end = nullptr;
  long long v = std::strtoll(text, &end, 10);
  if (*end != '\0' || v < 0) return false;
  *out = v;
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  long long frames = 600;
  long long clock_start = 0;
  bool every_frame = false;
  std::string input_path, data_dir;
  Shots shots;

  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&](const char* flag) -> const char* {
      if (i + 1 >= argc) return nullptr;
      (void)flag;
      return argv[++i];
    };
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (arg == "--frames") {
      if (!parse_number(value("--frames"), &frames)) return usage_error("--frames needs a number");
    } else if (arg == "--clock-start") {
      if (!parse_number(value("--clock-start"), &clock_start) || clock_start > 0xffffffffLL)
        return usage_error("--clock-start needs a number of milliseconds");
    } else if (arg == "--input") {
      const char* v = value("--input");
      if (!v) return usage_error("--input needs a file");
      input_path = v;
    } else if (arg == "--shot") {
      const char* v = value("--shot");
      std::string spec = v ? v : "";
      size_t eq = spec.find('=');
      long long frame = 0;
      if (eq == std::string::npos || !parse_number(spec.substr(0, eq).c_str(), &frame) ||
          eq + 1 >= spec.size())
        return usage_error("--shot needs FRAME=FILE.png");
      shots.wanted.emplace(frame, spec.substr(eq + 1));
    } else if (arg == "--every-frame") {
      every_frame = true;
    } else if (!arg.empty() && arg[0] == '-') {
      return usage_error("unknown option " + arg);
    } else if (data_dir.empty()) {
      data_dir = arg;
    } else {
      return usage_error("more than one data folder given");
    }
  }
  if (data_dir.empty()) return usage_error("no data folder given");

  InputScript script;
  if (!input_path.empty()) {
    std::ifstream in(input_path);
    if (!in) {
      std::fprintf(stderr, "run-headless: cannot read the input script %s\n", input_path.c_str());
      return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (!parse_input_script(text.str(), &script, &error)) {
      std::fprintf(stderr, "run-headless: %s: %s\n", input_path.c_str(), error.c_str());
      return 1;
    }
  }
  // Screenshot paths are taken relative to where we were started.
  char cwd[4096];
  std::string start_dir = getcwd(cwd, sizeof cwd) ? cwd : ".";
  for (auto& [frame, path] : shots.wanted)
    if (!path.empty() && path[0] != '/') path = start_dir + "/" + path;

  struct stat st;
  if (::stat(data_dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || chdir(data_dir.c_str()) != 0) {
    std::fprintf(stderr, "run-headless: %s is not a usable data folder\n", data_dir.c_str());
    return 1;
  }

  KitSetBackend(KIT_BACKEND_HEADLESS);
  KitUseFakeClock(1, static_cast<uint32_t>(clock_start));
  KitSetScriptSource(
      [](int tick, unsigned char k[256], int* p, void* user) {
        static_cast<const InputScript*>(user)->state_at(tick, k, p);
      },
      &script);
  // The pause and the release wait show frames of their own inside a pass.
  // When the run's last frame is one of them, the window closes after it:
  // the game ends there through the pause or the wait, and the rest of the
  // pass shows nothing more.
  KitSetFrameLimit(static_cast<int>(std::min<long long>(frames, INT_MAX)));
  KitSetPresentObserver(take_shots, &shots);
  if (start_game() == -1) return 1;  // the game has said why

  auto wall_start = std::chrono::steady_clock::now();
  // Without a pause or a wait that shows frames, this is N passes.
  for (long long pass = 0; KitGetPresentCount() < frames && g_running; ++pass) {
    KitScriptBeginFrame();
    run_main_loop_pass();
    if (every_frame)
      std::printf("frame %lld hash: %s objects: %s\n", pass,
                  format_hash(compute_state_hash()).c_str(), format_object_counts().c_str());
  }
  double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
  std::string objects = format_object_counts();
  std::string hash = format_hash(compute_state_hash());
  const int shown = KitGetPresentCount();
  shutdown_game();
  std::printf("frames: %d\n", shown);
  std::printf("fps: %.1f\n", seconds > 0 ? shown / seconds : 0.0);
  std::printf("objects: %s\n", objects.c_str());
  std::printf("hash: %s\n", hash.c_str());
  // A shot of a frame the run never showed (past N, or after the game
  // quit) is an error, not a file silently missing.
  for (auto it = shots.wanted.lower_bound(shown); it != shots.wanted.end(); ++it) {
    std::fprintf(stderr, "run-headless: frame %lld was not shown (the run showed %d): %s not written\n",
                 it->first, shown, it->second.c_str());
    ++shots.failed;
  }
  return shots.failed ? 1 : 0;
}
