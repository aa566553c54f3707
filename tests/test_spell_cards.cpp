// Spell cards: the time limit and capture bonus, the records, failures, the
// banner's countdown and result motion, the cut-in starts, and the magic
// circle, spell name and orbit particles.
#include <gtest/gtest.h>

#include <cstdlib>

#include "frame/game_state.h"
#include "frame/input.h"
#include "frame/settings.h"
#include "objects/object.h"
#include "play/spell_cards.h"

namespace {

// Each test gets a fresh pool holding only the banner, registered as the banner slot, with level
// 1, no score, no replay and every capture record zeroed. The records are indexed by level, row
// and spell, so level 1 row 2 spell 0 is g_spell_records[1][2][0].
class SpellCards : public ::testing::Test {
 protected:
  void SetUp() override {
    clear_objects_except(-1);
    banner_ = create_object(OBJ_SPELL_BANNER, 0, 0, 0);
    ASSERT_GE(banner_, 0);
    g_spell_banner_slot = banner_;
    g_level = 1;
    g_score = 0;
    g_replay_state = REPLAY_OFF;
    for (auto& level : g_spell_records)
      for (auto& row : level)
        for (int& r : row) r = 0;
  }
  // The banner slot goes back to -1 so that no later test finds a registered banner the cleared
  // pool no longer holds.
  void TearDown() override {
    g_replay_state = REPLAY_OFF;
    g_spell_banner_slot = -1;
    clear_objects_except(-1);
  }
  GameObject& b() { return g_object_pool[banner_]; }
  // Declares row 2 spell 0 and lets `frames` of it pass with `left` frames
  // remaining.
  void run_card(int elapsed, int left) {
    // declare_spell resets store_a to 0 and sets the timer from the table. Overwriting both
    // afterwards puts the card partway through, with store_a as frames elapsed and timer as frames
    // left.
    declare_spell(2, 0);
    b().store_a = elapsed;
    b().timer = left;
  }
  int banner_ = -1;
};

TEST_F(SpellCards, DeclarationSetsTheTimeLimitByLevel) {
  struct Case {
    int level, row, spell, timer, bonus;
  } cases[] = {
      {1, 2, 0, 840, 10000},   // 7 s + 8 - 1: 14 s
      {0, 2, 0, 900, 10000},
      {3, 2, 0, 720, 10000},
      {1, 18, 7, 2220, 200000},
      {1, 19, 0, 2400, 0},
      {1, 0, 3, 420, 0},       // an empty slot still runs its 8 - level seconds
  };
  // The timer is (table seconds + 8 - level) × 60. Row 2 spell 0 at level 1 gives (7 + 7) × 60 =
  // 840, and at level 3 gives (7 + 5) × 60 = 720. Row 19 at level 1 gives (33 + 7) × 60 = 2400.
  // store_a starts at 99 to show that declaring zeroes the elapsed count.
  for (const Case& c : cases) {
    g_level = c.level;
    b().store_a = 99;
    declare_spell(c.row, c.spell);
    EXPECT_EQ(b().timer, c.timer) << c.row << "/" << c.spell;
    EXPECT_EQ(b().score_value, c.bonus) << c.row << "/" << c.spell;
    EXPECT_EQ(b().store_a, 0);
    EXPECT_EQ(b().store_b, c.row);
    EXPECT_EQ(b().store_c, c.spell);
  }
  // Outside the table: nothing changes.
  b().store_b = 11;
  // Rows 25 and -1 and spells 8 and -1 fall outside the table. store_b holds 11 beforehand, so any
  // write would show.
  for (auto rs : {std::pair{25, 0}, std::pair{-1, 0}, std::pair{2, 8}, std::pair{2, -1}}) {
    declare_spell(rs.first, rs.second);
    EXPECT_EQ(b().store_b, 11);
  }
}

TEST_F(SpellCards, CaptureBonusGrowsWithTheWholeSecondsLeft) {
  struct Case {
    int left, bonus;
  } cases[] = {{599, 55000}, {600, 66000}, {60, 3000}, {59, 1000}, {1, 1000}, {0, 0}, {-1, 0}};
  // Only whole seconds count. 599 frames is 9 seconds and pays 55000, and one frame more makes 10
  // seconds and pays 66000. 59 frames is 0 seconds yet still pays 1000, while 0 or fewer frames
  // left pays nothing.
  for (const Case& c : cases) EXPECT_EQ(spell_capture_bonus(c.left), c.bonus) << c.left;
}

TEST_F(SpellCards, FinishPaysAndShowsTheResult) {
  g_score = 100;
  run_card(240, 599);
  // With 599 frames left the bonus is 55000, added to the 100 already held. var_a keeps the amount
  // for the result line, which starts hidden at y 408 and rises 4 a frame. The 240 elapsed frames
  // become the record because the slot held 0.
  finish_spell();
  EXPECT_EQ(g_score, 55100);
  EXPECT_EQ(b().var_a, 55000);
  EXPECT_EQ(b().var_c, SPELL_RESULT_FRAMES);
  EXPECT_EQ(b().timer, 0);
  EXPECT_EQ(b().score_value, 0);
  EXPECT_EQ(b().alpha, 0);
  EXPECT_EQ(b().y, 408);
  EXPECT_EQ(b().vy, -4);
  EXPECT_EQ(g_spell_records[1][2][0], 240);
}

TEST_F(SpellCards, RunOutCardsRecordButPayNothing) {
  // A timer of 0 means the time ran out: nothing is paid, and var_c, set to 0 first, shows no
  // result line. The 900 elapsed frames are still recorded over the empty record.
  run_card(900, 0);
  b().var_c = 0;
  finish_spell();
  EXPECT_EQ(g_score, 0);
  EXPECT_EQ(b().var_c, 0) << "no result is shown";
  EXPECT_EQ(g_spell_records[1][2][0], 900);
}

TEST_F(SpellCards, RecordsKeepTheFastestCapture) {
  struct Case {
    int record, elapsed, replay, expected;
  } cases[] = {
      {500, 499, REPLAY_OFF, 499},
      {500, 501, REPLAY_OFF, 500},
      {500, 500, REPLAY_OFF, 500},
      {0, 9000, REPLAY_OFF, 9000},
      {-3, 9000, REPLAY_OFF, 9000},
      {500, 10, REPLAY_RECORDING, 10},
      {500, 10, REPLAY_START_PLAYBACK, 500},
      {500, 10, REPLAY_PLAYING, 500},
  };
  // A lower elapsed count replaces the record, a tie keeps it, and a record of 0 or below counts
  // as none. Recording a replay still writes records, while both playback states leave them alone.
  // 120 frames left is 2 whole seconds, which pays 6000.
  for (const Case& c : cases) {
    g_spell_records[1][2][0] = c.record;
    g_replay_state = c.replay;
    g_score = 0;
    run_card(c.elapsed, 120);
    finish_spell();
    EXPECT_EQ(g_spell_records[1][2][0], c.expected) << c.record << " vs " << c.elapsed;
    EXPECT_EQ(g_score, 6000) << "the bonus is paid in every case";
  }
}

TEST_F(SpellCards, VoidedCardsAndStrayRowsLeaveNoRecord) {
  run_card(100, 300);
  b().timer = -1;  // a boss that left beyond the spawn depth
  // A timer of -1 voids the card, so finish_spell neither pays nor records.
  finish_spell();
  EXPECT_EQ(g_spell_records[1][2][0], 0);
  EXPECT_EQ(g_score, 0);
  // A banner whose row or level lies outside the records writes nothing.
  b().timer = 300;
  b().store_b = 30;
  finish_spell();
  // Level 4, like row 30 above, lies past the records, even though the card is running with 300
  // frames left.
  g_level = 4;
  b().store_b = 2;
  b().timer = 300;
  finish_spell();
  for (const auto& level : g_spell_records)
    for (const auto& row : level)
      for (int r : row) EXPECT_EQ(r, 0);
}

TEST_F(SpellCards, FailureOnlyWhileACardRuns) {
  // With no card running (timer 0 or -1), fail_spell leaves everything alone; var_c 17 and y 5 are
  // markers that would show any write.
  for (int timer : {0, -1}) {
    b().timer = timer;
    b().var_c = 17;
    b().y = 5;
    fail_spell();
    EXPECT_EQ(b().timer, timer);
    EXPECT_EQ(b().var_c, 17);
    EXPECT_EQ(b().y, 5);
  }
  run_card(100, 300);
  // Failure sets the timer to -1, marks var_a with -1 and starts the result line at y 168 moving
  // down 4 a frame. Because the timer is now -1, the later finish_spell is ignored just as for a
  // voided card.
  fail_spell();
  EXPECT_EQ(b().timer, -1);
  EXPECT_EQ(b().var_a, -1);
  EXPECT_EQ(b().var_c, SPELL_RESULT_FRAMES);
  EXPECT_EQ(b().y, 168);
  EXPECT_EQ(b().vy, 4);
  finish_spell();  // the boss settles it later: nothing more
  EXPECT_EQ(g_spell_records[1][2][0], 0);
  EXPECT_EQ(b().var_a, -1);
}

TEST_F(SpellCards, WithoutTheBannerNothingHappens) {
  // None of these calls may act on the pool when the banner slot is -1, 300 or 5000.
  for (int slot : {-1, 300, 5000}) {
    g_spell_banner_slot = slot;
    declare_spell(2, 0);
    finish_spell();
    fail_spell();
    update_spell_banner(banner_);
  }
  // A slot holding a live object that is not a banner is ignored as well: neither it nor the real
  // banner gets a timer or an elapsed count.
  g_spell_banner_slot = create_object(OBJ_ENEMY_A, 0, 0, 800);  // not a banner
  declare_spell(2, 0);
  EXPECT_EQ(g_object_pool[g_spell_banner_slot].timer, 0);
  EXPECT_EQ(b().timer, 0);
  EXPECT_EQ(b().store_a, 0);
}

TEST_F(SpellCards, BannerCountsDownAndMovesTheResult) {
  // With 2 frames left the timer reaches 0 on the second update and holds there, while store_a
  // counts all three updates.
  run_card(0, 2);
  update_spell_banner(banner_);
  update_spell_banner(banner_);
  update_spell_banner(banner_);
  EXPECT_EQ(b().timer, 0) << "the time runs out and stays at 0";
  EXPECT_EQ(b().store_a, 3);

  // A capture line rises 30 frames to 288 and stays there while it fades in.
  b().timer = 60;
  // From y 408 at -4 a frame, 30 frames reach 408 - 120 = 288, where the motion stops. Alpha
  // reaches 240 after those 30 frames and stops at 255 within 10 more. var_c then counts down to 0
  // within the next 200 frames and does not wrap.
  finish_spell();
  for (int i = 0; i < 30; ++i) update_spell_banner(banner_);
  EXPECT_EQ(b().y, 288);
  EXPECT_EQ(b().vy, 0);
  EXPECT_EQ(b().alpha, 240);
  for (int i = 0; i < 10; ++i) update_spell_banner(banner_);
  EXPECT_EQ(b().y, 288);
  EXPECT_EQ(b().alpha, 255);
  for (int i = 0; i < 200; ++i) update_spell_banner(banner_);
  EXPECT_EQ(b().var_c, 0);
  update_spell_banner(banner_);
  EXPECT_EQ(b().var_c, 0);

  // A failure line sinks from 168 to 288.
  b().timer = 10;
  // A failure line starts at 168 and moves down 4 a frame: 168 + 30 × 4 = 288.
  fail_spell();
  for (int i = 0; i < 30; ++i) update_spell_banner(banner_);
  EXPECT_EQ(b().y, 288);
  EXPECT_EQ(b().vy, 0);
}

TEST_F(SpellCards, CutinStartsByModeAndEntry) {
  struct Case {
    int mode, picture, entry;
    int x, y, vx, vy;
    double scale;
  } cases[] = {
      {2, 0, 7, 2320, 960, -24, 0, 1.0},  // reduced: the side entry at mid-height
      {2, 1, 1, 560, 960, 8, 0, 1.0},
      {1, 2, 4, 1280, 240, 0, 8, 3.0},
      {1, 4, 5, 2320, 240, -24, 24, 3.0},
      {1, 3, 0, 1280, 1680, 0, -8, 3.0},
      {1, 0, 3, 560, 240, 24, 24, 3.0},
  };
  // Mode 1 enlarges the cut-in to scale 3 and mode 2 keeps scale 1. The entry picks the start
  // point and velocity: entry 4 starts at top centre (1280, 240) moving down 8, and entry 5 starts
  // top right moving diagonally by 24. The picture goes into var_a, and every cut-in sits at depth
  // 100.
  for (const Case& c : cases) {
    g_cutin_mode = c.mode;
    const int slot = start_cutin(c.picture, c.entry);
    ASSERT_GE(slot, 0);
    const GameObject& o = g_object_pool[slot];
    EXPECT_EQ(o.type, OBJ_CUTIN);
    EXPECT_EQ(o.x, c.x) << c.mode << "/" << c.entry;
    EXPECT_EQ(o.y, c.y) << c.mode << "/" << c.entry;
    EXPECT_EQ(o.z, 100);
    EXPECT_EQ(o.vx, c.vx) << c.mode << "/" << c.entry;
    EXPECT_EQ(o.vy, c.vy) << c.mode << "/" << c.entry;
    EXPECT_EQ(o.var_a, c.picture);
    EXPECT_DOUBLE_EQ(o.scale, c.scale);
  }
  // Mode 0 makes no cut-in, and entries 8 and -1 are refused; the mode is left at 2 afterwards.
  g_cutin_mode = 0;
  EXPECT_EQ(start_cutin(0, 0), -1);
  g_cutin_mode = 1;
  EXPECT_EQ(start_cutin(0, 8), -1);
  EXPECT_EQ(start_cutin(0, -1), -1);
  g_cutin_mode = 2;
}

TEST_F(SpellCards, MagicCircleGrowsThenFadesAway) {
  const int slot = create_object(OBJ_MAGIC_CIRCLE, 0, 0, 400);
  GameObject& o = g_object_pool[slot];
  int frames = 0, stage_frames[4] = {};
  // stage_frames counts the updates that begin in each stage of var_a, and the 1000-frame cap ends
  // the loop if the circle never frees itself. The four stages take 15 + 7 + 20 + 67 = 109 updates
  // in all.
  while (o.type == OBJ_MAGIC_CIRCLE && frames < 1000) {
    ++stage_frames[o.var_a];
    update_magic_circle(slot);
    ++frames;
  }
  EXPECT_EQ(o.type, 0);
  EXPECT_EQ(stage_frames[0], 15);  // 15 steps of 0.4 come to just over 6
  EXPECT_EQ(stage_frames[1], 7);
  EXPECT_EQ(stage_frames[2], 20);
  EXPECT_EQ(stage_frames[3], 67);  // 200 alpha at 3 a frame
  EXPECT_EQ(o.anim_base, 3);
}

TEST_F(SpellCards, SpellNameZoomsWaitsAndSlidesAway) {
  for (int variant : {0, 10}) {
    // The ones digit of var_a is the phase and the tens digit is the variant. The loop runs while
    // the phase is 0, which takes 41 updates to zoom to scale 1.
    const int slot = create_object(OBJ_SPELL_NAME, 1920, 1600, 5);
    GameObject& o = g_object_pool[slot];
    EXPECT_EQ(o.anim_base, 5) << "the strip variant travels in the depth";
    o.var_a = variant;
    int frames = 0;
    while (o.var_a % 10 == 0 && frames < 100) {
      update_spell_name(slot);
      ++frames;
    }
    EXPECT_EQ(frames, 41);
    EXPECT_DOUBLE_EQ(o.scale, 1.0);
    // Phase 1 waits on age: it holds through 120 aged updates and passes to phase 2 on the 121st.
    // After that, 40 updates slide the name to rest with var_a 3 for both variants, at y 160 for
    // variant 0 and 1680 for variant 10.
    for (int i = 0; i < 120; ++i) {
      ++o.age;
      update_spell_name(slot);
    }
    EXPECT_EQ(o.var_a, variant + 1);
    ++o.age;
    update_spell_name(slot);
    EXPECT_EQ(o.var_a, variant + 2);
    for (int i = 0; i < 40; ++i) update_spell_name(slot);
    EXPECT_EQ(o.var_a, 3);
    EXPECT_EQ(o.y, variant == 0 ? 160 : 1680);
    update_spell_name(slot);
    EXPECT_EQ(o.y, variant == 0 ? 160 : 1680) << "it rests there";
  }
}

TEST_F(SpellCards, OrbitParticleSwingsRoundItsCasterAndShrinksWhenItIsGone) {
  const int caster = create_object(OBJ_BOSS19, 1000, 500, 400);
  const int slot = create_object(OBJ_ORBIT_PARTICLE, 1000, 500, 400);
  GameObject& p = g_object_pool[slot];
  p.var_a = caster;
  p.var_b = OBJ_BOSS19;
  p.anim_frames = 1;
  // The particle stays at the caster plus its offsets in store_a and store_c, wherever the caster
  // moves.
  for (int i = 0; i < 300; ++i) {
    ++p.age;
    update_orbit_particle(slot);
    ASSERT_EQ(p.type, OBJ_ORBIT_PARTICLE) << i;
    // Held to 32 and 3, but a fresh kick may reach 40 and 4.
    ASSERT_LE(std::abs(p.vx), 40);
    ASSERT_LE(std::abs(p.vz), 4);
    EXPECT_EQ(p.x, g_object_pool[caster].x + p.store_a);
    EXPECT_EQ(p.z, g_object_pool[caster].z + p.store_c);
  }
  EXPECT_NE(p.vx | p.vy | p.vz, 0) << "the kick set it moving";
  // g_lock_target points at the particle so the test can see the lock cleared once the particle
  // frees itself after its caster is gone.
  g_lock_target = slot;
  g_object_pool[caster].type = 0;
  int frames = 0;
  while (p.type == OBJ_ORBIT_PARTICLE && frames < 100) {
    ++p.age;
    update_orbit_particle(slot);
    ++frames;
  }
  EXPECT_EQ(frames, 11) << "scale 1.0 shrinks away by 0.1 a frame";
  EXPECT_EQ(g_lock_target, -1);
}

TEST_F(SpellCards, OrbitParticleWithAStrayCasterSlot) {
  const int slot = create_object(OBJ_ORBIT_PARTICLE, 1000, 500, 400);
  GameObject& p = g_object_pool[slot];
  // Slot 4000 holds no caster, and the particle frees itself within 20 updates.
  p.var_a = 4000;
  p.var_b = OBJ_BOSS19;
  for (int i = 0; i < 20 && p.type != 0; ++i) update_orbit_particle(slot);
  EXPECT_EQ(p.type, 0);
}

}  // namespace
