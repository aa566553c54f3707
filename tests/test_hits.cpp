// The basic mover that stops objects on the player's plane, and the player
// hit test: who may touch her, the contact shapes, items, stagger and death.
#include <gtest/gtest.h>

#include "frame/settings.h"
#include "objects/player_hit.h"
#include "tests/support/play_fixture.h"

namespace {

class Mover : public PlayFixture {};

// Each case starts an object at depth z with velocity (vx, vx, vz), so the same displacement dx is
// expected on x and y. When a step would carry z past 40, the object stops on 40 and moves across
// only by the part of the step used: dx = vx * (40 - z) / vz, truncated, so z 60 with vz -40 gives
// 100 * -20 / -40 = 50.
TEST_F(Mover, StopsOnTheFocalPlaneAndOpensContactOnlyThere) {
  struct Case {
    int z, vz, vx;
    int z_after, dx, contact_off;
  };
  const Case cases[] = {
      {60, -40, 100, 40, 50, 0},   // half the step reaches the plane
      {80, -40, 100, 40, 100, 0},  // the whole step lands on it
      {120, -40, 100, 80, 100, 1},
      {40, 0, 100, 40, 100, 0},    // resting on the plane
      {40, 5, 100, 45, 100, 1},
      {30, -5, 100, 25, 100, 1},   // behind her: never opened
      {41, -3, -100, 40, -33, 0},  // -100 x -1 / -3 = -33.3, truncated
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "z " << c.z << " vz " << c.vz);
    int s = make(OBJ_BULLET_SMALL_A, 1000, 500, c.z, HIT_SHOT);
    obj(s).vz = c.vz;
    obj(s).vx = c.vx;
    obj(s).vy = c.vx;
    // contact_off is preset to the opposite of the expected value, so every case shows that
    // move_object wrote the flag itself.
    obj(s).contact_off = 1 - c.contact_off;
    move_object(s);
    EXPECT_EQ(obj(s).z, c.z_after);
    EXPECT_EQ(obj(s).x, 1000 + c.dx);
    EXPECT_EQ(obj(s).y, 500 + c.dx);
    EXPECT_EQ(obj(s).contact_off, c.contact_off);
    // A type of 0 is what the pool's empty slots hold, so the case's object does not linger into
    // the next one.
    obj(s).type = 0;
  }
  move_object(-1);  // out of range: nothing happens
  move_object(300);
}

// An object resting on 40 keeps contact open over repeated moves, and the first move that takes it
// off the plane closes contact.
TEST_F(Mover, ContactStaysOpenWhileResting) {
  int s = make(OBJ_BULLET_SMALL_A, 0, 0, 40, HIT_SHOT);
  for (int f = 0; f < 3; ++f) {
    move_object(s);
    EXPECT_EQ(obj(s).contact_off, 0);
  }
  obj(s).vz = 5;
  move_object(s);
  EXPECT_EQ(obj(s).contact_off, 1);
}

// The player sits at depth 40 with a 100 by 100 box, 3 hp, and is registered as the main slot, so
// test_player_hits has a valid player to check.
class PlayerHits : public PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    // Voice stays off unless a test turns it on to count voice starts.
    g_voice_on = 0;
    player_ = make(OBJ_PLAYER, 1000, 1000, 40, HIT_NONE);
    box(player_, 0, 0, 100, 100);  // box 1000..1100, centre (1050, 1050)
    obj(player_).hp = 3;
    g_main_slot = player_;
    // Nonzero scroll values let the death test see them saved into store_a and store_b and then
    // reset to 0.
    g_scroll_x = 7;
    g_scroll_z = 6;
  }
  // A thing resting on her plane, able to touch her.
  static int thing(int cls, int x, int y, int x0 = 0, int y0 = 0, int x1 = 10, int y1 = 10) {
    // Depth 40 matches the player's plane, and contact_off 0 opens contact, so the thing can reach
    // her at once.
    int s = make(OBJ_ENEMY_A, x, y, 40, cls);
    box(s, x0, y0, x1, y1);
    obj(s).contact_off = 0;
    return s;
  }
  bool dead() const { return obj(player_).type == OBJ_PLAYER_DYING; }
  int player_;
};

// Each early exit returns -1 and does nothing else. The exits are a player guard of 2, a main slot
// that is out of range or holds a non-player object, and play that is not running.
TEST_F(PlayerHits, SkippedWithoutAVulnerablePlayerInPlay) {
  thing(HIT_AIR, 1000, 1000);
  int item = thing(HIT_ITEM, 1000, 1000);
  obj(player_).guard = 2;
  EXPECT_EQ(test_player_hits(), -1);
  EXPECT_EQ(obj(item).type, OBJ_ENEMY_A);  // not even items
  obj(player_).guard = 0;
  // 300 is past the range the fixture's pool accepts, and item is a valid slot whose object is not
  // the player.
  for (int main : {-1, 300, item}) {
    g_main_slot = main;
    EXPECT_EQ(test_player_hits(), -1) << main;
  }
  g_main_slot = player_;
  g_game_state = PLAY_FROZEN;
  EXPECT_EQ(test_player_hits(), -1);
  EXPECT_FALSE(dead());
}

// Whenever the test runs it returns 0, whether or not she is killed.
TEST_F(PlayerHits, WhoMayTouchHer) {
  struct Case {
    const char* what;
    int cls, guard, contact_off;
    bool kills;
  };
  // A guard of 3 makes an air enemy harmless but not a shot, and a guard of 1 protects nothing.
  // Passive things, things without a class and things whose contact is closed never kill.
  const Case cases[] = {
      {"enemy", HIT_AIR, 0, 0, true},
      {"enemy shot ignored by shots", HIT_SHOT, 3, 0, true},
      {"ignored enemy", HIT_AIR, 3, 0, false},
      {"guarded enemy", HIT_GROUND, 1, 0, true},
      {"not on her plane", HIT_AIR, 0, 1, false},
      {"passive", HIT_PASSIVE, 0, 0, false},
      {"no class", HIT_NONE, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    obj(player_).type = OBJ_PLAYER;
    g_game_state = PLAY_RUNNING;
    int s = thing(c.cls, 1050, 1050);
    obj(s).guard = c.guard;
    obj(s).contact_off = c.contact_off;
    EXPECT_EQ(test_player_hits(), 0);
    EXPECT_EQ(dead(), c.kills);
    obj(s).type = 0;
  }
}

TEST_F(PlayerHits, ContactShapes) {
  // Her box (1000, 1000)-(1100, 1100), centre (1050, 1050).
  struct Case {
    const char* what;
    int shape, x, y, x0, y0, x1, y1;
    bool touch;
  };
  // A shared corner counts as touching and one unit beyond does not. A segment touches only within
  // 40 of her centre vertically (1090 touches, 1091 does not) and only over her box's x range. An
  // upright segment never touches, even through her centre.
  const Case cases[] = {
      {"box, corner on corner", SHAPE_BOX, 1100, 1100, 0, 0, 50, 50, true},
      {"box one unit off", SHAPE_BOX, 1101, 1000, 0, 0, 50, 50, false},
      {"part box", SHAPE_BOX_PART, 900, 900, 0, 0, 100, 100, true},
      // Radius (hit_y1) 20 plus 80 from her box centre, whatever her size.
      {"circle at reach", SHAPE_CIRCLE, 1150, 1050, 0, 0, 0, 20, true},
      {"circle beyond", SHAPE_CIRCLE, 1151, 1050, 0, 0, 0, 20, false},
      // Box (1000, 1000)-(1200, 1100): both slopes 0 (100 / 200 truncated).
      {"lower left", SHAPE_TRI_LOWER_LEFT, 1000, 1000, 0, 0, 200, 100, true},
      {"lower right", SHAPE_TRI_LOWER_RIGHT, 1000, 1000, 0, 0, 200, 100, false},
      {"upper left", SHAPE_TRI_UPPER_LEFT, 1000, 1000, 0, 0, 200, 100, true},
      {"triangle without width", SHAPE_TRI_UPPER_LEFT, 1000, 1000, 0, 0, 0, 100, false},
      // Segments use their points as they stand, wherever the object is.
      {"segment through her centre", SHAPE_SEGMENT, 9000, 9000, 900, 1050, 1200, 1050, true},
      {"segment 40 off", SHAPE_SEGMENT, 0, 0, 1200, 1090, 900, 1090, true},
      {"segment 41 off", SHAPE_SEGMENT, 0, 0, 900, 1091, 1200, 1091, false},
      {"rising segment", SHAPE_SEGMENT, 0, 0, 1000, 1100, 1100, 1000, true},
      {"segment beside her", SHAPE_SEGMENT, 0, 0, 1101, 900, 1300, 1200, false},
      {"upright segment", SHAPE_SEGMENT, 0, 0, 1050, 900, 1050, 1200, false},
      {"unknown shape", 8, 1000, 1000, 0, 0, 100, 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    obj(player_).type = OBJ_PLAYER;
    g_game_state = PLAY_RUNNING;
    int s = thing(HIT_AIR, c.x, c.y, c.x0, c.y0, c.x1, c.y1);
    obj(s).hit_shape = c.shape;
    // The return value is not checked here; only whether she died is.
    test_player_hits();
    EXPECT_EQ(dead(), c.touch);
    obj(s).type = 0;
  }
}

TEST_F(PlayerHits, ItemsAreCollectedBeforeTheFirstHarmfulContact) {
  // The counters start from known values so each collection's effect can be read off exactly.
  g_stage_counters[1] = g_stage_counters[2] = g_stage_counters[3] = 0;
  g_stage_counters[4] = 5;
  int a = thing(HIT_ITEM, 1050, 1050);
  int b = thing(HIT_ITEM, 1000, 1000);
  obj(b).var_a = 2;
  int foe = thing(HIT_AIR, 1050, 1050);
  // Stagger keeps her alive and play running, so a second call can still reach the later item.
  obj(foe).stagger_on_contact = 1;
  int late = thing(HIT_ITEM, 1050, 1050);
  obj(late).guard = 3;  // items are collected even so
  EXPECT_EQ(test_player_hits(), 0);
  EXPECT_EQ(obj(a).type, 0);
  EXPECT_EQ(obj(b).type, 0);
  EXPECT_EQ(obj(late).type, OBJ_ENEMY_A);  // the walk ended at the harmful contact
  // Item a, with var_a left as made, raises counter 1, and b with var_a 2 raises counter 3. Each
  // collected item takes one off counter 4: 5 to 3 here, and 3 to 2 after the second call.
  EXPECT_EQ(g_stage_counters[1], 1);
  EXPECT_EQ(g_stage_counters[3], 1);
  EXPECT_EQ(g_stage_counters[4], 3);
  EXPECT_EQ(starts_of(SE_ITEM), 2);

  // With the foe gone, the second walk reaches late.
  obj(foe).type = 0;
  obj(late).var_a = 7;  // no counter of that kind: counted nowhere, still collected
  EXPECT_EQ(test_player_hits(), 0);
  EXPECT_EQ(obj(late).type, 0);
  EXPECT_EQ(g_stage_counters[4], 2);
}

// A staggering contact leaves hp and type alone. It sets var_b to 3, resets timer and anim_frame,
// sets anim_period to 6 and closes the foe's contact, so the same foe cannot hit again on the next
// call.
TEST_F(PlayerHits, StaggerKeepsHerAliveAndDoesNotRestartTheVoice) {
  g_voice_on = 1;
  int foe = thing(HIT_SHOT, 1050, 1050);
  obj(foe).stagger_on_contact = 1;
  obj(player_).timer = 9;
  obj(player_).anim_frame = 2;
  EXPECT_EQ(test_player_hits(), 0);
  const GameObject& p = obj(player_);
  EXPECT_EQ(p.type, OBJ_PLAYER);
  EXPECT_EQ(p.hp, 3);
  EXPECT_EQ(p.var_b, 3);
  EXPECT_EQ(p.timer, 0);
  EXPECT_EQ(p.anim_frame, 0);
  EXPECT_EQ(p.anim_period, 6);
  EXPECT_EQ(obj(foe).contact_off, 1);
  EXPECT_EQ(g_game_state, PLAY_RUNNING);
  EXPECT_EQ(starts_of(SE_VOICE_OUCH), 1);
  // Reopening the foe's contact makes a second stagger, which must not start the ouch voice a
  // second time.
  obj(foe).contact_off = 0;
  test_player_hits();
  EXPECT_EQ(starts_of(SE_VOICE_OUCH), 1);  // still playing
}

// A fatal contact takes one hp (3 to 2) and switches her to the dying type. It saves the scroll
// values and zeroes them, closes the foe's contact and puts the debris object's slot in store_c,
// with the debris at her depth.
TEST_F(PlayerHits, DeathFreezesPlayAndThrowsDebris) {
  g_voice_on = 1;
  int foe = thing(HIT_AIR, 1050, 1050);
  EXPECT_EQ(test_player_hits(), 0);
  const GameObject& p = obj(player_);
  EXPECT_EQ(p.type, OBJ_PLAYER_DYING);
  EXPECT_EQ(p.hp, 2);
  EXPECT_EQ(p.var_a, 0);
  EXPECT_EQ(p.age, 0);
  EXPECT_EQ(g_game_state, PLAY_PLAYER_HIT);
  EXPECT_EQ(p.store_a, 7);
  EXPECT_EQ(p.store_b, 6);
  EXPECT_EQ(g_scroll_x, 0);
  EXPECT_EQ(g_scroll_z, 0);
  EXPECT_EQ(obj(foe).contact_off, 1);
  ASSERT_GE(p.store_c, 0);
  EXPECT_EQ(obj(p.store_c).type, OBJ_PLAYER_DEBRIS);
  EXPECT_EQ(obj(p.store_c).z, 40);
  EXPECT_EQ(starts_of(SE_VOICE_AHH), 1);
  EXPECT_EQ(test_player_hits(), -1);  // no second contact until play resumes
}

TEST_F(PlayerHits, DeathWithAFullPoolLeavesNoDebris) {
  thing(HIT_AIR, 1050, 1050);
  // Every empty slot is taken, so no debris object can be made; death still changes the game
  // state, and store_c reads -1.
  for (GameObject& o : g_object_pool)
    if (o.type == 0) o.type = OBJ_SPARK;
  EXPECT_EQ(test_player_hits(), 0);
  EXPECT_EQ(obj(player_).store_c, -1);
  EXPECT_EQ(g_game_state, PLAY_PLAYER_HIT);
}

// Both vehicle types count as the player for contact, so a staggering foe sets var_b to 3 on each.
TEST_F(PlayerHits, VehiclesAreThePlayerToo) {
  for (int type : {OBJ_PLAYER_VEHICLE_INERTIAL, OBJ_PLAYER_VEHICLE_HOPPING}) {
    g_game_state = PLAY_RUNNING;
    obj(player_).type = type;
    int foe = thing(HIT_AIR, 1050, 1050);
    obj(foe).stagger_on_contact = 1;
    EXPECT_EQ(test_player_hits(), 0);
    EXPECT_EQ(obj(player_).var_b, 3) << type;
    obj(foe).type = 0;
    // var_b is cleared so the second type's result is its own.
    obj(player_).var_b = 0;
  }
}

}  // namespace
