#include "objects/create.h"

#include "frame/game_state.h"
#include "frame/graphics.h"
#include "frame/main_loop.h"
#include "frame/math.h"
#include "kit/kit_clock.h"
#include "objects/object.h"
#include "objects/type_defaults.h"

namespace {

// Rows 62 and 63 of the boss part table: a ring of 60 points in 6-degree
// steps, x offsets of half-width 8a and depth offsets of half-depth b.
void fill_boss_ring(int a, int b) {
  for (int i = 0; i < 60; ++i) {
    g_boss_parts[62][i] = static_cast<int>(g_sin[6 * i] * (8 * a));
    g_boss_parts[63][i] = static_cast<int>(-g_cos[6 * i] * b);
  }
}

// Boss 2 brings its part and two escorts along, but only on stage 2.
void create_boss2_company(const GameObject& boss) {
  const int x = boss.x, y = boss.y, z = boss.z;
  const int part = create_object(OBJ_BOSS02_PART, x, y, z - 1);
  if (part >= 0) {
    GameObject& p = g_object_pool[part];
    g_boss_parts[0][1] = part;
    g_boss_parts[1][1] = p.type;
    p.store_a = 0;
    p.store_b = 0;
    p.store_c = -1;
  }
  int column = 2;
  for (int store_a : {-150, 150}) {
    const int escort = create_object(OBJ_ENEMY_D, x, y, z);
    if (escort < 0) continue;
    GameObject& e = g_object_pool[escort];
    g_boss_parts[0][column] = escort;
    g_boss_parts[1][column] = e.type;
    e.hp = 20;
    e.max_hp = 20;
    e.guard = 2;
    e.store_a = store_a;
    e.store_b = 0;
    e.store_c = 0;
    e.program_pattern = 0;
    e.program_step = -1;
    e.program_wait = 1;
    ++column;
  }
}

// The beam cannon's follower stands level with its muzzle.
void create_cannon_follower(const GameObject& cannon) {
  const int h = g_graphics[OBJ_BEAM_CANNON].height;
  const int follower =
      create_object(OBJ_CANNON_FOLLOWER, cannon.x + 1464, 2368 - h, cannon.z - 10);
  if (follower < 0) return;
  GameObject& f = g_object_pool[follower];
  f.program_wait = 1;
  f.program_pattern = 0;
  f.program_step = -1;
  g_stage_counters[3] = follower;
}

int ranking_top_score() {
  // The level comes from settings and replays; outside the table it has no
  // ranking to read.
  if (g_level < 0 || g_level >= RANK_LEVELS) return 0;
  return g_rank_scores[g_level][0];
}

// What some types do to the rest of the game when they come into being, in
// this order. The object's own fields are set before.
void run_creation_side_effects(int slot) {
  GameObject& o = g_object_pool[slot];
  switch (o.type) {
    case OBJ_LOGO:
      // Forces the logo images to load even when they are resident.
      g_requested_scene = SCENE_LOGO;
      g_current_scene = SCENE_NONE;
      break;
    case OBJ_TITLE_MENU:
      g_requested_scene = SCENE_TITLE;
      g_current_scene = SCENE_NONE;
      break;
    case OBJ_OPTIONS_MENU:
    case OBJ_COURSE_SELECT:
    case OBJ_SPELL_HISTORY:
    case OBJ_MUSIC_ROOM:
    case OBJ_REPLAY_SELECT:
    case OBJ_LOOP_TESTER:
    case OBJ_STAGE_SELECT:
    case OBJ_STAGE_EDITOR:
    case OBJ_VIEW_SETTINGS:
      g_requested_scene = SCENE_TITLE;
      break;
    case OBJ_STAGE_CONTROLLER:
      g_requested_scene = 10;
      break;
    case OBJ_PLAYER:
    case OBJ_PLAYER_DYING:
      g_player = o;
      break;
    case OBJ_FLOOR:
      g_scenery_slot = slot;
      break;
    case OBJ_BEAM_CANNON:
      g_boss_parts[0][0] = slot;
      create_cannon_follower(o);
      break;
    case OBJ_BOSS02:
      g_boss_parts[0][0] = slot;
      if (g_stage == 2) create_boss2_company(o);
      break;
    case OBJ_BOSS03:
    case OBJ_BOSS04:
    case OBJ_BOSS05_OPTION_ANCHOR:
    case OBJ_BOSS06_FIRST_FORM:
    case OBJ_BOSS09:
    case OBJ_BOSS10:
    case OBJ_BOSS11:
    case OBJ_BOSS12:
    case OBJ_BOSS14:
    case OBJ_BOSS15:
    case OBJ_BOSS18:
    case OBJ_BOSS20:
    case OBJ_BOSS21:
    case OBJ_ENEMY_ARMORED:
    case OBJ_BOSS22:
    case OBJ_BOSS23:
      g_boss_parts[0][0] = slot;
      break;
    case OBJ_BOSS13:
      g_boss_parts[0][0] = slot;
      fill_boss_ring(100, 15);
      break;
    case OBJ_BOSS05:
    case OBJ_BOSS07:
    case OBJ_BOSS08:
      g_boss_parts[0][1] = slot;
      break;
    case OBJ_BOSS06:
      g_boss_parts[0][1] = slot;
      fill_boss_ring(200, 30);
      break;
    case OBJ_BOSS06_SUMMON:
      o.shot_timer = KitRandom(g_shot_interval) + 60;
      break;
    case OBJ_BOSS_GUN:
      o.age = KitRandom(59) + 1;
      break;
    case OBJ_HUD:
      o.score_value = ranking_top_score();
      break;
    default:
      // Every other type has no side effect on creation.
      break;
  }
}

}  // namespace

int create_object(int type, int x, int y, int z) {
  const int slot = find_free_object();
  if (slot < 0) return -1;
  GameObject& o = g_object_pool[slot];
  init_game_object(o);
  // An id without a row leaves the slot free (type 0) but still lists and
  // returns it: callers that create a type read from a field get a harmless
  // slot back, which the next creation resets.
  if (const TypeDefaults* row = find_type_defaults(type)) {
    apply_type_defaults(o, *row, default_inputs(type, x, y, z));
    run_creation_side_effects(slot);
  }
  // Children are listed before their parent.
  g_object_list.push_back(object_list_key(o.z, slot));
  return slot;
}
