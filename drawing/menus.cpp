/*
 * Draws the menu screens, queuing each one in full on every frame. Each drawer takes its screen
 * object from the pool by slot, clears the screen with a black box and then queues text, numbers,
 * bars and lines from that object and from the global settings. The object's y field is the cursor
 * row. The cursor row gets a font that changes with the object's age, and the other rows get fixed
 * fonts. All text passes through the shared glyph line: a write fills it and the draw that follows
 * reads count glyphs from it, so each write must be drawn before the next write replaces it.
 */
#include "drawing/menus.h"

#include "drawing/banner.h"
#include "frame/build_settings.h"
#include "frame/draw_queue.h"
#include "frame/game_state.h"
#include "frame/graphics.h"
#include "frame/main_loop.h"
#include "frame/pacing.h"
#include "frame/replay_files.h"
#include "frame/settings.h"
#include "frame/text.h"
#include "objects/object.h"
#include "play/scenes.h"
#include "play/stage_control.h"

// Read by draw_spell_history for boss rows 1 to 23 only: a cell of 1 lets a record or a dash
// appear in that column, and the spell-name sprite can show only where the cell is 1.
const int g_spell_exists[MENU_SPELL_ROWS][MENU_SPELLS] = {
    {0, 0, 0, 0, 0, 0, 0, 0},  // 0
    {0, 1, 0, 0, 0, 0, 0, 0},  // 1
    {1, 1, 1, 1, 0, 0, 0, 0},  // 2
    {1, 1, 1, 1, 0, 0, 0, 0},  // 3
    {1, 1, 1, 1, 0, 0, 0, 0},  // 4
    {1, 1, 1, 1, 0, 0, 0, 0},  // 5
    {1, 1, 1, 1, 1, 1, 0, 0},  // 6
    {1, 1, 1, 1, 1, 1, 0, 0},  // 7
    {1, 1, 1, 1, 1, 1, 1, 0},  // 8
    {0, 1, 1, 1, 0, 0, 0, 0},  // 9
    {1, 1, 1, 1, 0, 0, 0, 0},  // 10
    {1, 1, 1, 1, 0, 0, 0, 0},  // 11
    {1, 1, 1, 1, 0, 0, 0, 0},  // 12
    {1, 1, 1, 1, 0, 0, 0, 0},  // 13
    {1, 1, 1, 1, 0, 0, 0, 0},  // 14
    {1, 1, 1, 1, 0, 0, 0, 0},  // 15
    {1, 1, 1, 1, 1, 0, 0, 0},  // 16
    {1, 1, 1, 1, 1, 1, 0, 0},  // 17
    {0, 1, 1, 1, 1, 1, 1, 1},  // 18
    {1, 1, 1, 1, 1, 1, 1, 1},  // 19
    {0, 1, 1, 1, 0, 0, 0, 0},  // 20
    {1, 1, 1, 1, 0, 0, 0, 0},  // 21
    {1, 1, 1, 1, 0, 0, 0, 0},  // 22
    {1, 1, 1, 1, 0, 0, 0, 0},  // 23
    {0, 0, 0, 0, 0, 0, 0, 0},  // 24
};

// Indexed by music-room row. Only rows 5 to 27 are looked up, for tracks that have been heard.
// Rows 0 to 4 have fixed labels, and rows 28 and 29 are never read.
const int g_track_boss_names[MENU_TRACKS] = {
    0, 0, 0, 0, 0,                                              // rows 0-4
    1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 18, 16,  // rows 5-21
    17, 20, 21, 22, 23, 24,                                     // rows 22-27
    0, 0,
};

// Course 2 and 3 names carry their mark (A, B) at index 14.
const char* const g_course_names[COURSE_COUNT] = {
    "MAIN 18 STAGE",      // 13 glyphs
    "EXTRA STAGES 1-5",   // 16
    "ALL 25 STAGES A  ",  // 17
    "MAIN + EXTRA  B  ",  // 17
};

namespace {

// Text layer; value-bar numbers go one layer above it so they sit over their bar.
constexpr int L = MENU_TEXT_LAYER;
// Glyph advance passed to every text and number call in this file.
constexpr int kSpacing = 7;
// Also the row of EXIT, one past the last track.
constexpr int kMusicLeaveRow = 28;  // rows 0..27 are pieces of music

// A menu text whose glyph count is fixed by the screen's layout; the count
// is checked when the game is built.
struct Label {
  const char* text;
  int count;
  // A consteval constructor runs at compile time, and a throw there stops the build. Label("EXIT",
  // 4) compiles; Label("EXIT", 5) does not. Because of this every argument must be a constant
  // string.
  consteval Label(const char* t, int n) : text(t), count(n) {
    int length = 0;
    while (t[length] != '\0') ++length;
    if (length != n) throw "a menu text has the wrong number of glyphs";
  }
};

// Writes the label from glyph index 0, then draws exactly label.count glyphs.
void text(const Label& label, int x, int y, int font, int layer = L) {
  write_glyph_line(0, label.text);
  draw_glyph_line(layer, label.count, x, y, kSpacing, font);
}

// Dashes stand in for unheard tracks and missing records; the fill stops at GLYPH_LINE_LENGTH.
void minus_signs(int count, int x, int y, int font) {
  for (int i = 0; i < count && i < GLYPH_LINE_LENGTH; ++i) g_glyph_line.glyphs[i] = GLYPH_MINUS;
  draw_glyph_line(L, count, x, y, kSpacing, font);
}

void number(int value, int digits, int x, int y, int font, int layer = L) {
  draw_number(layer, value, digits, x, y, kSpacing, font);
}

void padded(int value, int digits, int x, int y, int font, int layer = L) {
  draw_number_padded(layer, value, digits, x, y, kSpacing, font);
}

// Boxes and lines take pixels here; the queue takes 1/8 pixels.
void box(int layer, int x1, int y1, int x2, int y2, int colour, int fill) {
  queue_box(layer, x1 * 8, y1 * 8, x2 * 8, y2 * 8, colour, fill, -1, 1);
}

void line(int layer, int x1, int y1, int x2, int y2, int colour) {
  queue_line(layer, x1 * 8, y1 * 8, x2 * 8, y2 * 8, colour, -1, 1);
}

// Layer 0, so it sits behind everything else the menus queue.
void background() { box(0, 0, 0, 319, 239, g_colour_black, 1); }

// The font number is age % 4, so the cursor row changes font every frame in a cycle of four; age 6
// gives font 2.
int cursor_font(const GameObject& o) { return o.age % 4; }

int row_font(const GameObject& o, int row, int other) {
  return o.y == row ? cursor_font(o) : other;
}

// The setting now in effect uses FONT_SMALL_3; the other choices use FONT_SMALL_2.
int choice_font(bool in_effect) { return in_effect ? FONT_SMALL_3 : FONT_SMALL_2; }

// A value bar with its number over the left end; nothing when the value is 0.
void value_bar(int x0, int y, int width, int value, int digits, int bar_layer, int number_layer) {
  if (value == 0) return;
  box(bar_layer, x0, y, x0 + width, y + 7, g_colour_yellow, 1);
  number(value, digits, x0, y, FONT_SMALL_0, number_layer);
}

// Every screen that uses this puts EXIT at the same place; only its row number and the font of the
// rows off the cursor differ.
void leave_row(const GameObject& o, int row, int other) {
  text(Label("EXIT", 4), 176, 220, row_font(o, row, other));
}

// An out-of-range slot gives null, and the caller then queues nothing and returns 0.
const GameObject* screen(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return nullptr;
  return &g_object_pool[slot];
}

// The result is used as the number of glyphs to draw.
int boss_short_name(int boss) { return write_boss_name(boss, 1); }

// One stage-list row: the label and number in the row's font, then the
// clean-clear count of an open stage.
void stage_row(const GameObject& o, int row, int stage, const Label& label, int shown_number,
               int x, int y) {
  // A stage is open only if it lies in 1..STAGE_SLOTS and its clear count is not negative. The
  // range test also keeps the index stage - 1 in bounds.
  bool open = stage >= 1 && stage <= STAGE_SLOTS && g_stage_clears[stage - 1] >= 0;
  // The cursor font overrides the open or closed font.
  int font = o.y == row ? cursor_font(o) : (open ? FONT_SMALL_0 : FONT_SMALL_5);
  text(label, x, y, font);
  number(shown_number, 2, x + 42, y, font);
  // Closed stages show no count.
  if (open) number(g_stage_clears[stage - 1], 3, x + 84, y, FONT_SMALL_0);
}

// Rows 0 to 17 list stages 1 to 18, from y 24 to y 194.
void main_stage_rows(const GameObject& o) {
  for (int k = 0; k < 18; ++k)
    stage_row(o, k, k + 1, Label("STAGE", 5), k + 1, 16, 24 + 10 * k);
}

// These rows list stages 21 onward, numbered from 1. Example: in course 2, row 18 is stage 21
// shown as EXTRA 01.
void extra_stage_rows(const GameObject& o, int first_row, int count, int x) {
  for (int j = 0; j < count; ++j)
    stage_row(o, first_row + j, 21 + j, Label("EXTRA", 5), j + 1, x, 24 + 10 * j);
}

}  // namespace

// Only one exact bit matches. A value of 0, a combination of bits or any other bit gives NO KEY.
int write_button_label(int bit, int start) {
  switch (bit) {
    case 0x10: return write_glyph_line(start, "1");
    case 0x20: return write_glyph_line(start, "2");
    case 0x40: return write_glyph_line(start, "3");
    case 0x80: return write_glyph_line(start, "4");
    case 0x100: return write_glyph_line(start, "5");
    case 0x200: return write_glyph_line(start, "6");
    case 0x400: return write_glyph_line(start, "7");
    case 0x800: return write_glyph_line(start, "8");
    case 0x1000: return write_glyph_line(start, "F4KEY");
    case 0x2000: return write_glyph_line(start, "0");
    default: return write_glyph_line(start, "NO KEY");
  }
}

// With var_a at 0 only the title picture is queued. Otherwise the logo goes on layer 1900,
// followed by the help line and the version.
int draw_title_menu(int slot) {
  const GameObject* o = screen(slot);
  if (!o) return 0;
  if (o->var_a == 0) {
    queue_sprite(1, 0, 0, graphic_frame(KIND_TITLE_PICTURE, 0), 0, 0, -1, 1);
    return 0;
  }
  queue_sprite(1900, 0, 0, graphic_frame(KIND_TITLE_LOGO, 0), 1, 0, -1, 1);
  text(Label("UP/DOWN:SELECT ", 15), 205, 230, FONT_SMALL_0);
  text(Label("VER.", 4), 261, 0, FONT_SMALL_3);
  number(2, 1, 289, 0, FONT_SMALL_3);
  text(Label(".", 1), 296, 0, FONT_SMALL_3);
  padded(50, 2, 303, 0, FONT_SMALL_3);
  // Only courses 2 and 3 have names long enough to hold COURSE_MARK_INDEX. Example: index 14 of
  // course 2's name is its A.
  if (g_course == 2 || g_course == 3) {
    g_glyph_line.glyphs[0] = glyph_code(g_course_names[g_course][COURSE_MARK_INDEX]);
    draw_glyph_line(1901, 1, 270, 118, kSpacing, FONT_SMALL_3);
  }
  return 0;
}

// Rows 0 to 6 are settings, 7 and 8 are volumes, 9 to 11 are keys and 12 is EXIT.
int draw_options_menu(int slot) {
  const GameObject* p = screen(slot);
  if (!p) return 0;
  const GameObject& o = *p;
  background();
  text(Label("OPTION", 6), 139, 8, FONT_SMALL_1);
  // Row labels sit at x 16; a row off the cursor uses FONT_SMALL_4.
  auto label = [&](const Label& l, int row, int y) { text(l, 16, y, row_font(o, row, FONT_SMALL_4)); };

  label(Label("SCREEN MODE", 11), 0, 28);
  text(Label("WINDOW", 6), 130, 28, choice_font(g_window_mode == 1));
  text(Label("FULL SCREEN", 11), 200, 28, choice_font(g_window_mode == 0));

  label(Label("DISPLAY", 7), 1, 41);
  text(Label("FLAT", 4), 130, 41, choice_font(g_split_view == 0));
  text(Label("CROSS", 5), 165, 41, choice_font(g_split_view == 1));
  text(Label("PARALLEL", 8), 207, 41, choice_font(g_split_view == 2));

  label(Label("AIM AXIS", 8), 2, 54);
  text(Label("NORMAL", 6), 130, 54, choice_font(g_reticle_invert == 0));
  text(Label("REVERSE", 7), 179, 54, choice_font(g_reticle_invert == 1));

  label(Label("INPUT", 5), 3, 67);
  text(Label("DIGITAL", 7), 130, 67, choice_font(g_analog_control == 0));
  text(Label("ANALOG", 6), 186, 67, choice_font(g_analog_control == 1));

  label(Label("DEADZONE PCT", 12), 4, 80);
  // The bar's width in pixels is the percentage itself.
  value_bar(130, 80, g_analog_dead_zone, g_analog_dead_zone, 3, L, L + 1);

  label(Label("CUT-IN", 6), 5, 93);
  text(Label("OFF", 3), 130, 93, choice_font(g_cutin_mode == 0));
  text(Label("NORMAL", 6), 158, 93, choice_font(g_cutin_mode == 1));
  text(Label("SM", 2), 207, 93, choice_font(g_cutin_mode == 2));

  label(Label("DIFFICULTY", 10), 6, 106);
  text(Label("EASY", 4), 130, 106, choice_font(g_level == 0));
  text(Label("NORMAL", 6), 165, 106, choice_font(g_level == 1));
  text(Label("HARD", 4), 214, 106, choice_font(g_level == 2));

  text(Label("VOLUME", 6), 16, 123, FONT_SMALL_1);
  label(Label("BGM", 3), 7, 136);
  value_bar(50, 136, g_bgm_volume, g_bgm_volume, 3, L, L + 1);
  label(Label("SE", 2), 8, 149);
  value_bar(50, 149, g_se_volume, g_se_volume, 3, L, L + 1);

  text(Label("KEY ASSIGNMENT", 14), 16, 166, FONT_SMALL_1);
  // logical is an offset into the button map, so the keys show entries 0, 1 and 8 on rows 9 to 11.
  const struct { Label name; int logical; int y; } keys[] = {
      {Label("SHOT", 4), 0, 179}, {Label("ALT. SHOT", 9), 1, 192}, {Label("PAUSE", 5), 8, 205}};
  for (int k = 0; k < 3; ++k) {
    label(keys[k].name, 9 + k, keys[k].y);
    // The stored value is one button bit; its name starts at glyph 0 and is drawn at once.
    int count = write_button_label(g_config[CONFIG_BUTTON_MAP + keys[k].logical], 0);
    draw_glyph_line(L, count, 100, keys[k].y, kSpacing, FONT_SMALL_0);
  }
  leave_row(o, 12, FONT_SMALL_4);
  return 0;
}

// Row 0 is the depth mode, rows 1 to 4 are the constants and row 5 is EXIT.
int draw_view_settings(int slot) {
  const GameObject* p = screen(slot);
  if (!p) return 0;
  const GameObject& o = *p;
  background();
  text(Label("DEPTH", 5), 143, 8, FONT_SMALL_1);
  text(Label("DEPTH SCALE", 11), 16, 28, row_font(o, 0, FONT_SMALL_4));
  text(Label("LINE", 4), 130, 28, choice_font(g_depth_mode == 0));
  text(Label("SQUARE RULE", 11), 186, 28, choice_font(g_depth_mode == 1));
  text(Label("CONSTANTS", 9), 16, 52, FONT_SMALL_1);
  // Bar widths use integer division, so depth values of 1000 and a shot speed of 30 both give 250
  // pixels; a depth of 600 gives 150. The bars go on layer 899, under the numbers on L.
  const struct { Label name; int value; int width; } rows[] = {
      {Label("FOC", 3), g_focal_depth, g_focal_depth * 250 / 1000},
      {Label("FAR", 3), g_far_clip, g_far_clip * 250 / 1000},
      {Label("SPN", 3), g_spawn_depth, g_spawn_depth * 250 / 1000},
      {Label("SHT", 3), g_shot_z_speed, g_shot_z_speed * 250 / 30},
  };
  for (int k = 0; k < 4; ++k) {
    int y = 68 + 16 * k;
    text(rows[k].name, 16, y, row_font(o, k + 1, FONT_SMALL_4));
    value_bar(50, y, rows[k].width, rows[k].value, 4, 899, L);
  }
  leave_row(o, 5, FONT_SMALL_4);
  return 0;
}

int draw_course_select(int slot) {
  const GameObject* p = screen(slot);
  if (!p) return 0;
  const GameObject& o = *p;
  background();
  text(Label("COURSE MENU", 11), 122, 8, FONT_SMALL_1);
  // These counts must match the lengths of g_course_names; Label does not check them because the
  // names are not literals here.
  static const int kCounts[COURSE_COUNT] = {13, 16, 17, 17};
  for (int c = 0; c < COURSE_COUNT; ++c) {
    write_glyph_line(0, g_course_names[c]);
    // The highlighted course is g_course, not the cursor row.
    int font = c == g_course ? cursor_font(o) : FONT_SMALL_4;
    draw_glyph_line(L, kCounts[c], 104, 116 + 16 * c, kSpacing, font);
  }
  return 0;
}

// Course 1 shows five extra rows with EXIT at row 5. Course 2 shows stages 1 to 18 on the left,
// seven extra stages at x 176 on rows 18 to 24, and EXIT at row 25.
int draw_stage_select(int slot) {
  const GameObject* p = screen(slot);
  if (!p) return 0;
  const GameObject& o = *p;
  background();
  text(Label("STAGE SELECT", 12), 118, 8, FONT_SMALL_1);
  int leave = 18;
  switch (g_course) {
    case 1:
      extra_stage_rows(o, 0, 5, 16);
      leave = 5;
      break;
    case 2:
      main_stage_rows(o);
      extra_stage_rows(o, 18, 7, 176);
      leave = 25;
      break;
    default:  // 0, 3 and any stray value: the list the update offers them
      main_stage_rows(o);
      break;
  }
  leave_row(o, leave, FONT_SMALL_0);
  return 0;
}

// Rows 18 and 19 are the two jump entries, rows 20 to 26 the extra stages and row 27 EXIT.
int draw_stage_select_debug(int slot) {
  const GameObject* p = screen(slot);
  if (!p) return 0;
  const GameObject& o = *p;
  background();
  text(Label("STAGE SELECT", 12), 118, 8, FONT_SMALL_1);
  main_stage_rows(o);
  text(Label("STAGE(98)", 9), 16, 204, row_font(o, 18, FONT_SMALL_0));
  text(Label("ENDING(99)", 10), 16, 214, row_font(o, 19, FONT_SMALL_0));
  extra_stage_rows(o, 20, 7, 176);
  leave_row(o, 27, FONT_SMALL_0);
  return 0;
}

// One row per slot, 10 pixels apart; EXIT takes row REPLAY_SLOTS.
int draw_replay_select(int slot) {
  const GameObject* p = screen(slot);
  if (!p) return 0;
  const GameObject& o = *p;
  background();
  text(Label("REPLAY DATA", 11), 122, 8, FONT_SMALL_1);
  for (int i = 0; i < REPLAY_SLOTS; ++i) {
    const int y = 24 + 10 * i;
    const int font = row_font(o, i, FONT_SMALL_4);
    const int* head = g_replay_heads[i];
    text(Label("SLOT", 4), 16, y, font);
    padded(i + 1, 2, 44, y, font);
    text(Label("STAGE", 5), 74, y, font);
    padded(head[HEAD_STAGE], 2, 109, y, font);
    // Only the last two digits of the year are shown.
    padded(head[HEAD_YEAR] % 100, 2, 132, y, font);
    text(Label("/", 1), 146, y, font);
    padded(head[HEAD_MONTH], 2, 153, y, font);
    text(Label("/", 1), 167, y, font);
    padded(head[HEAD_DAY], 2, 174, y, font);
    padded(head[HEAD_HOUR], 2, 202, y, font);
    padded(head[HEAD_MINUTE], 2, 223, y, font);
    padded(head[HEAD_SECOND], 2, 244, y, font);
  }
  leave_row(o, REPLAY_SLOTS, FONT_SMALL_4);
  text(Label("BTN1:SAVE GAME", 14), 21, 205, FONT_SMALL_0);
  text(Label("BTN2:PLAY BACK", 14), 160, 205, FONT_SMALL_0);
  return 0;
}

// Row 0 shows store_c and the plain line below it shows timer, both as 10 digits; row 1 is EXIT.
int draw_loop_tester(int slot) {
  const GameObject* p = screen(slot);
  if (!p) return 0;
  const GameObject& o = *p;
  background();
  text(Label("LOOPS", 5), 143, 8, FONT_SMALL_1);
  const int font = row_font(o, 0, FONT_SMALL_4);
  text(Label("POS", 3), 16, 44, font);
  number(o.store_c, 10, 50, 44, font);
  number(o.timer, 10, 50, 64, FONT_SMALL_4);
  leave_row(o, 1, FONT_SMALL_4);
  return 0;
}

int draw_music_room(int slot) {
  const GameObject* p = screen(slot);
  if (!p) return 0;
  const GameObject& o = *p;
  background();
  text(Label("MUSIC ROOM", 10), 125, 8, FONT_SMALL_1);
  text(Label("STOP", 4), 16, 24, row_font(o, 0, FONT_SMALL_4));
  text(Label("MAIN", 4), 16, 34, row_font(o, 1, FONT_SMALL_4));
  // Rows 2 to 4 continue the left column at y 44 to 64. Rows 5 to 19 run from y 74 to 214. Rows 20
  // to 27 start a second column at x 176, y 34.
  for (int r = 2; r < kMusicLeaveRow; ++r) {
    int x = 16, y = 0;
    if (r < 5) {
      y = 24 + 10 * r;
    } else if (r < 20) {
      y = 74 + 10 * (r - 5);
    } else {
      x = 176;
      y = 34 + 10 * (r - 20);
    }
    // An unheard track shows seven dashes in FONT_SMALL_2, or in the cursor font when selected.
    if (!g_music_heard[r]) {
      minus_signs(7, x, y, row_font(o, r, FONT_SMALL_2));
      continue;
    }
    const int font = row_font(o, r, FONT_SMALL_4);
    switch (r) {
      case 2: text(Label("BONUS", 5), x, y, font); break;
      case 3: text(Label("RANKING", 7), x, y, font); break;
      case 4: text(Label("EPILOGUE", 8), x, y, font); break;
      default: {
        int count = boss_short_name(g_track_boss_names[r]);
        draw_glyph_line(L, count, x, y, kSpacing, font);
      }
    }
  }
  leave_row(o, kMusicLeaveRow, FONT_SMALL_4);
  return 0;
}

// heading selects the difficulty page. The cursor is at o.y = j - 1 with o.x as the spell column.
// Row 23 is the page selector, 24 is CLEAR and 25 is EXIT.
int draw_spell_history(int slot) {
  const GameObject* p = screen(slot);
  if (!p) return 0;
  const GameObject& o = *p;
  background();
  text(Label("SPELL CARDS", 11), 122, 8, FONT_SMALL_1);
  // A page outside the records shows every row without a record.
  const int page = o.heading;
  const bool page_ok = page >= 0 && page < SPELL_LEVELS;
  for (int j = 1; j <= 23; ++j) {
    // j 1 gives y 19 and j 23 gives y 195.
    const int y = 19 + 8 * (j - 1);
    number(j, 2, 16, y, FONT_SMALL_1);
    bool row_has_record = false;
    for (int s = 0; s < MENU_SPELLS && page_ok; ++s)
      if (g_spell_exists[j][s] == 1 && g_spell_records[page][j][s] != 0) row_has_record = true;
    if (row_has_record) {
      // Rows up to 18 name boss j; later rows skip one, so row 19 names boss 20.
      int count = boss_short_name(j <= 18 ? j : j + 1);
      draw_glyph_line(L, count, 37, y, kSpacing, FONT_SMALL_3);
    } else {
      minus_signs(9, 37, y, FONT_SMALL_3);
    }
    for (int s = 0; s < MENU_SPELLS; ++s) {
      const int x = 120 + 24 * s;
      const bool selected = o.y == j - 1 && o.x == s;
      const int record = page_ok ? g_spell_records[page][j][s] : 0;
      if (g_spell_exists[j][s] == 1 && row_has_record) {
        const int font = selected ? cursor_font(o) : FONT_SMALL_0;
        if (record != 0) {
          // The record is shown divided by 60 in two digits; 750 shows as 12.
          number(record / 60, 2, x, y, font);
        } else {
          minus_signs(2, x, y, font);
        }
      } else {
        // A cell with no spell, or in a row with no record, shows dashes in FONT_SMALL_5.
        minus_signs(2, x, y, selected ? cursor_font(o) : FONT_SMALL_5);
      }
      // The spell-name image goes at pixel (150, 220), converted to 1/8 pixels here because
      // queue_sprite takes them directly.
      if (selected && record != 0 && g_spell_exists[j][s] == 1)
        queue_sprite(L, 150 * 8, 220 * 8, g_spell_name_images[j - 1][s], 1, 0, -1, 1);
    }
  }
  // Levels other than the current page use FONT_SMALL_2. The current page uses the cursor font
  // while the cursor is on row 23, and FONT_SMALL_3 otherwise.
  auto page_font = [&](int level) -> int {
    if (level != page) return FONT_SMALL_2;
    return o.y == 23 ? cursor_font(o) : FONT_SMALL_3;
  };
  text(Label("EASY", 4), 16, 205, page_font(0));
  text(Label("NORMAL", 6), 51, 205, page_font(1));
  text(Label("HARD", 4), 100, 205, page_font(2));
  text(Label("CLEAR", 5), 16, 215, row_font(o, 24, FONT_SMALL_4));
  text(Label("EXIT", 4), 16, 225, row_font(o, 25, FONT_SMALL_4));
  return 0;
}

// var_a is the mode: 0 is the side menu, 1 flashes the current spawn row and 2 shows a crosshair
// at store_a and store_b. store_c is the current spawn row.
int draw_stage_editor(int slot) {
  const GameObject* p = screen(slot);
  if (!p) return 0;
  const GameObject& o = *p;
  background();
  text(Label("EDITOR", 6), 10, 8, FONT_SMALL_1);
  // The menu cursor animates only in mode 0; in other modes the selected row uses FONT_SMALL_0.
  const int active = o.var_a == 0 ? cursor_font(o) : FONT_SMALL_0;
  auto menu_font = [&](int row) { return o.y == row ? active : FONT_SMALL_4; };
  text(Label("STAGE", 5), 16, 28, menu_font(0));
  padded(g_stage, 2, 58, 28, menu_font(0));
  text(Label("SAVE", 4), 16, 44, menu_font(1));
  text(Label("LOAD", 4), 16, 60, menu_font(2));
  text(Label("EVENT #", 7), 16, 76, menu_font(3));
  padded(o.x, 3, 72, 76, menu_font(3));
  text(Label("EXIT", 4), 16, 92, menu_font(4));

  padded(g_spawn_row, 4, 10, 108, FONT_SMALL_1, 1200);
  text(Label("SPEED", 5), 52, 108, FONT_SMALL_1);
  padded(g_scroll_z, 2, 101, 108, FONT_SMALL_1);

  const int cycle[4] = {g_colour_white, g_colour_light_red, g_colour_light_blue, g_colour_yellow};
  const int mode_colour = o.var_a == 1 || o.var_a == 2 ? cycle[o.age % 4] : g_colour_white;
  for (int i = 0; i < 20; ++i) {
    // Row numbers fall down the screen: i 0 is store_c + 10, and the current row sits at i 10, y
    // 125. Rows outside the table are skipped.
    const int n = o.store_c + 10 - i;
    if (n < 0 || n >= SPAWN_ROWS) continue;
    const int y = 25 + 10 * i;
    // Every tenth row is yellow.
    int colour = n % 10 == 0 ? g_colour_yellow : g_colour_light_blue;
    if (n == o.store_c) colour = o.var_a == 1 ? cycle[o.age % 4] : g_colour_white;
    line(L, 160, y, 319, y, colour);
    line(L, 226, y, 253, y, g_colour_green);
    padded(n, 4, 132, 20 + 10 * i, FONT_SMALL_0, 902);
    const SpawnRow& row = g_spawn_table[n];
    // The event number is offset by the row's x divided by 12; x 240 places it at 219.
    if (row.event != 0) padded(row.event, 3, 199 + row.x / 12, 20 + 10 * i, FONT_SMALL_1, 902);
  }

  // The preview area spans pixels 0 to 159 across and 120 to 239 down.
  box(L, 0, 120, 159, 239, g_colour_yellow, 0);
  box(L, 67, 170, 92, 189, g_colour_light_blue, 0);
  line(L, 0, 189, 159, 189, g_colour_light_blue);
  const bool row_ok = o.store_c >= 0 && o.store_c < SPAWN_ROWS;
  // A current row outside the table reads as all zeros, so no event is drawn and 0 is shown for
  // its position.
  const SpawnRow current = row_ok ? g_spawn_table[o.store_c] : SpawnRow{0, 0, 0};
  if (current.event != 0)
    padded(current.event, 3, current.x / 12 + 39, current.y / 12 + 155, FONT_SMALL_1, 901);

  // In mode 2 the crosshair and the printed coordinates follow store_a and store_b instead of the
  // current row's x and y.
  if (o.var_a == 2) {
    const int cx = o.store_a / 12 + 53, cy = o.store_b / 12 + 160;
    line(L, cx, 120, cx, 239, mode_colour);
    line(L, 0, cy, 159, cy, mode_colour);
    padded(o.store_a, 4, 0, 230, FONT_SMALL_2);
    padded(o.store_b, 4, 35, 230, FONT_SMALL_2);
  } else {
    padded(current.x, 4, 0, 230, FONT_SMALL_2);
    padded(current.y, 4, 35, 230, FONT_SMALL_2);
  }
  return 0;
}
