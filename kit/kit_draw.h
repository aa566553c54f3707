// Kit drawing: everything draws into the picture in memory, in a window and
// headless alike. Handles 0 and -1 draw nothing.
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
// Rotated and scaled about the image point (px, py), which lands on (x, y).
void KitDrawImageRotatedAbout(int x, int y, int px, int py, double scale, double angle,
                              int image, int flag, int turn);
void KitDrawImageStretched(int x1, int y1, int x2, int y2, int image, int flag);
void KitDrawPoint(int x, int y, uint32_t colour);
void KitDrawLineSegment(int x1, int y1, int x2, int y2, uint32_t colour, int thickness);
// The far corner (x2, y2) is exclusive.
void KitDrawRectangle(int x1, int y1, int x2, int y2, uint32_t colour, int fill);
void KitDrawCircleShape(int x, int y, int radius, uint32_t colour, int fill);
void KitDrawEllipse(int x, int y, int rx, int ry, uint32_t colour, int fill);
void KitSetBlendMode(int mode, int param);
void KitSetBrightness(int red, int green, int blue);
void KitSetClipArea(int x1, int y1, int x2, int y2);   // far corner exclusive
void KitResetClipArea();
// Text in the kit's own font (UTF-8 text; the game's CP932 texts are
// converted by the caller with KitCp932ToUtf8).
void KitDrawText(int x, int y, const char* utf8, uint32_t colour);
// Copies the current picture into a new image handle (-1 on failure).
int KitCopyScreenToImage();
