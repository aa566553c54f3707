/*
 * Converts NUL-terminated CP932 text to UTF-8 through SDL's iconv; when conversion fails, it keeps
 * ASCII bytes and writes '?' for each other byte.
 */
#include "kit/kit_text.h"

#include "kit/kit_internal.h"

std::string KitCp932ToUtf8(const char* cp932) {
  if (!cp932) return std::string();
  size_t len = SDL_strlen(cp932);
  // The length counts the NUL, so the converted result comes back terminated.
  char* utf8 = SDL_iconv_string("UTF-8", "CP932", cp932, len + 1);
  if (utf8) {
    std::string out(utf8);
    SDL_free(utf8);
    return out;
  }
  // No converter: keep the ASCII and mark the rest.
  std::string out;
  for (size_t i = 0; i < len; ++i) {
    unsigned char c = static_cast<unsigned char>(cp932[i]);
    out += c < 0x80 ? static_cast<char>(c) : '?';
  }
  return out;
}
