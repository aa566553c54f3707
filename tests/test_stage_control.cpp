// The stage controllers: set-up, the spawn feed, the boss phase, closing and
// the next stage by course, the closing text and the ending roll, the clear
// counters with their unlocking, and course 3's routes.
#include <gtest/gtest.h>

#include "frame/game_state.h"
#include "frame/input.h"
#include "frame/main_loop.h"
#include "frame/replay_files.h"
#include "frame/reset.h"
#include "frame/settings.h"
#include "frame/sound.h"
#include "objects/object.h"
#include "play/stage_control.h"
#include "stages/stage21.h"
#include "tests/support/harness.h"

namespace {

// Clear counters, course, mistake and replay state of each case.
class StageClears : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int& c : g_stage_clears) c = -1;
    g_course = 2;
    g_mistake = 0;
    g_replay_state = REPLAY_OFF;
  }
  void TearDown() override { g_replay_state = REPLAY_OFF; }
};

TEST_F(StageClears, CountingAndUnlocking) {
  struct Case {
    int stage, before, next_before, course, mistake, replay;
    int after, next_after;
  } cases[] = {
      {3, -1, -1, 2, 0, REPLAY_OFF, 1, -1},             // a locked stage opens with 1
      {3, 4, -1, 2, 0, REPLAY_OFF, 5, 0},               // the fifth clean clear opens the next
      {3, 5, 7, 2, 0, REPLAY_OFF, 6, 7},                // an open next stage keeps its count
      {3, 999, -1, 2, 0, REPLAY_OFF, 999, 0},           // the count stops at 999
      {3, 4, -1, 2, 1, REPLAY_OFF, 4, -1},              // a death or a missed item: nothing
      {3, 4, -1, 2, 0, REPLAY_START_PLAYBACK, 4, -1},   // a replay playing back: nothing
      {3, 4, -1, 2, 0, REPLAY_PLAYING, 4, -1},
      {3, 4, -1, 2, 0, REPLAY_RECORDING, 5, 0},         // recording counts
      {25, 4, -1, 1, 0, REPLAY_OFF, 5, -1},             // the last stages of their courses
      {27, 4, -1, 2, 0, REPLAY_OFF, 5, -1},
      {18, 4, -1, 2, 0, REPLAY_OFF, 5, -1},
      {25, 4, -1, 2, 0, REPLAY_OFF, 5, 0},              // ... only on those courses
      {18, 4, -1, 3, 0, REPLAY_OFF, 5, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    g_stage_clears[c.stage - 1] = c.before;
    g_stage_clears[c.stage] = c.next_before;
    g_course = c.course;
    g_mistake = c.mistake;
    g_replay_state = c.replay;
    count_stage_clear(c.stage);
    EXPECT_EQ(g_stage_clears[c.stage - 1], c.after) << "stage " << c.stage << " from " << c.before;
    EXPECT_EQ(g_stage_clears[c.stage], c.next_after) << "stage " << c.stage << " from " << c.before;
  }
}

TEST_F(StageClears, StagesOutsideTheCountersChangeNothing) {
  g_stage_clears[29] = 4;
  for (int stage : {0, -5, 31, 97, 99}) count_stage_clear(stage);
  for (int i = 0; i < 29; ++i) EXPECT_EQ(g_stage_clears[i], -1) << i;
  // The last counter has no next stage to open.
  count_stage_clear(30);
  EXPECT_EQ(g_stage_clears[29], 5);
}

TEST(Routes, NextStageByTheSideThePlayerIsOn) {
  clear_objects_except(-1);
  g_stage_controller_slot = create_object(OBJ_STAGE_CONTROLLER, 0, 0, 0);
  ASSERT_GE(g_stage_controller_slot, 0);
  GameObject& controller = g_object_pool[g_stage_controller_slot];
  struct Case {
    int stage, player_x, next;
  } cases[] = {
      {21, 1280, 9},  // left half: down a row
      {21, 1281, 8},  // right half: along the row
      {2, 0, 7},
      {26, 2000, 17},
      {17, 2000, 18},
      {27, 2000, 16},
      {15, 2000, 18},  // row 5 has two cells
  };
  for (const Case& c : cases) {
    controller.mirrored = 0;
    g_player.x = c.player_x;
    EXPECT_EQ(get_next_route_stage(c.stage), c.next) << c.stage << " at " << c.player_x;
    EXPECT_EQ(controller.mirrored, 0) << c.stage;
  }
  // No next stage: the ending roll, in its variant 3.
  const Case ends[] = {
      {1, 0, 99},      // not on the routes
      {18, 0, 99},     // below its first cell lies an empty one
      {18, 2000, 99},  // right of the last column is off the grid
      {15, 0, 99},     // below the last row
      {0, 0, 99},      // the empty cells' 0 is no stage
  };
  for (const Case& c : ends) {
    controller.mirrored = 0;
    g_player.x = c.player_x;
    EXPECT_EQ(get_next_route_stage(c.stage), 99) << c.stage << " at " << c.player_x;
    EXPECT_EQ(controller.mirrored, 3) << c.stage;
  }
  clear_objects_except(-1);
}

// A game started on a stage, headless, with the controller's slot at hand.
class Controller : public ::testing::Test {
 protected:
  void SetUp() override {
    harness_ = std::make_unique<Harness>();
    ASSERT_EQ(harness_->start(), 0);
    for (int& c : g_stage_clears) c = -1;
    g_course = 2;
    g_level = 1;
  }
  void TearDown() override {
    harness_.reset();
    g_buttons = 0;
  }
  void start(int stage) {
    g_stage = stage;
    start_stage(-1, 1);
    slot_ = g_stage_controller_slot;
    ASSERT_GE(slot_, 0);
  }
  GameObject& controller() { return g_object_pool[slot_]; }
  // Runs the controller's routine alone, `n` times, as the update pass would.
  void step(int n) {
    for (int i = 0; i < n; ++i) {
      controller().age = (controller().age + 1) % 65536;
      update_stage_controller(slot_);
    }
  }
  static int count_type(int type) {
    int n = 0;
    for (const GameObject& o : g_object_pool) n += o.type == type;
    return n;
  }
  static void clear_field() {
    for (GameObject& o : g_object_pool)
      if (o.collision_class != 0) o.type = 0;
  }
  std::unique_ptr<Harness> harness_;
  int slot_ = -1;
};

TEST_F(Controller, GenericSetUpFeedsNothingAndThenOneRowPerFrame) {
  start(5);
  step(1);
  EXPECT_EQ(controller().var_b, STAGE_SPAWN);
  EXPECT_EQ(g_spawn_row, 0) << "nothing is fed in the set-up frame";
  EXPECT_EQ(count_type(OBJ_STAGE_CAPTION), 1);
  EXPECT_EQ(g_floor_rgb_target[1], 170);
  EXPECT_EQ(g_object_pool[g_horizon_slots[1]].var_a, PANEL_RISE);
  // A table of empty rows and rows the stage's (missing) script ignores.
  g_spawn_table[1] = {EV_OBSTACLE_ROW, 0, 40};
  step(3);
  EXPECT_EQ(g_spawn_row, 3);
  EXPECT_EQ(controller().var_b, STAGE_SPAWN);
  // Frozen while the player is hit: no row is taken.
  g_game_state = PLAY_PLAYER_HIT;
  EXPECT_EQ(update_stage_generic(slot_), -1);
  EXPECT_EQ(update_stage_controller(slot_), 0);
  EXPECT_EQ(g_spawn_row, 3);
  g_game_state = PLAY_RUNNING;
  // The playhead stops on the last row and hands it over again.
  g_spawn_row = SPAWN_ROWS - 2;
  step(3);
  EXPECT_EQ(g_spawn_row, SPAWN_ROWS - 1);
}

TEST_F(Controller, StageWithoutScriptPlaysForSecondsWithoutFault) {
  start(5);
  harness_->run_frames(600);
  EXPECT_TRUE(g_running);
  EXPECT_EQ(controller().type, OBJ_STAGE_CONTROLLER);
  EXPECT_EQ(controller().var_b, STAGE_SPAWN);
  EXPECT_EQ(g_spawn_row, 599);
  EXPECT_EQ(g_stage, 5);
}

TEST_F(Controller, BossTurnsTheFeedIntoTheBossPhase) {
  start(21);
  step(1);
  EXPECT_EQ(controller().var_b, STAGE_LEAD_IN);
  EXPECT_EQ(count_type(OBJ_DECORATION), 1);
  EXPECT_EQ(g_object_pool[g_horizon_slots[1]].var_a, PANEL_HIDDEN) << "panels wait for the lead-in";
  step(59);
  EXPECT_EQ(controller().var_b, STAGE_LEAD_IN);
  step(1);
  EXPECT_EQ(controller().var_b, STAGE_SPAWN);
  EXPECT_EQ(g_object_pool[g_horizon_slots[1]].var_a, PANEL_RISE);
  for (SpawnRow& r : g_spawn_table) r = {0, 0, 0};
  g_spawn_table[2] = {EV_BOSS19_TRIO, 160, 120};
  g_spawn_table[3] = {EV_BOSS19_TRIO, 160, 120};
  step(3);
  EXPECT_EQ(controller().var_b, STAGE_BOSS);
  EXPECT_EQ(g_spawn_row, 3) << "the row after the boss is never fed";
  EXPECT_EQ(count_type(OBJ_BOSS19), 3);
  EXPECT_EQ(controller().aux, g_boss_parts[0][0]);
  EXPECT_EQ(g_music_request, BGM_BOSS21);
  EXPECT_EQ(g_bgm_master_target, 0) << "the stage's music fades out";
}

TEST_F(Controller, BossPhaseTightensTheFireUntilTheFieldIsEmpty) {
  struct Case {
    int stage, t1, t2;
  } cases[] = {{5, 1800, 3600}, {21, 3600, 7200}};
  for (const Case& c : cases) {
    start(c.stage);
    step(1);
    const int blocker = create_object(OBJ_ENEMY_A, 0, 0, 800);
    ASSERT_GE(blocker, 0);
    g_object_pool[blocker].program_wait = 0;
    controller().var_b = STAGE_BOSS;
    controller().var_c = 0;
    g_shot_interval = 36;
    g_bullet_rank = 3;
    step(c.t1 - 1);
    EXPECT_EQ(g_shot_interval, 36) << c.stage;
    step(1);
    EXPECT_EQ(g_shot_interval, 18) << c.stage;
    step(c.t2 - c.t1);
    EXPECT_EQ(g_bullet_rank, 3) << c.stage;
    step(1);
    EXPECT_EQ(g_bullet_rank, 4) << c.stage;
    EXPECT_EQ(controller().var_c, 0) << c.stage;
    step(c.t1);  // the second halving, held at 10
    EXPECT_EQ(g_shot_interval, 10) << c.stage;
    EXPECT_EQ(controller().var_b, STAGE_BOSS) << c.stage;
    // The field empties: the panels sink.
    g_object_pool[blocker].type = 0;
    clear_field();
    step(1);
    EXPECT_EQ(controller().var_b, STAGE_CLOSING) << c.stage;
    EXPECT_EQ(g_object_pool[g_horizon_slots[1]].var_a, PANEL_SINK);
    EXPECT_EQ(g_object_pool[g_horizon_slots[2]].var_a, PANEL_SINK);
  }
}

TEST_F(Controller, ClosingCountsTheClearAndLeadsOnByCourse) {
  struct Case {
    int stage, course, player_x, next;
  } cases[] = {
      {5, 2, 0, 2},  // every stage without a script of its own is followed by stage 2
      {21, 0, 0, 97}, {21, 1, 0, 22}, {21, 2, 0, 8},
      {21, 3, 1280, 9}, {21, 3, 1281, 8}, {21, 7, 0, 97},
  };
  for (const Case& c : cases) {
    g_course = c.course;
    start(c.stage);
    step(1);
    clear_field();
    controller().var_b = STAGE_CLOSING;
    g_stage_clears[c.stage - 1] = 4;
    g_object_pool[g_horizon_slots[1]].var_a = PANEL_SUNK;
    g_object_pool[g_horizon_slots[2]].var_a = PANEL_SINK;
    step(1);
    EXPECT_EQ(g_stage, c.stage) << "waits for both panels";
    g_object_pool[g_horizon_slots[2]].var_a = PANEL_SUNK;
    g_player.x = c.player_x;
    step(1);
    EXPECT_EQ(g_stage, c.next) << c.stage << " course " << c.course;
    EXPECT_EQ(g_stage_clears[c.stage - 1], 5) << c.stage;
    EXPECT_EQ(controller().type, OBJ_STAGE_CONTROLLER) << "the controller lives on";
    EXPECT_EQ(controller().var_b, STAGE_SETUP) << "the next frame sets the next stage up";
  }
}

TEST_F(Controller, MissingPanelsDoNotHoldTheStage) {
  start(5);
  step(1);
  for (int which : {1, 2}) g_object_pool[g_horizon_slots[which]].type = 0;
  clear_field();
  controller().var_b = STAGE_BOSS;
  step(2);
  EXPECT_EQ(g_stage, 2);
}

TEST_F(Controller, ThemeTakesTheNextStartPositionEachStage) {
  // Consecutive stages of a game start the theme at the next position; the
  // closing text and the ending always from the beginning.
  const int expected_next[] = {1, 2, 3, 4, 0, 1};
  start(5);
  for (int n : expected_next) {
    controller().var_b = STAGE_SETUP;
    step(1);
    EXPECT_EQ(g_theme_starts[10], n);
    EXPECT_EQ(g_music_request, BGM_MAIN);
  }
  // A stray index from outside starts at the beginning and wraps.
  g_theme_starts[10] = 77;
  controller().var_b = STAGE_SETUP;
  step(1);
  EXPECT_EQ(g_theme_starts[10], 0);
}

TEST_F(Controller, ClosingTextEndsInTheGameOver) {
  start(97);
  const int player = g_main_slot;
  ASSERT_GE(player, 0);
  ASSERT_EQ(g_object_pool[player].type, OBJ_PLAYER);
  step(1);  // set-up and the first entry
  EXPECT_EQ(g_spawn_row, 1);
  step(359);
  EXPECT_EQ(g_spawn_row, 1);
  step(1);
  EXPECT_EQ(g_spawn_row, 2);
  step(360);  // entry 2 ends the text
  EXPECT_EQ(g_spawn_row, 3);
  EXPECT_EQ(controller().var_b, STAGE_BOSS);
  const int blocker = create_object(OBJ_ENEMY_A, 0, 0, 800);
  step(5);
  EXPECT_EQ(controller().var_b, STAGE_BOSS) << "waits for the field to empty";
  g_object_pool[blocker].type = 0;
  clear_field();
  step(1);
  EXPECT_EQ(controller().var_b, STAGE_IDLE);
  EXPECT_NE(g_object_pool[player].type, OBJ_PLAYER);
  ASSERT_GE(g_main_slot, 0);
  EXPECT_EQ(g_object_pool[g_main_slot].type, OBJ_GAME_OVER);
  step(10);
  EXPECT_EQ(count_type(OBJ_GAME_OVER), 1);
}

TEST_F(Controller, EndingRollSkippedByTheShotButton) {
  start(99);
  g_buttons = BTN_SHOT;
  step(1);
  EXPECT_EQ(controller().var_b, STAGE_IDLE) << "held from the start, it skips at once";
  EXPECT_EQ(g_latch_fire, 1);
  ASSERT_GE(g_main_slot, 0);
  EXPECT_EQ(g_object_pool[g_main_slot].type, OBJ_GAME_OVER);
  const int figure = controller().store_c;
  ASSERT_GE(figure, 0);
  EXPECT_EQ(g_object_pool[figure].type, OBJ_ENDING_FIGURE);
  EXPECT_EQ(g_object_pool[figure].vz, 2);
  EXPECT_EQ(g_vanish_x, 160);
  EXPECT_EQ(g_horizon_y, 200);
  step(400);
  EXPECT_EQ(count_type(OBJ_GAME_OVER), 1);
}

TEST_F(Controller, EndingRollWaitsForTheFigureToLeave) {
  start(99);
  step(1);
  EXPECT_EQ(g_main_slot, -1) << "the player leaves the stage to the figure";
  EXPECT_EQ(controller().var_b, STAGE_SPAWN);
  g_spawn_row = 65;  // straight to the roll's end entry
  step(360);
  EXPECT_EQ(controller().var_b, STAGE_BOSS);
  const int figure = controller().store_c;
  EXPECT_EQ(g_object_pool[figure].vz, 2);
  step(3);
  EXPECT_EQ(count_type(OBJ_GAME_OVER), 0) << "the figure is still in sight";
  g_object_pool[figure].type = 0;
  clear_field();
  step(1);
  EXPECT_EQ(controller().var_b, STAGE_IDLE);
  EXPECT_EQ(count_type(OBJ_GAME_OVER), 1);
}

}  // namespace
