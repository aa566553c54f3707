// Archive scrambling: the key derived from the key string and the XOR
// stream. The fills and the per-position operations are fixed for good:
// every archive ever packed for the game depends on them (a test pins them).
#include <cstring>

#include "archive/archive.h"
#include "kit/kit_clock.h"

namespace {

const uint8_t DEFAULT_FILL = 0xAA;
const uint8_t ALTERNATE_FILL = 0x5C;

uint8_t rotl8(uint8_t b, int n) {
  return static_cast<uint8_t>((b << n) | (b >> (8 - n)));
}

// The operation of each key position; every one differs from the others.
uint8_t transform_key_byte(int position, uint8_t b) {
  switch (position) {
    case 0: return static_cast<uint8_t>(~b);
    case 1: return static_cast<uint8_t>(b ^ 0x3C);
    case 2: return rotl8(b, 3);
    case 3: return static_cast<uint8_t>(rotl8(b, 5) ^ 0xA7);
    case 4: return static_cast<uint8_t>(~rotl8(b, 1));
    case 5: return static_cast<uint8_t>(b ^ 0xC9);
    case 6: return rotl8(static_cast<uint8_t>(b ^ 0x5E), 2);
    case 7: return rotl8(static_cast<uint8_t>(~b), 6);
    case 8: return static_cast<uint8_t>(rotl8(b, 4) ^ 0x6B);
    case 9: return rotl8(b, 7);
    case 10: return static_cast<uint8_t>(~(rotl8(b, 2) ^ 0x96));
    case 11: return static_cast<uint8_t>(~rotl8(static_cast<uint8_t>(b ^ 0x2D), 3));
  }
  return b;
}

}  // namespace

void derive_archive_key(const char* key_string, uint8_t key[ARCHIVE_KEY_SIZE]) {
  size_t length = key_string ? std::strlen(key_string) : 0;
  if (length == 0) {
    // No key string (or an empty one, which has nothing to repeat).
    std::memset(key, DEFAULT_FILL, ARCHIVE_KEY_SIZE);
  } else {
    if (length > ARCHIVE_KEY_SIZE) length = ARCHIVE_KEY_SIZE;
    // Whole copies while one fits, then the first bytes of the string.
    size_t filled = 0;
    while (filled + length <= ARCHIVE_KEY_SIZE) {
      std::memcpy(key + filled, key_string, length);
      filled += length;
    }
    std::memcpy(key + filled, key_string, ARCHIVE_KEY_SIZE - filled);
  }
  for (int i = 0; i < static_cast<int>(ARCHIVE_KEY_SIZE); ++i)
    key[i] = transform_key_byte(i, key[i]);
}

void alternate_archive_key(uint8_t key[ARCHIVE_KEY_SIZE]) {
  std::memset(key, ALTERNATE_FILL, ARCHIVE_KEY_SIZE);
}

void xor_archive_bytes(void* buffer, size_t length, uint64_t position,
                       const uint8_t key[ARCHIVE_KEY_SIZE]) {
  uint8_t* p = static_cast<uint8_t*>(buffer);
  size_t k = static_cast<size_t>(position % ARCHIVE_KEY_SIZE);
  // Lead bytes up to a whole-key boundary.
  while (length > 0 && k != 0) {
    *p++ ^= key[k];
    k = k == ARCHIVE_KEY_SIZE - 1 ? 0 : k + 1;
    --length;
  }
  // Whole keys as three 32-bit words.
  uint32_t words[3];
  std::memcpy(words, key, sizeof words);
  while (length >= ARCHIVE_KEY_SIZE) {
    for (int w = 0; w < 3; ++w) {
      uint32_t v;
      std::memcpy(&v, p + 4 * w, 4);
      v ^= words[w];
      std::memcpy(p + 4 * w, &v, 4);
    }
    p += ARCHIVE_KEY_SIZE;
    length -= ARCHIVE_KEY_SIZE;
  }
  for (size_t i = 0; i < length; ++i) p[i] ^= key[i];
}

int read_archive_bytes(void* buffer, size_t length, int file, const uint8_t key[ARCHIVE_KEY_SIZE],
                       int64_t position) {
  if (position == -1) {
    position = KitOsTellFile(file);
    if (position < 0) return -1;
  }
  if (length == 0) return 0;
  int64_t items = KitOsReadFile(buffer, length, 1, file);
  while (KitOsIsFileIdle(file) == 0) Sleep(1);
  if (items != 1) return -1;
  xor_archive_bytes(buffer, length, static_cast<uint64_t>(position), key);
  return 0;
}
