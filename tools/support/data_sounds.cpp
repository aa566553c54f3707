// Stand-in sound effects (WAV) and music (Ogg Vorbis), synthesized: short,
// distinct effects and quiet looping tunes. Each track runs a little past
// its default loop point and no further, so the data set stays quick to make,
// but for the main theme: the stages start it at positions as far as 125 s
// in, counted at 44.1 kHz, so it is made at that rate and 130 s long, in
// sections of its own chord and pace so each start sounds different.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "frame/sound.h"
#include "tools/support/ogg_encode.h"
#include "tools/support/stand_in_data.h"

namespace {
constexpr int kRate = 22050;
constexpr double kPi = 3.141592653589793;

std::string local_path(const std::string& dir, const char* game_path) {
  std::string p = dir + "/" + game_path;
  for (char& c : p)
    if (c == '\\') c = '/';
  return p;
}

bool make_parent(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  return !ec;
}

void put16(std::string* out, int v) {
  out->push_back(static_cast<char>(v & 0xff));
  out->push_back(static_cast<char>((v >> 8) & 0xff));
}
void put32(std::string* out, uint32_t v) {
  put16(out, static_cast<int>(v & 0xffff));
  put16(out, static_cast<int>(v >> 16));
}

bool write_file(const std::string& path, const std::string& bytes) {
  if (!make_parent(path)) return false;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

bool write_wav(const std::string& path, const std::vector<float>& samples) {
  std::string out = "RIFF";
  uint32_t data_bytes = static_cast<uint32_t>(samples.size() * 2);
  put32(&out, 36 + data_bytes);
  out += "WAVEfmt ";
  put32(&out, 16);
  put16(&out, 1);  // PCM
  put16(&out, 1);  // mono
  put32(&out, kRate);
  put32(&out, kRate * 2);
  put16(&out, 2);
  put16(&out, 16);
  out += "data";
  put32(&out, data_bytes);
  for (float s : samples) {
    float c = s < -1.0f ? -1.0f : s > 1.0f ? 1.0f : s;
    put16(&out, static_cast<int>(c * 32767.0f));
  }
  return write_file(path, out);
}

// A small deterministic noise source per sound.
struct Noise {
  uint32_t state;
  float next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
  }
};

enum EffectKind { TONE, BLAST, METAL, SWEEP };

EffectKind kind_of(const std::string& name) {
  auto starts = [&](const char* p) { return name.rfind(p, 0) == 0; };
  if (starts("bom") || starts("don") || starts("bosu") || starts("noise")) return BLAST;
  if (starts("metal") || starts("hit") || starts("chari") || starts("gun")) return METAL;
  if (starts("byoro") || starts("mecha") || starts("voice") || starts("cat") || starts("Nova"))
    return SWEEP;
  return TONE;  // beep, cursor, kachi, piano
}

std::vector<float> synth_effect(int id, const std::string& name) {
  EffectKind kind = kind_of(name);
  double seconds = kind == BLAST ? 0.45 : kind == SWEEP ? 0.35 : 0.18;
  if (name.rfind("voice", 0) == 0 || name.rfind("piano", 0) == 0) seconds = 0.6;
  if (id == SE_ENGINE_LOOP) seconds = 1.5;  // must outlast its 1000 ms loop point
  int n = static_cast<int>(seconds * kRate);
  std::vector<float> out(n);
  Noise noise{static_cast<uint32_t>(id * 7919 + 17)};
  double base = 220.0 * std::pow(2.0, (id % 24) / 12.0);
  double phase = 0.0, low = 0.0;
  for (int i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kRate;
    double env = std::exp(-t * (kind == BLAST ? 7.0 : kind == TONE ? 14.0 : 6.0));
    if (id == SE_ENGINE_LOOP) env = 1.0;
    double s = 0.0;
    switch (kind) {
      case TONE:
        phase += 2 * kPi * base * 2.0 / kRate;
        s = (std::sin(phase) > 0 ? 0.5 : -0.5) * 0.6 + std::sin(phase * 2) * 0.2;
        break;
      case BLAST:
        low += (noise.next() - low) * (0.05 + (id % 5) * 0.02);
        phase += 2 * kPi * (50.0 + id % 30) / kRate;
        s = low * 2.5 + std::sin(phase) * 0.5;
        break;
      case METAL:
        phase += 2 * kPi * base * 3.0 / kRate;
        s = std::sin(phase) * 0.4 + std::sin(phase * 2.76) * 0.3 + noise.next() * 0.3 * std::exp(-t * 40);
        break;
      case SWEEP: {
        double f = base * (1.0 + ((id % 2) ? 1.5 : -0.5) * t / seconds);
        phase += 2 * kPi * f / kRate;
        s = std::sin(phase + 2.0 * std::sin(phase * 0.5)) * 0.6;
        break;
      }
    }
    out[i] = static_cast<float>(s * env * 0.7);
  }
  return out;
}

// A quiet tune: a soft arpeggio over a held chord, its key and pace by type.
std::vector<float> synth_track(int type, double seconds) {
  int n = static_cast<int>(seconds * kRate);
  std::vector<float> out(n);
  static const int kScale[4][3] = {{0, 4, 7}, {0, 3, 7}, {0, 5, 9}, {0, 3, 8}};
  double root = 110.0 * std::pow(2.0, (type * 5 % 12) / 12.0);
  const int* chord = kScale[type % 4];
  double step_seconds = 0.18 + (type % 5) * 0.04;
  for (int i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kRate;
    int step = static_cast<int>(t / step_seconds);
    double in_step = t - step * step_seconds;
    int note = chord[step % 3] + 12 * ((step / 3) % 2);
    double f = root * 2.0 * std::pow(2.0, note / 12.0);
    double s = std::sin(2 * kPi * f * t) * std::exp(-in_step * 6.0) * 0.5;
    for (int k = 0; k < 3; ++k) s += std::sin(2 * kPi * root * std::pow(2.0, chord[k] / 12.0) * t) * 0.12;
    // Fade in and out so the loop seam and the start don't click.
    double edge = std::min(1.0, std::min(t / 0.05, (seconds - t) / 0.05));
    out[i] = static_cast<float>(s * 0.25 * edge);
  }
  return out;
}

// The main theme's sections: a chord (semitones above 110 Hz, a row of the
// scale table) and the arpeggio's pace, in the order they follow.
struct ThemeSection {
  int root;
  int chord;
  double step_seconds;
};
const ThemeSection kThemeSections[] = {
    {5, 1, 0.22},   // D minor, as the short theme was
    {1, 0, 0.20},   // B flat
    {10, 1, 0.24},  // G minor
    {0, 0, 0.18},   // A
    {8, 0, 0.20},   // F
    {3, 0, 0.16},   // C
    {5, 1, 0.22},   // D minor again toward the end
};
constexpr int kThemeRate = 44100;        // the rate the start positions count in
constexpr double kThemeSeconds = 130.0;  // past the last start, 5525500 samples
constexpr double kSectionSeconds = 21.0;
constexpr float kThemeQuality = -0.1f;  // the encoder's lowest: a small file
static_assert(kThemeSeconds <= kSectionSeconds * (sizeof kThemeSections / sizeof kThemeSections[0]),
              "every second of the theme needs a section");

// The same voice as synth_track, with running phases so the chord and the
// pace can change at a section's start without a click.
std::vector<float> synth_main_theme() {
  static const int kScale[4][3] = {{0, 4, 7}, {0, 3, 7}, {0, 5, 9}, {0, 3, 8}};
  const int n = static_cast<int>(kThemeSeconds * kThemeRate);
  const double decay = std::exp(-6.0 / kThemeRate);  // the note's fall per sample
  std::vector<float> out(n);
  double note_phase = 0.0, note_step = 0.0, note_level = 0.0;
  double chord_phase[3] = {0.0, 0.0, 0.0}, chord_step[3] = {0.0, 0.0, 0.0};
  int section = -1, step = 0;
  double section_start = 0.0, root = 0.0;
  const int* chord = kScale[0];
  auto advance = [](double* phase, double by) {
    *phase += by;
    if (*phase >= 2 * kPi) *phase -= 2 * kPi;
  };
  for (int i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kThemeRate;
    int now = static_cast<int>(t / kSectionSeconds);
    if (now != section) {
      section = now;
      const ThemeSection& s = kThemeSections[section];
      section_start = t;
      root = 110.0 * std::pow(2.0, s.root / 12.0);
      chord = kScale[s.chord];
      for (int k = 0; k < 3; ++k) chord_step[k] = 2 * kPi * root * std::pow(2.0, chord[k] / 12.0) / kThemeRate;
      step = -1;
    }
    int now_step = static_cast<int>((t - section_start) / kThemeSections[section].step_seconds);
    if (now_step != step) {
      step = now_step;
      int note = chord[step % 3] + 12 * ((step / 3) % 2);
      note_step = 2 * kPi * root * 2.0 * std::pow(2.0, note / 12.0) / kThemeRate;
      note_level = 0.5;
    }
    double s = std::sin(note_phase) * note_level;
    for (int k = 0; k < 3; ++k) s += std::sin(chord_phase[k]) * 0.12;
    advance(&note_phase, note_step);
    for (int k = 0; k < 3; ++k) advance(&chord_phase[k], chord_step[k]);
    note_level *= decay;
    double edge = std::min(1.0, std::min(t / 0.05, (kThemeSeconds - t) / 0.05));
    out[i] = static_cast<float>(s * 0.25 * edge);
  }
  return out;
}

bool write_ogg(const std::string& path, int rate, float quality, const std::vector<float>& samples,
               int serial) {
  const std::string bytes =
      encode_ogg_vorbis(1, rate, quality, serial, static_cast<int>(samples.size()),
                        [&samples](int frame, int) { return samples[static_cast<size_t>(frame)]; });
  return !bytes.empty() && write_file(path, bytes);
}
}  // namespace

bool write_stand_in_sounds(const std::string& dir) {
  for (int id = 0; id < SE_COUNT; ++id) {
    const char* file = g_sound_files[id];
    if (!file) continue;
    std::string name = std::filesystem::path(local_path("", file)).filename().string();
    std::string path = local_path(dir, file);
    if (!write_wav(path, synth_effect(id, name))) {
      std::fprintf(stderr, "make-data: cannot write %s\n", path.c_str());
      return false;
    }
  }
  // The tracks are independent: encode them on a few threads.
  std::atomic<int> next{BGM_MAIN};
  std::atomic<bool> ok{true};
  auto worker = [&] {
    for (int type = next++; type < BGM_COUNT && ok; type = next++) {
      const MusicEntry& entry = g_music_table[type];
      std::string path = local_path(dir, entry.file);
      bool written;
      if (type == BGM_MAIN) {
        written = write_ogg(path, kThemeRate, kThemeQuality, synth_main_theme(), 1000 + type);
      } else {
        double seconds = entry.default_loop_ms / 1000.0 + 2.0;
        if (seconds < 6.0) seconds = 6.0;
        written = write_ogg(path, kRate, 0.0f, synth_track(type, seconds), 1000 + type);
      }
      if (!written) {
        std::fprintf(stderr, "make-data: cannot write %s\n", path.c_str());
        ok = false;
      }
    }
  };
  unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
  std::vector<std::thread> threads;
  for (unsigned i = 0; i < n; ++i) threads.emplace_back(worker);
  for (std::thread& t : threads) t.join();
  if (!ok) return false;
  return true;
}
