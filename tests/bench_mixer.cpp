// The mixer's cost per second of audio with 16 voices: all decoded effects,
// and the usual game mix of one streamed music track with 15 effects; per
// frame of a looping track, the stand-in main theme against a tiny one; and
// the longest frame around the start of a long track.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "tests/support/harness.h"
#include "tools/support/ogg_encode.h"

namespace {
std::string data_file(const std::string& rel) { return stand_in_data_dir() + "/" + rel; }

// Mixes one second of output in device-sized blocks.
void mix_one_second(std::vector<int16_t>* block) {
  const int rate = KitGetSoundOutputRate();
  for (int done = 0; done < rate; done += 1024) {
    int n = std::min(1024, rate - done);
    benchmark::DoNotOptimize(KitMixSound(block->data(), n));
  }
}

void BM_MixSixteenEffects(benchmark::State& state) {
  KitSetSoundLoadMode(KIT_SOUND_DECODED);
  int sound = KitLoadSound(data_file("sound2/mecha29_c_skyrover.wav").c_str(), 16);
  if (sound == -1) {
    state.SkipWithError("no stand-in data (run make-data and set CKZX_DATA)");
    return;
  }
  for (int i = 0; i < 16; ++i) KitPlaySound(sound, KIT_PLAY_LOOP, 1);
  std::vector<int16_t> block(1024 * 2);
  for (auto _ : state) mix_one_second(&block);
  state.SetLabel("per second of audio");
  KitDeleteSound(sound);
}
BENCHMARK(BM_MixSixteenEffects)->Unit(benchmark::kMicrosecond);

void BM_MixStreamedMusicAndFifteenEffects(benchmark::State& state) {
  KitSetSoundLoadMode(KIT_SOUND_STREAMED);
  int music = KitLoadSound(data_file("music/QK_BOSS14.ogg").c_str(), 3);
  KitWaitForSoundChecks();  // the track plays once its file is checked
  KitSetSoundLoadMode(KIT_SOUND_DECODED);
  int sound = KitLoadSound(data_file("sound2/mecha29_c_skyrover.wav").c_str(), 15);
  if (music == -1 || sound == -1) {
    state.SkipWithError("no stand-in data (run make-data and set CKZX_DATA)");
    return;
  }
  KitPlaySound(music, KIT_PLAY_LOOP, 1);
  for (int i = 0; i < 15; ++i) KitPlaySound(sound, KIT_PLAY_LOOP, 1);
  std::vector<int16_t> block(1024 * 2);
  for (auto _ : state) mix_one_second(&block);
  state.SetLabel("per second of audio");
  KitDeleteSound(music);
  KitDeleteSound(sound);
}
BENCHMARK(BM_MixStreamedMusicAndFifteenEffects)->Unit(benchmark::kMicrosecond);

// A chained Ogg file of two one-sample links, in the temporary folder.
std::string tiny_track() {
  std::string bytes;
  for (int serial : {1, 2})
    bytes += encode_ogg_vorbis(2, 44100, -0.1f, serial, 1, [](int, int) { return 0.5f; });
  std::string path = (std::filesystem::temp_directory_path() / "ckzx-bench-tiny.ogg").string();
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

// One frame's worth of output (735 frames at 60 frames/s) with a track
// looping as the game's music does: streamed.
void mix_frames_of_looping_track(benchmark::State& state, const std::string& path) {
  KitSetSoundLoadMode(KIT_SOUND_STREAMED);
  int music = KitLoadSound(path.c_str(), 3);
  if (music == -1) {
    state.SkipWithError("no stand-in data (run make-data and set CKZX_DATA)");
    return;
  }
  KitWaitForSoundChecks();
  KitPlaySound(music, KIT_PLAY_LOOP, 1);
  std::vector<int16_t> block(735 * 2);
  for (auto _ : state) benchmark::DoNotOptimize(KitMixSound(block.data(), 735));
  state.SetLabel("per frame");
  KitDeleteSound(music);
}

void BM_MixFrameOfLoopingMainTheme(benchmark::State& state) {
  mix_frames_of_looping_track(state, data_file("music2/QK_main.ogg"));
}
BENCHMARK(BM_MixFrameOfLoopingMainTheme)->Unit(benchmark::kMicrosecond);

void BM_MixFrameOfLoopingTinyTrack(benchmark::State& state) {
  const std::string path = tiny_track();
  mix_frames_of_looping_track(state, path);
  std::remove(path.c_str());
}
BENCHMARK(BM_MixFrameOfLoopingTinyTrack)->Unit(benchmark::kMicrosecond);

// Three minutes of stereo at 44.1 kHz, made once.
const std::string& long_track_bytes() {
  static const std::string bytes = encode_ogg_vorbis(2, 44100, 0.0f, 7, 180 * 44100, [](int frame, int channel) {
    double t = frame / 44100.0;
    return static_cast<float>(0.2 * std::sin(t * 2 * M_PI * (220 + 110 * channel)) +
                              0.1 * std::sin(t * 2 * M_PI * (330 + 20 * std::sin(t))));
  });
  return bytes;
}

// The frames around a track's start as the game runs them: the frame that
// loads, places and starts the track (as a boss's theme or the main theme at
// a stage start begins), then five more, each mixing a frame of output. The
// time reported is the longest of the six. `again`: the track was loaded
// before in the run (the main theme at every stage start but the first);
// otherwise each start loads a file never seen in the run.
void track_start_frames(benchmark::State& state, bool again) {
  const std::string dir = std::filesystem::temp_directory_path().string();
  std::vector<int16_t> block(735 * 2);
  std::vector<std::string> written;
  int music = -1;
  int started = 0;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    // Untimed: the file to load, and the previous start's check finished.
    std::string path = dir + "/ckzx-bench-track-" + std::to_string(again ? 0 : started) + ".ogg";
    if (!again || started == 0) {
      std::ofstream(path, std::ios::binary)
          .write(long_track_bytes().data(), static_cast<std::streamsize>(long_track_bytes().size()));
      written.push_back(path);
    }
    KitWaitForSoundChecks();
    ++started;
    double longest = 0;
    for (int frame = 0; frame < 6; ++frame) {
      auto begin = Clock::now();
      if (frame == 0) {
        KitDeleteSound(music);
        KitSetSoundLoadMode(KIT_SOUND_STREAMED);
        music = KitLoadSound(path.c_str(), 3);
        KitSetSoundPosition(music, 0);
        KitSetSoundLoopStart(music, 23776);
        KitPlaySound(music, KIT_PLAY_LOOP, 0);
      }
      benchmark::DoNotOptimize(KitMixSound(block.data(), 735));
      longest = std::max(longest, std::chrono::duration<double>(Clock::now() - begin).count());
    }
    state.SetIterationTime(longest);
  }
  if (music == -1) state.SkipWithError("the long track did not load");
  state.SetLabel("longest of 6 frames");
  KitDeleteSound(music);
  KitWaitForSoundChecks();
  for (const std::string& p : written) std::remove(p.c_str());
}

void BM_FramesAtAStartOfANewTrack(benchmark::State& state) { track_start_frames(state, false); }
BENCHMARK(BM_FramesAtAStartOfANewTrack)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_FramesAtAStartOfATrackLoadedBefore(benchmark::State& state) { track_start_frames(state, true); }
BENCHMARK(BM_FramesAtAStartOfATrackLoadedBefore)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
}  // namespace
