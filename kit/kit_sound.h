// Kit sound: WAV effects and Ogg Vorbis music, each loaded with several
// voices ("buffers") so one sound can overlap itself. Volumes 0..255 map to
// an attenuation of 10 x log10(v / 255) dB; 0 is silence.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Play modes. Once and background both return at once; loop plays until
// stopped, jumping back to the loop start at the end.
enum KitPlayMode { KIT_PLAY_ONCE = 0, KIT_PLAY_BACKGROUND = 1, KIT_PLAY_LOOP = 3 };
// Load modes: decode the whole file at load, or keep the compressed file
// image in memory and decode while playing (Ogg only; WAV is always decoded).
enum KitSoundLoadMode { KIT_SOUND_DECODED = 0, KIT_SOUND_STREAMED = 2 };

void KitSetSoundLoadMode(int mode);
int KitLoadSound(const char* path, int buffers);   // handle, or -1
void KitDeleteSound(int sound);
// rewind 1 starts from the beginning (or from a position set since the last
// play); 0 starts from where the sound last stopped. 0 ok, -1 bad handle.
int KitPlaySound(int sound, int mode, int rewind);
void KitStopSound(int sound);
int KitIsSoundPlaying(int sound);                  // 1 playing, 0 not, -1 bad handle
void KitSetSoundVolume(int sound, int volume);     // 0..255, clamped
// Play position in samples of the file's own rate (a chained Ogg file's
// links one after another, each at its own rate); the next play starts
// there, and a playing sound jumps there. Past the end means 0.
void KitSetSoundPosition(int sound, int64_t sample);
// Where a looping sound goes back to, in milliseconds from the start of the
// file (through every link of a chain). Past the end means 0.
void KitSetSoundLoopStart(int sound, int64_t ms);

// Harness and benchmark hooks (not platform services): the game never calls
// these.
struct KitSoundInfo {
  std::string path;       // as passed to KitLoadSound
  int rate = 0;           // the file's sample rate (a chain's first link's)
  int64_t length = 0;     // samples, every link of a chain (streamed: 0 until found good)
  int streamed = 0;       // 1 when decoded while playing
  int buffers = 0;
  int volume = 255;
  int64_t loop_start = 0; // samples
  int64_t position = 0;   // samples: the most recent voice, or the next start
  int playing_voices = 0;
  int64_t seeks = 0;      // streamed: decoder seeks since the load
  int checked = 1;        // streamed: 1 file found good, 0 not checked yet, -1 found bad
};
bool KitGetSoundInfo(int sound, KitSoundInfo* info);
struct KitSoundStart {
  int sound;
  int mode;
};
// Every successful KitPlaySound since the last clear, in order.
const std::vector<KitSoundStart>& KitGetSoundStarts();
void KitClearSoundStarts();
// 1 while an audio device is open (window backend with a device); 0 when
// the null output advances the voices at each presented frame.
int KitIsAudioDeviceOpen();
// Mixes frames of 16-bit stereo at the output rate, advancing every voice,
// as the device callback does. Returns the peak absolute sample.
int KitMixSound(int16_t* out, int frames);
int KitGetSoundOutputRate();                       // 44100
// Peak absolute sample of the last block mixed (device or null output).
int KitGetLastMixPeak();
// A streamed file is checked (read whole and decoded through once) on a kit
// thread after its load; its voices start once it is found good. Waits until
// every file loaded so far has been checked.
void KitWaitForSoundChecks();
// 1 keeps the checks from decoding until 0 is given (tests of the time
// before a verdict); files are still read and their pages walked, and a
// verdict kept from an earlier load of the same file still comes. The wait
// above then waits for those only.
void KitHoldSoundChecks(int hold);
// The next count seeks of streamed voices fail, as in a file that cannot be
// read (tests of what a voice does then).
void KitFailNextSoundSeeks(int count);
