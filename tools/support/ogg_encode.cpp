/*
 * Builds Ogg Vorbis streams in memory with libvorbisenc and libogg, and repairs page checksums in
 * altered Ogg bytes. encode_ogg_vorbis sets up the encoder and puts the three header packets on
 * pages of their own. It then feeds samples in chunks through analysis and bitrate management,
 * appending each finished page's header and body to one string. set_ogg_page_checksums walks the
 * page headers in a byte buffer and has libogg recompute each page's CRC.
 */
#include "tools/support/ogg_encode.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <cstring>

// AddressSanitizer builds (gcc says so with __SANITIZE_ADDRESS__, clang
// with __has_feature) check for leaks at exit.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OGG_ENCODE_LEAK_CHECK 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(OGG_ENCODE_LEAK_CHECK)
#define OGG_ENCODE_LEAK_CHECK 1
#include <sanitizer/lsan_interface.h>
#endif

namespace {
// libvorbisenc 1.3.7 leaks a block of its setup of six channels (allocated
// in vorbis_encode_setup_init, never freed by vorbis_info_clear): not a leak
// of ours for the sanitizer builds to report.
int init_encoder(vorbis_info* vi, int channels, int rate, float quality) {
#ifdef OGG_ENCODE_LEAK_CHECK
  // The disabler stops leak reporting only for allocations made while it lives, so only the
  // encoder setup is excluded.
  __lsan::ScopedDisabler libvorbisenc_leaks;
#endif
  return vorbis_encode_init_vbr(vi, channels, rate, quality);
}
}  // namespace

std::string encode_ogg_vorbis(int channels, int rate, float quality, int serial, int frames,
                              const std::function<float(int frame, int channel)>& sample,
                              const std::string& comment) {
  std::string out;
  vorbis_info vi;
  vorbis_info_init(&vi);
  // On refusal only vi was initialised, so only vi is cleared, and the result is the empty string.
  if (init_encoder(&vi, channels, rate, quality) != 0) {
    vorbis_info_clear(&vi);
    return out;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  if (!comment.empty()) vorbis_comment_add(&vc, comment.c_str());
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
  // The three header packets are flushed before any audio so they end on their own pages, which
  // Vorbis streams require.
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  while (ogg_stream_flush(&os, &og)) put_page();
  const int chunk = 1024;
  // Samples go in 1024 frames at a time. For frames 2500 the chunks are 1024, 1024 and 452, then a
  // pass with n = -572 writes 0 to end the stream and drain the last blocks; frames 0 ends on the
  // first pass.
  for (int done = 0;; done += chunk) {
    const int n = frames - done < chunk ? frames - done : chunk;
    if (n > 0) {
      float** buf = vorbis_analysis_buffer(&vd, n);
      for (int i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c) buf[c][i] = sample(done + i, c);
    }
    vorbis_analysis_wrote(&vd, n > 0 ? n : 0);  // 0 marks the end
    ogg_packet op;
    // Each block the analyser can finish is encoded and passed through bitrate management; pageout
    // emits only full pages, leaving a partial page for a later pass or the final flush.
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

// Pages are read back to back: 27 fixed header bytes, with byte 26 the segment count, then that
// many lacing bytes whose sum is the body length. The walk stops at the first spot not starting
// 'OggS' or at a page running past size, leaving the later bytes untouched.
void set_ogg_page_checksums(uint8_t* bytes, size_t size) {
  size_t at = 0;
  while (at + 27 <= size && std::memcmp(bytes + at, "OggS", 4) == 0) {
    uint8_t* p = bytes + at;
    const long header_len = 27 + p[26];
    if (at + header_len > size) return;
    long body_len = 0;
    for (int i = 0; i < p[26]; ++i) body_len += p[27 + i];
    if (at + header_len + body_len > size) return;
    ogg_page page;
    page.header = p;
    page.header_len = header_len;
    page.body = p + header_len;
    page.body_len = body_len;
    ogg_page_checksum_set(&page);
    at += static_cast<size_t>(header_len + body_len);
  }
}
