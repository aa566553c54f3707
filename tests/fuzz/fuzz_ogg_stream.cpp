// Ogg Vorbis streamed (the music's load mode): decoded while it plays, so a
// file the decoded loader refuses must be refused here too, at the load or
// by the check that follows it, and one both take has one length in both.
// Seeds over 64 KB take the path of long files: their start and last page
// read at the load, the rest on the kit's thread.
#include "tests/fuzz/fuzz_sound_common.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::enter_scratch_dir("ogg-stream");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> file = fuzz::with_page_checksums(data, size);
  int sound = fuzz::load_sound_file("track.ogg", file.data(), file.size(), KIT_SOUND_STREAMED);
  if (sound == -1) return 0;
  // The load looks at the headers and first packets; the rest is checked on
  // the kit's thread, and a file found bad there never sounds.
  KitWaitForSoundChecks();
  KitSoundInfo info;
  fuzz::check(KitGetSoundInfo(sound, &info) && info.checked != 0, "a streamed file is checked");
  int decoded = fuzz::load_sound_file("track.ogg", file.data(), file.size(), KIT_SOUND_DECODED);
  if (info.checked == 1) {
    fuzz::check(decoded != -1, "a file the streamed check passes is one the decoded loader takes");
    KitSoundInfo decoded_info;
    fuzz::check(KitGetSoundInfo(decoded, &decoded_info) && decoded_info.length == info.length,
                "a file taken in both modes has the same length in both");
  }
  KitDeleteSound(decoded);
  fuzz::play_and_mix(sound, info.checked == -1);
  return 0;
}
