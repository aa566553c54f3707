/*
 * Draws three kinds of text objects from the object pool: stage captions, notices and hints, and
 * the end-of-stage tally. Each drawer reads the object at the given slot and writes a text into
 * the glyph line with write_glyph_line, write_boss_name or draw_number. It then draws that text
 * with draw_glyph_line on the object's layer before the next write. The stage caption is looked up
 * in three ways, in this order: the table of stage texts, then the boss-name range, then a general
 * warning. Glyph lines take the object's position divided by 8, while queue_sprite takes
 * coordinates multiplied by 8.
 */
#include "drawing/captions.h"

#include <climits>
#include <cstdint>
#include <cstdio>

#include "drawing/banner.h"
#include "frame/draw_queue.h"
#include "frame/game_state.h"
#include "frame/graphics.h"
#include "frame/text.h"
#include "objects/object.h"

namespace {

// Spacing is the step between glyph starts, so a line is count × spacing wide when centred.
struct CaptionLine {
  const char* text;  // nullptr: no line; STAGE_LABEL: "STAGE n" or the extra-stage label
  int spacing;
};

// Marks the first line of a stage caption that shows the stage label and
// number rather than a text of its own.
constexpr char STAGE_LABEL[] = "STAGE n";

// The caption number is matched against the object's var_a.
struct StageCaption {
  int caption;
  CaptionLine lines[3];  // at Y - 44, Y - 10 and Y + 20
};

// Numbers not listed here, such as 0, 19, 20, 28..97 and 100, fall through to the boss check and
// then to the general caption.
constexpr StageCaption kStageCaptions[] = {
    {1, {{STAGE_LABEL, 16}, {"GREEN PLAIN", 16}, {nullptr, 0}}},
    {2, {{STAGE_LABEL, 16}, {"RIVER BRIDGE", 16}, {nullptr, 0}}},
    {3, {{STAGE_LABEL, 16}, {"DUSK VALLEY", 16}, {nullptr, 0}}},
    {4, {{STAGE_LABEL, 16}, {"IRON HARBOUR", 16}, {nullptr, 0}}},
    {5, {{STAGE_LABEL, 16}, {"STORM HIGHWAY", 16}, {nullptr, 0}}},
    {6, {{"BONUS", 16}, {"ROUND", 16}, {nullptr, 0}}},
    {7, {{STAGE_LABEL, 16}, {"THE SUNKEN CHAPEL", 16}, {nullptr, 0}}},
    {8, {{STAGE_LABEL, 16}, {"CITADEL ABOVE", 15}, {"THE CLOUDSEA", 15}}},
    {9, {{STAGE_LABEL, 16}, {"FOREST OF THE LOST ECHO", 14}, {nullptr, 0}}},
    {10, {{STAGE_LABEL, 16}, {"CRYSTAL CAVERN", 16}, {nullptr, 0}}},
    {11, {{STAGE_LABEL, 16}, {"THE SERPENT LAGOON", 16}, {nullptr, 0}}},
    {12, {{STAGE_LABEL, 16}, {"HALLS OF STILL WATER", 14}, {nullptr, 0}}},
    {13, {{"BONUS", 16}, {"ROUND", 16}, {nullptr, 0}}},
    {14, {{STAGE_LABEL, 16}, {"LANTERN", 16}, {"FESTIVAL ROAD", 16}}},
    {15, {{STAGE_LABEL, 16}, {"VOLCANIC HEIGHTS", 16}, {nullptr, 0}}},
    {16, {{STAGE_LABEL, 16}, {"THE MINEFIELD CARNIVAL", 14}, {nullptr, 0}}},
    {17, {{STAGE_LABEL, 16}, {"STILLED", 16}, {nullptr, 0}}},
    {18, {{STAGE_LABEL, 16}, {"THE LAST GATES", 16}, {nullptr, 0}}},
    {21, {{STAGE_LABEL, 16}, {"VIOLET HEAVENS", 16}, {"AIRWAYS", 16}}},
    {22, {{STAGE_LABEL, 16}, {"ORBITAL GARDEN", 16}, {"IN SLOW MOTION", 16}}},
    {23, {{STAGE_LABEL, 16}, {"GLASS DESERT MIRAGE", 16}, {nullptr, 0}}},
    {24, {{STAGE_LABEL, 16}, {"ABYSS GATE", 16}, {nullptr, 0}}},
    {25, {{STAGE_LABEL, 16}, {"COPPER CANYON", 16}, {nullptr, 0}}},
    {26, {{STAGE_LABEL, 16}, {"SKY FORGES", 16}, {nullptr, 0}}},
    {27, {{STAGE_LABEL, 16}, {"STARFALL SUMMIT", 16}, {nullptr, 0}}},
    {98, {{STAGE_LABEL, 16}, {"TRAINING ROOM", 16}, {nullptr, 0}}},
    {99, {{"CONGRATULATIONS", 16}, {"THE END", 16}, {nullptr, 0}}},
};

// A linear scan that returns the first entry with that number, or nullptr when there is none.
const StageCaption* find_stage_caption(int caption) {
  for (const StageCaption& c : kStageCaptions)
    if (c.caption == caption) return &c;
  return nullptr;
}

// The boss whose full name caption 101..126 shows, or 0 (106 and 113 are
// not boss names).
int caption_boss(int caption) {
  // 101 gives boss 1 and 105 gives boss 5.
  if (caption >= 101 && caption <= 105) return caption - 100;
  // 107 gives 6 and 112 gives 11, continuing the numbering across the gap at 106.
  if (caption >= 107 && caption <= 112) return caption - 101;
  // 114 gives 12 and 126 gives 24, so bosses 1..24 are covered without gaps.
  if (caption >= 114 && caption <= 126) return caption - 102;
  return 0;
}

// Writes the caption's line into the glyph line; the glyph count.
int write_caption_line(int caption, const char* text) {
  // This compares the pointer, not the characters: only the STAGE_LABEL array itself stands for
  // the label.
  if (text != STAGE_LABEL) return write_glyph_line(0, text);
  char label[32];
  // Captions 21..27 give "EXTRA STAGE 1" to "EXTRA STAGE 7", and anything else gives "STAGE n",
  // for example 98 gives "STAGE 98".
  if (caption >= 21 && caption <= 27)
    std::snprintf(label, sizeof label, "EXTRA STAGE %d", caption - 20);
  else
    std::snprintf(label, sizeof label, "STAGE %d", caption);
  return write_glyph_line(0, label);
}

// A line of `count` glyphs centred on x.
void draw_centred(int layer, int count, int x, int y, int spacing, int font) {
  // For "GREEN PLAIN" (11 glyphs) at spacing 16, the line starts 88 to the left of x.
  draw_glyph_line(layer, count, x - (count * spacing) / 2, y, spacing, font);
}

// The vertical offsets from Y of the first, second and third caption lines.
constexpr int kLineOffsets[3] = {-44, -10, 20};

constexpr int kTallyRows[3] = {32, 82, 132};  // item pictures and marks
// Points per item of each kind, in the same order as kTallyRows.
constexpr int kTallyPoints[3] = {100, 1000, 10000};

// Clamps a 64-bit product into int, for example 300000 × 10000 = 3e9, which gives INT_MAX.
int saturate(int64_t v) {
  return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}

}  // namespace

int draw_stage_caption(int slot) {
  const GameObject& o = g_object_pool[slot];
  const int X = o.x / 8, Y = o.y / 8;
  const int caption = o.var_a;
  if (const StageCaption* c = find_stage_caption(caption)) {
    for (int i = 0; i < 3; ++i) {
      const CaptionLine& line = c->lines[i];
      // A two-line caption leaves its third entry null, and that entry is skipped.
      if (line.text == nullptr) continue;
      const int count = write_caption_line(caption, line.text);
      draw_centred(o.layer, count, X, Y + kLineOffsets[i], line.spacing, FONT_BIG_A);
    }
    return 0;
  }
  if (const int boss = caption_boss(caption)) {
    // Starting at X − 8 × count with spacing 16 centres the name, because half of its width is 8
    // per glyph.
    const int count = write_boss_name(boss, 0);
    draw_glyph_line(o.layer, count, X - 8 * count, Y + 80, 16, FONT_BIG_A);
    return 0;
  }
  // Any other number: the general caption.
  int count = write_glyph_line(0, "WARNING!");
  // Both lines use fixed offsets rather than draw_centred, so changing either text moves it off
  // centre.
  draw_glyph_line(o.layer, count, X - 72, Y - 44, 18, FONT_BIG_A);
  count = write_glyph_line(0, "LOST SIGNAL");
  draw_glyph_line(o.layer, count, X - 99, Y, 18, FONT_BIG_A);
  return 0;
}

int draw_notice_caption(int slot) {
  const GameObject& o = g_object_pool[slot];
  struct Hint {
    int variant, mark_x;
    const char* text;  // its first glyph is a blank
  };
  // Only variants 1, 2 and 5 have a hint line at row 219.
  static constexpr Hint kHints[] = {
      {1, 122, " SHOOT THEM"},
      {2, 118, " DODGE SHOTS"},
      {5, 136, " DODGE!"},
  };
  for (const Hint& h : kHints) {
    if (h.variant != o.var_a) continue;
    int count = write_glyph_line(0, "*");
    // The star mark is drawn at mark_x in one font, and the text starts 7 pixels to its right in
    // another.
    draw_glyph_line(o.layer, count, h.mark_x, 219, 7, FONT_SMALL_0);
    count = write_glyph_line(0, h.text);
    draw_glyph_line(o.layer, count, h.mark_x + 7, 219, 7, FONT_SMALL_3);
    return 0;
  }
  // -1 and every other variant: the notice after a lost life.
  int count = write_glyph_line(0, "RESTART");
  draw_glyph_line(o.layer, count, 136, 90, 7, FONT_SMALL_4);
  count = write_glyph_line(0, "SHIELD ACTIVE FOR NOW.");
  draw_glyph_line(o.layer, count, 83, 110, 7, FONT_SMALL_4);
  count = write_glyph_line(0, "STAY CLEAR OF SHOTS!");
  draw_glyph_line(o.layer, count, 90, 130, 7, FONT_SMALL_4);
  return 0;
}

// Each of the three rows shows the item picture at x 8, frame 4 at 58, the count at 108, frame 5
// at 178 and the points at 228.
int draw_stage_tally(int slot) {
  const GameObject& o = g_object_pool[slot];
  // The pictures shake with the screen; the numbers do not.
  for (int kind = 0; kind < 3; ++kind)
    queue_sprite(o.layer, 8 * 8, kTallyRows[kind] * 8, graphic_frame(KIND_ITEM, kind), 1, 0, 0, 0);
  for (int kind = 0; kind < 3; ++kind)
    queue_sprite(o.layer, 58 * 8, kTallyRows[kind] * 8, graphic_frame(KIND_ITEM, 4), 1, 0, 0, 0);
  for (int kind = 0; kind < 3; ++kind)
    draw_number(o.layer, g_stage_counters[1 + kind], 3, 108, kTallyRows[kind] + 15, 16,
                FONT_BIG_A);
  for (int kind = 0; kind < 3; ++kind)
    queue_sprite(o.layer, 178 * 8, kTallyRows[kind] * 8, graphic_frame(KIND_ITEM, 5), 1, 0, 0, 0);
  for (int kind = 0; kind < 3; ++kind) {
    // For example, 12 items of the third kind give 12 × 10000 = 120000.
    const int points =
        saturate(static_cast<int64_t>(g_stage_counters[1 + kind]) * kTallyPoints[kind]);
    draw_number(o.layer, points, 5, 228, kTallyRows[kind] + 15, 16, FONT_BIG_A);
  }
  // Variant 9 only draws the perfect bonus text; this drawer adds nothing to any score.
  if (o.var_a == 9) {
    const int count = write_glyph_line(0, "PERFECT   100000");
    draw_glyph_line(o.layer, count, 32, 190, 16, FONT_BIG_A);
  }
  return 0;
}
