// The developer's stage editor: edits the spawn table, keeps copies of it in
// the working directory and plays it in a loop behind the editing.
#include <algorithm>

#include "frame/game_state.h"
#include "frame/input.h"
#include "frame/main_loop.h"
#include "frame/replay_files.h"
#include "frame/reset.h"
#include "frame/scene.h"
#include "frame/sound.h"
#include "kit/kit_clock.h"
#include "kit/kit_input.h"
#include "objects/object.h"
#include "play/scenes.h"
#include "play/stage_control.h"
#include "stages/stage_events.h"

namespace {

// The editor's mode lives in the object's var_a; any value other than 1 or 2 runs the menu.
enum EditorMode { MODE_MENU = 0, MODE_ROWS = 1, MODE_PLACING = 2 };
// Menu rows in order of the cursor in the object's y; a cursor outside 0..4 is put back on
// ED_LEAVE.
enum EditorRow { ED_STAGE = 0, ED_SAVE = 1, ED_LOAD = 2, ED_CODE = 3, ED_LEAVE = 4 };

constexpr int kLastRow = SPAWN_ROWS - 1;
// A held movement key acts in its first frame, then waits: the counter rises one per frame, so the
// second move comes in the 62nd held frame (before = 61) and then one comes every frame.
constexpr int kRepeatAfter = 60;

bool key(int code) { return g_key_state[code] != 0; }
bool left_shift() { return key(KEY_LSHIFT); }
bool right_shift() { return key(KEY_RSHIFT); }

int clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// Waiting for release keeps the press that made a choice from being read again by the next mode.
void beep_and_wait() {
  play_se(SE_BEAM);
  wait_input_release();
}

// A developer button (logical 2, 6, 7) once per press, on its own latch.
bool dev_pressed(int logical, int* latch) {
  // A logical button with no mapping (bit 0) reads as released and clears its latch.
  const int bit = button_map(logical);
  if (bit == 0 || !(g_buttons & bit)) {
    *latch = 0;
    return false;
  }
  if (*latch) return false;
  *latch = 1;
  return true;
}

// Frees everything that takes part in the hit tests, so a looping preview does not pile up enemies
// and bullets from earlier passes.
void free_field_objects() {
  for (GameObject& o : g_object_pool)
    if (o.type != 0 && o.collision_class != 0) o.type = 0;
}

void run_menu(int slot, GameObject& o) {
  move_menu_cursor(&o.y, ED_LEAVE);
  if (o.y < 0 || o.y > ED_LEAVE) o.y = ED_LEAVE;
  const int buttons = g_buttons;
  int step = 0;
  // Left and right step once per press; left shift makes the step 10.
  if (buttons & (BTN_LEFT | BTN_RIGHT)) {
    if (g_latch_horizontal == 0) {
      g_latch_horizontal = 1;
      step = (buttons & BTN_LEFT) ? -1 : 1;
      if (left_shift()) step *= 10;
    }
  } else {
    g_latch_horizontal = 0;
  }
  switch (o.y) {
    case ED_STAGE:
      if (step != 0) {
        // For example, stage 25 plus a shifted step of 10 stays at 27.
        g_stage = clamp(g_stage + step, 1, 27);
        g_requested_scene = g_stage + 9;
      }
      break;
    case ED_SAVE:
      if (buttons & BTN_SHOT) {
        save_spawn_table_file(g_stage);
        beep_and_wait();
      }
      break;
    case ED_LOAD:
      if (buttons & BTN_SHOT) {
        load_spawn_table_file(g_stage);
        beep_and_wait();
      }
      break;
    case ED_CODE:
      // The code is the event number written into rows, 0..100; code 0 erases rows when they are
      // placed or filled.
      if (step != 0) o.x = clamp(o.x + step, 0, 100);
      if (buttons & BTN_SHOT) {
        o.var_a = MODE_ROWS;
        beep_and_wait();
      }
      break;
    case ED_LEAVE:
      if (buttons & BTN_SHOT) {
        clear_objects_except(slot);
        return_to_title(1);
        // Freeing its own slot makes update_stage_editor return -1 after this frame.
        o.type = 0;  // nothing is saved
      }
      break;
  }
}

// Writes the code into the 5 or 50 rows of a series from R; a row takes it
// when it is empty or the code is 0.
void fill_series(const GameObject& o, int count, bool at_cursor) {
  for (int k = 0; k < count; ++k) {
    // Series rows are 20 apart: R = 10 with count 5 fills rows 10, 30, 50, 70 and 90; rows past
    // the table's end are skipped.
    const int r = o.store_c + 20 * k;
    if (r > kLastRow) continue;
    SpawnRow& row = g_spawn_table[r];
    // A nonzero code fills only empty rows, while code 0 overwrites filled ones, which clears a
    // series.
    if (row.event != 0 && o.x != 0) continue;
    if (at_cursor) {
      row = {o.x, o.store_a, o.store_b};
    } else {
      const int x = KitRandom(1919) - 640;
      const int y = KitRandom(1439) - 480;
      row = {o.x, x, y};
    }
  }
}

void run_row_editing(GameObject& o) {
  static const int kRepeatKeys[] = {KEY_BACK, KEY_HOME, KEY_END, KEY_INSERT, KEY_DELETE,
                                    KEY_SPACE, KEY_PRIOR, KEY_NEXT};
  bool held = (g_buttons & (BTN_UP | BTN_DOWN)) != 0;
  for (int k : kRepeatKeys) held = held || key(k);
  int& counter = g_latch_vertical;
  if (!held) counter = 0;
  const int before = counter;
  // Each action raises the counter, and only one action happens in a frame:
  // a key held with another (a page key with up, say) does not act twice.
  auto moving = [&] { return counter == before && (before == 0 || before > kRepeatAfter); };
  auto once = [&] { return counter == before && before == 0; };
  // The row cursor is kept in store_c, so it survives leaving and re-entering this mode.
  int& r = o.store_c;
  r = clamp(r, 0, kLastRow);

  auto move_by = [&](int delta) {
    r = clamp(r + delta, 0, kLastRow);
    play_se(SE_CURSOR);
    ++counter;
  };
  if (key(KEY_PRIOR) && moving()) move_by(20);
  if (key(KEY_NEXT) && moving()) move_by(-20);
  // Up with left shift moves 100 rows, with right shift 1000, and with both 1099.
  const int extra = (left_shift() ? 99 : 0) + (right_shift() ? 999 : 0);
  if ((g_buttons & BTN_UP) && moving()) move_by(1 + extra);
  if ((g_buttons & BTN_DOWN) && moving()) move_by(-1 - extra);
  // Up raises the row number, so End goes to row 0 and Home to the last row.
  if (key(KEY_END) && once()) {
    r = 0;
    ++counter;
  }
  if (key(KEY_HOME) && once()) {
    r = kLastRow;
    ++counter;
  }
  if (key(KEY_INSERT) && once()) {
    // Insert opens an empty row at the cursor; every row below moves down one and the last row is
    // lost.
    std::copy_backward(g_spawn_table + r, g_spawn_table + kLastRow, g_spawn_table + SPAWN_ROWS);
    g_spawn_table[r] = {0, 0, 0};
    play_se(SE_CURSOR);
    ++counter;
  }
  if (key(KEY_BACK) && once()) {
    // Backspace removes the cursor's row, pulls the rest up and empties the last row.
    std::copy(g_spawn_table + r + 1, g_spawn_table + SPAWN_ROWS, g_spawn_table + r);
    g_spawn_table[kLastRow] = {0, 0, 0};
    play_se(SE_CURSOR);
    ++counter;
  }
  if (key(KEY_DELETE) && once()) {
    const int count = right_shift() ? 1000 : left_shift() ? 100 : 1;
    for (int k = r; k < r + count && k <= kLastRow; ++k) g_spawn_table[k] = {0, 0, 0};
    play_se(SE_CURSOR);
    ++counter;
  }
  if (key(KEY_SPACE) && once()) {
    const bool ctrl = key(KEY_LCONTROL) || key(KEY_RCONTROL);
    const int series = right_shift() ? 50 : left_shift() ? 5 : 0;
    // Space alone gives an empty row the code at a random position. Control or a shift key fills a
    // series instead: 5 rows by default or with left shift, 50 with right shift, at the stored
    // position when control is held.
    if (series == 0 && !ctrl) {
      if (g_spawn_table[r].event == 0) {
        const int x = KitRandom(1919) - 640;
        const int y = KitRandom(1439) - 480;
        g_spawn_table[r] = {o.x, x, y};
      }
    } else {
      fill_series(o, series == 0 ? 5 : series, ctrl);
    }
    play_se(SE_CURSOR);
    ++counter;
  }
  // Held without acting: the counter runs on toward the repeat.
  if (held && counter == before) ++counter;

  if (g_buttons & BTN_SHOT) {
    // Left shift starts placing from the row's own position; otherwise the last placed position is
    // kept.
    if (left_shift()) {
      o.store_a = g_spawn_table[r].x;
      o.store_b = g_spawn_table[r].y;
    }
    o.var_a = MODE_PLACING;
    beep_and_wait();
  } else if (g_buttons & BTN_SHOT2) {
    o.var_a = MODE_MENU;
    beep_and_wait();
  }
}

void run_placing(GameObject& o) {
  const int r = clamp(o.store_c, 0, kLastRow);
  // With code 0 there is nothing to place, so the row is erased at once.
  if (o.x == 0) {
    g_spawn_table[r] = {0, 0, 0};
    o.var_a = MODE_ROWS;
    return;
  }
  // Step sizes: 1, 10 with left shift, 100 with right shift, 109 with both.
  const int step = 1 + (left_shift() ? 9 : 0) + (right_shift() ? 99 : 0);
  const int buttons = g_buttons;
  if (buttons & BTN_LEFT) o.store_a -= step;
  if (buttons & BTN_RIGHT) o.store_a += step;
  if (buttons & BTN_UP) o.store_b -= step;
  if (buttons & BTN_DOWN) o.store_b += step;
  o.store_a = clamp(o.store_a, -640, 1279);
  o.store_b = clamp(o.store_b, -480, 959);
  if (buttons & BTN_SHOT) {
    g_spawn_table[r] = {o.x, o.store_a, o.store_b};
    o.var_a = MODE_ROWS;
    beep_and_wait();
  } else if (buttons & BTN_SHOT2) {
    o.var_a = MODE_ROWS;
    beep_and_wait();
  } else if (key(KEY_HOME)) {
    // Home puts the marker back at a fixed start point without leaving placing.
    o.store_a = 320;
    o.store_b = 240;
    beep_and_wait();
  }
}

void run_preview() {
  // The preview runs in every mode and plays one row per frame, so edits show up on its next pass.
  if (g_spawn_row < 0 || g_spawn_row > kLastRow) g_spawn_row = 0;
  const SpawnRow row = g_spawn_table[g_spawn_row];
  if (row.event != 0) dispatch_spawn_event(row.event, row.x, row.y);
  // At the wrap the field is emptied before the table plays again from row 0.
  if (++g_spawn_row > kLastRow) {
    g_spawn_row = 0;
    free_field_objects();
  }
  // Logical button 2 restarts the preview; buttons 6 and 7 change g_scroll_z by one per press.
  if (dev_pressed(2, &g_latch_button5)) {
    g_spawn_row = 0;
    free_field_objects();
  }
  if (dev_pressed(6, &g_latch_button6)) ++g_scroll_z;
  if (dev_pressed(7, &g_latch_button7)) --g_scroll_z;
}

}  // namespace

int update_stage_editor(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return -1;
  // Only the main object runs the editor; any other editor object gets -1.
  if (slot != g_main_slot) return -1;
  GameObject& o = g_object_pool[slot];
  switch (o.var_a) {
    case MODE_ROWS: run_row_editing(o); break;
    case MODE_PLACING: run_placing(o); break;
    default: run_menu(slot, o); break;
  }
  if (o.type == 0) return -1;  // left through the menu
  run_preview();
  return 0;
}

int open_stage_editor() {
  wait_input_release();
  // Made and dropped at once: it leaves the player's snapshot filled, which
  // the events read.
  const int player = create_object(OBJ_PLAYER, 1280, 1912, 0);
  if (player >= 0) g_object_pool[player].type = 0;
  g_main_slot = create_object(OBJ_STAGE_EDITOR, 0, 0, 0);
  // Without a slot for the editor the program ends after this frame.
  if (g_main_slot < 0) g_running = 0;
  g_stage = 1;
  g_scroll_z = 3;
  set_stage_difficulty();
  g_requested_scene = 1 + SCENE_STAGE_OFFSET;
  change_scene(g_requested_scene);
  // The preview starts from the table's first row.
  g_spawn_row = 0;
  return g_main_slot;
}
