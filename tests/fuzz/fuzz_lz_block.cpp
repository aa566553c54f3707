// Block decompression: any bytes decode to their size word or are refused,
// never past the output, and the start of a good block decodes alone as the
// whole does; and any bytes packed by the archive writer's compressor
// decode back to themselves.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "tests/fuzz/fuzz_support.h"
#include "tools/support/archive_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int64_t want = lz_block_output_size(data, size);
  if (want >= 0) {
    // The capacity the block asks for (bounded), and one byte less.
    size_t capacity = static_cast<size_t>(want < (1 << 20) ? want : (1 << 20));
    for (size_t cap : {capacity, capacity > 0 ? capacity - 1 : 0}) {
      std::vector<uint8_t> out(cap + 1);
      int64_t got = decompress_lz_block(data, size, cap ? out.data() : nullptr, cap);
      fuzz::check(got == -1 || (got == want && static_cast<uint64_t>(got) <= cap) || cap == 0,
                  "a decoded block fills exactly its size word within the capacity");
      if (want > 0 && cap > 0) fuzz::check(got <= static_cast<int64_t>(cap), "never more than the capacity");
      // The start of a block that decodes whole decodes alone to the same
      // bytes, from no more of the block than twice its length and 32.
      if (cap != capacity || got != want || want == 0) continue;
      const size_t length = static_cast<size_t>(data[size - 1]) * 61 % (capacity + 1);
      std::vector<uint8_t> start(length + 1);
      const int64_t n = decompress_lz_start(data, std::min(size, 2 * length + 32), start.data(), length);
      fuzz::check(n == static_cast<int64_t>(length) && std::memcmp(start.data(), out.data(), length) == 0,
                  "the start of a block decodes as the whole does");
    }
  }
  // Round trip through the compressor, with the chosen and a fixed escape.
  std::string plain(reinterpret_cast<const char*>(data), size);
  for (int escape : {-1, size ? static_cast<int>(data[0]) : 0}) {
    std::string packed = compress_lz_block(plain, escape);
    std::string back(plain.size(), '\0');
    int64_t got = decompress_lz_block(packed.data(), packed.size(), back.empty() ? nullptr : back.data(), back.size());
    fuzz::check(got == static_cast<int64_t>(plain.size()) && back == plain, "compressed bytes decode to themselves");
    fuzz::check(plain.size() <= lz_max_output_for(packed.size()), "the output bound holds");
    const size_t length = plain.size() / 3;
    std::string start(length, '\0');
    fuzz::check(decompress_lz_start(packed.data(), std::min(packed.size(), 2 * length + 32),
                                    start.empty() ? nullptr : start.data(), length) == static_cast<int64_t>(length) &&
                    start == plain.substr(0, length),
                "the start of a packed block decodes alone");
  }
  return 0;
}
