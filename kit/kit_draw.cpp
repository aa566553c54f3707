#include "kit/kit_draw.h"
#include "kit/kit_internal.h"

// First cut: clears and the colour maker; the draw-queue work fills the rest.
uint32_t KitMakeColour(int red, int green, int blue) {
  auto clamp = [](int v) { return static_cast<uint32_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
  return 0xff000000u | (clamp(red) << 16) | (clamp(green) << 8) | clamp(blue);
}
void KitClearDrawTarget() {
  SDL_Surface* s = kit_screen_surface();
  if (s) SDL_FillRect(s, nullptr, 0xff000000u);
}
void KitDrawImage(int, int, int, int) {}
void KitDrawImageMirrored(int, int, int, int) {}
void KitDrawImageRotated(int, int, double, double, int, int, int) {}
void KitDrawImageRotatedAbout(int, int, int, int, double, double, int, int, int) {}
void KitDrawImageStretched(int, int, int, int, int, int) {}
void KitDrawPoint(int, int, uint32_t) {}
void KitDrawLineSegment(int, int, int, int, uint32_t, int) {}
void KitDrawRectangle(int, int, int, int, uint32_t, int) {}
void KitDrawCircleShape(int, int, int, uint32_t, int) {}
void KitDrawEllipse(int, int, int, int, uint32_t, int) {}
void KitSetBlendMode(int, int) {}
void KitSetBrightness(int, int, int) {}
void KitSetClipArea(int, int, int, int) {}
void KitResetClipArea() {}
void KitDrawText(int, int, const char*, uint32_t) {}
int KitCopyScreenToImage() { return -1; }
