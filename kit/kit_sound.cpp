// Kit sound: our own mixer, fed to SDL's audio device from its callback or,
// without a device, run once per presented frame so voices advance in step
// with the game (the null output).
#include "kit/kit_sound.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <map>

#include "archive/archive_manager.h"
#include "archive/routed_files.h"
#include "kit/kit_file.h"
#include "kit/kit_internal.h"
#include "kit/kit_screen.h"
#include "kit/kit_sound_internal.h"
#include "kit/kit_sys.h"

using namespace kit_sound;

namespace {
constexpr int kFramesPerPresent = kRate / 60;
constexpr int kMaxBuffers = 16;
// A streamed loop no longer than this (in source frames) is read from memory
// after its first lap: going back by a seek at every lap cost hundreds of
// seeks a frame for a loop of a few samples. Longer loops seek less than
// once per output block.
constexpr int64_t kShortLoop = 4096;

// One streamed voice's own Vorbis state over the sound's shared file image.
struct Decoder {
  OggVorbis_File vf;
  MemoryFile mem;
  bool open = false;
  int16_t buf[kDecodeFrames * 2];  // stereo frames at the file's rate
  int pos = 0;
  int len = 0;
  int stream = -1;  // the link it last read
  int64_t at = 0;   // the next sample it gives of that link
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
// Never destroyed: a program may shut the kit down from a static destructor.
SoundState& g_sound = *new SoundState;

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

// Reads the next frames a streamed voice plays: of the samples the decoder
// gives, those of a link outside what its pages give (dropped at its start
// or past its end) are passed over. 0 at the end, -1 on an error.
int read_played(const Sound& s, Decoder* d, int16_t* out, int max_frames) {
  for (;;) {
    int stream = 0;
    const int got = read_vorbis_stereo(&d->vf, out, max_frames, &stream);
    if (got <= 0) return got;
    if (stream != d->stream) {
      d->stream = stream;
      d->at = 0;
    }
    int64_t first = 0;
    int64_t end = 0;  // a link with no samples that play has none
    for (const Link& l : s.links)
      if (l.stream == stream) {
        first = l.first;
        end = l.first + l.length;
        break;
      }
    const int64_t from = std::clamp<int64_t>(first - d->at, 0, got);
    const int64_t to = std::clamp<int64_t>(end - d->at, from, got);
    d->at += got;
    if (to == from) continue;
    if (from > 0) std::memmove(out, out + from * 2, static_cast<size_t>(to - from) * 2 * sizeof(int16_t));
    return static_cast<int>(to - from);
  }
}

// False, with the voice at the end, when the decoder cannot be put there.
bool seek_stream(Sound& s, Voice& v, int64_t frame) {
  v.pos = frame;
  v.from_loop_pcm = false;
  Decoder* d = v.dec.get();
  d->pos = d->len = 0;
  ++s.seeks;
  // The decoder counts the samples each link drops at its start too.
  const Link& l = s.links[link_at(s, frame, false)];
  d->stream = l.stream;
  d->at = l.first + (frame - l.start);
  bool ok = g_sound.failing_seeks == 0 && d->open && seek_exact(&d->vf, l.decoder_start + (frame - l.start), d->buf);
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
    int got = read_played(s, d, d->buf, kDecodeFrames);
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
      int got = read_played(s, d, d->buf, kDecodeFrames);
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

namespace {
// The start of a file being loaded, read on as far as the load asks: through
// the open file, or, of a long streamed track in a compressed archive member
// (which an open decompresses whole, tens of milliseconds for a long track),
// from the start of its block without opening it; the kit's thread then
// opens it, by the path made absolute here, and reads the rest.
struct LoadStart {
  int file = 0;
  bool in_member = false;
  MemberStart member;
  std::string deferred_path;
  ~LoadStart() {
    if (in_member) close_member_start(&member);
  }
  // Appends up to `length` more bytes to *bytes (fewer at the end).
  bool read_on(size_t length, std::string* bytes) {
    const size_t had = bytes->size();
    bytes->resize(had + length);
    const int64_t got = in_member ? read_member_start(&member, bytes->data(), had + length) - static_cast<int64_t>(had)
                                  : KitReadFile(file, bytes->data() + had, static_cast<int>(length));
    bytes->resize(had + static_cast<size_t>(std::max<int64_t>(got, 0)));
    return got >= 0;
  }
};

bool start_in_member(const char* path, LoadStart* start, std::string* bytes, int64_t* size) {
  if (g_sound.load_mode != KIT_SOUND_STREAMED || open_compressed_member_start(path, &start->member, size) != 1)
    return false;
  start->in_member = true;
  char full[ARCHIVE_PATH_MAX];
  if (*size > kWholeAtLoad && *size <= INT_MAX && make_absolute_path(path, full, sizeof full) == 0) {
    bytes->reserve(static_cast<size_t>(*size));  // all of it, in the end
    if (start->read_on(static_cast<size_t>(kWholeAtLoad), bytes) && static_cast<int64_t>(bytes->size()) == kWholeAtLoad &&
        is_ogg(*bytes)) {
      start->deferred_path = full;
      return true;
    }
  }
  close_member_start(&start->member);
  start->in_member = false;
  bytes->clear();
  return false;
}
}  // namespace

int KitLoadSound(const char* path, int buffers) {
  if (!path) return -1;
  // All of the file; of a long streamed Ogg file, its start.
  std::string bytes;
  int64_t size = -1;
  LoadStart start;
  const bool deferred = start_in_member(path, &start, &bytes, &size);
  bool read = deferred;
  if (!deferred) {
    start.file = KitOpenFile(path);
    size = start.file ? KitGetFileSize(start.file) : -1;
    read = size >= 0;
    // A long streamed file's image is read into one buffer, a part at a time.
    if (read && size > kWholeAtLoad && g_sound.load_mode == KIT_SOUND_STREAMED) bytes.reserve(static_cast<size_t>(size));
    read = read && start.read_on(static_cast<size_t>(std::min(size, kWholeAtLoad)), &bytes) &&
           static_cast<int64_t>(bytes.size()) == std::min(size, kWholeAtLoad);
  }
  const bool long_stream =
      read && size > kWholeAtLoad && g_sound.load_mode == KIT_SOUND_STREAMED && is_ogg(bytes);
  if (read && !long_stream && size > kWholeAtLoad)
    read = start.read_on(static_cast<size_t>(size) - bytes.size(), &bytes) && static_cast<int64_t>(bytes.size()) == size;
  int file = start.file;
  if (!read) {
    if (file) KitCloseFile(file);
    KitNoteLoadFailure(path, "not found or unreadable");
    return -1;
  }
  auto s = std::make_unique<Sound>();
  s->path = path;
  bool ok = false;
  if (long_stream) {
    const StartReader read_on = [&](size_t length, std::string* head) { return start.read_on(length, head); };
    ok = check_long_ogg(read_on, file, size, &bytes, &s->rate);
    if (ok) {
      // It reads the rest.
      s->check = submit_file_check(s->path, std::move(bytes), file, start.deferred_path, size);
      file = 0;
    }
  } else if (is_ogg(bytes) && g_sound.load_mode == KIT_SOUND_STREAMED) {
    uint64_t fingerprint = 0;
    std::vector<Link> links;  // the check hands them over with its verdict
    int64_t length = 0;
    ok = ogg_pages_sound(bytes, true, &fingerprint) && ogg_link_table(bytes, &links, &length);
    if (ok) {
      s->rate = links[0].rate;
      s->check = submit_file_check(s->path, std::move(bytes), 0, std::string(), size);
    }
  } else {
    uint64_t fingerprint = 0;
    DecodedSound decoded;
    ok = is_ogg(bytes) ? ogg_pages_sound(bytes, true, &fingerprint) && decode_ogg(bytes, &decoded)
                       : decode_wav(bytes, &decoded);
    s->pcm = std::move(decoded.pcm);
    s->links = std::move(decoded.links);
    s->rate = decoded.rate;
    s->source_length = decoded.source_length;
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
void KitWaitForSoundChecks() { wait_for_file_checks(); }
void KitHoldSoundChecks(int hold) { hold_file_checks(hold != 0); }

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
  finish_file_reads();  // the file layer closes after this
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
