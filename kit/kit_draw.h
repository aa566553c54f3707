// Kit drawing: everything draws into the picture in memory, in a window and
// headless alike, so the pixels are the same everywhere. Handles 0 and -1,
// and handles of deleted images, draw nothing. Blend mode, brightness and
// the clip area are state that stays until changed.
#pragma once
#include <cstdint>

enum KitBlendMode { KIT_BLEND_NONE = 0, KIT_BLEND_ALPHA = 1, KIT_BLEND_ADD = 2 };

uint32_t KitMakeColour(int red, int green, int blue);
void KitClearDrawTarget();
// flag: 1 = transparent (black is the colour key), 0 = opaque.
void KitDrawImage(int x, int y, int image, int flag);
void KitDrawImageMirrored(int x, int y, int image, int flag);
// Rotated clockwise by angle (radians) and scaled about the image centre at
// (x, y); turn: 1 mirrored.
void KitDrawImageRotated(int x, int y, double scale, double angle, int image, int flag, int turn);
// Rotated and scaled about the image point (px, py), which lands on (x, y);
// mirrored, the image turns over about that point.
void KitDrawImageRotatedAbout(int x, int y, int px, int py, double scale, double angle,
                              int image, int flag, int turn);
// The image fills x1..x2-1, y1..y2-1; reversed corners show it flipped.
void KitDrawImageStretched(int x1, int y1, int x2, int y2, int image, int flag);
void KitDrawPoint(int x, int y, uint32_t colour);
// Both ends included; lines are one pixel wide (the game asks for no other).
void KitDrawLineSegment(int x1, int y1, int x2, int y2, uint32_t colour, int thickness);
// The far corner (x2, y2) is exclusive.
void KitDrawRectangle(int x1, int y1, int x2, int y2, uint32_t colour, int fill);
void KitDrawCircleShape(int x, int y, int radius, uint32_t colour, int fill);
void KitDrawEllipse(int x, int y, int rx, int ry, uint32_t colour, int fill);
// param 0..255. Alpha: src x p/255 + dst x (1 - p/255); additive:
// dst + src x p/255, saturated. Unknown modes draw as none.
void KitSetBlendMode(int mode, int param);
// Scales each channel of everything drawn by value/255 (255 = unchanged).
void KitSetBrightness(int red, int green, int blue);
void KitSetClipArea(int x1, int y1, int x2, int y2);   // far corner exclusive
void KitResetClipArea();
// Text in the kit's own font, 16 pixels high (UTF-8 text; the game's CP932
// texts are converted by the caller with KitCp932ToUtf8). System messages
// are drawn opaque over everything: neither clip nor blend applies.
void KitDrawText(int x, int y, const char* utf8, uint32_t colour);
// Copies the current picture into a new image handle (-1 on failure).
int KitCopyScreenToImage();
