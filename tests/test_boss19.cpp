// Stage 21's boss: the giant and its rings of parts, the hand-over to the
// trio, the trio's attacks, spell changes and shared hit points, the
// satellites; and the whole fight played headless from the boss event to
// its end, twice with one seed.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "bosses/boss19.h"
#include "bosses/boss_common.h"
#include "bosses/special_bullet.h"
#include "frame/reset.h"
#include "frame/settings.h"
#include "kit/kit_clock.h"
#include "play/spell_cards.h"
#include "play/stage_control.h"
#include "tests/support/play_fixture.h"

namespace {

class Boss19 : public PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    for (auto& row : g_boss_parts)
      for (int& v : row) v = -1;
    g_bullet_rank = 3;
    g_level = 1;
    g_focal_depth = 40;
    g_spawn_depth = 800;
    g_far_clip = 1000;
    g_cutin_mode = 0;
    g_spell_banner_slot = -1;
    g_player = GameObject{};
    g_player.type = OBJ_PLAYER;
    g_player.x = 1000;
    g_player.y = 800;
    g_player.z = 40;
  }
  int giant(int z = 300, int guard = 0) {
    const int s = make(OBJ_BOSS19_FIRST_FORM, 1280, 960, z);
    obj(s).hit_shape = SHAPE_CIRCLE;
    obj(s).guard = guard;
    obj(s).shot_sound = SE_BOSS_SHOT;
    g_boss_parts[0][0] = s;
    return s;
  }
  int part(int giant_slot, int role, int index, int type = OBJ_BOSS19_CHAIN_A) {
    const int s = make(type, 0, 0, 300);
    GameObject& o = obj(s);
    o.hit_shape = SHAPE_CIRCLE;
    o.var_a = role;
    o.var_b = giant_slot;
    o.store_a = 1000;
    o.store_b = -240;
    o.store_c = index;
    o.anim_frames = 1;
    o.anim_period = 99;
    return s;
  }
  // A trio standing at depth 200 in the given states.
  void trio(int leader_state, int p1_state, int p2_state) {
    const int states[3] = {leader_state, p1_state, p2_state};
    for (int i = 0; i < 3; ++i) {
      const int s = make(OBJ_BOSS19, 800 + 400 * i, 600, 200);
      GameObject& o = obj(s);
      o.hit_shape = SHAPE_CIRCLE;
      o.hp = o.max_hp = 52;
      o.var_a = states[i];
      o.shot_sound = SE_BOSS_SHOT;
      o.anim_frames = 4;
      g_boss_parts[0][i] = s;
    }
  }
  static int m(int column) { return g_boss_parts[0][column]; }
  static int created_shots(int type) { return count_of(type); }
};

// --- The giant and its parts ---------------------------------------------

TEST_F(Boss19, GiantFiresOnlyUnguardedBeyondDepthHundredOnItsFrames) {
  struct Case {
    int guard, z, age, shots;
  } cases[] = {
      {0, 300, 3, 1},  {0, 300, 18, 1}, {0, 300, 21, 0},  // 21 % 80 lies beyond 19
      {0, 300, 4, 0},                                     // not a multiple of 3
      {0, 300, 80, 0}, {0, 300, 81, 1},                   // 81: phase 1, a multiple of 3
      {2, 300, 3, 0},  {0, 100, 3, 0},  {0, 101, 3, 1},
  };
  for (const Case& c : cases) {
    const int g = giant(c.z, c.guard);
    obj(g).age = c.age;
    update_boss19_first_form(g);
    EXPECT_EQ(created_shots(OBJ_BULLET_SMALL_B), c.shots)
        << "guard " << c.guard << " z " << c.z << " age " << c.age;
    clear_objects_except(-1);
  }
}

TEST_F(Boss19, GiantFiringRaisesTheRankToFiveAndNoFurther) {
  struct Case {
    int rank, want;
  } cases[] = {{1, 2}, {4, 5}, {5, 5}, {9, 9}};
  for (const Case& c : cases) {
    g_bullet_rank = c.rank;
    const int g = giant();
    obj(g).age = 3;
    update_boss19_first_form(g);
    EXPECT_EQ(g_bullet_rank, c.want);
    obj(g).guard = 2;
    update_boss19_first_form(g);  // no shot, no rise
    EXPECT_EQ(g_bullet_rank, c.want);
    clear_objects_except(-1);
  }
}

TEST_F(Boss19, PartsTurnOnTheirRingAndShowTheirView) {
  const int g = giant(300, 0);
  struct Case {
    int role, index, age, view;
  } cases[] = {
      // a = index x 22.5 + age, rounded; view = ((a + 438) % 360) x 32 / 360
      {0, 0, 0, 6},    {3, 4, 0, 14},  {3, 15, 0, 4},   // 338 degrees
      {4, 0, 0, 38},   {7, 8, 10, 55}, {5, 1, 359, 40},  // a = 22 + 359 = 381 -> 21
  };
  for (const Case& c : cases) {
    const int p = part(g, c.role, c.index);
    obj(p).age = c.age;
    EXPECT_EQ(update_boss19_part(p), 0);
    EXPECT_EQ(obj(p).anim_base, c.view) << c.role << "/" << c.index;
    EXPECT_EQ(obj(p).guard, 0);  // copied from the giant
    obj(p).type = 0;
  }
  // The ring's place: a quarter turn puts the part at the full radius to the
  // right, level with the giant in depth.
  const int p = part(g, 3, 4);
  update_boss19_part(p);
  EXPECT_EQ(obj(p).x, 1280 + 1000);
  EXPECT_EQ(obj(p).y, 960 - 240);
  EXPECT_EQ(obj(p).z, 300);
}

TEST_F(Boss19, UpperRingsShowViewsBelowThirtyTwoAndLowerRingsAbove) {
  const int g = giant(300, 0);
  for (int role = 0; role < 8; ++role)
    for (int age = 0; age < 360; age += 7) {
      const int p = part(g, role, age % 16);
      obj(p).age = age;
      update_boss19_part(p);
      if (role < 4) {
        EXPECT_LT(obj(p).anim_base, 32);
      } else {
        EXPECT_GE(obj(p).anim_base, 32);
        EXPECT_LT(obj(p).anim_base, 64);
      }
      obj(p).type = 0;
    }
}

TEST_F(Boss19, PartShotDownVanishesWithItsNoteAndAPartingShot) {
  const int g = giant(300, 0);
  const int p = part(g, 2, 0, OBJ_BOSS19_CHAIN_B);
  obj(p).x = 500;
  obj(p).y = 600;
  obj(p).hp = 0;
  g_lock_target = p;
  g_score = 1000;
  KitClearSoundStarts();
  EXPECT_EQ(update_boss19_part(p), -1);
  EXPECT_EQ(obj(p).type, 0);
  EXPECT_EQ(g_lock_target, -1);
  EXPECT_EQ(g_score, 1000);  // a part is worth nothing
  EXPECT_EQ(count_of(OBJ_BULLET_VANISH), 1);
  EXPECT_EQ(starts_of(SE_PIANO_6), 1);  // 109 minus its ring
  int shots = 0;
  for (const GameObject& o : g_object_pool)
    if (o.type == OBJ_BULLET_SMALL_B) {
      ++shots;
      EXPECT_GE(o.anim_base, 16);
      EXPECT_LE(o.anim_base, 22);
      EXPECT_EQ(o.rotation_speed, 0);
    }
  EXPECT_EQ(shots, 1);
}

TEST_F(Boss19, PartWithoutItsGiantVanishes) {
  const int g = giant();
  const int p = part(g, 1, 0);
  obj(g).type = OBJ_ENEMY_A;  // the giant's slot now holds something else
  EXPECT_EQ(update_boss19_part(p), -1);
  EXPECT_EQ(obj(p).type, 0);
  EXPECT_EQ(count_of(OBJ_BULLET_SMALL_B), 0);
}

TEST_F(Boss19, GiantDeathClearsItsPartsAndLeavesTheTrio) {
  const int g = giant(350, 0);
  obj(g).x = 1500;
  obj(g).y = 700;
  for (int i = 0; i < 5; ++i) part(g, i, i);
  make(OBJ_BULLET_SMALL_B, 0, 0, 300);
  g_stage_counters[COUNTER_SPELL_FLASH] = 7;
  g_stage_counters[COUNTER_SPELL_NAME] = 8;
  obj(g).type = 0;  // destroyed by the generic step

  EXPECT_EQ(update_boss19_first_form(g), -1);
  EXPECT_EQ(count_of(OBJ_BOSS19_CHAIN_A), 0);
  EXPECT_EQ(count_of(OBJ_BULLET_SMALL_B), 0);  // and no part fired a parting shot
  EXPECT_EQ(count_of(OBJ_BULLET_VANISH), 6);
  EXPECT_EQ(g_stage_counters[COUNTER_SPELL_FLASH], -1);
  EXPECT_EQ(g_stage_counters[COUNTER_SPELL_NAME], -1);
  EXPECT_EQ(count_of(OBJ_BOSS_EXPLOSION), 0);

  struct Want {
    int state, anim_base, program_step, particle_frame;
  } want[3] = {{0, 0, -1, 3}, {20, 8, 29, 1}, {40, 4, 39, 2}};
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(slot_holds(m(i), OBJ_BOSS19)) << i;
    const GameObject& b = obj(m(i));
    EXPECT_EQ(b.x, 1500);
    EXPECT_EQ(b.y, 700);
    EXPECT_EQ(b.z, 350);
    EXPECT_EQ(b.var_a, want[i].state);
    EXPECT_EQ(b.anim_base, want[i].anim_base);
    EXPECT_EQ(b.program_pattern, 94);
    EXPECT_EQ(b.program_step, want[i].program_step);
    EXPECT_EQ(b.program_wait, 1);
    int particles = 0;
    for (const GameObject& o : g_object_pool)
      if (o.type == OBJ_ORBIT_PARTICLE && o.var_a == m(i)) {
        ++particles;
        EXPECT_EQ(o.anim_base, want[i].particle_frame);
        EXPECT_EQ(o.rotation_speed, 0);
      }
    EXPECT_EQ(particles, 1);
  }
}

TEST_F(Boss19, TrioMembersWithoutRoomAreRecordedAsNone) {
  int spare = 2;  // the leader and its particle
  for (int i = 0; i < OBJECT_POOL_SIZE; ++i)
    if (obj(i).type == 0 && spare-- <= 0) obj(i).type = OBJ_ENEMY_A;
  EXPECT_GE(create_boss19_trio(1280, 960, 800), 0);
  EXPECT_EQ(m(1), -1);
  EXPECT_EQ(m(2), -1);
}

// --- The trio -----------------------------------------------------------

TEST_F(Boss19, SetupDeclaresAndStoresTheAimAboveThePlayer) {
  trio(B19_SETUP, B19_PARKED, B19_PARKED);
  update_boss19(m(0));
  const GameObject& o = obj(m(0));
  EXPECT_EQ(o.var_a, B19_CROSSES);
  EXPECT_EQ(o.var_c, -60);
  EXPECT_EQ(o.store_a, 1000 + g_graphics[OBJ_PLAYER].width / 2);
  EXPECT_EQ(o.store_b, 800 + g_graphics[OBJ_PLAYER].height / 2 - 1100);
  EXPECT_EQ(o.store_c, 40);
  EXPECT_EQ(count_of(OBJ_ORBIT_PARTICLE), 4);
}

TEST_F(Boss19, HoldAfterADeclarationKeepsTheGuardAndTheFire) {
  trio(B19_SWEEPS, B19_PARKED, B19_PARKED);
  GameObject& o = obj(m(0));
  o.var_c = -2;
  o.guard = 2;
  o.hp = 1;  // far below half, but the hold comes first
  update_boss19(m(0));
  EXPECT_EQ(o.guard, 2);
  EXPECT_EQ(o.var_a, B19_SWEEPS);
  update_boss19(m(0));  // var_c reaches 0: the spell runs and ends at once
  EXPECT_EQ(o.var_a, B19_SPIRAL);
  EXPECT_EQ(o.guard, 2);  // the change guards it again
  o.var_c = -1;
  update_boss19(m(0));
  EXPECT_EQ(o.guard, 0);
}

TEST_F(Boss19, FirstSpellLeavesTheGuardToTheEntranceProgram) {
  trio(B19_CROSSES, B19_PARKED, B19_PARKED);
  obj(m(0)).guard = 2;
  obj(m(0)).var_c = 5;
  update_boss19(m(0));
  EXPECT_EQ(obj(m(0)).guard, 2);
}

TEST_F(Boss19, AtRankOneCrossesAndFansFireNothingButStillSound) {
  g_bullet_rank = 1;
  for (int state : {B19_CROSSES, B19_FANS}) {
    trio(state == B19_CROSSES ? state : B19_SPECIAL_LEFT, state == B19_FANS ? state : B19_PARKED,
         B19_SPECIAL_RIGHT);
    const int s = state == B19_CROSSES ? m(0) : m(1);
    obj(s).age = 110;  // a multiple of max(120 - 10, 30)
    obj(s).var_c = 5;
    KitClearSoundStarts();
    update_boss19(s);
    EXPECT_EQ(count_of(OBJ_BULLET_SMALL_B), 0) << state;
    EXPECT_EQ(starts_of(SE_SHOT_BURST), 1) << state;
    clear_objects_except(-1);
  }
}

TEST_F(Boss19, CrossesAndFansAtRankThree) {
  g_bullet_rank = 3;
  trio(B19_CROSSES, B19_FANS, B19_PARKED);
  obj(m(0)).age = obj(m(1)).age = 90;
  obj(m(0)).var_c = obj(m(1)).var_c = 5;
  update_boss19(m(0));
  EXPECT_EQ(count_of(OBJ_BULLET_SMALL_B), 10);  // speeds 3 and 2, five each
  update_boss19(m(1));
  EXPECT_EQ(count_of(OBJ_BULLET_SMALL_B), 12);  // speeds 3 and 2 again
}

// Which member first falls below half during spell 2 picks the middle spell.
TEST_F(Boss19, MiddleSpellFollowsTheMemberWornDownFirst) {
  struct Case {
    int column;
    int states[3];
    int steps[3];  // program_step after the change: the first step run - 1
    int patterns[3];
    int aura_column;
  } cases[] = {
      {0, {B19_SPIRAL, B19_PARKED, B19_PARKED}, {-2, 79, 89}, {-2, 94, 94}, 0},
      {1, {B19_PARKED, B19_SPLITTERS, B19_PARKED}, {79, -1, 89}, {94, 95, 94}, 1},
      {2, {B19_PARKED, B19_PARKED, B19_SPINNERS}, {89, 79, -1}, {94, 94, 95}, 2},
  };
  for (const Case& c : cases) {
    trio(B19_SWEEPS, B19_P1_RINGS, B19_P2_RINGS);
    for (int i = 0; i < 3; ++i) {
      obj(m(i)).var_c = 7;
      obj(m(i)).program_pattern = -2;  // marks a program left running
      obj(m(i)).program_step = -2;
      obj(m(i)).age = 500;
    }
    const int ring = create_boss_aura(m(0));
    g_stage_counters[B19_COUNTER_AURA] = ring;
    obj(m(c.column)).hp = 25;
    obj(m((c.column + 1) % 3)).hp = 26;  // exactly half: not yet
    for (int i = 0; i < 3; ++i) update_boss19(m(i));
    for (int i = 0; i < 3; ++i) {
      const GameObject& b = obj(m(i));
      EXPECT_EQ(b.var_a, c.states[i]) << "column " << c.column << " member " << i;
      EXPECT_EQ(b.program_pattern, c.patterns[i]) << c.column << "/" << i;
      EXPECT_EQ(b.program_step, c.steps[i]) << c.column << "/" << i;
      EXPECT_EQ(b.hp, 52);
      EXPECT_EQ(b.var_c, -120);
      EXPECT_EQ(b.guard, 2);
      // The leader keeps its age into spell 3; the others start over.
      EXPECT_EQ(b.age, (c.column == 0 && i == 0) ? 500 : 0) << c.column << "/" << i;
    }
    EXPECT_EQ(obj(ring).var_a, m(c.aura_column));
    clear_objects_except(-1);
  }
}

TEST_F(Boss19, SharedHitPointsTakeTheSmallestAndSpareStrangers) {
  trio(B19_SPECIAL_LEFT, B19_FANS, B19_SPECIAL_RIGHT);
  g_stage_counters[B19_COUNTER_SHARED] = 1;
  obj(m(2)).hp = 30;
  update_boss19(m(0));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(obj(m(i)).hp, 30);

  // Partner 2's slot now holds a stranger: it counts as 0 and is left alone.
  obj(m(2)).type = OBJ_ENEMY_A;
  obj(m(2)).hp = 9;
  update_boss19(m(1));
  EXPECT_EQ(obj(m(0)).hp, 0);
  EXPECT_EQ(obj(m(1)).hp, 0);
  EXPECT_EQ(obj(m(2)).hp, 9);
}

TEST_F(Boss19, ChangeToSpellSixSharesAndChangeToSevenLinksTheTrio) {
  trio(B19_SPIRAL, B19_PARKED, B19_PARKED);
  g_stage_counters[B19_COUNTER_AURA] = create_boss_aura(m(0));
  g_boss_parts[1][0] = g_boss_parts[1][1] = 5;
  obj(m(0)).var_c = 1;
  obj(m(0)).hp = 10;
  update_boss19(m(0));
  EXPECT_EQ(obj(m(0)).var_a, B19_SPECIAL_LEFT);
  EXPECT_EQ(obj(m(1)).var_a, B19_FANS);
  EXPECT_EQ(obj(m(2)).var_a, B19_SPECIAL_RIGHT);
  EXPECT_EQ(g_stage_counters[B19_COUNTER_SHARED], 1);
  EXPECT_EQ(g_boss_parts[1][0], -1);
  EXPECT_EQ(g_boss_parts[1][1], -1);
  EXPECT_EQ(obj(g_stage_counters[B19_COUNTER_AURA]).var_a, m(1));

  // Spell 6 is tested on partner 1 alone, without a refill afterwards.
  obj(m(1)).var_c = 1;
  obj(m(0)).hp = obj(m(1)).hp = obj(m(2)).hp = 20;
  update_boss19(m(1));
  EXPECT_EQ(obj(m(1)).var_a, B19_RAIN);
  EXPECT_EQ(obj(m(0)).var_a, B19_LAST_LEADER);
  EXPECT_EQ(obj(m(2)).var_a, B19_LAST_P2);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(obj(m(i)).hp, 20);
  EXPECT_EQ(count_of(OBJ_AURA_RING), 0);
  struct Link {
    int a, b, frame;
  } links[] = {{0, 1, 0}, {1, 2, 1}, {2, 0, 2}};
  for (const Link& l : links) {
    int found = 0;
    for (const GameObject& o : g_object_pool)
      if (o.type == OBJ_BOSS19_SATELLITE && o.var_a == m(l.a)) {
        ++found;
        EXPECT_EQ(o.var_b, m(l.b));
        EXPECT_EQ(o.anim_base, l.frame);
        EXPECT_EQ(o.x, obj(m(l.a)).x);
      }
    EXPECT_EQ(found, 1);
  }
}

TEST_F(Boss19, SpecialBulletIsReplacedOnlyWhenGoneAndOnlyAtItsFrames) {
  trio(B19_SPECIAL_LEFT, B19_FANS, B19_SPECIAL_RIGHT);
  GameObject& leader = obj(m(0));
  leader.var_c = 19;
  update_boss19(m(0));  // var_c 20
  const int first = g_boss_parts[1][0];
  ASSERT_TRUE(slot_holds(first, OBJ_BULLET_SPECIAL));
  EXPECT_EQ(obj(first).var_a, SPECIAL_PROGRAM);
  EXPECT_EQ(obj(first).program_pattern, 95);
  EXPECT_EQ(obj(first).program_step, 64);
  EXPECT_EQ(obj(first).alpha, 100);
  EXPECT_EQ(obj(first).store_a, leader.x);  // its trail starts at the leader

  leader.var_c = 319;
  update_boss19(m(0));  // 320, but the first is still there
  EXPECT_EQ(count_of(OBJ_BULLET_SPECIAL), 1);
  obj(first).type = 0;
  update_boss19(m(0));  // 321: the cell is cleared, no bullet yet
  EXPECT_EQ(g_boss_parts[1][0], -1);
  EXPECT_EQ(count_of(OBJ_BULLET_SPECIAL), 0);
  leader.var_c = 619;
  update_boss19(m(0));  // 620 = 20 mod 600
  EXPECT_EQ(count_of(OBJ_BULLET_SPECIAL), 1);
}

TEST_F(Boss19, SecondSpecialBulletAtHighLevelsGoesToAFixedPoint) {
  struct Case {
    int level, column, step;
  } cases[] = {{1, 0, 64}, {2, 0, 74}, {1, 2, 59}, {3, 2, 69}};
  for (const Case& c : cases) {
    g_level = c.level;
    trio(B19_SPECIAL_LEFT, B19_FANS, B19_SPECIAL_RIGHT);
    obj(m(c.column)).var_c = 319;
    update_boss19(m(c.column));
    const int b = g_boss_parts[1][c.column == 0 ? 0 : 1];
    ASSERT_GE(b, 0);
    EXPECT_EQ(obj(b).program_step, c.step) << c.level << "/" << c.column;
    clear_objects_except(-1);
    g_boss_parts[1][0] = g_boss_parts[1][1] = -1;
  }
}

TEST_F(Boss19, RainFallsFromAboveTheMiddleWhereverTheMembersAre) {
  trio(B19_LAST_LEADER, B19_RAIN, B19_LAST_P2);
  obj(m(1)).x = 100;
  obj(m(1)).age = 9;  // a multiple of max(12 - 3, 4)
  obj(m(1)).var_c = 3;
  update_boss19(m(1));
  int shots = 0;
  for (const GameObject& o : g_object_pool)
    if (o.type == OBJ_BULLET_SMALL_B) {
      ++shots;
      EXPECT_EQ(o.x, 1280);
      EXPECT_EQ(o.y, -800);
      EXPECT_TRUE(o.anim_base == 0 || o.anim_base == 1 || o.anim_base == 3);
    }
  EXPECT_EQ(shots, 1);
}

TEST_F(Boss19, MemberDeathSettlesTheSpellOnlyForPartnerOne) {
  // A banner to watch: settling clears its timer.
  g_spell_banner_slot = make(OBJ_SPELL_BANNER, 0, 0, 0, HIT_NONE);
  for (int column : {0, 2, 1}) {
    trio(B19_SWEEPS, B19_P1_RINGS, B19_P2_RINGS);
    obj(g_spell_banner_slot).timer = 600;
    obj(m(column)).type = 0;
    EXPECT_EQ(update_boss19(m(column)), -1);
    EXPECT_EQ(obj(g_spell_banner_slot).timer, column == 1 ? 0 : 600) << column;
    EXPECT_GE(count_of(OBJ_BOSS_EXPLOSION), 1);
    for (int i = 0; i < 3; ++i)
      if (i != column) obj(m(i)).type = 0;
  }
}

TEST_F(Boss19, MemberKilledWhileTheOthersWaitTakesThemAlong) {
  struct Case {
    int states[3];
    int dying;
    bool others_fall;
  } cases[] = {
      {{B19_CROSSES, B19_PARKED, B19_PARKED}, 0, true},        // in the hold of spell 1
      {{B19_PARKED, B19_SPLITTERS, B19_PARKED}, 1, true},      // the driver of spell 5
      {{B19_SWEEPS, B19_P1_RINGS, B19_P2_RINGS}, 0, false},    // spell 2 goes on without it
      {{B19_ENTRANCE, B19_P1_ENTRANCE, B19_PARKED}, 0, true},
  };
  for (const Case& c : cases) {
    trio(c.states[0], c.states[1], c.states[2]);
    obj(m(c.dying)).type = 0;
    update_boss19(m(c.dying));
    for (int i = 0; i < 3; ++i)
      if (i != c.dying) EXPECT_EQ(obj(m(i)).hp == 0, c.others_fall) << c.dying << "/" << i;
    clear_objects_except(-1);
  }
}

TEST_F(Boss19, SatelliteJoinsTwoMembersAndGrowsWhileTheyFight) {
  trio(B19_LAST_LEADER, B19_RAIN, B19_LAST_P2);
  obj(m(0)).x = 1000;
  obj(m(0)).y = 500;
  obj(m(1)).x = 1801;
  obj(m(1)).y = 500;
  const int s = make(OBJ_BOSS19_SATELLITE, 0, 0, 0, HIT_NONE);
  obj(s).var_a = m(0);
  obj(s).var_b = m(1);
  obj(s).scale = 0.0;
  obj(s).anim_period = 99;
  obj(m(0)).guard = 2;
  update_boss19_satellite(s);
  EXPECT_DOUBLE_EQ(obj(s).scale, 0.0);
  EXPECT_EQ(obj(s).x, 1400);
  EXPECT_EQ(obj(s).z, 200);
  EXPECT_EQ(obj(s).rotation, 180);  // due right is 90; plus a quarter turn
  obj(m(0)).guard = 0;
  update_boss19_satellite(s);
  EXPECT_DOUBLE_EQ(obj(s).scale, 0.005);
  obj(m(1)).type = 0;
  EXPECT_EQ(update_boss19_satellite(s), -1);
  EXPECT_EQ(obj(s).type, 0);
}

// --- The whole fight, headless ---------------------------------------------

struct FightLog {
  std::vector<int> declared;  // spells in the order the banner showed them
  std::vector<int> settled;   // spells settled, in order
  std::vector<int> bonuses;   // what each settlement paid
  std::vector<uint64_t> frames;  // a hash of the field per frame
  bool trio_seen = false;
  bool ended = false;
};

uint64_t field_hash() {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&](int v) {
    h ^= static_cast<uint32_t>(v);
    h *= 1099511628211ull;
  };
  for (const GameObject& o : g_object_pool) {
    mix(o.type);
    if (o.type == 0) continue;
    mix(o.x);
    mix(o.y);
    mix(o.z);
    mix(o.var_a);
    mix(o.var_c);
    mix(o.hp);
  }
  mix(g_score);
  return h;
}

// Stage 21 from its boss event to the end of the fight. The damage driver
// lowers the hit points of every vulnerable boss object every few frames;
// during spell 2 only the member in `victim` is worn down.
FightLog play_fight(int victim, uint32_t seed) {
  FightLog log;
  Harness h;
  if (h.start() != 0) return log;
  g_course = 1;
  g_level = 1;
  g_stage = 21;
  g_cutin_mode = 1;
  start_stage(-1, 1);
  KitSeedRandom(seed);
  const int controller = g_stage_controller_slot;
  const GameObject& c = g_object_pool[controller];
  // Past the lead-in, straight on to the boss's rows.
  h.run_until(200, [&] { return c.var_b == STAGE_SPAWN; });
  g_spawn_row = 4500;
  int last_spell = -1, last_result = 0;
  h.run_until(20000, [&] {
    if (g_main_slot >= 0 && g_object_pool[g_main_slot].type != 0) g_object_pool[g_main_slot].guard = 1;
    g_lives = 9;
    const GameObject& b = g_object_pool[g_spell_banner_slot];
    const int spell = b.store_b == 19 ? b.store_c : -1;
    // A change settles and declares in one frame: what was settled is the
    // spell seen before it.
    if (b.var_c == SPELL_RESULT_FRAMES && last_result != SPELL_RESULT_FRAMES) {
      log.settled.push_back(last_spell);
      log.bonuses.push_back(b.var_a);
    }
    last_result = b.var_c;
    if (spell != last_spell && b.timer > 0) {
      log.declared.push_back(spell);
      last_spell = spell;
    }
    const int in_spell = spell;
    if (h.frames_run % 3 == 0) {
      for (int s = 0; s < OBJECT_POOL_SIZE; ++s) {
        GameObject& o = g_object_pool[s];
        if (o.guard != 0 || o.collision_class == 0) continue;
        if (o.type == OBJ_BOSS19_FIRST_FORM) o.hp -= 1;
        if (o.type != OBJ_BOSS19) continue;
        log.trio_seen = true;
        if (in_spell == 2 && s != g_boss_parts[0][victim]) continue;
        // Paced like a player who waits out each declaration's hold.
        if (o.var_c >= 0) o.hp -= 3;
      }
    }
    log.frames.push_back(field_hash());
    log.ended = c.var_b != STAGE_BOSS && c.var_b != STAGE_SPAWN;
    return log.ended;
  });
  return log;
}

TEST(Boss19Fight, FromTheBossEventToTheEndTwiceAlike) {
  const FightLog a = play_fight(0, 77);
  ASSERT_TRUE(a.ended) << "the fight did not end: " << ::testing::PrintToString(a.declared)
                       << " settled " << ::testing::PrintToString(a.settled) << " after "
                       << a.frames.size();
  EXPECT_TRUE(a.trio_seen);
  EXPECT_EQ(a.declared, (std::vector<int>{0, 1, 2, 3, 6, 7}));
  EXPECT_EQ(a.settled, (std::vector<int>{0, 1, 2, 3, 6, 7}));
  for (int bonus : a.bonuses) EXPECT_GT(bonus, 0);

  const FightLog b = play_fight(0, 77);
  ASSERT_EQ(a.frames.size(), b.frames.size());
  EXPECT_TRUE(a.frames == b.frames) << "the same seed played a different fight";
}

TEST(Boss19Fight, PartnersWornDownFirstPickTheOtherMiddleSpells) {
  struct Case {
    int victim, middle;
  } cases[] = {{1, 5}, {2, 4}};
  for (const Case& c : cases) {
    const FightLog log = play_fight(c.victim, 5);
    ASSERT_TRUE(log.ended) << c.victim;
    EXPECT_EQ(log.declared, (std::vector<int>{0, 1, 2, c.middle, 6, 7})) << c.victim;
  }
}

}  // namespace
