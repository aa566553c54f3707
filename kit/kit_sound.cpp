#include "kit/kit_sound.h"
#include "kit/kit_internal.h"

// First cut: silent; the sound work fills this in.
void KitSetSoundLoadMode(int) {}
int KitLoadSound(const char*, int) { return -1; }
void KitDeleteSound(int) {}
int KitPlaySound(int, int, int) { return -1; }
void KitStopSound(int) {}
int KitIsSoundPlaying(int) { return 0; }
void KitSetSoundVolume(int, int) {}
void KitSetSoundPosition(int, int64_t) {}
void KitSetSoundLoopStart(int, int64_t) {}
void kit_sound_on_present() {}
