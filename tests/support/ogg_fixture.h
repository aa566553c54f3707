// Small Ogg Vorbis files made in memory for the sound loader tests: encoded
// tones, and pages patched afterwards (rate, block size) with their checksum
// set again, so a damaged header reaches the decoder rather than the page
// check.
#pragma once

#include <ogg/ogg.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "tools/support/ogg_encode.h"

namespace ogg_fixture {

// One link: `frames` frames of a quiet tone with `channels` channels at `rate`.
inline std::string encode_tone(int channels, int rate, int frames, int serial,
                               float quality = -0.1f) {
  return encode_ogg_vorbis(channels, rate, quality, serial, frames, [](int frame, int channel) {
    return 0.25f * static_cast<float>(std::sin(frame * 0.05 * (channel + 1)));
  });
}

// Stereo at 44.1 kHz, quality 0.5: a chord with noise, which encodes to
// about 20 KB a second, in pages of about 4 KB, as music does.
inline std::string noisy_chord(int frames) {
  return encode_ogg_vorbis(2, 44100, 0.5f, 1, frames, [](int frame, int channel) {
    uint32_t h = static_cast<uint32_t>(frame) * 2654435761u ^ static_cast<uint32_t>(channel + 1) * 2246822519u;
    h ^= h >> 15;
    return static_cast<float>(0.2 * std::sin(frame * 0.05 * (channel + 1)) + 0.1 * (h % 1024 / 1024.0 - 0.5));
  });
}

// Calls patch(body, body_len) on the first page of every link (the page that
// holds the identification header) and sets that page's checksum again.
template <typename Patch>
inline void patch_id_pages(std::string* file, Patch patch) {
  size_t at = 0;
  while (at + 27 <= file->size() && file->compare(at, 4, "OggS") == 0) {
    unsigned char* p = reinterpret_cast<unsigned char*>(&(*file)[at]);
    int segments = p[26];
    long header_len = 27 + segments;
    long body_len = 0;
    for (int i = 0; i < segments; ++i) body_len += p[27 + i];
    if (at + header_len + body_len > file->size()) return;
    if (p[5] & 0x02) {  // beginning of a stream
      ogg_page page;
      page.header = p;
      page.header_len = header_len;
      page.body = p + header_len;
      page.body_len = body_len;
      patch(page.body, page.body_len);
      ogg_page_checksum_set(&page);
    }
    at += static_cast<size_t>(header_len + body_len);
  }
}

// Sets the checksum of every page again (after bytes of a body changed).
inline void set_checksums(std::string* file) {
  set_ogg_page_checksums(reinterpret_cast<uint8_t*>(file->data()), file->size());
}

// The identification header: packet type 1, "vorbis", version, channels,
// rate (offset 12), three bitrates, the two block size exponents (offset 28).
inline void set_rate(std::string* file, uint32_t rate) {
  patch_id_pages(file, [rate](unsigned char* body, long len) {
    if (len < 30) return;
    for (int i = 0; i < 4; ++i) body[12 + i] = static_cast<unsigned char>(rate >> (8 * i));
  });
}

// Long blocks of 2^exponent samples (Vorbis allows up to 8192); the short
// size stays. The audio packets then decode to that many samples per block.
inline void set_long_block(std::string* file, int exponent) {
  patch_id_pages(file, [exponent](unsigned char* body, long len) {
    if (len < 30) return;
    body[28] = static_cast<unsigned char>((body[28] & 0x0f) | (exponent << 4));
  });
}

// The pages of an Ogg file: where each begins and how long it is.
inline std::vector<std::pair<size_t, size_t>> pages(const std::string& file) {
  std::vector<std::pair<size_t, size_t>> spans;
  size_t at = 0;
  while (at + 27 <= file.size()) {
    const auto* p = reinterpret_cast<const unsigned char*>(file.data() + at);
    size_t length = 27 + p[26];
    for (int i = 0; i < p[26]; ++i) length += p[27 + i];
    spans.push_back({at, length});
    at += length;
  }
  return spans;
}

// The granule position of the page that begins at `page`.
inline int64_t granule_at(const std::string& file, size_t page) {
  int64_t granule = 0;
  for (int i = 0; i < 8; ++i) granule |= static_cast<int64_t>(static_cast<unsigned char>(file[page + 6 + i])) << (8 * i);
  return granule;
}

// A stream copy cut out of a one-link file, as tools that cut without
// encoding again make them: its header pages, then `count` of its pages from
// page `first`, the last marked as ending the stream, every granule position
// lowered by `base`, the checksums set again.
inline std::string stream_copy(const std::string& file, size_t first, size_t count, int64_t base) {
  const auto spans = pages(file);
  std::string cut;
  for (size_t i = 0; i < spans.size() && granule_at(file, spans[i].first) == 0; ++i)
    cut += file.substr(spans[i].first, spans[i].second);
  for (size_t i = first; i < first + count && i < spans.size(); ++i) {
    std::string page = file.substr(spans[i].first, spans[i].second);
    const int64_t granule = granule_at(file, spans[i].first) - base;
    for (int b = 0; b < 8; ++b) page[6 + b] = static_cast<char>(granule >> (8 * b));
    if (i + 1 == first + count) page[5] = static_cast<char>(page[5] | 0x04);
    cut += page;
  }
  set_checksums(&cut);
  return cut;
}

}  // namespace ogg_fixture
