// The scenery and the short-lived effects as the update pass drives them:
// horizon panels, the sky and ground fader, screen fades and shakes, the boss
// explosion with its sparks, explosions and projectiles.
#include <gtest/gtest.h>

#include <cstring>

#include "frame/game_state.h"
#include "frame/graphics.h"
#include "frame/sound.h"
#include "kit/kit.h"
#include "objects/object.h"
#include "objects/update_pass.h"
#include "play/scenery.h"
#include "tests/support/harness.h"

namespace {

class Scenery : public ::testing::Test {
 protected:
  // Each test starts from an empty pool in running play, with scroll, camera and shake at zero,
  // the horizon at 160 and an empty sound-start log, so every expected position below can be
  // worked out from these values alone.
  void SetUp() override {
    ASSERT_EQ(h_.start(), 0);
    // Tests write picture sizes into the global g_graphics table; this copy is put back in
    // TearDown so a changed width or height never reaches a later test.
    std::memcpy(saved_graphics_, g_graphics, sizeof saved_graphics_);
    clear_objects_except(-1);
    g_game_state = PLAY_RUNNING;
    g_time_stop = 0;
    g_scroll_x = g_scroll_y = g_scroll_z = 0;
    g_camera_x = g_camera_y = 0;
    g_horizon_y = 160;
    g_shake_x = g_shake_y = 0;
    KitClearSoundStarts();
  }
  void TearDown() override { std::memcpy(g_graphics, saved_graphics_, sizeof saved_graphics_); }

  // A reference into the global pool, so a value written through it is what the next update pass
  // reads.
  static GameObject& obj(int slot) { return g_object_pool[slot]; }
  // Each call of update_objects is one frame of the update pass.
  static void frames(int n) {
    for (int i = 0; i < n; ++i) update_objects();
  }
  // Counts pool slots of one type; a freed slot has type 0, so a freed spark drops out of the
  // count.
  static int count_type(int type) {
    int n = 0;
    for (const GameObject& o : g_object_pool) n += o.type == type ? 1 : 0;
    return n;
  }
  // Counts logged sound starts whose handle matches the handle loaded for that effect id; the log
  // was cleared in SetUp, so only this test's starts are counted.
  static int starts_of_se(int id) {
    int n = 0;
    for (const KitSoundStart& s : KitGetSoundStarts()) n += s.sound == g_se_handles[id] ? 1 : 0;
    return n;
  }

  Harness h_;
  GraphicEntry saved_graphics_[GRAPHIC_COUNT];
};

// Positions are in eighths of a pixel, so the panel rests at horizon 160 as y 1280; rising 40
// pixels at 2 a frame takes 20 frames in state 1, after which state 2 holds its lower edge on the
// horizon at (160 - 40) * 8 = 960, and state 3 sinks it back in another 20.
TEST_F(Scenery, PanelRisesAtTwoPixelsAFrameAndSinksBackBelowTheHorizon) {
  g_graphics[OBJ_HORIZON_PANEL_1].height = 40;
  g_graphics[OBJ_HORIZON_PANEL_1].width = 320;
  int p = create_object(OBJ_HORIZON_PANEL_1, 0, 0, 0);
  ASSERT_GE(p, 0);
  frames(1);
  EXPECT_EQ(obj(p).y, 160 * 8) << "hidden below the horizon at rest";
  obj(p).var_a = 1;
  int rise_frames = 0;
  // The cap of 100 frames keeps a panel that never leaves a state from hanging the test.
  while (obj(p).var_a == 1 && rise_frames < 100) {
    frames(1);
    ++rise_frames;
  }
  EXPECT_EQ(rise_frames, 20);
  frames(1);
  EXPECT_EQ(obj(p).var_a, 2);
  EXPECT_EQ(obj(p).y, (160 - 40) * 8) << "lower edge on the horizon";
  obj(p).var_a = 3;
  int sink_frames = 0;
  while (obj(p).var_a == 3 && sink_frames < 100) {
    frames(1);
    ++sink_frames;
  }
  EXPECT_EQ(sink_frames, 20);
  frames(1);
  EXPECT_EQ(obj(p).y, 160 * 8);
}

// With width 320 a panel wraps over 320 * 8 = 2560; at scroll -10 the far panel moves 4 per unit
// to -40, kept as 2520, and the near one 8 per unit to -80, kept as 2480; two frames at scroll 10
// then give 2600 - 2560 = 40 and 2640 - 2560 = 80.
TEST_F(Scenery, PanelsScrollAndWrapAtTheirOwnRates) {
  for (int type : {OBJ_HORIZON_PANEL_1, OBJ_HORIZON_PANEL_2}) g_graphics[type].width = 320;
  int near = create_object(OBJ_HORIZON_PANEL_2, 0, 0, 0);
  int far = create_object(OBJ_HORIZON_PANEL_1, 0, 0, 0);
  g_scroll_x = -10;
  frames(1);
  EXPECT_EQ(obj(far).x, 2520) << "-40 from 0 wraps to the far end";
  EXPECT_EQ(obj(near).x, 2480);
  g_scroll_x = 10;
  frames(2);
  EXPECT_EQ(obj(far).x, 40);
  EXPECT_EQ(obj(near).x, 80);
  // A panel whose picture is missing has no width to wrap over; it stays put.
  g_graphics[OBJ_HORIZON_PANEL_1].width = 0;
  frames(1);
  EXPECT_EQ(obj(far).x, 40);
}

// The band's x is reset to 0 whatever it held, and its y puts its lower edge 5 pixels under the
// horizon: (200 + 5 - 30) * 8 = 1400.
TEST_F(Scenery, BandSitsFivePixelsBelowTheHorizon) {
  g_graphics[OBJ_HORIZON_BAND].height = 30;
  int b = create_object(OBJ_HORIZON_BAND, 0, 0, 0);
  obj(b).x = 77;
  g_horizon_y = 200;
  frames(1);
  EXPECT_EQ(obj(b).x, 0);
  EXPECT_EQ(obj(b).y, (200 + 5 - 30) * 8);
}

// State var_b 1 starts a fade, the colours fall for 16 frames to 0, 0, 1, and state 2 raises them
// for 16 frames to the targets; the ceiling takes the same trip and comes back to its unchanged
// values.
TEST_F(Scenery, SkyFaderGoesThroughBlackWhenTheTargetsChange) {
  const int floor[3] = {90, 120, 200}, ceiling[3] = {30, 60, 90};
  for (int i = 0; i < 3; ++i) {
    g_floor_rgb[i] = g_floor_rgb_target[i] = floor[i];
    g_ceiling_rgb[i] = g_ceiling_rgb_target[i] = ceiling[i];
  }
  int c = create_object(OBJ_FLOOR, 0, 0, 0);
  ASSERT_EQ(g_scenery_slot, c);
  frames(5);
  EXPECT_EQ(obj(c).var_b, 0) << "targets equal to the colours: no fade";
  EXPECT_EQ(g_floor_rgb[2], 200);

  g_floor_rgb_target[1] = 10;  // one component changes
  frames(1);
  EXPECT_EQ(obj(c).var_b, 1);
  int lowest_green = 255;
  int frames_to_target = 1;
  // Stops once the fader is idle again with green on its new target, capped at 100 frames.
  while (!(obj(c).var_b == 0 && g_floor_rgb[1] == 10) && frames_to_target < 100) {
    frames(1);
    ++frames_to_target;
    // A lowest green of 0 shows the fade went through black rather than straight from 120 down to
    // 10.
    lowest_green = std::min(lowest_green, g_floor_rgb[1]);
    // State 2 with var_c at 0 marks the frame of the turn.
    if (obj(c).var_b == 2 && obj(c).var_c == 0) {
      // The turn: both sets stand exactly on the near-black.
      EXPECT_EQ(g_floor_rgb[0], 0);
      EXPECT_EQ(g_floor_rgb[1], 0);
      EXPECT_EQ(g_floor_rgb[2], 1);
      EXPECT_EQ(g_ceiling_rgb[2], 1);
    }
  }
  EXPECT_EQ(frames_to_target, 33) << "one frame to start, 16 down, 16 up";
  EXPECT_EQ(lowest_green, 0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(g_ceiling_rgb[i], ceiling[i]);
    EXPECT_EQ(g_floor_rgb[i], g_floor_rgb_target[i]);
  }
}

// Setting var_b to 3 asks for a direct blend: one frame takes the start values and moves to state
// 4, then 60 steps carry floor red from 0 to 120, 61 frames in all; the ceiling's target equals
// its value, so it holds at 50.
TEST_F(Scenery, SkyFaderBlendsDirectlyInSixtyFrames) {
  for (int i = 0; i < 3; ++i) {
    g_floor_rgb[i] = 0;
    g_floor_rgb_target[i] = 120;
    g_ceiling_rgb[i] = g_ceiling_rgb_target[i] = 50;
  }
  int c = create_object(OBJ_FLOOR, 0, 0, 0);
  obj(c).var_b = 3;
  frames(1);  // takes the start values
  EXPECT_EQ(obj(c).var_b, 4);
  frames(31);
  EXPECT_EQ(g_floor_rgb[0], 60) << "halfway after 30 of 60 steps";
  EXPECT_EQ(g_ceiling_rgb[0], 50);
  frames(29);
  EXPECT_EQ(obj(c).var_b, 0);
  EXPECT_EQ(g_floor_rgb[0], 120);
}

// With the flag set the ceiling climbs 2 a frame toward horizon - 6 = 94: 81 + 6 * 2 = 93, then
// the 1 left is less than a step, so it lands on 94 and holds; with the flag cleared it falls 2 a
// frame, 94 - 47 * 2 = 0, one more frame gives -2, and it stays there.
TEST_F(Scenery, CeilingFollowsTheSceneryFlag) {
  int c = create_object(OBJ_FLOOR, 0, 0, 0);
  (void)c;
  g_horizon_y = 100;
  g_ceiling_y = 81;
  g_scenery_flag = 1;
  frames(6);
  EXPECT_EQ(g_ceiling_y, 93);
  frames(1);
  EXPECT_EQ(g_ceiling_y, 94) << "lands on horizon - 6 when less than 2 away";
  frames(3);
  EXPECT_EQ(g_ceiling_y, 94);
  g_scenery_flag = 0;
  frames(47);
  EXPECT_EQ(g_ceiling_y, 0);
  frames(1);
  EXPECT_EQ(g_ceiling_y, -2);
  frames(3);
  EXPECT_EQ(g_ceiling_y, -2) << "withdrawn: stays negative";
}

// Offsets move by the scroll each frame and wrap: x over 48, so 0 - 5 becomes 43 and 43 - 25
// becomes 18; z over 40, so 7 + 35 = 42 becomes 2; y is copied from the horizon.
TEST_F(Scenery, FloorOffsetsWrapWithTheScroll) {
  int c = create_object(OBJ_FLOOR, 0, 0, 0);
  g_scroll_x = -5;
  g_scroll_z = 7;
  g_horizon_y = 123;
  frames(1);
  EXPECT_EQ(obj(c).x, 43);
  EXPECT_EQ(obj(c).z, 7);
  EXPECT_EQ(obj(c).y, 123);
  frames(5);
  EXPECT_EQ(obj(c).x, 18);
  EXPECT_EQ(obj(c).z, 2);
}

// The create_object arguments are start alpha, step and target; the frame count is the distance
// over the step rounded up, so 255 by -4 takes 64 frames and 255 - 128 at step 1 takes 127.
TEST_F(Scenery, ScreenFadesStopAtTheirTargets) {
  struct Case {
    int alpha, step, target, frames_to_target;
  } cases[] = {
      {255, -4, 0, 64},
      {255, -1, 128, 127},
      {0, 5, 200, 40},
      {10, 7, 255, 35},   // 255 reached from below by a step that does not divide
      {100, -300, 0, 1},  // one big step passes the target and stops on it
  };
  for (const Case& c : cases) {
    clear_objects_except(-1);
    int f = create_object(OBJ_SCREEN_FADE, c.alpha, c.step, c.target);
    ASSERT_GE(f, 0);
    EXPECT_EQ(obj(f).layer, 1998);
    int n = 0;
    // The fade's alpha lives in var_a; counting stops on the first frame it equals the target,
    // capped at 1000.
    while (obj(f).var_a != c.target && n < 1000) {
      frames(1);
      ++n;
    }
    EXPECT_EQ(n, c.frames_to_target) << c.alpha << " by " << c.step << " to " << c.target;
    frames(10);
    EXPECT_EQ(obj(f).type, OBJ_SCREEN_FADE) << "stays until removed";
    EXPECT_EQ(obj(f).var_a, c.target);
    EXPECT_EQ(obj(f).var_c, 0);
  }
}

// The arguments give a horizontal range of 2, a vertical range of 4 and 30 frames; each of those
// frames keeps the offsets inside the ranges, and frame 31 zeroes both and frees the slot.
TEST_F(Scenery, ShakeStaysInRangeAndEndsInTheThirtyFirstFrame) {
  int s = create_object(OBJ_SCREEN_SHAKE, 2, 4, 30);
  ASSERT_GE(s, 0);
  bool moved = false;
  for (int i = 0; i < 30; ++i) {
    frames(1);
    EXPECT_GE(g_shake_x, -2);
    EXPECT_LE(g_shake_x, 2);
    EXPECT_GE(g_shake_y, -4);
    EXPECT_LE(g_shake_y, 4);
    moved = moved || g_shake_x != 0 || g_shake_y != 0;
    ASSERT_EQ(obj(s).type, OBJ_SCREEN_SHAKE) << "frame " << i + 1;
  }
  EXPECT_TRUE(moved);
  frames(1);
  EXPECT_EQ(g_shake_x, 0);
  EXPECT_EQ(g_shake_y, 0);
  EXPECT_EQ(obj(s).type, 0);
}

// The explosion lives 121 frames; each age that is a multiple of 8, from 8 to 120, makes two
// sparks with four random draws each and one explosion sound, 15 in all, and its end starts the
// blast sound once.
TEST_F(Scenery, BossExplosionThrowsSparksEveryEightFramesAndBlastsAtItsEnd) {
  int b = create_object(OBJ_BOSS_EXPLOSION, 1280, 960, 300);
  ASSERT_GE(b, 0);
  int sparks_made = 0, lived = 0;
  int last_sparks = 0;
  while (obj(b).type == OBJ_BOSS_EXPLOSION && lived < 500) {
    const uint64_t draws = KitGetRandomDrawCount();
    frames(1);
    ++lived;
    const int now = count_type(OBJ_SPARK);
    // Only frames where the explosion survives and its age is a multiple of 8 are checked, so the
    // frame that ends it is left out of the draw count.
    if (obj(b).type == OBJ_BOSS_EXPLOSION && obj(b).age % 8 == 0) {
      EXPECT_EQ(KitGetRandomDrawCount() - draws, 8u) << "four draws per spark";
    }
    // Only rises in the count are added, since sparks from earlier throws may be freed on later
    // frames.
    if (now > last_sparks) sparks_made += now - last_sparks;
    last_sparks = now;
  }
  EXPECT_EQ(lived, 121);
  EXPECT_EQ(starts_of_se(SE_BOSS_BLAST), 1);
  EXPECT_EQ(starts_of_se(SE_EXPLODE) * 2, sparks_made);
  EXPECT_EQ(starts_of_se(SE_EXPLODE), 15) << "ages 8, 16 ... 120";
  for (const GameObject& o : g_object_pool) {
    if (o.type != OBJ_SPARK) continue;
    EXPECT_GE(o.anim_base, 0);
    EXPECT_LE(o.anim_base, 3);
    EXPECT_TRUE(o.vx == -32 || o.vx == 0 || o.vx == 32) << o.vx;
    EXPECT_TRUE(o.vz >= -1 && o.vz <= 1) << o.vz;
  }
}

// Frozen play keeps the explosion's timer at 0, throws no sparks and leaves the spark's position
// and alpha alone, yet its rotation still advances 30 degrees a frame: 20 * 30 = 600, kept as 240.
TEST_F(Scenery, FrozenPlayStopsTheBossExplosionAndTheSparksMotion) {
  int b = create_object(OBJ_BOSS_EXPLOSION, 1280, 960, 300);
  int s = create_object(OBJ_SPARK, 0, 0, 300);
  obj(s).vx = 32;
  g_game_state = PLAY_FROZEN;
  frames(20);
  EXPECT_EQ(obj(b).timer, 0);
  EXPECT_EQ(count_type(OBJ_SPARK), 1);
  EXPECT_EQ(obj(s).x, 0);
  EXPECT_EQ(obj(s).alpha, 255);
  EXPECT_EQ(obj(s).rotation, (20 * 30) % 360) << "it still turns";
}

// A still spark fades out over 64 frames; the moving ones are freed once their depth passes the
// far clip or the focal plane, each within six frames from these starts.
TEST_F(Scenery, SparkLifetimes) {
  struct Case {
    const char* what;
    int z, vz;
    int lived;
  } cases[] = {
      {"fades out after 64 frames", 500, 0, 64},
      {"leaves behind the far clip", 995, 1, 6},
      {"passes the focal plane", 45, -1, 6},
  };
  for (const Case& c : cases) {
    clear_objects_except(-1);
    int s = create_object(OBJ_SPARK, 0, 0, c.z);
    obj(s).vz = c.vz;
    int n = 0;
    // Counts frames until the slot is freed, capped at 500.
    while (obj(s).type == OBJ_SPARK && n < 500) {
      frames(1);
      ++n;
    }
    EXPECT_EQ(n, c.lived) << c.what;
  }
}

TEST_F(Scenery, ExplosionDropsToTheGroundAndScrollsAway) {
  g_graphics[OBJ_EXPLOSION].height = 160;
  g_graphics[OBJ_EXPLOSION].width = 160;
  int e = create_object(OBJ_EXPLOSION, 1280, 800, 100);
  g_scroll_x = 2;
  g_scroll_z = 10;
  frames(1);
  EXPECT_EQ(obj(e).y, 720 + 800);
  EXPECT_EQ(obj(e).z, 90);
  EXPECT_EQ(obj(e).x, 1280 - 80 + 16);
  EXPECT_EQ(obj(e).anim_frame, 0);
  frames(2);
  EXPECT_EQ(obj(e).y, 1920 - 80) << "not below the ground line";
  EXPECT_EQ(obj(e).anim_frame, 1) << "three frames per picture";
  int n = 3;
  // Depth goes 100, 90 and on down to 30 by the seventh frame, when the slot is freed.
  while (obj(e).type == OBJ_EXPLOSION && n < 500) {
    frames(1);
    ++n;
  }
  EXPECT_EQ(n, 7) << "freed nearer than the focal depth";
  // Standing still it lives 180 frames.
  g_scroll_z = 0;
  e = create_object(OBJ_EXPLOSION, 1280, 800, 100);
  n = 0;
  while (obj(e).type == OBJ_EXPLOSION && n < 500) {
    frames(1);
    ++n;
  }
  EXPECT_EQ(n, 180);
}

// With program_wait 0 the bullet runs its projectile step alone: vz -10 over 3 frames takes z from
// 500 to 470, and three frozen frames leave it there.
TEST_F(Scenery, ProjectilesFreezeWithPlayAndVanishEffectsEndWithTheirAnimation) {
  int bullet = create_object(OBJ_BULLET_SMALL_A, 1000, 1000, 500);
  obj(bullet).vz = -10;
  obj(bullet).program_wait = 0;  // no program: the projectile step alone
  frames(3);
  EXPECT_EQ(obj(bullet).z, 470);
  g_game_state = PLAY_FROZEN;
  frames(3);
  EXPECT_EQ(obj(bullet).z, 470);
  g_game_state = PLAY_RUNNING;

  // A vanish effect shows 4 pictures of 3 frames each and is freed after 11 update frames, as its
  // age starts at 1.
  int vanish = create_object(OBJ_BULLET_VANISH, 0, 0, 300);
  int n = 0;
  while (obj(vanish).type == OBJ_BULLET_VANISH && n < 100) {
    frames(1);
    ++n;
  }
  EXPECT_EQ(n, 11) << "4 pictures of 3 frames, from age 1";
  // Without a collision class nothing moves it; its age ends it.
  int still = create_object(OBJ_BULLET_VANISH, 0, 0, 300);
  obj(still).anim_loop = 1;
  obj(still).vz = -10;
  frames(1);
  EXPECT_EQ(obj(still).z, 300);
}

// The part takes its parent's position plus an offset chosen by its part index var_b and the
// parent's pose var_a; a mirrored parent measures x from its far edge, 400 - hit_x1 30 - 72 = 298.
TEST_F(Scenery, HitPartRidesItsParentByPartAndPose) {
  g_graphics[7].width = 400;
  struct Case {
    int part, pose, mirrored;
    int dx, dy;
  } cases[] = {
      {0, 4, 0, 80, 16},   {0, 5, 0, 216, 16},  {0, 1, 0, 40, 16},  {1, 6, 0, 96, 104},
      {1, 5, 0, 184, 104}, {2, 0, 0, 64, 232},  {2, 5, 0, 176, 232},
      {1, 0, 1, 400 - 30 - 72, 104},  // mirrored: from the parent's far edge
  };
  for (const Case& c : cases) {
    clear_objects_except(-1);
    // Any creatable type gives a slot; its type is then overwritten so the parent keeps still
    // while the part follows it.
    int parent = create_object(OBJ_HORIZON_BAND, 0, 0, 0);
    GameObject& p = obj(parent);
    p.type = OBJ_STAGE_CONTROLLER;  // something that keeps still
    p.graphic = 7;
    p.x = 1000;
    p.y = 500;
    p.var_a = c.pose;
    p.mirrored = c.mirrored;
    int part = create_object(OBJ_HIT_PART, 0, 0, 0);
    obj(part).var_a = 101;
    obj(part).var_b = c.part;
    // wait_cond holds the parent's slot index.
    obj(part).wait_cond = parent;
    obj(part).hit_x1 = 30;
    obj(part).hp = 5;
    frames(1);
    EXPECT_EQ(obj(part).x, 1000 + c.dx) << c.part << "/" << c.pose;
    EXPECT_EQ(obj(part).y, 500 + c.dy) << c.part << "/" << c.pose;
    // A parent pose of 99 frees the part on the next frame.
    p.var_a = 99;
    frames(1);
    EXPECT_EQ(obj(part).type, 0) << "freed with its parent's end";
  }
  // Destroyed: freed and harmless.
  clear_objects_except(-1);
  // A part at 0 hp is freed and left with no collision class, whatever slot wait_cond names.
  int part = create_object(OBJ_HIT_PART, 0, 0, 0);
  obj(part).hp = 0;
  obj(part).wait_cond = 12345;  // a stray parent slot is never read
  frames(1);
  EXPECT_EQ(obj(part).type, 0);
  EXPECT_EQ(obj(part).collision_class, HIT_NONE);
}

// The box moves by vx and vy in every frame its count runs, 3 frames giving +6 and -3, and is
// freed in the third; the caption lasts 120 frames, present after 3 + 116 = 119 and gone after one
// more.
TEST_F(Scenery, SmallMoversCountDownAndEnd) {
  int caption = create_object(OBJ_STAGE_CAPTION, 0, 0, 0);
  int mover = create_object(OBJ_MOVING_BOX, 0, 0, 0);
  obj(mover).var_c = 3;
  obj(mover).vx = 2;
  obj(mover).vy = -1;
  const int mx = obj(mover).x, my = obj(mover).y;
  frames(3);
  EXPECT_EQ(obj(mover).type, 0) << "freed when its count falls below 1";
  EXPECT_EQ(obj(mover).x, mx + 6) << "it still moved in its last frame";
  EXPECT_EQ(obj(mover).y, my - 3);
  frames(116);
  EXPECT_EQ(obj(caption).type, OBJ_STAGE_CAPTION);
  frames(1);
  EXPECT_EQ(obj(caption).type, 0) << "120 frames";

  // The timed typewriter adds a glyph every speed frames up to its length var_b, so var_a holds 3
  // after 5 frames, and var_c 20 ends it after 20 frames: 5 + 14 = 19 leaves it, one more frees
  // it.
  int text = create_object(OBJ_TEXT_TYPEWRITER_TIMED, 0, 0, 0);
  obj(text).speed = 2;
  obj(text).var_b = 3;
  obj(text).var_c = 20;
  frames(5);
  EXPECT_EQ(obj(text).var_a, 3) << "a glyph every 2 frames, up to its length";
  frames(14);
  EXPECT_EQ(obj(text).type, OBJ_TEXT_TYPEWRITER_TIMED);
  frames(1);
  EXPECT_EQ(obj(text).type, 0);

  // With speed 0 the plain typewriter shows no glyphs, and frozen play frees it.
  int plain = create_object(OBJ_TEXT_TYPEWRITER, 0, 0, 0);
  obj(plain).speed = 0;  // never divides by zero
  obj(plain).var_b = 3;
  frames(3);
  EXPECT_EQ(obj(plain).var_a, 0);
  g_game_state = PLAY_FROZEN;
  frames(1);
  EXPECT_EQ(obj(plain).type, 0) << "gone once play stops";
}

}  // namespace
