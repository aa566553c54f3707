#include "stages/text_lines.h"

#include <cstring>

#include "frame/game_state.h"
#include "frame/text.h"
#include "objects/object.h"
#include "stages/stage_events.h"

namespace {

// The text line's point of creation: high above the screen, just in front of
// the spawn depth, so it drops into view as it comes nearer.
constexpr int kLineStartX = 1280;
constexpr int kLineStartY = -3000;
constexpr int kLineStartInFront = 80;

// The closing text of stage 97: twelve big letters in fourteen cells.
constexpr const char* kClosingText = "SEE YOU AGAIN!";

enum ClosingEntry { CLOSING_TEXT = 0, CLOSING_END = 2 };

bool is_slot(int slot) { return slot >= 0 && slot < OBJECT_POOL_SIZE; }

// Creates the letter with its offsets; `create_object` keeps the coordinates
// of a letter as its offsets and leaves it at depth 0 until its first update.
void spawn_letter(int line, int glyph, int dx, int dy, int dz) {
  const int slot = create_object(OBJ_LETTER, dx, dy, dz);
  if (slot < 0) return;
  GameObject& letter = g_object_pool[slot];
  letter.var_b = line;
  letter.anim_base = glyph;
}

}  // namespace

int start_text_line(int entry_step) {
  const int slot = create_object(OBJ_TEXT_LINE, kLineStartX, kLineStartY, g_spawn_depth - kLineStartInFront);
  if (slot < 0) return -1;
  GameObject& line = g_object_pool[slot];
  line.program_pattern = TEXT_LINE_PATTERN;
  line.program_step = entry_step - 1;
  line.program_wait = 1;
  return slot;
}

void spawn_big_letter(int line, int glyph, int cells, int cell, int dy, int dz) {
  spawn_letter(line, glyph, BIG_CELL_WIDTH * cell - BIG_CELL_WIDTH / 2 * cells - BIG_CELL_WIDTH / 2, dy, dz);
}

void spawn_small_letter(int line, int glyph, int /*cells*/, int cell, int dy, int dz) {
  spawn_letter(line, glyph, SMALL_CELL_WIDTH * (cell - 1), dy, dz);
}

int big_glyph(char c) {
  if (c == ' ') return -1;
  const int code = glyph_code(c);
  return code >= 0 && code < SMALL_GLYPH_BASE ? code : -1;
}

int small_glyph(char c) {
  if (c == '\0') return -1;
  const char* at = std::strchr(SMALL_GLYPHS, c);
  return at != nullptr ? SMALL_GLYPH_BASE + static_cast<int>(at - SMALL_GLYPHS) : -1;
}

void spawn_big_text(int line, const char* text) {
  const int cells = static_cast<int>(std::strlen(text));
  for (int i = 0; i < cells; ++i) {
    const int glyph = big_glyph(text[i]);
    if (glyph >= 0) spawn_big_letter(line, glyph, cells, i + 1, 0, 0);
  }
}

void spawn_small_text(int line, const char* text, int dy) {
  const int cells = static_cast<int>(std::strlen(text));
  for (int i = 0; i < cells; ++i) {
    const int glyph = small_glyph(text[i]);
    if (glyph >= 0) spawn_small_letter(line, glyph, cells, i + 1, dy, 0);
  }
}

int update_text_letter(int slot) {
  if (!is_slot(slot)) return -1;
  GameObject& letter = g_object_pool[slot];
  // Only the type in the slot counts: a line whose slot was taken by another
  // text line hands its letters on to that one.
  const int p = letter.var_b;
  if (!is_slot(p) || g_object_pool[p].type != OBJ_TEXT_LINE) {
    letter.type = 0;
    return -1;
  }
  const GameObject& line = g_object_pool[p];
  letter.x = line.x + letter.store_a;
  letter.y = line.y + letter.store_b;
  letter.z = line.z + letter.store_c;
  letter.heading = line.heading;
  letter.scale = line.scale;
  letter.rotation = line.rotation;
  letter.alpha = line.alpha;
  letter.blend_mode = line.blend_mode;
  return 0;
}

int spawn_stage97_event(int entry) {
  switch (entry) {
    case CLOSING_TEXT: {
      const int line = start_text_line(LINE_MIDDLE_LONG);
      if (line >= 0) spawn_big_text(line, kClosingText);
      return -1;
    }
    case CLOSING_END: return 99;
    default: return -1;
  }
}
