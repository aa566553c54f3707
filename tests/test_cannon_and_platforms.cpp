// The beam cannon with its follower, the carrier and its payload; the vehicle
// platforms, the stage decoration and the riding attachment.
#include <gtest/gtest.h>

#include "bosses/beam_cannon.h"
#include "bosses/platforms.h"
#include "tests/support/play_fixture.h"

namespace {

// Fixture with a beam cannon at (1000, 900, 300) stored in g_boss_parts[0][0] and a follower
// stored in g_stage_counters[3]. The follower's shot_timer of 37 is the marker the attack tests
// check for once the attack gives it back.
class Cannon : public PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    // Every boss part entry starts at -1, so only the cannon's slot is listed.
    for (auto& row : g_boss_parts)
      for (int& v : row) v = -1;
    // The rank starts at 1; LivingCannonRaisesTheRankAndShedsWreckage expects 5 after six updates.
    g_bullet_rank = 1;
    g_player.z = 40;
    cannon_ = make(OBJ_BEAM_CANNON, 1000, 900, 300);
    obj(cannon_).age = 1;
    g_boss_parts[0][0] = cannon_;
    follower_ = make(OBJ_CANNON_FOLLOWER, 0, 0, 290, HIT_NONE);
    obj(follower_).shot_timer = 37;
    g_stage_counters[3] = follower_;
  }
  // Frees what the cannon made this frame and counts it.
  int sweep(int type) {
    int n = 0;
    for (GameObject& o : g_object_pool)
      if (o.type == type) {
        ++n;
        // Setting type 0 frees the slot, so a long attack cannot fill the pool, and each call
        // counts only what was made since the previous call.
        o.type = 0;
      }
    return n;
  }
  int cannon_ = -1, follower_ = -1;
};

TEST_F(Cannon, BeamAttackTimeline) {
  GameObject& c = obj(cannon_);
  c.var_a = 1;
  c.var_c = 0;
  KitClearSoundStarts();
  int shots = 0, first_shot_at = -1, frames = 0;
  // var_a 1 keeps the attack running. The loop ends when the cannon leaves that state, or after
  // 1000 frames, so a stuck attack fails instead of hanging.
  while (c.var_a == 1 && frames < 1000) {
    update_beam_cannon(cannon_);
    ++frames;
    sweep(OBJ_WRECKAGE);
    const int n = sweep(OBJ_BULLET_LARGE_B);
    // var_c is read after the update that made the bullets, so 60 is the counter value on the
    // first firing frame.
    if (n > 0 && first_shot_at < 0) first_shot_at = c.var_c;
    shots += n;
    // While the attack lasts, the follower's timer is expected to be held at -1.
    if (c.var_a == 1) EXPECT_EQ(obj(follower_).shot_timer, -1) << "frame " << frames;
  }
  // 280 bullets arrive two per frame, as BeamWallsFlyStraightAtThePlayersPlane shows, so there are
  // 140 firing frames. There is one beam sound start. The attack ends with var_c at 260 and the
  // program at pattern 73, step 89, wait 1.
  EXPECT_EQ(first_shot_at, 60);
  EXPECT_EQ(shots, 2 * 140);
  EXPECT_EQ(starts_of(SE_BEAM), 1);
  EXPECT_EQ(c.var_c, 260);
  EXPECT_EQ(c.program_pattern, 73);
  EXPECT_EQ(c.program_step, 89);
  EXPECT_EQ(c.program_wait, 1);
  EXPECT_EQ(obj(follower_).shot_timer, 37);  // resumes where it stood
}

TEST_F(Cannon, BeamWallsFlyStraightAtThePlayersPlane) {
  GameObject& c = obj(cannon_);
  c.hit_shape = SHAPE_CIRCLE;
  c.var_a = 1;
  // var_c 59 puts the next update on the first firing frame, which is 60 by BeamAttackTimeline.
  c.var_c = 59;
  update_beam_cannon(cannon_);
  int seen = 0;
  for (const GameObject& o : g_object_pool)
    if (o.type == OBJ_BULLET_LARGE_B) {
      ++seen;
      // The pair stands 1200 to either side of the cannon's x of 1000 and moves only in depth,
      // towards smaller z.
      EXPECT_TRUE(o.x == 1000 + 1200 || o.x == 1000 - 1200) << o.x;
      EXPECT_EQ(o.vx, 0);
      EXPECT_EQ(o.vy, 0);
      EXPECT_LT(o.vz, 0);
    }
  EXPECT_EQ(seen, 2);
}

TEST_F(Cannon, LivingCannonRaisesTheRankAndShedsWreckage) {
  // Ages 0 to 5 include three even ages, so six pieces of wreckage means two per even age. Over
  // the same six updates the rank climbs from 1 to 5.
  for (int i = 0; i < 6; ++i) {
    obj(cannon_).age = i;
    update_beam_cannon(cannon_);
  }
  EXPECT_EQ(g_bullet_rank, 5);
  EXPECT_EQ(count_of(OBJ_WRECKAGE), 6);  // two on each even age
}

TEST_F(Cannon, SlidesWithTheWorld) {
  // A scroll of -3 moves the cannon 24 to the left, from 1000 to 976.
  g_scroll_x = -3;
  update_beam_cannon(cannon_);
  EXPECT_EQ(obj(cannon_).x, 1000 - 24);
}

TEST_F(Cannon, FollowerRidesInFrontAndGoesWithTheCannon) {
  // From the cannon at (1000, 900, 300) the follower lands 1464 ahead in x and 448 down in y, at z
  // 280. Its store_c is one below the cannon's z.
  update_cannon_follower(follower_);
  EXPECT_EQ(obj(follower_).x, 1000 + 1464);
  EXPECT_EQ(obj(follower_).y, 900 + 448);
  EXPECT_EQ(obj(follower_).z, 280);
  EXPECT_EQ(obj(follower_).store_c, 299);

  const int bullet = make(OBJ_BULLET_LARGE_A, 0, 0, 200);
  obj(cannon_).type = 0;  // destroyed by the generic step
  // With its own slot freed, the cannon's update returns -1 and frees the large A bullet but
  // leaves the follower. The follower frees itself on its own update, and neither leaves an
  // explosion.
  EXPECT_EQ(update_beam_cannon(cannon_), -1);
  EXPECT_EQ(obj(bullet).type, 0);
  EXPECT_EQ(obj(follower_).type, OBJ_CANNON_FOLLOWER);
  EXPECT_EQ(update_cannon_follower(follower_), -1);
  EXPECT_EQ(obj(follower_).type, 0);
  EXPECT_EQ(count_of(OBJ_EXPLOSION), 0);
}

TEST_F(Cannon, WithoutAFollowerTheAttackStillRuns) {
  obj(follower_).type = OBJ_ENEMY_A;  // its slot went to something else
  GameObject& c = obj(cannon_);
  c.var_a = 1;
  // g_stage_counters[3] still names the follower's slot, which now holds another type. The attack
  // must still end within 300 frames.
  for (int i = 0; i < 300 && c.var_a == 1; ++i) {
    update_beam_cannon(cannon_);
    sweep(OBJ_BULLET_LARGE_B);
    sweep(OBJ_WRECKAGE);
  }
  EXPECT_EQ(c.var_a, 0);
  EXPECT_EQ(obj(follower_).shot_timer, 37);  // the stranger was not touched
}

TEST_F(Cannon, CarrierDropsItsPayloadWhereItWas) {
  struct Case {
    int payload;
    bool gone;
    int made;
  } cases[] = {{0, true, 0}, {OBJ_ENEMY_A, false, 0}, {OBJ_ENEMY_A, true, 1}};
  for (const Case& c : cases) {
    const int s = make(OBJ_CARRIER, 700, 600, 150);
    obj(s).payload = c.payload;
    if (c.gone) obj(s).type = 0;
    const int before = count_of(OBJ_ENEMY_A);
    update_carrier(s);
    EXPECT_EQ(count_of(OBJ_ENEMY_A) - before, c.made) << c.payload << " " << c.gone;
    for (const GameObject& o : g_object_pool)
      if (o.type == OBJ_ENEMY_A && c.made) {
        // The dropped enemy takes the carrier's x and z, and is expected with guard 3 and program
        // pattern 70, step 89.
        EXPECT_EQ(o.x, 700);
        EXPECT_EQ(o.z, 150);
        EXPECT_EQ(o.guard, 3);
        EXPECT_EQ(o.program_pattern, 70);
        EXPECT_EQ(o.program_step, 89);
      }
    // Each case starts from an empty pool.
    clear_objects_except(-1);
  }
}

TEST_F(Cannon, CarrierPayloadIsLostWhenThePoolIsFull) {
  const int s = make(OBJ_CARRIER, 700, 600, 150);
  obj(s).payload = OBJ_ENEMY_A;
  // Every free slot is taken, so the payload has nowhere to go.
  for (GameObject& o : g_object_pool)
    if (o.type == 0) o.type = OBJ_HUD;
  obj(s).type = OBJ_HUD;  // its slot reused before its routine ran
  EXPECT_EQ(update_carrier(s), -1);
  EXPECT_EQ(count_of(OBJ_ENEMY_A), 0);
}

// --- Platforms, decoration, attachment -----------------------------------

using Platforms = PlayFixture;

TEST_F(Platforms, PlatformRegistersInItsDepthBand) {
  g_focal_depth = 40;
  struct Case {
    int z, band;
  } cases[] = {{25, -1}, {26, 0}, {40, 0}, {54, 0}, {55, 1}, {69, 1}, {70, 2}, {84, 2}, {85, -1}};
  for (const Case& c : cases) {
    // g_input_history[0..2] hold one slot per band. Clearing them to -1 each case shows which
    // band, if any, the platform took.
    for (int i = 0; i < 3; ++i) g_input_history[i] = -1;
    const int s = make(OBJ_PLATFORM, 0, 0, c.z, HIT_PASSIVE);
    register_platform(s);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(g_input_history[i], i == c.band ? s : -1) << "z " << c.z;
    clear_objects_except(-1);
  }
}

TEST_F(Platforms, DecorationTurnsUntilTheStageChanges) {
  g_stage = 21;
  const int s = make(OBJ_DECORATION, 1280, 960, 500, HIT_NONE);
  // var_b matches g_stage. Two turns of 1 from 358 reach 360 and wrap to 0.
  obj(s).var_b = 21;
  obj(s).rotation = 358;
  obj(s).rotation_speed = 1;
  obj(s).anim_period = 60;
  g_game_state = PLAY_FROZEN;  // it turns on through the player's death
  EXPECT_EQ(update_stage_decoration(s), 0);
  EXPECT_EQ(update_stage_decoration(s), 0);
  EXPECT_EQ(obj(s).rotation, 0);
  g_stage = 22;
  // Once g_stage no longer matches var_b, the update returns -1 and frees the object.
  EXPECT_EQ(update_stage_decoration(s), -1);
  EXPECT_EQ(obj(s).type, 0);
}

TEST_F(Platforms, AttachmentRidesThenShrinksForElevenFrames) {
  const int parent = make(OBJ_BOSS16, 500, 400, 200);
  const int s = make(OBJ_BOSS16_ATTACHMENT, 0, 0, 0, HIT_NONE);
  GameObject& a = obj(s);
  a.var_a = parent;
  a.var_b = OBJ_BOSS16;
  // The attachment rides its parent at the offsets store_a, store_b and store_c: 500 + 16, 400 -
  // 32 and 200 - 1.
  a.store_a = 16;
  a.store_b = -32;
  a.store_c = -1;
  a.anim_frames = 4;
  a.anim_period = 4;
  update_attached_child(s);
  EXPECT_EQ(a.x, 516);
  EXPECT_EQ(a.y, 368);
  EXPECT_EQ(a.z, 199);
  // With the parent freed and the lock target on the attachment, it is expected to shrink, free
  // itself and clear the lock.
  obj(parent).type = 0;
  g_lock_target = s;
  int frames = 0;
  while (a.type == OBJ_BOSS16_ATTACHMENT && frames < 50) {
    update_attached_child(s);
    ++frames;
  }
  EXPECT_EQ(frames, 11);  // ten steps of 0.1 leave a sliver above zero
  EXPECT_EQ(g_lock_target, -1);
  EXPECT_EQ(a.x, 516);  // it shrank where it stood
}

}  // namespace
