// Kit sound: our own mixer, fed to SDL's audio device from its callback or,
// without a device, run once per presented frame so voices advance in step
// with the game (the null output).
#include "kit/kit_sound.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "archive/archive_manager.h"
#include "archive/routed_files.h"
#include "kit/kit_file.h"
#include "kit/kit_internal.h"
#include "kit/kit_sys.h"
#include "kit/kit_screen.h"

namespace {
constexpr int kRate = 44100;
constexpr int kFramesPerPresent = kRate / 60;
constexpr int kMaxBuffers = 16;
constexpr int kDecodeFrames = 2048;
constexpr uint64_t kOne = uint64_t(1) << 32;
// A streamed loop no longer than this (in source frames) is read from memory
// after its first lap: going back by a seek at every lap cost hundreds of
// seeks a frame for a loop of a few samples. Longer loops seek less than
// once per output block.
constexpr int64_t kShortLoop = 4096;
// A chain of more links than this is refused: music is one link, or a few
// parts one after another. Every link costs a decoder a new setup (about
// 0.4 ms) when a voice opens the file and when it reads into the link, so a
// valid file of thousands of tiny links stalled the load for most of a
// second and the mixer for tens of milliseconds a block.
constexpr int kMaxLinks = 16;
// A streamed file up to this size is read and checked whole at its load. Of
// a longer one the load reads the first link's headers and first packets
// and the last page; the rest is read on the checking thread, so the frame
// that starts a long track does not grow with it.
constexpr int64_t kWholeAtLoad = 64 * 1024;
// The most the load reads for the first link's headers (comments may carry
// a picture); a file whose headers need more is refused.
constexpr size_t kHeadLimit = 1 << 20;
// The file's last page begins in its last bytes: a page holds at most
// 65,307 bytes.
constexpr int64_t kTailBytes = 128 * 1024;
// The checking thread reads the rest of a long file this much at a time.
constexpr int kReadPiece = 256 * 1024;
const char* const kUnusable = "not a usable WAV or Ogg Vorbis sound";

// Vorbis reads the file image held in memory.
struct MemoryFile {
  const std::string* bytes = nullptr;
  size_t pos = 0;
};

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

// One streamed voice's own Vorbis state over the sound's shared file image.
struct Decoder {
  OggVorbis_File vf;
  MemoryFile mem;
  bool open = false;
  int16_t buf[kDecodeFrames * 2];  // stereo frames at the file's rate
  int pos = 0;
  int len = 0;
  ~Decoder() {
    if (open) ov_clear(&vf);
  }
};

struct Voice {
  bool active = false;
  bool loop = false;
  bool at_end = false;   // streamed: nxt is past the last frame
  int64_t pos = 0;       // next frame to read, in the sound's frame domain
  uint64_t frac = 0;     // streamed: 32.32 fraction between cur and nxt
  int16_t cur[2] = {0, 0};
  int16_t nxt[2] = {0, 0};
  uint64_t step = kOne;      // streamed: source frames per output frame at cur, 32.32
  uint64_t nxt_step = kOne;  // the same at nxt (a chain's links change rate)
  size_t link = 0;           // streamed: the link pos was last in
  bool from_loop_pcm = false;  // streamed: reading the sound's loop_pcm, not the decoder
  bool held = false;     // streamed: started before its file was found good; silent, at pos
  uint64_t serial = 0;   // start order, so the oldest voice is taken over
  std::unique_ptr<Decoder> dec;
};

// A stretch of samples at one rate: the whole of a WAV or of a plain Ogg
// file, or one link of a chained Ogg file (links may differ in rate).
struct Link {
  int64_t start = 0;         // first sample, counted through the whole file
  int64_t length = 0;        // samples
  int rate = kRate;
  int64_t domain_start = 0;  // its first frame in the voices' domain
  uint64_t step = kOne;      // streamed: source frames per output frame, 32.32
};

// The check of a streamed file, written by the checking thread. Before a
// verdict of 1 it sets the file's image and link table, read-only from then
// on.
struct FileCheck {
  std::atomic<int> verdict{0};          // 0 not yet, 1 good, -1 bad
  std::atomic<bool> waited_for{false};  // a voice started on it waits
  std::shared_ptr<const std::string> file;
  std::vector<Link> links;
  int64_t length = 0;
};

// Voices count decoded sounds in output frames (every link resampled to
// kRate) and streamed ones in the file's own samples.
struct Sound {
  std::string path;
  int rate = kRate;          // the file's own rate (its first link's)
  int64_t length = 0;        // frames in the domain
  int64_t source_length = 0; // samples of the file, link after link
  std::vector<Link> links;   // in order, none empty
  bool streamed = false;
  std::vector<int16_t> pcm;  // decoded: stereo at kRate
  std::shared_ptr<const std::string> file;  // streamed: the Ogg file image
  // Streamed: the frames from loop_pcm_start to the end, decoded at the
  // first lap of a short loop. It only ever grows back towards the start, so
  // a voice reading it stays inside it.
  std::vector<int16_t> loop_pcm;
  int64_t loop_pcm_start = -1;
  std::shared_ptr<FileCheck> check;  // streamed: its file's check
  // Streamed: false until its file is found good. Until then the file's
  // image, links and length are not known; positions are kept as given and
  // the loop start in milliseconds (past the end means 0 once they are).
  bool ready = true;
  int64_t loop_ms = 0;
  bool named = false;        // found bad and named (the game's thread)
  int volume = 255;
  int gain = 32768;          // Q15
  int64_t loop_start = 0;    // domain frames
  int64_t pending_start = -1;
  int64_t stopped_at = 0;
  int64_t seeks = 0;
  std::vector<Voice> voices;
};

struct SoundState {
  std::map<int, std::unique_ptr<Sound>> sounds;
  int next_handle = 1;
  int load_mode = KIT_SOUND_DECODED;
  uint64_t serial = 0;
  SDL_AudioDeviceID device = 0;
  bool audio_subsystem = false;
  std::vector<KitSoundStart> starts;
  std::vector<int16_t> scratch;
  std::vector<int32_t> acc;
  std::atomic<int> last_peak{0};  // written by the audio callback
  int failing_seeks = 0;          // tests: seeks of streamed voices to fail
};
SoundState g_sound;

// Holds the device's lock while the game changes what the callback reads.
struct AudioLock {
  AudioLock() {
    if (g_sound.device) SDL_LockAudioDevice(g_sound.device);
  }
  ~AudioLock() {
    if (g_sound.device) SDL_UnlockAudioDevice(g_sound.device);
  }
};

bool sound_ready(Sound& s);

// Under the device's lock: a streamed sound found good meanwhile takes its
// file here.
Sound* find_sound(int handle) {
  auto it = g_sound.sounds.find(handle);
  if (it == g_sound.sounds.end()) return nullptr;
  sound_ready(*it->second);
  return it->second.get();
}

// 10 x log10(v / 255) dB on the amplitude: sqrt(v / 255), floored at -100 dB.
int gain_for_volume(int volume) {
  if (volume <= 0) return 0;
  if (volume >= 255) return 32768;
  double g = std::sqrt(volume / 255.0);
  if (g < 1e-5) g = 1e-5;
  return static_cast<int>(g * 32768.0);
}

bool is_ogg(const std::string& bytes) { return bytes.size() >= 4 && bytes.compare(0, 4, "OggS") == 0; }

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

// Every byte belongs to a whole page with a good checksum, and the file has
// no more links than music has. `whole`: the bytes are all of the file, and
// its last page ends its stream; otherwise they are its start, which may end
// inside a page. The pages' checksums and sizes make the file's fingerprint.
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

// The last page of a file, from its last bytes (which may begin inside a
// page): whole, with a good checksum, ending its stream and the file.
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

// Reads up to max frames (at least one) as stereo, all of one link (its
// index in *link); 0 at the end, -1 on a decoding error.
int read_vorbis_stereo(OggVorbis_File* vf, int16_t* out, int max_frames, int* link = nullptr) {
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

bool load_wav(const std::string& bytes, Sound* s) {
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
// every reader starts again from the first sample.
bool load_ogg_decoded(const std::string& bytes, Sound* s) {
  OggVorbis_File vf;
  MemoryFile mem;
  if (!open_vorbis(&vf, &mem, &bytes)) return false;
  bool ok = vorbis_rates_are_sane(&vf) && ov_pcm_seek(&vf, 0) == 0;
  std::vector<int16_t> block(kDecodeFrames * 2);
  std::vector<int16_t> link_pcm;
  int link = -1;
  int64_t samples = 0;
  // Each link is resampled on its own, from its own rate.
  auto end_link = [&]() {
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
    if (got_link != link) {
      ok = end_link();
      link = got_link;
    }
    link_pcm.insert(link_pcm.end(), block.begin(), block.begin() + got * 2);
  }
  if (ok) ok = end_link();
  ov_clear(&vf);
  if (!ok || s->links.empty()) return false;
  s->rate = s->links[0].rate;
  s->source_length = samples;
  return true;
}

// A streamed file's links as its headers and pages give them, and what is
// quick to know: every link's header is good and its rate one we play, and
// the first packets decode.
bool ogg_link_table(const std::string& bytes, std::vector<Link>* links, int64_t* length) {
  OggVorbis_File vf;
  MemoryFile mem;
  if (!open_vorbis(&vf, &mem, &bytes)) return false;
  ogg_int64_t total = ov_pcm_total(&vf, -1);
  bool ok = vorbis_rates_are_sane(&vf) && total > 0;
  int64_t samples = 0;
  for (long i = 0; ok && i < ov_streams(&vf); ++i) {
    ogg_int64_t samples_in_link = ov_pcm_total(&vf, static_cast<int>(i));
    ok = samples_in_link >= 0;
    if (!ok || samples_in_link == 0) continue;
    Link l;
    l.start = l.domain_start = samples;
    l.length = samples_in_link;
    l.rate = static_cast<int>(ov_info(&vf, static_cast<int>(i))->rate);
    l.step = step_for_rate(l.rate);
    samples += samples_in_link;
    links->push_back(l);
  }
  std::vector<int16_t> block(kDecodeFrames * 2);
  ok = ok && ov_pcm_seek(&vf, 0) == 0 && read_vorbis_stereo(&vf, block.data(), kDecodeFrames) > 0;
  ov_clear(&vf);
  *length = total;
  return ok && !links->empty();
}

// The load of a long streamed file reads through the kit's file layer only
// as far as Vorbis asks, for the first link's headers and first packets,
// after the bytes already read.
struct HeadSource {
  int file = 0;
  std::string* bytes = nullptr;
  size_t pos = 0;
};

size_t head_read(void* ptr, size_t size, size_t count, void* source) {
  auto* h = static_cast<HeadSource*>(source);
  if (size == 0 || count > kHeadLimit / size) return 0;
  std::string& bytes = *h->bytes;
  const size_t want = size * count;
  if (h->pos + want > bytes.size() && bytes.size() < kHeadLimit) {
    const size_t had = bytes.size();
    const size_t more = std::min(std::max<size_t>(want, 16384), kHeadLimit - had);
    bytes.resize(had + more);
    int got = KitReadFile(h->file, bytes.data() + had, static_cast<int>(more));
    bytes.resize(had + static_cast<size_t>(std::max(got, 0)));
  }
  const size_t n = std::min(want, bytes.size() - h->pos) / size;
  std::memcpy(ptr, bytes.data() + h->pos, n * size);
  h->pos += n * size;
  return n;
}

const ov_callbacks kHeadCallbacks = {head_read, nullptr, nullptr, nullptr};

// The quick checks of a long streamed file at its load, from its start and
// its end only: the first link's headers are good and its rate one we play,
// its first packets decode, the pages read are whole with good checksums
// and hold no more links than music has, and the last page is whole and
// ends the file. *head, holding the file's start, gets every byte read from
// the start; the file is left just after them.
bool check_long_ogg(int file, int64_t size, std::string* head, int* rate) {
  HeadSource source{file, head, 0};
  OggVorbis_File vf;
  if (ov_open_callbacks(&source, &vf, nullptr, 0, kHeadCallbacks) != 0) return false;
  vorbis_info* info = ov_info(&vf, -1);
  bool ok = info && rate_is_sane(info->rate) && info->channels >= 1;
  if (ok) *rate = static_cast<int>(info->rate);
  std::vector<int16_t> block(kDecodeFrames * 2);
  ok = ok && read_vorbis_stereo(&vf, block.data(), kDecodeFrames) > 0;
  ov_clear(&vf);
  const int64_t read = static_cast<int64_t>(head->size());
  uint64_t fingerprint = 0;
  if (!ok || !ogg_pages_sound(*head, read == size, &fingerprint)) return false;
  if (read == size) return true;
  const int64_t from = std::max(read, size - kTailBytes);
  std::string tail(static_cast<size_t>(size - from), '\0');
  return g_routed_file_access.seek(file, from, 0) == 0 &&
         KitReadFile(file, tail.data(), static_cast<int>(tail.size())) == static_cast<int>(tail.size()) &&
         g_routed_file_access.seek(file, read, 0) == 0 && ogg_tail_ends(tail);
}

// Puts a decoder on a sample of its file. libvorbisfile's seek can land up
// to a few hundred samples past the one asked for, in a later link of a
// chain whose first link has smaller blocks; ov_pcm_tell says where it
// landed. Landed late, it seeks again from 4096 samples before (then 8192);
// the samples up to the one asked for are decoded into scratch (kDecodeFrames
// frames) and dropped. At most three seeks and 8192 samples decoded.
bool seek_exact(OggVorbis_File* vf, int64_t sample, int16_t* scratch) {
  int64_t back = 0;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int64_t from = std::max<int64_t>(0, sample - back);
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
    if (from == 0) return false;
    back = back == 0 ? 4096 : back * 2;
  }
  return false;
}

// The check of a streamed file: all of it is decoded once (and thrown away)
// as the decoded loader does, and the last page is reached by a seek as
// playback will. A damaged packet met while playing can stop libvorbis
// itself; a file that fails here never plays. False too once stop() says
// so (asked between blocks).
bool ogg_decodes_whole(const std::string& bytes, const std::function<bool()>& stop) {
  OggVorbis_File vf;
  MemoryFile mem;
  if (!open_vorbis(&vf, &mem, &bytes)) return false;
  ogg_int64_t total = ov_pcm_total(&vf, -1);
  bool ok = total > 0 && ov_pcm_seek(&vf, 0) == 0;
  std::vector<int16_t> block(kDecodeFrames * 2);
  int64_t decoded = 0;
  while (ok) {
    if (stop()) {
      ok = false;
      break;
    }
    int got = read_vorbis_stereo(&vf, block.data(), kDecodeFrames);
    if (got < 0) ok = false;
    if (got <= 0) break;
    decoded += got;
  }
  ok = ok && decoded > 0 && seek_exact(&vf, std::max<ogg_int64_t>(0, total - 64), block.data()) &&
       read_vorbis_stereo(&vf, block.data(), kDecodeFrames) > 0;
  ov_clear(&vf);
  return ok;
}

// The kit's file layer keeps its tables of open files for the game's thread,
// which changes them (opens and closes files) under the archive lock only:
// every call the checking thread makes on it holds that lock.
struct FileLayerLock {
  FileLayerLock() { KitEnterLock(&g_archive_lock); }
  ~FileLayerLock() { KitLeaveLock(&g_archive_lock); }
};

// Reads the rest of a long file, a piece at a time, and closes it; false
// when it falls short or stop() says so.
bool read_rest_of_file(int file, int64_t size, std::string* bytes, const std::function<bool()>& stop) {
  bool ok = true;
  bytes->reserve(static_cast<size_t>(size));
  while (ok && static_cast<int64_t>(bytes->size()) < size && !stop()) {
    const size_t had = bytes->size();
    const int piece = static_cast<int>(std::min<int64_t>(kReadPiece, size - static_cast<int64_t>(had)));
    bytes->resize(had + static_cast<size_t>(piece));
    FileLayerLock lock;
    ok = KitReadFile(file, bytes->data() + had, piece) == piece;
  }
  FileLayerLock lock;
  KitCloseFile(file);
  return ok && static_cast<int64_t>(bytes->size()) == size;
}

// Checking a streamed file takes a tenth of a second or more for a long
// track, which no frame may wait for: the checks run on a thread of their
// own, and a voice started before the verdict is held back, silent and not
// moving, until its file is found good. Of a long file the thread first
// reads the rest, then walks its pages and makes its link table; a file
// loaded again at the same path with the same pages keeps its verdict.
// Nothing the game reads depends on when that is: the load's result comes
// from the quick checks alone, and a held voice counts as playing, at the
// position it starts from.
//
// The track being played goes first: the thread takes files to read before
// checks, checks that a voice waits for before the others, and the newest
// first; a check gives way when one that goes before it comes, and is done
// again later. A file whose sounds were all deleted is dropped, at once.
class FileChecker {
 public:
  ~FileChecker() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      quit_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  // A streamed file just loaded: the bytes read (all of it when file is 0)
  // and, of a long one, the open file to read the rest from, which the
  // checker closes.
  std::shared_ptr<FileCheck> submit(const std::string& path, std::string bytes, int file, int64_t size) {
    auto check = std::make_shared<FileCheck>();
    std::lock_guard<std::mutex> lock(mutex_);
    Job job;
    job.serial = ++serial_;
    job.path = path;
    job.image = std::move(bytes);
    job.file = file;
    job.size = size;
    job.check = check;
    jobs_.push_back(std::move(job));
    if (!thread_.joinable()) thread_ = std::thread(&FileChecker::run, this);
    wake_.notify_one();
    return check;
  }

  // Held checks do not start: waiting for them would never end. Reading,
  // the pages and a kept verdict are not held.
  void wait_until_idle() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return !busy_ && !has_unread() && (held_ || jobs_.empty()); });
  }

  void hold(bool on) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      held_ = on;
    }
    wake_.notify_all();
  }

  // Before the file layer shuts down: no file is left open or being read.
  void finish_reads() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return !reading_ && !has_unread(); });
  }

 private:
  struct Job {
    uint64_t serial = 0;
    std::string path;
    std::string image;
    int file = 0;              // open until the rest of the image is read
    int64_t size = 0;
    bool prepared = false;     // read, pages walked, links made: the check is left
    uint64_t fingerprint = 0;
    std::vector<Link> links;
    int64_t length = 0;
    int verdict = 0;
    std::weak_ptr<FileCheck> check;  // the sounds hold it; expired: dropped
  };
  enum Outcome { DROPPED, QUEUED, DECIDED };

  bool has_unread() const {
    for (const Job& job : jobs_)
      if (!job.prepared) return true;
    return false;
  }

  // Dropped files go first (their files close), then files to read, then
  // checks a voice waits for; the newest first within each.
  static int rank(const Job& job) {
    std::shared_ptr<FileCheck> check = job.check.lock();
    if (!check) return 3;
    if (!job.prepared) return 2;
    return check->waited_for.load(std::memory_order_relaxed) ? 1 : 0;
  }
  static bool goes_before(const Job& a, int rank_a, const Job& b, int rank_b) {
    return rank_a != rank_b ? rank_a > rank_b : a.serial > b.serial;
  }

  // The job to take next, or -1; a check runs only when not held.
  int next_job() const {
    int best = -1;
    int best_rank = -1;
    for (size_t i = 0; i < jobs_.size(); ++i) {
      const Job& job = jobs_[i];
      if (job.prepared && held_) continue;
      int r = rank(job);
      if (best < 0 || goes_before(job, r, jobs_[static_cast<size_t>(best)], best_rank)) {
        best = static_cast<int>(i);
        best_rank = r;
      }
    }
    return best;
  }

  // A running check gives way to a file to read (dropped or not) and to a
  // check that goes before it; a dropped check waiting does not stop it.
  bool should_give_way(const Job& running) {
    std::lock_guard<std::mutex> lock(mutex_);
    const int running_rank = rank(running);
    for (const Job& job : jobs_) {
      if (!job.prepared) return true;
      const int r = rank(job);
      if (r < 3 && !held_ && goes_before(job, r, running, running_rank)) return true;
    }
    return false;
  }

  Outcome prepare(Job& job) {
    auto dropped = [&] { return quit_.load() || job.check.expired(); };
    bool ok = true;
    if (job.file) {
      ok = read_rest_of_file(job.file, job.size, &job.image, dropped);
      job.file = 0;
      std::lock_guard<std::mutex> lock(mutex_);
      reading_ = false;
      idle_.notify_all();
    }
    if (dropped()) return DROPPED;
    job.fingerprint = job.image.size();
    ok = ok && ogg_pages_sound(job.image, true, &job.fingerprint) &&
         ogg_link_table(job.image, &job.links, &job.length);
    job.prepared = true;
    job.verdict = ok ? 0 : -1;
    return ok ? QUEUED : DECIDED;
  }

  Outcome check(Job& job) {
    bool gave_way = false;
    auto stop = [&] {
      if (quit_.load() || job.check.expired()) return true;
      gave_way = should_give_way(job);
      return gave_way;
    };
    const bool good = ogg_decodes_whole(job.image, stop);
    if (quit_.load() || job.check.expired()) return DROPPED;
    if (gave_way) return QUEUED;
    job.verdict = good ? 1 : -1;
    return DECIDED;
  }

  // Under the mutex: the file's sounds get its image, links and verdict.
  void publish(Job& job) {
    std::shared_ptr<FileCheck> check = job.check.lock();
    if (!check) return;
    if (job.verdict == 1) {
      check->file = std::make_shared<const std::string>(std::move(job.image));
      check->links = std::move(job.links);
      check->length = job.length;
    }
    check->verdict.store(job.verdict, std::memory_order_release);
  }

  void run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return quit_ || next_job() >= 0; });
      if (quit_) return;
      const size_t at = static_cast<size_t>(next_job());
      Job job = std::move(jobs_[at]);
      jobs_.erase(jobs_.begin() + static_cast<std::ptrdiff_t>(at));
      const bool checking = job.prepared;
      busy_ = true;
      reading_ = job.file != 0;
      lock.unlock();
      Outcome outcome = checking ? check(job) : prepare(job);
      lock.lock();
      busy_ = false;
      if (outcome == QUEUED && !checking) {
        // A file seen before with the same pages keeps its verdict.
        auto known = known_.find(job.path);
        if (known != known_.end() && known->second.fingerprint == job.fingerprint) {
          job.verdict = known->second.verdict;
          outcome = DECIDED;
        }
      } else if (outcome == DECIDED && checking) {
        known_[job.path] = {job.fingerprint, job.verdict};  // one per path: the game loads a fixed set
      }
      if (outcome == QUEUED) jobs_.push_back(std::move(job));
      if (outcome == DECIDED) publish(job);
      job = Job();
      idle_.notify_all();
    }
  }

  struct Known {
    uint64_t fingerprint = 0;
    int verdict = 0;
  };
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::vector<Job> jobs_;
  std::map<std::string, Known> known_;
  uint64_t serial_ = 0;
  bool busy_ = false;
  bool reading_ = false;
  bool held_ = false;
  std::atomic<bool> quit_{false};
  std::thread thread_;
};
// Defined after g_sound, so that at exit it stops before the sounds go.
FileChecker g_checker;

// The link a sample of the file (or, by_domain, a frame of the domain)
// lies in: the last one starting at or before it.
size_t link_at(const Sound& s, int64_t at, bool by_domain) {
  auto it = std::upper_bound(s.links.begin(), s.links.end(), at, [by_domain](int64_t v, const Link& l) {
    return v < (by_domain ? l.domain_start : l.start);
  });
  return it == s.links.begin() ? 0 : static_cast<size_t>(it - s.links.begin() - 1);
}

// Samples of the file to frames of the voices' domain; outside the file, 0.
int64_t to_domain(const Sound& s, int64_t sample) {
  if (!s.ready) return sample < 0 ? 0 : sample;  // kept as given until the length is known
  if (sample <= 0 || sample >= s.source_length) return 0;
  if (s.streamed) return sample;
  const Link& l = s.links[link_at(s, sample, false)];
  int64_t frame = l.domain_start + static_cast<int64_t>(static_cast<__int128>(sample - l.start) * kRate / l.rate);
  return frame < s.length ? frame : 0;
}

int64_t to_source(const Sound& s, int64_t frame) {
  if (s.streamed || s.links.empty()) return frame;
  const Link& l = s.links[link_at(s, frame, true)];
  return l.start + static_cast<int64_t>(static_cast<__int128>(frame - l.domain_start) * l.rate / kRate);
}

// Milliseconds into the file to its sample: each link's samples last at its
// own rate. Exact within a link; across a change of rate the time left is
// carried in thousandths of a sample.
int64_t sample_at_ms(const Sound& s, int64_t ms) {
  if (ms <= 0 || s.links.empty()) return 0;
  __int128 left = static_cast<__int128>(ms) * s.links[0].rate;  // thousandths of a sample
  for (size_t k = 0; k < s.links.size(); ++k) {
    const Link& l = s.links[k];
    if (left < static_cast<__int128>(l.length) * 1000) return l.start + static_cast<int64_t>(left / 1000);
    left -= static_cast<__int128>(l.length) * 1000;
    if (k + 1 < s.links.size()) left = left * s.links[k + 1].rate / l.rate;
  }
  return s.source_length;  // past the end
}

// False, with the voice at the end, when the decoder cannot be put there.
bool seek_stream(Sound& s, Voice& v, int64_t frame) {
  v.pos = frame;
  v.from_loop_pcm = false;
  Decoder* d = v.dec.get();
  d->pos = d->len = 0;
  ++s.seeks;
  bool ok = g_sound.failing_seeks == 0 && d->open && seek_exact(&d->vf, frame, d->buf);
  if (g_sound.failing_seeks > 0) --g_sound.failing_seeks;
  if (!ok) v.pos = s.length;  // reads as the end
  return ok;
}

// Decodes the frames from start to the end into the sound's loop_pcm with
// the voice's decoder; false when they cannot all be read.
bool read_loop_pcm(Sound& s, Voice& v, int64_t start) {
  if (!seek_stream(s, v, start)) return false;
  Decoder* d = v.dec.get();
  std::vector<int16_t> pcm;
  pcm.reserve(static_cast<size_t>(s.length - start) * 2);
  while (v.pos < s.length) {
    int got = read_vorbis_stereo(&d->vf, d->buf, kDecodeFrames);
    if (got <= 0) return false;
    int take = static_cast<int>(std::min<int64_t>(got, s.length - v.pos));
    pcm.insert(pcm.end(), d->buf, d->buf + take * 2);
    v.pos += take;
  }
  s.loop_pcm.swap(pcm);
  s.loop_pcm_start = start;
  return true;
}

// A looping voice at the end goes back to the loop start: a short loop
// plays on from memory, a long one from a seek. False when the loop start
// cannot be read: the voice ends, and nothing it did not decode is played.
bool go_to_loop_start(Sound& s, Voice& v) {
  const int64_t start = s.loop_start < s.length ? s.loop_start : 0;
  if (s.length - start > kShortLoop) return seek_stream(s, v, start);
  bool in_memory = s.loop_pcm_start >= 0 && s.loop_pcm_start <= start;
  if (!in_memory) in_memory = read_loop_pcm(s, v, start);
  v.pos = in_memory ? start : s.length;
  v.from_loop_pcm = in_memory;
  return in_memory;
}

// Next source frame of a streamed voice, following the loop, and the step
// its link plays at; false at the end.
bool read_stream_frame(Sound& s, Voice& v, int16_t out[2], uint64_t* step) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    Decoder* d = v.dec.get();
    if (v.pos < s.length && !v.from_loop_pcm && d->pos >= d->len) {
      int got = read_vorbis_stereo(&d->vf, d->buf, kDecodeFrames);
      if (got <= 0) {
        v.pos = s.length;  // an error ends the sound as the end of the file does
      } else {
        d->pos = 0;
        d->len = got;
      }
    }
    if (v.pos < s.length && (v.from_loop_pcm || d->pos < d->len)) {
      const int16_t* frame = v.from_loop_pcm ? &s.loop_pcm[static_cast<size_t>(v.pos - s.loop_pcm_start) * 2]
                                             : &d->buf[d->pos++ * 2];
      out[0] = frame[0];
      out[1] = frame[1];
      const Link* l = &s.links[v.link];
      if (v.pos < l->start || v.pos >= l->start + l->length) l = &s.links[v.link = link_at(s, v.pos, false)];
      *step = l->step;
      ++v.pos;
      return true;
    }
    if (!v.loop || !go_to_loop_start(s, v)) return false;
  }
  return false;
}

// A streamed sound takes its file's image and link table once the check has
// found the file good (under the device's lock, from the game's thread or
// the mixer). Positions set before then meet the file's length now: past
// the end means 0.
bool sound_ready(Sound& s) {
  if (s.ready) return true;
  if (!s.check || s.check->verdict.load(std::memory_order_acquire) != 1) return false;
  const FileCheck& check = *s.check;
  s.file = check.file;
  s.links = check.links;
  s.source_length = s.length = check.length;
  s.rate = s.links[0].rate;
  s.ready = true;
  s.loop_start = to_domain(s, sample_at_ms(s, s.loop_ms));
  if (s.pending_start >= 0) s.pending_start = to_domain(s, s.pending_start);
  s.stopped_at = to_domain(s, s.stopped_at);
  for (Voice& v : s.voices)
    if (v.held) v.pos = to_domain(s, v.pos);
  return true;
}

// Opens the streamed voice's decoder and reads its first two frames.
void prime_streamed_voice(Sound& s, Voice& v, int64_t start) {
  v.held = false;
  if (!v.dec) v.dec = std::make_unique<Decoder>();
  if (!v.dec->open) v.dec->open = open_vorbis(&v.dec->vf, &v.dec->mem, s.file.get());
  seek_stream(s, v, start < s.length ? start : 0);
  if (!read_stream_frame(s, v, v.cur, &v.step)) {
    v.active = false;
    return;
  }
  if (!read_stream_frame(s, v, v.nxt, &v.nxt_step)) {
    v.at_end = true;
    v.nxt[0] = v.nxt[1] = 0;
  }
}

void start_voice(Sound& s, Voice& v, int64_t start, bool loop) {
  v.active = true;
  v.loop = loop;
  v.at_end = false;
  v.held = false;
  v.frac = 0;
  v.serial = ++g_sound.serial;
  if (!s.streamed) {
    v.pos = start < s.length ? start : 0;
    return;
  }
  if (sound_ready(s)) {
    prime_streamed_voice(s, v, start);
    return;
  }
  v.held = true;
  v.pos = start;  // meets the length when the file is found good
  s.check->waited_for.store(true, std::memory_order_relaxed);
}

Voice* newest_voice(Sound& s) {
  Voice* best = nullptr;
  for (Voice& v : s.voices)
    if (v.active && (!best || v.serial > best->serial)) best = &v;
  return best;
}

// Frames already read into cur/nxt are behind the decoder's position.
int64_t voice_position(const Sound& s, const Voice& v) {
  if (!s.streamed || v.held) return v.pos;
  int64_t p = v.pos - (v.at_end ? 1 : 2);
  return p < 0 ? 0 : p;
}

void mix_decoded(Sound& s, Voice& v, int32_t* acc, int frames) {
  const int16_t* pcm = s.pcm.data();
  int gain = s.gain;
  for (int i = 0; i < frames; ++i) {
    if (v.pos >= s.length) {
      if (!v.loop || s.length == 0) {
        v.active = false;
        return;
      }
      v.pos = s.loop_start < s.length ? s.loop_start : 0;
    }
    acc[i * 2] += (pcm[v.pos * 2] * gain) >> 15;
    acc[i * 2 + 1] += (pcm[v.pos * 2 + 1] * gain) >> 15;
    ++v.pos;
  }
}

void mix_streamed(Sound& s, Voice& v, int32_t* acc, int frames) {
  int gain = s.gain;
  for (int i = 0; i < frames; ++i) {
    int t = static_cast<int>(v.frac >> 17);  // Q15
    int l = v.cur[0] + static_cast<int>((int64_t(v.nxt[0] - v.cur[0]) * t) >> 15);
    int r = v.cur[1] + static_cast<int>((int64_t(v.nxt[1] - v.cur[1]) * t) >> 15);
    acc[i * 2] += (l * gain) >> 15;
    acc[i * 2 + 1] += (r * gain) >> 15;
    v.frac += v.step;
    while (v.frac >= kOne) {
      v.frac -= kOne;
      if (v.at_end) {
        v.active = false;
        return;
      }
      v.cur[0] = v.nxt[0];
      v.cur[1] = v.nxt[1];
      v.step = v.nxt_step;
      if (!read_stream_frame(s, v, v.nxt, &v.nxt_step)) {
        v.at_end = true;
        v.nxt[0] = v.nxt[1] = 0;
      }
    }
  }
}

// Runs with the device's lock held (the callback's own, or AudioLock).
int mix(int16_t* out, int frames) {
  std::vector<int32_t>& acc = g_sound.acc;
  acc.assign(static_cast<size_t>(frames) * 2, 0);
  for (auto& entry : g_sound.sounds) {
    Sound& s = *entry.second;
    for (Voice& v : s.voices) {
      if (!v.active) continue;
      if (v.held) {
        int verdict = s.check->verdict.load(std::memory_order_acquire);
        if (verdict == 0) continue;  // not checked yet
        if (verdict < 0) {
          v.active = v.held = false;  // a bad file stays silent, as a failed load does
          continue;
        }
        sound_ready(s);
        prime_streamed_voice(s, v, v.pos);
        if (!v.active) continue;
      }
      if (s.streamed) mix_streamed(s, v, acc.data(), frames);
      else mix_decoded(s, v, acc.data(), frames);
    }
  }
  int peak = 0;
  for (size_t i = 0; i < acc.size(); ++i) {
    int32_t a = std::clamp<int32_t>(acc[i], -32768, 32767);
    out[i] = static_cast<int16_t>(a);
    peak = std::max(peak, a < 0 ? -a : a);
  }
  g_sound.last_peak.store(peak, std::memory_order_relaxed);
  return peak;
}

void audio_callback(void*, Uint8* stream, int len) {
  mix(reinterpret_cast<int16_t*>(stream), len / 4);
}
}  // namespace

void KitSetSoundLoadMode(int mode) {
  // Only 2 streams; every other mode keeps the sound decoded in memory.
  g_sound.load_mode = mode == KIT_SOUND_STREAMED ? KIT_SOUND_STREAMED : KIT_SOUND_DECODED;
}

int KitLoadSound(const char* path, int buffers) {
  if (!path) return -1;
  int file = KitOpenFile(path);
  const int64_t size = file ? KitGetFileSize(file) : -1;
  // All of the file; of a long streamed Ogg file, its start.
  std::string bytes;
  bool read = size >= 0;
  if (read) {
    bytes.resize(static_cast<size_t>(std::min(size, kWholeAtLoad)));
    read = KitReadFile(file, bytes.data(), static_cast<int>(bytes.size())) == static_cast<int>(bytes.size());
  }
  const bool long_stream =
      read && size > kWholeAtLoad && g_sound.load_mode == KIT_SOUND_STREAMED && is_ogg(bytes);
  if (read && !long_stream && size > kWholeAtLoad) {
    const size_t had = bytes.size();
    bytes.resize(static_cast<size_t>(size));
    const int rest = static_cast<int>(bytes.size() - had);
    read = KitReadFile(file, bytes.data() + had, rest) == rest;
  }
  if (!read) {
    if (file) KitCloseFile(file);
    KitNoteLoadFailure(path, "not found or unreadable");
    return -1;
  }
  auto s = std::make_unique<Sound>();
  s->path = path;
  bool ok = false;
  if (long_stream) {
    ok = check_long_ogg(file, size, &bytes, &s->rate);
    if (ok) {
      s->check = g_checker.submit(s->path, std::move(bytes), file, size);  // it reads the rest
      file = 0;
    }
  } else if (is_ogg(bytes)) {
    uint64_t fingerprint = 0;
    ok = ogg_pages_sound(bytes, true, &fingerprint);
    if (ok && g_sound.load_mode == KIT_SOUND_STREAMED) {
      std::vector<Link> links;  // the check hands them over with its verdict
      int64_t length = 0;
      ok = ogg_link_table(bytes, &links, &length);
      if (ok) {
        s->rate = links[0].rate;
        s->check = g_checker.submit(s->path, std::move(bytes), 0, size);
      }
    } else if (ok) {
      ok = load_ogg_decoded(bytes, s.get());
    }
  } else {
    ok = load_wav(bytes, s.get());
  }
  if (file) KitCloseFile(file);
  if (!ok) {
    KitNoteLoadFailure(path, kUnusable);
    return -1;
  }
  if (s->check) {
    s->streamed = true;
    s->ready = false;
  }
  if (!s->streamed) s->length = static_cast<int64_t>(s->pcm.size() / 2);
  if (s->links.empty() && s->source_length > 0) s->links.push_back({0, s->source_length, s->rate, 0, kOne});
  s->voices.resize(std::clamp(buffers, 1, kMaxBuffers));
  AudioLock lock;
  int handle = g_sound.next_handle++;
  g_sound.sounds[handle] = std::move(s);
  return handle;
}

void KitDeleteSound(int sound) {
  std::unique_ptr<Sound> gone;
  {
    AudioLock lock;
    auto it = g_sound.sounds.find(sound);
    if (it == g_sound.sounds.end()) return;
    gone = std::move(it->second);
    g_sound.sounds.erase(it);
  }
}

int KitPlaySound(int sound, int mode, int rewind) {
  AudioLock lock;
  Sound* s = find_sound(sound);
  if (!s) return -1;
  int64_t start = 0;
  if (s->pending_start >= 0) {
    start = s->pending_start;
  } else if (!rewind) {
    if (newest_voice(*s)) return 0;  // already playing: it goes on
    start = s->stopped_at;
  }
  s->pending_start = -1;
  Voice* pick = nullptr;
  for (Voice& v : s->voices)
    if (!v.active) {
      pick = &v;
      break;
    }
  if (!pick) {  // every voice busy: the oldest starts over
    pick = &s->voices[0];
    for (Voice& v : s->voices)
      if (v.serial < pick->serial) pick = &v;
  }
  start_voice(*s, *pick, start, mode == KIT_PLAY_LOOP);
  g_sound.starts.push_back({sound, mode});
  return 0;
}

void KitStopSound(int sound) {
  AudioLock lock;
  Sound* s = find_sound(sound);
  if (!s) return;
  if (Voice* v = newest_voice(*s)) s->stopped_at = voice_position(*s, *v);
  for (Voice& v : s->voices) v.active = false;
}

int KitIsSoundPlaying(int sound) {
  AudioLock lock;
  Sound* s = find_sound(sound);
  if (!s) return -1;
  return newest_voice(*s) ? 1 : 0;
}

void KitSetSoundVolume(int sound, int volume) {
  AudioLock lock;
  Sound* s = find_sound(sound);
  if (!s) return;
  s->volume = std::clamp(volume, 0, 255);
  s->gain = gain_for_volume(s->volume);
}

void KitSetSoundPosition(int sound, int64_t sample) {
  AudioLock lock;
  Sound* s = find_sound(sound);
  if (!s) return;
  int64_t frame = to_domain(*s, sample);
  if (Voice* v = newest_voice(*s)) {
    start_voice(*s, *v, frame, v->loop);
    return;
  }
  s->pending_start = frame;
}

void KitSetSoundLoopStart(int sound, int64_t ms) {
  AudioLock lock;
  Sound* s = find_sound(sound);
  if (!s) return;
  s->loop_ms = ms;
  if (s->ready) s->loop_start = to_domain(*s, sample_at_ms(*s, ms));
}

bool KitGetSoundInfo(int sound, KitSoundInfo* info) {
  AudioLock lock;
  Sound* s = find_sound(sound);
  if (!s || !info) return false;
  info->path = s->path;
  info->rate = s->rate;
  info->length = s->source_length;
  info->streamed = s->streamed ? 1 : 0;
  info->buffers = static_cast<int>(s->voices.size());
  info->volume = s->volume;
  info->loop_start = to_source(*s, s->loop_start);
  info->playing_voices = 0;
  for (const Voice& v : s->voices) info->playing_voices += v.active ? 1 : 0;
  Voice* v = newest_voice(*s);
  int64_t p = v ? voice_position(*s, *v) : s->pending_start >= 0 ? s->pending_start : s->stopped_at;
  info->position = to_source(*s, p);
  info->seeks = s->seeks;
  info->checked = s->check ? s->check->verdict.load(std::memory_order_acquire) : 1;
  return true;
}

const std::vector<KitSoundStart>& KitGetSoundStarts() { return g_sound.starts; }
void KitClearSoundStarts() { g_sound.starts.clear(); }
int KitIsAudioDeviceOpen() { return g_sound.device ? 1 : 0; }
int KitGetSoundOutputRate() { return kRate; }
int KitGetLastMixPeak() { return g_sound.last_peak.load(std::memory_order_relaxed); }
void KitWaitForSoundChecks() { g_checker.wait_until_idle(); }
void KitHoldSoundChecks(int hold) { g_checker.hold(hold != 0); }

void KitFailNextSoundSeeks(int count) {
  AudioLock lock;
  g_sound.failing_seeks = std::max(count, 0);
}

int KitMixSound(int16_t* out, int frames) {
  if (!out || frames <= 0) return 0;
  AudioLock lock;
  return mix(out, frames);
}

void kit_sound_start() {
  if (g_sound.device || KitGetBackend() != KIT_BACKEND_WINDOW) return;
  // No device (or no driver) leaves the null output in place, silently.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  g_sound.audio_subsystem = true;
  SDL_AudioSpec want;
  SDL_zero(want);
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = audio_callback;
  SDL_AudioSpec have;
  g_sound.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!g_sound.device) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_sound.audio_subsystem = false;
    return;
  }
  SDL_PauseAudioDevice(g_sound.device, 0);
}

void kit_sound_stop() {
  g_checker.finish_reads();  // the file layer closes after this
  if (g_sound.device) SDL_CloseAudioDevice(g_sound.device);
  g_sound.device = 0;
  if (g_sound.audio_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_sound.audio_subsystem = false;
  for (auto& entry : g_sound.sounds)
    for (Voice& v : entry.second->voices) v.active = false;
}

void kit_sound_on_present() {
  // A streamed file found bad by its check is named as a file that fails
  // to load is, once, from the game's thread. The audio callback reads the
  // sounds too but changes neither the table nor these fields.
  for (auto& entry : g_sound.sounds) {
    Sound& s = *entry.second;
    if (s.check && !s.named && s.check->verdict.load(std::memory_order_acquire) < 0) {
      s.named = true;
      KitNoteLoadFailure(s.path.c_str(), kUnusable);
    }
  }
  if (g_sound.device) return;
  g_sound.scratch.resize(kFramesPerPresent * 2);
  mix(g_sound.scratch.data(), kFramesPerPresent);
}
