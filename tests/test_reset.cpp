/*
 * Checks two routines that work only through shared globals. set_stage_difficulty turns g_level
 * and g_start_stage into a shot interval, a bullet rank and a scroll speed. insert_ranking places
 * g_score into the current level's table and returns the row it took, or 999.
 */
#include <gtest/gtest.h>

#include "frame/game_state.h"
#include "frame/reset.h"

TEST(StageDifficulty, FromLevelAndStartStage) {
  // Each row gives a level and a start stage, then the interval, rank and scroll expected; the
  // level/stage pair is streamed on failure so a bad row can be found.
  struct Case { int level, stage, interval, rank, scroll; } cases[] = {
      {0, 1, 69, 2, 5}, {3, 21, 22, 6, 6}, {3, 27, 20, 6, 7}, {1, 97, 20, 3, 5},
      {0, 19, 51, 2, 5}, {2, 0, 52, 4, 5},
  };
  for (const Case& c : cases) {
    g_level = c.level;
    g_start_stage = c.stage;
    set_stage_difficulty();
    EXPECT_EQ(g_shot_interval, c.interval) << c.level << "/" << c.stage;
    EXPECT_EQ(g_bullet_rank, c.rank) << c.level << "/" << c.stage;
    EXPECT_EQ(g_scroll_z, c.scroll) << c.level << "/" << c.stage;
  }
}

TEST(Ranking, InsertionKeepsOlderEqualScoresAbove) {
  g_level = 1;
  g_start_stage = 21;
  // Level 1 gets strictly falling scores. Each row's stage and name codes come from its row index,
  // so a row that has shifted can be told apart from a newly written one.
  for (int row = 0; row < RANK_ROWS; ++row) {
    g_rank_scores[1][row] = 7000 - row * 1000;   // 7000 .. 1000
    g_rank_stages[1][row] = 100 + row;
    for (int& c : g_rank_names[1][row]) c = 5 + row;
  }
  g_score = 1000;
  // A score only enters if it beats the lowest one; 999 marks "no place" in both the return value
  // and g_rank_position.
  EXPECT_EQ(insert_ranking(), 999) << "equal to the last score does not enter";
  EXPECT_EQ(g_rank_position, 999);
  g_score = 1001;
  EXPECT_EQ(insert_ranking(), 6);
  EXPECT_EQ(g_rank_scores[1][6], 1001);
  g_score = 7000;
  // After 1001 took row 6, a tie with the best goes below it. The new row gets stage 21 and zeroed
  // name codes; the rows beneath shift down one, and 1001 drops off the end.
  EXPECT_EQ(insert_ranking(), 1) << "equal to the best enters below it";
  EXPECT_EQ(g_rank_scores[1][0], 7000);
  EXPECT_EQ(g_rank_scores[1][1], 7000);
  EXPECT_EQ(g_rank_stages[1][1], 21);
  EXPECT_EQ(g_rank_names[1][1][0], 0);
  EXPECT_EQ(g_rank_scores[1][2], 6000);
  EXPECT_EQ(g_rank_stages[1][2], 101);
  EXPECT_EQ(g_rank_names[1][2][2], 6);
  EXPECT_EQ(g_rank_scores[1][6], 2000) << "the lowest fell off";
  EXPECT_EQ(g_name_wheel, 29);
  EXPECT_EQ(g_latch_fire, 1);
}
