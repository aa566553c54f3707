// Bosses 14 to 18 fought headless from their first forms (or their own
// entrances) to their deaths by a damage driver, with the bookkeeping each
// leaves behind; and the companions whose rules are easy to get wrong: the
// orb bomb's modes, the hanging chains, thrown objects and mines, the time
// stop, the road sound, the delayed shot and the finale's bouncer.
#include <gtest/gtest.h>

#include <set>

#include <functional>
#include <vector>

#include "bosses/boss14.h"
#include "bosses/boss15.h"
#include "bosses/boss16.h"
#include "bosses/boss17.h"
#include "bosses/boss18.h"
#include "bosses/boss_common.h"
#include "frame/math.h"
#include "frame/settings.h"
#include "kit/kit_clock.h"
#include "kit/kit_sound.h"
#include "motion/reference_points.h"
#include "objects/create.h"
#include "objects/update_pass.h"
#include "play/spell_cards.h"
#include "tests/support/play_fixture.h"

namespace {

// Results gathered by fight(): the declared cards, how far the loop ran, whether the boss type
// ever existed and then vanished, and the explosion count at that moment.
struct Fight {
  std::vector<int> declared;  // spells of the boss's row, in the order declared
  // Loop index when the run stopped: on a death the loop breaks before incrementing, so it is the
  // index of the frame in which the boss vanished; otherwise it equals max_frames.
  int frames = 0;
  // Set once any slot holds the boss type, so a fight that begins before the boss appears, as with
  // a first form, is not taken for a death.
  bool boss_seen = false;
  bool boss_died = false;
  // Read in the same frame the boss vanished, before any later update can change the pool.
  int explosions_at_death = 0;
};

// Shared fixture for every test here: resets global play state to fixed values, seeds the random
// source, creates the spell banner and places the player, then offers pool lookups and the fight
// driver.
class LateBosses : public PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    // Every boss-part entry starts at -1, the value later checks expect once an entry has been
    // dropped or cleared.
    for (auto& row : g_boss_parts)
      for (int& v : row) v = -1;
    // No time stop carries in from an earlier test; TearDown clears it again.
    g_time_stop = 0;
    g_bullet_rank = 3;
    g_level = 1;
    g_stage = 3;
    g_focal_depth = 40;
    g_spawn_depth = 800;
    g_far_clip = 1000;
    g_cutin_mode = 1;
    // A fixed seed makes random aims and spawns repeat, so exact counts such as 16 orbs or 8
    // thrown objects can be asserted.
    KitSeedRandom(7);
    // The banner's slot goes into the global; fight() reads the row from its store_b and the card
    // from its store_c while its timer is positive.
    g_spell_banner_slot = create_object(OBJ_SPELL_BANNER, 0, 0, 0);
    // The player is rebuilt from a default object and placed with z 40, the same as the focal
    // depth set above.
    g_player = GameObject{};
    g_player.type = OBJ_PLAYER;
    g_player.x = 1000;
    g_player.y = 800;
    g_player.z = 40;
  }
  void TearDown() override {
    // Cleared before the base tear-down, whatever state an assertion that failed mid-stop left
    // behind.
    g_time_stop = 0;
    PlayFixture::TearDown();
  }
  static const GameObject& banner() { return g_object_pool[g_spell_banner_slot]; }
  // Scans from slot 0 and returns the lowest slot holding the type, or -1 when none does; fight()
  // uses it to tell whether the boss still exists.
  static int first_of(int type) {
    for (int s = 0; s < OBJECT_POOL_SIZE; ++s)
      if (g_object_pool[s].type == type) return s;
    return -1;
  }
  // A first form made with its type's defaults, standing still and open to hits.
  static int first_form(int type, int x, int y, int z) {
    // The object keeps its type's defaults except the two fields below: program_wait 0 lets its
    // program run on the first update and guard 0 lets the drivers' blows land at once.
    const int s = create_object(type, x, y, z);
    GameObject& o = g_object_pool[s];
    o.program_wait = 0;
    o.guard = 0;
    return s;
  }

  // Runs the update pass until the boss of `boss_type` has died or
  // `max_frames` passed. Every third frame `hurt` may lower hit points.
  // Declarations of `row` are logged as the banner shows them.
  Fight fight(int row, int boss_type, int max_frames, const std::function<void(GameObject&, int)>& hurt,
              const std::function<void()>& each_frame = nullptr) {
    Fight f;
    int last = -1;
    // Logs a card only while the banner shows this row, still has time, and shows a card other
    // than the last one logged, so a card held for many frames is logged once.
    auto log_declaration = [&] {
      const GameObject& b = banner();
      if (b.store_b == row && b.timer > 0 && b.store_c != last) {
        f.declared.push_back(b.store_c);
        last = b.store_c;
      }
    };
    // Checked before the first frame too, so a card declared by the test before calling fight() is
    // logged.
    log_declaration();
    for (f.frames = 0; f.frames < max_frames; ++f.frames) {
      // On frames 0, 3, 6 and so on, before the update, hurt sees every occupied slot with its
      // index; it may lower hit points of any object it chooses.
      if (f.frames % 3 == 0)
        for (int s = 0; s < OBJECT_POOL_SIZE; ++s)
          if (g_object_pool[s].type != 0) hurt(g_object_pool[s], s);
      update_objects();
      // Runs after the update and before the liveness check, so the tests' probes see the boss in
      // its last frame alive.
      if (each_frame) each_frame();
      log_declaration();
      const bool alive = first_of(boss_type) >= 0;
      if (alive) f.boss_seen = true;
      // Any frame with no object of the boss type, after one has existed, ends the fight, whatever
      // removed it.
      if (f.boss_seen && !alive) {
        f.boss_died = true;
        f.explosions_at_death = count_of(OBJ_BOSS_EXPLOSION);
        break;
      }
    }
    return f;
  }
  // The usual driver: a boss past its hold loses 2 points a blow.
  static void hurt_boss(GameObject& o, int type) {
    // Only the given type is hit, and only with guard 0 and var_c not negative; at 2 points per
    // blow and a blow every third frame, a boss loses 2 points each 3 frames while open.
    if (o.type == type && o.guard == 0 && o.var_c >= 0) o.hp -= 2;
  }
};

// --- Boss 14 -------------------------------------------------------------

class Boss14 : public LateBosses {
 protected:
  void SetUp() override {
    LateBosses::SetUp();
    // Pose groups 0 (pod), 1 (body) and 2 (link) of the first form's picture.
    GraphicEntry& g = g_graphics[OBJ_BOSS14_FIRST_FORM];
    // Width and height per pose group, written at graphic entries 10k+5 and 10k+6: pod 320 by 320
    // at 5 and 6, body 1280 by 640 at 15 and 16, link 64 by 64 at 25 and 26.
    const int sizes[3][2] = {{320, 320}, {1280, 640}, {64, 64}};
    for (int k = 0; k < 3; ++k) {
      set_graphic_int(g, 10 * k + 5, sizes[k][0]);
      set_graphic_int(g, 10 * k + 6, sizes[k][1]);
    }
  }
  static int links_alive() {
    int n = 0;
    // Counts first-form objects in the link pose across the whole pool; free slots never match the
    // type.
    for (const GameObject& o : g_object_pool) n += o.type == OBJ_BOSS14_FIRST_FORM && o.var_b == POSE_LINK;
    return n;
  }
};

TEST_F(Boss14, ChainFallsApartFromThePodOutwardAtSevenFrameSteps) {
  const int body = create_boss14_first_form(1280, 1000, 300);
  ASSERT_GE(body, 0);
  // The chain is built with 36 links.
  EXPECT_EQ(links_alive(), 36);
  // Row 3 of the boss parts holds the pod in entry 0 and the links from entry 1 on, checked at the
  // end.
  const int pod = g_boss_parts[1 + 2][0];
  obj(body).vy = 0;  // resting, so that only the chain moves the hit points
  // Bottom edge on the ground line: y 1280 plus the body's height of 640 is 1920.
  obj(body).y = 1920 - 640;
  // The pod's hit points set to 0 to start the collapse.
  obj(pod).hp = 0;
  std::vector<int> hp_by_frame;
  for (int f = 0; f < 60; ++f) {
    update_objects();
    hp_by_frame.push_back(obj(body).hp);
  }
  // The pod goes at once, then link 1 after 7 frames, link 2 7 frames later...
  EXPECT_EQ(hp_by_frame[0], 9);
  EXPECT_EQ(hp_by_frame[5], 9);
  // Hit points drop by one on frame 6, the pod's own loss having landed on frame 0.
  EXPECT_EQ(hp_by_frame[6], 8);
  EXPECT_EQ(hp_by_frame[12], 7);
  // Frame 41 is 6 times 7 less 1: six links have fallen by then, 9 less 6 leaves 3, and it stays
  // at 3 to frame 59.
  EXPECT_EQ(hp_by_frame[6 * 7 - 1], 3);
  EXPECT_EQ(hp_by_frame[59], 3);
  // 36 less the six links that fell.
  EXPECT_EQ(links_alive(), 30);
  // Links 1 to 6 of row 3 no longer hold first-form objects.
  for (int l = 1; l <= 6; ++l) EXPECT_FALSE(slot_holds(g_boss_parts[3][l], OBJ_BOSS14_FIRST_FORM));
}

TEST_F(Boss14, OnlyPodsOpenTheirGuardAndTheBodySettlesOnTheGround) {
  // Starts at y 0, well above the ground line, so the body must fall.
  const int body = create_boss14_first_form(1280, 0, 300);
  ASSERT_GE(body, 0);
  KitClearSoundStarts();
  // Tracks the deepest bottom edge, y plus 640, reached in 400 frames.
  int lowest = 0;
  for (int f = 0; f < 400; ++f) {
    update_objects();
    lowest = std::max(lowest, obj(body).y + 640);
  }
  EXPECT_GT(lowest, 1920);              // it sank before it bounced
  EXPECT_EQ(obj(body).y + 640, 1920);  // resting on the ground line
  EXPECT_EQ(obj(body).vy, 0);
  // Only one impact sound in 400 frames, though the body sank and came back up.
  EXPECT_EQ(starts_of(SE_GROUND_IMPACT), 1);
  for (const GameObject& o : g_object_pool) {
    if (o.type != OBJ_BOSS14_FIRST_FORM) continue;
    // Guard 0 for pods and 3 for every other pose, so only pods can be hurt.
    EXPECT_EQ(o.guard, o.var_b == POSE_POD ? 0 : 3) << "pose " << o.var_b;
  }
  // The first form fired large bullets while settling.
  EXPECT_GT(count_of(OBJ_BULLET_LARGE_A), 0);
}

TEST_F(Boss14, FromTheHangingBodyToTheBossAndItsDeath) {
  ASSERT_GE(create_boss14_first_form(1280, 0, 300), 0);
  int orbs_at_spell_3 = -1, attached = -1;
  const Fight f = fight(
      14, OBJ_BOSS14, 20000,
      [](GameObject& o, int) {
        // Pods lose 1 point per blow while their guard is open; the driver hurts no other
        // first-form pose.
        if (o.type == OBJ_BOSS14_FIRST_FORM && o.var_b == POSE_POD && o.guard == 0) o.hp -= 1;
        hurt_boss(o, OBJ_BOSS14);
      },
      [&] {
        const int b = first_of(OBJ_BOSS14);
        // The first attached part found once the boss exists is kept, to check after the death
        // that its var_b names the boss type.
        if (b >= 0 && attached < 0) attached = first_of(OBJ_ATTACHED_PART);
        // Orb bombs counted once, in the first frame the boss's var_a is 6.
        if (b >= 0 && obj(b).var_a == 6 && orbs_at_spell_3 < 0) orbs_at_spell_3 = count_of(OBJ_ORB_BOMB);
      });
  ASSERT_TRUE(f.boss_died) << f.frames;
  // Cards 0 to 3 of row 14, each once and in order.
  EXPECT_EQ(f.declared, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(orbs_at_spell_3, 16);
  ASSERT_GE(attached, 0);
  EXPECT_EQ(obj(attached).var_b, OBJ_BOSS14);
  EXPECT_EQ(f.explosions_at_death, 1);
  EXPECT_EQ(count_of(OBJ_ORB_BOMB), 0);  // cancelled with the death
  // Both stage counters are back at -1 after the death.
  EXPECT_EQ(g_stage_counters[COUNTER_SPELL_FLASH], -1);
  EXPECT_EQ(g_stage_counters[COUNTER_SPELL_NAME], -1);
}

TEST_F(Boss14, OrbBombModesGrowShrinkAndFreeThemselves) {
  // One row per orb mode: starting scale, frames run, and the expected mode, scale and
  // small-bullet count afterwards.
  struct Case {
    int mode;
    double scale;
    int frames;
    bool alive;
    int mode_after;
    double scale_after;
    int shots;
  } cases[] = {
      {ORB_ORBIT, 2.98, 2, true, ORB_ORBIT, 3.0, 0},           // held at 3
      {ORB_BURST, 0.0, 11, true, ORB_FADE, 10.0, 3},           // one at the player, two at random
      {ORB_FADE, 1.05, 3, true, ORB_FADE, 1.0, 0},             // not below 1
      {ORB_GROUND, 2.0, 4, true, ORB_GROUND_SHRINK, 2.0, 1},   // 3.0 then one step down
      {ORB_GROUND_SHRINK, 3.0, 3, false, 0, 0.0, 0},           // gone the frame it reaches 0
      {ORB_MINE, 0.0, 5, true, ORB_MINE_SHRINK, 2.0, 0},
      {ORB_MINE_SHRINK, 0.25, 3, false, 0, 0.0, 0},
      {7, 1.5, 4, true, 7, 1.5, 0},                            // unknown: only turns
  };
  // With radius 100 the hit box tracks scale: scale 3 gives hit_y1 = 100 times 3 times 0.8 = 240.
  g_graphics[OBJ_ORB_BOMB].radius = 100;
  for (const Case& c : cases) {
    clear_objects_except(-1);
    const int s = create_object(OBJ_ORB_BOMB, 1280, 960, 300);
    obj(s).var_a = c.mode;
    obj(s).scale = c.scale;
    // Each frame is simulated by stepping the age and calling the orb update alone, so no other
    // object acts.
    for (int f = 0; f < c.frames; ++f) {
      obj(s).age += 1;
      update_orb_bomb(s);
    }
    // A freed orb's slot no longer holds the orb type.
    EXPECT_EQ(obj(s).type == OBJ_ORB_BOMB, c.alive) << c.mode;
    EXPECT_EQ(count_of(OBJ_BULLET_SMALL_A), c.shots) << c.mode;
    // Freed orbs have no mode or scale left to check.
    if (!c.alive) continue;
    EXPECT_EQ(obj(s).var_a, c.mode_after) << c.mode;
    EXPECT_NEAR(obj(s).scale, c.scale_after, 1e-9) << c.mode;
    EXPECT_EQ(obj(s).hit_y1, static_cast<int>(100 * obj(s).scale * 0.8)) << c.mode;
  }
}

// --- Boss 15 -------------------------------------------------------------

// --- Boss 15 -------------------------------------------------------------

class Boss15 : public LateBosses {};

TEST_F(Boss15, CountedFirstFormsBringTheBossAtTheLastOnesCentre) {
  // Width 400 and height 200, so the centre is 200 and 100 from the top-left corner.
  set_size(OBJ_BOSS15_FIRST_FORM, 400, 200);
  const int a = first_form(OBJ_BOSS15_FIRST_FORM, 500, 300, 400);
  const int b = first_form(OBJ_BOSS15_FIRST_FORM, 1500, 700, 420);
  const int stray = first_form(OBJ_BOSS15_FIRST_FORM, 2000, 100, 400);
  // Box hit shape for all three, giving them a corner position and a size.
  for (int s : {a, b, stray}) obj(s).hit_shape = SHAPE_BOX;
  // Row 0 lists the two counted forms in entries 0 and 1 and, in entry 2, how many are left; the
  // stray is not listed.
  g_boss_parts[0][0] = a;
  g_boss_parts[0][1] = b;
  g_boss_parts[0][2] = 2;
  declare_spell(15, 0);
  // The stray goes first, then a; with a counted form still standing no boss appears.
  for (int s : {stray, a}) {
    obj(s).type = 0;  // destroyed by its enemy step
    update_boss15_first_form(s);
    EXPECT_EQ(count_of(OBJ_BOSS15), 0);
  }
  // Only the removal of a lowered the count, from 2 to 1.
  EXPECT_EQ(g_boss_parts[0][2], 1);  // the stray did not count
  obj(b).type = 0;
  // Removing the last counted form brings the boss.
  update_boss15_first_form(b);
  const int boss = first_of(OBJ_BOSS15);
  ASSERT_GE(boss, 0);
  // x is 1500 plus half of 400, y is 700 plus half of 200, z is b's own.
  EXPECT_EQ(obj(boss).x, 1500 + 200);  // the centre, not the corner
  EXPECT_EQ(obj(boss).y, 700 + 100);
  EXPECT_EQ(obj(boss).z, 420);
  EXPECT_EQ(obj(boss).program_pattern, 15);
  // Entry 0 of row 0 now holds the boss instead of a form.
  EXPECT_EQ(g_boss_parts[0][0], boss);
}

TEST_F(Boss15, EscortStandsWhenItsChargeFallsAndGoesSevenFramesAfterBoth) {
  const int charge = first_form(OBJ_BOSS15_FIRST_FORM, 500, 300, 400);
  const int other = first_form(OBJ_BOSS15_FIRST_FORM, 900, 300, 400);
  const int escort = first_form(OBJ_BOSS15_FIRST_FORM, 700, 300, 400);
  // With var_a 1, store_a and store_c hold the slots of the two forms this one watches.
  obj(escort).var_a = 1;
  obj(escort).store_a = charge;
  obj(escort).store_c = other;
  obj(escort).vx = 30;
  // The first watched form is freed before the escort's update.
  obj(charge).type = 0;
  update_boss15_first_form(escort);
  EXPECT_EQ(obj(escort).vx, 0);
  EXPECT_EQ(obj(escort).program_wait, 999);
  EXPECT_EQ(obj(escort).timer, 0);  // its second charge still stands
  // With both watched forms gone, the escort survives seven more updates and is at 0 hit points
  // after the seventh.
  obj(other).type = 0;
  for (int f = 0; f < 7; ++f) {
    EXPECT_GT(obj(escort).hp, 0) << f;
    update_boss15_first_form(escort);
  }
  EXPECT_EQ(obj(escort).hp, 0);
}

TEST_F(Boss15, FightsThreeCardsTheLastWithTheHitPointsLeft) {
  const int a = first_form(OBJ_BOSS15_FIRST_FORM, 1000, 600, 300);
  // A single counted form, with count 1, so its removal brings the boss.
  g_boss_parts[0][0] = a;
  g_boss_parts[0][1] = -1;
  g_boss_parts[0][2] = 1;
  declare_spell(15, 0);
  int orbs_in_spell_2 = -1, hp_at_spell_3 = -1;
  const Fight f = fight(
      15, OBJ_BOSS15, 20000,
      [](GameObject& o, int) {
        // Forms lose 5 points per blow; the boss is hurt by the usual driver.
        if (o.type == OBJ_BOSS15_FIRST_FORM) o.hp -= 5;
        hurt_boss(o, OBJ_BOSS15);
      },
      [&] {
        const int b = first_of(OBJ_BOSS15);
        if (b < 0) return;
        // In the first frame of var_a 5, counts the entries of row 1 that hold orb bombs.
        if (obj(b).var_a == 5 && orbs_in_spell_2 < 0) {
          orbs_in_spell_2 = 0;
          for (int i = 0; i < 4; ++i) orbs_in_spell_2 += slot_holds(g_boss_parts[1][i], OBJ_ORB_BOMB);
        }
        // Hit points taken in the first frame of var_a 6.
        if (obj(b).var_a == 6 && hp_at_spell_3 < 0) hp_at_spell_3 = obj(b).hp;
      });
  ASSERT_TRUE(f.boss_died) << f.frames;
  EXPECT_EQ(f.declared, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(orbs_in_spell_2, 4);
  EXPECT_GT(hp_at_spell_3, 0);
  // Positive and under 52 / 2: the last card starts from what was left, with no refill.
  EXPECT_LT(hp_at_spell_3, 52 / 2);
  EXPECT_EQ(f.explosions_at_death, 1);
  // No orb bombs outlive the boss.
  EXPECT_EQ(count_of(OBJ_ORB_BOMB), 0);
}

TEST_F(Boss15, DeadOrbEntriesAreDroppedAndOrbsStayBehindTheFocalPlane) {
  const int boss = create_object(OBJ_BOSS15, 1280, 960, 45);
  GameObject& o = obj(boss);
  o.program_wait = 0;
  o.var_a = 5;
  o.var_c = 100;
  o.timer = 5000;
  // Four orbs at z 100 listed in row 1.
  for (int i = 0; i < 4; ++i) g_boss_parts[1][i] = create_object(OBJ_ORB_BOMB, 0, 0, 100);
  const int dead = g_boss_parts[1][1];
  // The second orb is freed, leaving a stale entry.
  obj(dead).type = 0;
  update_boss15(boss);
  // The stale entry is set to -1 by a single update.
  EXPECT_EQ(g_boss_parts[1][1], -1);
  // Each remaining orb is kept at or beyond the focal depth of 40.
  for (int i : {0, 2, 3}) EXPECT_GE(obj(g_boss_parts[1][i]).z, g_focal_depth);
  // An entry whose slot another object took is dropped, and that object left alone.
  g_boss_parts[1][1] = dead;
  // The freed slot now holds another type, at a known x.
  obj(dead).type = OBJ_ENEMY_A;
  obj(dead).x = 7;
  update_boss15(boss);
  // x unchanged: the update did not move it as an orb.
  EXPECT_EQ(obj(dead).x, 7);
  EXPECT_EQ(g_boss_parts[1][1], -1);
}

// --- Boss 16 -------------------------------------------------------------

class Boss16 : public LateBosses {};

TEST_F(Boss16, FromTheFirstFormThroughThreeCards) {
  // The first form is made at depth 700 and the card declared before the fight, so fight() logs
  // card 0.
  first_form(OBJ_BOSS16_FIRST_FORM, 0, 0, 700);
  declare_spell(16, 0);
  int attachment = -1, thrown_at_setup = -1, hp_at_spell_3 = -1, mines = 0;
  bool thrown_waiting_at_spell_2 = false;
  int last_state = -1;
  const Fight f = fight(
      16, OBJ_BOSS16, 20000,
      [](GameObject& o, int) {
        if (o.type == OBJ_BOSS16_FIRST_FORM) o.hp -= 3;
        hurt_boss(o, OBJ_BOSS16);
      },
      [&] {
        const int b = first_of(OBJ_BOSS16);
        if (b < 0) return;
        // In the first frame the boss exists, entry 1 of row 0 is kept as the attachment and entry
        // 0 must already hold the boss.
        if (attachment < 0) {
          attachment = g_boss_parts[0][1];
          EXPECT_EQ(g_boss_parts[0][0], b);
        }
        const int state = obj(b).var_a;
        // Warp spawners counted in the first frame of state 4.
        if (state == 4 && last_state != 4) thrown_at_setup = count_of(OBJ_WARP_SPAWNER);
        // In the first frame of state 5, at least one warp spawner must exist and every one must
        // have hp 1, var_a 0 and guard 0.
        if (state == 5 && last_state != 5) {
          thrown_waiting_at_spell_2 = count_of(OBJ_WARP_SPAWNER) > 0;
          for (const GameObject& t : g_object_pool)
            if (t.type == OBJ_WARP_SPAWNER && (t.hp != 1 || t.var_a != 0 || t.guard != 0))
              thrown_waiting_at_spell_2 = false;
        }
        if (state == 6 && last_state != 6) hp_at_spell_3 = obj(b).hp;
        // Highest count of mines over all frames of state 6.
        if (state == 6) mines = std::max(mines, count_of(OBJ_MINE));
        last_state = state;
      });
  ASSERT_TRUE(f.boss_died) << f.frames;
  EXPECT_EQ(f.declared, (std::vector<int>{0, 1, 2, 3}));
  ASSERT_GE(attachment, 0);
  // After the death the attachment's slot holds the attachment or nothing.
  EXPECT_EQ(obj(attachment).type == OBJ_BOSS16_ATTACHMENT || obj(attachment).type == 0, true);
  // Eight objects thrown by the first frame of state 4.
  EXPECT_EQ(thrown_at_setup, 8);
  EXPECT_TRUE(thrown_waiting_at_spell_2);
  EXPECT_GT(hp_at_spell_3, 0);
  // The last card again starts from the hit points left, under 36 / 2.
  EXPECT_LT(hp_at_spell_3, 36 / 2);
  EXPECT_GT(mines, 0);
  EXPECT_EQ(count_of(OBJ_MINE), 0);  // cancelled with the death
  EXPECT_EQ(count_of(OBJ_WARP_SPAWNER), 0);  // gone since spell 3 began
  EXPECT_EQ(f.explosions_at_death, 1);
}

TEST_F(Boss16, SecondWayInFadesAndFightsTheFourthCardAlone) {
  const int b = create_object(OBJ_BOSS16, 0, 0, 800);
  // Started at step 0 of program 16, with no first form and no card declared beforehand.
  start_boss_program(obj(b), 16, 0);
  bool faded = false;
  const Fight f = fight(
      16, OBJ_BOSS16, 20000, [](GameObject& o, int) { hurt_boss(o, OBJ_BOSS16); },
      [&] {
        const int s = first_of(OBJ_BOSS16);
        // Taken as faded once var_a is 51 and alpha is below 255.
        if (s >= 0 && obj(s).var_a == 51 && obj(s).alpha < 255) faded = true;
      });
  ASSERT_TRUE(f.boss_died) << f.frames;
  EXPECT_TRUE(faded);
  // Only card 4 of row 16 is declared on this way in.
  EXPECT_EQ(f.declared, (std::vector<int>{4}));
  EXPECT_EQ(f.explosions_at_death, 1);
}

TEST_F(Boss16, ThrownObjectsComeBackAndMinesBurstOnlyAtThePlayersPlane) {
  // One row per type: whether it is shot down, and how many warp-ins and orb bombs are left
  // afterwards.
  struct Case {
    int type;
    bool shot_down;  // else it flies through the focal plane
    int warp_ins, orbs;
  } cases[] = {
      {OBJ_WARP_SPAWNER, true, 1, 0},
      {OBJ_WARP_SPAWNER, false, 1, 0},
      {OBJ_MINE, true, 0, 0},
      {OBJ_MINE, false, 0, 1},
  };
  for (const Case& c : cases) {
    clear_objects_except(-1);
    // Placed at z 40, the focal depth and the player's plane.
    const int s = create_object(c.type, 1000, 900, 40);
    GameObject& o = obj(s);
    o.var_a = 3;  // homing: one step nearer each frame
    // Zero hit points count as shot down.
    if (c.shot_down) o.hp = 0;
    if (c.type == OBJ_WARP_SPAWNER)
      update_thrown_object(s);
    else
      update_mine(s);
    // A single call removes the object in every case.
    EXPECT_EQ(count_of(c.type), 0) << c.type << " " << c.shot_down;
    EXPECT_EQ(count_of(OBJ_WARP_IN), c.warp_ins) << c.type << " " << c.shot_down;
    EXPECT_EQ(count_of(OBJ_ORB_BOMB), c.orbs) << c.type << " " << c.shot_down;
    const int w = first_of(OBJ_WARP_IN);
    if (w >= 0) {
      // The warp-in carries hp 1, var_a 10 and names the spawner type in both store_c and graphic,
      // at a depth from 100 to 150.
      EXPECT_EQ(obj(w).hp, 1);
      EXPECT_EQ(obj(w).var_a, 10);
      EXPECT_EQ(obj(w).store_c, OBJ_WARP_SPAWNER);
      EXPECT_EQ(obj(w).graphic, OBJ_WARP_SPAWNER);
      EXPECT_GE(obj(w).z, 100);
      EXPECT_LE(obj(w).z, 150);
    }
    const int orb = first_of(OBJ_ORB_BOMB);
    if (orb >= 0) {
      // A mine that was not shot down leaves an orb bomb in mine mode on the focal plane.
      EXPECT_EQ(obj(orb).var_a, ORB_MINE);
      EXPECT_EQ(obj(orb).z, g_focal_depth);
    }
  }
}

// --- Boss 17 -------------------------------------------------------------

class Boss17 : public LateBosses {};

TEST_F(Boss17, StopsTimeInItsLaterCardsAndReleasesItWhenDestroyedDuringAStop) {
  // The first form at depth 700 and card 0 declared before the fight.
  first_form(OBJ_BOSS17_FIRST_FORM, 0, 0, 700);
  declare_spell(17, 0);
  int stops = 0, releases = 0, last_stop = 0, hp_at_spell_3 = -1, last_state = -1;
  bool decorated = false, stopped_before_death = false;
  const Fight f = fight(
      17, OBJ_BOSS17, 30000,
      [](GameObject& o, int) {
        // Forms lose 3 points per blow.
        if (o.type == OBJ_BOSS17_FIRST_FORM) o.hp -= 3;
        // The second card is spared its first stop; the last is only ever
        // hurt while time stands, so that the killing blow lands in a stop.
        if (o.type == OBJ_BOSS17 && o.var_a == 5 && o.var_c <= 180) return;
        if (o.type == OBJ_BOSS17 && o.var_a == 6 && g_time_stop == 0) return;
        hurt_boss(o, OBJ_BOSS17);
      },
      [&] {
        // Each change of g_time_stop between frames counts as a stop when the new value is nonzero
        // and as a release when it is zero.
        if (g_time_stop != last_stop) (g_time_stop != 0 ? stops : releases) += 1;
        last_stop = g_time_stop;
        const int b = first_of(OBJ_BOSS17);
        if (b < 0) return;
        // Overwritten each frame the boss exists, so afterwards it tells whether time stood in the
        // boss's last living frame.
        stopped_before_death = g_time_stop != 0;
        const int state = obj(b).var_a;
        // During state 5, stage counter 2 must at some frame hold a decoration.
        if (state == 5) decorated = decorated || slot_holds(g_stage_counters[2], OBJ_DECORATION);
        // Hit points taken in the first frame of state 6.
        if (state == 6 && last_state != 6) hp_at_spell_3 = obj(b).hp;
        last_state = state;
      });
  ASSERT_TRUE(f.boss_died) << f.frames;
  EXPECT_EQ(f.declared, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_TRUE(decorated);
  EXPECT_GE(stops, 2);
  EXPECT_GE(releases, 2);  // the end of the second card's stop, and the death
  EXPECT_TRUE(stopped_before_death);
  EXPECT_EQ(g_time_stop, 0);  // released in the frame of the death
  EXPECT_GT(hp_at_spell_3, 0);
  EXPECT_LT(hp_at_spell_3, 52 / 2);
  // No decoration outlives the boss.
  EXPECT_EQ(count_of(OBJ_DECORATION), 0);
  EXPECT_EQ(f.explosions_at_death, 1);
}

TEST_F(Boss17, SecondWayInAttacksUndeclaredThenFightsTheFifthCard) {
  const int b = create_object(OBJ_BOSS17, 0, 0, 800);
  // var_a 50 is set before the program starts at step 80 of program 14.
  obj(b).var_a = 50;
  start_boss_program(obj(b), 14, 80);
  int hp_at_spell_5 = -1;
  const Fight f = fight(
      17, OBJ_BOSS17, 20000, [](GameObject& o, int) { hurt_boss(o, OBJ_BOSS17); },
      [&] {
        const int s = first_of(OBJ_BOSS17);
        // Hit points taken in the first frame the boss's var_a is 52.
        if (s >= 0 && obj(s).var_a == 52 && hp_at_spell_5 < 0) hp_at_spell_5 = obj(s).hp;
      });
  ASSERT_TRUE(f.boss_died) << f.frames;
  // Only card 5 of row 17 is declared on this way in.
  EXPECT_EQ(f.declared, (std::vector<int>{5}));
  EXPECT_GT(hp_at_spell_5, 0);
  EXPECT_LT(hp_at_spell_5, 52 / 2);
}

TEST_F(Boss17, ChangeDuringAStopAndAFrozenGameBothReleaseTime) {
  const int b = create_object(OBJ_BOSS17, 1280, 960, 200);
  GameObject& o = obj(b);
  o.program_wait = 0;
  o.var_a = 5;
  o.var_c = 99;  // r = 100: between the start and the end of a stop
  o.guard = 0;
  g_time_stop = 1;
  o.hp = 10;  // below half: the card changes this frame
  update_boss17(b);
  // The card moves on to var_a 6 and the standing stop is released in the same call.
  EXPECT_EQ(o.var_a, 6);
  EXPECT_EQ(g_time_stop, 0);
  EXPECT_EQ(o.hp, 10);  // the last card is not refilled

  // A new stop with the game frozen: the update returns -1 and clears the stop too.
  g_time_stop = 1;
  g_game_state = PLAY_FROZEN;
  EXPECT_EQ(update_boss17(b), -1);
  EXPECT_EQ(g_time_stop, 0);
}

TEST_F(Boss17, RoadSoundSwellsAsTheVehicleNears) {
  // Depth behind the focal plane and the expected road volume before scaling by the sound setting.
  struct Case {
    int behind, volume;
  } cases[] = {{0, 100}, {150, 50}, {299, 1}, {300, 0}, {450, 0}, {-30, 110}};
  // The volume is the case value scaled by 200 / 100 and capped at 255: 100 becomes 200, 110
  // becomes 220.
  g_se_volume = 200;
  for (const Case& c : cases) {
    clear_objects_except(-1);
    // Placed at the focal depth plus the case's distance; -30 puts it in front of the plane.
    const int s = first_form(OBJ_BOSS17_FIRST_FORM, 1000, 800, g_focal_depth + c.behind);
    obj(s).age = 46;  // a multiple of 23
    obj(s).guard = 2;
    update_boss17_first_form(s);
    KitSoundInfo info;
    // The road sound's handle must report its state after the update.
    ASSERT_TRUE(KitGetSoundInfo(g_se_handles[SE_ROAD], &info));
    EXPECT_EQ(info.volume, std::min(255, c.volume * 200 / 100)) << c.behind;
  }
}

// --- Boss 18 -------------------------------------------------------------

class Boss18 : public LateBosses {};

TEST_F(Boss18, SevenCardsTheFinaleAndItsDeath) {
  const int b = create_object(OBJ_BOSS18, 0, 0, 800);
  start_boss_program(obj(b), 12, 0);
  // The clear count for the current level, to check that the finale adds exactly one.
  const int clears = g_play_data[PLAY_FINAL_BOSS_CLEARS + g_level];
  // Shots enabled at the start, so the finale's disabling can be seen.
  g_shots_disabled = 0;
  int emitters_at_spell_1 = -1, hp_at_spell_2 = -1, last_state = -1;
  bool bouncer_seen = false, rings_seen = false, delayed_seen = false;
  const Fight f = fight(
      18, OBJ_BOSS18, 30000,
      [](GameObject& o, int) {
        // Only states from spell 1 to spell 7 are hurt; the set-up and finale states are left
        // alone.
        if (o.type != OBJ_BOSS18 || o.var_a < B18_SPELL_1 || o.var_a > B18_SPELL_7) return;
        // Spell 6 lasts until its falling bullets have reached the ground.
        if (o.var_a == 9 && o.var_c < 400) return;
        hurt_boss(o, OBJ_BOSS18);
      },
      [&] {
        delayed_seen = delayed_seen || count_of(OBJ_DELAYED_SHOT) > 0;
        const int s = first_of(OBJ_BOSS18);
        if (s < 0) return;
        const int state = obj(s).var_a;
        if (state == 4 && last_state != 4) {
          emitters_at_spell_1 = 0;
          // In the first frame of state 4, counts the entries of row 1 that hold emitters.
          for (int i = 0; i < 4; ++i) emitters_at_spell_1 += slot_holds(g_boss_parts[1][i], OBJ_EMITTER);
        }
        // Hit points taken in the first frame of state 5.
        if (state == 5 && last_state != 5) hp_at_spell_2 = obj(s).hp;
        if (state == B18_BOUNCER && last_state != B18_BOUNCER) {
          // The finale's first frame: counted once, the player disarmed.
          EXPECT_EQ(g_play_data[PLAY_FINAL_BOSS_CLEARS + g_level], clears + 1);
          EXPECT_EQ(g_shots_disabled, 1);
          EXPECT_EQ(count_of(OBJ_EMITTER), 0);
          for (int i = 0; i < 4; ++i) EXPECT_EQ(g_boss_parts[1][i], -1);
          EXPECT_EQ(count_of(OBJ_ORBIT_PARTICLE), 0);
        }
        bouncer_seen = bouncer_seen || count_of(OBJ_BOUNCER) > 0;
        // The rings count as seen once stage counters 3 and 4 both hold aura rings in a frame of
        // that state.
        if (state == B18_RINGS)
          rings_seen = rings_seen || (slot_holds(g_stage_counters[3], OBJ_AURA_RING) &&
                                      slot_holds(g_stage_counters[4], OBJ_AURA_RING));
        last_state = state;
      });
  ASSERT_TRUE(f.boss_died) << f.frames;
  // Cards 1 to 7 of row 18, each once and in order.
  EXPECT_EQ(f.declared, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(emitters_at_spell_1, 4);
  // Exactly 52 * 2 / 3, which is 34 in integer division.
  EXPECT_EQ(hp_at_spell_2, 52 * 2 / 3);
  EXPECT_TRUE(delayed_seen);
  EXPECT_TRUE(bouncer_seen);
  EXPECT_TRUE(rings_seen);
  // Still only one more clear after the death.
  EXPECT_EQ(g_play_data[PLAY_FINAL_BOSS_CLEARS + g_level], clears + 1);
  EXPECT_EQ(g_shots_disabled, 1);  // stays so until the resets
  EXPECT_EQ(f.explosions_at_death, 1);
  EXPECT_EQ(g_stage_counters[COUNTER_SPELL_FLASH], -1);
  EXPECT_EQ(g_stage_counters[COUNTER_SPELL_NAME], -1);
}

TEST_F(Boss18, DeathInASpellSettlesNothingCancelsNothingButTakesTheEmitters) {
  const int b = create_object(OBJ_BOSS18, 1280, 960, 200);
  obj(b).program_wait = 0;
  // var_a 1 with no wait, so one update runs the set-up.
  obj(b).var_a = 1;
  update_boss18(b);  // the set-up: emitters and the first card
  ASSERT_EQ(count_of(OBJ_EMITTER), 4);
  // An ordinary bullet in play before the death, to see whether the death cancels it.
  const int shot = create_object(OBJ_BULLET_SMALL_A, 500, 500, 300);
  const int score = g_score;
  obj(b).type = 0;  // destroyed at once by its enemy step
  // The update returns -1 for an object its enemy step destroyed.
  EXPECT_EQ(update_boss18(b), -1);
  // The bullet survives the death.
  EXPECT_EQ(obj(shot).type, OBJ_BULLET_SMALL_A);
  EXPECT_EQ(g_score, score);  // no capture bonus
  // The banner still has time: the card was not settled.
  EXPECT_GT(banner().timer, 0);  // the card was not settled
  EXPECT_EQ(count_of(OBJ_BOSS_EXPLOSION), 1);
  // Emitters left standing would keep the stage's boss phase open for ever.
  EXPECT_EQ(count_of(OBJ_EMITTER), 0);
  // Every emitter entry of row 1 is set back to -1.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(g_boss_parts[1][i], -1);
}

TEST_F(Boss18, BouncerGoneOrNeverMadeMovesTheFinaleOn) {
  struct Case {
    const char* what;
    int entry_type;  // what the counter's slot holds; -1: the counter is -1
    bool moves_on;
  } cases[] = {
      {"no bouncer", -1, true},
      {"slot taken by another", OBJ_ENEMY_A, true},
      {"still out there", OBJ_BOUNCER, false},
  };
  for (const Case& c : cases) {
    clear_objects_except(-1);
    // Recreated each case, since clearing every object also removed the banner.
    g_spell_banner_slot = create_object(OBJ_SPELL_BANNER, 0, 0, 0);
    const int b = create_object(OBJ_BOSS18, 1280, 960, 150);
    obj(b).program_wait = 0;
    obj(b).var_a = B18_BOUNCER;
    // Stage counter 2 is either -1 or the slot of a freshly made object of the case's type.
    g_stage_counters[2] = c.entry_type < 0 ? -1 : create_object(c.entry_type, 1000, 900, 100);
    g_stage_counters[0] = g_stage_counters[1] = -1;
    update_boss18(b);
    // Only a bouncer still standing holds the finale in its bouncer state.
    EXPECT_EQ(obj(b).var_a, c.moves_on ? B18_LEAD_IN : B18_BOUNCER) << c.what;
    if (!c.moves_on) continue;
    // The counter is set to -1 whenever the finale moves on.
    EXPECT_EQ(g_stage_counters[2], -1) << c.what;
    // After moving on: var_c -120, a spell-name object in stage counter 1 with var_a 10, and a
    // cut-in moving with vx -24.
    EXPECT_EQ(obj(b).var_c, -120);
    ASSERT_TRUE(slot_holds(g_stage_counters[1], OBJ_SPELL_NAME)) << c.what;
    EXPECT_EQ(obj(g_stage_counters[1]).var_a, 10);
    const int cutin = first_of(OBJ_CUTIN);
    ASSERT_GE(cutin, 0);
    EXPECT_EQ(obj(cutin).vx, -24);
  }
}

TEST_F(Boss18, DelayedShotTurnsHarmfulFromItsThirdFrameAndStaysSo) {
  const int s = create_object(OBJ_DELAYED_SHOT, 1000, 900, 40);
  // The shot starts with no collision.
  ASSERT_EQ(obj(s).collision_class, HIT_NONE);
  bool harmful = false;
  // Runs up to 40 frames, ending early once the slot no longer holds the shot.
  for (int f = 0; f < 40 && obj(s).type == OBJ_DELAYED_SHOT; ++f) {
    obj(s).age += 1;
    update_delayed_shot(s);
    if (obj(s).type != OBJ_DELAYED_SHOT) break;
    // Harmless while anim_frame is at most 1, harmful once it passes 1, and harmful ever after
    // even if the frame falls back.
    EXPECT_EQ(obj(s).collision_class, obj(s).anim_frame > 1 || harmful ? HIT_SHOT : HIT_NONE) << f;
    harmful = obj(s).collision_class == HIT_SHOT;
    EXPECT_EQ(obj(s).x, 1000 - type_width(OBJ_DELAYED_SHOT) / 2);  // it stands
  }
  // It did become harmful at some frame.
  EXPECT_TRUE(harmful);
}

TEST_F(Boss18, DelayedShotsOfSpellSixStandUntilTheChangeToSpellSeven) {
  // Spell 6 at its place: the programmed bullets fall to the player's plane
  // and each leaves a delayed shot, which stands there, harmful, for as long
  // as the spell lasts.
  g_bullet_rank = 15;
  const int b = create_object(OBJ_BOSS18, 1280, 960, 180);
  obj(b).program_wait = 0;
  // Starts in the state just before spell 7 at full hit points, with var_c and age at 0.
  obj(b).var_a = B18_SPELL_7 - 1;
  obj(b).var_c = 0;
  obj(b).age = 0;
  obj(b).hp = obj(b).max_hp;
  int first = -1, seen_at = -1, x = 0;
  for (int n = 0; n < 700; ++n) {
    update_objects();
    // Keeps the slot, frame and x of the first delayed shot that appears.
    if (first < 0 && (first = first_of(OBJ_DELAYED_SHOT)) >= 0) {
      seen_at = n;
      x = obj(first).x;
    }
  }
  ASSERT_GE(first, 0);
  // The first delayed shot appears within 200 frames.
  EXPECT_LT(seen_at, 200);
  // Still a delayed shot at the end, without having moved or left the focal plane, and harmful.
  EXPECT_EQ(obj(first).type, OBJ_DELAYED_SHOT) << "gone after " << 700 - seen_at << " frames";
  EXPECT_EQ(obj(first).x, x);
  EXPECT_EQ(obj(first).z, g_focal_depth);
  EXPECT_EQ(obj(first).collision_class, HIT_SHOT);
  // More than 10 stand by then.
  EXPECT_GT(count_of(OBJ_DELAYED_SHOT), 10);
  obj(b).hp = 1;  // below half: the change to spell 7 cancels them
  update_objects();
  // One update moves to spell 7 and frees every delayed shot.
  EXPECT_EQ(obj(b).var_a, B18_SPELL_7);
  EXPECT_EQ(count_of(OBJ_DELAYED_SHOT), 0);
}

TEST_F(Boss18, OrbitPhasesShrinkIntoSpellTwoOrTurnTheEmittersInDepth) {
  // Phases 50 and 60, which only a script starts. 50: the screen-plane orbit
  // shrinks by 50 thousandths a frame and at 0 the boss is in spell 2's
  // phase without a declaration. 60: the orbit grows to twice its size in
  // the depth plane, the emitters level with the boss.
  struct Case {
    // The starting phase and timer, frames run, and the timer and phase expected at the end.
    int phase, timer, frames, end_timer, end_phase;
  } cases[] = {{B18_ORBIT_SHRINK, 1000, 20, 0, 5}, {B18_ORBIT_DEPTH, 0, 45, 2000, B18_ORBIT_DEPTH}};
  for (const Case& c : cases) {
    // The banner is kept this time, so the card it shows can be compared at the end.
    clear_objects_except(g_spell_banner_slot);
    for (auto& row : g_boss_parts)
      for (int& v : row) v = -1;
    const int b = create_object(OBJ_BOSS18, 1280, 960, 300);
    GameObject& o = obj(b);
    o.program_wait = 0;
    // speed 0 and age 10 fix the boss's motion and the starting angle.
    o.speed = 0;
    o.var_a = c.phase;
    o.timer = c.timer;
    o.age = 10;
    for (int i = 0; i < 4; ++i) g_boss_parts[1][i] = create_object(OBJ_EMITTER, 1280, 960, 300);
    // The banner's card before the phase runs.
    const int card = banner().store_c;
    for (int n = 0; n < c.frames; ++n) {
      update_objects();
      // While the timer is strictly between 0 and 2000, var_b is 50.
      if (o.timer > 0 && o.timer < 2000) EXPECT_EQ(o.var_b, 50);
      // The orbit scale is the timer in thousandths: 1000 gives 1.0; in the shrink case it loses
      // 50 a frame, reaching 0 after 20 frames.
      const double a = o.timer * 0.001;
      // Multisets, so the emitters may sit at the four positions in any order.
      std::multiset<std::vector<int>> want, got;
      for (int k = 1; k <= 4; ++k) {
        if (c.phase == B18_ORBIT_SHRINK) {
          // Screen-plane orbit: emitter k sits 90 k degrees on from the age angle; with age 10 and
          // k 1 the index is 100, at radius a times 800.
          const int t = (o.age % 360 + 90 * k) % 360;
          want.insert(std::vector<int>{static_cast<int>(o.x + g_sin[t] * a * 100 * 8),
                                       static_cast<int>(o.y - a * g_cos[t] * 100 * 8), o.z});
        } else {
          // Depth orbit: the angle turns at half the age, x spreads by a times 800, z by a times
          // 15, never nearer than the focal depth.
          const int t = ((o.age / 2) % 360 + 90 * k) % 360;
          want.insert(std::vector<int>{static_cast<int>(o.x + g_sin[t] * a * 800), o.y,
                                       std::max(static_cast<int>(o.z - a * g_cos[t] * 15), g_focal_depth)});
        }
        const GameObject& e = obj(g_boss_parts[1][k - 1]);
        got.insert(std::vector<int>{e.x, e.y, e.z});
      }
      // Checked while the phase holds and on the last frame; after the shrink reaches 0 and the
      // phase changes, only the final frame is compared.
      if (o.var_a == c.phase || n + 1 == c.frames) EXPECT_EQ(got, want) << "phase " << c.phase << " frame " << n;
    }
    EXPECT_EQ(o.timer, c.end_timer) << c.phase;
    EXPECT_EQ(o.var_a, c.end_phase) << c.phase;
    if (c.phase == B18_ORBIT_DEPTH) EXPECT_EQ(o.var_b, 0) << "held at twice the size";
    // The banner shows the same card: neither phase declares one.
    EXPECT_EQ(banner().store_c, card) << "no card declared";
  }
}

TEST_F(Boss18, EmittersFireOnTheirModesMultiplesNegativeOnesIncluded) {
  struct Case {
    // One row per emitter mode: the start value of var_c, frames run, and small bullets expected.
    int mode, start, frames, shots;
  } cases[] = {{0, 0, 40, 0}, {1, -41, 40, 2}, {1, 0, 40, 2}, {2, -21, 40, 4}, {2, 0, 9, 0}};
  for (const Case& c : cases) {
    clear_objects_except(-1);
    const int s = create_object(OBJ_EMITTER, 1280, 960, 200);
    obj(s).var_a = c.mode;
    obj(s).var_c = c.start;
    // anim_base 2 on the emitter; each of its bullets must carry 3.
    obj(s).anim_base = 2;
    // The emitter update is called alone, frame after frame, with no other object acting.
    for (int f = 0; f < c.frames; ++f) update_emitter(s);
    EXPECT_EQ(count_of(OBJ_BULLET_SMALL_B), c.shots) << c.mode << " " << c.start;
    for (const GameObject& o : g_object_pool)
      if (o.type == OBJ_BULLET_SMALL_B) EXPECT_EQ(o.anim_base, 3);
  }
}

// --- Both second ways in ----------------------------------------------------

TEST_F(LateBosses, IdleProgramSettingTheEntryPhaseAgainLeavesTheRunningCardAlone) {
  // One row per second way in: type, banner row and card, the phase that runs the card, the
  // program step, and the frames to hold there.
  struct Case {
    int type, row, card, card_phase, program_step, hold_frames;
  } cases[] = {
      {OBJ_BOSS16, 16, 4, 52, 0, 999},
      {OBJ_BOSS17, 17, 5, 52, 80, 600},
  };
  for (const Case& c : cases) {
    clear_objects_except(-1);
    g_spell_banner_slot = create_object(OBJ_SPELL_BANNER, 0, 0, 0);
    const int b = create_object(c.type, 0, 0, 800);
    // Boss 16 starts program 16 and boss 17 program 14, the latter with var_a 50 as in its own
    // way-in test.
    start_boss_program(obj(b), c.type == OBJ_BOSS16 ? 16 : 14, c.program_step);
    if (c.type == OBJ_BOSS17) obj(b).var_a = 50;
    int frames = 0;
    // For up to 2000 frames, whenever the boss is open its hit points are set to one below half of
    // its maximum, until the card phase is reached.
    while (obj(b).var_a != c.card_phase && frames++ < 2000) {
      if (obj(b).guard == 0 && obj(b).var_c >= 0) obj(b).hp = obj(b).max_hp / 2 - 1;
      update_objects();
    }
    ASSERT_EQ(obj(b).var_a, c.card_phase) << c.type;
    // Score, banner time and sound starts taken once the card is running.
    const int score = g_score;
    const int time_left = banner().timer;
    KitClearSoundStarts();
    // The card is held for hold_frames plus 60 more, and the boss must exist in every one of them.
    for (int f = 0; f < c.hold_frames + 60; ++f) {
      update_objects();
      ASSERT_EQ(obj(b).type, c.type);
    }
    EXPECT_EQ(obj(b).var_a, c.card_phase) << c.type;
    EXPECT_LE(banner().timer, time_left - c.hold_frames) << c.type;  // its time ran on
    // The banner still shows this boss's row and card.
    EXPECT_EQ(banner().store_b, c.row);
    EXPECT_EQ(banner().store_c, c.card);
    EXPECT_EQ(g_score, score) << c.type;  // no bonus paid again
    // No declaration sound was started again during the hold.
    EXPECT_EQ(starts_of(SE_SPELL_DECLARE), 0) << c.type;
  }
}

}  // namespace
