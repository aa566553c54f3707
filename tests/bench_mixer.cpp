// The mixer's cost per second of audio with 16 voices: all decoded effects,
// and the usual game mix of one streamed music track with 15 effects.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "tests/support/harness.h"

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
}  // namespace
