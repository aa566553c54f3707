// Block decompression: a byte-oriented LZ77 code in which one escape byte
// introduces back-references and every other byte stands for itself.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "archive/archive.h"

namespace {

uint32_t get_u32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

int64_t lz_block_output_size(const void* block, size_t available) {
  if (!block || available < LZ_BLOCK_HEADER_SIZE) return -1;
  return get_u32(static_cast<const uint8_t*>(block));
}

uint64_t lz_max_output_for(uint64_t block_size) {
  if (block_size <= LZ_BLOCK_HEADER_SIZE) return 0;
  // Three code bytes are the least a back-reference takes.
  uint64_t code = block_size - LZ_BLOCK_HEADER_SIZE;
  return code / 3 * LZ_MAX_LENGTH + code % 3;
}

namespace {

// Copies `length` bytes from `distance` back: an overlapping copy repeats
// the last `distance` bytes, so it goes in chunks that double, each a
// multiple of the distance, none overlapping itself.
void copy_back(uint8_t* out, size_t op, size_t distance, size_t length) {
  while (distance < length) {
    std::memcpy(out + op, out + op - distance, distance);
    op += distance;
    length -= distance;
    distance *= 2;
  }
  std::memcpy(out + op, out + op - distance, length);
}

// Decodes the block on from the cursor until `want` bytes are out (or, with
// want of the whole output size, to its end). The bytes out, or -1 when the
// block is damaged before then. `end` may cut the block short of its size
// word when only its start is wanted.
int64_t decode_lz(const uint8_t* b, const uint8_t* end, uint8_t* out, size_t output_size, size_t want, LzCursor* at) {
  const uint8_t escape = b[8];
  const uint8_t* src = b + at->src;
  size_t op = static_cast<size_t>(at->out);
  // Holds the last reference's distance: size code 3 means "one more".
  uint64_t field = at->field;
  // The rest of a reference the last stop cut comes first.
  if (at->copy_left > 0 && op < want) {
    const size_t left = std::min<size_t>(at->copy_left, want - op);
    copy_back(out, op, static_cast<size_t>(at->copy_distance), left);
    op += left;
    at->copy_left -= static_cast<uint32_t>(left);
  }
  while (src < end && op < want) {
    uint8_t c = *src++;
    if (c != escape) {
      if (op >= output_size) return -1;
      out[op++] = c;
      continue;
    }
    if (src >= end) return -1;
    c = *src++;
    if (c == escape) {
      if (op >= output_size) return -1;
      out[op++] = escape;
      continue;
    }
    // The code byte skips the escape value.
    uint32_t m = c < escape ? c : c - 1u;
    uint32_t length = m >> 3;
    if (m & 4) {
      if (src >= end) return -1;
      length |= static_cast<uint32_t>(*src++) << 5;
    }
    length += 4;
    switch (m & 3) {
      case 0:
        if (end - src < 1) return -1;
        field = src[0];
        src += 1;
        break;
      case 1:
        if (end - src < 2) return -1;
        field = src[0] | src[1] << 8;
        src += 2;
        break;
      case 2:
        if (end - src < 3) return -1;
        field = src[0] | src[1] << 8 | static_cast<uint32_t>(src[2]) << 16;
        src += 3;
        break;
      case 3:
        break;
    }
    uint64_t distance = field + 1;
    field = distance;
    if (distance > op || length > output_size - op) return -1;
    // Only as much as is wanted; the rest of the reference lies past it.
    const size_t left = std::min<size_t>(length, want - op);
    copy_back(out, op, static_cast<size_t>(distance), left);
    op += left;
    at->copy_left = length - static_cast<uint32_t>(left);
    at->copy_distance = distance;
  }
  at->src = static_cast<uint64_t>(src - b);
  at->out = op;
  at->field = field;
  return static_cast<int64_t>(op);
}

}  // namespace

int64_t decompress_lz_block(const void* block, size_t available, void* output, size_t capacity) {
  if (!block || available < LZ_BLOCK_HEADER_SIZE) return -1;
  const uint8_t* b = static_cast<const uint8_t*>(block);
  const uint32_t output_size = get_u32(b);
  if (!output) return output_size;
  const uint32_t block_size = get_u32(b + 4);
  if (block_size < LZ_BLOCK_HEADER_SIZE || block_size > available) return -1;
  if (output_size > capacity) return -1;
  const uint8_t* end = b + block_size;
  // Every token is read: a block with more code than its size word is damaged.
  LzCursor start;
  if (decode_lz(b, end, static_cast<uint8_t*>(output), output_size, SIZE_MAX, &start) != output_size) return -1;
  return output_size;
}

int64_t decompress_lz_start(const void* block, size_t available, void* output, size_t length) {
  LzCursor start;
  return decompress_lz_more(block, available, output, length, &start);
}

int64_t decompress_lz_more(const void* block, size_t available, void* output, size_t length, LzCursor* at) {
  if (!block || !at || (!output && length > 0) || available < LZ_BLOCK_HEADER_SIZE) return -1;
  const uint8_t* b = static_cast<const uint8_t*>(block);
  const uint32_t output_size = get_u32(b);
  const uint32_t block_size = get_u32(b + 4);
  if (block_size < LZ_BLOCK_HEADER_SIZE || at->src < LZ_BLOCK_HEADER_SIZE) return -1;
  const uint8_t* end = b + std::min<size_t>(block_size, available);
  if (b + at->src > end) return -1;
  return decode_lz(b, end, static_cast<uint8_t*>(output), output_size, std::min<size_t>(length, output_size), at);
}
