// The sound targets: the input becomes a sound file, loaded in the given
// mode as the game loads its effects (decoded) and its music (streamed), and
// when it loads, played looping from a loop start and a set position and
// mixed for a bounded time.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "kit/kit.h"
#include "tests/fuzz/fuzz_support.h"
#include "tools/support/ogg_encode.h"

namespace fuzz {

// Sets the checksum of every whole page the input starts with, so that
// mutated pages reach the decoder instead of stopping at the page check.
inline std::vector<uint8_t> with_page_checksums(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  set_ogg_page_checksums(bytes.data(), bytes.size());
  return bytes;
}

inline int load_sound_file(const char* name, const uint8_t* data, size_t size, int mode) {
  write_bytes(name, data, size);
  KitSetSoundLoadMode(mode);
  return KitLoadSound(name, 3);
}

// silent: the sound's file was found bad, and it must never sound.
inline void play_and_mix(int sound, bool silent = false) {
  std::vector<int16_t> out(2 * 4410);
  auto mix = [&] { check(KitMixSound(out.data(), 4410) == 0 || !silent, "a file found bad stays silent"); };
  KitSoundInfo info;
  check(KitGetSoundInfo(sound, &info), "a loaded sound has its info");
  check(info.rate >= 8000 && info.rate <= 192000, "a loaded sound has a sane rate");
  KitSetSoundVolume(sound, 200);
  KitSetSoundLoopStart(sound, 10);
  KitPlaySound(sound, KIT_PLAY_LOOP, 1);
  KitPlaySound(sound, KIT_PLAY_BACKGROUND, 1);
  for (int i = 0; i < 10; ++i) mix();
  KitSetSoundPosition(sound, info.length / 2);
  for (int i = 0; i < 10; ++i) mix();
  KitStopSound(sound);
  KitPlaySound(sound, KIT_PLAY_ONCE, 0);
  for (int i = 0; i < 5; ++i) mix();
  KitDeleteSound(sound);
}

}  // namespace fuzz
