// The life cycle every boss shares: the checked slots, the death step, the
// set-up, the spell-change threshold and the spell change; and the aura ring
// bosses bind to themselves.
#include <gtest/gtest.h>

#include "bosses/aura.h"
#include "bosses/boss_common.h"
#include "frame/settings.h"
#include "tests/support/play_fixture.h"

namespace {

class BossCommon : public PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    // Every test starts with cut-ins switched off, so a spell change makes no cut-in unless a case
    // sets g_cutin_mode itself.
    g_cutin_mode = 0;
  }
  // A boss-like object with a recognisable look.
  int boss(int x = 1000, int y = 500, int z = 200) {
    // The look fields set here are what the explosion, orbit particles and aura ring are checked
    // against later; hp and max_hp of 52 give the refill target in the spell-change test.
    const int s = make(OBJ_BOSS19, x, y, z);
    GameObject& o = obj(s);
    o.graphic = OBJ_BOSS19;
    o.anim_base = 8;
    o.anim_frames = 4;
    o.anim_period = 4;
    o.rotation = 33;
    o.hit_shape = SHAPE_CIRCLE;
    o.hp = o.max_hp = 52;
    return s;
  }
};

// slot_holds is true only for an index inside [0, OBJECT_POOL_SIZE) whose cell has exactly the
// asked type; object_if gives the cell's address under the same test and nullptr otherwise.
TEST_F(BossCommon, SlotChecksRefuseEmptyStrayAndRetypedCells) {
  const int s = make(OBJ_ENEMY_A, 0, 0, 100);
  EXPECT_TRUE(slot_holds(s, OBJ_ENEMY_A));
  EXPECT_FALSE(slot_holds(s, OBJ_BOSS19));  // the slot was taken by another type
  EXPECT_FALSE(slot_holds(-1, OBJ_ENEMY_A));
  EXPECT_FALSE(slot_holds(OBJECT_POOL_SIZE, OBJ_ENEMY_A));
  EXPECT_FALSE(slot_holds(s + 1, 0));  // a free slot never "holds" type 0
  EXPECT_EQ(object_if(s, OBJ_ENEMY_A), &obj(s));
  EXPECT_EQ(object_if(s, OBJ_BOSS19), nullptr);
}

// The stage counters hold slot indices, so the death step has to check each slot's type before
// freeing it; both counters are reset to -1 whether or not their slot was freed.
TEST_F(BossCommon, DeathStepFreesOnlyItsOwnFlashAndNameAndClearsTheCounters) {
  const int flash = make(OBJ_SCREEN_FADE, 0, 0, 0);
  const int stranger = make(OBJ_ENEMY_A, 0, 0, 100);  // took the name strip's old slot
  g_stage_counters[COUNTER_SPELL_FLASH] = flash;
  g_stage_counters[COUNTER_SPELL_NAME] = stranger;
  const int b = boss();
  // The copy is taken before the slot is emptied, so the death step has to work from the copy
  // rather than from the pool.
  const GameObject remains = obj(b);
  obj(b).type = 0;

  // No bullet types are passed, so nothing is cancelled here.
  boss_death_step(remains, false, {});
  EXPECT_EQ(obj(flash).type, 0);
  EXPECT_EQ(obj(stranger).type, OBJ_ENEMY_A);
  EXPECT_EQ(g_stage_counters[COUNTER_SPELL_FLASH], -1);
  EXPECT_EQ(g_stage_counters[COUNTER_SPELL_NAME], -1);
}

TEST_F(BossCommon, DeathStepExplosionTakesTheLookFromTheCopyEvenInTheBossSlot) {
  const int b = boss(1111, 222, 333);
  // Fill every other slot, so that the explosion can only reuse the boss's.
  for (int i = 0; i < OBJECT_POOL_SIZE; ++i)
    if (obj(i).type == 0 && i != b) obj(i).type = OBJ_ENEMY_A;
  const GameObject remains = obj(b);
  obj(b).type = 0;

  // The explosion's slot number is returned, so the test can find it.
  const int blast = boss_death_step(remains, false, {});
  ASSERT_EQ(blast, b);
  const GameObject& e = obj(blast);
  EXPECT_EQ(e.type, OBJ_BOSS_EXPLOSION);
  EXPECT_EQ(e.x, 1111);
  EXPECT_EQ(e.y, 222);
  EXPECT_EQ(e.z, 333);
  EXPECT_EQ(e.graphic, OBJ_BOSS19);
  EXPECT_EQ(e.anim_base, 8);
  EXPECT_EQ(e.anim_frames, 4);
  EXPECT_EQ(e.anim_period, 4);
  EXPECT_EQ(e.rotation, 33);
}

// The explosion cannot be created and -1 comes back, yet the listed bullet type is still cleared
// and the unlisted large bullet is left alone.
TEST_F(BossCommon, DeathStepWithAFullPoolStillCancelsTheBullets) {
  const int b = boss();
  const int bullet = make(OBJ_BULLET_SMALL_B, 100, 100, 300);
  const int other = make(OBJ_BULLET_LARGE_A, 100, 100, 300);
  for (int i = 0; i < OBJECT_POOL_SIZE; ++i)
    if (obj(i).type == 0 && i != b) obj(i).type = OBJ_ENEMY_A;
  const GameObject remains = obj(b);
  // Retyping the slot means it cannot be reused, so no cell is free at all.
  obj(b).type = OBJ_ENEMY_A;  // the boss's slot reused before its routine ran

  EXPECT_EQ(boss_death_step(remains, false, {OBJ_BULLET_SMALL_B}), -1);
  EXPECT_EQ(obj(bullet).type, 0);
  EXPECT_EQ(obj(other).type, OBJ_BULLET_LARGE_A);
}

// The phase ends when hp < max_hp / 2 in integer division: 52/2 = 26, so 26 holds and 25 ends it;
// 5/2 = 2, so 2 holds and 1 ends it; 1/2 = 0, and no hp of 0 or more is below 0; -3 is below 26.
TEST_F(BossCommon, ThresholdIsBelowHalfByIntegerDivision) {
  struct Case {
    int max_hp, hp;
    bool ends;
  } cases[] = {
      {52, 27, false}, {52, 26, false}, {52, 25, true}, {5, 2, false}, {5, 1, true},
      {1, 1, false},   {1, 0, false},   // max_hp 1: half is 0, never met
      {52, -3, true},
  };
  for (const Case& c : cases) {
    GameObject o;
    o.max_hp = c.max_hp;
    o.hp = c.hp;
    EXPECT_EQ(spell_threshold_met(o), c.ends) << c.max_hp << " " << c.hp;
  }
}

// Setup sets var_a to 4, sets var_c to -60 with HOLD_SETUP, restarts age at 0 and makes four orbit
// particles.
TEST_F(BossCommon, SetupMovesToTheFirstSpellWithFourParticles) {
  const int b = boss(700, 800, 150);
  obj(b).var_a = 1;
  obj(b).age = 77;
  boss_setup(b, 19, 1, 4, HOLD_SETUP);
  EXPECT_EQ(obj(b).var_a, 4);
  EXPECT_EQ(obj(b).var_c, -60);
  EXPECT_EQ(obj(b).age, 0);
  int particles = 0;
  // Each particle records its boss's slot in var_a and the boss's type in var_b.
  for (const GameObject& o : g_object_pool) {
    if (o.type != OBJ_ORBIT_PARTICLE) continue;
    ++particles;
    EXPECT_EQ(o.var_a, b);
    EXPECT_EQ(o.var_b, OBJ_BOSS19);
    EXPECT_EQ(o.x, 700);  // the centre: the boss is a circle
    EXPECT_EQ(o.z, 150);
  }
  EXPECT_EQ(particles, 4);
}

// The particle maker stops at the first failed creation and returns how many it made.
TEST_F(BossCommon, SetupStopsMakingParticlesWhenThePoolIsFull) {
  const int b = boss();
  int spare = 2;
  for (int i = 0; i < OBJECT_POOL_SIZE; ++i)
    if (obj(i).type == 0 && spare-- <= 0) obj(i).type = OBJ_ENEMY_A;
  EXPECT_EQ(create_orbit_particles(b, 4, 0, 0, 100), 2);
  EXPECT_EQ(count_of(OBJ_ORBIT_PARTICLE), 2);
}

// The change refills hp to max_hp, sets var_a to next_state, sets var_c from the hold, restarts
// age, sets guard to 2, cancels the listed bullets, plays the declare sound once, and replaces
// both the flash and the name strip.
TEST_F(BossCommon, SpellChangeRefillsHoldsAndReplacesFlashAndName) {
  const int b = boss(640, 480, 210);
  GameObject& o = obj(b);
  o.hp = 20;
  o.var_a = 4;
  o.var_c = 900;
  o.age = 1234;
  o.guard = 0;
  const int old_flash = make(OBJ_SCREEN_FADE, 0, 0, 0);
  const int old_name = make(OBJ_SPELL_NAME, 0, 0, 0);
  g_stage_counters[COUNTER_SPELL_FLASH] = old_flash;
  g_stage_counters[COUNTER_SPELL_NAME] = old_name;
  const int bullet = make(OBJ_BULLET_PROGRAMMED, 0, 0, 300);
  // Sound starts are cleared so that the count below covers only this change.
  KitClearSoundStarts();

  SpellChange c;
  c.boss_number = 19;
  c.next_spell = 3;
  c.cancel = {OBJ_BULLET_PROGRAMMED};
  c.next_state = 6;
  c.hold = HOLD_SPELL_LONG;
  c.name_frame = 2;
  boss_spell_change(b, c);

  EXPECT_EQ(o.hp, 52);
  EXPECT_EQ(o.var_a, 6);
  EXPECT_EQ(o.var_c, -120);
  EXPECT_EQ(o.age, 0);
  EXPECT_EQ(o.guard, 2);
  EXPECT_EQ(obj(bullet).type, 0);
  EXPECT_EQ(starts_of(SE_SPELL_DECLARE), 1);

  // Exactly one magic circle is made, at the boss's position.
  int circles = 0;
  for (const GameObject& m : g_object_pool)
    if (m.type == OBJ_MAGIC_CIRCLE) {
      ++circles;
      EXPECT_EQ(m.x, 640);
      EXPECT_EQ(m.y, 480);
      EXPECT_EQ(m.z, 210);
    }
  EXPECT_EQ(circles, 1);

  // After the change the counters must point at new slots of the right types.
  const int flash = g_stage_counters[COUNTER_SPELL_FLASH];
  const int name = g_stage_counters[COUNTER_SPELL_NAME];
  ASSERT_TRUE(slot_holds(flash, OBJ_SCREEN_FADE));
  ASSERT_TRUE(slot_holds(name, OBJ_SPELL_NAME));
  EXPECT_EQ(count_of(OBJ_SCREEN_FADE), 1);  // the old ones are gone
  EXPECT_EQ(count_of(OBJ_SPELL_NAME), 1);
  EXPECT_EQ(obj(flash).layer, 20);
  EXPECT_EQ(obj(flash).var_a, 255);  // alpha, step, target
  EXPECT_EQ(obj(flash).var_c, -1);
  EXPECT_EQ(obj(flash).var_b, 128);
  // The name strip takes its frame from name_frame.
  EXPECT_EQ(obj(name).anim_base, 2);
}

// With refill, age reset and freeing turned off, hp and age are kept, and the old flash stays in
// the pool while the counter moves to a new flash; a hold of 0 leaves var_c at 0.
TEST_F(BossCommon, SpellChangeCanKeepAgeHitPointsAndTheOldStrips) {
  const int b = boss();
  GameObject& o = obj(b);
  o.hp = 20;
  o.age = 99;
  const int old_flash = make(OBJ_SCREEN_FADE, 0, 0, 0);
  g_stage_counters[COUNTER_SPELL_FLASH] = old_flash;
  SpellChange c;
  c.refill = false;
  c.keep_age = true;
  c.free_previous = false;
  c.hold = 0;
  boss_spell_change(b, c);
  EXPECT_EQ(o.hp, 20);
  EXPECT_EQ(o.age, 99);
  EXPECT_EQ(o.var_c, 0);
  EXPECT_EQ(obj(old_flash).type, OBJ_SCREEN_FADE);
  EXPECT_NE(g_stage_counters[COUNTER_SPELL_FLASH], old_flash);
}

// A cut-in is made only when g_cutin_mode is non-zero; a picture of -1 leaves anim_base at 0, and
// in every case where a cut-in is made, var_a is 1.
TEST_F(BossCommon, SpellChangeSetsTheCutinPictureWhenThereIsACutin) {
  struct Case {
    int mode, picture;
    int cutins, anim_base;
  } cases[] = {
      {1, 3, 1, 3},
      {2, 2, 1, 2},
      {0, 3, 0, -1},  // cut-ins switched off: nothing to set
      {1, -1, 1, 0},  // no picture: the cut-in keeps its default
  };
  for (const Case& c : cases) {
    g_cutin_mode = c.mode;
    const int b = boss();
    SpellChange change;
    change.cutin_style = 1;
    change.cutin_edge = 4;
    change.cutin_picture = c.picture;
    boss_spell_change(b, change);
    EXPECT_EQ(count_of(OBJ_CUTIN), c.cutins) << c.mode;
    for (const GameObject& o : g_object_pool)
      if (o.type == OBJ_CUTIN) {
        EXPECT_EQ(o.anim_base, c.anim_base);
        EXPECT_EQ(o.var_a, 1);
      }
    // The pool is emptied between cases so that the cut-in count does not build up.
    clear_objects_except(-1);
  }
}

// The ring links to its boss by slot and type, starts on the boss's centre at the same depth, and
// has a depth offset of 1 in store_c.
TEST_F(BossCommon, BossAuraSitsOnTheCentreJustBehind) {
  const int b = boss(900, 700, 120);
  const int ring = create_boss_aura(b);
  ASSERT_GE(ring, 0);
  const GameObject& r = obj(ring);
  EXPECT_EQ(r.type, OBJ_AURA_RING);
  EXPECT_EQ(r.var_a, b);
  EXPECT_EQ(r.var_b, OBJ_BOSS19);
  EXPECT_DOUBLE_EQ(r.scale, 4.0);
  EXPECT_EQ(r.rotation_speed, 5);
  EXPECT_EQ(r.anim_base, 1);
  EXPECT_EQ(r.store_c, 1);
  EXPECT_EQ(r.x, 900);
  EXPECT_EQ(r.z, 120);
}

// --- The aura ring -------------------------------------------------------

class Aura : public BossCommon {
 protected:
  // Offsets of (10, -20, 1) in store_a..store_c; timer carries the scale mode, and a parent of -1
  // records type 0.
  int ring(int parent, double scale, int mode = 0) {
    const int r = make(OBJ_AURA_RING, 0, 0, 0, HIT_NONE);
    GameObject& o = obj(r);
    o.var_a = parent;
    o.var_b = parent >= 0 ? obj(parent).type : 0;
    o.store_a = 10;
    o.store_b = -20;
    o.store_c = 1;
    o.scale = scale;
    o.timer = mode;
    o.rotation_speed = 356;
    return r;
  }
};

// Each update puts the ring at the parent plus the offsets, 500+10, 600-20 and 150+1, and adds
// rotation_speed modulo 360: 0+356 = 356, then 712 mod 360 = 352.
TEST_F(Aura, FollowsItsParentAtTheOffsetAndTurns) {
  const int p = boss(500, 600, 150);
  const int r = ring(p, 1.0);
  update_aura(r);
  EXPECT_EQ(obj(r).x, 510);
  EXPECT_EQ(obj(r).y, 580);
  EXPECT_EQ(obj(r).z, 151);
  EXPECT_EQ(obj(r).rotation, 356);  // 356 turns backward by 4
  update_aura(r);
  EXPECT_EQ(obj(r).rotation, 352);
}

// Without a parent the ring shrinks each frame and is freed once scale runs out; from 5.0 that
// takes 51 updates.
TEST_F(Aura, OrphanOfScaleFiveIsFreedInTheFiftyFirstFrame) {
  const int p = boss();
  const int r = ring(p, 5.0);
  obj(p).type = 0;
  int frames = 0;
  while (obj(r).type == OBJ_AURA_RING && frames < 100) {
    update_aura(r);
    ++frames;
  }
  EXPECT_EQ(frames, 51);
}

// A parent slot that now holds another type counts as a lost parent: the ring stops following and
// starts shrinking, 1.0 to 0.9 in one frame.
TEST_F(Aura, ParentSlotReusedByAnotherTypeCountsAsGone) {
  const int p = boss(500, 600, 150);
  const int r = ring(p, 1.0);
  update_aura(r);
  obj(p).type = OBJ_ENEMY_A;  // the same slot, someone else now
  obj(p).x = 2000;
  update_aura(r);
  EXPECT_EQ(obj(r).x, 510);  // stays where it was
  EXPECT_NEAR(obj(r).scale, 0.9, 1e-9);
}

// Mode 1 grows by 0.02 a frame until 1.3, then switches to mode 2; mode 2 shrinks to 1.0, then
// goes back to 1; mode 3 grows to aux and drops to mode 0; mode 4 shrinks by 0.02 a frame; modes 0
// and 9 leave the scale alone.
TEST_F(Aura, ScaleModes) {
  struct Case {
    int mode;
    double scale;
    int aux;
    int frames;
    double want;
    int want_mode;
  } cases[] = {
      {1, 1.0, 0, 15, 1.3, 2},   // just past 1.3 in doubles: turns to shrinking
      {1, 0.5, 0, 40, 1.3, 2},   // starts small: grows all the way first
      {2, 1.3, 0, 15, 1.0, 1},   // just below 1.0: grows again
      {3, 1.0, 3, 200, 3.0, 0},  // stops exactly at the target
      {4, 1.0, 0, 10, 0.8, 4},
      {0, 1.7, 0, 10, 1.7, 0},
      {9, 1.7, 0, 10, 1.7, 9},
  };
  for (const Case& c : cases) {
    const int p = boss();
    const int r = ring(p, c.scale, c.mode);
    obj(r).aux = c.aux;
    for (int i = 0; i < c.frames; ++i) update_aura(r);
    EXPECT_NEAR(obj(r).scale, c.want, 1e-9) << "mode " << c.mode;
    EXPECT_EQ(obj(r).timer, c.want_mode) << "mode " << c.mode;
    clear_objects_except(-1);
  }
}

// From 0.1 at 0.02 a frame, the scale runs out within five updates and the ring is freed.
TEST_F(Aura, ShrinkModeEndsTheRing) {
  const int p = boss();
  const int r = ring(p, 0.1, 4);
  for (int i = 0; i < 5; ++i) update_aura(r);
  EXPECT_EQ(obj(r).type, 0);
}

// While frozen the update only turns the ring and returns -1; following, sizing and the
// lost-parent check all wait.
TEST_F(Aura, FrozenGameKeepsTurningButNotFollowingOrSizing) {
  const int p = boss(500, 600, 150);
  const int r = ring(p, 1.0, 1);
  g_game_state = PLAY_FROZEN;
  obj(p).type = 0;
  EXPECT_EQ(update_aura(r), -1);
  EXPECT_EQ(obj(r).rotation, 356);
  EXPECT_EQ(obj(r).x, 0);
  EXPECT_DOUBLE_EQ(obj(r).scale, 1.0);
  EXPECT_EQ(obj(r).type, OBJ_AURA_RING);
}

TEST_F(Aura, LeavingTheDepthRangeFreesIt) {
  const int p = boss(500, 600, 1000);
  const int r = ring(p, 1.0);  // offset depth 1: 1001 is beyond the far clip
  // The ring is freed, but the step still returns 0 rather than the -1 of the frozen case.
  EXPECT_EQ(update_aura(r), 0);
  EXPECT_EQ(obj(r).type, 0);
}

}  // namespace
