// Kit sound: WAV effects and Ogg Vorbis music, each loaded with several
// voices ("buffers"). Volumes 0..255 map to 10 x log10(v / 255) dB.
#pragma once
#include <cstdint>

enum KitPlayMode { KIT_PLAY_ONCE = 0, KIT_PLAY_BACKGROUND = 1, KIT_PLAY_LOOP = 2 };

void KitSetSoundLoadMode(int mode);              // 0 decode at load, 2 decode while playing
int KitLoadSound(const char* path, int buffers); // handle, or -1
void KitDeleteSound(int sound);
int KitPlaySound(int sound, int mode, int rewind);
void KitStopSound(int sound);
int KitIsSoundPlaying(int sound);
void KitSetSoundVolume(int sound, int volume);
void KitSetSoundPosition(int sound, int64_t sample);
void KitSetSoundLoopStart(int sound, int64_t sample);
