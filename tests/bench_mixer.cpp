// The mixer's cost per second of audio with 16 voices: all decoded effects,
// and the usual game mix of one streamed music track with 15 effects; and
// per frame of a looping track, the stand-in main theme against a tiny one.
#include <benchmark/benchmark.h>

#include <algorithm>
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
}  // namespace
