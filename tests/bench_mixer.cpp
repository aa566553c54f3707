// The mixer's cost per second of audio with 16 voices: all decoded effects,
// and the usual game mix of one streamed music track with 15 effects; per
// frame of a looping track, the stand-in main theme against a tiny one; the
// worst frame around the start of a long track, and how soon the last of
// quick track changes sounds; the load frame of a long track packed plain
// and compressed, and how long the game's thread opens a small file while
// the kit's thread reads long tracks; the load and the frames of a file of
// thousands of tiny links; and the load frame of a track whose comments
// carry a picture of 3 MB, loose and compressed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "kit/kit.h"
#include "tests/support/harness.h"
#include "tools/support/archive_writer.h"
#include "tools/support/ogg_encode.h"

#include <vorbis/vorbisfile.h>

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

// Four minutes of stereo at 44.1 kHz, made once: a chord over a moving
// tone with noise, so that it encodes at about 160 kbps as music does (about
// 5 MB), not to the few hundred kilobytes of pure tones.
const std::string& long_track_bytes() {
  static const std::string bytes = encode_ogg_vorbis(2, 44100, 0.5f, 7, 240 * 44100, [](int frame, int channel) {
    const double t = frame / 44100.0;
    uint32_t h = static_cast<uint32_t>(frame) * 2654435761u ^ static_cast<uint32_t>(channel + 1) * 2246822519u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    const double noise = h / 4294967296.0 - 0.5;
    const double step = 1 + (static_cast<int>(t * 2) % 4) * 0.125;
    return static_cast<float>(0.15 * std::sin(2 * M_PI * (220 + 110 * channel) * t) +
                              0.1 * std::sin(2 * M_PI * (330 + 20 * std::sin(t)) * t) +
                              0.08 * std::sin(2 * M_PI * 523.25 * step * t) + 0.12 * noise);
  });
  return bytes;
}

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Drops the old track and loads, places and starts the new one, as a stage
// start does with the main theme; the new handle.
int start_track_as_a_stage_does(int old, const std::string& path) {
  KitDeleteSound(old);
  KitSetSoundLoadMode(KIT_SOUND_STREAMED);
  const int music = KitLoadSound(path.c_str(), 3);
  KitSetSoundPosition(music, 0);
  KitSetSoundLoopStart(music, 23776);
  KitPlaySound(music, KIT_PLAY_LOOP, 0);
  return music;
}

// The frames around a track's start as the game runs them, paced at 60
// frames a second: the frame that drops the previous track and loads, places
// and starts the new one (as a boss's theme or the main theme at a stage
// start begins), every frame until the track sounds (its file checked, the
// frame in which its voice starts included), and five more, each mixing a
// frame of output. The time reported is the worst of those frames, the mean
// over the starts; the counters give the worst over every start, the mean
// load frame, the mean frame in which the track began to sound and the mean
// number of frames it waited. `again`: the track was loaded before in the run
// (the main theme at every stage start but the first); otherwise each start
// loads a file never seen in the run.
void track_start_frames(benchmark::State& state, bool again) {
  const std::string dir = std::filesystem::temp_directory_path().string();
  std::vector<int16_t> block(735 * 2);
  std::vector<std::string> written;
  int music = -1;
  int started = 0;
  double worst_of_all = 0, load_sum = 0, sounding_sum = 0, waited_sum = 0;
  using Clock = std::chrono::steady_clock;
  const auto frame_time = std::chrono::microseconds(16667);
  for (auto _ : state) {
    // Untimed: the file to load, and the previous start's check finished.
    std::string path = dir + "/ckzx-bench-track-" + std::to_string(again ? 0 : started) + ".ogg";
    if (!again || started == 0) {
      write_file(path, long_track_bytes());
      written.push_back(path);
    }
    KitWaitForSoundChecks();
    ++started;
    double worst = 0;
    int after_sound = -1;
    auto deadline = Clock::now();
    for (int frame = 0; frame < 1200 && after_sound < 5; ++frame) {
      std::this_thread::sleep_until(deadline);
      deadline += frame_time;
      auto begin = Clock::now();
      if (frame == 0) music = start_track_as_a_stage_does(music, path);
      const int peak = KitMixSound(block.data(), 735);
      const double took = std::chrono::duration<double>(Clock::now() - begin).count();
      benchmark::DoNotOptimize(peak);
      worst = std::max(worst, took);
      if (frame == 0) load_sum += took;
      if (after_sound >= 0) {
        ++after_sound;
      } else if (peak > 0) {
        after_sound = 0;
        sounding_sum += took;
        waited_sum += frame;
      }
    }
    if (after_sound < 0) state.SkipWithError("the track never sounded");
    worst_of_all = std::max(worst_of_all, worst);
    state.SetIterationTime(worst);
  }
  if (music == -1) state.SkipWithError("the long track did not load");
  state.counters["worst_ms"] = worst_of_all * 1000;
  state.counters["load_frame_ms"] = load_sum * 1000 / started;
  state.counters["sounding_frame_ms"] = sounding_sum * 1000 / started;
  state.counters["frames_waited"] = waited_sum / started;
  state.counters["file_MB"] = long_track_bytes().size() / 1e6;
  state.SetLabel("worst frame around a start");
  KitDeleteSound(music);
  KitWaitForSoundChecks();
  for (const std::string& p : written) std::remove(p.c_str());
}

void BM_FramesAtAStartOfANewTrack(benchmark::State& state) { track_start_frames(state, false); }
BENCHMARK(BM_FramesAtAStartOfANewTrack)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_FramesAtAStartOfATrackLoadedBefore(benchmark::State& state) { track_start_frames(state, true); }
BENCHMARK(BM_FramesAtAStartOfATrackLoadedBefore)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// Quick changes of track, as in the music room the first time each plays:
// seven tracks never seen in the run are loaded, started and deleted one
// frame after another, then an eighth is loaded and started. The time
// reported runs from the eighth's load to the first frame it sounds in.
void BM_LastOfEightQuickTrackChanges(benchmark::State& state) {
  const std::string dir = std::filesystem::temp_directory_path().string();
  std::vector<int16_t> block(735 * 2);
  using Clock = std::chrono::steady_clock;
  const auto frame_time = std::chrono::microseconds(16667);
  int round = 0;
  for (auto _ : state) {
    std::vector<std::string> paths;
    for (int i = 0; i < 8; ++i) {
      paths.push_back(dir + "/ckzx-bench-change-" + std::to_string(round) + "-" + std::to_string(i) + ".ogg");
      write_file(paths.back(), long_track_bytes());
    }
    ++round;
    KitWaitForSoundChecks();
    int music = -1;
    auto deadline = Clock::now();
    Clock::time_point last_load;
    bool heard = false;
    for (int frame = 0; frame < 1200 && !heard; ++frame) {
      std::this_thread::sleep_until(deadline);
      deadline += frame_time;
      if (frame < 8) {
        KitDeleteSound(music);
        KitSetSoundLoadMode(KIT_SOUND_STREAMED);
        if (frame == 7) last_load = Clock::now();
        music = KitLoadSound(paths[static_cast<size_t>(frame)].c_str(), 3);
        KitPlaySound(music, KIT_PLAY_LOOP, 1);
      }
      heard = frame >= 7 && KitMixSound(block.data(), 735) > 0;
      if (frame < 7) KitMixSound(block.data(), 735);
    }
    if (!heard) state.SkipWithError("the last track never sounded");
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - last_load).count());
    KitDeleteSound(music);
    KitWaitForSoundChecks();
    for (const std::string& p : paths) std::remove(p.c_str());
  }
  state.SetLabel("from the last load to its sound");
}
BENCHMARK(BM_LastOfEightQuickTrackChanges)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// A track packed into an archive "music.dat" of its own folder, as
// `music/track.ogg`, stored plain or compressed (music is barely smaller so,
// but a player's own archives may store it so). Compressing megabytes takes
// the archive writer a while (5 MB a quarter of a minute), so the archives
// are kept in the temporary folder between runs, named by the track and its
// size. The path the game would load.
std::string packed_track(const std::string& name, const std::string& bytes, bool compressed) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("ckzx-bench-" + name + "-" + std::to_string(bytes.size()) + (compressed ? "-lz" : "-plain"));
  const std::filesystem::path archive = dir / "music.dat";
  if (!std::filesystem::exists(archive)) {
    std::filesystem::create_directories(dir);
    ArchiveWriteOptions options;
    options.key_string = CKZX_ARCHIVE_KEY;
    ArchiveMemberIn member;
    member.path = "track.ogg";
    member.data = bytes;
    member.compress = compressed ? 1 : 0;
    write_file((dir / "music.tmp").string(), build_archive({member}, options));
    std::filesystem::rename(dir / "music.tmp", archive);
  }
  KitSetArchiveKey(CKZX_ARCHIVE_KEY);
  KitSetArchiveExtension("dat");
  return (dir / "music" / "track.ogg").string();
}

std::string packed_long_track(bool compressed) { return packed_track("packed", long_track_bytes(), compressed); }

// The frames that load a track as a stage start loads the main theme (drops
// the old track; loads, places and starts the new one), its file checked
// outside the timing. The first load of a packed track also reads the
// archive's table: the counters give the median and the worst.
void load_frames(benchmark::State& state, const std::string& path) {
  using Clock = std::chrono::steady_clock;
  int music = -1;
  std::vector<double> times;
  for (auto _ : state) {
    auto begin = Clock::now();
    music = start_track_as_a_stage_does(music, path);
    const double took = std::chrono::duration<double>(Clock::now() - begin).count();
    times.push_back(took);
    state.SetIterationTime(took);
    KitWaitForSoundChecks();
  }
  if (music == -1) state.SkipWithError("the track did not load");
  KitSoundInfo info;
  state.counters["checked"] = KitGetSoundInfo(music, &info) ? info.checked : 0;
  std::sort(times.begin(), times.end());
  state.counters["median_ms"] = times[times.size() / 2] * 1000;
  state.counters["worst_ms"] = times.back() * 1000;
  state.SetLabel("per load");
  KitDeleteSound(music);
}

void load_frame_from_archive(benchmark::State& state, bool compressed) {
  load_frames(state, packed_long_track(compressed));
}

void BM_LoadFrameOfLongTrackFromPlainMember(benchmark::State& state) { load_frame_from_archive(state, false); }
BENCHMARK(BM_LoadFrameOfLongTrackFromPlainMember)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_LoadFrameOfLongTrackFromCompressedMember(benchmark::State& state) { load_frame_from_archive(state, true); }
BENCHMARK(BM_LoadFrameOfLongTrackFromCompressedMember)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// The game's thread opens, reads and closes a small member of another
// archive (64 KB, compressed, as an image is) one after another for 60 ms:
// `reading` with four long tracks just loaded from the packed archive, so
// that the kit's thread reads them (plain, then compressed), else with the
// kit idle. The time reported is the worst open of the run; the counters
// give the median and the 99th percentile over every run.
void open_while_the_kit_reads(benchmark::State& state, bool reading) {
  const std::string tracks[] = {packed_long_track(false), packed_long_track(true)};
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "ckzx-bench-small";
  std::filesystem::create_directories(dir);
  ArchiveWriteOptions options;
  options.key_string = CKZX_ARCHIVE_KEY;
  options.compress = true;
  std::string picture;
  for (int i = 0; picture.size() < 65536; ++i) picture += "a row of a picture " + std::to_string(i % 97) + "; ";
  write_file((dir / "image.dat").string(), build_archive({{"small.bmp", picture}}, options));
  const std::string small = (dir / "image" / "small.bmp").string();
  using Clock = std::chrono::steady_clock;
  std::vector<double> all;
  std::vector<int> music;
  std::vector<char> buffer(picture.size());
  int round = 0;
  for (auto _ : state) {
    for (int h : music) KitDeleteSound(h);
    music.clear();
    KitWaitForSoundChecks();
    KitSetSoundLoadMode(KIT_SOUND_STREAMED);
    if (reading)
      for (int i = 0; i < 4; ++i) music.push_back(KitLoadSound(tracks[(round + i) % 2].c_str(), 3));
    ++round;
    double worst = 0;
    const auto end = Clock::now() + std::chrono::milliseconds(60);
    while (Clock::now() < end) {
      auto begin = Clock::now();
      int file = KitOpenFile(small.c_str());
      benchmark::DoNotOptimize(KitReadFile(file, buffer.data(), static_cast<int>(buffer.size())));
      KitCloseFile(file);
      const double took = std::chrono::duration<double>(Clock::now() - begin).count();
      all.push_back(took);
      worst = std::max(worst, took);
    }
    state.SetIterationTime(worst);
  }
  for (int h : music) KitDeleteSound(h);
  KitWaitForSoundChecks();
  std::sort(all.begin(), all.end());
  state.counters["median_ms"] = all[all.size() / 2] * 1000;
  state.counters["p99_ms"] = all[all.size() * 99 / 100] * 1000;
  state.counters["opens"] = static_cast<double>(all.size());
  state.SetLabel("worst open of a small member in 60 ms");
}

void BM_OpenOfASmallMemberWhileIdle(benchmark::State& state) { open_while_the_kit_reads(state, false); }
BENCHMARK(BM_OpenOfASmallMemberWhileIdle)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_OpenOfASmallMemberWhileTheKitReads(benchmark::State& state) { open_while_the_kit_reads(state, true); }
BENCHMARK(BM_OpenOfASmallMemberWhileTheKitReads)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// A valid file of 2,000 links of 10 samples each, made once: far more links
// than music has, each a new decoder setup for whoever reads across it.
const std::string& many_links_path() {
  static const std::string path = [] {
    std::string bytes;
    for (int link = 0; link < 2000; ++link)
      bytes += encode_ogg_vorbis(2, 44100, 0.4f, link + 1, 10, [](int frame, int) {
        return static_cast<float>(0.3 * std::sin(frame * 0.3));
      });
    std::string p = (std::filesystem::temp_directory_path() / "ckzx-bench-many-links.ogg").string();
    write_file(p, bytes);
    return p;
  }();
  return path;
}

// The frame that loads the many-link file as the main theme is loaded
// (placed, looping from 0, started), its file checked outside the timing.
void BM_LoadFrameOfManyLinkTrack(benchmark::State& state) {
  const std::string& path = many_links_path();
  using Clock = std::chrono::steady_clock;
  int refused = 0;
  for (auto _ : state) {
    auto begin = Clock::now();
    KitSetSoundLoadMode(KIT_SOUND_STREAMED);
    int music = KitLoadSound(path.c_str(), 3);
    KitSetSoundPosition(music, 0);
    KitPlaySound(music, KIT_PLAY_LOOP, 1);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
    refused += music == -1 ? 1 : 0;
    KitWaitForSoundChecks();
    KitDeleteSound(music);
  }
  state.counters["refused"] = refused;
  state.SetLabel("per load");
}
BENCHMARK(BM_LoadFrameOfManyLinkTrack)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// Frames of output (735 frames each) of the many-link file looping once its
// file is checked: the median is the reported time, the counters the 90th
// percentile and the worst (nothing to mix when the file is refused).
void BM_MixFrameOfManyLinkTrack(benchmark::State& state) {
  KitSetSoundLoadMode(KIT_SOUND_STREAMED);
  int music = KitLoadSound(many_links_path().c_str(), 3);
  KitWaitForSoundChecks();
  KitPlaySound(music, KIT_PLAY_LOOP, 1);
  std::vector<int16_t> block(735 * 2);
  std::vector<double> times;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    auto begin = Clock::now();
    benchmark::DoNotOptimize(KitMixSound(block.data(), 735));
    double took = std::chrono::duration<double>(Clock::now() - begin).count();
    times.push_back(took);
    state.SetIterationTime(took);
  }
  std::sort(times.begin(), times.end());
  if (!times.empty()) {
    state.counters["median_ms"] = times[times.size() / 2] * 1000;
    state.counters["p90_ms"] = times[times.size() * 9 / 10] * 1000;
    state.counters["worst_ms"] = times.back() * 1000;
  }
  state.counters["loaded"] = music != -1 ? 1 : 0;
  KitSoundInfo info;
  state.counters["checked"] = KitGetSoundInfo(music, &info) ? info.checked : 0;
  state.SetLabel("per frame");
  KitDeleteSound(music);
}
BENCHMARK(BM_MixFrameOfManyLinkTrack)->UseManualTime()->Iterations(120)->Unit(benchmark::kMicrosecond);

// A 20 s track whose comments carry a picture of 3 MB (base64 text, as a
// picture in a comment is), about 4.5 MB in all, made once: its headers are
// most of the file. Loose in the temporary folder, or packed compressed.
std::string picture_track(bool packed) {
  static const std::string bytes = [] {
    std::string picture(3 << 20, 'A');
    uint32_t x = 12345;
    const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (char& c : picture) {
      x = x * 1103515245u + 12345u;
      c = digits[x >> 26];
    }
    return encode_ogg_vorbis(2, 44100, 0.5f, 9, 20 * 44100, [](int frame, int channel) {
      return static_cast<float>(0.2 * std::sin(frame * 0.05 * (channel + 1)));
    }, "METADATA_BLOCK_PICTURE=" + picture);
  }();
  if (packed) return packed_track("picture", bytes, true);
  const std::filesystem::path loose = std::filesystem::temp_directory_path() /
                                      ("ckzx-bench-picture-" + std::to_string(bytes.size()) + ".ogg");
  if (!std::filesystem::exists(loose)) write_file(loose.string(), bytes);
  return loose.string();
}

// The frames that load the picture track, and what libvorbisfile's own
// open of the loose file takes.
void load_frame_of_picture_track(benchmark::State& state, bool packed) {
  load_frames(state, picture_track(packed));
  const std::string loose = picture_track(false);
  auto begin = std::chrono::steady_clock::now();
  OggVorbis_File vf;
  if (ov_fopen(loose.c_str(), &vf) == 0) ov_clear(&vf);
  state.counters["vorbisfile_open_ms"] =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() * 1000;
}

void BM_LoadFrameOfPictureTrack(benchmark::State& state) { load_frame_of_picture_track(state, false); }
BENCHMARK(BM_LoadFrameOfPictureTrack)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_LoadFrameOfPictureTrackFromCompressedMember(benchmark::State& state) { load_frame_of_picture_track(state, true); }
BENCHMARK(BM_LoadFrameOfPictureTrackFromCompressedMember)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
}  // namespace
