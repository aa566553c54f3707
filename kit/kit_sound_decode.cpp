// Kit sound: Ogg Vorbis and WAV decoded and checked over bytes held in
// memory, with no state of their own: the loaders, the checks of streamed
// files and the streamed voices all use these.
#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>

#include "kit/kit_sound_internal.h"

namespace kit_sound {

const char* const kUnusable = "not a usable WAV or Ogg Vorbis sound";

namespace {
size_t memory_read(void* ptr, size_t size, size_t count, void* source) {
  auto* m = static_cast<MemoryFile*>(source);
  if (size == 0 || m->pos >= m->bytes->size()) return 0;
  size_t n = std::min(count, (m->bytes->size() - m->pos) / size);
  std::memcpy(ptr, m->bytes->data() + m->pos, n * size);
  m->pos += n * size;
  return n;
}

int memory_seek(void* source, ogg_int64_t offset, int whence) {
  auto* m = static_cast<MemoryFile*>(source);
  ogg_int64_t base = whence == SEEK_SET ? 0
                     : whence == SEEK_CUR ? static_cast<ogg_int64_t>(m->pos)
                     : whence == SEEK_END ? static_cast<ogg_int64_t>(m->bytes->size())
                                          : -1;
  if (base < 0) return -1;
  ogg_int64_t to = base + offset;
  if (to < 0 || to > static_cast<ogg_int64_t>(m->bytes->size())) return -1;
  m->pos = static_cast<size_t>(to);
  return 0;
}

long memory_tell(void* source) { return static_cast<long>(static_cast<MemoryFile*>(source)->pos); }

const ov_callbacks kMemoryCallbacks = {memory_read, memory_seek, nullptr, memory_tell};

// Stereo 16-bit at rate to stereo 16-bit at kRate, as many frames as the
// sound lasts at that rate. SDL's resampler keeps its last few hundred
// frames back even on a flush, which cut the end off every sound at another
// rate and made a position near its end read as past it: a tenth of a
// second of silence pushes them out, and the output is cut to the length.
bool resample_to_output(std::vector<int16_t>* pcm, int rate) {
  if (rate == kRate) return true;
  const size_t length = static_cast<size_t>(static_cast<uint64_t>(pcm->size() / 2) * kRate / rate);
  const size_t padded = pcm->size() + static_cast<size_t>(rate / 10) * 2;
  // SDL counts the bytes in and out in ints.
  if (padded * 2 > INT_MAX || (length + 2) * 4 > INT_MAX) return false;
  pcm->resize(padded, 0);
  SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, 2, rate, AUDIO_S16SYS, 2, kRate);
  if (!stream) return false;
  bool ok = SDL_AudioStreamPut(stream, pcm->data(), static_cast<int>(pcm->size() * 2)) == 0 &&
            SDL_AudioStreamFlush(stream) == 0;
  std::vector<int16_t> out;
  if (ok) {
    out.resize(SDL_AudioStreamAvailable(stream) / 2 + 2);
    int got = SDL_AudioStreamGet(stream, out.data(), static_cast<int>(out.size() * 2));
    ok = got >= 0;
    if (ok) out.resize(std::min(static_cast<size_t>(got / 4), length) * 2);
  }
  SDL_FreeAudioStream(stream);
  if (ok) pcm->swap(out);
  return ok;
}

// A page reader over bytes held in memory; false when it cannot take them
// (it is to be cleared all the same).
bool sync_over(ogg_sync_state* sync, const std::string& bytes) {
  ogg_sync_init(sync);
  char* buffer = ogg_sync_buffer(sync, static_cast<long>(bytes.size()));
  if (!buffer) return false;
  std::memcpy(buffer, bytes.data(), bytes.size());
  ogg_sync_wrote(sync, static_cast<long>(bytes.size()));
  return true;
}
// Where the front left and right are among a link's channels, in Vorbis's
// order: 3 left, centre, right; 4 front left, front right, rear left, rear
// right; 5 to 8 front left, centre, front right, then the rear or side
// channels and the low-frequency one. Mono plays on both sides; past 8
// channels the order is the file's own and the first two play. The other
// channels are left out rather than folded in, which would change the level
// of such a file against the stereo ones.
void front_pair(int channels, int* left, int* right) {
  *left = 0;
  switch (channels) {
    case 1:
      *right = 0;
      return;
    case 3:
    case 5:
    case 6:
    case 7:
    case 8:
      *right = 2;
      return;
    default:  // 2 and 4, and the file's own orders
      *right = 1;
      return;
  }
}

// As ov_read rounds and clips a decoded sample to 16 bits.
int16_t to_sample(float v) {
  return static_cast<int16_t>(std::clamp<long>(std::lrintf(v * 32768.0f), -32768, 32767));
}

}  // namespace

namespace {
// One Vorbis link as its pages go by: its headers, then the samples of the
// audio packets up to the first audio page that carries a granule position,
// counted as libvorbisfile counts them (half of each block and the one
// before, from the second packet on).
struct LinkStart {
  explicit LinkStart(int serial) {
    ogg_stream_init(&stream, serial);
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
  }
  ~LinkStart() {
    ogg_stream_clear(&stream);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
  }
  LinkStart(const LinkStart&) = delete;
  LinkStart& operator=(const LinkStart&) = delete;

  ogg_stream_state stream;
  vorbis_info info;
  vorbis_comment comment;
  int headers = 0;      // read so far; 3 make a Vorbis link
  bool vorbis = true;   // false: not one (its pages are left alone)
  bool found = false;   // its first audio granule position is known
  int64_t samples = 0;  // of the packets up to that page
  long last_block = -1;
  int64_t shift = 0;    // moves its granule positions
  LinkEdges edges;
};

struct GranuleFix {
  size_t page;  // where the page begins
  long header_len;
  long body_len;
  int64_t granule;
};

// Counts the audio packets the stream holds now.
void count_audio_packets(LinkStart* link) {
  ogg_packet packet;
  int r;
  while ((r = ogg_stream_packetout(&link->stream, &packet)) != 0) {
    if (r < 0) continue;  // a hole
    const long block = vorbis_packet_blocksize(&link->info, &packet);
    if (block < 0) continue;
    if (link->last_block != -1) link->samples += (link->last_block + block) >> 2;
    link->last_block = block;
  }
}

// The first audio page of a link, at `granule`, ends its `samples` or, when
// it also ends the link, the link.
void settle_link_start(LinkStart* link, int64_t granule, bool ends_link) {
  link->found = true;
  int64_t difference = 0;
  if (__builtin_sub_overflow(link->samples, granule, &difference)) return;
  if (ends_link) {
    // Of a link of one page the decoder counts right but for its end.
    if (difference > 0) link->edges.most = link->samples;
    return;
  }
  link->shift = difference;
  if (difference > 0) link->edges.head = difference;
}
}  // namespace

const std::string& align_first_granules(const std::string& bytes, std::string* aligned, std::vector<LinkEdges>* edges) {
  edges->clear();
  std::vector<std::unique_ptr<LinkStart>> links;  // in the order they begin
  std::vector<std::pair<GranuleFix, LinkStart*>> audio_pages;  // after each link's headers
  std::map<int, LinkStart*> by_serial;
  ogg_sync_state sync;
  bool ok = sync_over(&sync, bytes);
  ogg_page page;
  size_t at = 0;
  while (ok) {
    const long r = ogg_sync_pageseek(&sync, &page);
    if (r == 0) break;
    if (r < 0) {  // bytes that are no page: the page checks refuse the file
      at += static_cast<size_t>(-r);
      continue;
    }
    const size_t page_at = at;
    at += static_cast<size_t>(r);
    const int serial = ogg_page_serialno(&page);
    if (ogg_page_bos(&page)) {
      links.push_back(std::make_unique<LinkStart>(serial));
      by_serial[serial] = links.back().get();
    }
    auto it = by_serial.find(serial);
    if (it == by_serial.end()) continue;
    LinkStart* link = it->second;
    if (!link->vorbis) continue;
    if (link->headers == 3) {
      audio_pages.push_back({{page_at, page.header_len, page.body_len, ogg_page_granulepos(&page)}, link});
      if (link->found) continue;
    }
    if (ogg_stream_pagein(&link->stream, &page) != 0) continue;
    if (link->headers < 3) {
      // The page that ends the headers may hold audio packets after them;
      // its own granule position is that of the headers.
      ogg_packet packet;
      while (link->headers < 3 && ogg_stream_packetout(&link->stream, &packet) == 1) {
        if (vorbis_synthesis_headerin(&link->info, &link->comment, &packet) != 0) {
          link->vorbis = false;
          break;
        }
        ++link->headers;
      }
      if (link->headers == 3) count_audio_packets(link);
      continue;
    }
    count_audio_packets(link);
    if (ogg_page_granulepos(&page) != -1) settle_link_start(link, ogg_page_granulepos(&page), ogg_page_eos(&page) != 0);
  }
  ogg_sync_clear(&sync);
  bool moved = false;
  for (const auto& link : links) {
    if (link->vorbis && link->headers == 3) edges->push_back(link->edges);
    moved = moved || link->shift != 0;
  }
  if (!moved) return bytes;
  // Positions that would leave the range of granule positions (a damaged
  // page) are left as they are, and nothing is dropped: the checks refuse
  // such a file.
  std::vector<GranuleFix> fixes;
  for (const auto& [fix, link] : audio_pages) {
    if (link->shift == 0 || fix.granule == -1) continue;
    GranuleFix moved_fix = fix;
    if (__builtin_add_overflow(fix.granule, link->shift, &moved_fix.granule) || moved_fix.granule < 0) {
      edges->assign(edges->size(), LinkEdges());
      return bytes;
    }
    fixes.push_back(moved_fix);
  }
  *aligned = bytes;
  for (const GranuleFix& fix : fixes) {
    auto* header = reinterpret_cast<unsigned char*>(&(*aligned)[fix.page]);
    for (int i = 0; i < 8; ++i) header[6 + i] = static_cast<unsigned char>(static_cast<uint64_t>(fix.granule) >> (8 * i));
    ogg_page patched;
    patched.header = header;
    patched.header_len = fix.header_len;
    patched.body = header + fix.header_len;
    patched.body_len = fix.body_len;
    ogg_page_checksum_set(&patched);
  }
  return *aligned;
}

bool is_ogg(const std::string& bytes) { return bytes.size() >= 4 && bytes.compare(0, 4, "OggS") == 0; }

bool ogg_pages_sound(const std::string& bytes, bool whole, uint64_t* fingerprint) {
  ogg_sync_state sync;
  bool ok = sync_over(&sync, bytes);
  ogg_page page;
  bool last_ends = false;
  size_t consumed = 0;
  int links = 0;
  while (ok) {
    int r = ogg_sync_pageout(&sync, &page);
    if (r == 0) break;
    if (r < 0 || (ogg_page_bos(&page) && ++links > kMaxLinks)) {
      ok = false;
      break;
    }
    consumed += static_cast<size_t>(page.header_len + page.body_len);
    last_ends = ogg_page_eos(&page) != 0;
    uint64_t crc = 0;
    std::memcpy(&crc, page.header + 22, 4);
    *fingerprint = (*fingerprint ^ (crc << 24 ^ static_cast<uint64_t>(page.body_len))) * 0x100000001b3ull;
  }
  ogg_sync_clear(&sync);
  return ok && (!whole || (last_ends && consumed == bytes.size()));
}

bool ogg_tail_ends(const std::string& tail) {
  ogg_sync_state sync;
  bool ok = sync_over(&sync, tail);
  ogg_page page;
  bool found = false;
  bool last_ends = false;
  size_t at = 0;
  while (ok) {
    long r = ogg_sync_pageseek(&sync, &page);
    if (r == 0) break;
    if (r < 0) {
      ok = !found;  // only the bytes before the first whole page may be skipped
      at += static_cast<size_t>(-r);
      continue;
    }
    found = true;
    at += static_cast<size_t>(r);
    last_ends = ogg_page_eos(&page) != 0;
  }
  ogg_sync_clear(&sync);
  return ok && found && last_ends && at == tail.size();
}

bool open_vorbis(OggVorbis_File* vf, MemoryFile* mem, const std::string* bytes) {
  mem->bytes = bytes;
  mem->pos = 0;
  return ov_open_callbacks(mem, vf, nullptr, 0, kMemoryCallbacks) == 0;
}

int read_vorbis_stereo(OggVorbis_File* vf, int16_t* out, int max_frames, int* link) {
  for (;;) {
    float** pcm = nullptr;
    int bitstream = 0;
    long got = ov_read_float(vf, &pcm, max_frames, &bitstream);
    if (got == OV_HOLE) continue;  // a gap in the data: decoding goes on after it
    if (got < 0) return -1;
    if (got == 0) return 0;
    vorbis_info* info = ov_info(vf, bitstream);
    int left = 0;
    int right = 0;
    front_pair(info && info->channels > 0 ? info->channels : 1, &left, &right);
    const int frames = static_cast<int>(std::min<long>(got, max_frames));
    for (int i = 0; i < frames; ++i) {
      out[i * 2] = to_sample(pcm[left][i]);
      out[i * 2 + 1] = to_sample(pcm[right][i]);
    }
    if (link) *link = bitstream;
    return frames;
  }
}

// Rates real files use; anything else is damage, and an absurd rate makes
// the resampler allocate gigabytes (or overflow) or the mixer step through
// millions of source frames per output frame.
constexpr int kMinFileRate = 8000;
constexpr int kMaxFileRate = 192000;
bool rate_is_sane(long rate) { return rate >= kMinFileRate && rate <= kMaxFileRate; }

namespace {
// Every link of a (possibly chained) Ogg file has a rate we play.
bool vorbis_rates_are_sane(OggVorbis_File* vf) {
  long links = ov_streams(vf);
  if (links < 1) return false;
  for (long i = 0; i < links; ++i) {
    vorbis_info* info = ov_info(vf, static_cast<int>(i));
    if (!info || !rate_is_sane(info->rate) || info->channels < 1) return false;
  }
  return true;
}

// Samples decoded from each link of a file (aligned), held against the
// lengths its pages give (the granule positions): those are what a streamed
// voice seeks by and plays to. A file where they disagree (a last granule
// wrong, a page lost or repeated) would play differently streamed and
// decoded, so both refuse it. A link of one page whose pages cut its end
// may decode to more, up to what its packets give.
struct LinkSamples {
  explicit LinkSamples(OggVorbis_File* vf) : counts(static_cast<size_t>(std::max(ov_streams(vf), 0L)), 0) {}
  bool add(int link, int samples) {
    if (link < 0 || static_cast<size_t>(link) >= counts.size()) return false;
    counts[static_cast<size_t>(link)] += samples;
    return true;
  }
  bool agree_with_pages(OggVorbis_File* vf, const std::vector<LinkEdges>& edges) const {
    for (size_t i = 0; i < counts.size(); ++i) {
      const ogg_int64_t pages = ov_pcm_total(vf, static_cast<int>(i));
      const int64_t most = i < edges.size() ? edges[i].most : -1;
      if (most >= 0 ? counts[i] < pages || counts[i] > most : counts[i] != pages) return false;
    }
    return true;
  }
  std::vector<int64_t> counts;
};

// The samples of a link that play, among those its decoder gives: from its
// head to the length its pages give.
void link_span(OggVorbis_File* vf, int link, const std::vector<LinkEdges>& edges, int64_t* first, int64_t* length) {
  const ogg_int64_t pages = std::max<ogg_int64_t>(ov_pcm_total(vf, link), 0);
  *first = link >= 0 && static_cast<size_t>(link) < edges.size() ? std::clamp<int64_t>(edges[link].head, 0, pages) : 0;
  *length = pages - *first;
}
}  // namespace

bool decode_wav(const std::string& bytes, DecodedSound* s) {
  SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "verystrict");
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return false;
  SDL_AudioSpec spec;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  if (!SDL_LoadWAV_RW(rw, 1, &spec, &buf, &len)) return false;
  if (!rate_is_sane(spec.freq)) {
    SDL_FreeWAV(buf);
    return false;
  }
  bool ok = false;
  // To stereo 16-bit at the file's own rate here; the rate changes below.
  SDL_AudioStream* stream =
      SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 2, spec.freq);
  if (stream) {
    ok = SDL_AudioStreamPut(stream, buf, static_cast<int>(len)) == 0 && SDL_AudioStreamFlush(stream) == 0;
    if (ok) {
      s->pcm.resize(SDL_AudioStreamAvailable(stream) / 2 + 2);
      int got = SDL_AudioStreamGet(stream, s->pcm.data(), static_cast<int>(s->pcm.size() * 2));
      ok = got >= 0;
      if (ok) s->pcm.resize(got / 4 * 2);
    }
    int bytes_per_frame = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    s->source_length = bytes_per_frame > 0 ? len / bytes_per_frame : 0;
    s->rate = spec.freq;
  }
  if (stream) SDL_FreeAudioStream(stream);
  SDL_FreeWAV(buf);
  return ok && resample_to_output(&s->pcm, spec.freq);
}

uint64_t step_for_rate(int rate) { return (static_cast<uint64_t>(rate) << 32) / kRate; }

// Opening a chained file leaves libvorbisfile at the end of its first link:
// every reader starts again from the first sample. The samples a link drops
// at its start are decoded and left out.
bool decode_ogg(const std::string& file, DecodedSound* s) {
  std::string aligned;
  std::vector<LinkEdges> edges;
  const std::string& bytes = align_first_granules(file, &aligned, &edges);
  OggVorbis_File vf;
  MemoryFile mem;
  if (!open_vorbis(&vf, &mem, &bytes)) return false;
  bool ok = vorbis_rates_are_sane(&vf) && ov_pcm_seek(&vf, 0) == 0;
  LinkSamples decoded(&vf);
  std::vector<int16_t> block(kDecodeFrames * 2);
  std::vector<int16_t> link_pcm;
  int link = -1;
  int64_t samples = 0;
  // Each link is resampled on its own, from its own rate.
  auto end_link = [&]() {
    if (link < 0) return true;
    int64_t first = 0;
    int64_t length = 0;
    link_span(&vf, link, edges, &first, &length);
    const size_t from = std::min(static_cast<size_t>(first) * 2, link_pcm.size());
    const size_t to = std::min(static_cast<size_t>(first + length) * 2, link_pcm.size());
    link_pcm.erase(link_pcm.begin() + static_cast<std::ptrdiff_t>(to), link_pcm.end());
    link_pcm.erase(link_pcm.begin(), link_pcm.begin() + static_cast<std::ptrdiff_t>(from));
    if (link_pcm.empty()) return true;
    vorbis_info* info = ov_info(&vf, link);
    if (!info) return false;
    Link l;
    l.start = samples;
    l.length = static_cast<int64_t>(link_pcm.size() / 2);
    l.rate = static_cast<int>(info->rate);
    l.domain_start = static_cast<int64_t>(s->pcm.size() / 2);
    samples += l.length;
    if (!resample_to_output(&link_pcm, l.rate)) return false;
    s->pcm.insert(s->pcm.end(), link_pcm.begin(), link_pcm.end());
    link_pcm.clear();
    s->links.push_back(l);
    return true;
  };
  while (ok) {
    int got_link = 0;
    int got = read_vorbis_stereo(&vf, block.data(), kDecodeFrames, &got_link);
    if (got < 0) ok = false;
    if (got <= 0) break;
    ok = decoded.add(got_link, got);
    if (got_link != link) {
      ok = end_link();
      link = got_link;
    }
    link_pcm.insert(link_pcm.end(), block.begin(), block.begin() + got * 2);
  }
  if (ok) ok = decoded.agree_with_pages(&vf, edges) && end_link();
  ov_clear(&vf);
  if (!ok || s->links.empty()) return false;
  s->rate = s->links[0].rate;
  s->source_length = samples;
  return true;
}

bool ogg_link_table(const std::string& bytes, std::vector<Link>* links, int64_t* length,
                    const std::vector<LinkEdges>& edges) {
  OggVorbis_File vf;
  MemoryFile mem;
  if (!open_vorbis(&vf, &mem, &bytes)) return false;
  bool ok = vorbis_rates_are_sane(&vf) && ov_pcm_total(&vf, -1) > 0;
  int64_t samples = 0;
  int64_t decoder_at = 0;  // the decoder's count of the links before
  for (long i = 0; ok && i < ov_streams(&vf); ++i) {
    const ogg_int64_t in_link = ov_pcm_total(&vf, static_cast<int>(i));
    ok = in_link >= 0;
    if (!ok) continue;
    Link l;
    link_span(&vf, static_cast<int>(i), edges, &l.first, &l.length);
    l.decoder_start = decoder_at + l.first;
    decoder_at += in_link;
    if (l.length == 0) continue;
    l.start = l.domain_start = samples;
    l.rate = static_cast<int>(ov_info(&vf, static_cast<int>(i))->rate);
    l.step = step_for_rate(l.rate);
    l.stream = static_cast<int>(i);
    samples += l.length;
    links->push_back(l);
  }
  std::vector<int16_t> block(kDecodeFrames * 2);
  ok = ok && ov_pcm_seek(&vf, 0) == 0 && read_vorbis_stereo(&vf, block.data(), kDecodeFrames) > 0;
  ov_clear(&vf);
  *length = samples;
  return ok && !links->empty();
}

namespace {
// The first sample of the link that holds a sample of the file, by the
// lengths the pages give.
int64_t link_start_of(OggVorbis_File* vf, int64_t sample) {
  int64_t start = 0;
  for (long i = 0; i + 1 < ov_streams(vf); ++i) {
    const ogg_int64_t length = ov_pcm_total(vf, static_cast<int>(i));
    if (length < 0 || start + length > sample) break;
    start += length;
  }
  return start;
}
}  // namespace

// Puts a decoder on a sample of its file. In a chain whose links differ in
// block sizes, libvorbisfile's seek can land up to a few hundred samples
// past the one asked for; ov_pcm_tell says where, as long as it landed in
// the same link. A seek near the end of a link can land at the start of the
// next one instead, where ov_pcm_tell reads a few hundred samples high. So
// a landing counts only between the sample seeked and the one asked for,
// both in the target's link: landed late, it seeks again from 4096 samples
// before (then 8192), never before the link's first sample, where the seek
// lands exactly; the samples up to the one asked for are decoded into
// scratch (kDecodeFrames frames) and dropped. At most three seeks and 8192
// samples decoded.
bool seek_exact(OggVorbis_File* vf, int64_t sample, int16_t* scratch) {
  const int64_t link_start = link_start_of(vf, sample);
  int64_t back = 0;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int64_t from = std::max(link_start, sample - back);
    if (ov_pcm_seek(vf, from) != 0) return false;
    int64_t at = ov_pcm_tell(vf);
    if (at < from) return false;
    if (at <= sample) {
      while (at < sample) {
        int got = read_vorbis_stereo(vf, scratch, static_cast<int>(std::min<int64_t>(kDecodeFrames, sample - at)));
        if (got <= 0) return false;
        at += got;
      }
      return true;
    }
    if (from == link_start) return false;
    back = back == 0 ? 4096 : back * 2;
  }
  return false;
}

// The check of a streamed file: all of it is decoded once (and thrown away)
// as the decoded loader does, each link to the length its pages give, and
// the last page is reached by a seek as playback will. A damaged packet met while playing can stop libvorbis
// itself; a file that fails here never plays. False too once stop() says
// so (asked between blocks).
bool ogg_decodes_whole(const std::string& bytes, const std::vector<LinkEdges>& edges,
                       const std::function<bool()>& stop) {
  OggVorbis_File vf;
  MemoryFile mem;
  if (!open_vorbis(&vf, &mem, &bytes)) return false;
  ogg_int64_t total = ov_pcm_total(&vf, -1);
  bool ok = total > 0 && ov_pcm_seek(&vf, 0) == 0;
  LinkSamples decoded(&vf);
  std::vector<int16_t> block(kDecodeFrames * 2);
  while (ok) {
    if (stop()) {
      ok = false;
      break;
    }
    int link = 0;
    int got = read_vorbis_stereo(&vf, block.data(), kDecodeFrames, &link);
    if (got < 0) ok = false;
    if (got <= 0) break;
    ok = decoded.add(link, got);
  }
  ok = ok && decoded.agree_with_pages(&vf, edges) && seek_exact(&vf, std::max<ogg_int64_t>(0, total - 64), block.data()) &&
       read_vorbis_stereo(&vf, block.data(), kDecodeFrames) > 0;
  ov_clear(&vf);
  return ok;
}
}  // namespace kit_sound
