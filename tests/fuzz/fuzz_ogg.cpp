// Ogg Vorbis decoded whole at load (the effects' load mode).
#include "tests/fuzz/fuzz_sound_common.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::enter_scratch_dir("ogg");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> file = fuzz::with_page_checksums(data, size);
  int sound = fuzz::load_sound_file("track.ogg", file.data(), file.size(), KIT_SOUND_DECODED);
  if (sound != -1) fuzz::play_and_mix(sound);
  return 0;
}
