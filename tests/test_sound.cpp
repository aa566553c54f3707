// Sound effects and music as the game uses them: the effect table, the
// on-screen test, the music types, the heard flags, the fade and the volume
// panel.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "frame/game_state.h"
#include "frame/input.h"
#include "frame/main_loop.h"
#include "frame/reset.h"
#include "frame/settings.h"
#include "frame/sound.h"
#include "kit/kit.h"
#include "objects/object.h"
#include "tests/support/harness.h"

namespace {
class Sound : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(h_.start(), 0);
    g_camera_x = 0;
    g_camera_y = 0;
    g_replay_state = 0;
    for (int& f : g_music_heard) f = 0;
    KitClearSoundStarts();
  }
  // How often the handle was started since the last clear.
  static int starts_of(int handle) {
    int n = 0;
    for (const KitSoundStart& s : KitGetSoundStarts()) n += s.sound == handle ? 1 : 0;
    return n;
  }
  // A streamed track's length and loop start are known once its file is
  // checked on the kit's thread.
  static KitSoundInfo music_info() {
    KitWaitForSoundChecks();
    KitSoundInfo i;
    EXPECT_TRUE(KitGetSoundInfo(g_music_handles[0], &i));
    return i;
  }
  Harness h_;
};

TEST_F(Sound, EffectTableLoadsTheEightyNineFilesWithThreeVoices) {
  int loaded = 0;
  for (int id = 0; id < SE_COUNT; ++id) {
    if (!g_sound_files[id]) {
      EXPECT_EQ(g_se_handles[id], -1) << id;
      continue;
    }
    KitSoundInfo i;
    ASSERT_TRUE(KitGetSoundInfo(g_se_handles[id], &i)) << g_sound_files[id];
    EXPECT_EQ(i.buffers, 3);
    EXPECT_EQ(i.streamed, 0);
    EXPECT_EQ(i.volume, g_se_volume) << "the saved effect volume applies from the start";
    ++loaded;
  }
  EXPECT_EQ(loaded, 89);
  KitSoundInfo engine;
  ASSERT_TRUE(KitGetSoundInfo(g_se_handles[SE_ENGINE_LOOP], &engine));
  EXPECT_EQ(engine.loop_start, engine.rate);  // 1000 ms
  EXPECT_GT(engine.length, engine.loop_start);
}

TEST_F(Sound, PlaySeTestsTheBoxAgainstTheCameraWindow) {
  g_camera_x = 800;
  g_camera_y = 400;
  struct Case {
    int x, y, w, h;
    bool plays;
  };
  const Case cases[] = {
      {800, 400, 16, 16, true},       // inside
      {784, 400, 16, 16, false},      // right edge on the window's left edge: x + w <= camera x
      {785, 400, 16, 16, true},       // overlapping by one unit
      {800 + 2559, 400, 16, 16, true},
      {800 + 2560, 400, 16, 16, false},
      {800, 384, 16, 16, false},      // above
      {800, 385, 16, 16, true},
      {800, 400 + 1919, 16, 16, true},
      {800, 400 + 1920, 16, 16, false},  // below
      {801, 401, 0, 0, true},         // a point inside
      {800, 401, 0, 0, false},        // a point on the edge: the tests are strict
      {-99999, 99999, -1, -1, true},  // w < 0: always
  };
  int handle = g_se_handles[SE_CURSOR];
  for (const Case& c : cases) {
    KitClearSoundStarts();
    EXPECT_EQ(play_se(SE_CURSOR, c.x, c.y, c.w, c.h), 0);
    EXPECT_EQ(starts_of(handle), c.plays ? 1 : 0) << c.x << "," << c.y << " " << c.w << "x" << c.h;
  }
  KitClearSoundStarts();
  play_se(SE_CURSOR);
  EXPECT_EQ(starts_of(handle), 1);
}

TEST_F(Sound, PlaySeIgnoresIdsWithoutAnEffect) {
  for (int id : {-1, 0, 19, 95, int(SE_COUNT), 1000, -1000}) {
    EXPECT_EQ(play_se(id), 0);
    EXPECT_EQ(play_se(id, 0, 0, 8, 8), 0);
  }
  EXPECT_TRUE(KitGetSoundStarts().empty());
}

TEST_F(Sound, PlayObjectSePlaysAndClearsTheRequest) {
  GameObject& o = g_object_pool[5];
  o.guard_sound = SE_GUARD;
  o.damage_sound = SE_DAMAGE;
  struct Case {
    int request;
    int guard_sound;
    int played;      // id, or -1 for none
    int request_after;
  };
  const Case cases[] = {
      {1, SE_GUARD, SE_GUARD, 0}, {2, SE_GUARD, SE_DAMAGE, 0}, {1, -1, -1, 0},
      {0, SE_GUARD, -1, 0},       {3, SE_GUARD, -1, 3},
  };
  for (const Case& c : cases) {
    KitClearSoundStarts();
    o.sound_request = c.request;
    o.guard_sound = c.guard_sound;
    play_object_se(5);
    EXPECT_EQ(o.sound_request, c.request_after) << c.request;
    if (c.played == -1) EXPECT_TRUE(KitGetSoundStarts().empty()) << c.request;
    else EXPECT_EQ(starts_of(g_se_handles[c.played]), 1) << c.request;
  }
  play_object_se(-1);
  play_object_se(OBJECT_POOL_SIZE);
}

TEST_F(Sound, EachMusicTypeLoadsItsTrackWithItsLoopPoint) {
  for (int type = BGM_RANKING; type <= BGM_BOSS25; ++type) {
    ASSERT_EQ(play_music(type, 0), 0) << type;
    KitSoundInfo i = music_info();
    std::string want = g_music_table[type].file;
    EXPECT_EQ(i.path, want);
    EXPECT_EQ(i.streamed, 1);
    EXPECT_EQ(i.playing_voices, 1);
    EXPECT_EQ(i.position, 0);
    int64_t loop = type >= BGM_BOSS01 ? int64_t(g_loop_points[type]) * i.rate / 1000 : 0;
    EXPECT_EQ(i.loop_start, loop) << type;
    EXPECT_EQ(KitGetSoundStarts().back().mode, KIT_PLAY_LOOP);
    EXPECT_EQ(g_music_heard[type], 1) << type;
  }
  // Played once, a track is not looped.
  play_music(BGM_BOSS23, 1);
  EXPECT_EQ(KitGetSoundStarts().back().mode, KIT_PLAY_BACKGROUND);
  // The main and bonus themes keep the track the caller loaded.
  int loaded = g_music_handles[0];
  ASSERT_EQ(play_music(BGM_MAIN, 0), 0);
  EXPECT_EQ(g_music_handles[0], loaded);
  EXPECT_EQ(KitIsSoundPlaying(loaded), 1);
  // Stop, in both forms.
  for (int stop : {BGM_STOP, BGM_NONE}) {
    play_music(BGM_BOSS01, 0);
    g_music_request = BGM_BOSS02;
    EXPECT_EQ(play_music(stop, 0), 0);
    EXPECT_EQ(KitIsSoundPlaying(g_music_handles[0]), 0);
    EXPECT_EQ(g_music_request, -1);
  }
}

TEST_F(Sound, MissingTrackFailsWithTheMusicStoppedAndTheRequestCleared) {
  play_music(BGM_BOSS01, 0);
  int old = g_music_handles[0];
  std::filesystem::remove(h_.work_dir + "/music2");  // the data folder's link
  g_music_request = BGM_RANKING;
  EXPECT_EQ(play_music(BGM_RANKING, 0), -1);
  EXPECT_EQ(g_music_handles[0], -1);
  EXPECT_EQ(KitIsSoundPlaying(old), -1);
  EXPECT_EQ(g_music_request, -1);
  EXPECT_EQ(g_music_heard[BGM_RANKING], 0);
  // The game runs on: a later track of the other folder plays.
  EXPECT_EQ(play_music(BGM_BOSS02, 0), 0);
  h_.run_frames(3);
  EXPECT_EQ(KitIsSoundPlaying(g_music_handles[0]), 1);
}

TEST_F(Sound, HeardFlagsDuringReplayPlayback) {
  g_replay_state = 21;
  play_music(BGM_RANKING, 0);
  play_music(BGM_EPILOGUE, 0);
  play_music(BGM_BOSS05, 0);
  EXPECT_EQ(g_music_heard[BGM_RANKING], 1);
  EXPECT_EQ(g_music_heard[BGM_EPILOGUE], 1);
  EXPECT_EQ(g_music_heard[BGM_BOSS05], 0);
  g_replay_state = 11;  // recording still counts
  play_music(BGM_BOSS05, 0);
  EXPECT_EQ(g_music_heard[BGM_BOSS05], 1);
}

TEST_F(Sound, RequestDuringFadeWaitsForTheFadeToEnd) {
  play_music(BGM_BOSS01, 0);
  int faded = g_music_handles[0];
  start_bgm_fade_out();
  EXPECT_EQ(play_music(BGM_BOSS02, 0), -1);
  g_music_request = BGM_BOSS02;
  int volume_seen = 255;
  // The master falls by 2 a frame; the new track starts in the first frame
  // after it reached 0, at full master level.
  for (int frame = 0; frame < 50; ++frame) {
    h_.run_frames(1);
    EXPECT_EQ(g_music_handles[0], faded) << frame;
    EXPECT_EQ(g_bgm_master, 100 - 2 * (frame + 1));
    KitSoundInfo i = music_info();
    EXPECT_LE(i.volume, volume_seen);
    volume_seen = i.volume;
  }
  EXPECT_EQ(g_bgm_master, 0);
  EXPECT_EQ(music_info().volume, 0);
  EXPECT_EQ(g_music_request, BGM_BOSS02);
  h_.run_frames(1);
  EXPECT_NE(g_music_handles[0], faded);
  EXPECT_EQ(music_info().path, g_music_table[BGM_BOSS02].file);
  EXPECT_EQ(g_bgm_master, 100);
  EXPECT_EQ(music_info().volume, g_bgm_volume);
  EXPECT_EQ(g_music_request, -1);
}

TEST_F(Sound, StopDuringFadeCancelsTheFade) {
  play_music(BGM_BOSS01, 0);
  start_bgm_fade_out();
  h_.run_frames(10);
  EXPECT_EQ(g_bgm_master, 80);
  EXPECT_EQ(play_music(BGM_NONE, 1), 0);
  EXPECT_EQ(g_bgm_master, 100);
  EXPECT_EQ(g_bgm_master_target, 100);
  h_.run_frames(1);
  EXPECT_EQ(g_bgm_master, 100);
}

TEST_F(Sound, FadeStepsByTwoAndSettlesOnItsTarget) {
  struct Case {
    int master, target, master_after, target_after;
  };
  const Case cases[] = {
      {100, 0, 98, 0}, {1, 0, 0, 0},  {3, 0, 0, 0},      {4, 0, 2, 0},
      {0, 100, 2, 100}, {99, 100, 100, 100}, {50, 50, 50, 50},
      {-3, -10, 0, 0},       // below 0 both settle at 0
      {150, 200, 100, 100},  // above the ceiling both settle at it
  };
  for (const Case& c : cases) {
    g_bgm_master = c.master;
    g_bgm_master_target = c.target;
    step_bgm_fade();
    EXPECT_EQ(g_bgm_master, c.master_after) << c.master << "->" << c.target;
    EXPECT_EQ(g_bgm_master_target, c.target_after) << c.master << "->" << c.target;
  }
}

TEST_F(Sound, MusicVolumeIsTheVolumeScaledByTheMaster) {
  play_music(BGM_BOSS01, 0);
  g_bgm_master = 50;
  apply_bgm_volume(201);
  EXPECT_EQ(music_info().volume, 100);  // 201 x 50 / 100, truncated
  g_se_volume = 77;
  apply_se_volume();
  KitSoundInfo i;
  ASSERT_TRUE(KitGetSoundInfo(g_se_handles[SE_ITEM], &i));
  EXPECT_EQ(i.volume, 77);
}

TEST_F(Sound, VolumePanelKeysChangeTheVolumesOnePerFrame) {
  g_bgm_volume = 200;
  g_se_volume = 3;
  h_.hold_key(KEY_F6, true);
  h_.hold_key(KEY_F7, true);
  h_.run_frames(100);
  h_.release_all();
  EXPECT_EQ(g_bgm_volume, 255);  // capped
  EXPECT_EQ(g_se_volume, 0);
  EXPECT_EQ(g_volume_panel_timer, 199);
  KitSoundInfo i;
  ASSERT_TRUE(KitGetSoundInfo(g_se_handles[SE_ITEM], &i));
  EXPECT_EQ(i.volume, 0);

  h_.hold_key(KEY_F5, true);
  h_.hold_key(KEY_F8, true);
  h_.run_frames(10);
  h_.release_all();
  EXPECT_EQ(g_bgm_volume, 245);
  EXPECT_EQ(g_se_volume, 10);
}

TEST_F(Sound, VolumePanelShowsForTwoHundredFramesAndSavesInTheLast) {
  std::string config = h_.work_dir + "/config.dat";
  std::filesystem::remove(config);
  g_bgm_volume = 100;
  h_.hold_key(KEY_F6, true);
  h_.run_frames(100);
  h_.release_all();
  EXPECT_EQ(g_bgm_volume, 200);
  // A change cancels a running fade.
  g_bgm_master_target = 0;
  h_.hold_key(KEY_F6, true);
  h_.run_frames(1);
  h_.release_all();
  EXPECT_EQ(g_bgm_master, 100);
  EXPECT_EQ(g_bgm_master_target, 100);
  h_.run_frames(198);
  EXPECT_EQ(g_volume_panel_timer, 1);
  EXPECT_FALSE(std::filesystem::exists(config));
  h_.run_frames(1);
  EXPECT_EQ(g_volume_panel_timer, 0);
  // Saved with the new volume in its place (int 90).
  std::ifstream in(config, std::ios::binary);
  int32_t ints[91] = {};
  in.read(reinterpret_cast<char*>(ints), sizeof ints);
  EXPECT_TRUE(in.good());
  EXPECT_EQ(ints[90], 201);
  h_.run_frames(5);
  EXPECT_EQ(g_volume_panel_timer, 0);
}
}  // namespace

namespace {
bool greenish(uint32_t argb) {
  int r = (argb >> 16) & 0xff, g = (argb >> 8) & 0xff, b = argb & 0xff;
  return g >= r + 40 && g >= b + 40;
}

TEST_F(Sound, VolumePanelDrawsABarAsLongAsEachVolume) {
  g_colour_green = static_cast<int>(KitMakeColour(0, 255, 0));
  g_colour_yellow = static_cast<int>(KitMakeColour(255, 255, 0));
  g_bgm_volume = 199;
  g_se_volume = 1;
  h_.hold_key(KEY_F6, true);
  h_.hold_key(KEY_F7, true);
  h_.run_frames(1);
  h_.release_all();
  ASSERT_EQ(g_bgm_volume, 200);
  ASSERT_EQ(g_se_volume, 0);
  // The music bar spans x 16 to 216 below its text; the effect volume is 0,
  // so no bar is drawn for it.
  EXPECT_TRUE(greenish(h_.pixel(215, 66)));
  EXPECT_FALSE(greenish(h_.pixel(216, 66)));
  EXPECT_FALSE(greenish(h_.pixel(100, 98)));
}
}  // namespace
