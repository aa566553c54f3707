// Creation by type: the defaults of every row, the placement rules, and the
// side effects some types have on the rest of the game.
#include <gtest/gtest.h>

#include "frame/game_state.h"
#include "frame/graphics.h"
#include "frame/main_loop.h"
#include "frame/math.h"
#include "kit/kit_clock.h"
#include "objects/object.h"
#include "objects/type_defaults.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <cstring>
#include <vector>
#include <cmath>
#include <map>
#include <set>
#include <string>

namespace {

// Every int field of GameObject, for X-macro use. record_differences compares each of them, and
// int_fields makes them nameable in a row's other cell. An int field left out of this list is
// neither compared nor settable from a row. scale is not in the list; both places handle it by
// hand.
#define GAME_OBJECT_INT_FIELDS \
  X(x) \
  X(y) \
  X(z) \
  X(heading) \
  X(age) \
  X(timer) \
  X(mirrored) \
  X(var_a) \
  X(var_b) \
  X(var_c) \
  X(store_a) \
  X(store_b) \
  X(store_c) \
  X(vx) \
  X(vy) \
  X(vz) \
  X(turn_rate) \
  X(alpha) \
  X(alpha_target) \
  X(alpha_step) \
  X(blend_mode) \
  X(screen_state) \
  X(screen_x) \
  X(screen_y) \
  X(speed) \
  X(accel) \
  X(trail_stride) \
  X(image) \
  X(anim_frame) \
  X(anim_frames) \
  X(anim_base) \
  X(anim_period) \
  X(blink_period) \
  X(anim_loop) \
  X(rotation_follows_heading) \
  X(rotation) \
  X(rotation_speed) \
  X(heading_ctl_period) \
  X(heading_ctl_target) \
  X(heading_ctl_step) \
  X(speed_ctl_period) \
  X(speed_ctl_target) \
  X(speed_ctl_step) \
  X(rotation_ctl_period) \
  X(rotation_ctl_target) \
  X(rotation_ctl_step) \
  X(colour) \
  X(type) \
  X(graphic) \
  X(collision_class) \
  X(aux) \
  X(layer) \
  X(hit_shape) \
  X(hit_x0) \
  X(hit_y0) \
  X(hit_x1) \
  X(hit_y1) \
  X(guard) \
  X(contact_off) \
  X(stagger_on_contact) \
  X(gravity) \
  X(hp) \
  X(max_hp) \
  X(score_value) \
  X(aux_row) \
  X(aux_col) \
  X(shot_timer) \
  X(shot_type) \
  X(shot_param) \
  X(wait_cond) \
  X(wait_value) \
  X(program_wait) \
  X(program_pattern) \
  X(program_step) \
  X(hidden) \
  X(program_tag) \
  X(sound_request) \
  X(guard_sound) \
  X(damage_sound) \
  X(spawn_sound) \
  X(shot_sound) \
  X(payload) \
  X(program_tag2) \
  X(no_ground_clamp)

// Every field that differs between two records, by name.
std::string record_differences(const GameObject& got, const GameObject& want) {
  // Each mismatch appends the name, the value got and the value wanted, so an empty string means
  // every listed field and scale agree. A failing test prints all differences at once. scale is
  // compared exactly, and only its got value is printed.
  std::string out;
#define X(name) \
  if (got.name != want.name) \
    out += std::string(" ") + #name + " " + std::to_string(got.name) + " (want " + \
           std::to_string(want.name) + ")";
  GAME_OBJECT_INT_FIELDS
#undef X
  if (got.scale != want.scale) out += " scale " + std::to_string(got.scale);
  return out;
}

// Each test starts from an empty pool and list, cleared graphics, and a fixed stage, level, shot
// interval, scene and random seed, so creation results repeat from run to run.
class Creation : public ::testing::Test {
 protected:
  void SetUp() override {
    build_angle_tables();
    clear_objects_except(-1);
    g_object_list.clear();
    // -7 marks untouched entries in the boss part table and the stage counters, so a test can tell
    // which entries creation wrote. The fill treats the table as 64 by 64 contiguous ints.
    std::fill(&g_boss_parts[0][0], &g_boss_parts[0][0] + 64 * 64, -7);
    std::fill(std::begin(g_stage_counters.entries), std::end(g_stage_counters.entries), -7);
    // Zeroed graphics give every type zero size until set_size or a test fills an entry.
    std::fill(std::begin(g_graphics), std::end(g_graphics), GraphicEntry{});
    g_stage = 1;
    g_level = 1;
    g_shot_interval = 40;
    // Both scenes at 55 let SceneRequests see which types change either one.
    g_requested_scene = 55;
    g_current_scene = 55;
    KitSeedRandom(1234);
  }
  void TearDown() override {
    clear_objects_except(-1);
    g_object_list.clear();
    // The graphic entries are global and EveryTypeGetsItsRow fills them all, so they are zeroed
    // again.
    std::fill(std::begin(g_graphics), std::end(g_graphics), GraphicEntry{});
  }
  // Leaves exactly n slots free (the last n).
  static void fill_pool_leaving(int n) {
    // type 999 marks a slot as taken. With the cursor at 0, the search for a free slot must walk
    // past every filled slot, which leaves only the last n.
    for (int i = 0; i < OBJECT_POOL_SIZE - n; ++i) g_object_pool[i].type = 999;
    g_pool_cursor = 0;
  }
  static void set_size(int id, int w, int h) {
    g_graphics[id].width = w;
    g_graphics[id].height = h;
  }
};

// The record's own defaults, written out field by field.
GameObject record_defaults() {
  GameObject o;
  // Only the non-zero defaults are written after zeroing the whole record, so every field not
  // named below is 0. This is the starting record expected_object builds on.
  std::memset(static_cast<void*>(&o), 0, sizeof o);
  o.scale = 1.0;
  o.alpha = 255;
  o.alpha_target = 255;
  o.speed = 16;
  o.accel = 4;
  o.image = -1;
  o.anim_frames = 1;
  o.anim_period = 4;
  o.blink_period = 1;
  o.anim_loop = 1;
  o.heading_ctl_period = -1;
  o.speed_ctl_period = -1;
  o.rotation_ctl_period = -1;
  o.aux = -1;
  o.layer = 100;
  o.contact_off = 1;
  o.hp = 1;
  o.max_hp = 1;
  o.wait_cond = -1;
  o.guard_sound = -1;
  o.damage_sound = -1;
  o.spawn_sound = -1;
  o.shot_sound = -1;
  o.no_ground_clamp = 1;
  return o;
}

TEST_F(Creation, ResetRecordHasEveryDefault) {
  GameObject o = g_object_pool[0];
  // 0x5A in every byte makes any field init_game_object leaves alone show up as a difference.
  std::memset(static_cast<void*>(&o), 0x5A, sizeof o);
  init_game_object(o);
  EXPECT_EQ(record_differences(o, record_defaults()), "");
}

// The table itself: one row per creatable id, the bases in their numbers, and
// no row for the ids that have routines but cannot be created.
TEST(TypeDefaultsTable, RowsAndBases) {
  // find_type_defaults must return each row's own address, so a second row for an id already
  // listed fails. The base counts add up to the 168 ids: 97 + 15 + 20 + 3 + 28 + 5.
  std::map<int, int> per_base;
  std::set<int> ids;
  for (const TypeDefaults& row : g_type_defaults) {
    ++per_base[row.base];
    ids.insert(row.type);
    EXPECT_EQ(find_type_defaults(row.type), &row);
  }
  EXPECT_EQ(ids.size(), 168u);
  EXPECT_EQ(per_base[BASE_E], 97);
  EXPECT_EQ(per_base[BASE_F], 15);
  EXPECT_EQ(per_base[BASE_G], 20);
  EXPECT_EQ(per_base[BASE_R], 3);
  EXPECT_EQ(per_base[BASE_S], 28);
  EXPECT_EQ(per_base[BASE_V], 5);
  for (int id = 1; id <= 233; ++id) {
    // The gaps listed here come to 73 of the ids 1 to 233. That leaves 160 rows, and the eight ids
    // 992 to 999 bring the total to 168.
    const bool no_row = id == 2 || id == 6 || (id >= 10 && id <= 12) || (id >= 14 && id <= 16) ||
                        (id >= 22 && id <= 24) || (id >= 30 && id <= 32) ||
                        (id >= 42 && id <= 44) || (id >= 50 && id <= 97) || id == 129 ||
                        (id >= 198 && id <= 200) || (id >= 206 && id <= 209);
    EXPECT_EQ(ids.count(id) == 0, no_row) << id;
  }
  for (int id = 992; id <= 999; ++id) EXPECT_EQ(ids.count(id), 1u) << id;
}

// The defaults of every creatable type as the type table writes them: base,
// graphic, class, guard, hp, score, shot, sounds, anim, ground and the other
// fields. Empty cells take the column's default; X, Y, Z are the point given
// to create_object, w and h the size of the type's graphic, D the distance to
// (w/2, h), bl bt br bb its box; "random" is a value creation draws.
struct WrittenRow {
  // Each cell is text that expected_object reads; numeric cells go through Expression. An empty
  // cell takes the column default given in expected_object.
  int id;
  const char *base, *graphic, *cls, *guard, *hp, *score, *shot, *sounds, *anim, *ground, *other;
};

// One row per creatable id, each id once; EveryTypeGetsItsRow rejects a repeat and compares the
// count with CREATABLE_TYPE_COUNT. sounds reads guard/damage/spawn/shot, with - for none. anim
// reads frames x period, with optional once and from N. other is a list of field and value pairs
// applied last, so it overrides the base and the columns.
const WrittenRow kWrittenRows[] = {
    {1, "S", "", "", "", "", "", "", "", "", "", "alpha 0; blend_mode 1"},  // OBJ_LOGO
    {3, "S", "", "", "", "", "", "", "", "", "", ""},  // OBJ_TITLE_MENU
    {4, "S", "none", "", "", "", "", "", "", "", "", ""},  // OBJ_OPTIONS_MENU
    {5, "S", "", "", "", "", "", "", "", "", "", "x X; y Y; z focal+30; blend_mode 1"},  // OBJ_TITLE_MENU_ITEM
    {7, "S", "3", "", "3", "", "", "", "", "1x255", "", "z far; speed 1; accel 0; layer 2"},  // OBJ_HORIZON_BAND
    {8, "S", "3", "", "3", "", "", "", "", "1x255", "", "z far-100; speed 1; accel 0; layer 4"},  // OBJ_HORIZON_PANEL_1
    {9, "S", "3", "", "3", "", "", "", "", "1x255", "", "z far-200; speed 1; accel 0; layer 6"},  // OBJ_HORIZON_PANEL_2
    {13, "S", "", "", "3", "", "ranking top", "", "", "", "", "layer 1900"},  // OBJ_HUD
    {17, "S", "", "", "3", "", "", "", "", "", "", "x X; y Y; timer 599; layer 1901"},  // OBJ_CONTINUE
    {18, "S", "", "", "3", "", "", "", "", "", "", "x X; y Y; layer 1901"},  // OBJ_GAME_OVER
    {19, "S", "", "", "3", "", "", "", "", "", "", "x X; y Y; var_b g_level; layer 1910"},  // OBJ_RANKING
    {20, "S", "", "", "3", "", "", "", "", "", "", "x X; y Y; var_b g_level; layer 1910"},  // OBJ_NAME_ENTRY
    {21, "S", "", "", "3", "", "", "", "", "", "", "age 0; x X; y Y; layer 1999"},  // OBJ_PAUSE
    {25, "S", "", "2", "", "", "", "", "", "", "", "x X; y Y; z Z; hit_shape 1"},  // OBJ_BOSS_EXPLOSION
    {26, "F", "", "", "3", "0", "", "", "", "1x2", "", "blend_mode 1; rotation_speed 30; hit_shape 1"},  // OBJ_SPARK
    {27, "F", "", "", "3", "0", "", "", "", "7x3", "", "x X-w/2; y Y-h/2"},  // OBJ_EXPLOSION
    {28, "F", "", "", "3", "", "", "", "", "4x3 once", "", "x X-w/2; y 0"},  // OBJ_GROUND_EXPLOSION
    {29, "F", "", "", "3", "0", "", "", "", "4x3 once", "", ""},  // OBJ_BULLET_VANISH
    {33, "S", "", "2", "3", "", "", "", "", "", "", "age 0; layer 1901"},  // OBJ_STAGE_TALLY
    {34, "V", "", "", "", "", "", "", "", "4x4", "", "x X-w/2; y Y-h/2; z focal; var_a 1; hit_x0 w/3; hit_y0 h/3; hit_x1 2w/3; hit_y1 4h/5"},  // OBJ_PLAYER
    {35, "V", "", "", "", "", "", "", "", "4x4", "", "x X-w/2; y Y-h/2; z focal; var_a 1; hit_x0 w/3; hit_y0 h/3; hit_x1 2w/3; hit_y1 4h/5"},  // OBJ_PLAYER_DYING
    {36, "E", "", "", "3", "", "", "", "", "", "", "layer 1000-Z; program_wait -1; program_pattern 0; program_step 0; shot_timer 0"},  // OBJ_PLAYER_DEBRIS
    {37, "V", "", "", "3", "", "", "", "", "", "", "hit_shape 1; hit_x0 -w/2; hit_y0 -h/2; hit_x1 w/2; hit_y1 h/2"},  // OBJ_PLAYER_VEHICLE_INERTIAL
    {38, "V", "", "1", "3", "", "", "", "", "", "", "age 0; hit_shape 1; hit_x0 w/3; hit_y0 h/3; hit_x1 2w/3; hit_y1 4h/5"},  // OBJ_PLAYER_ENTRY
    {39, "F", "none", "", "", "0", "", "", "", "", "", "x 0; y 0; z 0; layer 1998; var_a X; var_b Z; var_c Y; colour g_colour_black"},  // OBJ_SCREEN_FADE
    {40, "F", "none", "", "", "0", "", "", "", "", "", "x 0; y 0; z 0; layer 1902; var_a X; var_c 120"},  // OBJ_NOTICE_CAPTION
    {41, "F", "none", "", "", "0", "", "", "", "", "", "z 0; layer 1901; var_a Z; var_c 120"},  // OBJ_STAGE_CAPTION
    {45, "F", "none", "", "3", "", "", "", "", "", "", "z 0; speed 1; layer 500; program_wait -1; program_tag2 1"},  // OBJ_MOVING_BOX
    {46, "F", "none", "", "3", "", "", "", "", "", "", "z 0; speed 1; layer 1900; var_c 60; program_wait -1; program_tag2 1"},  // OBJ_MOVING_SPRITE
    {47, "S", "none", "", "3", "0", "", "", "", "", "", "x X; y Y; var_b 500; speed 1; accel 0; layer 1901; hit_shape 1; hit_x0 7; hit_y0 9; hit_x1 30; hit_y1 20; wait_cond 0; program_wait -1; program_tag2 1"},  // OBJ_TEXT_TYPEWRITER_TIMED
    {48, "S", "none", "", "3", "0", "", "", "", "", "", "x X; y Y; var_b 500; speed 1; accel 0; layer 1901; hit_shape 1; hit_x0 7; hit_y0 9; hit_x1 30; hit_y1 20; wait_cond 0; program_wait -1; program_tag2 1"},  // OBJ_TEXT_TYPEWRITER
    {49, "V", "", "", "3", "", "", "", "", "", "", "hit_shape 1; hit_x0 -w/2; hit_y0 -h/2; hit_x1 w/2; hit_y1 h/2"},  // OBJ_PLAYER_VEHICLE_HOPPING
    {98, "E", "none", "", "3", "", "", "10", "", "4x4", "", "z 0; layer 0; hit_shape 0; hit_x0 0; hit_y0 0; hit_x1 0; hit_y1 0; var_c Z; aux_row -1"},  // OBJ_SCREEN_SHAKE
    {99, "E", "none", "6", "2", "", "", "10", "", "4x4", "", "z 0; layer 1900; hit_shape 6; hit_x0 0; hit_y0 0; hit_x1 0; hit_y1 0; aux_row -1"},  // OBJ_HIT_PART
    {100, "S", "none", "", "", "", "", "", "", "", "", ""},  // OBJ_STAGE_CONTROLLER
    {101, "G", "", "1", "", "", "100", "", "11/-/-/-", "", "", "y 1920-h; payload 1"},  // OBJ_GROUND_OBSTACLE_A
    {102, "G", "", "1", "2", "", "100", "", "11/-/-/-", "", "", ""},  // OBJ_GROUND_OBSTACLE_B
    {103, "G", "", "1", "2", "", "100", "", "11/-/-/-", "", "", "hit_x0 0; hit_x1 w"},  // OBJ_GROUND_OBSTACLE_C
    {104, "G", "", "1", "2", "", "100", "", "11/-/-/-", "", "", "hit_x0 0; hit_x1 w"},  // OBJ_GROUND_OBSTACLE_D
    {105, "G", "", "1", "", "", "100", "", "11/-/-/-", "", "", "y 1920-h; stagger_on_contact 1"},  // OBJ_GROUND_BUMPER_A
    {106, "G", "", "1", "", "", "100", "", "11/-/-/-", "", "", "hit_y1 3h/4; hit_y0 h/4"},  // OBJ_GROUND_OBSTACLE_E
    {107, "G", "", "1", "2", "", "100", "", "11/-/-/-", "", "", ""},  // OBJ_GROUND_OBSTACLE_F
    {108, "G", "", "1", "", "", "100", "", "11/-/-/-", "", "", "y 1920-h; stagger_on_contact 1"},  // OBJ_GROUND_BUMPER_B
    {109, "G", "", "", "3", "", "", "", "", "", "", "hit_x0 w/5; hit_x1 4w/5; alpha 200; blend_mode 2; rotation_speed 2; colour g_colour_white; scale 0.0"},  // OBJ_MAGIC_CIRCLE
    {110, "E", "", "4", "3", "", "", "", "", "", "", "rotation_speed 45"},  // OBJ_BULLET_LARGE_A
    {111, "E", "", "4", "3", "", "", "", "", "", "", "rotation_speed 45"},  // OBJ_BULLET_LARGE_B
    {112, "E", "", "4", "3", "", "", "", "", "", "", "rotation_speed 10"},  // OBJ_BULLET_LARGE_C
    {113, "E", "", "4", "3", "", "", "", "", "", "", "rotation_speed 45"},  // OBJ_BULLET_SMALL_A
    {114, "E", "", "4", "3", "", "", "", "", "", "", "rotation_speed 10"},  // OBJ_BULLET_SMALL_B
    {115, "E", "", "4", "3", "", "", "", "", "", "", "rotation_speed 45"},  // OBJ_BULLET_PROGRAMMED
    {116, "G", "", "4", "3", "", "", "", "11/-/-/-", "1x99", "", ""},  // OBJ_BEAM
    {117, "E", "", "3", "3", "", "", "", "", "", "", "age 0; hit_y1 2(w/2)"},  // OBJ_ITEM
    {118, "E", "", "", "3", "", "", "", "", "1x4 from Z", "", "z 0; layer 1900; scale 5.0"},  // OBJ_SPELL_NAME
    {119, "E", "", "", "3", "", "", "", "", "", "", "rotation_speed 10"},  // OBJ_ORBIT_PARTICLE
    {120, "E", "", "2", "", "", "300", "110", "-/-/25/26", "4x8", "yes", ""},  // OBJ_ENEMY_A
    {121, "E", "", "2", "", "", "300", "111", "-/-/29/30", "2x16", "yes", ""},  // OBJ_ENEMY_B
    {122, "E", "", "2", "", "", "300", "110", "-/-/23/24", "4x4", "yes", ""},  // OBJ_ENEMY_C
    {123, "E", "", "2", "", "", "300", "112", "-/-/21/22", "2x4", "yes", ""},  // OBJ_ENEMY_D
    {124, "E", "", "2", "", "", "300", "112", "-/-/27/28", "2x4", "yes", ""},  // OBJ_ENEMY_E
    {125, "E", "", "2", "", "", "300", "112", "-/-/23/24", "1x255", "yes", "rotation_speed 10"},  // OBJ_ENEMY_F
    {126, "E", "", "2", "", "", "300", "112", "11/12/27/28", "2x4", "yes", ""},  // OBJ_ENEMY_G
    {127, "E", "", "2", "", "", "300", "112", "11/12/27/28", "2x4", "yes", ""},  // OBJ_ENEMY_H
    {128, "E", "", "2", "", "", "300", "110", "-/-/25/26", "4x8", "yes", "speed 0"},  // OBJ_ENDING_FIGURE
    {130, "G", "", "2", "2", "50", "100000", "110", "11/12/-/16", "", "yes", "y 1920-h; speed 1; program_wait 1; program_pattern 1; program_step -1"},  // OBJ_BEAM_CANNON
    {131, "E", "", "", "3", "", "", "", "", "4x6 once", "", "x X-w/2; y Y-h/2; speed 0; program_wait 0; program_pattern 0; program_step 0"},  // OBJ_WRECKAGE
    {132, "E", "", "2", "3", "50", "100000", "110", "11/12/-/16", "4x4", "yes", ""},  // OBJ_BOSS02
    {133, "E", "", "1", "2", "30", "", "110", "11/12/-/16", "", "yes", "hit_x1 w/2; blend_mode 1; rotation_speed 45"},  // OBJ_BOSS02_PART
    {134, "E", "", "2", "", "25", "50000", "112", "11/12/21/22", "4x4", "yes", ""},  // OBJ_CARRIER
    {135, "E", "", "2", "2", "34", "100000", "110", "11/12/-/16", "4x4", "yes", ""},  // OBJ_BOSS03
    {136, "E", "", "1", "2", "30", "", "111", "11/11/-/16", "", "", "hit_x1 w/2"},  // OBJ_BOSS03_MINION
    {137, "G", "", "1", "3", "", "", "", "11/-/-/-", "", "", "x X-(w/2)/10; y Y-(h/2)/10; scale 0.1"},  // OBJ_FALLING_BOMB
    {138, "G", "", "", "3", "", "", "", "11/-/-/-", "2x1", "", "x X-w/2; y 1920-h; hit_x0 w/5; hit_x1 4w/5"},  // OBJ_CHAIN_TURRET
    {139, "E", "", "2", "", "", "5000", "", "", "2x2", "", "speed 32; rotation_follows_heading 1"},  // OBJ_CHAIN_LINK
    {140, "E", "", "2", "2", "30", "", "110", "11/12/-/16", "1x99", "yes", ""},  // OBJ_BOSS04_FIRST_FORM
    {141, "E", "", "2", "2", "34", "100000", "110", "11/12/-/16", "4x4", "yes", ""},  // OBJ_BOSS04
    {142, "E", "", "", "3", "", "", "", "", "", "", "hit_x1 w/2; alpha 180"},  // OBJ_AURA_RING
    {143, "E", "", "2", "3", "34", "100000", "110", "11/12/-/16", "4x4", "yes", ""},  // OBJ_BOSS05
    {144, "E", "", "2", "", "30", "", "110", "11/12/-/16", "1x255", "yes", "x X-w/2; y 1920-h; hit_shape 0; hit_x0 w/4; hit_y0 0; hit_x1 3w/4; hit_y1 h"},  // OBJ_BOSS05_OPTION_ANCHOR
    {145, "E", "", "2", "3", "50", "", "112", "11/12/-/16", "1x255", "yes", ""},  // OBJ_BOSS05_OPTION
    {146, "E", "", "4", "3", "", "", "", "", "", "", ""},  // OBJ_TRAIL_LINK
    {147, "G", "", "1", "2", "", "100", "", "11/-/-/-", "", "", ""},  // OBJ_GROUND_ENEMY
    {148, "E", "", "2", "2", "34", "100000", "110", "11/12/-/16", "4x4", "yes", ""},  // OBJ_BOSS06
    {149, "E", "", "2", "2", "30", "", "110", "11/12/-/16", "1x255", "yes", ""},  // OBJ_BOSS06_FIRST_FORM
    {150, "E", "", "4", "3", "", "", "110", "11/12/-/16", "1x255", "yes", "x 0; y 0; z 0; layer 1100; store_a X; store_b Y; store_c Z"},  // OBJ_BOSS06_OPTION
    {151, "G", "", "1", "2", "", "100", "", "11/-/-/-", "", "", "x X-w/2; y Y-h/2"},  // OBJ_GROUND_WALKER
    {152, "E", "", "2", "3", "", "", "110", "-/-/-/16", "2x4", "", "shot_timer random"},  // OBJ_BOSS06_SUMMON
    {153, "E", "", "2", "2", "34", "100000", "110", "11/12/-/16", "4x4", "yes", ""},  // OBJ_BOSS07
    {154, "E", "153", "", "3", "0", "", "110", "11/12/-/16", "4x4", "yes", "alpha 240; blend_mode 1"},  // OBJ_FLASH_A
    {155, "E", "", "", "3", "", "", "110", "11/12/33/16", "1x255", "", "blend_mode 1; rotation_follows_heading 1"},  // OBJ_AFTERIMAGE
    {156, "E", "", "2", "2", "34", "100000", "110", "11/12/-/60", "4x4", "yes", ""},  // OBJ_BOSS08
    {157, "E", "156", "", "3", "0", "", "110", "11/12/-/60", "4x4", "yes", "alpha 240; blend_mode 1"},  // OBJ_FLASH_B
    {158, "G", "", "2", "2", "30", "", "110", "11/12/-/16", "3x4", "", "x X-w/2; y Y-h/2; hit_x0 bl; hit_x1 br; hit_y1 bb; hit_y0 bt"},  // OBJ_BOSS08_FIRST_FORM
    {159, "E", "", "", "3", "", "", "110", "11/12/33/16", "1x255", "", "rotation_follows_heading 1"},  // OBJ_WARP_IN
    {160, "G", "", "2", "", "4", "5000", "110", "11/12/-/16", "1x99 from 1", "", "x X-w/2; y Y-h/2; hit_x0 bl; hit_x1 br; hit_y1 bb; hit_y0 bt"},  // OBJ_HOPPER
    {161, "E", "", "2", "2", "52", "100000", "111", "11/12/-/16", "4x4", "yes", ""},  // OBJ_BOSS09
    {162, "E", "", "2", "2", "52", "100000", "111", "11/12/-/16", "4x4", "yes", ""},  // OBJ_BOSS10
    {163, "E", "", "", "3", "", "", "", "", "", "", "blend_mode 1; rotation_speed 45"},  // OBJ_BOSS13_SUMMON_A
    {164, "E", "", "2", "", "30", "", "110", "11/12/-/16", "1x99", "yes", ""},  // OBJ_BOSS10_FIRST_FORM
    {165, "E", "", "2", "2", "50", "", "110", "11/12/-/16", "1x99", "yes", ""},  // OBJ_BOSS10_FIRST_FORM_B
    {166, "E", "", "2", "2", "52", "100000", "111", "11/12/-/16", "4x4", "yes", ""},  // OBJ_BOSS13
    {167, "E", "", "2", "", "5", "5000", "111", "11/12/-/16", "4x4", "yes", ""},  // OBJ_BOSS13_SUMMON_B
    {168, "G", "", "1", "2", "", "100", "", "11/-/-/-", "1x99", "", ""},  // OBJ_POPUP_GROUND
    {169, "E", "", "2", "2", "52", "100000", "111", "11/12/-/16", "4x4", "yes", ""},  // OBJ_BOSS11
    {170, "E", "", "2", "2", "30", "", "110", "11/12/-/16", "1x99", "", ""},  // OBJ_BOSS11_FIRST_FORM
    {171, "G", "", "5", "2", "", "1", "", "11/-/-/-", "", "", ""},  // OBJ_PLATFORM
    {172, "E", "", "", "3", "", "", "", "", "4x4", "", ""},  // OBJ_ATTACHED_PART
    {173, "E", "", "2", "2", "52", "100000", "111", "11/12/-/16", "4x4", "yes", ""},  // OBJ_BOSS12
    {174, "E", "", "", "3", "", "", "", "", "", "", "hit_x0 -40; hit_y0 -40; hit_x1 40; hit_y1 40"},  // OBJ_BLAST_ZONE
    {175, "E", "", "", "3", "", "", "", "", "1x60", "", "layer 1; hit_x1 w/2; blend_mode 1; rotation_speed 1"},  // OBJ_DECORATION
    {176, "F", "", "2", "3", "30", "", "", "11/12/-/16", "1x60", "", "shot_timer -1; program_wait -1"},  // OBJ_BOSS12_FIRST_FORM
    {177, "E", "", "2", "2", "52", "100000", "111", "11/12/-/16", "4x4", "yes", "hit_y1 h/2"},  // OBJ_BOSS14
    {178, "E", "", "4", "3", "", "", "", "", "", "", "rotation_speed 45"},  // OBJ_ORB_BOMB
    {179, "G", "", "", "3", "", "", "", "11/-/-/-", "1x60", "", "hit_x0 0; hit_x1 w; blend_mode 1"},  // OBJ_EFFECT_SPRITE
    {180, "F", "", "2", "3", "10", "", "", "11/12/-/74", "1x60", "", "shot_timer -1; program_wait -1"},  // OBJ_BOSS14_FIRST_FORM
    {181, "E", "", "", "3", "", "", "", "", "4x4", "", "hit_x1 w/2; blend_mode 1"},  // OBJ_BOSS16_ATTACHMENT
    {182, "E", "", "2", "2", "36", "100000", "111", "11/12/76/16", "2x16 from 4", "yes", "hit_y1 h/2"},  // OBJ_BOSS16
    {183, "E", "", "2", "2", "52", "100000", "111", "11/12/-/60", "4x4", "yes", "hit_y1 h/2"},  // OBJ_BOSS15
    {184, "E", "", "2", "2", "52", "100000", "111", "11/12/21/16", "4x4", "yes", "hit_y1 h/2"},  // OBJ_BOSS17
    {185, "E", "", "4", "3", "", "", "", "", "", "", "store_a X; store_b Y; store_c Z; rotation_speed 10"},  // OBJ_BULLET_STREAK
    {186, "E", "", "", "3", "", "", "", "", "1x60", "", "layer 3; hit_x1 w/2"},  // OBJ_VANISHING_BACKDROP
    {187, "E", "", "2", "2", "20", "", "110", "11/12/-/16", "1x60", "yes", ""},  // OBJ_BOSS15_FIRST_FORM
    {188, "E", "", "2", "", "2", "", "112", "11/12/21/22", "2x4", "yes", ""},  // OBJ_WARP_SPAWNER
    {189, "E", "", "2", "3", "", "", "113", "11/12/21/22", "4x2", "yes", ""},  // OBJ_MINE
    {190, "E", "", "2", "2", "52", "100000", "111", "11/12/-/60", "4x4", "yes", "hit_y1 h/2"},  // OBJ_BOSS18
    {191, "E", "", "", "3", "", "", "", "", "1x60", "", "store_a X; store_b Y; store_c Z; alpha 5; blend_mode 2; trail_stride 1; rotation_speed 5; scale 0.1"},  // OBJ_BULLET_SPECIAL
    {192, "E", "", "4", "3", "", "", "", "", "", "", "rotation_speed 45"},  // OBJ_EMITTER
    {193, "E", "", "", "3", "", "", "", "", "7x2 once", "", "x X-w/2; y 0; hit_shape 0; hit_x0 w/5; hit_y0 0; hit_x1 4w/5; hit_y1 h"},  // OBJ_DELAYED_SHOT
    {194, "E", "", "", "3", "", "", "", "", "8x4", "", "age 0; hit_y1 2(w/2)"},  // OBJ_BOUNCER
    {195, "F", "", "", "3", "0", "", "", "", "1x60", "", "layer 30; alpha 0; blend_mode 1; hit_shape 1; hit_x0 w/2; hit_y0 h/2; hit_x1 D/2; hit_y1 2(w/2)"},  // OBJ_CUTIN
    {196, "S", "", "", "3", "", "", "", "", "1x60", "", "store_a X; store_b Y; store_c Z; alpha 0; blend_mode 1; speed 0; accel 0; layer 0; hit_shape 1; hit_x0 w/2; hit_y0 h/2; hit_x1 D/2; hit_y1 2(w/2); wait_cond 0"},  // OBJ_LETTER
    {197, "E", "", "", "3", "", "", "110", "-/-/-/16", "1x600", "", "speed 0; hit_y1 2(w/2); program_wait 0; program_pattern 0; program_step 0; shot_timer 120"},  // OBJ_CANNON_FOLLOWER
    {201, "F", "", "", "3", "", "", "", "", "4x4", "", "z 0; speed 1; layer 10; wait_cond -1"},  // OBJ_FLOOR
    {202, "R", "", "", "3", "", "", "", "", "4x4", "", "store_a 9999; store_b 9999"},  // OBJ_RETICLE_PAD
    {203, "R", "", "", "3", "", "", "", "", "4x4", "", "store_a 9999; store_b 9999"},  // OBJ_RETICLE_STICK
    {204, "R", "", "", "3", "", "", "", "", "4x4", "", "z Z"},  // OBJ_TEXT_LINE
    {205, "S", "", "", "3", "", "", "", "", "", "", "blend_mode 1; layer 1900"},  // OBJ_SPELL_BANNER
    {210, "E", "", "2", "2", "52", "100000", "111", "11/12/-/16", "4x4", "yes", ""},  // OBJ_BOSS20
    {211, "E", "", "2", "2", "", "5000", "112", "11/12/25/24", "1x256 from 2", "yes", ""},  // OBJ_ENEMY_ARMORED
    {212, "F", "none", "", "", "0", "", "", "", "", "", "x 0; y 0; z 0; layer 1998; var_a X; var_b Z; var_c Y; colour g_colour_black"},  // OBJ_FADER
    {213, "E", "", "2", "2", "52", "100000", "111", "11/12/-/16", "4x4", "yes", ""},  // OBJ_BOSS21
    {214, "E", "", "4", "3", "5", "", "", "11/12/-/16", "1x60", "", "speed 0; program_wait -1; program_pattern 0; program_step 0; contact_off 0; scale 0.1"},  // OBJ_BOSS21_BULLET_A
    {215, "E", "", "4", "3", "5", "", "", "11/12/-/16", "1x60", "", "speed 0; program_wait -1; program_pattern 0; program_step 0; contact_off 0; scale 0.1"},  // OBJ_BOSS21_BULLET_B
    {216, "F", "", "2", "2", "30", "", "", "11/12/-/16", "1x60", "", "hit_shape 1; shot_timer -1; program_wait -1"},  // OBJ_BOSS21_FIRST_FORM
    {217, "E", "", "2", "2", "52", "100000", "111", "11/12/-/16", "8x4", "yes", ""},  // OBJ_BOSS22
    {218, "E", "", "2", "2", "20", "", "110", "11/12/-/16", "1x99", "yes", ""},  // OBJ_BOSS22_FIRST_FORM
    {219, "E", "", "2", "2", "52", "100000", "111", "11/12/-/16", "4x4", "", ""},  // OBJ_BOSS23
    {220, "E", "", "2", "", "25", "10000", "111", "11/12/37/22", "1x99", "yes", ""},  // OBJ_SATELLITE_ENEMY
    {221, "E", "", "2", "2", "4", "50000", "111", "11/12/39/22", "1x99", "", "hit_shape 0; hit_x0 w/4; hit_x1 3w/4; hit_y1 h"},  // OBJ_BOSS23_FIRST_FORM
    {222, "E", "", "2", "2", "10", "", "111", "11/12/37/75", "1x99", "", "age random; hit_shape 0; hit_x0 0; hit_y0 0; hit_x1 w; hit_y1 h"},  // OBJ_BOSS_GUN
    {223, "E", "", "", "3", "", "", "-1", "", "1x99", "", "hit_shape 0; hit_x0 0; hit_y0 0; hit_x1 w; hit_y1 h"},  // OBJ_GROUND_PROP
    {224, "E", "", "4", "3", "", "", "-1", "", "4x4", "", "hit_shape 0; hit_x0 328; hit_y0 h/4; hit_x1 w-328; hit_y1 3h/4"},  // OBJ_BOSS23_BULLET
    {225, "E", "", "2", "2", "52", "100000", "111", "11/12/-/16", "4x4", "yes", ""},  // OBJ_BOSS19
    {226, "E", "", "", "3", "", "", "-1", "", "1x99", "", "scale 0.0"},  // OBJ_BOSS19_SATELLITE
    {227, "E", "", "2", "2", "5", "", "111", "11/12/-/16", "1x99", "", ""},  // OBJ_BOSS19_FIRST_FORM
    {228, "E", "", "2", "2", "", "", "111", "11/12/-/16", "1x99", "yes", ""},  // OBJ_BOSS19_CHAIN_A
    {229, "E", "", "2", "2", "", "", "111", "11/12/-/16", "1x99", "yes", ""},  // OBJ_BOSS19_CHAIN_B
    {230, "E", "", "2", "2", "", "", "111", "11/12/-/16", "1x99", "yes", ""},  // OBJ_BOSS19_CHAIN_C
    {231, "E", "", "2", "2", "", "", "111", "11/12/-/16", "1x99", "yes", ""},  // OBJ_BOSS19_CHAIN_D
    {232, "E", "", "2", "2", "30", "50000", "111", "11/12/39/16", "1x99", "yes", "hit_shape 0; hit_x0 w/8; hit_y0 h/5; hit_x1 7w/8; hit_y1 h"},  // OBJ_BOSS17_FIRST_FORM
    {233, "E", "", "2", "2", "12", "50000", "110", "11/12/76/16", "1x99", "yes", "hit_shape 0; hit_x0 w/8; hit_y0 h/5; hit_x1 7w/8; hit_y1 h"},  // OBJ_BOSS16_FIRST_FORM
    {992, "S", "none", "", "3", "", "", "", "", "", "", "heading g_level; store_a 320; store_b 240"},  // OBJ_COURSE_SELECT
    {993, "S", "none", "", "3", "", "", "", "", "", "", "heading g_level; store_a 320; store_b 240"},  // OBJ_SPELL_HISTORY
    {994, "S", "none", "", "3", "", "", "", "", "", "", "var_a -1; store_a 320; store_b 240"},  // OBJ_MUSIC_ROOM
    {995, "S", "none", "", "3", "", "", "", "", "", "", "store_a 320; store_b 240"},  // OBJ_REPLAY_SELECT
    {996, "S", "none", "", "3", "", "", "", "", "", "", "store_a 320; store_b 240"},  // OBJ_LOOP_TESTER
    {997, "S", "none", "", "3", "", "", "", "", "", "", "store_a 320; store_b 240"},  // OBJ_STAGE_SELECT
    {998, "S", "none", "", "3", "", "", "", "", "", "", "store_a 320; store_b 240"},  // OBJ_STAGE_EDITOR
    {999, "S", "none", "", "3", "", "", "", "", "", "", "store_a 320; store_b 240"},  // OBJ_VIEW_SETTINGS
};

// The values a row's expressions may name.
struct RowInputs {
  // D is trunc(sqrt((w/2)^2 + h^2)), worked out in expected_object. g supplies the box edges named
  // bl, bt, br and bb.
  int X, Y, Z, w, h, D;
  GraphicEntry g;
};

// Reads one expression of the table: sums of terms, a term an optional whole
// number times a name, a number or a bracket, optionally divided by a whole
// number; products before divisions, every division truncating.
class Expression {
 public:
  // Holds a reference to the inputs, so they must outlive the Expression. read restarts from the
  // beginning each time it is called.
  Expression(const std::string& text, const RowInputs& in) : s_(text), in_(in) {}
  // Succeeds only if the whole text parses. An unknown name, a zero or missing divisor, an
  // unclosed bracket or trailing text returns false and leaves *out unwritten.
  bool read(long long* out) {
    pos_ = 0;
    ok_ = true;
    long long v = sum();
    skip();
    if (!ok_ || pos_ != s_.size()) return false;
    *out = v;
    return true;
  }

 private:
  void skip() {
    while (pos_ < s_.size() && s_[pos_] == ' ') ++pos_;
  }
  // A leading minus negates only the first term, so -w/2 is -(w/2). Later terms are added or
  // subtracted left to right.
  long long sum() {
    skip();
    long long v = 0;
    int sign = 1;
    if (pos_ < s_.size() && s_[pos_] == '-') {
      sign = -1;
      ++pos_;
    }
    v = sign * term();
    for (;;) {
      skip();
      if (pos_ >= s_.size() || (s_[pos_] != '+' && s_[pos_] != '-')) return v;
      const char op = s_[pos_++];
      const long long t = term();
      v = op == '+' ? v + t : v - t;
    }
  }
  // Reads digits only, with no sign. No digits reads as 0, which is how term detects a missing
  // divisor.
  long long number() {
    long long v = 0;
    while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_])))
      v = v * 10 + (s_[pos_++] - '0');
    return v;
  }
  // A number followed directly by a name or a bracket is a coefficient: 2w/3 is (2 × w) / 3, and
  // 2(w/2) is 2 × (w/2). With w 81 the latter gives 2 × 40 = 80, the hit_y1 WorkedRows expects for
  // OBJ_ITEM.
  long long term() {
    skip();
    long long coef = 1;
    long long v = 0;
    if (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) {
      const long long n = number();
      if (pos_ < s_.size() && (std::isalpha(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '(')) {
        coef = n;
        v = atom();
      } else {
        v = n;
      }
    } else {
      v = atom();
    }
    v *= coef;
    skip();
    // Divisions apply after the coefficient and chain left to right, each truncating. X-(w/2)/10
    // with X 1000 and w 250 gives 1000 - 125/10 = 988.
    while (pos_ < s_.size() && s_[pos_] == '/') {
      ++pos_;
      skip();
      const long long d = number();
      // A divisor must be a literal whole number. A name or bracket after the slash reads as 0 and
      // fails here.
      if (d == 0) {
        ok_ = false;
        return 0;
      }
      v /= d;
    }
    return v;
  }
  // Either a bracketed sum or a name made of letters, digits and underscores, looked up in the
  // table below.
  long long atom() {
    skip();
    if (pos_ < s_.size() && s_[pos_] == '(') {
      ++pos_;
      const long long v = sum();
      skip();
      if (pos_ >= s_.size() || s_[pos_] != ')') ok_ = false;
      ++pos_;
      return v;
    }
    size_t end = pos_;
    while (end < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[end])) || s_[end] == '_')) ++end;
    const std::string name = s_.substr(pos_, end - pos_);
    pos_ = end;
    // The globals are read at parse time, so a test must set g_level, the colours and the depths
    // before expected_object runs. focal and far come from g_focal_depth and g_far_clip.
    const std::map<std::string, long long> names = {
        {"X", in_.X}, {"Y", in_.Y}, {"Z", in_.Z}, {"w", in_.w}, {"h", in_.h}, {"D", in_.D},
        {"bl", in_.g.box_left}, {"bt", in_.g.box_top}, {"br", in_.g.box_right},
        {"bb", in_.g.box_bottom}, {"focal", g_focal_depth}, {"far", g_far_clip},
        {"g_level", g_level}, {"g_colour_black", g_colour_black}, {"g_colour_white", g_colour_white}};
    auto it = names.find(name);
    // An unknown or empty name fails the read and counts as 0.
    if (it == names.end()) {
      ok_ = false;
      return 0;
    }
    return it->second;
  }
  std::string s_;
  const RowInputs& in_;
  size_t pos_ = 0;
  bool ok_ = true;
};

int value_of(const std::string& text, const RowInputs& in, const std::string& where) {
  // When the text cannot be read, adds a non-fatal failure naming the row and the text, then
  // returns 0. One bad cell therefore does not stop the remaining comparisons. The result is
  // narrowed to int.
  long long v = 0;
  if (!Expression(text, in).read(&v)) ADD_FAILURE() << where << ": cannot read \"" << text << "\"";
  return static_cast<int>(v);
}

std::vector<std::string> split(const std::string& text, char sep) {
  // Trims spaces at both ends of each piece, and a piece of spaces alone becomes empty.
  // std::getline drops a trailing empty piece and yields nothing for empty text, so an empty other
  // cell gives no fields.
  std::vector<std::string> out;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, sep)) {
    const size_t a = item.find_first_not_of(' ');
    const size_t b = item.find_last_not_of(' ');
    out.push_back(a == std::string::npos ? "" : item.substr(a, b - a + 1));
  }
  return out;
}

// The int fields by name.
const std::map<std::string, int GameObject::*>& int_fields() {
  // Built once, on first use, from the same X list; maps each name to a pointer to member.
  static const std::map<std::string, int GameObject::*> fields = {
#define X(name) {#name, &GameObject::name},
      GAME_OBJECT_INT_FIELDS
#undef X
  };
  return fields;
}

// The record a written row makes at (X, Y, Z); `made` lends the values that
// creation draws at random or looks up elsewhere.
GameObject expected_object(const WrittenRow& row, int X, int Y, int Z, const GameObject& made) {
  // Builds the record in order: common defaults, base fields, graphic and column cells, anim,
  // ground, then the other cell, each later step overriding earlier ones. Ids at or above
  // GRAPHIC_COUNT get an empty entry and zero sizes.
  const GraphicEntry g = row.id < GRAPHIC_COUNT ? g_graphics[row.id] : GraphicEntry{};
  const int w = g.width, h = g.height;
  // Halves truncate before squaring. w 400 and h 300 give sqrt(200² + 300²) = 360.55, so D is 360
  // and the E base's hit_x1 of D/2 is 180.
  const int D = static_cast<int>(std::sqrt(double(w / 2) * (w / 2) + double(h) * h));
  const RowInputs in{X, Y, Z, w, h, D, g};
  const std::string where = "type " + std::to_string(row.id);
  GameObject o = record_defaults();
  o.type = row.id;
  const std::string base = row.base;
  if (base == "E") {
    // Depth sets the layer: Z 800 gives 1100 - 800 = 300. The E base uses hit_shape 1, which
    // SizesComeFromTheTypesEntry shows is the circle.
    o.x = X; o.y = Y; o.z = Z; o.age = 1; o.speed = 1; o.accel = 0; o.layer = 1100 - Z;
    o.hit_shape = 1; o.hit_x0 = w / 2; o.hit_y0 = h / 2; o.hit_x1 = D / 2; o.hit_y1 = w / 2;
    o.program_wait = 1; o.program_pattern = 1; o.program_step = -1; o.shot_timer = -1;
    o.wait_cond = 0;
  } else if (base == "G") {
    o.x = X; o.y = Y; o.z = Z; o.age = 1; o.speed = 0; o.accel = 0; o.layer = 1100 - Z;
    // The G base keeps hit_shape 0, the box, over the middle eight tenths of the width and the
    // full height. w 80 and h 1000 give 8, 72 and 1000.
    o.hit_x0 = w / 10; o.hit_y0 = 0; o.hit_x1 = 9 * w / 10; o.hit_y1 = h; o.shot_timer = -1;
    o.program_wait = -1; o.wait_cond = 0;
  } else if (base == "F") {
    o.x = X; o.y = Y; o.z = Z; o.age = 1; o.speed = 0; o.accel = 0; o.layer = 1100 - Z;
    o.wait_cond = 0;
  } else if (base == "V") {
    o.x = X; o.y = Y; o.z = Z; o.age = 1; o.speed = 48; o.accel = 0; o.layer = 1100 - Z;
    o.shot_timer = -1; o.program_wait = -1; o.wait_cond = 0;
  } else if (base == "R") {
    // The R base places only x and y and leaves z at 0, with a fixed box of ±80 on layer 1900.
    o.x = X; o.y = Y; o.age = 1; o.speed = 48; o.accel = 0; o.layer = 1900; o.hit_shape = 1;
    o.hit_x0 = -80; o.hit_y0 = -80; o.hit_x1 = 80; o.hit_y1 = 80;
  } else if (base == "S") {
    // The S base changes only age. Its position stays 0 unless the other cell names x, y or z.
    o.age = 1;
  } else {
    ADD_FAILURE() << where << ": base " << base;
  }
  const std::string graphic = row.graphic;
  // An empty graphic cell means the type's own id and none means 0; anything else is an
  // expression, such as 153 for the first flash.
  o.graphic = graphic.empty() ? row.id : graphic == "none" ? 0 : value_of(graphic, in, where);
  auto or_default = [&](const char* cell, int otherwise) {
    return *cell ? value_of(cell, in, where) : otherwise;
  };
  o.collision_class = or_default(row.cls, 0);
  o.guard = or_default(row.guard, 0);
  // hp and max_hp share one cell and default to 1.
  o.hp = o.max_hp = or_default(row.hp, 1);
  // ranking top copies the made object's score, which comes from the rank table;
  // HudTakesTheTopScoreOfTheLevel checks that separately.
  o.score_value = std::string(row.score) == "ranking top" ? made.score_value : or_default(row.score, 0);
  o.shot_type = or_default(row.shot, 0);
  // An empty sounds cell keeps all four at -1 from record_defaults. Otherwise exactly four parts
  // are expected.
  if (*row.sounds) {
    const std::vector<std::string> s = split(row.sounds, '/');
    EXPECT_EQ(s.size(), 4u) << where;
    int* sound[4] = {&o.guard_sound, &o.damage_sound, &o.spawn_sound, &o.shot_sound};
    for (size_t i = 0; i < 4 && i < s.size(); ++i) *sound[i] = s[i] == "-" ? -1 : value_of(s[i], in, where);
  }
  // "FxP", "once", "from N".
  std::string anim = *row.anim ? row.anim : "1x4";
  // from is cut off first and once second, so a cell with both must read FxP once from N. With no
  // anim cell the default is 1 frame every 4.
  const size_t from = anim.find(" from ");
  if (from != std::string::npos) {
    o.anim_base = value_of(anim.substr(from + 6), in, where);
    anim = anim.substr(0, from);
  }
  const size_t once = anim.find(" once");
  if (once != std::string::npos) {
    o.anim_loop = 0;
    anim = anim.substr(0, once);
  }
  // Frames come before the x and the period after it: 4x6 gives 4 frames every 6.
  const size_t x = anim.find('x');
  o.anim_frames = value_of(anim.substr(0, x), in, where);
  o.anim_period = value_of(anim.substr(x + 1), in, where);
  // yes clears no_ground_clamp; any other cell leaves it at 1.
  o.no_ground_clamp = std::string(row.ground) == "yes" ? 0 : 1;
  // Fields apply in the order written, after everything above. For example, hit_x0 w/3 replaces
  // the E base's w/2.
  for (const std::string& field : split(row.other, ';')) {
    if (field.empty()) continue;
    const size_t space = field.find(' ');
    const std::string name = field.substr(0, space), value = field.substr(space + 1);
    if (name == "scale") {
      // scale is parsed as a double and bypasses int_fields.
      o.scale = std::stod(value);
      continue;
    }
    auto it = int_fields().find(name);
    if (it == int_fields().end()) {
      ADD_FAILURE() << where << ": no field " << name;
      continue;
    }
    // random takes the made object's value, since the draw cannot be repeated here. RandomDraws
    // checks those values on their own.
    o.*(it->second) = value == "random" ? made.*(it->second) : value_of(value, in, where);
  }
  return o;
}

// Every creatable type, created on an otherwise quiet stage, against its
// written row. Sizes differ per id and odd widths show where halves are
// truncated.
TEST_F(Creation, EveryTypeGetsItsRow) {
  for (int id = 0; id < GRAPHIC_COUNT; ++id) {
    GraphicEntry& g = g_graphics[id];
    // Widths are 8k + 3 and heights 8k + 5, always odd, so a half truncated at the wrong point
    // shows up. Id 120 gets 235 by 125, and its D is trunc(sqrt(117² + 125²)) = 171.
    g.width = 8 * (20 + id % 37) + 3;
    g.height = 8 * (10 + id % 23) + 5;
    // Box edges differ from id to id, so a row that reads another entry's box fails.
    g.box_left = -id;
    g.box_top = -2 * id;
    g.box_right = id + 11;
    g.box_bottom = 2 * id + 13;
  }
  g_level = 2;
  // A non-zero black tells a row's g_colour_black apart from the default colour of 0. g_level 2
  // does the same for rows that copy the level.
  g_colour_black = 0x010000;
  g_colour_white = 0xFFFFFF;
  // Distinct coordinates make a swapped one show. The layer for bases E, F, G and V is 1100 - 611
  // = 489.
  const int X = 1003, Y = 517, Z = 611;
  std::set<int> ids;
  for (const WrittenRow& row : kWrittenRows) {
    EXPECT_TRUE(ids.insert(row.id).second) << row.id;
    // Each type is created in an empty pool on stage 1 from SetUp, not the stage 2 where boss 2
    // brings company. ASSERT stops at the first type that cannot be created.
    clear_objects_except(-1);
    const int slot = create_object(row.id, X, Y, Z);
    ASSERT_GE(slot, 0) << row.id;
    const GameObject& made = g_object_pool[slot];
    EXPECT_EQ(made.type, row.id);
    EXPECT_EQ(record_differences(made, expected_object(row, X, Y, Z, made)), "") << "type " << row.id;
  }
  // Every creatable type needs a written row, and no row may repeat.
  EXPECT_EQ(ids.size(), static_cast<size_t>(CREATABLE_TYPE_COUNT));
  // The colours are global, so they go back to 0 for the tests that follow.
  g_colour_black = 0;
  g_colour_white = 0;
}

// Worked values for a few rows, with literal numbers.
TEST_F(Creation, WorkedRows) {
  // 400 by 300 at depth 800 gives layer 1100 - 800 = 300, hit_x1 trunc(360.55) / 2 = 180 and
  // hit_y1 400/2 = 200.
  set_size(OBJ_ENEMY_A, 400, 300);
  int slot = create_object(OBJ_ENEMY_A, 1000, 500, 800);
  GameObject& a = g_object_pool[slot];
  EXPECT_EQ(a.x, 1000);
  EXPECT_EQ(a.y, 500);
  EXPECT_EQ(a.z, 800);
  EXPECT_EQ(a.layer, 300);
  EXPECT_EQ(a.collision_class, HIT_AIR);
  EXPECT_EQ(a.score_value, 300);
  EXPECT_EQ(a.shot_type, 110);
  EXPECT_EQ(a.program_wait, 1);
  EXPECT_EQ(a.program_pattern, 1);
  EXPECT_EQ(a.program_step, -1);
  EXPECT_EQ(a.hit_x1, 180);  // sqrt(200^2 + 300^2) = 360.55, halved
  EXPECT_EQ(a.hit_y1, 200);
  // The list entry is 800 × 65536 plus the slot. IdWithoutRowLeavesSlotFree shows an entry at
  // depth 0 equal to the bare slot.
  EXPECT_EQ(g_object_list.back(), 52428800 + slot);

  // Width 792 and height 505 move x back 396 and y back trunc(505/2) = 252.
  set_size(OBJ_EXPLOSION, 99 * 8, 63 * 8 + 1);
  GameObject& e = g_object_pool[create_object(OBJ_EXPLOSION, 1000, 500, 400)];
  EXPECT_EQ(e.x, 1000 - 396);
  EXPECT_EQ(e.y, 500 - 252);

  // 320 by 545 at (1280, 1920, 0) gives x 1280 - 160 and y 1920 - 272, and z is the focal depth of
  // 40. The box is w/3 = 106, h/3 = 181, 2w/3 = 213 and 4h/5 = 436.
  set_size(OBJ_PLAYER, 320, 545);
  GameObject& p = g_object_pool[create_object(OBJ_PLAYER, 1280, 1920, 0)];
  EXPECT_EQ(p.x, 1120);
  EXPECT_EQ(p.y, 1920 - 272);
  EXPECT_EQ(p.z, 40);
  EXPECT_EQ(p.layer, 1100);  // from the point's depth, not the focal depth
  EXPECT_EQ(p.hit_x0, 106);
  EXPECT_EQ(p.hit_y0, 181);
  EXPECT_EQ(p.hit_x1, 213);
  EXPECT_EQ(p.hit_y1, 436);

  set_size(OBJ_ITEM, 81, 40);
  EXPECT_EQ(g_object_pool[create_object(OBJ_ITEM, 0, 0, 500)].hit_y1, 80);  // 2 x trunc(81 / 2)

  // 250 by 130 gives x 1000 - 125/10 = 988 and y 900 - 65/10 = 894; the halves truncate before the
  // division by 10.
  set_size(OBJ_FALLING_BOMB, 250, 130);
  GameObject& b = g_object_pool[create_object(OBJ_FALLING_BOMB, 1000, 900, 700)];
  EXPECT_EQ(b.x, 1000 - 12);
  EXPECT_EQ(b.y, 900 - 6);
  EXPECT_EQ(b.scale, 0.1);

  // The G box spans 80/10 = 8 to 9 × 80/10 = 72 over the full height. program_wait -1 also comes
  // from the G base.
  set_size(OBJ_BEAM, 80, 1000);
  GameObject& beam = g_object_pool[create_object(OBJ_BEAM, 0, 0, 300)];
  EXPECT_EQ(beam.hit_x0, 8);
  EXPECT_EQ(beam.hit_x1, 72);
  EXPECT_EQ(beam.hit_y1, 1000);
  EXPECT_EQ(beam.program_wait, -1);

  // This row writes its layer as 1000 - Z in place of the base's 1100 - Z: 1000 - 45 = 955.
  GameObject& debris = g_object_pool[create_object(OBJ_PLAYER_DEBRIS, 0, 0, 45)];
  EXPECT_EQ(debris.layer, 955);

  // heading copies g_level at creation, and graphic none gives 0.
  g_level = 3;
  GameObject& menu = g_object_pool[create_object(OBJ_COURSE_SELECT, 5, 6, 7)];
  EXPECT_EQ(menu.heading, 3);
  EXPECT_EQ(menu.graphic, 0);
  EXPECT_EQ(menu.store_a, 320);
  EXPECT_EQ(menu.store_b, 240);
}

// Sizes come from the entry whose id is the type; the flashes draw another
// graphic but keep their own sizes.
TEST_F(Creation, SizesComeFromTheTypesEntry) {
  // The flash draws graphic 153, but its sizes come from its own entry: hit_y1 is 200/2 = 100, not
  // 500.
  set_size(153, 1000, 1000);
  set_size(OBJ_FLASH_A, 200, 100);
  GameObject& f = g_object_pool[create_object(OBJ_FLASH_A, 0, 0, 500)];
  EXPECT_EQ(f.graphic, 153);
  EXPECT_EQ(f.hit_y1, 100);

  // An empty entry gives a zero-sized hit area.
  GameObject& c = g_object_pool[create_object(OBJ_ENEMY_B, 700, 800, 500)];
  // hit_shape 1 from the E base is the circle; 0 from the G base is the box.
  EXPECT_EQ(c.hit_shape, SHAPE_CIRCLE);
  EXPECT_EQ(c.hit_x1, 0);
  EXPECT_EQ(c.hit_y1, 0);
  GameObject& g = g_object_pool[create_object(OBJ_GROUND_OBSTACLE_B, 700, 800, 500)];
  EXPECT_EQ(g.hit_shape, SHAPE_BOX);
  EXPECT_EQ(g.hit_x0, 0);
  EXPECT_EQ(g.hit_x1, 0);
  EXPECT_EQ(g.hit_y1, 0);

  // A larger image makes the circle larger by half the new width.
  set_size(OBJ_ENEMY_B, 300, 0);
  EXPECT_EQ(g_object_pool[create_object(OBJ_ENEMY_B, 0, 0, 500)].hit_y1, 150);
  set_size(OBJ_ENEMY_B, 500, 0);
  EXPECT_EQ(g_object_pool[create_object(OBJ_ENEMY_B, 0, 0, 500)].hit_y1, 250);
}

// Ids without a row: the slot comes back free, listed at depth 0, and is the
// one the next creation takes.
TEST_F(Creation, IdWithoutRowLeavesSlotFree) {
  // The ids cover 0, a negative, gaps inside 1 to 233, ids past 233 and ids on both sides of the
  // 992 to 999 range.
  for (int id : {0, -5, 2, 6, 11, 32, 42, 97, 129, 200, 206, 234, 991, 1000, 100000}) {
    clear_objects_except(-1);
    g_object_list.clear();
    // A cursor of 17 fixes which slot creation tries, so the test can check that the same slot
    // comes back.
    g_pool_cursor = 17;
    const int slot = create_object(id, 100, 200, 300);
    EXPECT_EQ(slot, 17) << id;
    EXPECT_EQ(g_object_pool[slot].type, 0) << id;
    // The slot is reset to the record defaults, with type 0, although no row applied.
    EXPECT_EQ(record_differences(g_object_pool[slot], record_defaults()), "") << id;
    ASSERT_EQ(g_object_list.size(), 1u);
    EXPECT_EQ(g_object_list[0], 17) << id;
    // The slot stays free: the next creation takes 17 again.
    EXPECT_EQ(create_object(OBJ_ENEMY_A, 0, 0, 800), 17) << id;
  }
}

TEST_F(Creation, SceneRequests) {
  struct Case { int type; int requested; bool forces_reload; };
  // OBJ_LOGO requests scene 0 and the title menu requests 1, and both set g_current_scene to -1.
  // The menu types request 1 without that, the stage controller requests 10, and the title menu
  // item and HUD change neither scene.
  const Case cases[] = {
      {OBJ_LOGO, 0, true},           {OBJ_TITLE_MENU, 1, true},     {OBJ_OPTIONS_MENU, 1, false},
      {OBJ_STAGE_CONTROLLER, 10, false}, {OBJ_COURSE_SELECT, 1, false}, {OBJ_SPELL_HISTORY, 1, false},
      {OBJ_MUSIC_ROOM, 1, false},    {OBJ_REPLAY_SELECT, 1, false}, {OBJ_LOOP_TESTER, 1, false},
      {OBJ_STAGE_SELECT, 1, false},  {OBJ_STAGE_EDITOR, 1, false},  {OBJ_VIEW_SETTINGS, 1, false},
      {OBJ_TITLE_MENU_ITEM, 55, false}, {OBJ_HUD, 55, false},
  };
  for (const Case& c : cases) {
    // Both scenes go back to 55 for each case, since a creation may change them.
    g_requested_scene = 55;
    g_current_scene = 55;
    ASSERT_GE(create_object(c.type, 0, 0, 0), 0);
    EXPECT_EQ(g_requested_scene, c.requested) << c.type;
    EXPECT_EQ(g_current_scene, c.forces_reload ? -1 : 55) << c.type;
  }
}

TEST_F(Creation, PlayerSnapshotAndSceneryController) {
  // Creating OBJ_PLAYER or OBJ_PLAYER_DYING copies the new record into g_player in full, as
  // record_differences compares every field. The inertial vehicle leaves g_player as the dying
  // player wrote it.
  g_player.type = 0;
  const int player = create_object(OBJ_PLAYER, 1280, 1920, 0);
  EXPECT_EQ(record_differences(g_player, g_object_pool[player]), "");
  const int dying = create_object(OBJ_PLAYER_DYING, 640, 960, 0);
  EXPECT_EQ(record_differences(g_player, g_object_pool[dying]), "");
  create_object(OBJ_PLAYER_VEHICLE_INERTIAL, 0, 0, 40);
  EXPECT_EQ(g_player.type, OBJ_PLAYER_DYING);

  // Creating a floor stores its slot in g_scenery_slot.
  g_scenery_slot = -1;
  const int floor = create_object(OBJ_FLOOR, 0, 0, 0);
  EXPECT_EQ(g_scenery_slot, floor);
}

TEST_F(Creation, BossesRecordTheirSlots) {
  // These types are expected to store their slot in g_boss_parts[0][0] (column 0) or [0][1]
  // (column 1), while the other column keeps its -7.
  const int column0[] = {130, 132, 135, 141, 144, 149, 161, 162, 166, 169,
                         173, 177, 183, 190, 210, 211, 213, 217, 219};
  const int column1[] = {143, 148, 153, 156};
  for (int column : {0, 1}) {
    for (int type : column == 0 ? std::vector<int>(std::begin(column0), std::end(column0))
                                : std::vector<int>(std::begin(column1), std::end(column1))) {
      g_boss_parts[0][0] = g_boss_parts[0][1] = -7;
      clear_objects_except(-1);
      g_pool_cursor = 40;
      const int slot = create_object(type, 0, 0, 800);
      EXPECT_EQ(g_boss_parts[0][column], slot) << type;
      EXPECT_EQ(g_boss_parts[0][1 - column], -7) << type;
    }
  }
  // Boss 17 and the other types leave the table alone.
  g_boss_parts[0][0] = g_boss_parts[0][1] = -7;
  for (int type : {OBJ_BOSS17, OBJ_ENEMY_A, OBJ_BOSS02_PART, OBJ_BOSS16, OBJ_BOSS19}) {
    // The pool is not cleared between these creations.
    create_object(type, 0, 0, 800);
    EXPECT_EQ(g_boss_parts[0][0], -7) << type;
    EXPECT_EQ(g_boss_parts[0][1], -7) << type;
  }
}

TEST_F(Creation, BossRings) {
  struct Case { int type; int i; int x; int depth; };
  // Boss 6 fills g_boss_parts row 62 with x values on a ring of 1600 and row 63 with depths from
  // -30 to 30. Boss 13 uses 800 and 15. Indexes 0, 15, 30 and 45 of the 60 points are quarter
  // turns, and 1385 at index 10 equals 1600 × sin 60°, truncated.
  const Case cases[] = {
      {OBJ_BOSS06, 0, 0, -30},  {OBJ_BOSS06, 10, 1385, 0}, {OBJ_BOSS06, 15, 1600, 0},
      {OBJ_BOSS06, 30, 0, 30},  {OBJ_BOSS06, 45, -1600, 0},
      {OBJ_BOSS13, 0, 0, -15},  {OBJ_BOSS13, 15, 800, 0},  {OBJ_BOSS13, 30, 0, 15},
      {OBJ_BOSS13, 45, -800, 0},
  };
  for (const Case& c : cases) {
    // Rows 62 and 63 are refilled with -7 for each case, so the last checks show the ring stops
    // after index 59.
    std::fill(&g_boss_parts[62][0], &g_boss_parts[62][0] + 2 * 64, -7);
    create_object(c.type, 0, 0, 800);
    EXPECT_EQ(g_boss_parts[62][c.i], c.x) << c.type << " " << c.i;
    if (c.i != 10) {
      EXPECT_EQ(g_boss_parts[63][c.i], c.depth) << c.type << " " << c.i;
    }
    EXPECT_NE(g_boss_parts[62][59], -7);
    EXPECT_EQ(g_boss_parts[62][60], -7);  // 60 points only
    EXPECT_EQ(g_boss_parts[63][60], -7);
  }
}

TEST_F(Creation, BeamCannonBringsItsFollower) {
  // 640 by 400 at (500, 0, 700): the row's y of 1920 - h gives 1520.
  set_size(OBJ_BEAM_CANNON, 640, 400);
  g_pool_cursor = 10;
  const int cannon = create_object(OBJ_BEAM_CANNON, 500, 0, 700);
  const GameObject& c = g_object_pool[cannon];
  EXPECT_EQ(c.y, 1520);
  EXPECT_EQ(g_boss_parts[0][0], cannon);
  const int follower = g_stage_counters[3];
  ASSERT_GE(follower, 0);
  const GameObject& f = g_object_pool[follower];
  EXPECT_EQ(f.type, OBJ_CANNON_FOLLOWER);
  // The follower stands 1464 ahead in x, 448 below in y and 10 nearer in depth than the cannon:
  // 1964, 1968 and 690.
  EXPECT_EQ(f.x, 1964);
  EXPECT_EQ(f.y, 1968);
  EXPECT_EQ(f.z, 690);
  // The follower's row writes 0, 0, 0 for these program fields, so creating the cannon replaces
  // them. shot_timer 120 comes from the row.
  EXPECT_EQ(f.program_wait, 1);
  EXPECT_EQ(f.program_pattern, 0);
  EXPECT_EQ(f.program_step, -1);
  EXPECT_EQ(f.shot_timer, 120);
  // The child is listed before its parent.
  ASSERT_EQ(g_object_list.size(), 2u);
  EXPECT_EQ(object_list_slot(g_object_list[0]), follower);
  EXPECT_EQ(object_list_slot(g_object_list[1]), cannon);

  // Without room for the follower the cannon stands alone.
  clear_objects_except(-1);
  g_stage_counters[3] = -7;
  // The one free slot goes to the cannon and none is left for the follower, so the counter entry
  // keeps its -7.
  fill_pool_leaving(1);
  EXPECT_GE(create_object(OBJ_BEAM_CANNON, 500, 0, 700), 0);
  EXPECT_EQ(g_stage_counters[3], -7);
}

TEST_F(Creation, Boss2BringsItsCompanyOnStage2) {
  g_stage = 2;
  const int boss = create_object(OBJ_BOSS02, 1000, 600, 800);
  int live = 0;
  for (const GameObject& o : g_object_pool) live += o.type != 0;
  // Four live objects: the boss, its part and two escorts.
  EXPECT_EQ(live, 4);
  EXPECT_EQ(g_boss_parts[0][0], boss);
  const int part = g_boss_parts[0][1];
  ASSERT_GE(part, 0);
  // Row 1 of g_boss_parts holds the type of the object whose slot row 0 holds in the same column.
  EXPECT_EQ(g_boss_parts[1][1], OBJ_BOSS02_PART);
  // The part sits one nearer than the boss, at 799.
  EXPECT_EQ(g_object_pool[part].z, 799);
  EXPECT_EQ(g_object_pool[part].store_c, -1);
  // The escorts in columns 2 and 3 get store_a -150 and 150. They are made as OBJ_ENEMY_D with hp
  // 20 and guard 2 in place of their row's defaults.
  const int store_a[] = {-150, 150};
  for (int column : {2, 3}) {
    const int escort = g_boss_parts[0][column];
    ASSERT_GE(escort, 0);
    EXPECT_EQ(g_boss_parts[1][column], OBJ_ENEMY_D);
    const GameObject& e = g_object_pool[escort];
    EXPECT_EQ(e.type, OBJ_ENEMY_D);
    EXPECT_EQ(e.hp, 20);
    EXPECT_EQ(e.max_hp, 20);
    EXPECT_EQ(e.guard, 2);
    EXPECT_EQ(e.store_a, store_a[column - 2]);
    EXPECT_EQ(e.program_pattern, 0);
    EXPECT_EQ(e.program_step, -1);
    EXPECT_EQ(e.program_wait, 1);
    EXPECT_EQ(e.z, 800);
  }
  // The boss is listed after its company.
  EXPECT_EQ(object_list_slot(g_object_list.back()), boss);
  // Column 4 of row 0 and column 0 of row 1 stay untouched.
  EXPECT_EQ(g_boss_parts[0][4], -7);
  EXPECT_EQ(g_boss_parts[1][0], -7);
}

TEST_F(Creation, Boss2AloneOnOtherStagesOrWithoutRoom) {
  g_stage = 3;
  const int boss = create_object(OBJ_BOSS02, 1000, 600, 800);
  EXPECT_EQ(g_boss_parts[0][0], boss);
  EXPECT_EQ(g_boss_parts[0][1], -7);
  EXPECT_EQ(g_object_list.size(), 1u);

  clear_objects_except(-1);
  g_stage = 2;
  // The two free slots hold the boss and its part. The escorts find no room, so their entries keep
  // -7.
  fill_pool_leaving(2);
  const int boss2 = create_object(OBJ_BOSS02, 1000, 600, 800);
  ASSERT_GE(boss2, 0);
  EXPECT_EQ(g_object_pool[g_boss_parts[0][1]].type, OBJ_BOSS02_PART);
  EXPECT_EQ(g_boss_parts[0][2], -7);
  EXPECT_EQ(g_boss_parts[0][3], -7);
  EXPECT_EQ(g_boss_parts[1][2], -7);
}

TEST_F(Creation, FullPoolChangesNothing) {
  g_stage = 2;
  // With no free slot, creation returns -1 and changes neither the cursor, the list, the boss
  // table nor the slot under the cursor.
  fill_pool_leaving(0);
  g_pool_cursor = 123;
  const GameObject before = g_object_pool[123];
  EXPECT_EQ(create_object(OBJ_BOSS02, 1000, 600, 800), -1);
  EXPECT_EQ(g_pool_cursor, 123);
  EXPECT_TRUE(g_object_list.empty());
  EXPECT_EQ(g_boss_parts[0][0], -7);
  EXPECT_EQ(record_differences(g_object_pool[123], before), "");
}

// Types 152 and 222 draw one random number each; nothing else draws.
TEST_F(Creation, RandomDraws) {
  g_shot_interval = 40;
  // Seeding twice lets the test draw the expected value itself and then replay the same draw
  // through creation. The summon's shot_timer is a draw bounded by g_shot_interval, plus 60, and
  // the draw count rises by exactly one.
  KitSeedRandom(99);
  const int expected_timer = KitRandom(40) + 60;
  KitSeedRandom(99);
  const uint64_t draws = KitGetRandomDrawCount();
  const int summon = create_object(OBJ_BOSS06_SUMMON, 0, 0, 800);
  EXPECT_EQ(g_object_pool[summon].shot_timer, expected_timer);
  EXPECT_EQ(KitGetRandomDrawCount(), draws + 1);

  KitSeedRandom(5);
  // The gun's age is KitRandom(59) + 1, asserted to lie within 1 to 60.
  const int expected_age = KitRandom(59) + 1;
  KitSeedRandom(5);
  const int gun = create_object(OBJ_BOSS_GUN, 0, 0, 800);
  EXPECT_EQ(g_object_pool[gun].age, expected_age);
  EXPECT_GE(expected_age, 1);
  EXPECT_LE(expected_age, 60);

  const uint64_t before = KitGetRandomDrawCount();
  // Every other row, each created on an empty pool, must make no draw at all.
  for (const TypeDefaults& row : g_type_defaults) {
    if (row.type == OBJ_BOSS06_SUMMON || row.type == OBJ_BOSS_GUN) continue;
    clear_objects_except(-1);
    create_object(row.type, 0, 0, 800);
  }
  EXPECT_EQ(KitGetRandomDrawCount(), before);
}

TEST_F(Creation, HudTakesTheTopScoreOfTheLevel) {
  // Level 2 reads the first entry of g_rank_scores[2]; the second entry holds 1, so reading it
  // would show.
  g_rank_scores[2][0] = 123456;
  g_rank_scores[2][1] = 1;
  g_level = 2;
  EXPECT_EQ(g_object_pool[create_object(OBJ_HUD, 0, 0, 0)].score_value, 123456);
  // A level outside the table has no ranking to read.
  for (int level : {-1, 4, 1000}) {
    g_level = level;
    EXPECT_EQ(g_object_pool[create_object(OBJ_HUD, 0, 0, 0)].score_value, 0) << level;
  }
  // The rank table is global, so these entries go back to 0.
  g_rank_scores[2][0] = g_rank_scores[2][1] = 0;
}

}  // namespace
