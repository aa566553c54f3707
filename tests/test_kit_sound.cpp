// The kit's sound service: loading, voices, volume, loops, positions, bad
// files, and the null output that advances with the frames.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "archive/archive.h"
#include "archive/routed_files.h"
#include "frame/game_state.h"
#include "frame/reset.h"
#include "frame/sound.h"
#include "kit/kit.h"
#include "tests/support/harness.h"
#include "tests/support/ogg_fixture.h"
#include "tools/support/archive_writer.h"

#include <vorbis/vorbisfile.h>

namespace fs = std::filesystem;

namespace {
std::string data_file(const char* game_path) {
  std::string p = stand_in_data_dir() + "/" + game_path;
  for (char& c : p)
    if (c == '\\') c = '/';
  return p;
}

std::string read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_bytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void put16(std::string* out, int v) {
  out->push_back(static_cast<char>(v & 0xff));
  out->push_back(static_cast<char>((v >> 8) & 0xff));
}
void put32(std::string* out, uint32_t v) {
  put16(out, static_cast<int>(v & 0xffff));
  put16(out, static_cast<int>(v >> 16));
}

// A mono 16-bit WAV at 44100 Hz (or another rate) holding one constant
// value: its mixed level is exactly that value times the voice's gain.
std::string constant_wav(int frames, int value, uint32_t rate = 44100) {
  std::string out = "RIFF";
  put32(&out, 36 + frames * 2);
  out += "WAVEfmt ";
  put32(&out, 16);
  put16(&out, 1);
  put16(&out, 1);
  put32(&out, rate);
  put32(&out, rate * 2);
  put16(&out, 2);
  put16(&out, 16);
  out += "data";
  put32(&out, frames * 2);
  for (int i = 0; i < frames; ++i) put16(&out, value);
  return out;
}

class KitSound : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("ckzx-kit-sound-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    KitSetSoundLoadMode(KIT_SOUND_DECODED);
    KitClearSoundStarts();
  }
  void TearDown() override {
    KitHoldSoundChecks(0);
    for (int h : handles_) KitDeleteSound(h);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // Streamed files are checked on the kit's thread after the load; these
  // tests hear them once the check is done.
  int load(const std::string& path, int buffers = 3) {
    int h = KitLoadSound(path.c_str(), buffers);
    if (h != -1) handles_.push_back(h);
    KitWaitForSoundChecks();
    return h;
  }
  std::string fixture(const std::string& name, const std::string& bytes) {
    std::string p = (dir_ / name).string();
    write_bytes(p, bytes);
    return p;
  }
  int mix(int frames) {
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
    return KitMixSound(out.data(), frames);
  }
  KitSoundInfo info(int h) {
    KitSoundInfo i;
    EXPECT_TRUE(KitGetSoundInfo(h, &i));
    return i;
  }
  fs::path dir_;
  std::vector<int> handles_;
};

TEST_F(KitSound, VolumeIsAnAttenuationOfTenLogTenDecibels) {
  int h = load(fixture("dc.wav", constant_wav(44100, 20000)));
  ASSERT_NE(h, -1);
  struct Case {
    int volume;
    double gain;
  };
  // 10 x log10(v / 255) dB on the amplitude is sqrt(v / 255); outside
  // 0..255 the volume is clamped.
  const Case cases[] = {{255, 1.0}, {64, std::sqrt(64 / 255.0)}, {1, std::sqrt(1 / 255.0)},
                        {0, 0.0},   {300, 1.0},                  {-5, 0.0}};
  for (const Case& c : cases) {
    KitSetSoundVolume(h, c.volume);
    ASSERT_EQ(KitPlaySound(h, KIT_PLAY_BACKGROUND, 1), 0);
    int peak = mix(100);
    EXPECT_NEAR(peak, 20000 * c.gain, 2.0) << "volume " << c.volume;
    KitStopSound(h);
  }
}

TEST_F(KitSound, ThreeVoicesLetOneEffectOverlapItself) {
  int h = load(fixture("dc.wav", constant_wav(4410, 1000)));
  ASSERT_NE(h, -1);
  for (int i = 0; i < 3; ++i) KitPlaySound(h, KIT_PLAY_BACKGROUND, 1);
  EXPECT_EQ(info(h).playing_voices, 3);
  EXPECT_EQ(mix(10), 3000);
  // A fourth play takes over the oldest voice rather than adding a fourth.
  KitPlaySound(h, KIT_PLAY_BACKGROUND, 1);
  EXPECT_EQ(info(h).playing_voices, 3);
  EXPECT_EQ(mix(10), 3000);
  EXPECT_EQ(KitGetSoundStarts().size(), 4u);
  // The sound ends by itself when played once.
  mix(4410);
  EXPECT_EQ(KitIsSoundPlaying(h), 0);
  EXPECT_EQ(mix(10), 0);
}

TEST_F(KitSound, LoopGoesBackToTheLoopStartOrToZeroWhenPastTheEnd) {
  int h = load(fixture("dc.wav", constant_wav(44100, 1000)));  // one second
  ASSERT_NE(h, -1);
  KitSetSoundLoopStart(h, 500);
  EXPECT_EQ(info(h).loop_start, 22050);
  KitPlaySound(h, KIT_PLAY_LOOP, 1);
  mix(44100 + 100);
  EXPECT_EQ(KitIsSoundPlaying(h), 1);
  EXPECT_EQ(info(h).position, 22050 + 100);
  KitStopSound(h);

  KitSetSoundLoopStart(h, 5000);  // past the end
  KitPlaySound(h, KIT_PLAY_LOOP, 1);
  mix(44100 + 100);
  EXPECT_EQ(info(h).position, 100);
  // Played once, the same sound stops at its end.
  KitStopSound(h);
  KitPlaySound(h, KIT_PLAY_BACKGROUND, 1);
  mix(44100 + 100);
  EXPECT_EQ(KitIsSoundPlaying(h), 0);
}

TEST_F(KitSound, PositionSetBeforePlayIsWhereItStartsAndStopResumes) {
  int h = load(fixture("dc.wav", constant_wav(44100, 1000)));
  ASSERT_NE(h, -1);
  KitSetSoundPosition(h, 30000);
  KitPlaySound(h, KIT_PLAY_BACKGROUND, 1);
  mix(1000);
  EXPECT_EQ(info(h).position, 31000);
  KitStopSound(h);
  EXPECT_EQ(KitIsSoundPlaying(h), 0);
  // Without rewind a stopped sound goes on where it stopped; with rewind
  // it starts over.
  KitPlaySound(h, KIT_PLAY_BACKGROUND, 0);
  EXPECT_EQ(info(h).position, 31000);
  KitStopSound(h);
  KitPlaySound(h, KIT_PLAY_BACKGROUND, 1);
  EXPECT_EQ(info(h).position, 0);
  // A position past the end starts from the beginning.
  KitStopSound(h);
  KitSetSoundPosition(h, 1000000);
  KitPlaySound(h, KIT_PLAY_BACKGROUND, 0);
  EXPECT_EQ(info(h).position, 0);
}

// A sound at another rate than the output's plays to its own end, and a
// position near that end is kept: the resampler must not drop the tail.
TEST_F(KitSound, DecodedSoundAtAnotherRatePlaysItsWholeLengthAndKeepsPositionsNearTheEnd) {
  struct Case {
    const char* name;
    std::string path;
    int rate;
  };
  const Case cases[] = {
      {"wav 22050", fixture("22050.wav", constant_wav(22050, 1000, 22050)), 22050},
      {"wav 11025", fixture("11025.wav", constant_wav(4000, 1000, 11025)), 11025},
      {"wav 48000", fixture("48000.wav", constant_wav(48000, 1000, 48000)), 48000},
      {"ogg 22050", data_file("music2\\QK_BOSS23.ogg"), 22050},
  };
  for (const Case& c : cases) {
    int h = load(c.path);
    ASSERT_NE(h, -1) << c.name;
    const KitSoundInfo i = info(h);
    ASSERT_EQ(i.rate, c.rate) << c.name;
    // Played from the start: still playing a few frames before the end of
    // its length at the output rate, over a few frames after it.
    const int output_frames = static_cast<int>(i.length * 44100 / c.rate);
    KitPlaySound(h, KIT_PLAY_BACKGROUND, 1);
    mix(output_frames - 4);
    EXPECT_EQ(KitIsSoundPlaying(h), 1) << c.name;
    mix(8);
    EXPECT_EQ(KitIsSoundPlaying(h), 0) << c.name;
    // Set 100 samples before the end, it starts there and plays them.
    KitSetSoundPosition(h, i.length - 100);
    KitPlaySound(h, KIT_PLAY_BACKGROUND, 1);
    EXPECT_NEAR(info(h).position, i.length - 100, 2) << c.name;
    mix(100 * 44100 / c.rate - 4);
    EXPECT_EQ(KitIsSoundPlaying(h), 1) << c.name;
    KitDeleteSound(h);
  }
}

TEST_F(KitSound, OggDecodedAndStreamedPlayAlike) {
  const std::string path = data_file("music2\\QK_BOSS23.ogg");
  int decoded = load(path);
  KitSetSoundLoadMode(KIT_SOUND_STREAMED);
  int streamed = load(path);
  ASSERT_NE(decoded, -1);
  ASSERT_NE(streamed, -1);
  KitSoundInfo d = info(decoded), s = info(streamed);
  EXPECT_EQ(d.streamed, 0);
  EXPECT_EQ(s.streamed, 1);
  EXPECT_EQ(d.rate, s.rate);
  EXPECT_EQ(d.length, s.length);
  EXPECT_GT(s.length, s.rate * 584 / 1000);  // longer than its loop point

  // Positions count in samples of the file's own rate while playing.
  for (int h : {decoded, streamed}) {
    KitSetSoundPosition(h, s.rate);
    KitPlaySound(h, KIT_PLAY_LOOP, 0);
  }
  mix(44100 / 10);
  for (int h : {decoded, streamed}) EXPECT_NEAR(info(h).position, s.rate + s.rate / 10, 8) << h;

  // Streamed loops come back to the loop start.
  KitStopSound(decoded);
  KitSetSoundLoopStart(streamed, 584);
  int64_t loop = info(streamed).loop_start;
  EXPECT_EQ(loop, s.rate * 584 / 1000);
  int64_t left = s.length - info(streamed).position;
  mix(static_cast<int>(left * 44100 / s.rate) + 4410);
  EXPECT_EQ(KitIsSoundPlaying(streamed), 1);
  EXPECT_NEAR(info(streamed).position, loop + s.rate / 10, 8);
  EXPECT_GT(mix(100), 0);
}

// The stages start the main theme at one of five positions counted at
// 44.1 kHz, the last about 125 s in; each must play on from there, not
// from the beginning of a theme that ends before it.
TEST_F(KitSound, MainThemePlaysOnFromEachStageStartPosition) {
  const int64_t starts[] = {0, 1100000, 3303800, 4402000, 5525500};
  KitSetSoundLoadMode(KIT_SOUND_STREAMED);
  for (int64_t start : starts) {
    // As the stage controller does: load with 3 buffers, set the position
    // and the loop start (23776 ms), play looping.
    int h = load(data_file("music2\\QK_main.ogg"), 3);
    ASSERT_NE(h, -1);
    KitSoundInfo i = info(h);
    EXPECT_EQ(i.rate, 44100);
    EXPECT_EQ(i.streamed, 1);
    KitSetSoundPosition(h, start);
    KitSetSoundLoopStart(h, 23776);
    EXPECT_EQ(info(h).loop_start, int64_t(23776) * 44100 / 1000) << "the loop point lies in the theme";
    ASSERT_EQ(KitPlaySound(h, KIT_PLAY_LOOP, 1), 0);
    // A second of output, a frame's worth at a time: no frame is silent.
    int quiet_frames = 0;
    for (int frame = 0; frame < 60; ++frame) quiet_frames += mix(735) < 200 ? 1 : 0;
    EXPECT_EQ(quiet_frames, 0) << "start " << start;
    EXPECT_EQ(KitIsSoundPlaying(h), 1) << "start " << start;
    EXPECT_NEAR(info(h).position, start + i.rate, i.rate / 100) << "start " << start;
    KitDeleteSound(h);
  }
}

// Past the end (or before the beginning) a position means the beginning,
// whether it is set before the play or while the theme plays, decoded or
// streamed: the theme plays on from 0 and never falls silent.
TEST_F(KitSound, PositionOutsideTheMainThemeStartsItFromTheBeginning) {
  for (int mode : {KIT_SOUND_DECODED, KIT_SOUND_STREAMED}) {
    KitSetSoundLoadMode(mode);
    int h = load(data_file("music2\\QK_main.ogg"), 3);
    ASSERT_NE(h, -1) << "mode " << mode;
    const KitSoundInfo i = info(h);
    const int64_t outside[] = {i.length, i.length + 1000, int64_t(1) << 40, INT64_MAX, -5, INT64_MIN};
    for (int64_t position : outside) {
      for (bool playing : {false, true}) {
        KitStopSound(h);
        if (playing) {
          KitSetSoundPosition(h, i.rate * 10);
          ASSERT_EQ(KitPlaySound(h, KIT_PLAY_LOOP, 1), 0);
          mix(735);
          KitSetSoundPosition(h, position);
        } else {
          KitSetSoundPosition(h, position);
          ASSERT_EQ(KitPlaySound(h, KIT_PLAY_LOOP, 1), 0);
        }
        int quiet_frames = 0;
        for (int frame = 0; frame < 60; ++frame) quiet_frames += mix(735) < 200 ? 1 : 0;
        std::string what = "mode " + std::to_string(mode) + " position " + std::to_string(position) +
                           (playing ? " while playing" : " before the play");
        EXPECT_EQ(quiet_frames, 0) << what;
        EXPECT_EQ(info(h).playing_voices, 1) << what;
        EXPECT_NEAR(info(h).position, i.rate, i.rate / 100) << what;
      }
    }
    // Just before the end a looping theme goes on from its loop start.
    KitStopSound(h);
    KitSetSoundLoopStart(h, 23776);
    const int64_t loop = info(h).loop_start;
    KitSetSoundPosition(h, i.length - 100);
    ASSERT_EQ(KitPlaySound(h, KIT_PLAY_LOOP, 1), 0);
    int quiet_frames = 0;
    for (int frame = 0; frame < 60; ++frame) quiet_frames += mix(735) < 200 ? 1 : 0;
    EXPECT_EQ(quiet_frames, 0) << "mode " << mode;
    EXPECT_NEAR(info(h).position, loop + i.rate - 100, i.rate / 100) << "mode " << mode;
    KitDeleteSound(h);
  }
}

TEST_F(KitSound, BadFilesGiveMinusOneAndLeaveTheKitWorking) {
  std::string wav = read_bytes(data_file("sound2\\beep14.wav"));
  std::string ogg = read_bytes(data_file("music\\QK_BOSS01.ogg"));
  ASSERT_GT(wav.size(), 100u);
  ASSERT_GT(ogg.size(), 1000u);
  std::string bad_format = wav;
  bad_format[20] = 7;  // an encoding no loader knows
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty.wav", ""},
      {"garbage.wav", std::string(500, 'x')},
      {"header_only.wav", wav.substr(0, 44)},
      {"truncated.wav", wav.substr(0, wav.size() / 2)},
      {"bad_format.wav", bad_format},
      {"ogg_magic_only.ogg", "OggS"},
      {"truncated.ogg", ogg.substr(0, ogg.size() / 2)},
      {"headers_only.ogg", ogg.substr(0, 200)},
      {"scrambled.ogg", "OggS" + std::string(ogg.size(), '\x5a')},
  };
  for (int mode : {KIT_SOUND_DECODED, KIT_SOUND_STREAMED}) {
    KitSetSoundLoadMode(mode);
    for (const Case& c : cases)
      EXPECT_EQ(load(fixture(c.name, c.bytes)), -1) << c.name << " mode " << mode;
    EXPECT_EQ(load((dir_ / "missing.wav").string()), -1);
    EXPECT_EQ(KitLoadSound(nullptr, 3), -1);
  }
  // Handles that are not (or no longer) sounds are refused quietly.
  int h = KitLoadSound(data_file("sound2\\beep14.wav").c_str(), 3);
  ASSERT_NE(h, -1);
  KitDeleteSound(h);
  for (int bad : {-1, 0, h, 999999}) {
    EXPECT_EQ(KitPlaySound(bad, KIT_PLAY_LOOP, 1), -1);
    EXPECT_EQ(KitIsSoundPlaying(bad), -1);
    KitStopSound(bad);
    KitSetSoundVolume(bad, 100);
    KitSetSoundPosition(bad, 10);
    KitSetSoundLoopStart(bad, 10);
    KitDeleteSound(bad);
  }
  EXPECT_TRUE(KitGetSoundStarts().empty());
}

// A stereo link followed by a mono one whose header was patched to
// 8192-sample long blocks: one read across the change returns up to 4096
// mono frames, twice what a stereo-sized request expected, and must stay
// inside the buffers. Its one audio page, which ends it, still counts the
// 30,000 samples it was encoded with, fewer than its packets now give: as a
// link cut at its end, both modes play the 60,000 samples its pages count,
// alike.
TEST_F(KitSound, ChainedOggThatTurnsMonoDecodesInsideItsBuffers) {
  std::string mono = ogg_fixture::encode_tone(1, 44100, 30000, 2);
  ogg_fixture::set_long_block(&mono, 13);
  const std::string path = fixture("chained.ogg", ogg_fixture::encode_tone(2, 44100, 30000, 1) + mono);
  std::vector<int16_t> heard[2];
  for (int mode : {KIT_SOUND_DECODED, KIT_SOUND_STREAMED}) {
    KitSetSoundLoadMode(mode);
    int h = load(path);
    ASSERT_NE(h, -1) << "mode " << mode;
    EXPECT_EQ(info(h).checked, 1) << "mode " << mode;
    EXPECT_EQ(info(h).length, 60000) << "mode " << mode;
    ASSERT_EQ(KitPlaySound(h, KIT_PLAY_BACKGROUND, 1), 0);
    std::vector<int16_t>& out = heard[mode == KIT_SOUND_STREAMED];
    out.resize(60010 * 2);
    KitMixSound(out.data(), 60010);
    EXPECT_EQ(KitIsSoundPlaying(h), 0) << "mode " << mode;
  }
  EXPECT_TRUE(heard[0] == heard[1]);
}

// A chained file plays its links one after another, whole, each at its own
// rate, decoded and streamed alike. Positions count the file's samples link
// after link; a loop start in milliseconds is a time into the whole chain.
TEST_F(KitSound, ChainedOggPlaysEveryLinkWholeAtItsOwnRate) {
  struct Link {
    int channels, rate, frames;
  };
  struct Case {
    const char* name;
    std::vector<Link> links;
    int loop_ms;  // lies in the last link
  };
  const Case cases[] = {
      {"two 44.1 kHz stereo links", {{2, 44100, 44100}, {2, 44100, 44100}}, 1500},
      {"a first link that fits one page", {{2, 44100, 300}, {2, 44100, 30000}}, 400},
      {"stereo then mono", {{2, 44100, 22050}, {1, 44100, 22050}}, 750},
      {"44.1 kHz then 22.05 kHz", {{2, 44100, 22050}, {2, 22050, 22050}}, 1000},
      {"22.05 kHz mono, 48 kHz stereo, 44.1 kHz", {{1, 22050, 11025}, {2, 48000, 24000}, {2, 44100, 22050}}, 1250},
  };
  for (const Case& c : cases) {
    std::string bytes;
    int64_t samples = 0;
    int64_t output_frames = 0;
    double last_start_ms = 0;
    for (size_t k = 0; k < c.links.size(); ++k) {
      const Link& l = c.links[k];
      bytes += ogg_fixture::encode_tone(l.channels, l.rate, l.frames, static_cast<int>(k) + 1);
      if (k + 1 == c.links.size()) last_start_ms = output_frames * 1000.0 / 44100;
      samples += l.frames;
      output_frames += int64_t(l.frames) * 44100 / l.rate;
    }
    const Link& last = c.links.back();
    const int64_t last_start = samples - last.frames;
    const std::string path = fixture("chain.ogg", bytes);
    for (int mode : {KIT_SOUND_DECODED, KIT_SOUND_STREAMED}) {
      const std::string what = std::string(c.name) + ", mode " + std::to_string(mode);
      KitSetSoundLoadMode(mode);
      int h = load(path);
      ASSERT_NE(h, -1) << what;
      KitSoundInfo i = info(h);
      EXPECT_EQ(i.rate, c.links[0].rate) << what;
      EXPECT_EQ(i.length, samples) << what;
      // Played once from the start: it sounds to the end of the last link.
      ASSERT_EQ(KitPlaySound(h, KIT_PLAY_BACKGROUND, 1), 0);
      EXPECT_GT(mix(static_cast<int>(output_frames) - 8), 2000) << what;
      EXPECT_EQ(KitIsSoundPlaying(h), 1) << what;
      mix(16);
      EXPECT_EQ(KitIsSoundPlaying(h), 0) << what;
      // A position in the last link starts there and moves at its rate.
      const int64_t position = last_start + last.frames / 4;
      KitSetSoundPosition(h, position);
      ASSERT_EQ(KitPlaySound(h, KIT_PLAY_LOOP, 1), 0);
      EXPECT_NEAR(info(h).position, position, 2) << what;
      EXPECT_GT(mix(4410), 2000) << what;
      EXPECT_NEAR(info(h).position, position + last.rate / 10, 4) << what;
      // The loop start is a time into the chain; a loop comes back to it.
      KitSetSoundLoopStart(h, c.loop_ms);
      const int64_t loop = last_start + static_cast<int64_t>((c.loop_ms - last_start_ms) * last.rate / 1000);
      EXPECT_NEAR(info(h).loop_start, loop, 1) << what;
      KitSetSoundPosition(h, samples - 100);
      mix(static_cast<int>(int64_t(100) * 44100 / last.rate) + 4410);
      EXPECT_EQ(KitIsSoundPlaying(h), 1) << what;
      EXPECT_NEAR(info(h).position, loop + last.rate / 10, 8) << what;
      KitDeleteSound(h);
    }
  }
}

// A loop a few samples long costs the mixer as little as a long one: a
// streamed voice that went back to a short loop's start by a seek at every
// lap sought hundreds of times a frame. Streamed, it sounds as decoded does.
TEST_F(KitSound, ShortLoopsPlayWithoutASeekPerLap) {
  struct Case {
    const char* name;
    std::string path;
    bool loop_at_end;  // the loop starts in the last millisecond
  };
  auto level = [](int channels, int serial) {
    return encode_ogg_vorbis(channels, 44100, -0.1f, serial, 1, [](int, int) { return 0.5f; });
  };
  const Case cases[] = {
      {"two one-sample links", fixture("tiny.ogg", level(2, 1) + level(2, 2)), false},
      {"one sample", fixture("one.ogg", level(1, 3)), false},
      {"the main theme's last millisecond", data_file("music2\\QK_main.ogg"), true},
  };
  for (const Case& c : cases) {
    std::vector<int16_t> heard[2];
    for (int mode : {KIT_SOUND_DECODED, KIT_SOUND_STREAMED}) {
      const std::string what = std::string(c.name) + ", mode " + std::to_string(mode);
      KitSetSoundLoadMode(mode);
      int h = load(c.path);
      ASSERT_NE(h, -1) << what;
      const KitSoundInfo i = info(h);
      if (c.loop_at_end) {
        KitSetSoundLoopStart(h, (i.length - 1) * 1000 / i.rate);
        EXPECT_GT(info(h).loop_start, i.length - 50) << what;
        KitSetSoundPosition(h, i.length - 100);
      }
      ASSERT_EQ(KitPlaySound(h, KIT_PLAY_LOOP, 1), 0);
      // A second of frames.
      std::vector<int16_t>& out = heard[mode == KIT_SOUND_STREAMED];
      out.resize(44100 * 2);
      for (int frame = 0; frame < 60; ++frame) KitMixSound(out.data() + frame * 735 * 2, 735);
      EXPECT_EQ(KitIsSoundPlaying(h), 1) << what;
      // One seek to start, one to read the loop once.
      if (mode == KIT_SOUND_STREAMED) {
        EXPECT_LE(info(h).seeks, 2) << what;
      }
      KitDeleteSound(h);
    }
    EXPECT_TRUE(heard[0] == heard[1]) << c.name << ": streamed sounds as decoded";
    EXPECT_GT(*std::max_element(heard[1].begin(), heard[1].end()), 50) << c.name;
  }
}

// Only rates real files use are taken: at 1 Hz the resampler overflows, at a
// few hundred hertz it wants gigabytes, and a streamed sound at hundreds of
// megahertz steps through millions of frames per mixed frame.
TEST_F(KitSound, RatesOutsideEightToOneHundredNinetyTwoKilohertzAreRefused) {
  struct Case {
    uint32_t rate;
    bool loads;
  };
  const Case cases[] = {{1, false},      {7999, false}, {8000, true},
                        {192000, true},  {192001, false}, {300000000, false}};
  std::string tone = ogg_fixture::encode_tone(1, 44100, 8000, 3);
  for (const Case& c : cases) {
    std::string name = std::to_string(c.rate);
    EXPECT_EQ(load(fixture(name + ".wav", constant_wav(4000, 1000, c.rate))) != -1, c.loads)
        << name << " Hz wav";
    std::string ogg = tone;
    ogg_fixture::set_rate(&ogg, c.rate);
    for (int mode : {KIT_SOUND_DECODED, KIT_SOUND_STREAMED}) {
      KitSetSoundLoadMode(mode);
      EXPECT_EQ(load(fixture(name + ".ogg", ogg)) != -1, c.loads) << name << " Hz ogg, mode " << mode;
    }
  }
  // A chained file is held to the rate of every link, not just the first.
  std::string second = ogg_fixture::encode_tone(1, 44100, 8000, 4);
  ogg_fixture::set_rate(&second, 300000000);
  for (int mode : {KIT_SOUND_DECODED, KIT_SOUND_STREAMED}) {
    KitSetSoundLoadMode(mode);
    EXPECT_EQ(load(fixture("chained_rate.ogg", tone + second)), -1) << "mode " << mode;
  }
}

// Two links, stereo at 44.1 kHz then mono at 22.05 kHz, as a fuzzer found
// them; damaged, the first link's codebooks hold bytes the fuzzer changed in
// its setup header (and a page after it its own). "" when the encoder's
// output changed and the damage would miss its place.
std::string two_links() {
  return ogg_fixture::encode_tone(2, 44100, 3000, 2) + ogg_fixture::encode_tone(1, 22050, 3000, 1);
}
std::string with_damaged_codebooks(std::string file) {
  const std::string setup_bytes("\x4a\x29\xa5\x94\x52\x4a\x29\xa3\x94\x52\x4a\x29\xa5\x94\x52\x4a\x29\xa5\x94\x52", 20);
  if (file.size() != 7780u || file.substr(3041, 20) != setup_bytes) return "";
  file.replace(3041, 20, "ckzx-fuzz-ogg-stream");
  file.replace(3984, 4, "\x21\x8f\xfa\x64");
  ogg_fixture::set_checksums(&file);
  return file;
}

// The damaged file: its first link still opens, the decoded loader fails on
// its audio, and a streamed loader that only tried the end of the file took
// it and left libvorbis to decode the damage at the first play.
TEST_F(KitSound, StreamedLoaderRefusesWhatTheDecodedLoaderRefuses) {
  std::string file = two_links();
  for (int mode : {KIT_SOUND_DECODED, KIT_SOUND_STREAMED}) {
    KitSetSoundLoadMode(mode);
    ASSERT_NE(load(fixture("good.ogg", file)), -1) << "mode " << mode;
  }
  file = with_damaged_codebooks(file);
  ASSERT_NE(file, "") << "the encoder's output changed: the damage misses its place";
  for (int mode : {KIT_SOUND_DECODED, KIT_SOUND_STREAMED}) {
    KitSetSoundLoadMode(mode);
    EXPECT_EQ(load(fixture("damaged_codebooks.ogg", file)), -1) << "mode " << mode;
  }
}

// A streamed file is checked (decoded through once) on the kit's thread, not
// in the frame that loads it: a track started before the verdict waits,
// silent, at its start. What the game reads does not depend on when the
// verdict comes: the load gives its handle, the track counts as playing from
// where it was put. A file loaded again is not checked again.
TEST_F(KitSound, StreamedTrackWaitsSilentAtItsStartUntilItsFileIsChecked) {
  KitSetSoundLoadMode(KIT_SOUND_STREAMED);
  const std::string path = fixture("track.ogg", ogg_fixture::encode_tone(2, 44100, 44100, 1));
  KitHoldSoundChecks(1);
  int h = KitLoadSound(path.c_str(), 3);
  ASSERT_NE(h, -1);
  handles_.push_back(h);
  EXPECT_EQ(info(h).checked, 0);
  KitSetSoundPosition(h, 1000);
  ASSERT_EQ(KitPlaySound(h, KIT_PLAY_LOOP, 1), 0);
  EXPECT_EQ(mix(7350), 0);
  EXPECT_EQ(KitIsSoundPlaying(h), 1);
  EXPECT_EQ(info(h).position, 1000);
  KitHoldSoundChecks(0);
  KitWaitForSoundChecks();
  EXPECT_EQ(info(h).checked, 1);
  EXPECT_GT(mix(735), 2000);
  EXPECT_NEAR(info(h).position, 1000 + 735, 2);
  KitStopSound(h);

  // The same file again: its verdict stands, once the kit's thread has read
  // the file and found the same pages (the wait does not wait for held
  // checks). Another file at that path is checked anew.
  KitHoldSoundChecks(1);
  int again = KitLoadSound(path.c_str(), 3);
  ASSERT_NE(again, -1);
  handles_.push_back(again);
  KitWaitForSoundChecks();
  EXPECT_EQ(info(again).checked, 1);
  ASSERT_EQ(KitPlaySound(again, KIT_PLAY_BACKGROUND, 1), 0);
  EXPECT_GT(mix(735), 2000);
  KitStopSound(again);
  fixture("track.ogg", ogg_fixture::encode_tone(1, 44100, 44100, 2));
  int other = KitLoadSound(path.c_str(), 3);
  ASSERT_NE(other, -1);
  handles_.push_back(other);
  KitWaitForSoundChecks();
  EXPECT_EQ(info(other).checked, 0);
  KitHoldSoundChecks(0);
}

// Damage past what the load looks at (here in the second link of three): the
// load gives a handle, as the game's state may not wait for the check; the
// check finds the file bad, and its track never sounds, as after a failed
// load.
TEST_F(KitSound, StreamedFileFoundBadByItsCheckNeverSounds) {
  const std::string damaged = with_damaged_codebooks(two_links());
  ASSERT_NE(damaged, "") << "the encoder's output changed: the damage misses its place";
  const std::string path = fixture("late_damage.ogg", ogg_fixture::encode_tone(2, 44100, 44100, 3) + damaged);
  EXPECT_EQ(load(path), -1) << "decoded";
  KitSetSoundLoadMode(KIT_SOUND_STREAMED);
  for (int round = 0; round < 2; ++round) {  // the second load meets the verdict
    KitHoldSoundChecks(1);
    int h = KitLoadSound(path.c_str(), 3);
    ASSERT_NE(h, -1) << "round " << round;
    handles_.push_back(h);
    ASSERT_EQ(KitPlaySound(h, KIT_PLAY_LOOP, 1), 0);
    EXPECT_EQ(KitIsSoundPlaying(h), 1) << "round " << round;
    KitHoldSoundChecks(0);
    KitWaitForSoundChecks();
    EXPECT_EQ(info(h).checked, -1) << "round " << round;
    for (int frame = 0; frame < 60; ++frame) EXPECT_EQ(mix(735), 0) << "round " << round << " frame " << frame;
    EXPECT_EQ(KitIsSoundPlaying(h), 0) << "round " << round;
    ASSERT_EQ(KitPlaySound(h, KIT_PLAY_BACKGROUND, 1), 0);
    EXPECT_EQ(mix(735), 0) << "round " << round;
  }
}

// Chains whose links differ in rate, channels and block sizes: there
// libvorbisfile's seek can land up to a few hundred samples late, and a seek
// from further back can land in the link before, where ov_pcm_tell can read
// a few hundred samples high. Where every link is marked 44.1 kHz (each
// encoded at its own rate, with its own block sizes), the streamed output
// must equal the decoded output sample for sample, from every position and
// every loop start, the short loops in the later links included. At the
// links' own rates the two resample differently, so they are held equal
// from every position inside the links that play at 44.1 kHz.
TEST_F(KitSound, StreamedChainPlaysAsDecodedFromEveryPositionAndLoopStart) {
  struct Part {
    int channels, rate, frames;
  };
  auto chain = [](std::vector<Part> parts, float quality, bool marked_44k) {
    std::string bytes;
    for (size_t k = 0; k < parts.size(); ++k) {
      std::string link =
          ogg_fixture::encode_tone(parts[k].channels, parts[k].rate, parts[k].frames, static_cast<int>(k) + 1, quality);
      if (marked_44k && parts[k].rate != 44100) ogg_fixture::set_rate(&link, 44100);
      bytes += link;
    }
    return bytes;
  };
  // Links of 536, 2,860, 3,320, 4,492 and 3,409 samples: the fourth starts at
  // 6,716, the fifth at 11,208 (152.3 and 254.1 ms when all play at 44.1 kHz).
  const std::vector<Part> five = {{2, 25427, 536}, {6, 44100, 2860}, {2, 21974, 3320}, {5, 44100, 4492}, {2, 16688, 3409}};
  struct Case {
    const char* name;
    std::string bytes;
    int position_step;
    std::vector<int> loop_ms;
    std::vector<std::pair<int64_t, int64_t>> spans;  // of the positions held equal; none: all
  };
  const Case cases[] = {
      {"small-block mono, stereo, mono", chain({{1, 22050, 11025}, {2, 44100, 24000}, {1, 44100, 22050}}, 0.4f, true),
       149, {100, 300, 700, 1250}, {}},
      {"2,000 small-block samples, then 3,000", chain({{1, 22050, 2000}, {1, 44100, 3000}}, 0.4f, true), 149, {50, 100}, {}},
      {"2, 6, 2, 5 and 2 channels from 16.7 to 44.1 kHz, all marked 44.1 kHz", chain(five, -0.1f, true), 10,
       {5, 40, 100, 153, 165, 200, 230, 250, 260, 300}, {}},
      {"2, 6, 2, 5 and 2 channels at 25.4, 44.1, 22.0, 44.1 and 16.7 kHz", chain(five, -0.1f, false), 10, {},
       {{536, 3396}, {6716, 11208}}},
  };
  for (const Case& c : cases) {
    const std::string path = fixture("chain.ogg", c.bytes);
    int h[2];
    for (int mode : {KIT_SOUND_DECODED, KIT_SOUND_STREAMED}) {
      KitSetSoundLoadMode(mode);
      h[mode == KIT_SOUND_STREAMED] = load(path);
      ASSERT_NE(h[mode == KIT_SOUND_STREAMED], -1) << c.name << ", mode " << mode;
    }
    const int64_t length = info(h[0]).length;
    ASSERT_EQ(info(h[1]).length, length) << c.name;
    // Output from a position, or around the end of a loop.
    auto heard = [&](int sound, int64_t position, int play_mode, int frames) {
      KitStopSound(sound);
      KitSetSoundPosition(sound, position);
      EXPECT_EQ(KitPlaySound(sound, play_mode, 1), 0);
      std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
      KitMixSound(out.data(), frames);
      KitStopSound(sound);
      return out;
    };
    std::vector<std::pair<int64_t, int64_t>> spans = c.spans;
    if (spans.empty()) spans.push_back({0, length});
    int wrong = 0;
    int64_t first_wrong = -1;
    for (auto [from, to] : spans) {
      for (int64_t position = from; position + 64 <= to; position += c.position_step) {
        if (heard(h[0], position, KIT_PLAY_BACKGROUND, 64) == heard(h[1], position, KIT_PLAY_BACKGROUND, 64)) continue;
        if (wrong++ == 0) first_wrong = position;
      }
    }
    EXPECT_EQ(wrong, 0) << c.name << ": positions that differ, the first " << first_wrong;
    for (int ms : c.loop_ms) {
      KitSetSoundLoopStart(h[0], ms);
      KitSetSoundLoopStart(h[1], ms);
      ASSERT_EQ(info(h[0]).loop_start, info(h[1]).loop_start) << c.name << ", " << ms << " ms";
      EXPECT_TRUE(heard(h[0], length - 300, KIT_PLAY_LOOP, 8820) == heard(h[1], length - 300, KIT_PLAY_LOOP, 8820))
          << c.name << ": looping from " << ms << " ms";
    }
  }
}

// The chain above at its own rates, 2,000 samples at 22.05 kHz then 3,000 at
// 44.1 kHz, looping from 100 ms, in its second link: streamed as decoded, it
// sounds in every frame of a second and goes on playing.
TEST_F(KitSound, ShortLoopInTheSecondLinkOfAChainPlaysOn) {
  const std::string path = fixture("chain.ogg", ogg_fixture::encode_tone(1, 22050, 2000, 1, 0.4f) +
                                                    ogg_fixture::encode_tone(1, 44100, 3000, 2, 0.4f));
  for (int mode : {KIT_SOUND_DECODED, KIT_SOUND_STREAMED}) {
    KitSetSoundLoadMode(mode);
    int h = load(path);
    ASSERT_NE(h, -1) << "mode " << mode;
    KitSetSoundLoopStart(h, 100);
    ASSERT_EQ(KitPlaySound(h, KIT_PLAY_LOOP, 1), 0);
    int quiet_frames = 0;
    for (int frame = 0; frame < 60; ++frame) quiet_frames += mix(735) < 200 ? 1 : 0;
    EXPECT_EQ(quiet_frames, 0) << "mode " << mode;
    EXPECT_EQ(KitIsSoundPlaying(h), 1) << "mode " << mode;
  }
}

// When a loop's start cannot be read (its seek fails, as in a file that can
// no longer be read), the voice ends: a short loop must not play the memory
// it was to be decoded into.
TEST_F(KitSound, FailedReadAtALoopStartEndsTheVoice) {
  KitSetSoundLoadMode(KIT_SOUND_STREAMED);
  int h = load(fixture("tone.ogg", ogg_fixture::encode_tone(1, 44100, 22050, 1)));  // half a second
  ASSERT_NE(h, -1);
  struct Case {
    const char* name;
    int loop_ms;
  };
  const Case cases[] = {{"a short loop (2,205 samples)", 450}, {"a long loop (17,640 samples)", 100}};
  for (const Case& c : cases) {
    KitSetSoundLoopStart(h, c.loop_ms);
    KitSetSoundPosition(h, 22050 - 735);
    ASSERT_EQ(KitPlaySound(h, KIT_PLAY_LOOP, 1), 0);
    EXPECT_GT(mix(367), 0) << c.name;
    KitFailNextSoundSeeks(1);
    mix(735);  // across the end
    KitFailNextSoundSeeks(0);
    EXPECT_EQ(KitIsSoundPlaying(h), 0) << c.name;
    EXPECT_EQ(mix(735), 0) << c.name;
    KitStopSound(h);
  }
}

// Vorbis orders 3 channels left, centre, right, and 6 (5.1) front left,
// centre, front right, rear left, rear right, low frequencies: the left and
// right outputs play the front left and right, decoded and streamed. Each
// side's tone is told by how often it swings from one half to the other.
TEST_F(KitSound, FilesOfMoreThanTwoChannelsPlayTheirFrontLeftAndRight) {
  struct Case {
    const char* name;
    std::vector<double> hz;  // of each channel in the file's order
  };
  const Case cases[] = {
      {"3 channels", {440, 880, 660}},
      {"5.1", {440, 880, 660, 330, 550, 110}},
  };
  auto tone_hz = [](const std::vector<int16_t>& out, int side) {
    int swings = 0;
    int half = 0;
    for (size_t i = side; i < out.size(); i += 2) {
      int now = out[i] > 1000 ? 1 : out[i] < -1000 ? -1 : 0;
      if (now != 0 && now != half) {
        swings += half != 0 ? 1 : 0;
        half = now;
      }
    }
    return swings / 2.0;  // over one second
  };
  for (const Case& c : cases) {
    const std::vector<double>& hz = c.hz;
    const std::string path = fixture(
        "channels.ogg", encode_ogg_vorbis(static_cast<int>(hz.size()), 44100, 0.4f, 1, 2 * 44100,
                                          [&hz](int frame, int channel) {
                                            return static_cast<float>(0.3 * std::sin(2 * M_PI * hz[channel] * frame / 44100));
                                          }));
    for (int mode : {KIT_SOUND_DECODED, KIT_SOUND_STREAMED}) {
      KitSetSoundLoadMode(mode);
      int h = load(path);
      ASSERT_NE(h, -1) << c.name << ", mode " << mode;
      ASSERT_EQ(KitPlaySound(h, KIT_PLAY_BACKGROUND, 1), 0);
      std::vector<int16_t> out(44100 * 2);
      KitMixSound(out.data(), 44100);
      EXPECT_NEAR(tone_hz(out, 0), 440, 3) << c.name << ", mode " << mode << ": left";
      EXPECT_NEAR(tone_hz(out, 1), 660, 3) << c.name << ", mode " << mode << ": right";
      KitDeleteSound(h);
    }
  }
}

// Music is one link, or a few parts one after another; every link costs a
// decoder a new setup when it opens the file and when it reads into the
// link. A chain of 16 links (of 10 samples each here) plays; one of 17 is
// refused, at its load or by its check, decoded or streamed, and never
// sounds.
TEST_F(KitSound, ChainsOfMoreThanSixteenLinksAreRefused) {
  struct Case {
    int links;
    bool plays;
  };
  const Case cases[] = {{16, true}, {17, false}};
  for (const Case& c : cases) {
    std::string bytes;
    for (int i = 0; i < c.links; ++i) bytes += ogg_fixture::encode_tone(2, 44100, 10, i + 1);
    const std::string path = fixture(std::to_string(c.links) + "-links.ogg", bytes);
    for (int mode : {KIT_SOUND_DECODED, KIT_SOUND_STREAMED}) {
      const std::string what = std::to_string(c.links) + " links, mode " + std::to_string(mode);
      KitSetSoundLoadMode(mode);
      int h = load(path);
      if (c.plays) {
        ASSERT_NE(h, -1) << what;
        EXPECT_EQ(info(h).checked, 1) << what;
        EXPECT_EQ(info(h).length, 10 * c.links) << what;
        ASSERT_EQ(KitPlaySound(h, KIT_PLAY_LOOP, 1), 0);
        EXPECT_GT(mix(735), 0) << what;
      } else if (h != -1) {
        EXPECT_EQ(info(h).checked, -1) << what << ": loaded, so found bad by its check";
        ASSERT_EQ(KitPlaySound(h, KIT_PLAY_LOOP, 1), 0);
        EXPECT_EQ(mix(735), 0) << what;
      }
      KitDeleteSound(h);
    }
  }
}

// The load of a long streamed file reads its headers, first packets and last
// page only; the rest is read and checked on the kit's thread, from a plain
// file or from its folder's archive, stored plain or compressed. A file cut
// short is refused at the load (its last page is not whole), one damaged in
// its middle loads and is found bad by its check. Of a compressed member the
// load decodes only the start (the rest is decompressed on the kit's
// thread): cut short, it loads and is found bad by its check.
TEST_F(KitSound, LongStreamedFileIsCheckedWholeAfterItsLoad) {
  const std::string file = ogg_fixture::noisy_chord(20 * 44100);  // about 400 KB
  ASSERT_GT(file.size(), 300000u);
  std::string damaged = file;
  damaged[file.find("OggS", file.size() / 2) + 200] ^= 0x55;  // inside a page: its checksum fails
  enum Storage { FILE_ON_DISK, PLAIN_MEMBER, COMPRESSED_MEMBER };
  struct Case {
    const char* name;
    std::string bytes;
    Storage storage;
    bool loads;
    int verdict;
  };
  const std::string cut = file.substr(0, file.size() - 1000);
  const Case cases[] = {
      {"whole", file, FILE_ON_DISK, true, 1},
      {"whole, packed", file, PLAIN_MEMBER, true, 1},
      {"whole, packed compressed", file, COMPRESSED_MEMBER, true, 1},
      {"cut short", cut, FILE_ON_DISK, false, 0},
      {"cut short, packed", cut, PLAIN_MEMBER, false, 0},
      {"cut short, packed compressed", cut, COMPRESSED_MEMBER, true, -1},
      {"damaged in its middle", damaged, FILE_ON_DISK, true, -1},
      {"damaged in its middle, packed", damaged, PLAIN_MEMBER, true, -1},
      {"damaged in its middle, packed compressed", damaged, COMPRESSED_MEMBER, true, -1},
  };
  KitSetSoundLoadMode(KIT_SOUND_STREAMED);
  KitSetArchiveKey(CKZX_ARCHIVE_KEY);
  KitSetArchiveExtension("dat");
  int archives = 0;
  for (const Case& c : cases) {
    std::string path = fixture("long.ogg", c.bytes);
    if (c.storage != FILE_ON_DISK) {
      // A folder of its own each time: an archive stays open once read.
      const std::string folder = "packed" + std::to_string(archives++);
      ArchiveWriteOptions options;
      options.key_string = CKZX_ARCHIVE_KEY;
      options.compress = c.storage == COMPRESSED_MEMBER;
      const std::string archive = build_archive({{"long.ogg", c.bytes}}, options);
      // Stored compressed only where that is smaller: the archive shows it.
      ASSERT_EQ(archive.size() < c.bytes.size(), c.storage == COMPRESSED_MEMBER) << c.name;
      fixture(folder + ".dat", archive);
      path = (dir_ / folder / "long.ogg").string();
    }
    int h = load(path);
    ASSERT_EQ(h != -1, c.loads) << c.name;
    if (h == -1) continue;
    EXPECT_EQ(info(h).checked, c.verdict) << c.name;
    ASSERT_EQ(KitPlaySound(h, KIT_PLAY_LOOP, 1), 0);
    EXPECT_EQ(mix(735) > 0, c.verdict == 1) << c.name;
    KitDeleteSound(h);
  }
}

// A file the decoded loader takes is taken streamed too, with the same
// length. The load of a file over 64 KB reads its first 64 KB, and its last
// page from the last 128 KB: in a file just over 64 KB the last page can
// begin inside the first 64 KB, and must still be found whole. One-link
// files of 102,000 to 108,000 frames (about 65.8 to 69.4 KB); and one whose
// comments carry a picture of 1.5 MB, which the headers read at the load
// must hold whole.
TEST_F(KitSound, FilesOverSixtyFourKilobytesAreTakenStreamedAsDecoded) {
  struct Case {
    std::string name;
    std::string bytes;
  };
  std::vector<Case> cases;
  for (int frames = 102000; frames <= 108000; frames += 1000)
    cases.push_back({std::to_string(frames) + " frames", ogg_fixture::noisy_chord(frames)});
  cases.push_back({"a picture of 1.5 MB in the comments",
                   encode_ogg_vorbis(2, 44100, 0.4f, 1, 44100, [](int frame, int) { return 0.3f * std::sin(frame * 0.05f); },
                                     "METADATA_BLOCK_PICTURE=" + std::string(1536 * 1024, 'Q'))});
  int last_page_in_the_first_64k = 0;
  for (const Case& c : cases) {
    const std::string what = c.name + ", " + std::to_string(c.bytes.size()) + " bytes";
    ASSERT_GT(c.bytes.size(), 65536u) << what;
    last_page_in_the_first_64k += c.bytes.rfind("OggS") < 65536 ? 1 : 0;
    const std::string path = fixture("over-64k.ogg", c.bytes);
    KitSetSoundLoadMode(KIT_SOUND_DECODED);
    const int decoded = load(path);
    ASSERT_NE(decoded, -1) << what;
    KitSetSoundLoadMode(KIT_SOUND_STREAMED);
    const int streamed = load(path);
    EXPECT_NE(streamed, -1) << what;
    if (streamed != -1) {
      EXPECT_EQ(info(streamed).checked, 1) << what;
      EXPECT_EQ(info(streamed).length, info(decoded).length) << what;
    }
    KitDeleteSound(decoded);
    KitDeleteSound(streamed);
  }
  EXPECT_GT(last_page_in_the_first_64k, 0) << "no file has its last page where the fault was";
}

// Streamed, a file's length comes from its pages' granule positions and its
// positions from a seek by them; decoded, from the samples decoded. Where
// they disagree (a last granule wrong, a page dropped or repeated, the
// checksums set again), the file would play differently in the two modes:
// both refuse it, the streamed one at its load or by its check.
TEST_F(KitSound, FilesWhosePagesDisagreeWithTheirSamplesAreRefusedInBothModes) {
  const std::string file = ogg_fixture::noisy_chord(5 * 44100);  // about 110 KB
  const auto pages = ogg_fixture::pages(file);
  ASSERT_GT(pages.size(), 10u);
  auto with_last_granule = [&](int64_t granule) {
    std::string bytes = file;
    for (int i = 0; i < 8; ++i) bytes[pages.back().first + 6 + i] = static_cast<char>(granule >> (8 * i));
    ogg_fixture::set_checksums(&bytes);
    return bytes;
  };
  const auto& middle = pages[pages.size() / 2];
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"last granule 100", with_last_granule(100)},
      {"last granule 5,000 short", with_last_granule(5 * 44100 - 5000)},
      {"a page dropped", file.substr(0, middle.first) + file.substr(middle.first + middle.second)},
      {"a page repeated", file.substr(0, middle.first + middle.second) + file.substr(middle.first)},
  };
  KitSetSoundLoadMode(KIT_SOUND_DECODED);
  ASSERT_NE(load(fixture("whole.ogg", file)), -1) << "the file as encoded";
  for (const Case& c : cases) {
    const std::string path = fixture("damaged.ogg", c.bytes);
    KitSetSoundLoadMode(KIT_SOUND_DECODED);
    EXPECT_EQ(load(path), -1) << c.name << ", decoded";
    KitSetSoundLoadMode(KIT_SOUND_STREAMED);
    const int streamed = load(path);
    if (streamed == -1) continue;
    EXPECT_EQ(info(streamed).checked, -1) << c.name << ", streamed";
    ASSERT_EQ(KitPlaySound(streamed, KIT_PLAY_LOOP, 1), 0);
    EXPECT_EQ(mix(735), 0) << c.name << ", streamed";
    KitDeleteSound(streamed);
  }
}

// The samples libvorbisfile decodes from a file, all of them.
int64_t samples_decoded(const std::string& path) {
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) return -1;
  int64_t samples = 0;
  float** pcm = nullptr;
  int link = 0;
  long got = 0;
  while ((got = ov_read_float(&vf, &pcm, 4096, &link)) != 0)
    if (got > 0) samples += got;
    else if (got != OV_HOLE) break;
  ov_clear(&vf);
  return samples;
}

// Tracks cut out of a longer one without encoding them again (a stream
// copy): the cut's first audio page gives fewer samples than its packets
// (it asks for the surplus to be dropped at its start, more than libvorbis
// drops when it is more than the page's last packet gives), or more (the
// cut starts past its sample 0); a cut of one page, which also ends the
// stream, gives fewer (its end is cut). Each is taken in both modes, from a
// folder and from a compressed member, with the length its pages give and
// the samples of the track it was cut from: of a cut of pages from page k
// whose first page decodes to S samples, asking T of them to be dropped,
// sample p is the track's sample G(k) - S + max(T, 0) + p, where G(k) is the
// granule position of page k in the track. Cuts with a page dropped, or
// their last granule position 5,000 short, are still refused.
TEST_F(KitSound, StreamCopyCutsPlayAsTheirPagesSay) {
  const std::string track = ogg_fixture::noisy_chord(20 * 44100);
  const auto pages = ogg_fixture::pages(track);
  const size_t k = 10;
  ASSERT_GT(pages.size(), k + 60);
  const int64_t at_k = ogg_fixture::granule_at(track, pages[k].first);
  // S: what page k decodes to when its granule position asks for nothing.
  const int64_t first_page = samples_decoded(fixture("one-page.ogg", ogg_fixture::stream_copy(track, k, 1, 0)));
  ASSERT_GT(first_page, 3000);
  KitSetSoundLoadMode(KIT_SOUND_DECODED);
  const int original = load(fixture("track.ogg", track));
  ASSERT_NE(original, -1);
  struct Case {
    const char* name;
    size_t count;  // pages cut
    int64_t trim;  // T
    const char* damage;
    int64_t length;  // the pages give; -1: refused
  };
  const int64_t pages_give = ogg_fixture::granule_at(track, pages[k + 39].first) - at_k + first_page;
  const Case cases[] = {
      {"a start trim of 5 samples", 40, 5, "", pages_give - 5},
      {"a start trim of 3,000 samples", 40, 3000, "", pages_give - 3000},
      {"starting 1,000 samples past 0", 40, -1000, "", pages_give},
      {"one page cut 2,000 samples short", 1, 2000, "", first_page - 2000},
      {"a start trim of 3,000 samples, a page dropped", 40, 3000, "dropped", -1},
      {"a start trim of 3,000 samples, the last granule 5,000 short", 40, 3000, "short", -1},
  };
  ArchiveWriteOptions options;
  options.key_string = CKZX_ARCHIVE_KEY;
  KitSetArchiveKey(CKZX_ARCHIVE_KEY);
  KitSetArchiveExtension("dat");
  auto heard = [&](int sound, int64_t position) {
    KitStopSound(sound);
    KitSetSoundPosition(sound, position);
    EXPECT_EQ(KitPlaySound(sound, KIT_PLAY_BACKGROUND, 1), 0);
    std::vector<int16_t> out(64 * 2);
    KitMixSound(out.data(), 64);
    KitStopSound(sound);
    return out;
  };
  int folders = 0;
  for (const Case& c : cases) {
    std::string cut = ogg_fixture::stream_copy(track, k, c.count, at_k - first_page + c.trim);
    const auto cut_pages = ogg_fixture::pages(cut);
    if (std::string(c.damage) == "dropped") {
      const auto& middle = cut_pages[cut_pages.size() / 2];
      cut.erase(middle.first, middle.second);
    } else if (std::string(c.damage) == "short") {
      const int64_t last = ogg_fixture::granule_at(cut, cut_pages.back().first) - 5000;
      for (int b = 0; b < 8; ++b) cut[cut_pages.back().first + 6 + static_cast<size_t>(b)] = static_cast<char>(last >> (8 * b));
      ogg_fixture::set_checksums(&cut);
    }
    // Over 64 KB, the cuts of 40 pages take the long files' way, from a
    // compressed member the start of its block read by the load.
    if (c.count > 1) {
      ASSERT_GT(cut.size(), 65536u) << c.name;
    }
    const std::string folder = "cut" + std::to_string(folders++);
    ArchiveMemberIn member;
    member.path = "cut.ogg";
    member.data = cut;
    member.compress = 1;
    fixture(folder + ".dat", build_archive({member}, options));
    const std::string paths[] = {fixture("cut.ogg", cut), (dir_ / folder / "cut.ogg").string()};
    const int64_t offset = at_k - first_page + std::max<int64_t>(c.trim, 0) * (c.count > 1 ? 1 : 0);
    for (const std::string& path : paths) {
      for (int mode : {KIT_SOUND_DECODED, KIT_SOUND_STREAMED}) {
        const std::string what = std::string(c.name) + ", " + path + ", mode " + std::to_string(mode);
        KitSetSoundLoadMode(mode);
        const int h = load(path);
        if (c.length < 0) {
          EXPECT_TRUE(h == -1 || info(h).checked == -1) << what;
          continue;
        }
        ASSERT_NE(h, -1) << what;
        EXPECT_EQ(info(h).checked, 1) << what;
        EXPECT_EQ(info(h).length, c.length) << what;
        int wrong = 0;
        int64_t first_wrong = -1;
        for (int64_t p : {int64_t{0}, int64_t{1}, int64_t{700}, int64_t{1500}, int64_t{2500}, int64_t{4000},
                          int64_t{6000}, int64_t{9000}, c.length / 3, c.length / 2, c.length - 64}) {
          if (p + 64 > c.length || heard(h, p) == heard(original, p + offset)) continue;
          if (wrong++ == 0) first_wrong = p;
        }
        EXPECT_EQ(wrong, 0) << what << ": positions whose samples are not the track's, the first " << first_wrong;
        // Played through from its start, it sounds to its end and no further.
        KitStopSound(h);
        KitSetSoundPosition(h, 0);
        ASSERT_EQ(KitPlaySound(h, KIT_PLAY_BACKGROUND, 1), 0);
        mix(static_cast<int>(c.length) - 1);
        EXPECT_EQ(KitIsSoundPlaying(h), 1) << what;
        mix(2);
        EXPECT_EQ(KitIsSoundPlaying(h), 0) << what;
        KitDeleteSound(h);
      }
    }
  }
}

// A long track in a compressed member whose block is cut short past the
// start the load decodes: it loads, and its open on the kit's thread fails
// and writes the archive's message to the log, while the game's thread
// opens a missing member again and again and writes the same message. The
// log holds whole messages only (a ThreadSanitizer build reports a log
// written by both threads without a lock), and the track is found bad.
TEST_F(KitSound, OpenFailingOnTheKitsThreadWhileTheGameLogs) {
  const std::string track = ogg_fixture::noisy_chord(20 * 44100);
  ArchiveWriteOptions options;
  options.key_string = CKZX_ARCHIVE_KEY;
  options.compress = true;
  std::string archive = build_archive({{"long.ogg", track}}, options);
  const std::string archive_path = fixture("cutblock.dat", archive);
  ArchiveContext context;
  clear_archive_context(&context);
  ASSERT_EQ(open_archive_file(&context, archive_path.c_str(), CKZX_ARCHIVE_KEY), 0);
  ArchiveFileRecord record;
  ASSERT_EQ(find_archive_entry(&context, "long.ogg", &record), 0);
  ASSERT_NE(record.compressed_size, ARCHIVE_NOT_COMPRESSED);
  const size_t block = context.header.data_offset + record.data_position;
  close_archive(&context);
  // The block's size word (bytes 4 to 7), scrambled as the rest: changed by
  // the difference, it says the block ends 1,000 bytes early.
  const uint32_t cut = record.compressed_size ^ (record.compressed_size - 1000);
  for (int i = 0; i < 4; ++i) archive[block + 4 + static_cast<size_t>(i)] ^= static_cast<char>(cut >> (8 * i));
  fixture("cutblock.dat", archive);
  KitSetArchiveKey(CKZX_ARCHIVE_KEY);
  KitSetArchiveExtension("dat");
  KitSetSoundLoadMode(KIT_SOUND_STREAMED);
  KitClearLogText();
  const int h = KitLoadSound((dir_ / "cutblock" / "long.ogg").string().c_str(), 3);
  ASSERT_NE(h, -1);
  handles_.push_back(h);
  const std::string missing = (dir_ / "cutblock" / "none.ogg").string();
  // 20 opens at least, whatever the kit's thread has done by then; at most
  // 600, whose messages the log keeps whole.
  int opens = 0;
  while (opens < 20 || (opens < 600 && info(h).checked == 0)) {
    EXPECT_EQ(KitOpenFile(missing.c_str()), 0);
    ++opens;
  }
  KitWaitForSoundChecks();
  EXPECT_EQ(info(h).checked, -1);
  const std::string message = "ＤＸＡファイルの中に指定のファイルは見つかりませんでした\n";
  const std::string log = KitGetLogText();
  EXPECT_EQ(log.size() % message.size(), 0u);
  int whole = 0;
  for (size_t at = 0; at + message.size() <= log.size(); at += message.size())
    whole += log.compare(at, message.size(), message) == 0 ? 1 : 0;
  EXPECT_EQ(static_cast<size_t>(whole), log.size() / message.size());
  EXPECT_EQ(whole, opens + 1) << "the game's messages and the kit thread's";
}

// Quick changes of track (the music room, the first time each plays): the
// checks of the tracks deleted meanwhile give way to the one played. Nobody
// waits for them, so they are dropped: loaded again, those files have no
// verdict kept, while the track played was checked and sounds.
TEST_F(KitSound, ChecksOfDeletedTracksGiveWayToTheTrackPlayed) {
  KitSetSoundLoadMode(KIT_SOUND_STREAMED);
  std::vector<std::string> paths;
  for (int i = 0; i < 4; ++i)
    paths.push_back(fixture("track" + std::to_string(i) + ".ogg", ogg_fixture::encode_tone(2, 44100, 44100, i + 1)));
  KitHoldSoundChecks(1);
  for (int i = 0; i < 3; ++i) {
    int h = KitLoadSound(paths[i].c_str(), 3);
    ASSERT_NE(h, -1) << paths[i];
    ASSERT_EQ(KitPlaySound(h, KIT_PLAY_LOOP, 1), 0);
    KitDeleteSound(h);
  }
  int played = KitLoadSound(paths[3].c_str(), 3);
  ASSERT_NE(played, -1);
  handles_.push_back(played);
  ASSERT_EQ(KitPlaySound(played, KIT_PLAY_LOOP, 1), 0);
  KitHoldSoundChecks(0);
  KitWaitForSoundChecks();
  EXPECT_EQ(info(played).checked, 1);
  EXPECT_GT(mix(735), 2000);
  KitHoldSoundChecks(1);
  for (int i = 0; i < 3; ++i) {
    int again = KitLoadSound(paths[i].c_str(), 3);
    ASSERT_NE(again, -1) << paths[i];
    handles_.push_back(again);
    KitWaitForSoundChecks();  // reads the file and finds no verdict kept
    EXPECT_EQ(info(again).checked, 0) << paths[i] << " was checked after it was deleted";
  }
}

TEST(KitSoundHeadless, NullOutputAdvancesVoicesWithTheFrames) {
  Harness h;
  ASSERT_EQ(h.start(), 0);
  EXPECT_EQ(KitIsAudioDeviceOpen(), 0);
  int se = g_se_handles[SE_REFUSE];
  ASSERT_NE(se, -1);
  KitSoundInfo i;
  ASSERT_TRUE(KitGetSoundInfo(se, &i));
  KitPlaySound(se, KIT_PLAY_BACKGROUND, 1);
  // 735 output frames go by per presented frame.
  int64_t output_frames = i.length * 44100 / i.rate;
  int frames = static_cast<int>(output_frames / 735);
  h.run_frames(frames - 1);
  EXPECT_EQ(KitIsSoundPlaying(se), 1);
  h.run_frames(2);
  EXPECT_EQ(KitIsSoundPlaying(se), 0);
}

// The game's own path: each stage of a game loads the theme and starts it
// at its next start position; for a second after, every frame's output
// sounds and the theme plays on from that position. From the loose data,
// and with the theme packed into music2.dat, compressed: the kit's thread
// then opens it, the load having read only its start.
TEST(KitSoundHeadless, EachStageStartsTheMainThemeAtItsPositionAndItPlays) {
  const int64_t starts[] = {0, 1100000, 3303800, 4402000, 5525500};
  const fs::path packed = fs::temp_directory_path() / ("ckzx-packed-theme-" + std::to_string(::getpid()));
  fs::create_directories(packed);
  for (const auto& entry : fs::directory_iterator(stand_in_data_dir()))
    if (entry.is_directory() && entry.path().filename() != "music2")
      fs::create_directory_symlink(entry.path(), packed / entry.path().filename());
  ArchiveWriteOptions options;
  options.key_string = CKZX_ARCHIVE_KEY;
  ArchiveMemberIn theme;
  theme.path = "QK_main.ogg";
  theme.data = read_bytes(data_file("music2\\QK_main.ogg"));
  theme.compress = 1;
  write_bytes((packed / "music2.dat").string(), build_archive({theme}, options));
  for (const std::string& data : {stand_in_data_dir(), packed.string()}) {
    Harness h(data);
    ASSERT_EQ(h.start(), 0) << data;
    MemberStart theme_start;
    int64_t size = 0;
    EXPECT_EQ(open_compressed_member_start("music2\\QK_main.ogg", &theme_start, &size), data == packed.string() ? 1 : 0)
        << data << ": the theme is a compressed member, or none";
    close_member_start(&theme_start);
    g_stage = 5;  // a stage of the generic controller, flying empty
    start_stage(-1, 1);
    for (int64_t start : starts) {
      const std::string what = data + ", start " + std::to_string(start);
      if (start != 0) start_stage(g_stage_controller_slot, 0);  // the next stage of the game
      ASSERT_TRUE(h.run_until(5, [] { return KitIsSoundPlaying(g_music_handles[0]) == 1; })) << what;
      // The theme's first load is checked on the kit's thread; it waits at its
      // start position until then.
      KitWaitForSoundChecks();
      KitSoundInfo i;
      ASSERT_TRUE(KitGetSoundInfo(g_music_handles[0], &i));
      EXPECT_EQ(i.rate, 44100);
      EXPECT_EQ(i.checked, 1) << what;
      EXPECT_NEAR(i.position, start, i.rate / 30) << what;
      int quiet_frames = 0;
      for (int frame = 0; frame < 60; ++frame) {
        h.run_frames(1);
        quiet_frames += KitGetLastMixPeak() == 0 ? 1 : 0;
      }
      EXPECT_EQ(quiet_frames, 0) << what;
      ASSERT_TRUE(KitGetSoundInfo(g_music_handles[0], &i));
      EXPECT_NEAR(i.position, start + i.rate, i.rate / 30) << what;  // a second on
    }
  }
  fs::remove_all(packed);
}
// The stand-in main theme with its last page's granule position set to 2^60
// (its checksum set again): its headers and pages are good, so it loads,
// but its check finds it bad. Played by two stages in turn, it is named once
// on standard error, as a file that fails to load is.
void play_two_stages_with_a_main_theme_found_bad() {
  Harness h;
  std::string theme = read_bytes(stand_in_data_dir() + "/music2/QK_main.ogg");
  size_t last = 0;
  for (size_t at = 0; at + 27 <= theme.size() && theme.compare(at, 4, "OggS") == 0;) {
    last = at;
    const size_t segments = static_cast<unsigned char>(theme[at + 26]);
    size_t body = 0;
    for (size_t i = 0; i < segments && at + 27 + i < theme.size(); ++i) body += static_cast<unsigned char>(theme[at + 27 + i]);
    at += 27 + segments + body;
  }
  if (last == 0) std::exit(2);
  for (int i = 0; i < 8; ++i) theme[last + 6 + i] = static_cast<char>(i == 7 ? 0x10 : 0);  // 2^60
  ogg_fixture::set_checksums(&theme);
  // The data folders are linked into the game's folder: music2 becomes a
  // copy holding the changed theme.
  const fs::path music = fs::path(h.work_dir) / "music2";
  fs::remove(music);
  fs::copy(stand_in_data_dir() + "/music2", music);
  write_bytes((music / "QK_main.ogg").string(), theme);
  if (h.start() != 0) std::exit(3);
  g_stage = 5;  // a stage of the generic controller, flying empty
  start_stage(-1, 1);
  int previous = -1;
  for (int stage = 0; stage < 2; ++stage) {
    if (stage > 0) start_stage(g_stage_controller_slot, 0);
    h.run_frames(5);
    if (g_music_handles[0] == -1 || g_music_handles[0] == previous) std::exit(4);  // loaded anew
    previous = g_music_handles[0];
    KitWaitForSoundChecks();
    for (int frame = 0; frame < 10; ++frame) {
      h.run_frames(1);
      if (KitGetLastMixPeak() != 0) std::exit(5);
    }
  }
}

TEST(KitSoundHeadlessDeathTest, MusicFileFoundBadByItsCheckIsNamedOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // the kit's checking thread runs
  EXPECT_EXIT(
      {
        play_two_stages_with_a_main_theme_found_bad();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0),
      "^[^\n]*: cannot load music2/QK_main\\.ogg \\(not a usable WAV or Ogg Vorbis sound\\); "
      "the game goes on without it\n$");
}


// Runs a program with its standard error in a file; its exit status, or -1
// when it has not ended within `seconds` (it is killed).
int run_program(const std::vector<std::string>& args, const std::string& error_file, int seconds) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, error_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -2;
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Programs that end while the kit's thread still reads long tracks (tools
// and tests return from main or call exit, with or without shutting the kit
// down, in exit handlers and static destructors too): each ends within
// seconds, with status 0 and nothing on standard error (a sanitizer build
// reports any use of the file layer after its end, or a data race). Each
// track is 8 MB: the good start and end of a file, with zeros between that
// the thread reads before it finds them; loose, and packed plain.
TEST(KitSoundEnding, ProgramsEndPromptlyHoweverTheyShutTheKitDown) {
  const fs::path dir = fs::temp_directory_path() / ("ckzx-kit-ending-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string chord = ogg_fixture::noisy_chord(5 * 44100);
  const std::string track = chord + std::string(8 << 20, '\0') + chord.substr(chord.rfind("OggS"));
  write_bytes((dir / "track.ogg").string(), track);
  ArchiveWriteOptions options;
  options.key_string = CKZX_ARCHIVE_KEY;
  options.compress = false;
  write_bytes((dir / "packed.dat").string(), build_archive({{"track.ogg", track}}, options));
  const std::string errors = (dir / "stderr.txt").string();
  for (const char* how : {"exit", "return", "atexit-exit", "atexit-return", "static-exit", "static-return", "twice"}) {
    for (const char* file : {"track.ogg", "packed/track.ogg"}) {
      const std::string what = std::string(how) + ", " + file;
      EXPECT_EQ(run_program({KIT_ENDING_PROGRAM, how, (dir / file).string()}, errors, 20), 0) << what;
      EXPECT_EQ(read_bytes(errors), "") << what;
    }
  }
  fs::remove_all(dir);
}
}  // namespace

namespace {
// The window backend with SDL's dummy video and audio drivers: a real audio
// device whose callback does the mixing, without a display or sound card.
class KitSoundDevice : public ::testing::Test {
 protected:
  void start(const char* audio_driver) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", audio_driver, 1);
    KitSetBackend(KIT_BACKEND_WINDOW);
    started_ = KitInit() == 0;
  }
  void TearDown() override {
    if (started_) KitShutdown();
    KitSetBackend(KIT_BACKEND_HEADLESS);
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
    if (sound_ != -1) KitDeleteSound(sound_);
  }
  int64_t position() {
    KitSoundInfo i;
    EXPECT_TRUE(KitGetSoundInfo(sound_, &i));
    return i.position;
  }
  void play_engine_loop() {
    KitSetSoundLoadMode(KIT_SOUND_DECODED);
    sound_ = KitLoadSound(data_file("sound2\\mecha29_c_skyrover.wav").c_str(), 3);
    ASSERT_NE(sound_, -1);
    KitPlaySound(sound_, KIT_PLAY_LOOP, 1);
  }
  bool started_ = false;
  int sound_ = -1;
};

TEST_F(KitSoundDevice, CallbackMixesWhileTheDeviceIsOpen) {
  start("dummy");
  if (!started_) GTEST_SKIP() << "SDL's dummy video driver is not available";
  ASSERT_EQ(KitIsAudioDeviceOpen(), 1);
  play_engine_loop();
  // No frame is presented: only the device's callback can move the voice.
  bool moved = false;
  for (int i = 0; i < 500 && !moved; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    moved = position() > 0;
  }
  EXPECT_TRUE(moved);
  KitShutdown();
  started_ = false;
  EXPECT_EQ(KitIsAudioDeviceOpen(), 0);
  EXPECT_EQ(KitIsSoundPlaying(sound_), 0);
}

TEST_F(KitSoundDevice, NoAudioDeviceFallsBackToTheNullOutput) {
  start("no-such-driver");
  if (!started_) GTEST_SKIP() << "SDL's dummy video driver is not available";
  EXPECT_EQ(KitIsAudioDeviceOpen(), 0);
  play_engine_loop();
  KitPresentFrame();
  KitPresentFrame();
  EXPECT_EQ(position(), 2 * 735 * 22050 / 44100);
}
}  // namespace
