// WAV sound effects.
#include "tests/fuzz/fuzz_sound_common.h"

// Writes each input as a WAV file, loads it decoded as the game loads its effects, and plays and
// mixes any sound that loads.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::enter_scratch_dir("wav");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int sound = fuzz::load_sound_file("effect.wav", data, size, KIT_SOUND_DECODED);
  if (sound != -1) fuzz::play_and_mix(sound);
  return 0;
}
