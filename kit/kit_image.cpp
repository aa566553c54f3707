#include "kit/kit_image.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>

#include "kit/kit_file.h"
#include "kit/kit_internal.h"
#include "kit/kit_sys.h"

namespace {

// A sheet's pixels are shared by every image cut from it, so deleting the
// sheet leaves its cells drawable; the pixels go when the last user goes.
using SharedSurface = std::shared_ptr<SDL_Surface>;

struct Image {
  SharedSurface surface;
  SDL_Rect cell;  // the part of the surface this handle shows
};

std::unordered_map<int, Image> g_images;
// Handles count up and are never handed out twice in a run, so a handle kept
// past a scene change can never name a newer image.
int g_next_image = 1;

// Largest side and area we accept: far beyond any sheet of the game (the
// largest is 2048x1024); they keep a corrupt header, or a compressed image
// that claims a huge size, from asking for gigabytes.
constexpr int MAX_SIDE = 16384;
constexpr int64_t MAX_PIXELS = 16 * 1024 * 1024;

uint32_t read_u32(const std::string& b, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
uint16_t read_u16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) |
                               static_cast<unsigned char>(b[at + 1]) << 8);
}

// SDL's loader reads the pixels, but it trusts the header's size and
// allocates the surface before it finds the data short. Check that the
// header is sane and, for uncompressed pixels, that they are all there.
bool bmp_header_is_sane(const std::string& b) {
  if (b.size() < 26 || b[0] != 'B' || b[1] != 'M') return false;
  uint32_t offset = read_u32(b, 10);
  uint32_t info = read_u32(b, 14);
  int64_t width, height;
  int bits;
  uint32_t compression = 0;
  if (info == 12) {  // OS/2 core header
    width = read_u16(b, 18);
    height = read_u16(b, 20);
    bits = read_u16(b, 24);
  } else {
    if (info < 40 || b.size() < 14 + 40) return false;
    width = static_cast<int32_t>(read_u32(b, 18));
    height = static_cast<int32_t>(read_u32(b, 22));
    bits = read_u16(b, 28);
    compression = read_u32(b, 30);
  }
  if (height < 0) height = -height;
  if (width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE) return false;
  if (width * height > MAX_PIXELS) return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
    return false;
  if (offset >= b.size()) return false;
  if (compression == 0 || compression == 3) {
    int64_t row = (width * bits + 31) / 32 * 4;
    if (static_cast<int64_t>(offset) + row * height > static_cast<int64_t>(b.size())) return false;
  }
  return true;
}

int add_image(SharedSurface surface, const SDL_Rect& cell) {
  if (g_next_image <= 0) return -1;  // every handle of the run is used up
  int handle = g_next_image++;
  g_images[handle] = Image{std::move(surface), cell};
  return handle;
}

// The kit keeps every image in the picture's own format, so drawing never
// converts. Alpha is opaque; transparency is the drawer's colour key.
SharedSurface adopt(SDL_Surface* loaded) {
  if (!loaded) return nullptr;
  SDL_Surface* s = loaded;
  if (loaded->format->format != SDL_PIXELFORMAT_ARGB8888) {
    s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) return nullptr;
  }
  SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
  // Opaque alpha everywhere (a 32-bit BMP may carry anything there).
  if (SDL_LockSurface(s) == 0) {
    for (int y = 0; y < s->h; ++y) {
      uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < s->w; ++x) row[x] |= 0xff000000u;
    }
    SDL_UnlockSurface(s);
  }
  return SharedSurface(s, SDL_FreeSurface);
}

}  // namespace

int KitLoadImage(const char* path, int) {
  std::string bytes;
  if (!path) return -1;
  if (!KitReadWholeFile(path, &bytes)) {
    KitNoteLoadFailure(path, "not found or unreadable");
    return -1;
  }
  SharedSurface surface;
  if (bmp_header_is_sane(bytes)) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (rw) surface = adopt(SDL_LoadBMP_RW(rw, 1));
  }
  if (!surface) {
    KitNoteLoadFailure(path, "not a usable BMP image");
    return -1;
  }
  return add_image(surface, SDL_Rect{0, 0, surface->w, surface->h});
}

int KitCreateSubImage(int x, int y, int width, int height, int sheet) {
  auto it = g_images.find(sheet);
  if (it == g_images.end() || width <= 0 || height <= 0) return -1;
  const SDL_Rect& parent = it->second.cell;
  // The rectangle is relative to the sheet's own cell and is cut down to it:
  // a cell never shows pixels outside the image it was cut from.
  int64_t left = static_cast<int64_t>(parent.x) + x;
  int64_t top = static_cast<int64_t>(parent.y) + y;
  int64_t right = left + width, bottom = top + height;
  int64_t pr = static_cast<int64_t>(parent.x) + parent.w, pb = static_cast<int64_t>(parent.y) + parent.h;
  if (left < parent.x) left = parent.x;
  if (top < parent.y) top = parent.y;
  if (right > pr) right = pr;
  if (bottom > pb) bottom = pb;
  if (right <= left || bottom <= top) return -1;
  SDL_Rect cell{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                static_cast<int>(bottom - top)};
  return add_image(it->second.surface, cell);
}

int KitGetImageSize(int image, int* width, int* height) {
  auto it = g_images.find(image);
  int w = 0, h = 0, result = -1;
  if (it != g_images.end()) {
    w = it->second.cell.w;
    h = it->second.cell.h;
    result = 0;
  }
  if (width) *width = w;
  if (height) *height = h;
  return result;
}

// Deleting a handle that is not live (0, -1, or one a scene change already
// deleted) does nothing.
void KitDeleteImage(int image) { g_images.erase(image); }

void KitDeleteAllImages() { g_images.clear(); }

SDL_Surface* kit_image_surface(int image, SDL_Rect* cell) {
  auto it = g_images.find(image);
  if (it == g_images.end()) return nullptr;
  if (cell) *cell = it->second.cell;
  return it->second.surface.get();
}

int kit_image_register_surface(SDL_Surface* surface) {
  SharedSurface owned = adopt(surface);
  if (!owned) return -1;
  return add_image(owned, SDL_Rect{0, 0, owned->w, owned->h});
}

int kit_image_count() { return static_cast<int>(g_images.size()); }
