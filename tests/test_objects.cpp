// The object pool's free-slot search, its bulk reset and the list keys.
#include <gtest/gtest.h>

#include "frame/game_state.h"
#include "frame/sound.h"
#include "kit/kit.h"
#include "objects/object.h"
#include "tests/support/harness.h"

#include <algorithm>
#include <vector>

namespace {

class Pool : public ::testing::Test {
 protected:
  void SetUp() override {
    clear_objects_except(-1);
    g_object_list.clear();
  }
  void TearDown() override {
    clear_objects_except(-1);
    g_object_list.clear();
  }
  static void take_all() {
    for (GameObject& o : g_object_pool) o.type = OBJ_ENEMY_A;
  }
};

TEST_F(Pool, FullPoolRefusesAndKeepsTheCursor) {
  take_all();
  for (int cursor : {0, 150, 299}) {
    g_pool_cursor = cursor;
    EXPECT_EQ(find_free_object(), -1);
    EXPECT_EQ(g_pool_cursor, cursor);
    EXPECT_EQ(create_object(OBJ_ENEMY_A, 0, 0, 800), -1);
    EXPECT_EQ(g_pool_cursor, cursor);
  }
  EXPECT_TRUE(g_object_list.empty());
}

// With the game's sounds loaded: a refused creation sounds SE_REFUSE once,
// and a boss that cannot even be created brings no children to refuse.
TEST(PoolSound, FullPoolPlaysTheRefusalOnce) {
  Harness h;
  ASSERT_EQ(h.start(), 0);
  const int refuse = g_se_handles[SE_REFUSE];
  ASSERT_NE(refuse, -1);
  for (GameObject& o : g_object_pool) o.type = OBJ_ENEMY_A;
  g_stage = 2;
  for (int type : {OBJ_ENEMY_A, OBJ_BOSS02, OBJ_BEAM_CANNON}) {
    KitClearSoundStarts();
    EXPECT_EQ(create_object(type, 0, 0, 800), -1);
    ASSERT_EQ(KitGetSoundStarts().size(), 1u) << type;
    EXPECT_EQ(KitGetSoundStarts()[0].sound, refuse);
  }
  // Room for the boss alone: each child that finds no slot is refused.
  g_object_pool[10].type = 0;
  KitClearSoundStarts();
  EXPECT_EQ(create_object(OBJ_BOSS02, 0, 0, 800), 10);
  EXPECT_EQ(KitGetSoundStarts().size(), 3u);
  clear_objects_except(-1);
  g_stage = 1;
}

TEST_F(Pool, SearchWrapsAndStaysOnTheSlotHandedOut) {
  take_all();
  g_object_pool[0].type = 0;
  g_pool_cursor = 299;
  EXPECT_EQ(find_free_object(), 0);
  EXPECT_EQ(g_pool_cursor, 0);
  EXPECT_EQ(find_free_object(), 0);  // not claimed, so found again

  g_object_pool[42].type = 0;
  g_pool_cursor = 0;
  g_object_pool[0].type = OBJ_ENEMY_A;
  EXPECT_EQ(find_free_object(), 42);
}

TEST_F(Pool, CursorOutOfRangeStartsAtZero) {
  for (int cursor : {300, -5, 100000, -2147483647 - 1}) {
    g_pool_cursor = cursor;
    EXPECT_EQ(find_free_object(), 0) << cursor;
    EXPECT_EQ(g_pool_cursor, 0) << cursor;
  }
}

TEST_F(Pool, CreationsTakeDistinctSlotsAndReuseAFreedOne) {
  const int a = create_object(OBJ_ENEMY_A, 0, 0, 800);
  const int b = create_object(OBJ_ENEMY_B, 0, 0, 800);
  EXPECT_NE(a, b);
  EXPECT_EQ(g_pool_cursor, b);
  g_object_pool[b].type = 0;
  EXPECT_EQ(create_object(OBJ_ENEMY_C, 0, 0, 800), b);
  EXPECT_EQ(g_object_pool[b].type, OBJ_ENEMY_C);
}

TEST_F(Pool, ClearAllButOneSlot) {
  for (GameObject& o : g_object_pool) {
    o.type = OBJ_ENEMY_A;
    o.x = 77;
  }
  g_pool_cursor = 250;
  g_object_list = {1, 2, 3};
  EXPECT_EQ(clear_objects_except(7), 0);
  EXPECT_EQ(g_pool_cursor, 0);
  EXPECT_EQ(g_object_pool[7].type, OBJ_ENEMY_A);
  EXPECT_EQ(g_object_pool[7].x, 77);
  for (int i = 0; i < OBJECT_POOL_SIZE; ++i) {
    if (i == 7) continue;
    EXPECT_EQ(g_object_pool[i].type, 0) << i;
    EXPECT_EQ(g_object_pool[i].x, 0) << i;
    EXPECT_EQ(g_object_pool[i].layer, 100) << i;
  }
  EXPECT_EQ(g_object_list.size(), 3u);  // the list is not touched

  clear_objects_except(-1);
  EXPECT_EQ(g_object_pool[7].type, 0);
}

TEST(ObjectListKeys, DepthThenSlot) {
  EXPECT_EQ(object_list_key(800, 5), 52428805);
  EXPECT_EQ(object_list_key(0, 3), 3);
  EXPECT_EQ(object_list_key(-1, 299), -65536 + 299);
  // Keys sort by depth, then slot, over the whole 16-bit depth range, and
  // give their slot back.
  struct Entry { int z, slot; };
  const Entry entries[] = {{800, 5}, {0, 3}, {800, 2}, {-1, 299}, {-32768, 0},
                           {32767, 299}, {0, 0}, {-100, 150}, {1000, 1}};
  std::vector<int> keys;
  for (const Entry& e : entries) keys.push_back(object_list_key(e.z, e.slot));
  std::stable_sort(keys.begin(), keys.end());
  std::vector<Entry> sorted(std::begin(entries), std::end(entries));
  std::stable_sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) {
    return a.z != b.z ? a.z < b.z : a.slot < b.slot;
  });
  for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(object_list_slot(keys[i]), sorted[i].slot);
  // Depths far outside the range wrap without overflow.
  EXPECT_EQ(object_list_slot(object_list_key(2147483647, 17)), 17);
  EXPECT_EQ(object_list_slot(object_list_key(-2147483647 - 1, 299)), 299);
}

TEST_F(Pool, CreationAppendsTheKeyFromTheFinalDepth) {
  const int player = create_object(OBJ_PLAYER, 0, 0, 500);  // placed at the focal depth
  ASSERT_EQ(g_object_list.size(), 1u);
  EXPECT_EQ(g_object_list[0], object_list_key(g_focal_depth, player));
}

}  // namespace
