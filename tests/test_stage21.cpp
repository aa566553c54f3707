// The stage-21 script: the events' groups, points and programs, the boss
// events' bookkeeping, the dispatch by stage, the stand-in table, and the
// stage played headless from its start to the boss.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "frame/game_state.h"
#include "frame/graphics.h"
#include "frame/main_loop.h"
#include "frame/reset.h"
#include "frame/sound.h"
#include "objects/object.h"
#include "play/spell_cards.h"
#include "play/stage_control.h"
#include "stages/stage21.h"
#include "stages/stage_events.h"
#include "tests/support/harness.h"
#include "tools/support/stage_table_text.h"

namespace {

// A pool with nothing in it and the game's depths and scroll.
class Stage21Script : public ::testing::Test {
 protected:
  // Every boss-part entry is set to -1 and every stage counter to 7, so the tests can tell which
  // events reset counters 0 and 1 to -1. The depths are focal 40 and spawn 800, and the scroll is
  // (0, 6).
  void SetUp() override {
    clear_objects_except(-1);
    for (auto& row : g_boss_parts)
      for (int& v : row) v = -1;
    for (int& v : g_stage_counters.entries) v = 7;
    g_stage = 21;
    g_scroll_x = 0;
    g_scroll_z = 6;
    g_focal_depth = 40;
    g_spawn_depth = 800;
    g_spell_banner_slot = -1;
    // The expected x positions of the obstacle events were worked out with a width of 400;
    // TearDown puts the loaded width back.
    saved_width_ = g_graphics[KIND_GROUND_OBSTACLE_B].width;
    g_graphics[KIND_GROUND_OBSTACLE_B].width = 400;
  }
  void TearDown() override {
    g_graphics[KIND_GROUND_OBSTACLE_B].width = saved_width_;
    clear_objects_except(-1);
  }
  // The slots holding `type`, in slot order.
  static std::vector<int> slots_of(int type) {
    // The pool is scanned in ascending slot order, so an index into the result follows the order
    // in which the pool handed out slots.
    std::vector<int> out;
    for (int s = 0; s < OBJECT_POOL_SIZE; ++s)
      if (g_object_pool[s].type == type) out.push_back(s);
    return out;
  }
  static int live_objects() {
    int n = 0;
    for (const GameObject& o : g_object_pool) n += o.type != 0;
    return n;
  }
  // Leaves exactly `room` free slots.
  static void leave_room(int room) {
    // Every slot from room upward becomes a HUD object, so after clear_objects_except(-1) only
    // slots 0 to room - 1 are free.
    for (int s = room; s < OBJECT_POOL_SIZE; ++s) g_object_pool[s].type = OBJ_HUD;
  }
  int saved_width_ = 0;
};

TEST_F(Stage21Script, GroundObjectsLeadTheScrollWithTruncation) {
  struct Case {
    int event, px, scroll_x, scroll_z;
    std::vector<int> xs;
  } cases[] = {
      {EV_OBSTACLE, 160, 2, 6, {-2024}},   // U = -8 x trunc(1520 / 6)
      {EV_OBSTACLE, 160, -2, 6, {2024}},   // truncation toward zero on both signs
      {EV_BUMPER, 170, 0, 6, {80}},
      {EV_OBSTACLE_ROW, 160, 0, 6, {-200, 1080, -1480}},
      {EV_OBSTACLE_PAIR, 5, 3, 6, {440, 1720}},  // fixed points: no lead
      {EV_OBSTACLE_PAIR_OUTER, 0, 0, 6, {-2760, 5320}},
  };
  // Ground events return -1 and place their objects at the spawn depth 800 with no program. The
  // lead follows scroll_x: scroll_x 2 and -2 give -2024 and 2024, mirror images, because the
  // division truncates toward zero on both signs. With scroll_x 0 the bumper at px 170 lands at x
  // 80 with no lead.
  for (const Case& c : cases) {
    clear_objects_except(-1);
    g_scroll_x = c.scroll_x;
    g_scroll_z = c.scroll_z;
    EXPECT_EQ(spawn_stage21_event(c.event, c.px, 50), -1);
    const int type = c.event == EV_BUMPER ? OBJ_GROUND_BUMPER_A : OBJ_GROUND_OBSTACLE_B;
    std::vector<int> xs;
    for (int s : slots_of(type)) {
      const GameObject& o = g_object_pool[s];
      xs.push_back(o.x);
      EXPECT_EQ(o.z, 800);
      EXPECT_LT(o.program_wait, 1) << "ground objects run no program";
    }
    EXPECT_EQ(xs, c.xs) << "event " << c.event << " scroll " << c.scroll_x;
  }
}

TEST_F(Stage21Script, FliersStartAtTheirPointsWithTheirPrograms) {
  struct Start {
    int x, y, z, pattern, step, wait;
  };
  struct Case {
    int event, px, py, type;
    std::vector<Start> starts;
  } cases[] = {
      // Seen at depth 200 from the row point (0, 0): (1280 - 6400, 1920 - 9600).
      {EV_CARRIER, 160, 120, OBJ_CARRIER, {{-5120, -7680, 800, 69, 79, 1}}},
      {EV_ENEMY_D, 170, 110, OBJ_ENEMY_D, {{240, -80, 800, 48, -1, 1}}},
      {EV_ENEMY_D_TRIO, 0, 0, OBJ_ENEMY_D,
       {{16880, -6080, 800, 48, -1, 1}, {16880, -6080, 800, 48, -1, 71},
        {16880, -6080, 800, 48, -1, 141}}},
      {EV_ENEMY_D_TRIO_SCREEN, 0, 0, OBJ_ENEMY_D,
       {{-16320, -36480, 800, 77, -1, 1}, {1280, -36480, 800, 77, -1, 1},
        {18880, -36480, 800, 77, -1, 1}}},
      {EV_ENEMY_D_FLANK_RIGHT, 0, 0, OBJ_ENEMY_D,
       {{2660, 1870, 1, 72, 19, 1}, {2660, 1870, 1, 72, 19, 31}, {2660, 1870, 1, 72, 19, 61},
        {2660, 1870, 1, 72, 19, 91}}},
      {EV_ENEMY_F_NEAR, 160, 120, OBJ_ENEMY_F, {{0, 0, 39, 93, 39, 1}}},
      {EV_ENEMY_A, 161, 121, OBJ_ENEMY_A, {{8, 8, 800, 66, -1, 1}}},
      {EV_ENEMY_G_TRIO_LEFT, 0, 0, OBJ_ENEMY_G,
       {{-26320, 1920, 800, 62, -1, 1}, {-26320, 1920, 800, 62, -1, 71},
        {-26320, 1920, 800, 62, -1, 141}}},
      {EV_ENEMY_F_B, 160, 120, OBJ_ENEMY_F, {{-5120, -7680, 200, 71, 19, 1}}},
      {EV_ENEMY_D_LOW_CENTRE, 0, 0, OBJ_ENEMY_D, {{1280, -4480, 800, 67, 19, 1}}},
      {EV_ENEMY_D_EDGE_RIGHT, 0, 0, OBJ_ENEMY_D, {{26880, -20480, 800, 86, 59, 1}}},
  };
  // Each event must make exactly the listed objects and nothing else. Groups stagger their members
  // through program_wait, 70 frames apart for the trios and 30 for the right flank. The flank
  // starts at depth 1, and the near F enemy at 39, just short of the focal depth 40.
  for (const Case& c : cases) {
    clear_objects_except(-1);
    EXPECT_EQ(spawn_stage21_event(c.event, c.px, c.py), -1);
    const std::vector<int> slots = slots_of(c.type);
    ASSERT_EQ(slots.size(), c.starts.size()) << "event " << c.event;
    EXPECT_EQ(live_objects(), static_cast<int>(c.starts.size())) << "event " << c.event;
    for (size_t i = 0; i < slots.size(); ++i) {
      const GameObject& o = g_object_pool[slots[i]];
      const Start& s = c.starts[i];
      EXPECT_EQ(o.x, s.x) << "event " << c.event << " #" << i;
      EXPECT_EQ(o.y, s.y) << "event " << c.event << " #" << i;
      EXPECT_EQ(o.z, s.z) << "event " << c.event << " #" << i;
      EXPECT_EQ(o.program_pattern, s.pattern) << "event " << c.event << " #" << i;
      EXPECT_EQ(o.program_step, s.step) << "event " << c.event << " #" << i;
      EXPECT_EQ(o.program_wait, s.wait) << "event " << c.event << " #" << i;
    }
  }
}

TEST_F(Stage21Script, CarrierAndSwarmDetails) {
  spawn_stage21_event(EV_CARRIER, 160, 120);
  const GameObject& carrier = g_object_pool[slots_of(OBJ_CARRIER).at(0)];
  // The carrier starts at full health, 5 of 5, with its own appear and shot sounds.
  EXPECT_EQ(carrier.hp, 5);
  EXPECT_EQ(carrier.max_hp, 5);
  EXPECT_EQ(carrier.spawn_sound, SE_APPEAR_K);
  EXPECT_EQ(carrier.shot_sound, SE_ENEMY_SHOT_C);

  clear_objects_except(-1);
  spawn_stage21_event(EV_ENEMY_F_SIX_C, 160, 120);
  const std::vector<int> six = slots_of(OBJ_ENEMY_F);
  ASSERT_EQ(six.size(), 6u);
  // The six F enemies share program step 39 and leave 20 frames apart, with waits 1, 21, 41, 61,
  // 81 and 101.
  for (size_t i = 0; i < six.size(); ++i) {
    EXPECT_EQ(g_object_pool[six[i]].program_wait, 1 + 20 * static_cast<int>(i));
    EXPECT_EQ(g_object_pool[six[i]].program_step, 39);
  }
}

TEST_F(Stage21Script, GroupsStopAtTheFirstObjectWithoutASlot) {
  // With only two free slots, a group of six makes two members.
  leave_room(2);
  spawn_stage21_event(EV_ENEMY_F_SIX_A, 160, 120);
  EXPECT_EQ(slots_of(OBJ_ENEMY_F).size(), 2u);
}

TEST_F(Stage21Script, NothingWithoutScrollOrForUnknownCodes) {
  // With g_scroll_z 0 the enemy trio and the boss trio make nothing. The codes below are not
  // handled by stage 21: each returns -1 and makes no object.
  g_scroll_z = 0;
  EXPECT_EQ(spawn_stage21_event(EV_ENEMY_D_TRIO, 0, 0), -1);
  EXPECT_EQ(spawn_stage21_event(EV_BOSS19_TRIO, 0, 0), -1);
  g_scroll_z = 6;
  for (int code : {0, 5, 7, 24, 29, 33, 49, 52, -1, 1000})
    EXPECT_EQ(spawn_stage21_event(code, 160, 120), -1) << code;
  EXPECT_EQ(live_objects(), 0);
}

TEST_F(Stage21Script, RowPointsFromAFileCannotOverflow) {
  // Row points at INT_MAX and INT_MIN, as a table file could hold, still give one object per
  // event, two in all.
  for (int px : {2147483647, -2147483647 - 1}) {
    clear_objects_except(-1);
    spawn_stage21_event(EV_ENEMY_D, px, px);
    spawn_stage21_event(EV_CARRIER, px, px);
    EXPECT_EQ(live_objects(), 2);
  }
}

TEST_F(Stage21Script, TrioRecordsItsMembersAndSkipsThoseWithoutRoom) {
  // The trio returns its leader, recorded first in g_boss_parts[0]. The members share pattern 94
  // but differ in var_a (0, 20, 40), anim_base (0, 8, 4) and starting step (-1, 29, 39).
  const int b1 = spawn_stage21_event(EV_BOSS19_TRIO, 0, 0);
  const std::vector<int> bosses = slots_of(OBJ_BOSS19);
  ASSERT_EQ(bosses.size(), 3u);
  EXPECT_EQ(b1, g_boss_parts[0][0]);
  const int expected_vars[3][3] = {{0, 0, -1}, {20, 8, 29}, {40, 4, 39}};  // var_a, anim_base, step
  const int particle_frames[3] = {3, 1, 2};
  const std::vector<int> particles = slots_of(OBJ_ORBIT_PARTICLE);
  ASSERT_EQ(particles.size(), 3u);
  // Each member gets one orbit particle whose var_a names that member and whose var_b holds its
  // type.
  for (int i = 0; i < 3; ++i) {
    const GameObject& b = g_object_pool[g_boss_parts[0][i]];
    EXPECT_EQ(b.type, OBJ_BOSS19);
    EXPECT_EQ(b.var_a, expected_vars[i][0]);
    EXPECT_EQ(b.anim_base, expected_vars[i][1]);
    EXPECT_EQ(b.program_pattern, 94);
    EXPECT_EQ(b.program_step, expected_vars[i][2]);
    // Each member's particle orbits it.
    bool found = false;
    for (int p : particles) {
      const GameObject& o = g_object_pool[p];
      if (o.var_a != g_boss_parts[0][i]) continue;
      found = true;
      EXPECT_EQ(o.var_b, OBJ_BOSS19);
      EXPECT_EQ(o.rotation_speed, 0);
      EXPECT_EQ(o.anim_base, particle_frames[i]);
    }
    EXPECT_TRUE(found) << i;
  }
  // The trio sets stage counters 0 and 1 to -1 from the 7 that SetUp left.
  EXPECT_EQ(g_stage_counters[0], -1);
  EXPECT_EQ(g_stage_counters[1], -1);

  // Room for two: the leader and its particle.
  clear_objects_except(-1);
  // With two free slots the leader and its particle are made. The other members are skipped, and
  // their boss-part entries stay -1.
  leave_room(2);
  const int leader = spawn_stage21_event(EV_BOSS19_TRIO, 0, 0);
  ASSERT_GE(leader, 0);
  EXPECT_EQ(g_object_pool[leader].type, OBJ_BOSS19);
  EXPECT_EQ(g_boss_parts[0][0], leader);
  EXPECT_EQ(g_boss_parts[0][1], -1);
  EXPECT_EQ(g_boss_parts[0][2], -1);
  EXPECT_EQ(slots_of(OBJ_ORBIT_PARTICLE).size(), 1u);
}

TEST_F(Stage21Script, GiantDeclaresFirstAndBuildsItsRings) {
  // The giant declares spell row 19 on the banner before building anything: at level 1 the timer
  // becomes (33 + 8 - 1) × 60 = 2400.
  const int banner = create_object(OBJ_SPELL_BANNER, 0, 0, 0);
  g_spell_banner_slot = banner;
  g_level = 1;
  const int head = spawn_stage21_event(EV_BOSS19_GIANT, 0, 0);
  ASSERT_GE(head, 0);
  EXPECT_EQ(g_object_pool[head].type, OBJ_BOSS19_FIRST_FORM);
  EXPECT_EQ(g_object_pool[head].x, 1280);
  EXPECT_EQ(g_object_pool[head].y, -800);
  EXPECT_EQ(g_object_pool[head].program_pattern, 97);
  EXPECT_EQ(g_boss_parts[0][0], head);
  EXPECT_EQ(g_object_pool[banner].timer, (33 + 8 - 1) * 60);
  EXPECT_EQ(g_object_pool[banner].store_b, 19);
  const int types[4] = {OBJ_BOSS19_CHAIN_A, OBJ_BOSS19_CHAIN_B, OBJ_BOSS19_CHAIN_C,
                        OBJ_BOSS19_CHAIN_D};
  // Each chain type makes 32 parts, two rings of 16 with store_c counting 0 to 15 around each
  // ring, and every part names the head in var_b. Four types give eight rings.
  for (int type : types) {
    const std::vector<int> parts = slots_of(type);
    ASSERT_EQ(parts.size(), 32u) << type;
    for (size_t i = 0; i < parts.size(); ++i) {
      const GameObject& p = g_object_pool[parts[i]];
      EXPECT_EQ(p.var_b, head);
      EXPECT_EQ(p.store_c, static_cast<int>(i % 16));
    }
  }
  const GameObject& first_of_ring_1 = g_object_pool[slots_of(OBJ_BOSS19_CHAIN_A)[0]];
  EXPECT_EQ(first_of_ring_1.var_a, 3);
  EXPECT_EQ(first_of_ring_1.store_a, 1160);
  EXPECT_EQ(first_of_ring_1.store_b, -240);
  const GameObject& last_of_ring_8 = g_object_pool[slots_of(OBJ_BOSS19_CHAIN_D)[31]];
  EXPECT_EQ(last_of_ring_8.var_a, 7);
  EXPECT_EQ(last_of_ring_8.store_a, 600);
  EXPECT_EQ(last_of_ring_8.store_b, 960);
  EXPECT_EQ(g_stage_counters[0], -1);
  EXPECT_EQ(g_stage_counters[1], -1);

  // No room for the head: the spell stays declared and nothing is made.
  clear_objects_except(-1);
  g_spell_banner_slot = create_object(OBJ_SPELL_BANNER, 0, 0, 0);
  // With every slot from 1 upward filled, the giant returns -1 and makes no head. The banner's
  // timer still shows the spell was declared, and the counters keep their 7.
  leave_room(1);
  for (int& v : g_stage_counters.entries) v = 7;
  EXPECT_EQ(spawn_stage21_event(EV_BOSS19_GIANT, 0, 0), -1);
  EXPECT_GT(g_object_pool[g_spell_banner_slot].timer, 0);
  EXPECT_EQ(g_stage_counters[0], 7);
}

TEST_F(Stage21Script, DispatchGoesByStage) {
  // The same event codes do nothing in stages 5 and 98. Only stage 21 routes them to its script,
  // where the trio returns its leader's slot.
  g_stage = 5;
  EXPECT_EQ(dispatch_spawn_event(EV_OBSTACLE_ROW, 0, 40), -1);
  EXPECT_EQ(live_objects(), 0);
  g_stage = 98;
  EXPECT_EQ(dispatch_spawn_event(EV_BOSS19_TRIO, 0, 0), -1);
  EXPECT_EQ(live_objects(), 0);
  g_stage = 21;
  EXPECT_GE(dispatch_spawn_event(EV_BOSS19_TRIO, 0, 0), 0);
}

TEST(Unproject, ScreenPointsAtDepth) {
  g_focal_depth = 40;
  struct Case {
    int sx, sy, d, x, y;
  } cases[] = {
      {0, 0, 200, -5120, -7680},
      {400, 0, 800, -16320, -36480},
      {1280, 1920, 800, 1280, 1920},  // the projection centre stays put
      {1281, 1919, 60, 1281, 1919},   // 1.5 truncates to 1
      {1279, 1921, 60, 1279, 1921},
  };
  // A screen point is carried to depth d by scaling its offset from (1280, 1920) by d / 40. For
  // (0, 0) at 200 this gives 1280 - 1280 × 5 = -5120 and 1920 - 1920 × 5 = -7680. At depth 60 the
  // factor 1.5 makes offsets of ±1.5, which truncate toward zero, so 1281 and 1279 both keep their
  // places.
  for (const Case& c : cases) {
    int x = 0, y = 0;
    unproject_to_depth(c.sx, c.sy, c.d, &x, &y);
    EXPECT_EQ(x, c.x) << c.sx << "," << c.sy << "@" << c.d;
    EXPECT_EQ(y, c.y) << c.sx << "," << c.sy << "@" << c.d;
  }
}

TEST(StageTableText, ParsesRangesNamesAndNumbers) {
  std::vector<SpawnRow> rows;
  std::string error;
  // Comments, blank lines and trailing # text are skipped. A range such as 5-7 fills each of its
  // rows, and an event may be a name or its number (51 reads as EV_BOSS19_GIANT). Rows not named
  // stay event 0, and the result has SPAWN_ROWS rows.
  ASSERT_TRUE(parse_stage_table_text("# comment\n\n 3 ENEMY_D 10 -20  # trailing\n"
                                     "5-7 51 160 120\n4999 OBSTACLE 1 2\n",
                                     &rows, &error))
      << error;
  ASSERT_EQ(rows.size(), static_cast<size_t>(SPAWN_ROWS));
  EXPECT_EQ(rows[3].event, EV_ENEMY_D);
  EXPECT_EQ(rows[3].y, -20);
  for (int r : {5, 6, 7}) EXPECT_EQ(rows[r].event, EV_BOSS19_GIANT) << r;
  EXPECT_EQ(rows[4].event, 0);
  EXPECT_EQ(rows[8].event, 0);
  EXPECT_EQ(rows[4999].x, 1);

  // Each of these is rejected: an unknown name, rows 5000 and -1, three or five fields, a
  // non-number, a reversed range, event 0, and a row given twice. Each error names its line.
  const char* bad[] = {
      "3 NO_SUCH_EVENT 0 0", "5000 OBSTACLE 0 0", "-1 OBSTACLE 0 0", "3 OBSTACLE 0",
      "3 OBSTACLE 0 0 9",    "3 OBSTACLE x 0",    "7-5 OBSTACLE 0 0", "3 0 0 0",
      "3 OBSTACLE 0 0\n2-3 ENEMY_A 0 0",
  };
  for (const char* text : bad) {
    EXPECT_FALSE(parse_stage_table_text(text, &rows, &error)) << text;
    EXPECT_NE(error.find("line "), std::string::npos) << text;
  }
}

// The stand-in table as the data set holds it: waves, then the boss, and an
// empty last row.
TEST(StageTableText, StandInTableOfStage21) {
  std::ifstream in(stand_in_data_dir() + "/data2/data21.dat", std::ios::binary);
  ASSERT_TRUE(in);
  std::ostringstream stream;
  stream << in.rdbuf();
  const std::string bytes = stream.str();
  // The file holds SPAWN_ROWS rows of 12 bytes each, three little-endian 32-bit integers per row
  // with the event first.
  ASSERT_EQ(bytes.size(), static_cast<size_t>(SPAWN_ROWS * 12));
  auto int_at = [&](int i) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + 4 * i;
    // The top byte is cast to unsigned before the shift by 24, so a byte of 128 or more does not
    // shift into the sign bit of an int.
    return static_cast<int>(p[0] | p[1] << 8 | p[2] << 16 | static_cast<unsigned>(p[3]) << 24);
  };
  int first_boss = -1, groups = 0;
  // Every wave row must come before the first boss row and must have a stage-21 name. Rows stand
  // for frames here, so a first boss row past 3600 means over a minute at 60 frames a second.
  for (int r = 0; r < SPAWN_ROWS; ++r) {
    const int event = int_at(3 * r);
    if (event == 0) continue;
    if (event == EV_BOSS19_GIANT || event == EV_BOSS19_TRIO) {
      if (first_boss < 0) first_boss = r;
    } else {
      EXPECT_LT(first_boss, 0) << "row " << r << " comes after the boss";
      EXPECT_NE(stage21_event_name(event), nullptr) << "row " << r;
      ++groups;
    }
  }
  EXPECT_GE(groups, 30);
  EXPECT_GT(first_boss, 60 * 60) << "the waves last over a minute";
  EXPECT_EQ(int_at(3 * (SPAWN_ROWS - 1)), 0) << "the last row stays empty";
}

// The stage from its start, with a player who cannot be hit, until the boss
// event hands its slot to the controller.
TEST(Stage21Play, FromTheStartToTheBoss) {
  Harness h;
  ASSERT_EQ(h.start(), 0);
  g_course = 1;
  g_level = 1;
  g_stage = 21;
  // start_stage(-1, 1) begins stage 21 and leaves its controller in g_stage_controller_slot, whose
  // var_b holds the phase the loop watches.
  start_stage(-1, 1);
  const int controller = g_stage_controller_slot;
  ASSERT_GE(controller, 0);
  const GameObject& c = g_object_pool[controller];
  int most_objects = 0, lead_in_frames = 0;
  // The run lasts up to 5200 frames. Each frame counts the objects with a collision class during
  // the spawn phase and the frames spent in the lead-in, and the run stops as soon as the
  // controller reaches the boss phase.
  const bool reached = h.run_until(5000 + 200, [&] {
    // Guarded and with lives to spare, whatever hits her.
    if (g_main_slot >= 0 && g_object_pool[g_main_slot].type != 0) g_object_pool[g_main_slot].guard = 1;
    g_lives = 9;
    int in_field = 0;
    for (const GameObject& o : g_object_pool) in_field += o.type != 0 && o.collision_class != 0;
    if (c.var_b == STAGE_SPAWN && in_field > most_objects) most_objects = in_field;
    if (c.var_b == STAGE_LEAD_IN) ++lead_in_frames;
    return c.var_b == STAGE_BOSS;
  });
  ASSERT_TRUE(reached) << "row " << g_spawn_row << " state " << c.var_b;
  EXPECT_EQ(lead_in_frames, 60) << "the lead-in lasts 60 frames";
  // In the boss phase the controller's aux holds the giant's head, which is also recorded as boss
  // part 0, and the boss music has been requested.
  ASSERT_GE(c.aux, 0);
  EXPECT_EQ(c.aux, g_boss_parts[0][0]);
  EXPECT_EQ(g_object_pool[c.aux].type, OBJ_BOSS19_FIRST_FORM);
  EXPECT_EQ(g_music_request, BGM_BOSS21);
  EXPECT_EQ(c.var_c, 0);
  EXPECT_GE(most_objects, 8) << "the waves filled the field";
  EXPECT_EQ(g_game_state, PLAY_RUNNING);
  // The spawn phase ended on the boss's row: nothing was fed after it.
  EXPECT_EQ(g_spawn_table[g_spawn_row - 1].event, EV_BOSS19_GIANT);
}

}  // namespace
