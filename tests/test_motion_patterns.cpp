// Each entry block of the stage, text-line and default patterns run for some
// seconds on a test enemy: it ends, leaves or holds as its program says.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "objects/create.h"
#include "objects/update_pass.h"
#include "tests/support/motion_fixture.h"

namespace {

enum Outcome {
  HOLDS,  // still alive and running at the end
  ENDS,   // freed by its own program while inside the depth range
  GONE,   // freed, by its program or by leaving the depth range
};

struct Entry {
  int pattern, step;
  Outcome outcome;
  int frames;     // how long to run (HOLDS) or the frame by which it is gone
  int depth = 0;  // where its starter puts it; 0: the spawn depth
};

const Entry kEntries[] = {
    {0, 0, HOLDS, 3000},
    {1, 0, HOLDS, 3000},   {1, 10, HOLDS, 3000},  {1, 50, HOLDS, 3000},  {1, 60, HOLDS, 3000},
    {2, 0, ENDS, 10542},
    {11, 0, ENDS, 600},    {11, 10, ENDS, 600},   {11, 20, ENDS, 600},   {11, 30, ENDS, 900},
    {11, 40, ENDS, 900},   {11, 50, ENDS, 900},   {11, 60, ENDS, 600},   {11, 70, ENDS, 600},
    {11, 80, ENDS, 600},
    {48, 0, GONE, 1200},
    {49, 0, HOLDS, 3000},  {49, 50, GONE, 1500},  {49, 60, HOLDS, 3000}, {49, 70, HOLDS, 3000},
    {49, 80, GONE, 1500},  {49, 90, GONE, 1500},
    {55, 0, GONE, 1500},   {55, 20, GONE, 1500},  {55, 40, GONE, 1500},
    // The stage's passers and braking gunners start at depth 200.
    {57, 0, ENDS, 400, 200},   {57, 10, GONE, 400, 200},  {57, 20, ENDS, 400, 200},
    {57, 30, GONE, 400, 200},  {57, 40, ENDS, 400, 200},  {57, 60, ENDS, 400, 200},
    {57, 10, ENDS, 400},       {57, 30, ENDS, 400},
    {62, 0, GONE, 2000},   {62, 20, GONE, 3000},  {62, 40, GONE, 2000},  {62, 70, GONE, 2000},
    {66, 0, GONE, 1500},   {66, 20, GONE, 1500},  {66, 40, GONE, 2000},  {66, 50, GONE, 1500},
    {66, 60, GONE, 1500},
    {67, 0, GONE, 1000},   {67, 20, GONE, 1000},  {67, 40, GONE, 1000},
    {69, 0, GONE, 1500},   {69, 20, GONE, 1500},  {69, 40, GONE, 1500},  {69, 60, GONE, 1500},
    {69, 80, GONE, 1500},
    {71, 0, GONE, 1500, 200},  {71, 20, GONE, 1500, 200},  {71, 40, GONE, 1500},
    {71, 60, GONE, 1500},
    // The flanks start behind the player's plane and fly away first.
    {72, 0, GONE, 1500, 1},    {72, 20, GONE, 1500, 1},
    {77, 0, GONE, 1500},
    {86, 0, GONE, 2000},   {86, 20, GONE, 2000},  {86, 40, GONE, 2000},  {86, 60, GONE, 2000},
    {93, 0, GONE, 1500},   {93, 10, GONE, 1500},  {93, 20, GONE, 1500},  {93, 30, GONE, 1500},
    {93, 40, GONE, 1500, 39},
    {96, 65, ENDS, 1100},  {96, 75, GONE, 700},
    {97, 0, HOLDS, 3000},
};

class Patterns : public MotionFixture {
 protected:
  // Runs the object until it is freed or the frames are up; the frame it was
  // freed in, or -1. Shots and children are cleared away as they come.
  int run(int slot, int frames, const std::function<void(int)>& each = nullptr) {
    for (int f = 1; f <= frames; ++f) {
      frame(slot);
      for (int i = 0; i < OBJECT_POOL_SIZE; ++i)
        if (i != slot) g_object_pool[i].type = 0;
      if (each) each(f);
      if (obj(slot).type == 0) return f;
    }
    return -1;
  }
  int spawn_enemy(int pattern, int step, int depth = 0) {
    if (depth == 0) depth = g_spawn_depth;
    int s = create_object(OBJ_ENEMY_D, 1280, 960, depth);
    EXPECT_GE(s, 0);
    obj(s).x = 1280;
    obj(s).y = 960;
    obj(s).z = depth;
    start(s, pattern, step);
    return s;
  }
};

TEST_F(Patterns, EveryEntryEndsOrHoldsAsItsProgramSays) {
  for (const Entry& e : kEntries) {
    clear_objects_except(-1);
    const std::string what = std::to_string(e.pattern) + "/" + std::to_string(e.step) + " from depth " +
                             std::to_string(e.depth ? e.depth : g_spawn_depth);
    int s = spawn_enemy(e.pattern, e.step, e.depth);
    int freed = run(s, e.frames);
    if (e.outcome == HOLDS) {
      EXPECT_EQ(freed, -1) << what;
      EXPECT_GT(obj(s).program_wait, 0) << what << " still runs its program";
      continue;
    }
    EXPECT_NE(freed, -1) << what << " is still alive";
    if (e.outcome == ENDS) {
      EXPECT_GE(obj(s).z, 0) << what << " ended by leaving, not by its program";
      EXPECT_LE(obj(s).z, g_far_clip) << what << " ended by leaving, not by its program";
    }
  }
}

TEST_F(Patterns, TheDefaultProgramHoversAtDepth41) {
  int s = spawn_enemy(1, 0);
  run(s, 2000);
  EXPECT_EQ(obj(s).z, g_focal_depth + 1);
  EXPECT_EQ(obj(s).vz, 0);
  EXPECT_EQ(obj(s).speed, 0);
}

TEST_F(Patterns, TheFlyerEndsAfterItsLastHold) {
  int s = spawn_enemy(2, 0);
  // Row 0 runs in the first frame; row 8 ends it 10,541 frames later.
  EXPECT_EQ(run(s, 11000), 1 + 32 + 360 + 150 + 9999);
}

TEST_F(Patterns, TheStage97LineComesToTheCentreAndHolds) {
  int s = create_object(OBJ_TEXT_LINE, 1280, 960, g_spawn_depth);
  ASSERT_GE(s, 0);
  obj(s).x = 1280;
  obj(s).y = 960;
  obj(s).z = g_spawn_depth;
  start(s, 11, 40);
  int arrived = -1, x = 0, y = 0;
  int freed = run(s, 2000, [&](int f) {
    if (arrived < 0 && obj(s).z == g_focal_depth) {
      arrived = f;
      x = obj(s).x;
      y = obj(s).y;
    }
  });
  ASSERT_GT(arrived, 0);
  EXPECT_EQ(x, 1280);
  EXPECT_EQ(y, 960);
  // The wait is found satisfied at the start of the next frame; then it holds 540.
  EXPECT_EQ(freed - arrived, 1 + 540);
}

TEST_F(Patterns, TheDiverFiresOnceAtDepth120) {
  int shots = 0, depth_at_shot = -1;
  int s = spawn_enemy(48, 0);
  for (int f = 0; f < 1200 && obj(s).type != 0; ++f) {
    frame(s);
    for (int i = 0; i < OBJECT_POOL_SIZE; ++i)
      if (i != s && g_object_pool[i].type != 0) {
        ++shots;
        depth_at_shot = g_object_pool[i].z;
        g_object_pool[i].type = 0;
      }
  }
  EXPECT_EQ(shots, 1);
  EXPECT_EQ(depth_at_shot, 120);
}

TEST_F(Patterns, TheRusherFiresAtDepth200AndPassesThePlayer) {
  int s = spawn_enemy(67, 20);
  int depth_at_shot = -1, least = 1000;
  for (int f = 0; f < 1000 && obj(s).type != 0; ++f) {
    frame(s);
    least = std::min(least, obj(s).z);
    for (int i = 0; i < OBJECT_POOL_SIZE; ++i)
      if (i != s && g_object_pool[i].type != 0) {
        depth_at_shot = g_object_pool[i].z;
        g_object_pool[i].type = 0;
      }
  }
  EXPECT_EQ(obj(s).type, 0);
  EXPECT_EQ(depth_at_shot, 200);
  EXPECT_LT(least, 0);  // it left through the player's plane
}

TEST_F(Patterns, CreatedEnemiesFlyTheDefaultProgramThroughTheUpdatePass) {
  int s = create_object(OBJ_ENEMY_A, 1280, 960, g_spawn_depth);
  ASSERT_GE(s, 0);
  ASSERT_EQ(obj(s).program_pattern, 1);
  ASSERT_EQ(obj(s).program_wait, 1);
  for (int f = 0; f < 400; ++f) update_objects();
  EXPECT_EQ(obj(s).type, OBJ_ENEMY_A);
  EXPECT_EQ(obj(s).z, g_focal_depth + 1);
  EXPECT_EQ(obj(s).vz, 0);
}

}  // namespace
