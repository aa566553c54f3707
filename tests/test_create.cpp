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
#include <cstring>
#include <vector>
#include <cmath>
#include <map>
#include <set>
#include <string>

namespace {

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

class Creation : public ::testing::Test {
 protected:
  void SetUp() override {
    build_angle_tables();
    clear_objects_except(-1);
    g_object_list.clear();
    std::fill(&g_boss_parts[0][0], &g_boss_parts[0][0] + 64 * 64, -7);
    std::fill(std::begin(g_stage_counters.entries), std::end(g_stage_counters.entries), -7);
    std::fill(std::begin(g_graphics), std::end(g_graphics), GraphicEntry{});
    g_stage = 1;
    g_level = 1;
    g_shot_interval = 40;
    g_requested_scene = 55;
    g_current_scene = 55;
    KitSeedRandom(1234);
  }
  void TearDown() override {
    clear_objects_except(-1);
    g_object_list.clear();
    std::fill(std::begin(g_graphics), std::end(g_graphics), GraphicEntry{});
  }
  // Leaves exactly n slots free (the last n).
  static void fill_pool_leaving(int n) {
    for (int i = 0; i < OBJECT_POOL_SIZE - n; ++i) g_object_pool[i].type = 999;
    g_pool_cursor = 0;
  }
  static void set_size(int id, int w, int h) {
    g_graphics[id].width = w;
    g_graphics[id].height = h;
  }
};

// The record's own defaults, written out from the field table.
GameObject spec_default_record() {
  GameObject o;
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
  std::memset(static_cast<void*>(&o), 0x5A, sizeof o);
  init_game_object(o);
  EXPECT_EQ(record_differences(o, spec_default_record()), "");
}

// The table itself: one row per creatable id, the bases in their numbers, and
// no row for the ids that have routines but cannot be created.
TEST(TypeDefaultsTable, RowsAndBases) {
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
    const bool no_row = id == 2 || id == 6 || (id >= 10 && id <= 12) || (id >= 14 && id <= 16) ||
                        (id >= 22 && id <= 24) || (id >= 30 && id <= 32) ||
                        (id >= 42 && id <= 44) || (id >= 50 && id <= 97) || id == 129 ||
                        (id >= 198 && id <= 200) || (id >= 206 && id <= 209);
    EXPECT_EQ(ids.count(id) == 0, no_row) << id;
  }
  for (int id = 992; id <= 999; ++id) EXPECT_EQ(ids.count(id), 1u) << id;
}

// The test's own reading of a row: the bases as written, then the columns,
// then the other fields.
int eval(const DefaultValue& v, int X, int Y, int Z, int w, int h, const GraphicEntry& g) {
  long long sum = v.constant;
  for (int i = 0; i < v.term_count; ++i) {
    const DefaultTerm& t = v.terms[i];
    long long s = 0;
    switch (t.source) {
      case SRC_X: s = X; break;
      case SRC_Y: s = Y; break;
      case SRC_Z: s = Z; break;
      case SRC_W: s = w; break;
      case SRC_H: s = h; break;
      case SRC_D: s = static_cast<long long>(std::sqrt(double(w / 2) * (w / 2) + double(h) * h)); break;
      case SRC_BOX_LEFT: s = g.box_left; break;
      case SRC_BOX_TOP: s = g.box_top; break;
      case SRC_BOX_RIGHT: s = g.box_right; break;
      case SRC_BOX_BOTTOM: s = g.box_bottom; break;
      case SRC_FOCAL: s = g_focal_depth; break;
      case SRC_FAR: s = g_far_clip; break;
      case SRC_LEVEL: s = g_level; break;
      case SRC_COLOUR_BLACK: s = g_colour_black; break;
      case SRC_COLOUR_WHITE: s = g_colour_white; break;
    }
    sum += s * t.mul / t.div * t.post;
  }
  return static_cast<int>(sum);
}

GameObject expected_object(const TypeDefaults& row, int X, int Y, int Z) {
  const GraphicEntry g = row.type < GRAPHIC_COUNT ? g_graphics[row.type] : GraphicEntry{};
  const int w = g.width, h = g.height;
  const int d = static_cast<int>(std::sqrt(double(w / 2) * (w / 2) + double(h) * h));
  GameObject o = spec_default_record();
  o.type = row.type;
  o.graphic = row.graphic == GRAPHIC_OF_TYPE ? row.type : row.graphic;
  switch (row.base) {
    case BASE_E:
      o.x = X; o.y = Y; o.z = Z; o.age = 1; o.speed = 1; o.accel = 0; o.layer = 1100 - Z;
      o.hit_shape = 1; o.hit_x0 = w / 2; o.hit_y0 = h / 2; o.hit_x1 = d / 2; o.hit_y1 = w / 2;
      o.program_wait = 1; o.program_pattern = 1; o.program_step = -1; o.shot_timer = -1;
      o.wait_cond = 0;
      break;
    case BASE_G:
      o.x = X; o.y = Y; o.z = Z; o.age = 1; o.speed = 0; o.accel = 0; o.layer = 1100 - Z;
      o.hit_x0 = w / 10; o.hit_y0 = 0; o.hit_x1 = 9 * w / 10; o.hit_y1 = h; o.shot_timer = -1;
      o.program_wait = -1; o.wait_cond = 0;
      break;
    case BASE_F:
      o.x = X; o.y = Y; o.z = Z; o.age = 1; o.speed = 0; o.accel = 0; o.layer = 1100 - Z;
      o.wait_cond = 0;
      break;
    case BASE_V:
      o.x = X; o.y = Y; o.z = Z; o.age = 1; o.speed = 48; o.accel = 0; o.layer = 1100 - Z;
      o.shot_timer = -1; o.program_wait = -1; o.wait_cond = 0;
      break;
    case BASE_R:
      o.x = X; o.y = Y; o.age = 1; o.speed = 48; o.accel = 0; o.layer = 1900; o.hit_shape = 1;
      o.hit_x0 = -80; o.hit_y0 = -80; o.hit_x1 = 80; o.hit_y1 = 80;
      break;
    case BASE_S:
      o.age = 1;
      break;
  }
  o.collision_class = row.collision_class;
  o.guard = row.guard;
  o.hp = o.max_hp = row.hp;
  o.score_value = row.score_value;
  o.shot_type = row.shot_type;
  o.guard_sound = row.sounds[0];
  o.damage_sound = row.sounds[1];
  o.spawn_sound = row.sounds[2];
  o.shot_sound = row.sounds[3];
  o.anim_frames = row.anim.frames;
  o.anim_period = row.anim.period;
  o.anim_loop = row.anim.loop;
  o.anim_base = row.anim.base;
  o.no_ground_clamp = row.no_ground_clamp;
  o.scale = row.scale;
  for (const DefaultField& f : row.other) {
    if (!f.field) break;
    o.*(f.field) = eval(f.value, X, Y, Z, w, h, g);
  }
  return o;
}

// Every creatable type, created on an otherwise quiet stage, against its row.
// Sizes differ per id and odd widths show where halves are truncated.
TEST_F(Creation, EveryTypeGetsItsRow) {
  for (int id = 0; id < GRAPHIC_COUNT; ++id) {
    GraphicEntry& g = g_graphics[id];
    g.width = 8 * (20 + id % 37) + 3;
    g.height = 8 * (10 + id % 23) + 5;
    g.box_left = -id;
    g.box_top = -2 * id;
    g.box_right = id + 11;
    g.box_bottom = 2 * id + 13;
  }
  g_level = 2;
  g_colour_black = 0x010000;
  g_colour_white = 0xFFFFFF;
  const int X = 1003, Y = 517, Z = 611;
  for (const TypeDefaults& row : g_type_defaults) {
    clear_objects_except(-1);
    const int slot = create_object(row.type, X, Y, Z);
    ASSERT_GE(slot, 0) << row.type;
    GameObject want = expected_object(row, X, Y, Z);
    // Values the side effects draw or look up.
    if (row.type == OBJ_BOSS06_SUMMON || row.type == OBJ_BOSS_GUN || row.type == OBJ_HUD) {
      want.shot_timer = g_object_pool[slot].shot_timer;
      want.age = g_object_pool[slot].age;
      want.score_value = g_object_pool[slot].score_value;
    }
    EXPECT_EQ(record_differences(g_object_pool[slot], want), "") << "type " << row.type;
  }
  g_colour_black = 0;
  g_colour_white = 0;
}

// Worked values for a few rows, with literal numbers.
TEST_F(Creation, WorkedRows) {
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
  EXPECT_EQ(g_object_list.back(), 52428800 + slot);

  set_size(OBJ_EXPLOSION, 99 * 8, 63 * 8 + 1);
  GameObject& e = g_object_pool[create_object(OBJ_EXPLOSION, 1000, 500, 400)];
  EXPECT_EQ(e.x, 1000 - 396);
  EXPECT_EQ(e.y, 500 - 252);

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

  set_size(OBJ_FALLING_BOMB, 250, 130);
  GameObject& b = g_object_pool[create_object(OBJ_FALLING_BOMB, 1000, 900, 700)];
  EXPECT_EQ(b.x, 1000 - 12);
  EXPECT_EQ(b.y, 900 - 6);
  EXPECT_EQ(b.scale, 0.1);

  set_size(OBJ_BEAM, 80, 1000);
  GameObject& beam = g_object_pool[create_object(OBJ_BEAM, 0, 0, 300)];
  EXPECT_EQ(beam.hit_x0, 8);
  EXPECT_EQ(beam.hit_x1, 72);
  EXPECT_EQ(beam.hit_y1, 1000);
  EXPECT_EQ(beam.program_wait, -1);

  GameObject& debris = g_object_pool[create_object(OBJ_PLAYER_DEBRIS, 0, 0, 45)];
  EXPECT_EQ(debris.layer, 955);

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
  set_size(153, 1000, 1000);
  set_size(OBJ_FLASH_A, 200, 100);
  GameObject& f = g_object_pool[create_object(OBJ_FLASH_A, 0, 0, 500)];
  EXPECT_EQ(f.graphic, 153);
  EXPECT_EQ(f.hit_y1, 100);

  // An empty entry gives a zero-sized hit area.
  GameObject& c = g_object_pool[create_object(OBJ_ENEMY_B, 700, 800, 500)];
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
  for (int id : {0, -5, 2, 6, 11, 32, 42, 97, 129, 200, 206, 234, 991, 1000, 100000}) {
    clear_objects_except(-1);
    g_object_list.clear();
    g_pool_cursor = 17;
    const int slot = create_object(id, 100, 200, 300);
    EXPECT_EQ(slot, 17) << id;
    EXPECT_EQ(g_object_pool[slot].type, 0) << id;
    EXPECT_EQ(record_differences(g_object_pool[slot], spec_default_record()), "") << id;
    ASSERT_EQ(g_object_list.size(), 1u);
    EXPECT_EQ(g_object_list[0], 17) << id;
    EXPECT_EQ(create_object(OBJ_ENEMY_A, 0, 0, 800), 17) << id;
  }
}

TEST_F(Creation, SceneRequests) {
  struct Case { int type; int requested; bool forces_reload; };
  const Case cases[] = {
      {OBJ_LOGO, 0, true},           {OBJ_TITLE_MENU, 1, true},     {OBJ_OPTIONS_MENU, 1, false},
      {OBJ_STAGE_CONTROLLER, 10, false}, {OBJ_COURSE_SELECT, 1, false}, {OBJ_SPELL_HISTORY, 1, false},
      {OBJ_MUSIC_ROOM, 1, false},    {OBJ_REPLAY_SELECT, 1, false}, {OBJ_LOOP_TESTER, 1, false},
      {OBJ_STAGE_SELECT, 1, false},  {OBJ_STAGE_EDITOR, 1, false},  {OBJ_VIEW_SETTINGS, 1, false},
      {OBJ_TITLE_MENU_ITEM, 55, false}, {OBJ_HUD, 55, false},
  };
  for (const Case& c : cases) {
    g_requested_scene = 55;
    g_current_scene = 55;
    ASSERT_GE(create_object(c.type, 0, 0, 0), 0);
    EXPECT_EQ(g_requested_scene, c.requested) << c.type;
    EXPECT_EQ(g_current_scene, c.forces_reload ? -1 : 55) << c.type;
  }
}

TEST_F(Creation, PlayerSnapshotAndSceneryController) {
  g_player.type = 0;
  const int player = create_object(OBJ_PLAYER, 1280, 1920, 0);
  EXPECT_EQ(record_differences(g_player, g_object_pool[player]), "");
  const int dying = create_object(OBJ_PLAYER_DYING, 640, 960, 0);
  EXPECT_EQ(record_differences(g_player, g_object_pool[dying]), "");
  create_object(OBJ_PLAYER_VEHICLE_INERTIAL, 0, 0, 40);
  EXPECT_EQ(g_player.type, OBJ_PLAYER_DYING);

  g_scenery_slot = -1;
  const int floor = create_object(OBJ_FLOOR, 0, 0, 0);
  EXPECT_EQ(g_scenery_slot, floor);
}

TEST_F(Creation, BossesRecordTheirSlots) {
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
    create_object(type, 0, 0, 800);
    EXPECT_EQ(g_boss_parts[0][0], -7) << type;
    EXPECT_EQ(g_boss_parts[0][1], -7) << type;
  }
}

TEST_F(Creation, BossRings) {
  struct Case { int type; int i; int x; int depth; };
  const Case cases[] = {
      {OBJ_BOSS06, 0, 0, -30},  {OBJ_BOSS06, 10, 1385, 0}, {OBJ_BOSS06, 15, 1600, 0},
      {OBJ_BOSS06, 30, 0, 30},  {OBJ_BOSS06, 45, -1600, 0},
      {OBJ_BOSS13, 0, 0, -15},  {OBJ_BOSS13, 15, 800, 0},  {OBJ_BOSS13, 30, 0, 15},
      {OBJ_BOSS13, 45, -800, 0},
  };
  for (const Case& c : cases) {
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
  EXPECT_EQ(f.x, 1964);
  EXPECT_EQ(f.y, 1968);
  EXPECT_EQ(f.z, 690);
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
  fill_pool_leaving(1);
  EXPECT_GE(create_object(OBJ_BEAM_CANNON, 500, 0, 700), 0);
  EXPECT_EQ(g_stage_counters[3], -7);
}

TEST_F(Creation, Boss2BringsItsCompanyOnStage2) {
  g_stage = 2;
  const int boss = create_object(OBJ_BOSS02, 1000, 600, 800);
  int live = 0;
  for (const GameObject& o : g_object_pool) live += o.type != 0;
  EXPECT_EQ(live, 4);
  EXPECT_EQ(g_boss_parts[0][0], boss);
  const int part = g_boss_parts[0][1];
  ASSERT_GE(part, 0);
  EXPECT_EQ(g_boss_parts[1][1], OBJ_BOSS02_PART);
  EXPECT_EQ(g_object_pool[part].z, 799);
  EXPECT_EQ(g_object_pool[part].store_c, -1);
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
  EXPECT_EQ(object_list_slot(g_object_list.back()), boss);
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
  KitSeedRandom(99);
  const int expected_timer = KitRandom(40) + 60;
  KitSeedRandom(99);
  const uint64_t draws = KitGetRandomDrawCount();
  const int summon = create_object(OBJ_BOSS06_SUMMON, 0, 0, 800);
  EXPECT_EQ(g_object_pool[summon].shot_timer, expected_timer);
  EXPECT_EQ(KitGetRandomDrawCount(), draws + 1);

  KitSeedRandom(5);
  const int expected_age = KitRandom(59) + 1;
  KitSeedRandom(5);
  const int gun = create_object(OBJ_BOSS_GUN, 0, 0, 800);
  EXPECT_EQ(g_object_pool[gun].age, expected_age);
  EXPECT_GE(expected_age, 1);
  EXPECT_LE(expected_age, 60);

  const uint64_t before = KitGetRandomDrawCount();
  for (const TypeDefaults& row : g_type_defaults) {
    if (row.type == OBJ_BOSS06_SUMMON || row.type == OBJ_BOSS_GUN) continue;
    clear_objects_except(-1);
    create_object(row.type, 0, 0, 800);
  }
  EXPECT_EQ(KitGetRandomDrawCount(), before);
}

TEST_F(Creation, HudTakesTheTopScoreOfTheLevel) {
  g_rank_scores[2][0] = 123456;
  g_rank_scores[2][1] = 1;
  g_level = 2;
  EXPECT_EQ(g_object_pool[create_object(OBJ_HUD, 0, 0, 0)].score_value, 123456);
  // A level outside the table has no ranking to read.
  for (int level : {-1, 4, 1000}) {
    g_level = level;
    EXPECT_EQ(g_object_pool[create_object(OBJ_HUD, 0, 0, 0)].score_value, 0) << level;
  }
  g_rank_scores[2][0] = g_rank_scores[2][1] = 0;
}

}  // namespace
