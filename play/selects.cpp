// The course select after the logo and the stage selects of the title menu,
// with what every menu screen shares: the background floor's colour change,
// the cursor and the way back to the title.
#include "frame/build_settings.h"
#include "frame/game_state.h"
#include "frame/input.h"
#include "frame/main_loop.h"
#include "frame/reset.h"
#include "frame/settings.h"
#include "frame/sound.h"
#include "kit/kit_clock.h"
#include "objects/object.h"
#include "play/scenes.h"

namespace {

constexpr int kCourses = 4;

// A stage select's rows: stage numbers, then the leave row.
struct StageList {
  int count;
  int stages[27];
};

const StageList kCourse0List = {18, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}};
const StageList kCourse1List = {5, {21, 22, 23, 24, 25}};
const StageList kCourse2List = {
    25, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 21, 22, 23, 24, 25, 26, 27}};
const StageList kDebugList = {
    27, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 98, 99, 21, 22, 23, 24,
         25, 26, 27}};

bool stage_open(int stage) {
  if (stage < 1 || stage > STAGE_SLOTS) return false;
  return g_stage_clears[stage - 1] >= 0;
}

void clear_unheld_latches() {
  if (!(g_buttons & BTN_SHOT)) g_latch_fire = 0;
  if (!(g_buttons & (BTN_LEFT | BTN_RIGHT))) g_latch_horizontal = 0;
}

int run_stage_select(int slot, const StageList& list, bool developer) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return 0;
  GameObject& o = g_object_pool[slot];
  fade_menu_floor(o.age);
  const int leave_row = list.count;
  move_menu_cursor(&o.y, leave_row);
  // A stray cursor (the screen's own field) is brought back on the list.
  if (o.y < 0 || o.y > leave_row) o.y = leave_row;

  const int buttons = g_buttons;
  if (o.y < leave_row && (buttons & BTN_SHOT) && g_latch_fire == 0) {
    g_latch_fire = 1;
    const int stage = list.stages[o.y];
    const bool unlocked = developer && (stage == 98 || stage == 99);
    if (unlocked || stage_open(stage)) {
      g_stage = stage;
      start_stage(0, 1);  // frees every object, this screen included
      if (developer && stage == 99 && g_course == 0 && g_stage_controller_slot >= 0 &&
          g_stage_controller_slot < OBJECT_POOL_SIZE &&
          g_object_pool[g_stage_controller_slot].type == OBJ_STAGE_CONTROLLER)
        g_object_pool[g_stage_controller_slot].mirrored = 1;  // the ending's other variant
      wait_input_release();
      g_replay_state = REPLAY_START_RECORDING;
      return 0;
    }
    play_se(SE_REFUSE);
  }
  if ((o.y == leave_row && (buttons & BTN_SHOT)) || (buttons & BTN_SHOT2)) {
    leave_sub_screen(slot);
    return -1;
  }
  clear_unheld_latches();
  return 0;
}

}  // namespace

void fade_menu_floor(int age) {
  if (age % 60 != 0) return;
  if (g_scenery_slot >= 0 && g_scenery_slot < OBJECT_POOL_SIZE &&
      g_object_pool[g_scenery_slot].type == OBJ_FLOOR)
    g_object_pool[g_scenery_slot].var_b = 3;
  for (int& c : g_floor_rgb_target) c = KitRandom(255);
}

void leave_sub_screen(int slot) {
  clear_objects_except(slot);
  return_to_title(1);
  g_object_pool[slot].type = 0;
  save_config();
}

int move_menu_cursor(int* cursor, int last) {
  const int buttons = g_buttons;
  if (!(buttons & (BTN_UP | BTN_DOWN))) {
    g_latch_vertical = 0;
    return 0;
  }
  if (g_latch_vertical) return 0;
  g_latch_vertical = 1;
  if (buttons & BTN_UP) {
    *cursor = *cursor <= 0 ? last : *cursor - 1;
  } else {
    *cursor = *cursor >= last ? 0 : *cursor + 1;
  }
  play_se(SE_CURSOR);
  return 1;
}

int update_course_select(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return 0;
  GameObject& o = g_object_pool[slot];
  fade_menu_floor(o.age);
  int course = g_course;
  if (move_menu_cursor(&course, kCourses - 1)) g_course = course;
  // A stray value comes back the way a step would bring it.
  if (g_course < 0) g_course = kCourses - 1;
  if (g_course >= kCourses) g_course = 0;
  if (g_buttons & (BTN_SHOT | BTN_SHOT2)) {
    clear_objects_except(slot);
    return_to_title(0);
    o.type = 0;  // the course lives until the program ends; it is not saved
    return 0;
  }
  clear_unheld_latches();
  return 0;
}

int update_stage_select_course0(int slot) { return run_stage_select(slot, kCourse0List, false); }
int update_stage_select_course1(int slot) { return run_stage_select(slot, kCourse1List, false); }
int update_stage_select_course2(int slot) { return run_stage_select(slot, kCourse2List, false); }
int update_stage_select_debug(int slot) {
  // Without the switch the developer list is never offered.
  return run_stage_select(slot, kDebugList, g_developer_switch != 0);
}
