// The player and her reticle: flight toward the aim, poses, the distance
// score, the lock-on, the two fire buttons, death, respawn and the hand-over
// to the continue and game-over screens; the reticles; her drawing; and one
// stage played headless from its start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "drawing/player_draw.h"
#include "frame/draw_queue.h"
#include "frame/input.h"
#include "frame/math.h"
#include "frame/reset.h"
#include "frame/settings.h"
#include "objects/player_hit.h"
#include "play/player.h"
#include "play/reticle.h"
#include "tests/support/play_fixture.h"

namespace {

constexpr int kW = 256, kH = 320;   // her sprite in these tests
constexpr int kGroundTop = 1920 - kH;  // y when she stands on the ground line

class Player : public PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    set_size(OBJ_PLAYER, kW, kH);
    set_size(OBJ_PLAYER_DYING, kW, kH);
    g_voice_on = 0;
    g_horizon_y = 165;
    g_vanish_x = 160;
    g_shots_disabled = 0;
    g_fire_interval = 10;
    g_special_shot_kind = 1;
    g_latch_fire = g_latch_vertical = 0;
    g_fire_timer = g_fire2_timer = 0;
    g_buttons = 0;
    g_shot_graphics[1].width = 64;
    g_shot_graphics[1].height = 64;
    reticle_ = make(OBJ_RETICLE_PAD, 1280, 960, 0, HIT_NONE);
    obj(reticle_).speed = 48;
    g_reticle_slot = reticle_;
  }
  // Her object with its centre at (cx, cy), free flight, the centre pose.
  int player(int cx, int cy, int state = FLY_FREE, int pose = POSE_CENTRE) {
    int p = make(OBJ_PLAYER, cx - kW / 2, cy - kH / 2, 40, HIT_NONE);
    GameObject& o = obj(p);
    o.speed = 48;
    o.var_b = state;
    o.var_a = pose;
    o.anim_frames = 4;
    o.anim_period = 4;
    o.hp = 3;
    g_main_slot = p;
    aim(cx, cy);
    return p;
  }
  static void aim(int x, int y) {
    g_aim_x = x;
    g_aim_y = y;
  }
  static int cx(int p) { return obj(p).x + kW / 2; }
  static int cy(int p) { return obj(p).y + kH / 2; }
  // One frame of one routine, aged first as the update pass does.
  static int frame(int slot, int (*routine)(int)) {
    obj(slot).age = (obj(slot).age + 1) % 65536;
    return routine(slot);
  }
  static int shots_in_flight() {
    int n = 0;
    for (const SpecialShot& s : g_special_shots) n += s.kind != 0 ? 1 : 0;
    return n;
  }
  // An air enemy whose projected point is (sx, sy), as its drawer left it.
  static int candidate(int sx, int sy, int z) {
    int e = make(OBJ_ENEMY_A, 0, 0, z);
    obj(e).screen_state = 1;
    obj(e).screen_x = sx;
    obj(e).screen_y = sy;
    return e;
  }
  // Drives a freshly killed player through her fall until the main object
  // changes or she is back; returns the frames it took.
  static int run_dying(int p, int limit = 1000) {
    int f = 0;
    while (f < limit && g_main_slot == p && obj(p).type == OBJ_PLAYER_DYING) {
      frame(p, update_player_dying);
      ++f;
    }
    return f;
  }
  int reticle_ = -1;
};

TEST_F(Player, OnlyTheMainObjectFliesAndRefreshesTheSnapshot) {
  int p = player(1280, 960);
  g_main_slot = -1;
  aim(2000, 300);
  g_player.x = 12345;
  EXPECT_EQ(update_player(p), -1);
  EXPECT_EQ(obj(p).x, 1280 - kW / 2);
  EXPECT_EQ(g_player.x, 12345);
  g_main_slot = p;
  EXPECT_EQ(update_player(p), 0);
  EXPECT_NE(obj(p).x, 1280 - kW / 2);
  EXPECT_EQ(g_player.x, obj(p).x);
}

TEST_F(Player, StepTowardTheAim) {
  struct Case {
    int dx, dy;
    int vx, vy;
  };
  const Case cases[] = {
      {0, 0, 0, 0},        // on her centre: she stays
      {30, 0, 30, 0},      // nearer than her speed: the whole way
      {500, 0, 48, 0},
      // The diagonals read 44 and 226 degrees; each part truncated.
      {500, 500, 33, -34},
      {-500, -500, -34, 33},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
    clear_objects_except(-1);
    int p = player(1280, 960);
    aim(1280 + c.dx, 960 - c.dy);
    update_player(p);
    EXPECT_EQ(obj(p).vx, c.vx);
    EXPECT_EQ(obj(p).vy, c.vy);
    EXPECT_EQ(cx(p), 1280 + c.vx);
  }
}

TEST_F(Player, LeanPoseFromHerCentre) {
  const std::pair<int, int> cases[] = {
      {425, POSE_FAR_LEFT}, {426, POSE_LEFT},   {851, POSE_LEFT},   {852, POSE_CENTRE},
      {1704, POSE_CENTRE},  {1705, POSE_RIGHT}, {2130, POSE_RIGHT}, {2131, POSE_FAR_RIGHT},
  };
  for (auto [x, pose] : cases) {
    clear_objects_except(-1);
    int p = player(x, 900, FLY_FREE, POSE_RIGHT);
    update_player(p);
    EXPECT_EQ(obj(p).var_a, pose) << x;
  }
}

TEST_F(Player, DistanceScoreDoublesOnTheGround) {
  struct Case {
    int scroll, cy, gain;
  };
  const Case cases[] = {
      {6, 1920 - kH / 2, 12}, {6, 900, 6}, {0, 1920 - kH / 2, 0}, {-3, 900, 0}};
  for (const Case& c : cases) {
    clear_objects_except(-1);
    int p = player(1280, c.cy, FLY_FREE, c.cy > 1000 ? POSE_GROUND : POSE_CENTRE);
    g_scroll_z = c.scroll;
    g_score = 100;
    update_player(p);
    EXPECT_EQ(g_score, 100 + c.gain) << c.scroll << " " << c.cy;
  }
}

TEST_F(Player, TakeoffLandingAndStaggerLastTwentyFourFrames) {
  // Takeoff: from the ground toward an aim above.
  int p = player(1280, 1920 - kH / 2, FLY_FREE, POSE_GROUND);
  aim(1280, 200);
  for (int f = 1; f <= 23; ++f) update_player(p);
  EXPECT_EQ(obj(p).var_b, FLY_TAKEOFF);
  EXPECT_EQ(obj(p).var_a, POSE_TAKEOFF);
  update_player(p);
  EXPECT_EQ(obj(p).var_b, FLY_FREE);
  EXPECT_EQ(obj(p).var_a, POSE_CENTRE);
  EXPECT_EQ(obj(p).anim_period, 4);

  // Landing: back down onto the ground line.
  aim(1280, 1920);
  while (obj(p).y < kGroundTop) update_player(p);
  EXPECT_EQ(obj(p).var_b, FLY_LANDING);
  EXPECT_EQ(obj(p).var_a, POSE_LANDING);
  for (int f = 2; f <= 23; ++f) update_player(p);  // the landing frame was the first
  EXPECT_EQ(obj(p).var_b, FLY_LANDING);
  update_player(p);
  EXPECT_EQ(obj(p).var_b, FLY_FREE);
  EXPECT_EQ(obj(p).var_a, POSE_GROUND);

  // Stagger (as the hit test leaves her): she holds still, then the reticle
  // comes to her.
  clear_objects_except(-1);
  reticle_ = make(OBJ_RETICLE_PAD, 0, 0, 0, HIT_NONE);
  g_reticle_slot = reticle_;
  p = player(1000, 900);
  aim(2000, 300);
  GameObject& o = obj(p);
  o.var_b = FLY_STAGGER;
  o.timer = o.anim_frame = 0;
  o.anim_period = 6;
  for (int f = 1; f <= 24; ++f) {
    update_player(p);
    EXPECT_EQ(cx(p), 1000);
    if (f < 24) {
      EXPECT_EQ(o.var_a, POSE_STAGGER);
    }
  }
  EXPECT_EQ(o.var_b, FLY_FREE);
  EXPECT_EQ(o.var_a, POSE_GROUND);
  EXPECT_EQ(obj(reticle_).x, 1000);
  EXPECT_EQ(obj(reticle_).y, 900);
}

TEST_F(Player, SettleRunsOnTheGroundThenHandsOverToFreeFlight) {
  int p = player(1280, 1920 - kH / 2, FLY_SETTLE, POSE_GROUND);
  obj(p).var_c = 120;
  aim(2000, 300);
  for (int f = 1; f < 120; ++f) {
    update_player(p);
    ASSERT_EQ(obj(p).y, kGroundTop) << f;  // runs along the ground line
  }
  EXPECT_GT(cx(p), 1280);
  update_player(p);
  EXPECT_EQ(obj(p).var_b, FLY_FREE);
  EXPECT_EQ(obj(reticle_).x, cx(p));
  EXPECT_EQ(obj(reticle_).y, cy(p));
  EXPECT_EQ(obj(p).guard, 0);
}

TEST_F(Player, LockOnChoosesTheNearestCandidateInRange) {
  int p = player(1280, 960);
  const int c = 1280, r = 960;
  struct Case {
    const char* what;
    std::vector<std::vector<int>> candidates;  // screen x, y, z, screen_state, class, guard
    int locked;  // index into candidates, -1 none
  };
  const Case cases[] = {
      {"nearest in depth", {{c, r, 500, 1, HIT_AIR, 0}, {c + 10, r, 300, 1, HIT_AIR, 0}}, 1},
      {"tie: lower slot", {{c, r, 300, 1, HIT_AIR, 0}, {c, r, 300, 1, HIT_AIR, 0}}, 0},
      {"exactly 80 away", {{c + 80, r, 300, 1, HIT_AIR, 0}}, -1},
      {"79 away", {{c, r - 79, 300, 1, HIT_AIR, 0}}, 0},
      {"bound to a shot", {{c, r, 300, 2, HIT_AIR, 0}}, -1},
      {"never drawn", {{c, r, 300, 0, HIT_AIR, 0}}, -1},
      {"ground enemy", {{c, r, 300, 1, HIT_GROUND, 0}}, -1},
      {"guarded", {{c, r, 300, 1, HIT_AIR, 2}}, -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    std::vector<int> slots;
    for (const auto& v : k.candidates) {
      int e = candidate(v[0], v[1], v[2]);
      obj(e).screen_state = v[3];
      obj(e).collision_class = v[4];
      obj(e).guard = v[5];
      slots.push_back(e);
    }
    g_lock_target = -1;
    g_lock_timer = 0;
    KitClearSoundStarts();
    update_player(p);
    EXPECT_EQ(g_lock_target, k.locked < 0 ? -1 : slots[k.locked]);
    EXPECT_EQ(starts_of(SE_LOCK_ON), k.locked < 0 ? 0 : 1);
    for (int e : slots) obj(e).type = 0;
  }
}

TEST_F(Player, LockLastsThirtyFramesAndIsTakenAgain) {
  int p = player(1280, 960);
  int e = candidate(1280, 960, 400);
  std::vector<int> lock_frames;
  for (int f = 1; f <= 61; ++f) {
    KitClearSoundStarts();
    update_player(p);
    EXPECT_EQ(g_lock_target, e);
    if (starts_of(SE_LOCK_ON) == 1) lock_frames.push_back(f);
  }
  EXPECT_EQ(lock_frames, (std::vector<int>{1, 31, 61}));
  obj(e).type = 0;
  for (int f = 0; f < 30; ++f) update_player(p);
  EXPECT_EQ(g_lock_target, -1);
}

TEST_F(Player, FireButtonsSingleShotAndRapidFire) {
  int p = player(1280, 960);
  auto held_frames = [&](int button, int frames) {
    std::vector<int> fired;
    g_buttons = button_map(button);
    for (int f = 0; f < frames; ++f) {
      update_player(p);
      if (shots_in_flight() > 0) fired.push_back(f);
      clear_special_shots();
    }
    g_buttons = 0;
    update_player(p);
    return fired;
  };
  EXPECT_EQ(held_frames(0, 25), (std::vector<int>{0}));
  EXPECT_EQ(held_frames(1, 25), (std::vector<int>{0, 10, 20}));
  g_shots_disabled = 1;
  EXPECT_TRUE(held_frames(0, 5).empty());
  EXPECT_TRUE(held_frames(1, 5).empty());
}

TEST_F(Player, ShotLeavesFromHerCentreTowardTheDepthAndBindsTheLock) {
  int p = player(1280, 960);
  int e = candidate(1280, 960, 400);
  update_player(p);
  ASSERT_EQ(g_lock_target, e);
  KitClearSoundStarts();
  g_buttons = button_map(0);
  update_player(p);
  const SpecialShot& s = g_special_shots[0];
  ASSERT_EQ(s.kind, 1);
  EXPECT_EQ(s.x, 1280 - 32);
  EXPECT_EQ(s.y, 960 - 32);
  // From (1280, 1240), 10 px under the horizon row 165, to her centre:
  // straight up at 10/11 of 280.
  EXPECT_EQ(s.vx, 0);
  EXPECT_EQ(s.vy, -254);
  EXPECT_EQ(g_special_shot_links[0].slot, e);
  EXPECT_EQ(g_lock_target, -1);  // used up by the shot
  EXPECT_EQ(obj(e).screen_state, 2);
  EXPECT_EQ(starts_of(SE_PLAYER_SHOT), 1);
}

TEST_F(Player, AllFourShotsInFlightFireNothingAndHoldTheLatch) {
  int p = player(1280, 960);
  for (int i = 0; i < 4; ++i) spawn_special_shot(1, 0, 0, 0, 0, 1, 0);
  g_buttons = button_map(0);
  update_player(p);
  EXPECT_EQ(starts_of(SE_PLAYER_SHOT), 0);
  EXPECT_EQ(g_latch_fire, 1);
  clear_special_shots();
  update_player(p);
  EXPECT_EQ(shots_in_flight(), 0);  // button 0 must be let go first
}

TEST_F(Player, DeathHandsOverToContinueOrGameOver) {
  struct Case {
    int lives, credits, replay;
    int screen;
  };
  const Case cases[] = {
      {0, 0, REPLAY_OFF, OBJ_GAME_OVER},
      {0, 2, REPLAY_OFF, OBJ_CONTINUE},
      {0, 2, REPLAY_PLAYING, OBJ_GAME_OVER},
  };
  for (const Case& c : cases) {
    clear_objects_except(-1);
    int p = player(1280, 900);
    g_lives = c.lives;
    g_credits = c.credits;
    g_replay_state = c.replay;
    g_mistake = 0;
    g_saved_main_slot = -1;
    obj(p).type = OBJ_PLAYER_DYING;
    obj(p).var_a = 0;
    obj(p).age = 0;
    obj(p).store_c = -1;
    run_dying(p);
    ASSERT_GE(g_main_slot, 0);
    EXPECT_EQ(obj(g_main_slot).type, c.screen);
    EXPECT_EQ(g_saved_main_slot, c.screen == OBJ_CONTINUE ? p : -1);
    EXPECT_EQ(g_mistake, 1);
    EXPECT_EQ(obj(p).var_a, 5);
    // No longer the main object: she stays as she is.
    const int x = obj(p).x;
    EXPECT_EQ(update_player_dying(p), -1);
    EXPECT_EQ(obj(p).x, x);
  }
  g_replay_state = REPLAY_OFF;
}

TEST_F(Player, DeathWithLivesLeftRespawnsInPlace) {
  int p = player(1280, 900);
  g_lives = 2;
  g_voice_on = 1;
  g_scroll_x = 4;
  g_scroll_z = 6;
  int foe = make(OBJ_ENEMY_A, 1280, 900, 40);
  box(foe, -50, -50, 50, 50);
  obj(foe).contact_off = 0;
  box(p, kW / 3, kH / 3, 2 * kW / 3, 4 * kH / 5);
  ASSERT_EQ(test_player_hits(), 0);
  ASSERT_EQ(obj(p).type, OBJ_PLAYER_DYING);
  const int debris = obj(p).store_c;
  ASSERT_GE(debris, 0);

  std::vector<int> phases;
  int f = 0;
  while (f < 1000 && obj(p).type == OBJ_PLAYER_DYING) {
    obj(p).age = (obj(p).age + 1) % 65536;
    update_player_dying(p);
    if (obj(p).type == OBJ_PLAYER_DYING && (phases.empty() || phases.back() != obj(p).var_a))
      phases.push_back(obj(p).var_a);
    if (obj(p).var_a == 4 && obj(p).anim_frame >= 37) {
      EXPECT_EQ(obj(debris).type, 0);
    }
    EXPECT_LE(obj(p).vy, 40);
    ++f;
  }
  EXPECT_EQ(phases, (std::vector<int>{1, 2, 3, 4, 5}));
  const GameObject& o = obj(p);
  EXPECT_EQ(o.type, OBJ_PLAYER);
  EXPECT_EQ(o.y, kGroundTop);
  EXPECT_EQ(g_lives, 1);
  EXPECT_EQ(o.guard, 2);
  EXPECT_EQ(o.var_c, 120);
  EXPECT_EQ(o.var_b, FLY_FREE);
  EXPECT_EQ(o.var_a, POSE_GROUND);
  EXPECT_EQ(g_game_state, PLAY_RUNNING);
  EXPECT_EQ(g_scroll_x, 4);
  EXPECT_EQ(g_scroll_z, 6);
  EXPECT_EQ(obj(reticle_).x, cx(p));
  EXPECT_EQ(obj(reticle_).y, cy(p));
  EXPECT_EQ(count_of(OBJ_NOTICE_CAPTION), 1);
  EXPECT_EQ(starts_of(SE_VOICE_READY), 1);
  // Invulnerable for 120 frames, then open to hits again.
  for (int i = 0; i < 119; ++i) frame(p, update_player);
  EXPECT_EQ(test_player_hits(), -1);
  frame(p, update_player);
  EXPECT_EQ(obj(p).guard, 0);
}

TEST_F(Player, DebrisFliesUpFallsAndLandsAtTheBottomRow) {
  set_size(OBJ_PLAYER_DEBRIS, 64, 64);
  int d = make(OBJ_PLAYER_DEBRIS, 1000, 1800, 40, HIT_NONE);
  obj(d).var_a = 0;
  frame(d, update_debris);
  EXPECT_EQ(obj(d).vy, -28);
  EXPECT_EQ(obj(d).rotation, 30);
  int f = 0;
  while (obj(d).var_a != 2 && f++ < 200) frame(d, update_debris);
  EXPECT_EQ(obj(d).y, 1919);
  EXPECT_EQ(obj(d).rotation, 0);
  frame(d, update_debris);
  EXPECT_EQ(obj(d).y, 1919);
  EXPECT_EQ(obj(d).rotation_speed, 0);
}

TEST_F(Player, HorizonFollowsHerHeightTwoRowsAtATime) {
  int p = player(1280, 900);
  // The row runs from 110 (sprite at the top) to 220 (on the ground line).
  const std::pair<int, int> cases[] = {{kH / 2, 110}, {1920 - kH / 2, 220}, {901, 160}};
  for (auto [cy, target] : cases) {
    for (int f = 0; f < 100; ++f) {
      const int before = g_horizon_y;
      track_horizon(p, cy);
      ASSERT_LE(std::abs(g_horizon_y - before), 2);
    }
    EXPECT_EQ(g_horizon_y, target) << cy;
    EXPECT_DOUBLE_EQ(g_shadow_factor, (240 - target) / 130.0);
  }
}

TEST_F(Player, EntryRidesTheCarrierAndJumpsOffAsANewPlayer) {
  set_size(OBJ_PLAYER_ENTRY, 128, 128);
  for (bool with_carrier : {true, false}) {
    SCOPED_TRACE(with_carrier ? "carrier" : "no carrier");
    clear_objects_except(-1);
    reticle_ = make(OBJ_RETICLE_PAD, 0, 0, 0, HIT_NONE);
    g_reticle_slot = reticle_;
    g_main_slot = -1;
    const int c = with_carrier ? make(OBJ_PLAYER_VEHICLE_INERTIAL, 1280, 1200, 40, HIT_NONE) : -1;
    if (c >= 0) {
      obj(c).var_a = 1;  // boarding
      obj(c).guard = 2;
    }
    g_stage_counters[0] = c;
    const int e = make(OBJ_PLAYER_ENTRY, 800, 1700, 40, HIT_NONE);

    g_game_state = PLAY_FROZEN;
    frame(e, update_player_entry);
    EXPECT_EQ(obj(e).y, 1700);  // frozen: no jump yet
    g_game_state = PLAY_RUNNING;

    int f = 0;
    if (c >= 0) {
      while (obj(e).var_a != 3 && f++ < 200) frame(e, update_player_entry);
      EXPECT_EQ(g_main_slot, c);  // the vehicle is now steered
      EXPECT_EQ(obj(c).var_a, 2);
      EXPECT_EQ(obj(c).guard, 0);
      EXPECT_EQ(obj(c).speed, 32);
      frame(e, update_player_entry);
      EXPECT_EQ(obj(e).x, 1280);  // in the seat
      EXPECT_EQ(obj(e).y, 1200);
      EXPECT_EQ(obj(e).z, 41);
      obj(c).var_a = 4;  // the ride is over
    }
    f = 0;
    while (obj(e).type == OBJ_PLAYER_ENTRY && f++ < 300) frame(e, update_player_entry);
    EXPECT_EQ(obj(e).type, 0);
    const int p = g_main_slot;
    ASSERT_GE(p, 0);
    EXPECT_EQ(obj(p).type, OBJ_PLAYER);
    EXPECT_EQ(obj(p).var_b, FLY_SETTLE);
    EXPECT_EQ(obj(p).var_c, 240);
    EXPECT_EQ(obj(reticle_).x, cx(p));
  }
}

class Reticle : public Player {};

TEST_F(Reticle, PadDirectionsInvertAndLimits) {
  struct Case {
    int buttons, invert;
    int vx, vy;
  };
  const Case cases[] = {
      {0, 0, 0, 0},
      {BTN_UP, 0, 0, -48},
      {BTN_UP | BTN_DOWN, 0, 0, 48},
      {BTN_LEFT | BTN_RIGHT, 0, -48, 0},
      {BTN_RIGHT | BTN_UP, 0, 33, -33},
      {BTN_LEFT | BTN_DOWN, 0, -33, 33},
      {BTN_UP, 1, 0, 48},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.buttons);
    GameObject& r = obj(reticle_);
    r.x = 1280;
    r.y = 960;
    g_buttons = c.buttons;
    g_reticle_invert = c.invert;
    aim(0, 0);
    update_pad_reticle(reticle_);
    EXPECT_EQ(r.x, 1280 + c.vx);
    EXPECT_EQ(r.y, 960 + c.vy);
    EXPECT_EQ(g_aim_x, r.x);  // published every frame, moved or not
    EXPECT_EQ(g_aim_y, r.y);
  }
  g_reticle_invert = 0;
  GameObject& r = obj(reticle_);
  const std::vector<std::vector<int>> limits = {
      {10, 10, kW / 2 - 1, kH / 2 - 1},
      {2550, 1910, 2560 - kW / 2 + 1, 1920 - kH / 2 + 1},
      {kW / 2, kH / 2, kW / 2, kH / 2},  // on the edge: kept
  };
  for (const auto& l : limits) {
    r.x = l[0];
    r.y = l[1];
    g_buttons = 0;
    update_pad_reticle(reticle_);
    EXPECT_EQ(r.x, l[2]);
    EXPECT_EQ(r.y, l[3]);
  }
}

TEST_F(Reticle, StickPlacesTheAimOnlyWhenItMoves) {
  int s = make(OBJ_RETICLE_STICK, 1280, 1912, 0, HIT_NONE);
  obj(s).store_a = obj(s).store_b = 9999;
  g_reticle_invert = 0;
  g_analog_x = 1000;
  g_analog_y = -1000;
  update_stick_reticle(s);
  // (2880, -640) before the limits.
  EXPECT_EQ(obj(s).x, 2560 - kW / 2 + 1);
  EXPECT_EQ(obj(s).y, kH / 2 - 1);
  EXPECT_EQ(g_aim_x, obj(s).x);

  g_analog_x = 250;
  g_analog_y = 125;
  update_stick_reticle(s);
  EXPECT_EQ(obj(s).x, 1680);
  EXPECT_EQ(obj(s).y, 1160);
  g_reticle_invert = 1;
  g_analog_y = -126;  // pushed up: placed below the centre
  update_stick_reticle(s);
  EXPECT_EQ(obj(s).y, 1161);  // 960 + 201.6, truncated

  obj(s).x = 500;  // moved onto the player by someone else
  aim(1680, 1161);
  update_stick_reticle(s);
  EXPECT_EQ(g_aim_x, 1680);
  EXPECT_EQ(obj(s).x, 500);
  g_reticle_invert = 0;
}

TEST(PlayerDrawing, BlinkWhileInvulnerable) {
  const bool hidden[] = {true, true, false, false, true, true, false};
  for (int age = 0; age < 7; ++age) EXPECT_EQ(player_blinked_off(2, age), hidden[age]) << age;
  EXPECT_FALSE(player_blinked_off(0, 0));
}

class PlayerDraw : public Player {
 protected:
  static std::vector<DrawCommand> on_layer(int layer) {
    std::vector<DrawCommand> out;
    for (int i = 0; i < g_draw_count; ++i)
      if (g_draw_commands[i].layer == layer) out.push_back(g_draw_commands[i]);
    return out;
  }
};

TEST_F(PlayerDraw, ShadowHeightFollowsTheHorizonAndVanishesNearIt) {
  int p = player(1280, 900);
  obj(p).layer = 100;
  struct Case {
    double factor;
    int horizon;
    int top, bottom;  // in 1/8 pixel; -1 no shadow
  };
  const Case cases[] = {
      // h = 128 units from 1856 to 1984, centred on the ground line.
      {1.0, 110, 1856, 1984},
      // h = trunc(9.85) = 9 units from 1920 - 4.
      {10 / 130.0, 230, 1916, 1925},
      {1.0, 228, -1, -1},  // top 1856 is within 40 below row 228
      {1.0, 227, 1856, 1984},
  };
  g_graphics[OBJ_PLAYER].frames[0] = 9000;
  g_graphics[OBJ_PLAYER].shadow = 9001;
  for (const Case& c : cases) {
    clear_draw_queue();
    g_shadow_factor = c.factor;
    g_horizon_y = c.horizon;
    draw_player(p);
    ASSERT_EQ(on_layer(101).size(), 1u);  // her sprite over her own layer
    auto shadows = on_layer(12);
    if (c.top < 0) {
      EXPECT_TRUE(shadows.empty());
      continue;
    }
    ASSERT_EQ(shadows.size(), 1u);
    const DrawCommand& s = shadows[0];
    // The queue keeps whole pixels.
    EXPECT_EQ(s.y, c.top / 8);
    EXPECT_EQ(s.y2, c.bottom / 8);
    EXPECT_EQ(s.x2 - s.x, 40);
  }
}

TEST_F(PlayerDraw, InertialVehicleSlicesStepThroughTheLayers) {
  int v = make(OBJ_PLAYER_VEHICLE_INERTIAL, 1000, 1000, 40, HIT_NONE);
  obj(v).graphic = OBJ_PLAYER_VEHICLE_INERTIAL;
  for (int f = 0; f < 6; ++f) g_graphics[OBJ_PLAYER_VEHICLE_INERTIAL].frames[f] = 9000 + f;
  clear_draw_queue();
  draw_inertial_vehicle(v);
  std::vector<int> layers;
  std::vector<double> scales;
  for (int i = 0; i < g_draw_count; ++i) {
    if (g_draw_commands[i].layer == 12) continue;
    layers.push_back(g_draw_commands[i].layer);
    scales.push_back(g_draw_commands[i].scale);
  }
  EXPECT_EQ(layers, (std::vector<int>{1060, 1059, 1058, 1057}));
  ASSERT_EQ(scales.size(), 4u);
  EXPECT_DOUBLE_EQ(scales[0], 1.0);
  EXPECT_NEAR(scales[3], 40.0 / 43, 1e-9);
  EXPECT_EQ(obj(v).screen_state, 1);
  obj(v).z = 39;
  clear_draw_queue();
  draw_inertial_vehicle(v);
  EXPECT_EQ(g_draw_count, 0);
}

}  // namespace

namespace {

// One stage from a fresh game, played with scripted input: she settles on
// the ground, flies toward the reticle, scores by distance, locks onto an
// enemy the test puts in front of her, shoots it, dies on a bullet and
// comes back.
TEST(PlayerInStage, FliesLocksShootsDiesAndComesBack) {
  Harness h;
  ASSERT_EQ(h.start(), 0);
  h.run_frames(2);
  g_stage = 1;
  g_level = 1;
  start_stage(-1, 1);
  const int p = g_main_slot;
  ASSERT_GE(p, 0);
  ASSERT_EQ(g_object_pool[p].type, OBJ_PLAYER);
  ASSERT_GE(g_reticle_slot, 0);
  GameObject& me = g_object_pool[p];
  GameObject& reticle = g_object_pool[g_reticle_slot];
  const GraphicEntry& g = g_graphics[OBJ_PLAYER];
  auto centre_x = [&] { return me.x + g.width / 2; };
  auto centre_y = [&] { return me.y + g.height / 2; };
  auto on_ground = [&] { return me.y + g.height == 1920; };

  // Settling: she runs on the ground line, scoring double, until the
  // reticle is put on her.
  int frames = 0, score = g_score;
  while (me.var_b == FLY_SETTLE && frames < 200) {
    h.run_frames(1);
    ++frames;
    ASSERT_TRUE(on_ground());
    EXPECT_EQ(g_score, score + 2 * g_scroll_z);
    score = g_score;
  }
  EXPECT_EQ(frames, 120);
  EXPECT_EQ(reticle.x, centre_x());

  // Up and to the right with the pad: the reticle moves, she follows it.
  const int start_x = reticle.x, start_y = reticle.y;
  h.set_pad(BTN_UP | BTN_RIGHT);
  h.run_frames(20);
  h.set_pad(0);
  EXPECT_EQ(reticle.x, start_x + 20 * 33);
  EXPECT_EQ(reticle.y, start_y - 20 * 33);
  EXPECT_EQ(g_aim_y, reticle.y);
  int distance = get_distance(centre_x(), centre_y(), g_aim_x, g_aim_y);
  ASSERT_TRUE(h.run_until(200, [&] {
    const int d = get_distance(centre_x(), centre_y(), g_aim_x, g_aim_y);
    EXPECT_LE(d, distance);
    distance = d;
    return d == 0;
  }));
  EXPECT_FALSE(on_ground());
  EXPECT_GT(g_score, score);

  // An air enemy ahead; put the reticle on the place it is drawn.
  const int e = create_object(OBJ_ENEMY_B, 1100, 700, 300);
  ASSERT_GE(e, 0);
  GameObject& foe = g_object_pool[e];
  foe.program_wait = 0;
  foe.speed = 0;
  foe.hp = 5;
  ASSERT_EQ(foe.collision_class, HIT_AIR);
  h.run_frames(1);
  ASSERT_EQ(foe.screen_state, 1);
  // The picture follows her height, so the enemy's place on it moves as she
  // flies: keep the reticle on it.
  ASSERT_TRUE(h.run_until(200, [&] {
    reticle.x = foe.screen_x;
    reticle.y = foe.screen_y;
    return g_lock_target == e;
  }));
  EXPECT_LT(get_distance(centre_x(), centre_y(), foe.screen_x, foe.screen_y), 80);

  // Fire: the homing shot binds it, flies in and hits.
  h.set_pad(button_map(0));
  h.run_frames(1);

  h.set_pad(0);
  EXPECT_EQ(g_special_shot_links[0].slot, e);
  EXPECT_EQ(foe.screen_state, 2);
  ASSERT_TRUE(h.run_until(30, [&] { return foe.hp < 5; }));
  EXPECT_EQ(foe.hp, 4);
  EXPECT_EQ(foe.type, OBJ_ENEMY_B);

  // A bullet resting on her plane at her centre kills her.
  const int lives = g_lives;
  const int b = create_object(OBJ_BULLET_SMALL_A, centre_x(), centre_y(), 40);
  ASSERT_GE(b, 0);
  g_object_pool[b].program_wait = 0;
  g_object_pool[b].speed = 0;
  g_object_pool[b].vz = 0;
  g_object_pool[b].contact_off = 0;
  ASSERT_TRUE(h.run_until(5, [&] { return me.type == OBJ_PLAYER_DYING; }));
  EXPECT_NE(g_game_state, PLAY_RUNNING);
  EXPECT_EQ(g_scroll_z, 0);

  // She falls, lies, rises and is back with one life less, invulnerable.
  ASSERT_TRUE(h.run_until(600, [&] { return me.type == OBJ_PLAYER; }));
  EXPECT_EQ(g_main_slot, p);
  EXPECT_EQ(g_lives, lives - 1);
  EXPECT_EQ(me.guard, 2);
  EXPECT_EQ(g_game_state, PLAY_RUNNING);
  EXPECT_GT(g_scroll_z, 0);
  EXPECT_EQ(g_mistake, 1);
  score = g_score;
  h.run_frames(10);
  EXPECT_GT(g_score, score);
}

}  // namespace
