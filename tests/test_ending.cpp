// The ending roll: which entry each call plays in each variant, the text
// entries' lines and letters, the cast entries' pictures, members and
// captions, full pools, and the roll played headless to the game over
// screen in its full and its short variant.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "frame/game_state.h"
#include "frame/graphics.h"
#include "frame/main_loop.h"
#include "frame/reset.h"
#include "kit/kit.h"
#include "objects/object.h"
#include "play/vehicles.h"
#include "stages/ending_roll.h"
#include "stages/stage_events.h"
#include "stages/text_lines.h"
#include "tests/support/harness.h"

namespace {

bool image_alive(int handle) {
  int w = 0, h = 0;
  return KitGetImageSize(handle, &w, &h) == 0;
}

// A game in the ending's scene with an empty pool.
class EndingRoll : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(h_.start(), 0);
    g_stage = 99;
    start_stage(-1, 1);
    clear_objects_except(-1);
    g_focal_depth = 40;
    g_spawn_depth = 800;
  }
  void TearDown() override { clear_objects_except(-1); }
  static std::vector<int> slots_of(int type) {
    std::vector<int> out;
    for (int s = 0; s < OBJECT_POOL_SIZE; ++s)
      if (g_object_pool[s].type == type) out.push_back(s);
    return out;
  }
  static int letters_of(int line, bool big) {
    int n = 0;
    for (const GameObject& o : g_object_pool)
      n += o.type == OBJ_LETTER && o.var_b == line && (o.anim_base < SMALL_GLYPH_BASE) == big;
    return n;
  }
  static int live_objects() {
    int n = 0;
    for (const GameObject& o : g_object_pool) n += o.type != 0;
    return n;
  }
  static void leave_room(int room) {
    for (int s = room; s < OBJECT_POOL_SIZE; ++s) g_object_pool[s].type = OBJ_HUD;
  }
  // The member a cast entry created (the one object of a cast type).
  static int member() {
    for (int s = 0; s < OBJECT_POOL_SIZE; ++s) {
      const int t = g_object_pool[s].type;
      if (t != 0 && t != OBJ_TEXT_LINE && t != OBJ_LETTER && t != OBJ_HUD) return s;
    }
    return -1;
  }
  Harness h_;
};

TEST(EndingCalls, VariantsMapCallsToEntries) {
  struct Case {
    int variant, call, entry;
  } cases[] = {
      {0, 0, 0},   {0, 29, 29},  {0, 64, 64},  {0, 65, 65},  {0, 66, -1}, {0, -1, -1},
      {1, 29, 29}, {1, 30, 32},  {1, 31, 33},  {1, 32, 35},  {1, 34, 38}, {1, 39, 43 + 3},
      {1, 53, 64}, {1, 54, 65},  {1, 55, -1},  {3, 9, 9},    {3, 10, 64}, {3, 11, 65},
      {2, 10, 64}, {2, 12, -1},  {7, 30, 30},  {-1, 65, 65},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ending_entry_of_call(c.call, c.variant), c.entry) << c.variant << ":" << c.call;
  // Variant 1 never plays a cast entry cut from the second set's sheets.
  std::set<int> played;
  for (int call = 0; call <= 65; ++call) played.insert(ending_entry_of_call(call, 1));
  for (int skipped : {30, 31, 34, 37, 43, 44, 45, 47, 50, 51, 54}) EXPECT_EQ(played.count(skipped), 0u) << skipped;
  EXPECT_EQ(played.size(), 56u);  // 55 entries and the -1 of the calls after the end
}

TEST_F(EndingRoll, TextEntriesStartTheirLinesAndLetters) {
  struct Line {
    int step, big, cells, small;
  };
  struct Case {
    int entry;
    Line lines[2];
  } cases[] = {
      {0, {{10, 12, 13, 0}}},
      {1, {{0, 9, 10, 0}, {10, 13, 14, 39}}},
      {2, {{10, 5, 5, 0}}},
      {3, {{0, 7, 7, 0}, {10, 4, 4, 0}}},
      {4, {{0, 12, 13, 0}, {10, 9, 9, 0}}},
      {5, {{0, 7, 7, 0}, {10, 4, 4, 0}}},
      {6, {{0, 13, 14, 0}, {10, 9, 9, 0}}},
      {7, {{0, 8, 9, 0}, {10, 9, 9, 0}}},
      {8, {{30, 13, 14, 0}, {10, 9, 10, 0}}},
      {9, {{10, 14, 16, 0}}},
      {10, {{10, 4, 4, 0}}},
      {63, {{10, 6, 7, 0}}},
      {64, {{0, 11, 12, 0}, {10, 3, 3, 0}}},
  };
  for (const Case& c : cases) {
    clear_objects_except(-1);
    EXPECT_EQ(spawn_stage99_event(c.entry, 0), -1) << c.entry;
    const std::vector<int> lines = slots_of(OBJ_TEXT_LINE);
    const size_t want_lines = c.lines[1].big > 0 ? 2 : 1;
    ASSERT_EQ(lines.size(), want_lines) << c.entry;
    for (size_t i = 0; i < lines.size(); ++i) {
      const GameObject& l = g_object_pool[lines[i]];
      const Line& w = c.lines[i];
      EXPECT_EQ(l.program_step + 1, w.step) << c.entry << " line " << i;
      EXPECT_EQ(letters_of(lines[i], true), w.big) << c.entry << " line " << i;
      EXPECT_EQ(letters_of(lines[i], false), w.small) << c.entry << " line " << i;
      // The big row spans its cells: the widest offset gives the count.
      int widest = 0;
      for (const GameObject& o : g_object_pool)
        if (o.type == OBJ_LETTER && o.var_b == lines[i] && o.anim_base < SMALL_GLYPH_BASE)
          widest = std::max(widest, o.store_a < 0 ? -o.store_a : o.store_a);
      EXPECT_EQ(widest, 68 * (w.cells - 1)) << c.entry << " line " << i;
    }
  }
  // The small rows of entry 1: 20 letters 25 pixels down, 19 more below.
  clear_objects_except(-1);
  spawn_stage99_event(1, 0);
  int row_a = 0, row_b = 0, rightmost = 0;
  for (const GameObject& o : g_object_pool) {
    if (o.type != OBJ_LETTER || o.anim_base < SMALL_GLYPH_BASE) continue;
    row_a += o.store_b == 200;
    row_b += o.store_b == 290;
    if (o.store_b == 200) rightmost = std::max(rightmost, o.store_a);
  }
  EXPECT_EQ(row_a, 20);
  EXPECT_EQ(row_b, 19);
  EXPECT_EQ(rightmost, 56 * 22);
}

TEST_F(EndingRoll, CastEntriesCutTheirMemberAndCaption) {
  // Entry, type, entry step and caption letters of every cast member.
  struct Case {
    int entry, type, step, caption;
  } cases[] = {
      {11, 123, 0, 6},  {12, 123, 0, 6},  {13, 123, 0, 6},  {14, 121, 0, 8},  {15, 125, 0, 7},
      {16, 125, 0, 7},  {17, 120, 0, 4},  {18, 120, 0, 4},  {19, 120, 0, 11}, {20, 124, 0, 6},
      {21, 127, 0, 15}, {22, 120, 0, 11}, {23, 120, 0, 9},  {24, 120, 0, 5},  {25, 122, 0, 9},
      {26, 122, 0, 9},  {27, 123, 0, 12}, {28, 122, 0, 13}, {29, 122, 0, 11}, {30, 220, 0, 6},
      {31, 123, 0, 9},  {32, 134, 0, 13}, {33, 134, 0, 12}, {34, 134, 0, 10}, {35, 134, 0, 10},
      {36, 134, 0, 17}, {37, 134, 0, 3},  {38, 134, 60, 5}, {39, 134, 70, 5}, {40, 134, 80, 11},
      {41, 134, 60, 19}, {42, 134, 70, 16}, {43, 134, 80, 17}, {44, 134, 60, 17}, {45, 134, 70, 17},
      {46, 134, 80, 13}, {47, 134, 60, 14}, {48, 134, 70, 13}, {49, 134, 80, 14}, {50, 134, 60, 12},
      {51, 134, 70, 13}, {52, 134, 80, 14}, {53, 134, 60, 12}, {54, 134, 70, 13}, {55, 134, 80, 16},
      {56, 134, 60, 15}, {57, 134, 70, 12}, {58, 134, 80, 13}, {59, 134, 60, 13}, {60, 134, 70, 15},
      {61, 37, 80, 16},  {62, 134, 60, 15},
  };
  static_assert(sizeof cases / sizeof cases[0] == CAST_COUNT);
  for (const Case& c : cases) {
    clear_objects_except(-1);
    EXPECT_EQ(spawn_stage99_event(c.entry, 0), -1) << c.entry;
    const CastEntry& cast = g_cast_entries[c.entry - ENDING_FIRST_CAST];
    const GraphicEntry& g = g_graphics[c.type];
    // Every cell comes out of the stand-in sheets at its full size.
    for (int i = 0; i < cast.frame_count; ++i) {
      int w = 0, h = 0;
      ASSERT_EQ(KitGetImageSize(g.frames[i], &w, &h), 0) << c.entry << " frame " << i;
      EXPECT_EQ(w, cast.frame_w) << c.entry;
      EXPECT_EQ(h, cast.frame_h) << c.entry;
    }
    EXPECT_EQ(g.width, 8 * cast.frame_w) << c.entry;
    EXPECT_EQ(g.shadow_height, 8 * cast.shadow.h) << c.entry;
    EXPECT_EQ(g.anchor, 1);
    const int m = member();
    ASSERT_GE(m, 0) << c.entry;
    const GameObject& o = g_object_pool[m];
    EXPECT_EQ(o.type, c.type) << c.entry;
    EXPECT_EQ(o.x, 1280);
    EXPECT_EQ(o.y, -3000);
    EXPECT_EQ(o.z, 720);
    EXPECT_EQ(o.program_pattern, 11);
    EXPECT_EQ(o.program_step, c.step - 1) << c.entry;
    EXPECT_EQ(o.program_wait, 1);
    const std::vector<int> lines = slots_of(OBJ_TEXT_LINE);
    ASSERT_EQ(lines.size(), 1u) << c.entry;
    EXPECT_EQ(g_object_pool[lines[0]].program_step, 19) << "captions stand at the bottom row";
    EXPECT_EQ(letters_of(lines[0], true), c.caption) << c.entry;
  }
}

TEST_F(EndingRoll, CastSizesAndAnimations) {
  // Entry 46: sized from its 93x72 frames, not from its 54x21 shadow; its
  // overlay is left alone.
  g_graphics[KIND_CARRIER].overlay = 4242;
  spawn_stage99_event(46, 0);
  const GraphicEntry& carrier = g_graphics[KIND_CARRIER];
  EXPECT_EQ(carrier.width, 744);
  EXPECT_EQ(carrier.height, 576);
  EXPECT_EQ(carrier.centre_x, 372);
  EXPECT_EQ(carrier.centre_y, 288);
  EXPECT_EQ(carrier.shadow_height, 168);
  EXPECT_EQ(carrier.overlay, 4242);
  EXPECT_EQ(g_object_pool[member()].anim_frames, 4);

  const int plain = create_object(OBJ_CARRIER, 0, 0, 500);
  const int type_frames = g_object_pool[plain].anim_frames;
  const int type_period = g_object_pool[plain].anim_period;
  clear_objects_except(-1);

  struct Case {
    int entry, frames, period, frames_cut;
  } cases[] = {
      {57, type_frames, type_period, 7},  // cuts seven, animates as its type does
      {51, 8, type_period, 8},           // its own frame count, the type's period
      {19, 8, 2, 8},
      {23, 6, 4, 6},
  };
  for (const Case& c : cases) {
    clear_objects_except(-1);
    spawn_stage99_event(c.entry, 0);
    const GameObject& m = g_object_pool[member()];
    EXPECT_EQ(m.anim_frames, c.frames) << c.entry;
    EXPECT_EQ(m.anim_period, c.period) << c.entry;
    EXPECT_EQ(m.anim_frame, 0) << c.entry;
    EXPECT_TRUE(image_alive(g_graphics[m.type].frames[c.frames_cut - 1])) << c.entry;
  }
}

TEST_F(EndingRoll, VehicleMemberTakesNoPartInTheHitTests) {
  spawn_stage99_event(61, 0);
  const int m = member();
  ASSERT_GE(m, 0);
  GameObject& v = g_object_pool[m];
  EXPECT_EQ(v.type, OBJ_PLAYER_VEHICLE_INERTIAL);
  EXPECT_EQ(v.collision_class, 0);
  EXPECT_EQ(v.var_a, 0);
  // It flies by its program like the others: down onto the focal plane.
  for (int i = 0; i < 120; ++i) {
    v.age += 1;
    update_inertial_vehicle(m);
  }
  EXPECT_EQ(v.z, 40);
  EXPECT_GT(v.y, 500);
  EXPECT_EQ(v.var_a, 0);
}

TEST_F(EndingRoll, AnEntryReplacesTheFramesOfTheEntryBefore) {
  spawn_stage99_event(33, 0);
  const GraphicEntry before = g_graphics[KIND_CARRIER];
  spawn_stage99_event(34, 0);
  const GraphicEntry& after = g_graphics[KIND_CARRIER];
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(image_alive(before.frames[i])) << i;
    EXPECT_TRUE(image_alive(after.frames[i])) << i;
  }
  EXPECT_FALSE(image_alive(before.shadow));
  // Entry 20 also replaces its overlay.
  spawn_stage99_event(20, 0);
  const int overlay = g_graphics[KIND_ENEMY_E].overlay;
  EXPECT_TRUE(image_alive(overlay));
  spawn_stage99_event(20, 0);
  EXPECT_FALSE(image_alive(overlay));
  EXPECT_TRUE(image_alive(g_graphics[KIND_ENEMY_E].overlay));
}

TEST_F(EndingRoll, FullPoolSkipsTheMemberOrTheCaption) {
  leave_room(0);
  EXPECT_EQ(spawn_stage99_event(40, 0), -1);
  EXPECT_EQ(g_graphics[KIND_CARRIER].width, 8 * 54) << "the picture is cut all the same";
  EXPECT_EQ(live_objects(), OBJECT_POOL_SIZE);

  clear_objects_except(-1);
  leave_room(1);  // the member only
  EXPECT_EQ(spawn_stage99_event(40, 0), -1);
  EXPECT_EQ(slots_of(OBJ_CARRIER).size(), 1u);
  EXPECT_TRUE(slots_of(OBJ_TEXT_LINE).empty());

  clear_objects_except(-1);
  leave_room(3);  // entry 1: the first line and two of its letters
  EXPECT_EQ(spawn_stage99_event(1, 0), -1);
  EXPECT_EQ(slots_of(OBJ_TEXT_LINE).size(), 1u);
  EXPECT_EQ(slots_of(OBJ_LETTER).size(), 2u);
}

TEST_F(EndingRoll, EndAndStrayEntries) {
  struct Case {
    int call, variant, result;
  } cases[] = {{65, 0, 99}, {54, 1, 99}, {11, 3, 99}, {66, 0, -1}, {-4, 0, -1}, {64, 0, -1}};
  for (const Case& c : cases) {
    clear_objects_except(-1);
    EXPECT_EQ(spawn_stage99_event(c.call, c.variant), c.result) << c.call << ":" << c.variant;
    if (c.result == 99 || c.call > 65 || c.call < 0) {
      EXPECT_EQ(live_objects(), 0) << c.call;
    }
  }
  EXPECT_EQ(dispatch_spawn_event(11, 3, 0), 99) << "the dispatcher passes x as the variant";
}

// The roll as the game plays it, from the stage's start to the game over
// screen. Along the way no member is ever drawn from deleted frames, so no
// entry refills a graphic while the member before is still alive.
void play_roll(int variant, int* end_frame, int* members_seen, bool* frames_alive) {
  Harness h;
  ASSERT_EQ(h.start(), 0);
  g_stage = 99;
  start_stage(-1, 1);
  g_object_pool[g_stage_controller_slot].mirrored = variant;
  std::map<int, int> last_age;  // slot -> age of the member seen there
  int members = 0;
  *frames_alive = true;
  const bool over = h.run_until(30000, [&] {
    for (int s = 0; s < OBJECT_POOL_SIZE; ++s) {
      const GameObject& o = g_object_pool[s];
      const bool cast = o.type == OBJ_CARRIER || o.type == OBJ_PLAYER_VEHICLE_INERTIAL ||
                        o.type == OBJ_SATELLITE_ENEMY || (o.type >= OBJ_ENEMY_A && o.type <= OBJ_ENEMY_H);
      if (!cast) {
        last_age.erase(s);
        continue;
      }
      auto seen = last_age.find(s);
      if (seen == last_age.end() || o.age < seen->second) ++members;
      last_age[s] = o.age;
      const GraphicEntry& g = g_graphics[o.type];
      for (int f = 0; f < o.anim_frames; ++f) *frames_alive = *frames_alive && image_alive(g.frames[o.anim_base + f]);
    }
    return g_main_slot >= 0 && g_object_pool[g_main_slot].type == OBJ_GAME_OVER;
  });
  ASSERT_TRUE(over);
  *end_frame = h.frames_run;
  *members_seen = members;
}

TEST(EndingPlayed, FullRollToTheGameOver) {
  int end = 0, members = 0;
  bool alive = false;
  play_roll(0, &end, &members, &alive);
  EXPECT_EQ(members, 52);
  EXPECT_TRUE(alive);
  // The end entry at 23400 frames, then the figure leaves into the depth.
  EXPECT_GT(end, 23400);
  EXPECT_LT(end, 23400 + 600);
}

TEST(EndingPlayed, ShortRollShowsNoCast) {
  int end = 0, members = 0;
  bool alive = false;
  play_roll(3, &end, &members, &alive);
  EXPECT_EQ(members, 0);
  EXPECT_GT(end, 3960);
  EXPECT_LT(end, 3960 + 600);
}

}  // namespace
