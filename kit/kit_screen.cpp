/*
 * Holds the kit's single screen state: an ARGB8888 drawing surface in memory and, with the window
 * backend, an SDL window, renderer and streaming texture that show it. KitInit starts SDL, opens
 * the window at a scale that fits the display, starts sound and makes the surface. KitPresentFrame
 * counts presents, notifies sound and an observer, and copies the surface to the window.
 * KitShutdown releases everything in reverse order and quits SDL. Mode, doubling and scale setters
 * always store their values but touch the surface and window only while running. A script source
 * can feed keys and pad state per tick, advanced by KitScriptBeginFrame and by repeated
 * KitPumpMessages within one frame.
 */
#include "kit/kit_screen.h"
#include "kit/kit_internal.h"
#include "kit/kit_input.h"

#include <cmath>
#include <string>

#include "archive/archive_manager.h"

namespace {
struct ScreenState {
  std::string title = "";
  int backend = KIT_BACKEND_WINDOW;
  int windowed = 1;
  int screen_w = 320;
  int screen_h = 240;
  // When set, drawing is at 320x240 and the picture is shown at 640x480, whatever screen_w and
  // screen_h hold.
  int doubling = 0;
  double scale = 1.0;
  bool running = false;
  // Set by a quit or window-close event, or when frame_limit is reached; KitPumpMessages then
  // returns -1.
  bool closed = false;
  int presents = 0;
  int frame_limit = 0;  // 0: none
  KitPresentObserver present_observer = nullptr;
  void* present_user = nullptr;
  // Bumped whenever the surface is replaced or freed, so services caching per-surface state can
  // tell.
  int generation = 0;
  SDL_Surface* surface = nullptr;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  // Rules used in place of display checks when no window exists.
  double headless_max_scale = 16.0;
  int headless_full_screen = 1;
  std::string start_error;  // why the last KitInit failed
};
// Never destroyed: a program may shut the kit down from a static destructor.
ScreenState& g_screen = *new ScreenState;

// Appends SDL's last error; KitInit clears that error first, so an older one is not reported.
// Returns -1 so callers can return it directly.
int start_failed(const char* what) {
  g_screen.start_error = what;
  const char* reason = SDL_GetError();
  if (reason && *reason) g_screen.start_error = g_screen.start_error + ": " + reason;
  return -1;
}

// tick starts at -1 so the first KitScriptBeginFrame yields tick 0; pumps_in_pass counts
// KitPumpMessages calls since the frame began.
struct ScriptState {
  KitScriptSource source = nullptr;
  void* user = nullptr;
  int tick = -1;
  int pumps_in_pass = 0;
};
ScriptState g_script;

// The source fills zeroed keys and pad bits for the current tick; the scripted stick is always
// centred.
void apply_script_tick() {
  unsigned char keys[256] = {};
  int pad = 0;
  g_script.source(g_script.tick, keys, &pad, g_script.user);
  KitSetScriptedKeys(keys);
  KitSetScriptedPad(pad, 0, 0);
}

int draw_width() { return g_screen.doubling ? 320 : g_screen.screen_w; }
int draw_height() { return g_screen.doubling ? 240 : g_screen.screen_h; }

int shown_width() { return g_screen.doubling ? 640 : g_screen.screen_w; }
int shown_height() { return g_screen.doubling ? 480 : g_screen.screen_h; }

// Keeps the surface when the drawing size is unchanged, so no generation bump occurs then. The
// texture is dropped because its size may differ, and KitPresentFrame recreates it. If allocation
// fails the surface stays null, which KitInit checks.
void make_surface() {
  int w = draw_width(), h = draw_height();
  if (g_screen.surface && g_screen.surface->w == w && g_screen.surface->h == h) return;
  if (g_screen.surface) SDL_FreeSurface(g_screen.surface);
  g_screen.surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (g_screen.surface) SDL_FillRect(g_screen.surface, nullptr, 0xff000000u);
  ++g_screen.generation;
  if (g_screen.texture) {
    SDL_DestroyTexture(g_screen.texture);
    g_screen.texture = nullptr;
  }
}

// Window size is the shown size times the scale, so 640x480 at scale 2 gives 1280x960. In full
// screen the size is left alone, and the logical size keeps the picture mapped.
void apply_window() {
  if (!g_screen.window) return;
  int w = static_cast<int>(shown_width() * g_screen.scale);
  int h = static_cast<int>(shown_height() * g_screen.scale);
  SDL_SetWindowFullscreen(g_screen.window, g_screen.windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  if (g_screen.windowed) {
    SDL_SetWindowSize(g_screen.window, w, h);
    SDL_SetWindowPosition(g_screen.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  if (g_screen.renderer) SDL_RenderSetLogicalSize(g_screen.renderer, shown_width(), shown_height());
}

// The largest window side SDL makes; a larger one fails the window itself.
constexpr double kLargestWindowSide = 16384.0;

bool window_can_exist(double scale) {
  return shown_width() * scale <= kLargestWindowSide && shown_height() * scale <= kLargestWindowSide;
}

// Headless, headless_max_scale decides. If the display cannot be queried, scales up to 16 are
// allowed.
bool window_fits(double scale) {
  if (!g_screen.window) return scale <= g_screen.headless_max_scale;
  SDL_Rect bounds;
  int display = SDL_GetWindowDisplayIndex(g_screen.window);
  if (display < 0 || SDL_GetDisplayUsableBounds(display, &bounds) != 0) return scale <= 16.0;
  return shown_width() * scale <= bounds.w && shown_height() * scale <= bounds.h;
}
}  // namespace

SDL_Surface* kit_screen_surface() { return g_screen.surface; }
int kit_screen_generation() { return g_screen.generation; }

void KitSetWindowTitle(const char* title) {
  // A null title becomes empty.
  g_screen.title = title ? title : "";
  if (g_screen.window) SDL_SetWindowTitle(g_screen.window, g_screen.title.c_str());
}

// With a window, the setting is stored only if SDL accepts it. Without one, full screen is refused
// only while running headless with full screen disallowed; before KitInit the choice is kept for
// the window flags.
int ChangeWindowMode(int windowed) {
  int want = windowed ? 1 : 0;
  if (g_screen.window) {
    Uint32 flags = want ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(g_screen.window, flags) != 0) return -1;
    g_screen.windowed = want;
    apply_window();
    return 0;
  }
  if (!want && g_screen.running && !g_screen.headless_full_screen) return -1;
  g_screen.windowed = want;
  return 0;
}

// Only 320x240 and 640x480 are accepted; bits and hz are ignored.
int KitSetScreenMode(int width, int height, int bits, int hz) {
  if (!((width == 320 && height == 240) || (width == 640 && height == 480))) return -1;
  g_screen.screen_w = width;
  g_screen.screen_h = height;
  if (g_screen.running) {
    make_surface();
    apply_window();
  }
  return 0;
}

void KitSetPixelDoubling(int on) {
  g_screen.doubling = on ? 1 : 0;
  if (g_screen.running) {
    make_surface();
    apply_window();
  }
}

int KitSetWindowScale(double x, double y) {
  // The scale is floored, so 2.9 becomes 2. At 640x480 shown, scale 26 is refused because 640 * 26
  // = 16640 exceeds 16384.
  if (!std::isfinite(x) || x < 1.0 || !window_can_exist(std::floor(x))) return -1;
  if (g_screen.running && !window_fits(x)) return -1;
  g_screen.scale = std::floor(x);
  if (g_screen.running) apply_window();
  return 0;
}

// These settings are accepted and have no effect.
void KitSetLogEnabled(int) {}
void KitSetAsyncLoad(int) {}
void KitSetDrawTarget(int) {}
void KitSetVsyncWait(int) {}
void KitSetColourReduction(int) {}
void KitSetArchiveKey(const char* key) { set_archive_key_string(key); }
void KitSetArchiveExtension(const char* ext) { set_archive_extension(ext); }

void KitSetBackend(int backend) { g_screen.backend = backend; }
int KitGetBackend() { return g_screen.backend; }
int KitIsRunning() { return g_screen.running ? 1 : 0; }
void KitSetHeadlessLimits(double max_window_scale, int allow_full_screen) {
  g_screen.headless_max_scale = max_window_scale;
  g_screen.headless_full_screen = allow_full_screen ? 1 : 0;
}

// Returns 0 straight away while already running.
int KitInit() {
  if (g_screen.running) return 0;
  init_archive_manager();
  g_screen.closed = false;
  g_screen.presents = 0;
  g_screen.start_error.clear();
  SDL_ClearError();
  if (g_screen.backend == KIT_BACKEND_WINDOW) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0)
      return start_failed("SDL could not start");
    // A scale the display cannot hold would fail the window (and the game's
    // start) outright: open at the largest that fits; the game asks again.
    SDL_Rect bounds;
    // Shrinks the scale one step at a time to fit display 0. At 640x480 on a 1600x900 usable area,
    // scale 3 (1920x1440) and scale 2 (1280x960) fail, and scale 1 is used.
    if (SDL_GetDisplayUsableBounds(0, &bounds) == 0)
      while (g_screen.scale > 1.0 &&
             (shown_width() * g_screen.scale > bounds.w || shown_height() * g_screen.scale > bounds.h))
        g_screen.scale -= 1.0;
    int w = static_cast<int>(shown_width() * g_screen.scale);
    int h = static_cast<int>(shown_height() * g_screen.scale);
    Uint32 flags = g_screen.windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    g_screen.window = SDL_CreateWindow(g_screen.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                       SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!g_screen.window) {
      start_failed("the window could not be opened");
      SDL_Quit();
      return -1;
    }
    // An accelerated renderer is tried first, then the software one.
    g_screen.renderer = SDL_CreateRenderer(g_screen.window, -1, 0);
    if (!g_screen.renderer) g_screen.renderer = SDL_CreateRenderer(g_screen.window, -1, SDL_RENDERER_SOFTWARE);
    if (!g_screen.renderer) {
      start_failed("the window cannot be drawn into");
      SDL_DestroyWindow(g_screen.window);
      g_screen.window = nullptr;
      SDL_Quit();
      return -1;
    }
    // Set before the texture is created in KitPresentFrame, so scaling uses nearest-neighbour
    // sampling.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_RenderSetLogicalSize(g_screen.renderer, shown_width(), shown_height());
    SDL_RenderSetIntegerScale(g_screen.renderer, SDL_TRUE);
  }
  kit_sound_start();
  // running is set before the surface check so a failure can unwind through KitShutdown, which
  // requires it.
  g_screen.running = true;
  make_surface();
  if (!g_screen.surface) {
    start_failed("no memory for the picture");
    KitShutdown();
    return -1;
  }
  return 0;
}

const char* KitGetStartError() { return g_screen.start_error.c_str(); }

void KitShutdown() {
  if (!g_screen.running) return;
  // Sound stops before SDL quits. The generation bump tells caches tied to the freed surface to
  // drop it.
  kit_sound_stop();
  if (g_screen.texture) SDL_DestroyTexture(g_screen.texture);
  if (g_screen.renderer) SDL_DestroyRenderer(g_screen.renderer);
  if (g_screen.window) SDL_DestroyWindow(g_screen.window);
  g_screen.texture = nullptr;
  g_screen.renderer = nullptr;
  g_screen.window = nullptr;
  if (g_screen.surface) SDL_FreeSurface(g_screen.surface);
  g_screen.surface = nullptr;
  ++g_screen.generation;
  if (g_screen.backend == KIT_BACKEND_WINDOW) SDL_Quit();
  g_screen.running = false;
  terminate_archive_manager();
}

void KitPresentFrame() {
  if (!g_screen.running) return;
  // Once the limit is reached, further presents are not counted and set closed, so the next pump
  // returns -1.
  if (g_screen.frame_limit > 0 && g_screen.presents >= g_screen.frame_limit) {
    g_screen.closed = true;  // nothing more is shown
    return;
  }
  ++g_screen.presents;
  kit_sound_on_present();
  if (g_screen.present_observer) g_screen.present_observer(g_screen.presents, g_screen.present_user);
  // Headless has no renderer, so the counter, sound and observer still run but nothing is drawn.
  if (!g_screen.renderer || !g_screen.surface) return;
  if (!g_screen.texture) {
    g_screen.texture = SDL_CreateTexture(g_screen.renderer, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STREAMING, g_screen.surface->w,
                                         g_screen.surface->h);
    if (!g_screen.texture) return;
  }
  SDL_UpdateTexture(g_screen.texture, nullptr, g_screen.surface->pixels, g_screen.surface->pitch);
  SDL_SetRenderDrawColor(g_screen.renderer, 0, 0, 0, 255);
  SDL_RenderClear(g_screen.renderer);
  // The target uses logical coordinates, so with doubling a 320x240 surface is stretched to
  // 640x480.
  SDL_Rect target{0, 0, shown_width(), shown_height()};
  SDL_RenderCopy(g_screen.renderer, g_screen.texture, nullptr, &target);
  SDL_RenderPresent(g_screen.renderer);
}

void KitSetFrameLimit(int frames) { g_screen.frame_limit = frames > 0 ? frames : 0; }

void KitSetPresentObserver(KitPresentObserver observer, void* user) {
  g_screen.present_observer = observer;
  g_screen.present_user = user;
}

// Resets the tick to -1 and switches scripted input on or off with the source.
void KitSetScriptSource(KitScriptSource source, void* user) {
  g_script.source = source;
  g_script.user = user;
  g_script.tick = -1;
  g_script.pumps_in_pass = 0;
  KitSetScriptedInput(source ? 1 : 0);
}

void KitScriptBeginFrame() {
  if (!g_script.source) return;
  g_script.tick += 1;
  g_script.pumps_in_pass = 0;
  apply_script_tick();
}

int KitGetScriptTick() { return g_script.tick; }

int KitPumpMessages() {
  if (g_script.source) {
    // The first pump of a frame keeps the tick from KitScriptBeginFrame, and each further pump
    // advances it. So BeginFrame to tick 5, then three pumps, give ticks 5, 6 and 7, and a loop
    // that waits by pumping still sees the script move.
    if (g_script.pumps_in_pass > 0) {
      g_script.tick += 1;
      apply_script_tick();
    }
    g_script.pumps_in_pass += 1;
  }
  if (g_screen.backend == KIT_BACKEND_WINDOW && g_screen.running) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) g_screen.closed = true;
      if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)
        g_screen.closed = true;
      kit_input_handle_event(event);
    }
  }
  // Polled after events so key state reflects what was just pumped.
  kit_input_poll();
  return g_screen.closed ? -1 : 0;
}

const uint32_t* KitGetPicture(int* width, int* height) {
  SDL_Surface* s = g_screen.surface;
  // Before KitInit or after KitShutdown: null and 0x0.
  if (!s) {
    if (width) *width = 0;
    if (height) *height = 0;
    return nullptr;
  }
  if (width) *width = s->w;
  if (height) *height = s->h;
  return static_cast<const uint32_t*>(s->pixels);
}

int KitGetPresentCount() { return g_screen.presents; }
int KitGetWindowedState() { return g_screen.windowed; }
// Computed from the settings rather than asked of SDL, so in full screen this still reports the
// windowed size.
void KitGetWindowSize(int* width, int* height) {
  if (width) *width = static_cast<int>(shown_width() * g_screen.scale);
  if (height) *height = static_cast<int>(shown_height() * g_screen.scale);
}
