// Bosses 2 to 6 fought through the update pass: each is created as its
// stage script or first form would create it, worn down by a steady damage
// driver, and held to its spell cards, its parts and its death step.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "bosses/boss3.h"
#include "bosses/boss4.h"
#include "bosses/boss5.h"
#include "bosses/boss6.h"
#include "bosses/boss_common.h"
#include "frame/settings.h"
#include "motion/enemy_step.h"
#include "objects/update_pass.h"
#include "play/spell_cards.h"
#include "tests/support/play_fixture.h"

namespace {

using Card = std::pair<int, int>;  // boss row, spell

class BossFight : public PlayFixture {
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
    g_player.speed = 16;
    g_bullet_rank = 4;
    g_shot_interval = 60;
    g_level = 1;
    g_stage = 1;
    banner_ = make(OBJ_SPELL_BANNER, 0, 0, 0, HIT_NONE);
    g_spell_banner_slot = banner_;
    obj(banner_).store_b = obj(banner_).store_c = -1;
  }
  void TearDown() override {
    g_spell_banner_slot = -1;
    g_scroll_z = 0;
    PlayFixture::TearDown();
  }

  // One pass of the game. The motion programs of the bosses and their
  // company are held still, even in the pass that creates them (the motion
  // tests exercise the programs), so only the routines under test act.
  static int held_enemy(int slot) {
    g_object_pool[slot].program_wait = 0;
    g_object_pool[slot].speed = 0;
    return update_enemy(slot);
  }
  static UpdateRoutines held_routines(int type) {
    UpdateRoutines r = update_routines_for(type);
    static constexpr int HELD[] = {
        OBJ_BOSS02, OBJ_ENEMY_D, OBJ_BOSS03, OBJ_BOSS03_MINION, OBJ_BOSS04_FIRST_FORM, OBJ_BOSS04,
        OBJ_BOSS05, OBJ_BOSS05_OPTION_ANCHOR, OBJ_BOSS06, OBJ_BOSS06_FIRST_FORM, OBJ_BOSS06_SUMMON,
    };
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

  // Runs until the boss in `slot` is gone, one hit every `every` frames
  // whenever it is open to damage. Notes each state it enters with its
  // first frame's hit points, var_c and program. True when it died in time.
  struct Entry {
    int state, hp, var_c, pattern, step;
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
        entries.push_back({o.var_a, o.hp, o.var_c, o.program_pattern, o.program_step});
      }
    }
    return false;
  }
  const Entry* entry(int state) const {
    for (const Entry& e : entries)
      if (e.state == state) return &e;
    return nullptr;
  }
  void expect_death_step() {
    EXPECT_EQ(count_of(OBJ_BOSS_EXPLOSION), 1);
    EXPECT_EQ(g_stage_counters[COUNTER_SPELL_FLASH], -1);
    EXPECT_EQ(g_stage_counters[COUNTER_SPELL_NAME], -1);
  }

  int banner_ = -1;
  std::vector<Card> cards;
  std::vector<Entry> entries;
};

// --- Boss 2 ------------------------------------------------------------------

TEST_F(BossFight, Boss2FightsItsPartThenThreeCardsToItsDeath) {
  g_stage = 2;
  const int boss = create_object(OBJ_BOSS02, 1000, 600, 300);
  const int part = g_boss_parts[0][1];
  ASSERT_TRUE(slot_holds(part, OBJ_BOSS02_PART));
  ASSERT_TRUE(slot_holds(g_boss_parts[0][2], OBJ_ENEMY_D));
  ASSERT_TRUE(slot_holds(g_boss_parts[0][3], OBJ_ENEMY_D));
  const int escort = g_boss_parts[0][3];

  // What the entry program does when the boss is in place.
  obj(boss).var_a = 1;
  obj(boss).guard = 0;
  frame();
  EXPECT_EQ(obj(boss).var_a, 2);
  EXPECT_EQ(obj(escort).shot_timer, 29);  // its own step counted once already
  EXPECT_EQ(obj(part).guard, 0);
  EXPECT_EQ(obj(escort).x, 1000 + 150 * 8);  // riding on the boss
  EXPECT_EQ(obj(part).z, 299);

  // The part's card has no hit-point rule.
  obj(boss).hp = 10;
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(obj(boss).var_a, 2);
  obj(boss).hp = obj(boss).max_hp;

  // The part fades with its damage: full down to two thirds, then linearly.
  obj(part).hp = 20;
  frame();
  EXPECT_EQ(obj(part).alpha, 255);
  obj(part).hp = 9;
  frame();
  EXPECT_EQ(obj(part).alpha, 9 * 255 / 20);
  EXPECT_EQ(obj(boss).anim_base, 4);  // damaged below a third

  obj(part).hp = 0;
  frame();
  EXPECT_EQ(obj(part).type, 0);
  EXPECT_EQ(count_of(OBJ_ENEMY_D), 0);  // both escorts blown up with it
  EXPECT_EQ(obj(boss).var_a, 3);
  frame();
  EXPECT_EQ(obj(boss).var_a, 4);
  EXPECT_EQ(obj(boss).program_pattern, 68);
  EXPECT_EQ(obj(boss).program_step, 7);
  EXPECT_EQ(count_of(OBJ_ORBIT_PARTICLE), 4);

  ASSERT_TRUE(fight(boss, OBJ_BOSS02));
  const std::vector<Card> want{{2, 0}, {2, 1}, {2, 2}, {2, 3}};
  EXPECT_EQ(cards, want);
  ASSERT_NE(entry(5), nullptr);
  EXPECT_EQ(entry(5)->hp, 50);  // refilled
  ASSERT_NE(entry(6), nullptr);
  EXPECT_LT(entry(6)->hp, 25);  // the last card keeps what was left
  expect_death_step();
  EXPECT_EQ(count_of(OBJ_BULLET_SMALL_A) + count_of(OBJ_BULLET_SMALL_B), 0);
}

TEST_F(BossFight, Boss2OutsideItsStageHasNoPartAndWaitsInItsFirstCard) {
  g_stage = 5;
  const int boss = create_object(OBJ_BOSS02, 1000, 600, 300);
  EXPECT_EQ(g_boss_parts[0][1], -1);
  EXPECT_EQ(count_of(OBJ_ENEMY_D), 0);
  obj(boss).var_a = 1;
  for (int i = 0; i < 100; ++i) frame();
  EXPECT_EQ(obj(boss).var_a, 2);
}

// --- Boss 3 ------------------------------------------------------------------

TEST_F(BossFight, Boss3MinionsEndTheFirstCardOnlyWithTheFirstMinion) {
  const int boss = create_object(OBJ_BOSS03, 1000, 600, 300);
  obj(boss).var_a = 1;
  update_boss3(boss);
  EXPECT_EQ(obj(boss).var_a, 2);
  EXPECT_EQ(obj(boss).program_pattern, 65);
  EXPECT_EQ(obj(boss).program_step, 29);
  ASSERT_EQ(count_of(OBJ_BOSS03_MINION), 3);
  const int steps[] = {-1, 29, 59};  // a third of the program apart
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(obj(g_boss_parts[0][k]).program_pattern, 64);
    EXPECT_EQ(obj(g_boss_parts[0][k]).program_step, steps[k - 1]);
  }

  obj(g_boss_parts[0][3]).hp = 0;  // the last one first: nothing ends
  frame();
  frame();
  EXPECT_EQ(obj(boss).var_a, 2);
  EXPECT_EQ(count_of(OBJ_BOSS03_MINION), 2);
  obj(g_boss_parts[0][1]).hp = 0;
  frame();
  frame();
  EXPECT_EQ(count_of(OBJ_BOSS03_MINION), 0);

  ASSERT_TRUE(fight(boss, OBJ_BOSS03));
  const std::vector<Card> want{{3, 0}, {3, 1}, {3, 2}, {3, 3}};
  EXPECT_EQ(cards, want);
  ASSERT_NE(entry(4), nullptr);
  EXPECT_EQ(entry(4)->step, 59);
  ASSERT_NE(entry(6), nullptr);
  EXPECT_EQ(entry(6)->hp, 34);  // the freeze card refills
  expect_death_step();
  EXPECT_EQ(g_scroll_z, 4);
}

TEST_F(BossFight, Boss3FreezeCycleStopsTheWorldUntilTheRelease) {
  const int boss = create_object(OBJ_BOSS03, 1000, 600, 300);
  GameObject& o = obj(boss);
  o.var_a = 6;
  o.timer = 1;
  o.guard = 2;
  g_stage_counters[10] = -1;
  g_scroll_z = 4;
  // Up to the volley window nothing but the clock moves.
  for (int i = 0; i < 118; ++i) update_boss3(boss);
  EXPECT_EQ(o.timer, 119);
  EXPECT_EQ(count_of(OBJ_BULLET_SMALL_A), 0);
  update_boss3(boss);  // 120: the first volley, three shots at level 1
  EXPECT_EQ(count_of(OBJ_BULLET_SMALL_A), 3);
  const int first = g_stage_counters[10];
  ASSERT_TRUE(slot_holds(first, OBJ_BULLET_SMALL_A));
  for (int i = 0; i < 3; ++i) update_boss3(boss);  // off-beat frames fire nothing
  EXPECT_EQ(count_of(OBJ_BULLET_SMALL_A), 3);

  // Past the window the freeze waits for the first bullet to arrive.
  while (o.timer < 210) update_boss3(boss);
  EXPECT_EQ(g_scroll_z, 4);
  obj(first).z = g_focal_depth;
  update_boss3(boss);
  EXPECT_EQ(o.timer, 1000);
  EXPECT_EQ(g_scroll_z, 0);
  for (const GameObject& b : g_object_pool)
    if (b.type == OBJ_BULLET_SMALL_A) {
      EXPECT_EQ(b.vz, 0);
      EXPECT_EQ(b.anim_base, 7);
    }
  while (o.timer < 1100) update_boss3(boss);
  EXPECT_EQ(g_scroll_z, 1);
  EXPECT_EQ(obj(first).vz, -2);
  while (o.timer != 0) update_boss3(boss);
  EXPECT_EQ(g_scroll_z, 4);
  EXPECT_EQ(count_of(OBJ_BULLET_SMALL_A), 0);
  EXPECT_EQ(count_of(OBJ_MAGIC_CIRCLE), 3);
}

TEST_F(BossFight, FallingBombGrowsAfterItsApexAndLandsAtFullSize) {
  g_scroll_z = 0;
  const int bomb = create_object(OBJ_FALLING_BOMB, 1000, 1200, 300);
  obj(bomb).vy = -40;
  obj(bomb).vz = 0;
  double scale_at_apex = -1;
  for (int i = 0; i < 300 && obj(bomb).var_a != 2; ++i) {
    ++obj(bomb).age;
    update_falling_bomb(bomb);
    if (obj(bomb).var_a == 1 && scale_at_apex < 0) scale_at_apex = obj(bomb).scale;
  }
  EXPECT_NEAR(scale_at_apex, 0.1, 1e-9);  // nothing grown on the way up
  ASSERT_EQ(obj(bomb).var_a, 2);
  EXPECT_DOUBLE_EQ(obj(bomb).scale, 1.0);
  EXPECT_EQ(obj(bomb).y + g_graphics[obj(bomb).graphic].height, g_ground_y);
  EXPECT_EQ(obj(bomb).guard, 2);

  // In the air an old bomb is freed; on the ground age is no limit.
  const int old = create_object(OBJ_FALLING_BOMB, 1000, 0, 300);
  obj(old).age = 601;
  update_falling_bomb(old);
  EXPECT_EQ(obj(old).type, 0);
  obj(bomb).age = 5000;
  update_falling_bomb(bomb);
  EXPECT_EQ(obj(bomb).type, OBJ_FALLING_BOMB);
}

// --- Boss 4 ------------------------------------------------------------------

TEST_F(BossFight, Boss4ComesOnlyFromTheLeaderAndFightsThreeCards) {
  const int leader = create_object(OBJ_BOSS04_FIRST_FORM, 1000, 600, 30);
  const int other = create_object(OBJ_BOSS04_FIRST_FORM, 3000, 600, 300);
  const int escort = create_object(OBJ_BOSS04_FIRST_FORM, 1500, 600, 300);
  obj(escort).var_a = 1;
  obj(escort).store_c = other;
  g_boss_parts[0][0] = leader;
  declare_spell(4, 0);

  obj(other).hp = 0;
  frame();
  EXPECT_EQ(count_of(OBJ_BOSS04), 0);  // not the leader

  obj(leader).hp = 0;
  frame();
  const int boss = g_boss_parts[0][0];
  ASSERT_TRUE(slot_holds(boss, OBJ_BOSS04));
  // At the leader's centre, 5 deeper since it died in front of the focal depth.
  EXPECT_EQ(obj(boss).z, 35);
  EXPECT_EQ(obj(boss).program_pattern, 60);
  // The escort, leader and partner gone, stops and goes 7 frames later.
  for (int i = 0; i < 6; ++i) frame();
  EXPECT_EQ(obj(escort).type, OBJ_BOSS04_FIRST_FORM);
  EXPECT_EQ(obj(escort).program_wait, 999);
  frame();
  frame();
  EXPECT_EQ(obj(escort).type, 0);

  obj(boss).z = 300;
  obj(boss).var_a = 1;
  frame();
  EXPECT_EQ(obj(boss).var_a, 4);
  EXPECT_EQ(obj(boss).program_step, 19);
  // The set-up's age makes the first wall come as the lead-in ends.
  for (int i = 0; i < 119; ++i) frame();
  EXPECT_EQ(count_of(OBJ_BULLET_SMALL_B), 0);
  frame();
  EXPECT_EQ(count_of(OBJ_BULLET_SMALL_B), 6);

  ASSERT_TRUE(fight(boss, OBJ_BOSS04));
  const std::vector<Card> want{{4, 0}, {4, 1}, {4, 2}, {4, 3}};
  EXPECT_EQ(cards, want);
  ASSERT_NE(entry(6), nullptr);
  EXPECT_LT(entry(6)->hp, 17);
  expect_death_step();
  EXPECT_EQ(count_of(OBJ_BULLET_PROGRAMMED), 0);
}

TEST_F(BossFight, Boss4ShootersFireOnlyApproachingAndRaiseTheRank) {
  struct Case {
    int vz, z, rank, want_rank, shots;
  } cases[] = {
      {-1, 300, 3, 4, 1},  // approaching: one shot, one rank
      {-1, 300, 5, 5, 1},  // the rank stops at 5
      {0, 300, 3, 3, 0},   // standing still: no shot
      {-1, 100, 3, 3, 0},  // too near
  };
  for (const Case& c : cases) {
    clear_objects_except(-1);
    const int s = make(OBJ_BOSS04_FIRST_FORM, 1000, 600, c.z);
    obj(s).vz = c.vz;
    obj(s).shot_type = OBJ_BULLET_LARGE_A;
    obj(s).age = 8;
    g_bullet_rank = c.rank;
    update_boss4_first_form(s);
    EXPECT_EQ(g_bullet_rank, c.want_rank) << c.vz << " " << c.z;
    EXPECT_EQ(count_of(OBJ_BULLET_LARGE_A), c.shots);
  }
}

// --- Boss 5 ------------------------------------------------------------------

TEST_F(BossFight, Boss5RidesItsAnchorThenFightsThreeCards) {
  const int anchor = create_object(OBJ_BOSS05_OPTION_ANCHOR, 800, 1500, 300);
  const int boss = create_object(OBJ_BOSS05, 0, 0, 300);
  obj(anchor).program_wait = 0;
  obj(anchor).speed = 0;
  declare_spell(5, 0);
  frame();
  EXPECT_EQ(obj(boss).x, obj(anchor).x + 512);
  EXPECT_EQ(obj(boss).y, obj(anchor).y + 688);

  obj(anchor).hp = 0;
  frame();
  frame();
  EXPECT_EQ(obj(boss).var_a, 1);
  EXPECT_EQ(obj(boss).program_pattern, 53);
  EXPECT_EQ(count_of(OBJ_AURA_RING), 1);

  obj(boss).var_a = 2;  // what the release program does
  frame();
  EXPECT_EQ(obj(boss).var_a, 50);
  EXPECT_EQ(obj(boss).program_step, 19);
  obj(boss).guard = 0;  // the release program opens it

  // After the hold a special bullet comes from the left, then the right.
  int frames = 0;
  for (; frames < 80 && g_boss_parts[1][0] == -1; ++frames) frame();
  EXPECT_EQ(frames, 60);
  ASSERT_TRUE(slot_holds(g_boss_parts[1][0], OBJ_BULLET_SPECIAL));
  EXPECT_EQ(obj(g_boss_parts[1][0]).var_a, 50);
  for (frames = 0; frames < 80 && g_boss_parts[1][1] == -1; ++frames) frame();
  EXPECT_EQ(frames, 20);
  ASSERT_TRUE(slot_holds(g_boss_parts[1][1], OBJ_BULLET_SPECIAL));
  EXPECT_EQ(obj(g_boss_parts[1][1]).var_a, 55);

  ASSERT_TRUE(fight(boss, OBJ_BOSS05));
  const std::vector<Card> want{{5, 0}, {5, 1}, {5, 2}, {5, 3}};
  EXPECT_EQ(cards, want);
  ASSERT_NE(entry(6), nullptr);
  EXPECT_GE(entry(6)->var_c, 60);  // spell 3 attacks at once
  EXPECT_LT(entry(6)->hp, 17);
  expect_death_step();
  EXPECT_EQ(count_of(OBJ_TRAIL_LINK), 0);
}

TEST_F(BossFight, Boss5AlternativeSpellOneSweepsAcrossAndBackThenGivesWay) {
  // State 4 (only a script can start it): after its hold, 50 frames of
  // shots walking right from x 0 by 51 at the player's height, 10 quiet,
  // 50 walking left from 2560, 70 quiet; at half its hit points, spell 2.
  set_size(OBJ_PLAYER, 160, 200);
  const int boss = create_object(OBJ_BOSS05, 1280, 960, 300);
  GameObject& o = obj(boss);
  o.var_a = 4;
  o.var_c = -1;
  declare_spell(5, 1);
  cards.clear();
  const int player_y = g_player.y + 100;
  int shots = 0;
  for (int n = 0; n < 180; ++n) {
    KitClearSoundStarts();
    frame();
    int made = 0;
    for (int i = 0; i < OBJECT_POOL_SIZE; ++i)
      if (obj(i).type == OBJ_BULLET_LARGE_A) {
        ++made;
        obj(i).type = 0;
      }
    shots += made;
    const bool right = n < 50, left = n >= 60 && n < 110;
    EXPECT_EQ(made, right || left ? 1 : 0) << "frame " << n;
    EXPECT_EQ(starts_of(13), n == 0 || n == 60 ? 1 : 0) << "frame " << n;
    if (right) EXPECT_EQ(o.store_a, 51 * (n + 1)) << n;
    if (left) EXPECT_EQ(o.store_a, 2560 - 51 * (n - 59)) << n;
    if (right || left) EXPECT_EQ(o.store_b, player_y) << n;
  }
  EXPECT_EQ(shots, 100);
  EXPECT_EQ(o.var_a, 4);
  // Half its hit points gone: spell 2, its shots cancelled.
  const int s = create_object(OBJ_BULLET_LARGE_A, 1000, 900, 200);
  o.hp = o.max_hp / 2 - 1;
  frame();
  EXPECT_EQ(o.var_a, 5);
  EXPECT_EQ(o.hp, o.max_hp);
  EXPECT_NE(obj(s).type, OBJ_BULLET_LARGE_A);
  ASSERT_FALSE(cards.empty());
  EXPECT_EQ(cards.back(), Card(5, 2));
}

TEST_F(BossFight, Boss5OptionDriftsWithinReachAndPlacesItsChain) {
  const int anchor = make(OBJ_BOSS05_OPTION_ANCHOR, 800, 1500, 300);
  g_boss_parts[0][0] = anchor;
  const int option = make(OBJ_BOSS05_OPTION, 0, 0, 0);
  obj(option).var_a = 1;
  obj(option).hp = 50;
  obj(option).age = 1;  // between the drift's turns: the velocity stays
  int links[4];
  for (int k = 0; k < 4; ++k) links[k] = g_boss_parts[0][2 + k] = make(OBJ_BOSS05_OPTION, 0, 0, 0);
  for (int vx : {90, -90}) {
    obj(option).vx = vx;
    for (int f = 0; f < 20; ++f) update_boss5_option(option);
    EXPECT_EQ(obj(option).store_a, vx > 0 ? 400 : -400);
  }
  const int hx = 800 + 512, hy = 1500 + 120;
  const GameObject& o = obj(option);
  EXPECT_EQ(o.x, hx + o.store_a);
  EXPECT_EQ(o.z, 294);
  // The link next to the option is a fifth of the way to the hanging point.
  EXPECT_EQ(obj(links[3]).x, o.x + (hx - o.x) / 5);
  EXPECT_EQ(obj(links[3]).y, o.y + (hy - o.y) / 5);
  EXPECT_EQ(obj(links[3]).z, 295);
  EXPECT_EQ(obj(links[0]).x, o.x + (hx - o.x) / 5 * 4);
}

TEST_F(BossFight, TrailHeadLeavesOneLinkAFrame) {
  const int head = make(OBJ_TRAIL_LINK, 1000, 800, 300, HIT_SHOT);
  obj(head).hit_shape = SHAPE_CIRCLE;
  for (int i = 0; i < 5; ++i) update_trail_link(head);
  EXPECT_EQ(count_of(OBJ_TRAIL_LINK), 6);
  for (const GameObject& l : g_object_pool)
    if (l.type == OBJ_TRAIL_LINK && &l != &obj(head)) {
      EXPECT_EQ(l.x, 1000);
      EXPECT_EQ(l.var_a, 1);
      EXPECT_EQ(l.program_step, 9);
    }
}

// --- Boss 6 ------------------------------------------------------------------

TEST_F(BossFight, Boss6FirstFormOptionsAndThreeCardsToItsDeath) {
  const int form = create_object(OBJ_BOSS06_FIRST_FORM, 1000, 600, 300);
  int options[2];
  for (int i = 0; i < 2; ++i) {
    options[i] = create_object(OBJ_BOSS06_OPTION, 0, 0, 300);
    obj(options[i]).store_a = i == 0 ? -400 : 400;
    g_boss_parts[0][2 + i] = options[i];
  }
  declare_spell(6, 0);

  // Riding until the first form starts its attack; the option in the first
  // cell waits 40 frames to punch, the other 10.
  frame();
  EXPECT_EQ(obj(options[1]).x, obj(form).x + 400);
  obj(form).var_a = 1;
  int punched[2] = {-1, -1};
  for (int f = 1; f <= 50; ++f) {
    frame();
    for (int i = 0; i < 2; ++i)
      if (punched[i] < 0 && obj(options[i]).var_a == 2) punched[i] = f;
  }
  EXPECT_EQ(punched[0], 41);
  EXPECT_EQ(punched[1], 11);

  obj(form).hp = 0;
  frame();
  const int boss = g_boss_parts[0][1];
  ASSERT_TRUE(slot_holds(boss, OBJ_BOSS06));
  EXPECT_EQ(obj(boss).program_pattern, 45);
  frame();
  EXPECT_EQ(count_of(OBJ_BOSS06_OPTION), 0);  // each blew up in its next update

  obj(boss).var_a = 2;
  frame();
  EXPECT_EQ(obj(boss).var_a, 4);
  obj(boss).guard = 0;  // the first card's guard is the program's

  std::vector<int> ring_counts;
  int last = 4;
  for (int f = 0; f < 20000 && slot_holds(boss, OBJ_BOSS06); ++f) {
    if (f % 3 == 0 && obj(boss).guard == 0) obj(boss).hp -= 1;
    frame();
    if (slot_holds(boss, OBJ_BOSS06) && obj(boss).var_a != last) {
      last = obj(boss).var_a;
      int fresh = 0;  // this card's summons, by their look
      for (const GameObject& m : g_object_pool)
        fresh += m.type == OBJ_BOSS06_SUMMON && m.anim_base == (last == 5 ? 0 : 2) ? 1 : 0;
      ring_counts.push_back(fresh);
      if (last == 5) {
        // The next frame puts the eight on a circle of radius 1200.
        frame();
        const Point c = centre_of(obj(boss));
        const GameObject& s = obj(g_boss_parts[0][2]);
        EXPECT_NEAR(std::hypot(s.x - c.x, s.y - c.y), 1200, 2);
      }
    }
  }
  ASSERT_FALSE(slot_holds(boss, OBJ_BOSS06));
  EXPECT_EQ(ring_counts, (std::vector<int>{8, 10}));
  const std::vector<Card> want{{6, 0}, {6, 1}, {6, 2}, {6, 3}};
  EXPECT_EQ(cards, want);
  expect_death_step();
  frame();
  EXPECT_EQ(count_of(OBJ_BOSS06_SUMMON), 0);
}

TEST_F(BossFight, Boss6MidBossRetreatsAndLeavesWithoutPayingOrExploding) {
  struct Case {
    int state;
    bool across_y;
  } cases[] = {{10, false}, {20, true}};
  for (const Case& c : cases) {
    clear_objects_except(banner_);
    g_score = 0;
    const int boss = create_object(OBJ_BOSS06, 1000, 600, 300);
    GameObject& o = obj(boss);
    o.var_a = c.state;
    declare_spell(6, 1);
    o.hp = o.max_hp / 2 - 1;
    obj(banner_).timer = 0;  // out of time: the retreat's settling pays nothing
    update_boss6(boss);
    EXPECT_EQ(o.var_a, 99);
    EXPECT_EQ(o.guard, 3);
    EXPECT_EQ(o.program_pattern, 47);
    EXPECT_EQ(o.program_step, 89);
    EXPECT_EQ(g_score, 50000);

    // Its program frees it far away: no explosion and no capture bonus.
    declare_spell(6, 1);
    o.z = 1000;
    o.type = 0;
    update_boss6(boss);
    EXPECT_EQ(count_of(OBJ_BOSS_EXPLOSION), 0);
    EXPECT_EQ(g_score, 50000);
    EXPECT_EQ(obj(banner_).timer, -1);
  }
}

}  // namespace
