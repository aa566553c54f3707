// The update pass: slot order, objects created during the pass, the time
// stop, the frozen state, the rebuilt object list and the dispatch by type.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "bosses/attach.h"
#include "bosses/boss17.h"
#include "bosses/boss5.h"
#include "bosses/boss13.h"
#include "bosses/boss16.h"
#include "bosses/chain_turret.h"
#include "bosses/boss_gun.h"
#include "bosses/platforms.h"
#include "frame/build_settings.h"
#include "frame/game_state.h"
#include "frame/main_loop.h"
#include "motion/enemy_step.h"
#include "objects/create.h"
#include "objects/object.h"
#include "objects/update_pass.h"
#include "play/scenery.h"
#include "play/scenes.h"

namespace {

// What the recording routines saw, in the order they ran.
struct Visit {
  int slot;
  int type;
  int age;
  int game_state;
};
std::vector<Visit> g_visits;

int record(int slot) {
  const GameObject& o = g_object_pool[slot];
  g_visits.push_back({slot, o.type, o.age, g_game_state});
  return 0;
}

int free_self(int slot) {
  g_object_pool[slot].type = 0;
  return -1;
}

int sink(int slot) {
  g_object_pool[slot].z -= 30;  // the list takes the depth after the routines
  return 0;
}

// Creates one object into slot 12 (after the creator) and one into slot 2
// (before it), as a routine that spawns children does.
int g_created_age = -1;  // the age the children were created with (1)

int spawn_two(int slot) {
  g_pool_cursor = 12;
  create_object(OBJ_LOGO, 0, 0, 500);
  g_pool_cursor = 2;
  create_object(OBJ_LOGO, 0, 0, 600);
  g_created_age = g_object_pool[2].age;
  return 0;
}

constexpr int CREATOR = OBJ_TITLE_MENU;
constexpr int FREES_ITSELF = OBJ_ENEMY_C;
constexpr int SINKS = OBJ_ENEMY_D;

// The test's own routine table: every type records its visit; a few do more.
UpdateRoutines test_routines(int type) {
  switch (type) {
    case CREATOR: return {record, spawn_two};
    case FREES_ITSELF: return {free_self, record};  // the second sees the first's result
    case SINKS: return {sink, nullptr};
    default: return {record, nullptr};
  }
}

class UpdatePass : public ::testing::Test {
 protected:
  void SetUp() override {
    clear_objects_except(-1);
    g_object_list.clear();
    g_visits.clear();
    g_time_stop = 0;
    g_game_state = PLAY_RUNNING;
  }
  void TearDown() override {
    clear_objects_except(-1);
    g_object_list.clear();
    g_time_stop = 0;
    g_game_state = PLAY_RUNNING;
    g_developer_switch = 0;
    g_course = 2;
  }

  GameObject& put(int slot, int type, int z = 100, int age = 1) {
    GameObject& o = g_object_pool[slot];
    init_game_object(o);
    o.type = type;
    o.z = z;
    o.age = age;
    return o;
  }

  std::vector<int> visited_slots() const {
    std::vector<int> slots;
    for (const Visit& v : g_visits) slots.push_back(v.slot);
    return slots;
  }

  int keys_for(int slot) const {
    return static_cast<int>(std::count_if(g_object_list.begin(), g_object_list.end(),
                                          [&](int key) { return object_list_slot(key) == slot; }));
  }
};

TEST_F(UpdatePass, SlotOrderAndObjectsCreatedDuringThePass) {
  put(9, OBJ_ENEMY_A);
  put(5, CREATOR);
  put(1, OBJ_ENEMY_A);
  update_objects_with(test_routines);

  // The child in slot 12 comes after its creator: aged and updated in this
  // frame (created with age a, it sees a + 1) and listed twice. The child in
  // slot 2 lies behind the walk: listed once by its creation, updated next
  // frame.
  EXPECT_EQ(visited_slots(), (std::vector<int>{1, 5, 9, 12}));
  EXPECT_EQ(g_visits.back().age, g_created_age + 1);
  EXPECT_EQ(keys_for(12), 2);
  EXPECT_EQ(keys_for(2), 1);
  EXPECT_EQ(keys_for(5), 1);
  EXPECT_EQ(g_object_pool[2].age, g_created_age);

  g_visits.clear();
  g_object_pool[5].type = OBJ_ENEMY_A;  // no more children
  update_objects_with(test_routines);
  EXPECT_EQ(visited_slots(), (std::vector<int>{1, 2, 5, 9, 12}));
  EXPECT_EQ(keys_for(12), 1);  // the list is rebuilt every frame
}

TEST_F(UpdatePass, ListKeysFollowTheRoutines) {
  put(3, FREES_ITSELF, 250);
  put(4, SINKS, 10);
  put(6, OBJ_ENEMY_A, 0);
  update_objects_with(test_routines);

  // A free slot gets no key; an object freed by its own routine keeps its
  // key this frame; the second routine sees the first one's result.
  EXPECT_EQ(keys_for(0), 0);
  ASSERT_EQ(keys_for(3), 1);
  EXPECT_EQ(g_visits.front().slot, 3);
  EXPECT_EQ(g_visits.front().type, 0);

  // The key takes the depth the routine left, even a negative one, and its
  // low 16 bits give the slot back.
  ASSERT_EQ(g_object_list.size(), 3u);
  int sunk = g_object_list[1];
  EXPECT_EQ(object_list_slot(sunk), 4);
  EXPECT_EQ(sunk, object_list_key(-20, 4));
  EXPECT_LT(sunk, object_list_key(0, 6));
  EXPECT_LT(sunk, 0);
}

TEST_F(UpdatePass, AgeWrapsAt65536) {
  put(0, OBJ_ENEMY_A, 100, 65535);
  update_objects_with(test_routines);
  EXPECT_EQ(g_object_pool[0].age, 0);
}

TEST_F(UpdatePass, TimeStopHoldsAllButItsExemptTypes) {
  const int exempt[] = {OBJ_BOSS17, OBJ_MAGIC_CIRCLE, OBJ_SPELL_NAME,
                        OBJ_DECORATION, OBJ_AURA_RING, OBJ_ORBIT_PARTICLE};
  const int held[] = {OBJ_BULLET_LARGE_A, OBJ_ENEMY_A, OBJ_PLAYER, OBJ_BOSS17_FIRST_FORM,
                      OBJ_HUD, OBJ_PAUSE};
  int slot = 0;
  for (int type : exempt) put(slot++, type, 300, 10);
  for (int type : held) put(slot++, type, 300, 10);
  g_time_stop = 1;
  update_objects_with(test_routines);

  for (int i = 0; i < slot; ++i) {
    bool runs = i < 6;
    SCOPED_TRACE(g_object_pool[i].type);
    EXPECT_EQ(runs_during_time_stop(g_object_pool[i].type), runs);
    EXPECT_EQ(g_object_pool[i].age, runs ? 11 : 10);
    // Held objects stay listed, so they are still hit-tested and drawn.
    EXPECT_EQ(keys_for(i), 1);
  }
  EXPECT_EQ(g_visits.size(), 6u);
}

TEST_F(UpdatePass, FatalHitFreezesPlayFromTheNextPass) {
  put(0, OBJ_ENEMY_A);
  struct Case { int before, after; } cases[] = {
      {PLAY_RUNNING, PLAY_RUNNING},
      {PLAY_PLAYER_HIT, PLAY_FROZEN},
      {PLAY_FROZEN, PLAY_FROZEN},
  };
  for (const Case& c : cases) {
    g_visits.clear();
    g_game_state = c.before;
    update_objects_with(test_routines);
    EXPECT_EQ(g_game_state, c.after);
    ASSERT_EQ(g_visits.size(), 1u);
    EXPECT_EQ(g_visits[0].game_state, c.after);  // the routines already see it
  }
}

TEST_F(UpdatePass, DispatchRunsTheRoutinesOfEachTypeInOrder) {
  struct Case { int type; UpdateRoutine first, second; } cases[] = {
      {OBJ_BOSS17, update_enemy, update_boss17},
      {OBJ_TRAIL_LINK, update_trail_link, update_enemy},
      {OBJ_GROUND_ENEMY, update_enemy, update_ground_object},
      {OBJ_CHAIN_TURRET, update_chain_turret, update_ground_object},
      {OBJ_POPUP_GROUND, update_ground_object, update_popup},
      {OBJ_PLATFORM, update_ground_object, register_platform},
      {OBJ_BOSS_GUN, follow_parent, update_boss_gun},
      {OBJ_ATTACHED_PART, follow_parent, nullptr},
      {OBJ_TEXT_LINE, update_enemy, nullptr},
      {OBJ_ITEM, update_ground_object, nullptr},
      {OBJ_WARP_SPAWNER, update_thrown_object, nullptr},
      {OBJ_FLOOR, update_sky_colours, nullptr},
      {OBJ_HORIZON_PANEL_2, update_horizon_panel2, nullptr},
      // Types with no routine are aged and listed only.
      {OBJ_BACKDROP_WIPE, nullptr, nullptr},
      {OBJ_PETALS, nullptr, nullptr},
      {50, nullptr, nullptr},
      {129, nullptr, nullptr},
      {207, nullptr, nullptr},
      {1000, nullptr, nullptr},
      {-3, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    UpdateRoutines r = update_routines_for(c.type);
    EXPECT_EQ(r.first, c.first) << "type " << c.type;
    EXPECT_EQ(r.second, c.second) << "type " << c.type;
  }
}

TEST_F(UpdatePass, StageSelectRoutineFollowsTheCourse) {
  struct Case { int developer, course; UpdateRoutine routine; } cases[] = {
      {0, 0, update_stage_select_course0},
      {0, 1, update_stage_select_course1},
      {0, 2, update_stage_select_course2},
      {0, 3, update_stage_select_course0},
      {0, -1, update_stage_select_course0},
      {1, 1, update_stage_select_debug},
  };
  for (const Case& c : cases) {
    g_developer_switch = c.developer;
    g_course = c.course;
    EXPECT_EQ(update_routines_for(OBJ_STAGE_SELECT).first, c.routine)
        << c.developer << " " << c.course;
  }
}

TEST_F(UpdatePass, RealPassAgesAndListsEveryLiveObject) {
  // The game's own table, with the routines still empty or not: every live
  // object of any type is aged once and listed once.
  put(0, OBJ_EXPLOSION, 400, 5);
  put(150, 77, 300, 5);  // an id with no routine
  put(299, OBJ_VIEW_SETTINGS, 0, 5);
  update_objects();
  for (int slot : {0, 150, 299}) {
    EXPECT_EQ(g_object_pool[slot].age, 6) << slot;
    EXPECT_EQ(keys_for(slot), 1) << slot;
  }
  EXPECT_EQ(g_object_list.size(), 3u);
}

}  // namespace
