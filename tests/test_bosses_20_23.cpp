// Bosses 20 to 23 fought through the update pass: each is created as its
// stage script or first form would create it, worn down by a steady damage
// driver, and held to its spell cards, its company and its death step.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "bosses/boss20.h"
#include "bosses/boss21.h"
#include "bosses/boss22.h"
#include "bosses/boss23.h"
#include "bosses/boss_common.h"
#include "frame/settings.h"
#include "motion/enemy_step.h"
#include "motion/reference_points.h"
#include "objects/update_pass.h"
#include "play/spell_cards.h"
#include "tests/support/play_fixture.h"

namespace {

using Card = std::pair<int, int>;  // boss row, spell

class LateBossFight : public PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    g_cutin_mode = 0;
    for (auto& row : g_boss_parts)
      for (int& cell : row) cell = -1;
    init_game_object(g_player);
    g_player.type = OBJ_PLAYER;
    g_player.x = 1200;
    g_player.y = 900;
    g_player.z = g_focal_depth;
    g_bullet_rank = 4;
    g_shot_interval = 60;
    g_level = 1;
    banner_ = make(OBJ_SPELL_BANNER, 0, 0, 0, HIT_NONE);
    g_spell_banner_slot = banner_;
    obj(banner_).store_b = obj(banner_).store_c = -1;
  }
  void TearDown() override {
    g_spell_banner_slot = -1;
    PlayFixture::TearDown();
  }

  // The bosses and their first forms stand still (the motion tests run the
  // programs), so only the routines under test act; their shots and
  // carriers fly by their own programs.
  static int held_enemy(int slot) {
    g_object_pool[slot].program_wait = 0;
    g_object_pool[slot].speed = 0;
    return update_enemy(slot);
  }
  static UpdateRoutines held_routines(int type) {
    UpdateRoutines r = update_routines_for(type);
    static constexpr int HELD[] = {OBJ_BOSS20, OBJ_BOSS21, OBJ_BOSS22, OBJ_BOSS22_FIRST_FORM,
                                   OBJ_BOSS23, OBJ_BOSS23_FIRST_FORM};
    for (int t : HELD)
      if (t == type && r.first == update_enemy) r.first = held_enemy;
    return r;
  }
  void frame() {
    update_objects_with(held_routines);
    const GameObject& b = obj(banner_);
    const Card now{b.store_b, b.store_c};
    if (cards.empty() || cards.back() != now) cards.push_back(now);
  }

  // What an entrance program does when the boss has arrived.
  void arrive(int slot) {
    obj(slot).var_a = 1;
    obj(slot).guard = GUARD_DAMAGEABLE;
  }

  // Runs until the boss in `slot` is gone, one hit every `every` frames
  // whenever it is open to damage. Notes each state it enters with its
  // first frame's hit points and var_c. True when it died in time.
  struct Entry {
    int state, hp, var_c;
  };
  bool fight(int slot, int type, int every = 3, int max_frames = 20000) {
    int last = obj(slot).var_a;
    for (int f = 0; f < max_frames; ++f) {
      GameObject& o = obj(slot);
      if (f % every == 0 && o.guard == GUARD_DAMAGEABLE) o.hp -= 1;
      frame();
      if (!slot_holds(slot, type)) return true;
      if (o.var_a != last) {
        last = o.var_a;
        entries.push_back({o.var_a, o.hp, o.var_c});
      }
    }
    return false;
  }
  const Entry* entry(int state) const {
    for (const Entry& e : entries)
      if (e.state == state) return &e;
    return nullptr;
  }
  void expect_three_cards_and_death(int row, int max_hp) {
    const std::vector<Card> want{{row, 1}, {row, 2}, {row, 3}};
    std::vector<Card> seen;
    for (const Card& c : cards)
      if (c.first == row && c.second >= 1) seen.push_back(c);
    EXPECT_EQ(seen, want);
    ASSERT_NE(entry(5), nullptr);
    EXPECT_EQ(entry(5)->hp, max_hp);  // refilled
    ASSERT_NE(entry(6), nullptr);
    EXPECT_LT(entry(6)->hp, max_hp / 2);  // the last card keeps what was left
    EXPECT_EQ(count_of(OBJ_BOSS_EXPLOSION), 1);
    EXPECT_EQ(g_stage_counters[COUNTER_SPELL_FLASH], -1);
    EXPECT_EQ(g_stage_counters[COUNTER_SPELL_NAME], -1);
  }

  // Frames between the first two volleys of a state, driving the routine
  // directly: `type` is what a volley makes. The shots are swept away
  // every frame so the pool never fills.
  int volley_gap(int (*routine)(int), int slot, int type, int frames = 400) {
    std::vector<int> at;
    for (int f = 1; f <= frames && at.size() < 2; ++f) {
      obj(slot).age += 1;
      routine(slot);
      if (count_of(type) > 0) at.push_back(f);
      for (GameObject& o : g_object_pool)
        if (o.type == type) o.type = 0;
    }
    return at.size() == 2 ? at[1] - at[0] : -1;
  }

  void fill_pool() {
    for (GameObject& o : g_object_pool)
      if (o.type == 0) o.type = OBJ_EXPLOSION;
  }

  int banner_ = -1;
  std::vector<Card> cards;
  std::vector<Entry> entries;
};

// --- Boss 20 -----------------------------------------------------------------

class Boss20 : public LateBossFight {};

TEST_F(Boss20, TracesItsFigureThenBringsFadersAndCarriersToItsDeath) {
  const int boss = create_object(OBJ_BOSS20, 1280, -800, 280);
  EXPECT_EQ(g_boss_parts[0][0], boss);
  arrive(boss);
  frame();
  EXPECT_EQ(obj(boss).var_a, 4);
  EXPECT_EQ(obj(boss).var_c, -60);
  EXPECT_EQ(count_of(OBJ_ORBIT_PARTICLE), 4);
  const Point p = player_centre_point();
  EXPECT_EQ(obj(boss).store_a, p.x);
  EXPECT_EQ(obj(boss).store_b, p.y);

  // Eight shots in eight frames, round where the player was at the start.
  while (obj(boss).var_c < -1) frame();
  const std::vector<Point> want{{-900, -300}, {-600, -300}, {-300, -300}, {0, -300},
                                {0, 0},       {-300, 0},    {-600, 0},    {-900, 0}};
  for (const Point& w : want) {
    frame();
    EXPECT_EQ(obj(boss).store_a - p.x, w.x) << obj(boss).var_c;
    EXPECT_EQ(obj(boss).store_b - p.y, w.y) << obj(boss).var_c;
  }
  EXPECT_EQ(count_of(OBJ_BULLET_SMALL_A), 8);
  for (const GameObject& o : g_object_pool)
    if (o.type == OBJ_BULLET_SMALL_A) EXPECT_EQ(o.anim_base, 6);
  frame();
  EXPECT_EQ(count_of(OBJ_BULLET_SMALL_A), 8);

  // Into the second card: five faders in layers behind the boss.
  obj(boss).hp = 20;
  frame();
  EXPECT_EQ(obj(boss).var_a, 5);
  EXPECT_EQ(obj(boss).var_c, -120);
  entries.push_back({5, obj(boss).hp, obj(boss).var_c});
  const int depths[] = {83, 122, 161, 200, 239};
  for (int i = 0; i < 5; ++i) {
    const GameObject* f = object_if(g_stage_counters[10 + i], OBJ_FADER);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->z, depths[i]);
    EXPECT_EQ(f->var_b, 40);
  }
  while (obj(boss).var_c < 0) frame();
  ASSERT_EQ(count_of(OBJ_ENEMY_A), 1);
  for (const GameObject& o : g_object_pool)
    if (o.type == OBJ_ENEMY_A) EXPECT_EQ(o.program_pattern, 80);

  ASSERT_TRUE(fight(boss, OBJ_BOSS20));
  expect_three_cards_and_death(20, 52);
  EXPECT_EQ(count_of(OBJ_FADER), 0);
  for (int i = 10; i <= 14; ++i) EXPECT_EQ(g_stage_counters[i], -1);
  EXPECT_EQ(count_of(OBJ_ENEMY_A), 0);
}

TEST_F(Boss20, LastCardSendsThreeCarriersOrNoneAndRaisesTheFaders) {
  const int boss = create_object(OBJ_BOSS20, 1280, -800, 280);
  obj(boss).var_a = 5;
  obj(boss).hp = 20;
  const int fader = create_object(OBJ_FADER, 0, 1, 40);
  g_stage_counters[10] = fader;
  update_boss20(boss);
  EXPECT_EQ(obj(boss).var_a, 6);
  EXPECT_EQ(obj(boss).hp, 20);  // no refill
  EXPECT_EQ(obj(fader).var_b, 130);
  EXPECT_EQ(obj(fader).var_c, 1);

  const int interval = 64 - 2 * g_bullet_rank;
  obj(boss).var_c = interval - 1;
  update_boss20(boss);
  EXPECT_EQ(count_of(OBJ_ENEMY_A), 3);
  std::vector<int> steps;
  for (const GameObject& o : g_object_pool)
    if (o.type == OBJ_ENEMY_A) steps.push_back(o.program_step + 1);
  EXPECT_EQ(steps, (std::vector<int>{60, 63, 66}));

  // A pool with no room: no carrier, and no sound for them.
  obj(boss).var_c = 2 * interval - 1;
  fill_pool();
  KitClearSoundStarts();
  update_boss20(boss);
  EXPECT_EQ(count_of(OBJ_ENEMY_A), 3);
  EXPECT_EQ(starts_of(SE_BOSS_SHOT), 0);
}

TEST_F(Boss20, FaderStepsEveryEightFramesAndStopsAtItsTarget) {
  struct Case {
    int alpha, target, step, frames;
  } cases[] = {
      {0, 40, 1, 320},    // the second card's darkening
      {40, 130, 1, 720},  // and the third's
      {200, 128, -3, 192},
      {250, 255, 9, 8},   // overshoot stops at the target
  };
  // Counted in the fader's age, which starts at 1.
  for (const Case& c : cases) {
    clear_objects_except(-1);
    const int f = create_object(OBJ_FADER, c.alpha, c.step, c.target);
    while (obj(f).var_c != 0 && obj(f).age < 2000) {
      obj(f).age += 1;
      update_step_fader(f);
    }
    EXPECT_EQ(obj(f).age, c.frames) << c.alpha << " -> " << c.target;
    EXPECT_EQ(obj(f).var_a, c.target);
  }
}

// --- Boss 21 -----------------------------------------------------------------

class Boss21 : public LateBossFight {
 protected:
  int piece(int kind, int parent, int row, int col, int x, int y, int z) {
    const int s = create_object(OBJ_BOSS21_FIRST_FORM, x, y, z);
    GameObject& o = obj(s);
    o.var_b = kind;
    o.var_a = parent;
    o.aux_row = row;
    o.aux_col = col;
    if (parent >= 0) {
      o.store_a = x - obj(parent).x;
      o.store_b = y - obj(parent).y;
      o.store_c = z - obj(parent).z;
    }
    return s;
  }
};

TEST_F(Boss21, GunRowsFireHalfACycleApartAndPiecesSwingRoundTheirRest) {
  const int core = piece(10, -1, 0, 0, 1280, 800, 300);
  g_boss_parts[0][0] = core;
  const int gun0 = piece(0, core, 0, 0, 1000, 800, 300);
  const int gun1 = piece(0, core, 1, 0, 1560, 800, 300);
  g_boss_parts[0][10] = gun0;
  g_boss_parts[1][10] = gun1;

  // Driven directly, age by age: three shots in a 15-frame window of every
  // 120 frames, row 1 half a cycle after row 0.
  std::vector<int> fired[2];
  const int guns[2] = {gun0, gun1};
  for (int age = 1; age <= 240; ++age) {
    for (int k = 0; k < 2; ++k) {
      const int before = count_of(OBJ_BULLET_LARGE_B);
      obj(guns[k]).age = age;
      update_boss21_first_form(guns[k]);
      if (count_of(OBJ_BULLET_LARGE_B) > before) fired[k].push_back(age);
    }
  }
  EXPECT_EQ(fired[0], (std::vector<int>{60, 65, 70, 180, 185, 190}));
  EXPECT_EQ(fired[1], (std::vector<int>{5, 10, 120, 125, 130, 240}));

  // Pushed 130 off its rest point, a piece is put back at 120 and swings.
  obj(gun0).x = 1000 - 130;
  frame();
  EXPECT_EQ(obj(gun0).x, 1000 - 120 + 8);
  EXPECT_EQ(obj(gun0).vx, 8);
}

TEST_F(Boss21, LostPiecesWearTheCoreDownAndTheCoreBecomesTheBoss) {
  const int core = piece(10, -1, 0, 0, 1280, 800, 300);
  g_boss_parts[0][0] = core;
  const int anchor0 = piece(20, core, 0, 0, 1000, 800, 300);
  const int anchor1 = piece(30, core, 1, 0, 1560, 800, 300);
  g_boss_parts[0][10] = anchor0;
  g_boss_parts[1][10] = anchor1;
  const int gun = piece(0, anchor0, 0, 0, 900, 900, 300);
  g_boss_parts[0][1] = gun;  // the piece the row-0 links wait for
  const int link0 = piece(20, core, 0, 0, 1100, 700, 300);
  const int link1 = piece(30, core, 1, 0, 1400, 700, 300);  // its cell [1][1] is empty
  declare_spell(21, 0);

  obj(gun).hp = 0;
  frame();
  EXPECT_EQ(obj(gun).type, 0);
  EXPECT_EQ(obj(core).hp, 29);  // one hit point for the lost gun
  EXPECT_EQ(count_of(OBJ_EXPLOSION), 1);

  // The core's fall: the boss at its place, the first card settled.
  obj(core).hp = 0;
  frame();
  const int boss = g_boss_parts[0][0];
  ASSERT_TRUE(slot_holds(boss, OBJ_BOSS21));
  EXPECT_EQ(obj(boss).x, 1280);
  EXPECT_EQ(obj(boss).z, 300);
  EXPECT_EQ(obj(boss).program_pattern, 85);
  EXPECT_EQ(obj(boss).program_step, -1);
  EXPECT_EQ(obj(banner_).timer, 0);  // spell 0 settled

  // Row 0's anchor gone: its link, whose cell is empty too, bursts seven
  // frames later at the boss's cost; row 1's link holds on to its anchor.
  obj(anchor0).type = 0;
  for (int i = 0; i < 6; ++i) frame();
  EXPECT_EQ(obj(link0).type, OBJ_BOSS21_FIRST_FORM);
  frame();
  EXPECT_EQ(obj(link0).type, 0);
  EXPECT_EQ(obj(boss).hp, 51);
  EXPECT_EQ(obj(link1).type, OBJ_BOSS21_FIRST_FORM);
  EXPECT_EQ(obj(link1).timer, 0);

  // Both anchors gone: the rest stands still and the last link goes too.
  obj(anchor1).type = 0;
  for (int i = 0; i < 6; ++i) frame();
  EXPECT_EQ(obj(link1).program_wait, 999);
  frame();
  EXPECT_EQ(obj(link1).type, 0);
  EXPECT_EQ(obj(boss).hp, 50);
}

TEST_F(Boss21, FightsThreeCardsWithHangingBulletsFlowersAndRings) {
  const int boss = create_object(OBJ_BOSS21, 1280, -480, 200);
  arrive(boss);
  frame();
  EXPECT_EQ(obj(boss).var_a, 4);
  EXPECT_EQ(count_of(OBJ_ORBIT_PARTICLE), 4);

  // The second card's flower: six petals of eight round the player.
  obj(boss).var_a = 5;
  obj(boss).var_c = 160 - 10 * g_bullet_rank - 1;
  frame();
  EXPECT_EQ(count_of(OBJ_BULLET_SMALL_A), 48);
  obj(boss).var_a = 4;
  obj(boss).var_c = -1;

  ASSERT_TRUE(fight(boss, OBJ_BOSS21));
  expect_three_cards_and_death(21, 52);
  EXPECT_EQ(count_of(OBJ_BULLET_LARGE_A), 0);
}

TEST_F(Boss21, HangingBulletStopsAtItsPointGrowsThenDriftsUntilItIsOld) {
  const int boss = create_object(OBJ_BOSS21, 1280, -480, 200);
  obj(boss).var_a = 4;
  obj(boss).var_c = 60 - 5 * g_bullet_rank - 1;  // the aimed kind comes first
  update_boss21(boss);
  ASSERT_EQ(count_of(OBJ_BOSS21_BULLET_B), 1);
  int b = -1;
  for (int i = 0; i < OBJECT_POOL_SIZE; ++i)
    if (obj(i).type == OBJ_BOSS21_BULLET_B) b = i;
  const Point p = player_centre_point();
  EXPECT_EQ(obj(b).store_a, p.x);
  EXPECT_EQ(obj(b).store_c, 150);
  EXPECT_EQ(obj(b).program_pattern, 85);
  obj(boss).type = 0;  // only the bullet acts from here

  for (int i = 0; i < 200 && obj(b).var_a == 0; ++i) frame();
  ASSERT_EQ(obj(b).var_a, 1);
  EXPECT_EQ(obj(b).x, p.x);
  EXPECT_EQ(obj(b).y, p.y);
  // Put at depth 150; the program's last row has already started the drift
  // toward the player, and the bullet's own move follows the program's.
  EXPECT_EQ(obj(b).z, 148);
  for (int i = 0; i < 20 && obj(b).var_a == 1; ++i) frame();
  EXPECT_EQ(obj(b).var_a, 2);
  EXPECT_DOUBLE_EQ(obj(b).scale, 1.0);
  EXPECT_EQ(obj(b).rotation_speed, 4);
  const int z = obj(b).z;
  frame();
  EXPECT_EQ(obj(b).z, z - 1);
  for (int i = 0; i < 400 && obj(b).type == OBJ_BOSS21_BULLET_B; ++i) frame();
  EXPECT_EQ(obj(b).type, 0);
  EXPECT_LT(obj(b).z, 0);  // gone behind the player

  // One that never gets anywhere goes when it is 601 frames old.
  const int idle = create_object(OBJ_BOSS21_BULLET_A, 1000, 1000, 300);
  obj(idle).age = 599;
  frame();
  EXPECT_EQ(obj(idle).type, OBJ_BOSS21_BULLET_A);
  frame();
  EXPECT_EQ(obj(idle).type, 0);
}

// --- Boss 22 -----------------------------------------------------------------

class Boss22 : public LateBossFight {};

TEST_F(Boss22, ComesFromTheHeadAndTheBodyBurstsSegmentBySegment) {
  const int head = create_object(OBJ_BOSS22_FIRST_FORM, 1000, 1500, 300);
  const int body1 = create_object(OBJ_BOSS22_FIRST_FORM, 1100, 1500, 310);
  const int body2 = create_object(OBJ_BOSS22_FIRST_FORM, 1200, 1500, 320);
  g_boss_parts[0][0] = head;
  obj(body1).var_a = 1;
  obj(body1).store_c = head;
  obj(body2).var_a = 1;
  obj(body2).store_c = body1;
  declare_spell(22, 0);

  obj(body2).hp = 0;  // a body segment's fall brings nothing
  frame();
  EXPECT_EQ(count_of(OBJ_BOSS22), 0);
  obj(body2).type = OBJ_BOSS22_FIRST_FORM;
  obj(body2).hp = 20;

  obj(head).hp = 0;
  frame();
  const int boss = g_boss_parts[0][0];
  ASSERT_TRUE(slot_holds(boss, OBJ_BOSS22));
  EXPECT_EQ(obj(boss).x, 1000);  // the head's centre: it is a circle
  EXPECT_EQ(obj(boss).z, 305);
  EXPECT_EQ(obj(boss).program_pattern, 88);
  EXPECT_EQ(obj(banner_).timer, 0);  // spell 0 settled

  // Each body segment goes seven frames after the one it watches.
  std::vector<int> gone_at{-1, -1};
  const int bodies[2] = {body1, body2};
  for (int f = 1; f <= 30; ++f) {
    frame();
    for (int k = 0; k < 2; ++k)
      if (gone_at[k] < 0 && obj(bodies[k]).type != OBJ_BOSS22_FIRST_FORM) gone_at[k] = f;
    if (f == 3) {
      EXPECT_EQ(obj(body2).program_wait, 999);  // parked, and still
      EXPECT_EQ(obj(body2).vz, 0);
    }
  }
  EXPECT_EQ(gone_at, (std::vector<int>{7, 14}));
}

TEST_F(Boss22, HeadFiresOnlyApproachingAndRaisesTheRankToFive) {
  struct Case {
    int vz, z, age, rank, want_rank, shots;
  } cases[] = {
      {-1, 300, 6, 3, 4, 1},   // approaching: one shot, one rank
      {-1, 300, 6, 5, 5, 1},   // the rank stops at 5
      {-1, 300, 30, 3, 3, 0},  // outside the first 30 frames of 80
      {0, 300, 6, 3, 3, 0},    // standing still
      {-1, 100, 6, 3, 3, 0},   // too near
  };
  for (const Case& c : cases) {
    clear_objects_except(-1);
    const int s = create_object(OBJ_BOSS22_FIRST_FORM, 1000, 600, c.z);
    obj(s).vz = c.vz;
    obj(s).age = c.age;
    obj(s).store_c = s;
    g_bullet_rank = c.rank;
    update_boss22_first_form(s);
    EXPECT_EQ(g_bullet_rank, c.want_rank) << c.vz << " " << c.z << " " << c.age;
    EXPECT_EQ(count_of(OBJ_BULLET_LARGE_A), c.shots);
  }
}

TEST_F(Boss22, FightsThreeCardsUnderItsAura) {
  const int boss = create_object(OBJ_BOSS22, 1280, -480, 200);
  EXPECT_EQ(g_boss_parts[0][0], boss);
  arrive(boss);
  frame();
  EXPECT_EQ(obj(boss).var_a, 4);
  EXPECT_EQ(count_of(OBJ_ORBIT_PARTICLE), 0);
  ASSERT_EQ(count_of(OBJ_AURA_RING), 1);
  for (const GameObject& r : g_object_pool)
    if (r.type == OBJ_AURA_RING) {
      EXPECT_EQ(r.var_a, boss);
      EXPECT_EQ(r.var_b, OBJ_BOSS22);
      EXPECT_EQ(r.rotation_speed, 355);
    }
  ASSERT_TRUE(fight(boss, OBJ_BOSS22));
  expect_three_cards_and_death(22, 52);
  EXPECT_EQ(count_of(OBJ_BULLET_SMALL_A), 0);
}

TEST_F(Boss22, SpiralPairsStartOppositeAndAimAtTheSpiral) {
  const int boss = create_object(OBJ_BOSS22, 1280, -480, 200);
  GameObject& o = obj(boss);
  o.var_a = 4;
  o.var_c = 0;
  g_bullet_rank = 8;
  o.age = 60;  // the period at rank 8
  update_boss22(boss);
  const Point p = player_centre_point();
  EXPECT_EQ(o.store_a, p.x);
  EXPECT_EQ(o.store_b, p.y - 1100);
  std::vector<int> turns;
  for (const GameObject& b : g_object_pool)
    if (b.type == OBJ_BULLET_SMALL_B) {
      turns.push_back(b.rotation);
      EXPECT_EQ(b.x, 1280);  // straight above and below, 800 away
      EXPECT_EQ(b.y, b.rotation == 0 ? -480 - 800 : -480 + 800);
    }
  EXPECT_EQ(turns, (std::vector<int>{0, 180}));
  for (int i = 0; i < 29; ++i) {
    ++o.age;
    update_boss22(boss);
  }
  EXPECT_EQ(count_of(OBJ_BULLET_SMALL_B), 60);
  EXPECT_EQ(o.store_c, 300);  // the 30th pair used 290 and 110
  ++o.age;
  update_boss22(boss);
  EXPECT_EQ(count_of(OBJ_BULLET_SMALL_B), 60);
}

TEST_F(Boss22, AndBoss23VolleyPeriodsFollowTheRank) {
  struct Case {
    int (*routine)(int);
    int type, state, made, rank, period;
  } cases[] = {
      {update_boss22, OBJ_BOSS22, 4, OBJ_BULLET_SMALL_B, 8, 60},
      {update_boss22, OBJ_BOSS22, 4, OBJ_BULLET_SMALL_B, 2, 98},
      {update_boss22, OBJ_BOSS22, 5, OBJ_BULLET_SMALL_B, 8, 10},
      {update_boss22, OBJ_BOSS22, 5, OBJ_BULLET_SMALL_B, 2, 14},
      {update_boss23, OBJ_BOSS23, 4, OBJ_BULLET_SMALL_A, 8, 60},
      {update_boss23, OBJ_BOSS23, 4, OBJ_BULLET_SMALL_A, 1, 105},
      {update_boss23, OBJ_BOSS23, 5, OBJ_BULLET_PROGRAMMED, 8, 10},
      {update_boss23, OBJ_BOSS23, 5, OBJ_BULLET_PROGRAMMED, 1, 15},
      {update_boss23, OBJ_BOSS23, 6, OBJ_BOSS23_BULLET, 8, 128},
      {update_boss23, OBJ_BOSS23, 6, OBJ_BOSS23_BULLET, 1, 240},
  };
  for (const Case& c : cases) {
    clear_objects_except(-1);
    const int boss = create_object(c.type, 1280, -480, 200);
    obj(boss).var_a = c.state;
    obj(boss).var_c = 1;
    obj(boss).age = 30;  // clear of the spiral's 30-frame bursts
    g_bullet_rank = c.rank;
    // The first frame of each volley (the spiral's bursts run 30 frames).
    std::vector<int> starts;
    bool fired_before = false;
    for (int f = 1; f <= 600 && starts.size() < 2; ++f) {
      obj(boss).age += 1;
      const int before = count_of(c.made);
      c.routine(boss);
      const bool fired = count_of(c.made) > before;
      if (fired && !fired_before) starts.push_back(f);
      fired_before = fired;
      for (GameObject& o : g_object_pool)
        if (o.type == c.made) o.type = 0;
    }
    const std::string what = std::to_string(c.type) + " state " + std::to_string(c.state) +
                             " rank " + std::to_string(c.rank);
    ASSERT_EQ(starts.size(), 2u) << what;
    EXPECT_EQ(starts[1] - starts[0], c.period) << what;
  }
}

TEST_F(Boss22, LinesStackOneShotPerSpeedFromTheRankDown) {
  const int boss = create_object(OBJ_BOSS22, 1280, -480, 200);
  obj(boss).var_a = 6;
  obj(boss).var_c = -1;
  g_bullet_rank = 3;
  KitClearSoundStarts();
  update_boss22(boss);
  EXPECT_EQ(starts_of(SE_BEAM), 1);
  std::vector<int> speeds;
  for (const GameObject& b : g_object_pool)
    if (b.type == OBJ_BULLET_SMALL_A) {
      speeds.push_back(-b.vz);
      EXPECT_EQ(b.anim_base, 12);
    }
  EXPECT_EQ(speeds, (std::vector<int>{3, 2, 1}));
  for (int i = 0; i < 9; ++i) update_boss22(boss);
  EXPECT_EQ(count_of(OBJ_BULLET_SMALL_A), 3);
  update_boss22(boss);  // ten frames on: the next stack along the line
  EXPECT_EQ(count_of(OBJ_BULLET_SMALL_A), 6);
  EXPECT_EQ(starts_of(SE_BEAM), 1);
}

// --- Boss 23 -----------------------------------------------------------------

class Boss23 : public LateBossFight {
 protected:
  // The ship in its fighting state with three guns, recorded as their host.
  int ship_with_guns(int guns[3]) {
    const int ship = create_object(OBJ_BOSS23_FIRST_FORM, 1000, -480, 200);
    g_boss_parts[0][0] = ship;
    obj(ship).var_a = 1;
    obj(ship).guard = GUARD_IGNORED;
    for (int k = 0; k < 3; ++k) {
      guns[k] = create_object(OBJ_BOSS_GUN, 0, 0, 200);
      obj(guns[k]).var_a = ship;
      obj(guns[k]).var_b = OBJ_BOSS23_FIRST_FORM;
      obj(guns[k]).store_a = 300 * k;
    }
    declare_spell(23, 0);
    return ship;
  }
};

TEST_F(Boss23, ShipGivesWayAfterThreeGunsAndTheBossFliesIn) {
  int guns[3];
  const int ship = ship_with_guns(guns);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(count_of(OBJ_BOSS23), 0);
    obj(guns[k]).hp = 0;
    frame();
  }
  EXPECT_EQ(obj(ship).hp, 1);
  frame();  // the ship acts before its guns in the pass
  const int boss = g_boss_parts[0][0];
  ASSERT_TRUE(slot_holds(boss, OBJ_BOSS23));
  EXPECT_EQ(obj(boss).x, 25280);
  EXPECT_EQ(obj(boss).z, g_spawn_depth - 80);
  EXPECT_EQ(obj(boss).program_pattern, 91);
  EXPECT_EQ(obj(ship).var_a, 2);
  EXPECT_EQ(obj(ship).program_pattern, 90);
  EXPECT_EQ(obj(ship).program_step, 29);
  EXPECT_EQ(obj(banner_).timer, 0);  // spell 0 settled
  EXPECT_EQ(starts_of(SE_MACHINE_DOWN), 1);
  frame();
  EXPECT_EQ(count_of(OBJ_BOSS23), 1);  // it gives way once

  arrive(boss);
  ASSERT_TRUE(fight(boss, OBJ_BOSS23));
  expect_three_cards_and_death(23, 52);
  EXPECT_EQ(count_of(OBJ_BOSS23_BULLET), 0);
}

TEST_F(Boss23, ShipDestroyedOutrightBringsTheBossOnlyWhileFighting) {
  struct Case {
    int state;
    bool boss;
  } cases[] = {{1, true}, {0, false}};
  for (const Case& c : cases) {
    clear_objects_except(-1);
    const int ship = create_object(OBJ_BOSS23_FIRST_FORM, 1000, -480, 200);
    g_boss_parts[0][0] = ship;
    obj(ship).var_a = c.state;
    obj(ship).hp = 0;
    frame();
    EXPECT_EQ(count_of(OBJ_BOSS23) == 1, c.boss) << "state " << c.state;
  }
}

TEST_F(Boss23, ShipThrowsWreckageOnlyWhileCrossingTheGroundLine) {
  set_size(OBJ_BOSS23_FIRST_FORM, 800, 400);
  const int h = 400;
  struct Case {
    int centre_y, wreckage;
  } cases[] = {
      {g_ground_y - h / 2, 0},  // the edges do not count
      {g_ground_y - h / 2 + 1, 3},
      {g_ground_y, 3},
      {g_ground_y + h / 2 - 1, 3},
      {g_ground_y + h / 2, 0},
  };
  for (const Case& c : cases) {
    clear_objects_except(-1);
    const int ship = create_object(OBJ_BOSS23_FIRST_FORM, 1000, c.centre_y - h / 2, 200);
    obj(ship).var_a = 2;
    obj(ship).age = 2;
    update_boss23_first_form(ship);
    EXPECT_EQ(count_of(OBJ_WRECKAGE), c.wreckage) << c.centre_y - g_ground_y;
    for (const GameObject& w : g_object_pool)
      if (w.type == OBJ_WRECKAGE) EXPECT_EQ(w.z, 200);
  }
}

// The wreckage is thrown from the centre the ship had before this frame's
// drift with the world.
TEST_F(Boss23, WreckageIsThrownFromTheCentreBeforeTheDrift) {
  set_size(OBJ_BOSS23_FIRST_FORM, 800, 400);
  const int ship = create_object(OBJ_BOSS23_FIRST_FORM, 1000, g_ground_y - 200, 200);
  obj(ship).var_a = 2;
  obj(ship).age = 2;
  g_scroll_x = 10;
  KitSeedRandom(4321);
  std::vector<int> expected;
  for (int k = 0; k < 3; ++k) expected.push_back(1000 + 400 - 400 + KitRandom(800) + 472);
  KitSeedRandom(4321);
  update_boss23_first_form(ship);
  EXPECT_EQ(obj(ship).x, 1080);
  std::vector<int> xs;
  for (const GameObject& w : g_object_pool)
    if (w.type == OBJ_WRECKAGE) xs.push_back(w.x);
  EXPECT_EQ(xs, expected);
}

TEST_F(Boss23, GridColumnsSlowDownToOneAndAlternateSides) {
  const int boss = create_object(OBJ_BOSS23, 1280, -960, 200);
  obj(boss).var_a = 4;
  obj(boss).var_c = 0;
  g_bullet_rank = 2;
  obj(boss).age = 7 * (16 - 2);
  update_boss23(boss);
  std::vector<int> speeds;
  for (const GameObject& b : g_object_pool)
    if (b.type == OBJ_BULLET_SMALL_A) {
      speeds.push_back(-b.vz);
      EXPECT_EQ(b.anim_base, 11);
    }
  EXPECT_EQ(speeds, (std::vector<int>{2, 2, 2, 1, 1, 1, 1, 1, 1}));
}

}  // namespace
