#include "kit/kit_image.h"
#include "kit/kit_internal.h"

#include <map>

// First cut: images registered from surfaces only (the screen copy and the
// drawing tests); the scene-image work fills in loading and cutting.
namespace {
std::map<int, SDL_Surface*> g_images;
int g_next_image = 1;
}  // namespace

int KitLoadImage(const char*, int) { return -1; }
int KitCreateSubImage(int, int, int, int, int) { return -1; }
int KitGetImageSize(int image, int* width, int* height) {
  auto it = g_images.find(image);
  if (width) *width = it == g_images.end() ? 0 : it->second->w;
  if (height) *height = it == g_images.end() ? 0 : it->second->h;
  return it == g_images.end() ? -1 : 0;
}
void KitDeleteImage(int image) {
  auto it = g_images.find(image);
  if (it == g_images.end()) return;
  SDL_FreeSurface(it->second);
  g_images.erase(it);
}
void KitDeleteAllImages() {
  for (auto& entry : g_images) SDL_FreeSurface(entry.second);
  g_images.clear();
}
SDL_Surface* kit_image_surface(int image, SDL_Rect* cell) {
  auto it = g_images.find(image);
  if (it == g_images.end()) return nullptr;
  if (cell) *cell = SDL_Rect{0, 0, it->second->w, it->second->h};
  return it->second;
}
int kit_image_register_surface(SDL_Surface* surface) {
  if (!surface) return -1;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(surface);
  if (!s) return -1;
  SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
  int handle = g_next_image++;
  g_images[handle] = s;
  return handle;
}
int kit_image_count() { return static_cast<int>(g_images.size()); }
