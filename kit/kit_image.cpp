#include "kit/kit_image.h"
#include "kit/kit_internal.h"

// First cut: no images yet; the scene-image work fills this in.
int KitLoadImage(const char*, int) { return -1; }
int KitCreateSubImage(int, int, int, int, int) { return -1; }
int KitGetImageSize(int, int* width, int* height) {
  if (width) *width = 0;
  if (height) *height = 0;
  return -1;
}
void KitDeleteImage(int) {}
void KitDeleteAllImages() {}
SDL_Surface* kit_image_surface(int, SDL_Rect*) { return nullptr; }
