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
void KitShutdown();
void KitPresentFrame();
int KitPumpMessages();                              // 0, or -1 when the window was closed

// Harness controls (not platform services): the program never calls these.
enum KitBackend { KIT_BACKEND_WINDOW = 0, KIT_BACKEND_HEADLESS = 1 };
void KitSetBackend(int backend);                    // before KitInit
int KitGetBackend();
int KitIsRunning();                                 // 1 between KitInit and KitShutdown

// The picture as drawn (ARGB8888, row-major, width x height of the draw
// surface). Valid after KitInit; the pointer may change on a mode change.
const uint32_t* KitGetPicture(int* width, int* height);
int KitGetPresentCount();
// What the window would show: full screen flag, window size in pixels.
int KitGetWindowedState();
void KitGetWindowSize(int* width, int* height);
