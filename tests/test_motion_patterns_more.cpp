// Each entry block of the boss patterns and of the patterns that nothing
// starts yet, run for some seconds on a test enemy: it ends, leaves or holds
// as its program says. Then the behaviours their callers rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "motion/reference_points.h"
#include "objects/create.h"
#include "tests/support/motion_fixture.h"

namespace {

// Children are tallied in a vector indexed by object type, so every child type must be below 256.
constexpr int kTypes = 256;  // room for every object type

// ENDS is GONE plus a check that the last depth lies within 0 to g_far_clip. That check tells a
// program's own end apart from a departure through the depth range.
enum Outcome {
  HOLDS,  // still alive and running at the end
  ENDS,   // freed by its own program while inside the depth range
  GONE,   // freed, by its program or by leaving the depth range
};

// One case: the program pattern and entry step to start at, the outcome expected, and the frame
// budget.
struct Entry {
  int pattern, step;
  Outcome outcome;
  int frames;     // how long to run (HOLDS) or the frame by which it is gone
  int depth = 0;  // where its starter puts it; 0: the spawn depth
};

// Bosses hold at depth 200; programmed bullets start where the boss stands
// or where their wait for depth 100 or the focal depth is already met.
const Entry kEntries[] = {
    {3, 0, ENDS, 11000},   {4, 0, ENDS, 11000},   {5, 0, HOLDS, 3000},   {6, 0, GONE, 11000},
    {7, 0, HOLDS, 3000},   {8, 0, HOLDS, 3000},   {9, 0, HOLDS, 3000},   {9, 36, HOLDS, 3000},
    {10, 0, HOLDS, 3000},
    {12, 0, HOLDS, 3000},  {12, 40, ENDS, 1000, 200}, {12, 50, HOLDS, 3000, 200},
    {12, 60, HOLDS, 3000, 200}, {12, 70, HOLDS, 3000, 200}, {12, 90, ENDS, 300, 40},
    {13, 0, GONE, 1500},   {13, 20, GONE, 1500},  {13, 40, GONE, 1500},  {13, 60, GONE, 1500},
    {14, 0, HOLDS, 3000},  {14, 50, ENDS, 300, 200}, {14, 55, ENDS, 300, 200},
    {14, 60, ENDS, 300, 200}, {14, 65, ENDS, 300, 200}, {14, 80, HOLDS, 3000},
    {15, 0, HOLDS, 3000},  {15, 90, HOLDS, 3000, 200},
    {16, 0, HOLDS, 3000},  {16, 10, HOLDS, 3000}, {16, 20, HOLDS, 3000, 45},
    {17, 0, HOLDS, 3000},  {17, 90, ENDS, 300, 200}, {17, 95, ENDS, 300, 200},
    {18, 0, HOLDS, 3000},  {18, 30, HOLDS, 3000},
    {19, 0, HOLDS, 3000},  {19, 50, HOLDS, 3000}, {19, 90, GONE, 600, 150},
    {20, 0, HOLDS, 3000},  {21, 0, HOLDS, 3000},
    {22, 0, GONE, 1500},   {22, 30, GONE, 1500},  {22, 60, GONE, 1500},  {22, 80, GONE, 1500},
    {23, 0, ENDS, 300, 40}, {23, 5, ENDS, 300, 40}, {23, 10, ENDS, 1400, 100}, {23, 20, ENDS, 1400, 100},
    {23, 30, ENDS, 1400, 100}, {23, 40, ENDS, 1400, 100}, {23, 50, ENDS, 1400, 100},
    {23, 60, ENDS, 1400, 100}, {23, 70, ENDS, 1400, 100}, {23, 80, ENDS, 1400, 100},
    {23, 90, GONE, 2000, 200}, {23, 95, GONE, 2000, 200},
    {24, 0, GONE, 1000, 200}, {24, 20, GONE, 1000},  {24, 40, GONE, 1500},
    {25, 0, HOLDS, 3000},  {25, 10, HOLDS, 3000}, {25, 30, HOLDS, 3000, 200},
    {26, 0, HOLDS, 3000},  {26, 30, HOLDS, 3000, 200},
    {27, 0, HOLDS, 3000},
    {28, 0, ENDS, 100, 200}, {28, 10, ENDS, 100, 200}, {28, 20, ENDS, 100, 200},
    {28, 30, ENDS, 100, 200}, {28, 40, ENDS, 100, 200}, {28, 90, ENDS, 100, 200},
    {29, 0, GONE, 2000},   {30, 0, HOLDS, 3000},  {31, 0, GONE, 1500},
    {32, 0, GONE, 1500, 200}, {32, 10, GONE, 1500, 200}, {32, 20, GONE, 1500, 200},
    {32, 90, GONE, 1500},
    {33, 0, GONE, 1500, 100}, {33, 10, GONE, 1500, 100}, {33, 20, GONE, 1500, 100},
    {33, 30, GONE, 1500, 100}, {33, 40, GONE, 1500, 10}, {33, 90, GONE, 1500},
    {34, 0, GONE, 1500},   {34, 10, GONE, 1500},  {34, 20, GONE, 1500, 200}, {34, 30, GONE, 1500, 200},
    {35, 0, GONE, 1500},   {35, 12, GONE, 1500},  {35, 24, GONE, 1500},  {35, 36, GONE, 1500},
    {35, 48, GONE, 1500},  {35, 60, GONE, 1500},  {35, 72, GONE, 1500},  {35, 84, GONE, 1500},
    {36, 0, HOLDS, 3000, 1000}, {36, 26, ENDS, 3000, 1000},
    {37, 0, HOLDS, 3000},
    {38, 0, ENDS, 400, 100}, {38, 5, ENDS, 400, 100}, {38, 10, ENDS, 400, 100}, {38, 15, ENDS, 400, 100},
    {38, 20, ENDS, 400, 100}, {38, 25, ENDS, 400, 100}, {38, 30, ENDS, 400, 100}, {38, 35, ENDS, 400, 100},
    {39, 0, HOLDS, 3000},  {39, 20, HOLDS, 3000, 200}, {39, 30, HOLDS, 3000, 200},
    {39, 50, HOLDS, 3000, 200},
    {40, 0, GONE, 1500},   {40, 20, GONE, 1500},  {40, 40, GONE, 1500},  {40, 60, GONE, 1500},
    {41, 0, GONE, 1500},   {41, 20, GONE, 1500},  {41, 40, GONE, 1500},  {41, 60, GONE, 1500},
    {42, 0, GONE, 1500, 200},  {42, 3, GONE, 1500, 200},  {42, 6, GONE, 1500, 200},
    {42, 9, GONE, 1500, 200},  {42, 12, GONE, 1500, 200}, {42, 15, GONE, 1500, 200},
    {42, 20, GONE, 1500, 200}, {42, 23, GONE, 1500, 200}, {42, 26, GONE, 1500, 200},
    {42, 29, GONE, 1500, 200}, {42, 32, GONE, 1500, 200}, {42, 35, GONE, 1500, 200},
    {42, 70, GONE, 1500, 200}, {42, 75, GONE, 1500, 200}, {42, 80, GONE, 1500, 200},
    {42, 85, GONE, 1500, 200}, {42, 90, GONE, 1500, 200},
    {43, 0, HOLDS, 3000},  {43, 20, HOLDS, 3000, 200}, {43, 23, HOLDS, 3000, 200},
    {43, 30, HOLDS, 3000, 200}, {43, 40, HOLDS, 3000, 40}, {43, 55, HOLDS, 3000, 40},
    {43, 70, HOLDS, 3000, 40}, {43, 85, HOLDS, 3000, 40},
    {44, 0, ENDS, 1000},   {44, 5, ENDS, 1000},   {44, 10, ENDS, 1000},  {44, 15, ENDS, 1000},
    {44, 20, ENDS, 1000},  {44, 25, ENDS, 1000},  {44, 30, ENDS, 1000},  {44, 35, ENDS, 1000},
    {44, 40, ENDS, 1000},  {44, 90, ENDS, 600, 100},
    {45, 0, HOLDS, 3000},  {45, 20, HOLDS, 3000, 200},
    {46, 0, HOLDS, 3000},
    {47, 0, GONE, 1500},   {47, 40, GONE, 1500},  {47, 90, GONE, 1500, 200},
    {50, 0, ENDS, 1200, 400}, {50, 10, ENDS, 1200, 400}, {50, 20, ENDS, 1200, 400},
    {50, 30, ENDS, 1200, 400}, {50, 40, ENDS, 1200, 400},
    {50, 50, ENDS, 1200, 400}, {50, 60, ENDS, 1200, 400},
    {51, 0, HOLDS, 3000},  {51, 10, ENDS, 100, 200}, {51, 50, ENDS, 400, 44},
    {52, 0, ENDS, 300, 40}, {52, 10, ENDS, 400, 40}, {52, 20, ENDS, 400, 40}, {52, 30, ENDS, 400, 40},
    {52, 40, ENDS, 400, 40}, {52, 50, ENDS, 400, 40}, {52, 60, ENDS, 300, 40},
    {52, 70, ENDS, 700, 40}, {52, 80, ENDS, 600, 100}, {52, 90, ENDS, 600, 100},
    {53, 0, HOLDS, 3000},  {53, 20, HOLDS, 3000, 400},
    {54, 0, HOLDS, 3000},  {54, 36, HOLDS, 3000},
    {56, 0, GONE, 1500},
    {58, 0, GONE, 1500},   {58, 30, GONE, 1500},  {58, 60, GONE, 1500},
    {59, 0, GONE, 1500, 200}, {59, 4, GONE, 1500, 200}, {59, 10, GONE, 1500, 200},
    {60, 0, HOLDS, 3000},  {60, 20, HOLDS, 3000, 400},
    {61, 0, HOLDS, 3000},  {61, 30, HOLDS, 3000}, {61, 60, HOLDS, 3000},
    {63, 0, ENDS, 500, 200}, {63, 20, ENDS, 500, 200},
    {64, 0, HOLDS, 3000, 200}, {64, 30, HOLDS, 3000, 200}, {64, 60, HOLDS, 3000, 200},
    {65, 0, HOLDS, 3000}, {65, 30, HOLDS, 3000, 200}, {65, 60, HOLDS, 3000, 200},
    {65, 80, HOLDS, 3000, 200},
    {68, 0, HOLDS, 3000},  {68, 8, HOLDS, 3000, 100}, {68, 50, HOLDS, 3000, 100},
    {70, 0, ENDS, 1500, 200}, {70, 90, ENDS, 1000, 200},
    {73, 0, HOLDS, 3000},  {73, 90, HOLDS, 3000, 300},
    {74, 0, GONE, 3000, 100}, {74, 20, GONE, 3000, 100}, {74, 40, GONE, 3000, 100},
    {74, 60, GONE, 3000, 100},
    {75, 0, GONE, 1500},   {75, 20, GONE, 1500},
    {76, 0, GONE, 1500},   {76, 20, GONE, 1500},  {76, 40, GONE, 1500, 200}, {76, 60, GONE, 1500, 200},
    {78, 0, GONE, 1500},   {78, 20, GONE, 1500},  {78, 40, GONE, 1500},  {78, 60, GONE, 1500},
    {79, 0, GONE, 1500},   {79, 20, GONE, 1500},  {79, 40, GONE, 1500},  {79, 70, GONE, 1500},
    {80, 0, HOLDS, 3000},  {80, 50, ENDS, 1500, 280}, {80, 60, ENDS, 1500, 280},
    {80, 63, ENDS, 1500, 280}, {80, 66, ENDS, 1500, 280},
    {80, 70, GONE, 1000, 280},
    {81, 0, GONE, 3000},   {82, 0, GONE, 3000},   {83, 0, GONE, 3000},
    {84, 0, GONE, 3000, 200}, {84, 50, GONE, 3000, 200},
    {85, 0, HOLDS, 3000},  {85, 90, GONE, 400, 150},
    {87, 0, GONE, 2000},   {87, 20, GONE, 2000},
    {88, 0, HOLDS, 3000},  {89, 0, HOLDS, 3000},
    {90, 0, HOLDS, 3000},  {90, 30, GONE, 300, 200}, {90, 40, GONE, 2000},
    {91, 0, HOLDS, 3000},  {91, 80, GONE, 1000, 100}, {91, 90, ENDS, 600, 40}, {91, 95, ENDS, 600, 40},
    {92, 0, GONE, 1500, 200}, {92, 20, GONE, 1500, 60}, {92, 50, GONE, 1000},
    {92, 55, GONE, 1000},  {92, 60, GONE, 1000},  {92, 70, GONE, 1000},  {92, 75, GONE, 1000},
    {92, 80, GONE, 1000},
    {98, 0, HOLDS, 3000},
    {99, 0, GONE, 1500, 300}, {99, 25, GONE, 1500, 300},
    {100, 0, GONE, 3000},  {100, 50, GONE, 3000},
    {101, 0, GONE, 3000},  {101, 50, GONE, 3000},
    {102, 0, ENDS, 1000, 300}, {102, 30, ENDS, 1000, 300},
    {103, 0, HOLDS, 3000},
};

// Extends the motion fixture with a run loop that tallies and removes every other object each
// frame, and a spawner that prepares a boss-like test enemy.
class MorePatterns : public MotionFixture {
 protected:
  // Runs the object until it is freed or the frames are up; the frame it was
  // freed in, or -1. Children are counted by type and cleared as they come.
  int run(int slot, int frames, const std::function<void(int)>& each = nullptr) {
    // Frames count from 1, so a returned frame is the number of frames run, the freeing one
    // included.
    for (int f = 1; f <= frames; ++f) {
      frame(slot);
      // Removing children each frame keeps the pool from filling and stops them acting on later
      // frames. Only their type is kept, in children_.
      for (int i = 0; i < OBJECT_POOL_SIZE; ++i)
        if (i != slot && g_object_pool[i].type != 0) {
          ++children_[g_object_pool[i].type];
          g_object_pool[i].type = 0;
        }
      if (each) each(f);
      // The callback runs before the free check, so it also sees the frame in which the object is
      // freed.
      if (obj(slot).type == 0) return f;
    }
    return -1;
  }
  int spawn_enemy(int pattern, int step, int depth = 0) {
    // A depth of 0 stands for the spawn depth, so depth 0 itself cannot be asked for.
    if (depth == 0) depth = g_spawn_depth;
    int s = create_object(OBJ_ENEMY_D, 1280, 960, depth);
    EXPECT_GE(s, 0);
    // The position is set again after creation, so the start point is exactly (1280, 960, depth)
    // whatever create_object placed.
    obj(s).x = 1280;
    obj(s).y = 960;
    obj(s).z = depth;
    // What a boss leaves for its exit: the point it returns to.
    obj(s).store_a = 1280;
    obj(s).store_b = 960;
    // With store_a and store_b, this gives the return point (1280, 960) at depth 200.
    obj(s).store_c = 200;
    start(s, pattern, step);
    // The tally is reset with each spawn, so counts belong to one enemy.
    children_.assign(kTypes, 0);
    return s;
  }
  // Sized at construction, so run can tally before any spawn.
  std::vector<int> children_ = std::vector<int>(kTypes, 0);
};

// Each case runs from a cleared pool. HOLDS needs no free within the budget and a positive
// program_wait at the end. ENDS and GONE need a free, and ENDS also needs the last depth within
// range.
TEST_F(MorePatterns, EveryEntryEndsOrHoldsAsItsProgramSays) {
  std::vector<Entry> entries(std::begin(kEntries), std::end(kEntries));
  // Boss 4's bullets: a heading, then the depth ramp toward the player.
  for (int step = 12; step <= 82; step += 2) entries.push_back({59, step, GONE, 1500, 200});
  for (const Entry& e : entries) {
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

TEST_F(MorePatterns, TheRampEnteredPartWayKeepsTheBulletsCourse) {
  // Pattern 59 is entered at step 4 from depth 300, with heading 135 and speed 7 already set. The
  // first frame gives vz -2 and leaves heading and speed as given; after ten more frames vz is -4,
  // and the heading still holds.
  int s = spawn_enemy(59, 4, 300);
  obj(s).heading = 135;
  obj(s).speed = 7;
  run(s, 1);
  EXPECT_EQ(obj(s).vz, -2);
  EXPECT_EQ(obj(s).heading, 135);
  EXPECT_EQ(obj(s).speed, 7);
  run(s, 10);
  EXPECT_EQ(obj(s).vz, -4);  // the ramp goes on toward the player
  EXPECT_EQ(obj(s).heading, 135);
}

TEST_F(MorePatterns, TheDashChainOfBoss10EndsInTheLoopOfBoss13) {
  // Pattern 26 entered at step 30 must hand over to pattern 25 and never leave it again. Each drop
  // in the step counts as one loop, and the step must never fall below 30.
  int s = spawn_enemy(26, 30, 200);
  int switched = -1, back = 0, loops = 0, last_step = 0;
  run(s, 4000, [&](int f) {
    const GameObject& o = obj(s);
    if (switched < 0 && o.program_pattern == 25) switched = f;
    if (switched >= 0 && o.program_pattern != 25) ++back;
    if (switched >= 0 && o.program_pattern == 25) {
      if (o.program_step < last_step) ++loops;
      last_step = o.program_step;
      EXPECT_GE(o.program_step, 30) << "frame " << f;
    }
  });
  ASSERT_GT(switched, 0);
  EXPECT_EQ(back, 0);
  EXPECT_GE(loops, 3);  // the rows 50 to 98 over and over
  // After 4000 frames the enemy is still alive, so the loop never frees it.
  EXPECT_EQ(obj(s).type, OBJ_ENEMY_D);
}

TEST_F(MorePatterns, EachSwingOfBoss7EndsInTheSwayBackAtDepth200) {
  // Each swing entry starts at depth 40 and must reach pattern 43, steps 20 to 22, within 2000
  // frames. Depth, guard and var_a are checked on the state after the whole run, not at that
  // frame.
  for (int entry : {40, 55, 70, 85}) {
    clear_objects_except(-1);
    int s = spawn_enemy(43, entry, 40);
    int swayed = -1;
    run(s, 2000, [&](int f) {
      if (swayed < 0 && obj(s).program_pattern == 43 && obj(s).program_step >= 20 &&
          obj(s).program_step <= 22)
        swayed = f;
    });
    ASSERT_GT(swayed, 0) << entry;
    EXPECT_EQ(obj(s).z, 200) << entry;
    EXPECT_EQ(obj(s).guard, 1) << entry;
    EXPECT_EQ(obj(s).var_a, 4) << entry;
  }
}

TEST_F(MorePatterns, TheDropperLeavesWreckageWhileNearerThan200) {
  struct Case {
    int depth, pieces;
  };
  // It recedes one unit a frame and drops a piece every 5 frames; from 200
  // on the first drop is the only one.
  for (const Case& c : {Case{150, 10}, Case{190, 2}, Case{200, 1}, Case{400, 1}}) {
    clear_objects_except(-1);
    int s = spawn_enemy(92, 0, c.depth);
    run(s, 400);
    EXPECT_EQ(children_[OBJ_WRECKAGE], c.pieces) << "from depth " << c.depth;
  }
}

TEST_F(MorePatterns, Boss20sDiveReleasesFourChildrenOnTheirOwnEntry) {
  int s = spawn_enemy(80, 50, 280);
  std::vector<int> frames;
  // Only programmed bullets are collected and removed here; any other child stays in the pool.
  for (int f = 1; f <= 100 && obj(s).type != 0; ++f) {
    frame(s);
    for (int i = 0; i < OBJECT_POOL_SIZE; ++i)
      if (i != s && g_object_pool[i].type == OBJ_BULLET_PROGRAMMED) {
        // Each released bullet starts its own program at pattern 80, step 69.
        EXPECT_EQ(g_object_pool[i].program_pattern, 80);
        EXPECT_EQ(g_object_pool[i].program_step, 69);
        frames.push_back(f);
        g_object_pool[i].type = 0;
      }
  }
  ASSERT_EQ(frames.size(), 4u);
  // Four releases, exactly 10 frames apart.
  for (size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(frames[i] - frames[i - 1], 10);
}

TEST_F(MorePatterns, TheEntranceComesCloseThenTakesItsPlace) {
  struct Case {
    int pattern, x, y, depth, var_a;
  };
  // Each case gives the place the entrance must take: x, y, depth, and the var_a value that marks
  // its arrival.
  const Case cases[] = {{12, 1280, -2160, 200, 1}, {14, 1280, -720, 200, 1}, {21, 1280, -800, 280, 1},
                        {25, 1280, -480, 200, 10}, {45, 1280, -1600, 200, 2}, {60, 1280, -5600, 400, 1},
                        {30, -5120, 1760, 200, 1}};
  for (const Case& c : cases) {
    clear_objects_except(-1);
    // Pattern 25 is entered at step 10, the others at step 0.
    const int entry = c.pattern == 25 ? 10 : 0;
    int s = spawn_enemy(c.pattern, entry);
    // The entrance starts with guard 2, and the place counts as taken in the first frame where
    // var_a matches and guard is 0.
    obj(s).guard = 2;
    int nearest = 1000, placed = -1, x = 0, y = 0, z = 0, var_a = 0, guard = -1;
    run(s, 1500, [&](int f) {
      nearest = std::min(nearest, obj(s).z);
      if (placed < 0 && obj(s).var_a == c.var_a && obj(s).guard == 0) {
        placed = f;
        object_centre(obj(s), &x, &y);
        z = obj(s).z;
        var_a = obj(s).var_a;
        guard = obj(s).guard;
      }
    });
    ASSERT_GT(placed, 0) << c.pattern;
    // On the way in, every entrance comes exactly to g_focal_depth + 4 and no nearer.
    EXPECT_EQ(nearest, g_focal_depth + 4) << c.pattern;
    // Seen at the end of the frame that took its place: the first step of
    // what follows may already have moved it a little.
    EXPECT_NEAR(x, c.x, 200) << c.pattern;
    EXPECT_NEAR(y, c.y, 200) << c.pattern;
    EXPECT_NEAR(z, c.depth, 1) << c.pattern;
    EXPECT_EQ(var_a, c.var_a) << c.pattern;
    EXPECT_EQ(guard, 0) << c.pattern;
  }
}

TEST_F(MorePatterns, Boss18LeavesADelayedShotAtItsPointAndFades) {
  // Pattern 12, step 90, starts at the focal depth, with the stored point set to (2000, 700) at
  // depth 150.
  int s = spawn_enemy(12, 90, g_focal_depth);
  obj(s).store_a = 2000;
  obj(s).store_b = 700;
  obj(s).store_c = 150;
  int shots = 0, shot_x = 0, shot_z = 0;
  int freed = -1;
  for (int f = 1; f <= 400 && obj(s).type != 0; ++f) {
    frame(s);
    for (int i = 0; i < OBJECT_POOL_SIZE; ++i)
      if (i != s && g_object_pool[i].type == OBJ_DELAYED_SHOT) {
        ++shots;
        shot_x = g_object_pool[i].x;
        shot_z = g_object_pool[i].z;
        g_object_pool[i].type = 0;
      }
    // The loop stops once the type is 0, so freed keeps the frame of the free.
    if (obj(s).type == 0) freed = f;
  }
  // Exactly one delayed shot, near x 2000 and exactly at depth 150, and the boss is freed within
  // 400 frames.
  EXPECT_EQ(shots, 1);
  EXPECT_NEAR(shot_x, 2000, 400);
  EXPECT_EQ(shot_z, 150);
  EXPECT_GT(freed, 0);
}

TEST_F(MorePatterns, Boss23sShipSinksThroughTheGroundUntilItLeavesTheDepths) {
  // From its cruise at depth 200: down at 40 and nearer by 1 a frame, held
  // for 600 frames, so it sinks far below the ground line and goes when its
  // depth runs out, not when it first touches the ground.
  int s = spawn_enemy(90, 30, 200);
  obj(s).no_ground_clamp = 1;  // as the ship: nothing holds it at the ground
  int deepest = 0;
  const int freed = run(s, 700, [&](int) {
    if (obj(s).type != 0) deepest = std::max(deepest, obj(s).y);
  });
  // The free must fall between frames 195 and 205.
  EXPECT_GE(freed, 195);
  EXPECT_LE(freed, 205);
  // The deepest y must pass 7920, which is 1920 plus 150 frames at 40 a frame.
  EXPECT_GT(deepest, 1920 + 40 * 150);
}

}  // namespace
