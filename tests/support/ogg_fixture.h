// Small Ogg Vorbis files made in memory for the sound loader tests: encoded
// tones, and pages patched afterwards (rate, block size) with their checksum
// set again, so a damaged header reaches the decoder rather than the page
// check.
#pragma once

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace ogg_fixture {

// One link: `frames` frames of a quiet tone with `channels` channels at `rate`.
inline std::string encode_tone(int channels, int rate, int frames, int serial,
                               float quality = -0.1f) {
  std::string out;
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0) {
    vorbis_info_clear(&vi);
    return out;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, serial);
  ogg_page og;
  auto put_page = [&] {
    out.append(reinterpret_cast<const char*>(og.header), static_cast<size_t>(og.header_len));
    out.append(reinterpret_cast<const char*>(og.body), static_cast<size_t>(og.body_len));
  };
  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  while (ogg_stream_flush(&os, &og)) put_page();
  const int chunk = 1024;
  for (int done = 0;; done += chunk) {
    int n = frames - done < chunk ? frames - done : chunk;
    if (n > 0) {
      float** buf = vorbis_analysis_buffer(&vd, n);
      for (int i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c)
          buf[c][i] = 0.25f * static_cast<float>(std::sin((done + i) * 0.05 * (c + 1)));
    }
    vorbis_analysis_wrote(&vd, n);  // 0 marks the end
    ogg_packet op;
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &og)) put_page();
      }
    }
    if (n <= 0) break;
  }
  while (ogg_stream_flush(&os, &og)) put_page();
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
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
  size_t at = 0;
  while (at + 27 <= file->size() && file->compare(at, 4, "OggS") == 0) {
    unsigned char* p = reinterpret_cast<unsigned char*>(&(*file)[at]);
    long header_len = 27 + p[26];
    long body_len = 0;
    for (int i = 0; i < p[26]; ++i) body_len += p[27 + i];
    if (at + header_len + body_len > file->size()) return;
    ogg_page page;
    page.header = p;
    page.header_len = header_len;
    page.body = p + header_len;
    page.body_len = body_len;
    ogg_page_checksum_set(&page);
    at += static_cast<size_t>(header_len + body_len);
  }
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

}  // namespace ogg_fixture
