// Kit window and screen: start and shut down, window or full screen, screen
// size, pixel doubling, window scale, presenting and the message pump.
#pragma once
#include <cstdint>

// Calls made before KitInit are stored and applied when the kit starts.
void KitSetWindowTitle(const char* title);
int ChangeWindowMode(int windowed);                 // 1 window, 0 full screen; 0 ok, -1 refused
int KitSetScreenMode(int width, int height, int bits, int hz);  // 0 ok, -1 refused
void KitSetPixelDoubling(int on);                   // draw 320x240, show 640x480
int KitSetWindowScale(double x, double y);          // y -1.0 follows x; 0 ok, -1 refused
void KitSetLogEnabled(int on);
void KitSetAsyncLoad(int on);
void KitSetDrawTarget(int target);                  // -2 back buffer
void KitSetVsyncWait(int on);
void KitSetColourReduction(int mode);
void KitSetArchiveKey(const char* key);             // forwards to the archive layer
void KitSetArchiveExtension(const char* ext);       // forwards to the archive layer
int KitInit();                                      // 0 ok, -1 failed
const char* KitGetStartError();                    // why KitInit last failed, with SDL's reason
void KitShutdown();
void KitPresentFrame();
int KitPumpMessages();                              // 0, or -1 when the window was closed

// Harness controls (not platform services): the program never calls these.
enum KitBackend { KIT_BACKEND_WINDOW = 0, KIT_BACKEND_HEADLESS = 1 };
void KitSetBackend(int backend);                    // before KitInit
int KitGetBackend();
int KitIsRunning();                                 // 1 between KitInit and KitShutdown
// Scripted input by script time: a source gives the keys and pad buttons of
// a tick. Each main-loop pass begins with KitScriptBeginFrame (the next tick);
// every further message pump inside the same pass (a release wait, the
// pause's own frames) moves one tick on, as time passes for a player.
typedef void (*KitScriptSource)(int tick, unsigned char keys[256], int* pad, void* user);
void KitSetScriptSource(KitScriptSource source, void* user);   // nullptr: off
void KitScriptBeginFrame();
int KitGetScriptTick();
// Runs that stop after a number of frames shown: once `frames` have been
// shown the window counts as closed, as if the player closed it after the
// last one, so a later present shows nothing and the message pump reports
// the window closed (0: no limit). The observer is called after each frame
// shown, with the number shown so far, while the picture is that frame's.
void KitSetFrameLimit(int frames);
typedef void (*KitPresentObserver)(int shown, void* user);
void KitSetPresentObserver(KitPresentObserver observer, void* user);  // nullptr: none
// Headless stand-in for the display: the largest window scale that fits
// (default 16) and whether full screen can be had (default yes).
void KitSetHeadlessLimits(double max_window_scale, int allow_full_screen);

// The picture as drawn (ARGB8888, row-major, width x height of the draw
// surface). Valid after KitInit; the pointer may change on a mode change.
const uint32_t* KitGetPicture(int* width, int* height);
int KitGetPresentCount();
// What the window would show: full screen flag, window size in pixels.
int KitGetWindowedState();
void KitGetWindowSize(int* width, int* height);
