// Bosses 7 to 13 fought headless from creation to death through the real
// update pass, with a damage driver standing in for the player's shots and
// the motion programs parked (their patterns are tested on their own): the
// spell declarations in order, the parts made and freed, the death steps.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "bosses/boss12.h"
#include "bosses/boss13.h"
#include "bosses/boss7.h"
#include "bosses/boss_common.h"
#include "frame/graphics.h"
#include "frame/settings.h"
#include "kit/kit_sound.h"
#include "motion/enemy_step.h"
#include "motion/reference_points.h"
#include "objects/create.h"
#include "objects/update_pass.h"
#include "play/spell_cards.h"
#include "tests/support/play_fixture.h"

namespace {

using Declared = std::pair<int, int>;  // boss row, spell

// The generic step with the motion program parked first: an object created
// during the pass in a later slot would otherwise run its program at once.
int parked_enemy(int slot) {
  g_object_pool[slot].program_wait = 0;
  return update_enemy(slot);
}

UpdateRoutines parked_routines(int type) {
  UpdateRoutines r = update_routines_for(type);
  if (r.first == update_enemy) r.first = parked_enemy;
  if (r.second == update_enemy) r.second = parked_enemy;
  return r;
}

class BossFight : public PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    g_cutin_mode = 0;
    g_level = 0;
    g_stage = 1;
    g_bullet_rank = 4;
    g_shot_interval = 60;
    for (auto& row : g_boss_parts)
      for (int& cell : row) cell = -1;
    banner_ = create_object(OBJ_SPELL_BANNER, 0, 0, 0);
    g_spell_banner_slot = banner_;
    g_player = GameObject{};
    g_player.type = OBJ_PLAYER;
    g_player.x = 1200;
    g_player.y = 900;
    g_player.z = 40;
  }

  // One pass. Programs are parked after it, so every object moves only by
  // the velocity it has; the program a routine started stays readable.
  void frame() {
    update_objects_with(parked_routines);
    ++frames_;
    for (GameObject& o : g_object_pool)
      if (o.type != 0 && o.program_wait > 0) o.program_wait = 0;
    note_declaration();
  }

  // Logs the card on the banner when it differs from the last one logged.
  void note_declaration() {
    const GameObject& b = obj(banner_);
    const Declared now{b.store_b, b.store_c};
    if (b.type == OBJ_SPELL_BANNER && b.timer > 0 && (declared_.empty() || declared_.back() != now))
      declared_.push_back(now);
  }

  // The first object of `type`, or -1.
  static int find(int type) {
    for (int i = 0; i < OBJECT_POOL_SIZE; ++i)
      if (obj(i).type == type) return i;
    return -1;
  }

  // Runs until no object of `type` is left, taking one hit point every
  // `every` frames while it is open to shots (guard 0); `script` stands in
  // for the stage script and the motion programs between frames. False when
  // the frame limit passed.
  bool fight(int type, int every, int max_frames, const std::function<void(GameObject&)>& script = {}) {
    for (int n = 0; n < max_frames; ++n) {
      const int s = find(type);
      if (s < 0) return true;
      if (script) script(obj(s));
      if (n % every == 0 && obj(s).guard == 0) obj(s).hp -= 1;
      frame();
    }
    return find(type) < 0;
  }

  std::vector<Declared> declared_for(int row, std::initializer_list<int> spells) {
    std::vector<Declared> v;
    for (int s : spells) v.push_back({row, s});
    return v;
  }

  void expect_clean_death(int bullet_type) {
    EXPECT_GE(count_of(OBJ_BOSS_EXPLOSION), 1);
    EXPECT_EQ(count_of(bullet_type), 0);
    EXPECT_EQ(g_stage_counters[COUNTER_SPELL_FLASH], -1);
    EXPECT_EQ(g_stage_counters[COUNTER_SPELL_NAME], -1);
    EXPECT_EQ(count_of(OBJ_SCREEN_FADE), 0);
    EXPECT_EQ(count_of(OBJ_SPELL_NAME), 0);
  }

  int banner_ = -1;
  int frames_ = 0;
  std::vector<Declared> declared_;
};

TEST_F(BossFight, Boss7FightsFourSpellsDashingWithCopiesAndDies) {
  const int b = create_object(OBJ_BOSS07, 1280, -800, 200);
  ASSERT_GE(b, 0);
  EXPECT_EQ(g_boss_parts[0][1], b);
  obj(b).var_a = 1;  // the entrance program has arrived
  int dash_frames = 0, most_copies = 0, auras = 0;
  const bool dead = fight(OBJ_BOSS07, 4, 3000, [&](GameObject& o) {
    // The dash program lowers the guard for the dash, then brings the boss
    // back, raises it and writes spell 0's state.
    if (o.var_a == 3) o.guard = 0;
    if (o.var_a == 3 && ++dash_frames % 20 == 0) {
      o.var_a = 4;
      o.guard = 1;
      o.z = 200;
      o.vz = 0;
      o.speed = 0;
    }
    most_copies = std::max(most_copies, count_of(OBJ_FLASH_A));
    auras = std::max(auras, count_of(OBJ_AURA_RING));
  });
  ASSERT_TRUE(dead);
  EXPECT_EQ(declared_, declared_for(7, {0, 1, 2, 3}));
  EXPECT_GT(dash_frames, 0);
  EXPECT_GT(most_copies, 0);
  EXPECT_LE(most_copies, 15);  // each copy fades away on its 15th update
  EXPECT_EQ(auras, 1);
  expect_clean_death(OBJ_BULLET_SMALL_A);
  EXPECT_EQ(count_of(OBJ_BULLET_PROGRAMMED), 0);
}

TEST_F(BossFight, Boss7SpellOneBeginsLateWithAQuietChange) {
  const int b = create_object(OBJ_BOSS07, 1280, -800, 200);
  GameObject& o = obj(b);
  o.var_a = 4;
  o.var_c = 59;
  o.hp = 10;  // below half
  o.age = 1;  // no dash this frame
  frame();
  EXPECT_EQ(o.var_a, 5);
  EXPECT_EQ(o.hp, 34);
  EXPECT_EQ(o.age, 23);
  EXPECT_EQ(o.program_pattern, 43);
  EXPECT_EQ(o.program_step, 22);
  EXPECT_EQ(count_of(OBJ_MAGIC_CIRCLE), 1);
  EXPECT_EQ(count_of(OBJ_SCREEN_FADE), 0);  // no flash or name for this change
  EXPECT_EQ(count_of(OBJ_SPELL_NAME), 0);
  // Nothing acts in the 60-frame hold; with age 23 the pose of residue 30
  // comes first with its line 10 frames later, then the pose of residue 0.
  int first_pose = 0, pose12 = 0, line = 0;
  for (int n = 1; n <= 120; ++n) {
    frame();
    if (first_pose == 0 && o.anim_period == 0) first_pose = n;
    if (pose12 == 0 && o.anim_period == 0 && o.anim_base == 12) pose12 = n;
    if (line == 0 && count_of(OBJ_BULLET_SMALL_B) > 0) line = n;
  }
  EXPECT_EQ(first_pose, 67);
  EXPECT_EQ(pose12, 97);
  EXPECT_EQ(line, 77);
}

TEST_F(BossFight, Boss7PoseShowsItsFramesFor10_4_4And60) {
  const int b = create_object(OBJ_BOSS07, 1280, -800, 200);
  GameObject& o = obj(b);
  o.anim_frame = 0;
  o.anim_base = 12;
  o.anim_period = 0;
  o.timer = 10;
  std::vector<int> shown;
  for (int n = 0; n < 78; ++n) {
    update_boss7(b);
    shown.push_back(o.anim_frame);
  }
  EXPECT_EQ(shown[8], 0);
  EXPECT_EQ(shown[9], 1);
  EXPECT_EQ(shown[13], 2);
  EXPECT_EQ(shown[17], 3);
  EXPECT_EQ(shown[76], 3);
  EXPECT_EQ(o.anim_period, 4);  // idle again after 78 frames
  EXPECT_EQ(o.anim_base, 0);
}

TEST_F(BossFight, Boss7IdlesOnItsFourFramesAgainAfterASwing) {
  // A swing run by its own program at the player's plane: the pose plays
  // its four frames and the idle animation takes over with all of its own.
  const int b = create_object(OBJ_BOSS07, 1280, 900, 40);
  GameObject& o = obj(b);
  o.var_a = 3;  // the dash under way
  o.program_pattern = 43;
  o.program_step = 39;  // the swing of entry 40
  o.program_wait = 1;
  std::set<int> pose_frames, idle_frames;
  for (int n = 0; n < 94; ++n) {
    update_objects_with(update_routines_for);
    if (o.anim_period == 0) pose_frames.insert(o.anim_frame);
    if (n > 78 && o.anim_period == 4 && o.anim_base == 0) idle_frames.insert(o.anim_frame);
  }
  EXPECT_EQ(pose_frames, (std::set<int>{0, 1, 2, 3}));
  EXPECT_EQ(o.anim_frames, 4);
  EXPECT_EQ(idle_frames, (std::set<int>{0, 1, 2, 3}));
}

// States that only a stage script starts.

TEST_F(BossFight, Boss7RisersFireTwoClimbingShotsTwiceAPeriodBetweenPoses) {
  // State 7 at rank 4: period 60, half 30; after the 60-frame hold poses 4
  // and 8 at ages 0 and 30, two programmed shots at ages 10 and 40 aimed at
  // a random x on the line 1792, each climbing at 8 or at 16 (a second draw);
  // no hit-point test.
  const int b = create_object(OBJ_BOSS07, 1280, -800, 200);
  GameObject& o = obj(b);
  o.var_a = 7;
  o.var_c = 0;
  o.age = 0;
  o.guard = 2;
  o.hp = 1;
  g_player.hit_shape = SHAPE_CIRCLE;
  KitSeedRandom(4242);
  std::mt19937 mirror(4242);
  auto draw = [&](int n) {
    return static_cast<int>((static_cast<uint64_t>(mirror()) * (static_cast<uint64_t>(n) + 1)) >> 32);
  };
  std::vector<int> pose_ages, shot_ages;
  for (int n = 0; n < 180; ++n) {
    KitClearSoundStarts();
    frame();
    if (o.var_c <= 59) {
      EXPECT_EQ(count_of(OBJ_BULLET_PROGRAMMED), 0) << "in the hold";
      continue;
    }
    EXPECT_EQ(o.guard, 0);
    if (o.anim_period == 0 && o.anim_frame == 0 && o.timer == 10) {
      pose_ages.push_back(o.age);
      EXPECT_EQ(o.anim_base, o.age % 60 == 0 ? 4 : 8) << o.age;
    }
    std::vector<int> steps;
    for (int i = 0; i < OBJECT_POOL_SIZE; ++i)
      if (obj(i).type == OBJ_BULLET_PROGRAMMED) {
        EXPECT_EQ(obj(i).anim_base, 2);
        EXPECT_EQ(obj(i).program_pattern, 52);
        steps.push_back((obj(i).program_step + 1) / 10 * 10);
        obj(i).type = 0;
      }
    if (steps.empty()) continue;
    shot_ages.push_back(o.age);
    ASSERT_EQ(steps.size(), 2u) << o.age;
    EXPECT_EQ(starts_of(SE_BOSS_SHOT), 1);
    for (int k = 0; k < 2; ++k) {
      draw(2560);  // the x of the aim point, then the climb
      EXPECT_EQ(steps[k], 50 + 10 * draw(1)) << "shot " << k << " at age " << o.age;
    }
  }
  EXPECT_EQ(o.var_a, 7);
  ASSERT_GE(pose_ages.size(), 3u);
  ASSERT_GE(shot_ages.size(), 3u);
  for (int a : pose_ages) EXPECT_TRUE(a % 60 == 0 || a % 60 == 30) << a;
  for (int a : shot_ages) EXPECT_TRUE(a % 60 == 10 || a % 60 == 40) << a;
}

TEST_F(BossFight, Boss7LinesOfSevenShotsThenTheRingOfSpellFive) {
  // State 10 from its 40th frame: poses 12 and 16 at residues 0 and 40 of
  // 80, seven shots from the left to the right at 10 to 34 and back at 50 to
  // 74; at half its hit points spell 5 and state 11 after a 60-frame hold.
  const int b = create_object(OBJ_BOSS07, 1280, -800, 200);
  GameObject& o = obj(b);
  o.var_a = 10;
  o.var_c = 79;
  std::vector<int> xs, bases;
  int poses12 = 0, poses16 = 0;
  for (int n = 0; n < 80; ++n) {
    frame();
    if (o.anim_period == 0 && o.timer == 10) (o.anim_base == 12 ? poses12 : poses16) += 1;
    for (int i = 0; i < OBJECT_POOL_SIZE; ++i)
      if (obj(i).type == OBJ_BULLET_SMALL_A) {
        EXPECT_EQ(o.var_c % 80 % 4, 2) << o.var_c;
        // Where it started: a shot in a later slot has moved once already.
        xs.push_back(obj(i).x - (obj(i).age - 1) * obj(i).vx);
        bases.push_back(obj(i).anim_base);
        obj(i).type = 0;
      }
  }
  EXPECT_EQ(poses12, 1);
  EXPECT_EQ(poses16, 1);
  ASSERT_EQ(xs.size(), 14u);
  for (int k = 1; k < 7; ++k) {
    EXPECT_EQ(xs[k] - xs[k - 1], 640) << k;
    EXPECT_EQ(xs[7 + k] - xs[6 + k], -640) << k;
  }
  EXPECT_EQ(xs[0], xs[13]);
  EXPECT_EQ(bases, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1}));
  const int name_before = count_of(OBJ_SPELL_NAME);
  create_object(OBJ_BULLET_SMALL_A, 1000, 900, 300);
  o.hp = o.max_hp / 2 - 1;
  frame();
  EXPECT_EQ(o.var_a, 11);
  EXPECT_EQ(o.var_c, -60);
  EXPECT_EQ(o.guard, 2);
  EXPECT_EQ(o.hp, o.max_hp / 2 - 1) << "not refilled";
  EXPECT_EQ(declared_.back(), Declared(7, 5));
  EXPECT_EQ(count_of(OBJ_BULLET_SMALL_A), 0);
  EXPECT_EQ(count_of(OBJ_AURA_RING), 1);
  EXPECT_EQ(count_of(OBJ_SPELL_NAME), name_before + 1);
  EXPECT_EQ(count_of(OBJ_CUTIN), 0);
}

TEST_F(BossFight, Boss7RingOfEightClosesInForTenFramesEveryForty) {
  // State 11: from var_c 10 to 19 of every 40, eight shots a frame from a
  // ring that starts 2400 above the boss and moves 240 left and down per
  // frame; no hit-point test.
  const int b = create_object(OBJ_BOSS07, 1280, -800, 200);
  GameObject& o = obj(b);
  o.speed = 0;  // standing where the script put it
  o.var_a = 11;
  o.var_c = -1;
  o.hp = 1;
  std::vector<int> per_frame;
  for (int n = 0; n < 40; ++n) {
    frame();
    per_frame.push_back(count_of(OBJ_BULLET_SMALL_A));
    for (int i = 0; i < OBJECT_POOL_SIZE; ++i)
      if (obj(i).type == OBJ_BULLET_SMALL_A) obj(i).type = 0;
    if (o.var_c == 10) {
      EXPECT_EQ(o.store_a, o.x - 240);
      EXPECT_EQ(o.store_b, o.y - 2400 + 240);
    }
  }
  for (int n = 0; n < 40; ++n) EXPECT_EQ(per_frame[n], n >= 10 && n <= 19 ? 8 : 0) << "var_c " << n;
  EXPECT_EQ(o.store_a, o.x - 2400);
  EXPECT_EQ(o.store_b, o.y);
  EXPECT_EQ(o.guard, 0);
  EXPECT_EQ(o.var_a, 11);
}

TEST_F(BossFight, Boss8CopyTrailLeavesOneCopyAFrameAndNothingElse) {
  // State 3: every frame a flash copy of boss 7's kind on the boss with its
  // animation; no attack and no hit-point test.
  const int b = create_object(OBJ_BOSS08, 1280, -480, 200);
  GameObject& o = obj(b);
  o.speed = 0;  // standing where the script put it
  o.var_a = 3;
  o.anim_base = 4;
  o.anim_frame = 2;
  o.anim_period = 7;
  o.hp = 1;
  for (int n = 1; n <= 5; ++n) {
    frame();
    EXPECT_EQ(count_of(OBJ_FLASH_A), n);
  }
  for (const GameObject& f : g_object_pool) {
    if (f.type != OBJ_FLASH_A) continue;
    EXPECT_EQ(f.x, o.x);
    EXPECT_EQ(f.y, o.y);
    EXPECT_EQ(f.z, o.z);
    EXPECT_EQ(f.anim_base, 4);
    EXPECT_EQ(f.anim_period, 7);
  }
  EXPECT_EQ(o.var_a, 3);
  EXPECT_EQ(count_of(OBJ_BULLET_SMALL_B), 0);
  EXPECT_EQ(count_of(OBJ_FLASH_B), 0);
}

TEST_F(BossFight, FlashCopyIsFreedOnItsFifteenthUpdateEvenWhenFrozen) {
  g_game_state = PLAY_FROZEN;
  for (const int type : {OBJ_FLASH_A, OBJ_FLASH_B}) {
    const int f = create_object(type, 0, 0, 100);
    ASSERT_EQ(obj(f).alpha, 240);
    int updates = 0;
    while (obj(f).type == type && updates < 20) {
      update_flash(f);
      ++updates;
    }
    EXPECT_EQ(updates, 15) << type;
  }
}

TEST_F(BossFight, Boss8FirstFormBecomesTheBossWhichFightsSixSpells) {
  declare_spell(8, 0);  // as the creating script does
  const int ff = create_object(OBJ_BOSS08_FIRST_FORM, 1280, 600, 300);
  ASSERT_GE(ff, 0);
  g_bullet_rank = 2;
  for (int n = 0; n < 60; ++n) frame();
  EXPECT_EQ(g_bullet_rank, 3);  // raised by its first shot, never lowered
  const int score_before = g_score;
  obj(ff).hp = 0;
  frame();
  EXPECT_GT(g_score, score_before);  // the card is paid
  const int b = find(OBJ_BOSS08);
  ASSERT_GE(b, 0);
  EXPECT_EQ(g_boss_parts[0][0], b);
  EXPECT_EQ(obj(b).program_pattern, 39);
  EXPECT_EQ(obj(b).program_step, -1);
  EXPECT_EQ(obj(b).x, 1280);  // above the first form's centre
  EXPECT_NEAR(obj(b).y, 600 - 264, 1);  // it may have drifted one step already
  obj(b).var_a = 1;
  obj(b).guard = 0;  // the circling program keeps it open in spell 1
  int most_auras = 0, decorations = 0;
  const bool dead = fight(OBJ_BOSS08, 3, 6000, [&](GameObject&) {
    most_auras = std::max(most_auras, count_of(OBJ_AURA_RING));
    decorations = std::max(decorations, count_of(OBJ_DECORATION));
  });
  ASSERT_TRUE(dead);
  EXPECT_EQ(declared_, declared_for(8, {0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(most_auras, 1);   // the second ring comes after the first was freed
  EXPECT_EQ(decorations, 1);  // never two at once
  EXPECT_EQ(count_of(OBJ_DECORATION), 0);
  EXPECT_EQ(g_stage_counters[2], -1);
  expect_clean_death(OBJ_BULLET_SMALL_B);
}

TEST_F(BossFight, Boss8FirstFormGonePastTheSpawnDepthPaysNothingButStillBringsTheBoss) {
  declare_spell(8, 0);
  const int ff = create_object(OBJ_BOSS08_FIRST_FORM, 1280, 600, 300);
  frame();
  obj(ff).z = g_spawn_depth + 100;
  obj(ff).hp = 0;
  const int score_before = g_score;
  frame();
  EXPECT_EQ(g_score, score_before);
  EXPECT_EQ(obj(banner_).timer, -1);
  EXPECT_GE(find(OBJ_BOSS08), 0);
}

TEST_F(BossFight, Boss8OnStage9RetreatsAfterSpellTwoUntilSentBack) {
  g_stage = 9;
  const int b = create_object(OBJ_BOSS08, 1280, -480, 200);
  GameObject& o = obj(b);
  o.var_a = 5;
  o.var_b = -1;
  o.var_c = 100;
  o.hp = 10;
  frame();
  EXPECT_EQ(o.var_a, 99);
  EXPECT_EQ(o.anim_base, 8);
  EXPECT_EQ(o.program_pattern, 39);
  EXPECT_EQ(o.program_step, 19);
  EXPECT_EQ(o.hp, 34);
  for (int n = 0; n < 30; ++n) frame();
  EXPECT_EQ(o.var_a, 99);  // parked: nothing declared
  EXPECT_TRUE(declared_.empty());
  o.var_a = 90;
  frame();
  EXPECT_EQ(declared_, declared_for(8, {3}));
  EXPECT_EQ(o.var_a, 99);
  EXPECT_EQ(o.anim_base, 0);
  EXPECT_EQ(o.program_step, 29);
}

TEST_F(BossFight, Boss9WidensRingsRoundWhereThePlayerWasAndFightsThreeSpells) {
  const int b = create_object(OBJ_BOSS09, 1280, 400, 300);
  ASSERT_GE(b, 0);
  EXPECT_EQ(g_boss_parts[0][0], b);
  obj(b).var_a = 1;  // the entrance program has arrived
  obj(b).guard = 0;
  frame();
  EXPECT_EQ(count_of(OBJ_ORBIT_PARTICLE), 4);
  EXPECT_EQ(obj(b).var_a, 4);
  // The ring of 60 remembers the player's place for the rings after it.
  while (obj(b).age % 120 != 59) frame();
  g_player.x += 500;
  frame();
  const int aim_x = obj(b).store_a;
  EXPECT_EQ(aim_x, player_centre_point().x);
  g_player.x += 500;
  for (int n = 0; n < 40; ++n) frame();
  EXPECT_EQ(obj(b).store_a, aim_x);
  ASSERT_TRUE(fight(OBJ_BOSS09, 4, 4000));
  EXPECT_EQ(declared_, declared_for(9, {1, 2, 3}));
  expect_clean_death(OBJ_BULLET_PROGRAMMED);
}

class Boss10Fight : public BossFight {
 protected:
  // A head coming nearer with a chain of three segments behind it.
  void make_chain() {
    declare_spell(10, 0);
    note_declaration();
    head_ = create_object(OBJ_BOSS10_FIRST_FORM, 1280, 600, 600);
    obj(head_).vz = -2;
    g_boss_parts[0][0] = head_;
    int front = head_;
    for (int i = 0; i < 3; ++i) {
      const int s = create_object(OBJ_BOSS10_FIRST_FORM_B, 1280, 600, 610 + 10 * i);
      obj(s).store_c = front;
      obj(s).vz = -2;
      segments_.push_back(s);
      front = s;
    }
  }
  int head_ = -1;
  std::vector<int> segments_;
};

TEST_F(Boss10Fight, HeadBecomesTheBossAndTheChainFallsApartSevenFramesApart) {
  make_chain();
  for (int n = 0; n < 50; ++n) frame();
  EXPECT_GT(count_of(OBJ_BULLET_LARGE_B), 0);  // rings while it approaches
  obj(head_).hp = 0;
  frame();
  const int b = find(OBJ_BOSS10);
  ASSERT_GE(b, 0);
  EXPECT_EQ(g_boss_parts[0][0], b);
  EXPECT_EQ(obj(b).program_pattern, 26);
  EXPECT_EQ(count_of(OBJ_BULLET_LARGE_B), 0);
  const int ring = find(OBJ_AURA_RING);
  ASSERT_GE(ring, 0);
  EXPECT_EQ(obj(ring).var_a, b);
  EXPECT_EQ(obj(ring).var_b, OBJ_BOSS10);
  std::vector<int> died(segments_.size(), -1);
  for (int n = 1; n <= 40; ++n) {
    frame();
    for (size_t i = 0; i < segments_.size(); ++i)
      if (died[i] < 0 && obj(segments_[i]).type != OBJ_BOSS10_FIRST_FORM_B) died[i] = n;
  }
  ASSERT_GT(died[0], 0);
  EXPECT_EQ(died[1] - died[0], 7);
  EXPECT_EQ(died[2] - died[1], 7);
  EXPECT_EQ(count_of(OBJ_BOSS10), 1);  // a dead segment creates nothing
}

TEST_F(Boss10Fight, BossFightsThreeSpellsLeavingATrailInTheLast) {
  make_chain();
  obj(head_).hp = 0;
  frame();
  const int b = find(OBJ_BOSS10);
  ASSERT_GE(b, 0);
  obj(b).var_a = 1;
  obj(b).guard = 0;
  int trail = 0;
  bool restarted = false;
  const bool dead = fight(OBJ_BOSS10, 4, 4000, [&](GameObject& o) {
    trail = std::max(trail, count_of(OBJ_FLASH_B));
    if (o.var_a == 6 && o.program_pattern == 26 && o.program_step == 29) restarted = true;
  });
  ASSERT_TRUE(dead);
  EXPECT_EQ(declared_, declared_for(10, {0, 1, 2, 3}));
  EXPECT_TRUE(restarted);
  EXPECT_GT(trail, 0);
  expect_clean_death(OBJ_BULLET_LARGE_C);
  EXPECT_EQ(count_of(OBJ_BEAM), 0);
}

TEST_F(BossFight, Boss11SnakeDivesSilentlyRaisesTheRankAndBecomesTheBoss) {
  declare_spell(11, 0);
  set_size(OBJ_BOSS11_FIRST_FORM, 400, 400);
  g_bullet_rank = 3;
  const int head = create_object(OBJ_BOSS11_FIRST_FORM, 1280, 1700, 400);
  g_boss_parts[0][0] = head;
  const int tail = create_object(OBJ_BOSS11_FIRST_FORM, 1280, 1700, 410);
  obj(tail).var_a = 1;
  obj(tail).store_c = head;
  for (int n = 0; n < 40; ++n) frame();
  EXPECT_EQ(g_bullet_rank, 5);  // raised shot by shot, up to 5
  EXPECT_EQ(obj(head).guard, 0);
  KitClearSoundStarts();
  obj(head).y = 1950;  // below the ground line
  frame();
  EXPECT_EQ(obj(head).guard, GUARD_IGNORED);
  EXPECT_EQ(obj(head).anim_base, 2);
  const int shot_sounds = starts_of(SE_BOSS_SHOT);
  for (int n = 0; n < 16; ++n) frame();
  EXPECT_EQ(starts_of(SE_BOSS_SHOT), shot_sounds);  // no shots below ground
  EXPECT_EQ(starts_of(SE_SNAKE_DIVE), g_se_handles[SE_SNAKE_DIVE] >= 0 ? 1 : 0);  // once
  EXPECT_GT(count_of(OBJ_WRECKAGE), 0);  // crossing the line throws it up

  obj(head).hp = 0;
  frame();
  const int b = find(OBJ_BOSS11);
  ASSERT_GE(b, 0);
  EXPECT_EQ(obj(b).program_pattern, 21);
  obj(b).var_a = 1;
  obj(b).guard = 0;
  int beams = 0;
  const bool dead = fight(OBJ_BOSS11, 4, 4000, [&](GameObject&) { beams = std::max(beams, count_of(OBJ_BEAM)); });
  ASSERT_TRUE(dead);
  EXPECT_EQ(declared_, declared_for(11, {0, 1, 2, 3}));
  EXPECT_GT(beams, 0);
  EXPECT_NE(obj(tail).type, OBJ_BOSS11_FIRST_FORM);  // the tail died after the head
  expect_clean_death(OBJ_BEAM);
}

class Boss12Fight : public BossFight {
 protected:
  void SetUp() override {
    BossFight::SetUp();
    GraphicEntry& g = g_graphics[OBJ_BOSS12_FIRST_FORM];
    const int sizes[4][2] = {{400, 400}, {800, 600}, {300, 1000}, {100, 100}};
    for (int k = 0; k < 4; ++k) {
      set_graphic_int(g, 10 * k + 5, sizes[k][0]);
      set_graphic_int(g, 10 * k + 6, sizes[k][1]);
    }
  }
  int part(int pose, int parent, int x, int y, int z, int score) {
    const int s = create_object(OBJ_BOSS12_FIRST_FORM, x, y, z);
    obj(s).var_b = pose;
    obj(s).var_a = parent < 0 ? s : parent;
    obj(s).score_value = score;
    return s;
  }
};

TEST_F(Boss12Fight, CoreBringsTheBossAndEveryPartExplodesOnce) {
  // No card runs, so that the score holds only what the parts are worth.
  const int body = part(10, -1, 1000, 500, 300, 1);
  const int core = part(0, body, 1100, 600, 300, 10);
  obj(body).var_a = core;  // a body hanging from the core counts twice in the collapse
  const int leg = part(20, body, 1000, 1000, 300, 100);
  part(30, core, 1150, 650, 300, 1000);  // a loose link rattling by the core
  g_boss_parts[0][8] = core;
  std::vector<int> links;
  for (int i = 0; i < 6; ++i) {
    links.push_back(part(31, leg, 0, 0, 300, 10000));
    g_boss_parts[1][i] = links.back();
  }
  frame();
  EXPECT_EQ(obj(leg).y, 1920 - 1000);  // the leg stands on the ground line
  // The links hang on the line from the leg to the body, evenly spread.
  EXPECT_LT(obj(links[0]).y, obj(leg).y);
  EXPECT_LT(obj(links[5]).y, obj(links[0]).y);
  int open = 0, closed = 0, shots = 0;
  for (int n = 0; n < 130; ++n) {
    frame();
    open += obj(core).guard == 0 ? 1 : 0;
    closed += obj(core).guard == 2 ? 1 : 0;
    shots = std::max(shots, count_of(OBJ_BULLET_LARGE_B));
  }
  EXPECT_EQ(open, 60);  // 60 frames open, the rest closed
  EXPECT_EQ(closed, 70);
  EXPECT_GT(shots, 0);

  g_score = 0;
  obj(core).hp = 0;
  frame();
  const int b = find(OBJ_BOSS12);
  ASSERT_GE(b, 0);
  EXPECT_EQ(obj(b).program_pattern, 19);
  for (int n = 0; n < 30; ++n) frame();
  EXPECT_EQ(count_of(OBJ_BOSS12_FIRST_FORM), 0);
  EXPECT_EQ(g_score, 1 + 10 + 100 + 1000 + 6 * 10000);  // each part counted once
}

TEST_F(Boss12Fight, BossFightsThreeSpellsWithTheGlowAndStage14Obstacles) {
  g_stage = 14;
  g_scroll_z = 6;
  const int b = create_object(OBJ_BOSS12, 1280, 400, 300);
  obj(b).var_a = 1;
  obj(b).guard = 0;
  int glow_owner = -2, obstacles = 0;
  const bool dead = fight(OBJ_BOSS12, 5, 6000, [&](GameObject& o) {
    const int g = find(OBJ_BLAST_ZONE);
    if (g >= 0) glow_owner = obj(g).var_a;
    obstacles = std::max(obstacles, count_of(OBJ_GROUND_OBSTACLE_C));
    if (o.var_a == 4) {
      EXPECT_EQ(g_scroll_z, 6);  // only the last spell slows the world
    }
  });
  ASSERT_TRUE(dead);
  EXPECT_EQ(declared_, declared_for(12, {1, 2, 3}));
  EXPECT_EQ(glow_owner, b);
  EXPECT_GT(obstacles, 0);
  EXPECT_LT(g_scroll_z, 6);
  expect_clean_death(OBJ_BULLET_PROGRAMMED);
  EXPECT_EQ(count_of(OBJ_GROUND_OBSTACLE_B), 0);
}

TEST_F(Boss12Fight, GlowReachesFullWidthIn57UpdatesAndGrowsUpFromThe62nd) {
  const int b = create_object(OBJ_BOSS12, 1280, 400, 300);
  const int g = create_object(OBJ_BLAST_ZONE, 1280, 400, 302);
  obj(g).var_a = b;
  obj(g).var_b = OBJ_BOSS12;
  int full = 0, up = 0;
  for (int n = 1; n <= 200; ++n) {
    update_blast_zone(g);
    if (full == 0 && obj(g).hit_x1 == 3648) full = n;
    if (up == 0 && obj(g).hit_y0 < -40) up = n;
  }
  EXPECT_EQ(full, 57);
  EXPECT_EQ(up, 62);
  EXPECT_EQ(obj(g).hit_x0, -3648);
  EXPECT_EQ(obj(g).hit_y0, -1920);
  EXPECT_EQ(obj(g).hit_y1, 1536);
}

TEST_F(BossFight, Boss13RingLastsAtLeast120FramesThenFightsWithPillars) {
  g_scroll_z = 6;
  const int b = create_object(OBJ_BOSS13, 1280, 600, 300);
  ASSERT_GE(b, 0);
  frame();
  EXPECT_EQ(count_of(OBJ_BOSS13_SUMMON_B), 18);
  for (int i = 0; i < 18; ++i) {
    const int s = g_boss_parts[1][i];
    ASSERT_TRUE(slot_holds(s, OBJ_BOSS13_SUMMON_B));
    EXPECT_EQ(obj(s).screen_state, 3);  // never a lock-on target
  }
  for (int i = 0; i < 18; ++i) obj(g_boss_parts[1][i]).hp = 0;
  int waited = 0;
  while (obj(b).var_a == 1 && waited < 400) {
    frame();
    ++waited;
  }
  EXPECT_GE(waited, 118);  // not before var_c 120
  EXPECT_LE(waited, 120);
  EXPECT_EQ(obj(b).var_a, 3);
  EXPECT_EQ(obj(b).program_pattern, 25);
  EXPECT_EQ(obj(b).program_step, 9);
  EXPECT_EQ(count_of(OBJ_AURA_RING), 1);
  EXPECT_EQ(g_boss_parts[1][0], -1);

  obj(b).var_a = 10;  // the program has brought it to its place
  obj(b).guard = 0;
  bool row_checked = false;
  int scroll_in_spell2 = 0;
  const bool dead = fight(OBJ_BOSS13, 4, 5000, [&](GameObject& o) {
    if (o.var_a == 5 && o.var_c >= 121) scroll_in_spell2 = g_scroll_z;
    if (!row_checked && count_of(OBJ_POPUP_GROUND) == 6) {
      row_checked = true;
      int flat = 0, rumble = 0;
      for (const GameObject& p : g_object_pool) {
        if (p.type != OBJ_POPUP_GROUND) continue;
        flat += p.var_a == 3 ? 1 : 0;
        rumble += p.spawn_sound == SE_GROUND_RUMBLE ? 1 : 0;
      }
      EXPECT_EQ(flat, 1);
      EXPECT_EQ(rumble, 1);
    }
    if (o.var_a == 7) {
      EXPECT_EQ(count_of(OBJ_POPUP_GROUND), 0);  // cancelled at the change
    }
  });
  ASSERT_TRUE(dead);
  EXPECT_EQ(declared_, declared_for(13, {0, 1, 2, 3}));
  EXPECT_TRUE(row_checked);
  EXPECT_EQ(scroll_in_spell2, g_bullet_rank);
  EXPECT_EQ(g_scroll_z, 6);  // given back at the change to spell 3
  if (g_se_handles[SE_ENGINE_LOOP] >= 0) {
    int loops = 0;
    for (const KitSoundStart& s : KitGetSoundStarts())
      loops += s.sound == g_se_handles[SE_ENGINE_LOOP] && s.mode == KIT_PLAY_LOOP ? 1 : 0;
    EXPECT_EQ(loops, 1);
    EXPECT_NE(KitIsSoundPlaying(g_se_handles[SE_ENGINE_LOOP]), 1);  // stopped by the death step
  }
  expect_clean_death(OBJ_BULLET_SMALL_B);
}

TEST_F(BossFight, PillarRisesTenStepsWithItsFootOnTheGround) {
  const int p = create_object(OBJ_POPUP_GROUND, 1280, 1000, 400);
  obj(p).spawn_sound = SE_GROUND_RUMBLE;
  const int y0 = obj(p).y, bottom0 = obj(p).y + obj(p).hit_y1;
  update_popup(p);
  EXPECT_EQ(obj(p).var_a, 1);  // made within depth 500: rises at once
  EXPECT_EQ(starts_of(SE_GROUND_RUMBLE), g_se_handles[SE_GROUND_RUMBLE] >= 0 ? 1 : 0);
  for (int n = 0; n < 10; ++n) update_popup(p);
  EXPECT_EQ(obj(p).var_a, 2);
  EXPECT_EQ(obj(p).anim_base, 1);
  EXPECT_EQ(obj(p).y, y0 - 1600);
  EXPECT_EQ(obj(p).y + obj(p).hit_y1, bottom0);
}

// The real motion programs: the entrance program (for boss 13 the move
// after its ring) leads into the first spell that the boss itself fights.
TEST_F(BossFight, EntranceProgramsLeadIntoTheFirstSpell) {
  struct Case {
    int type, pattern, first_step, state, first_state;
  } cases[] = {{OBJ_BOSS07, 43, 0, 0, 4}, {OBJ_BOSS08, 39, 0, 0, 4}, {OBJ_BOSS10, 26, 0, 0, 4},
               {OBJ_BOSS11, 21, 0, 0, 4}, {OBJ_BOSS12, 19, 0, 0, 4}, {OBJ_BOSS13, 25, 10, 3, 4}};
  for (const Case& c : cases) {
    clear_objects_except(banner_);
    const int b = create_object(c.type, 1280, 960, 600);
    obj(b).var_a = c.state;
    start_boss_program(obj(b), c.pattern, c.first_step);
    int n = 0;
    while (obj(b).type == c.type && obj(b).var_a != c.first_state && n < 2000) {
      update_objects();
      ++n;
    }
    EXPECT_EQ(obj(b).type, c.type) << c.type;
    EXPECT_EQ(obj(b).var_a, c.first_state) << c.type << " after " << n;
  }
}

}  // namespace
