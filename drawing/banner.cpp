#include "drawing/banner.h"

#include <cstring>

#include "frame/draw_queue.h"
#include "frame/game_state.h"
#include "frame/graphics.h"
#include "frame/text.h"
#include "objects/object.h"

namespace {

// Layers above the banner's own: the seconds are drawn half transparent
// over everything on layers 1900 and 1901.
constexpr int kSecondsBlendLayer = 1904;
constexpr int kSecondsLayer = 1905;
constexpr int kSecondsResetLayer = 1906;

// Digits of the bonus field, so the number stays centred on x 160.
int bonus_digits(int bonus) {
  if (bonus >= 1000000) return 7;
  if (bonus >= 100000) return 6;
  if (bonus >= 10000) return 5;
  return 4;
}

struct BossName {
  const char* full;
  int short_length;  // glyphs of the short form
};

// By boss number - 1. The short form is the first word, except for boss 1,
// whose short form keeps the letter after its first word.
constexpr BossName kBossNames[BOSS_NAME_LAST] = {
    {"STRIXA V II", 8},           // 1
    {"GORAN", 5},                 // 2
    {"MIREL", 5},                 // 3
    {"KESTOR PIKE", 6},           // 4
    {"VALDIMARA THE GREAT", 9},   // 5
    {"ORLAN THE WARDEN", 5},      // 6
    {"SELKA SKYWARD", 5},         // 7
    {"TOVAN BULWARK", 5},         // 8
    {"MORVEN X DRIFT", 6},        // 9
    {"ZEK SKYBREAKER", 3},        // 10
    {"LIRAE COILED", 5},          // 11
    {"DASKOR THE STILL", 6},      // 12
    {"HALVEN RINGWARD", 6},       // 13
    {"OSTERA LUMINE", 6},         // 14
    {"CALDRIX FLAMING", 7},       // 15
    {"VEX SLINGMAN", 3},          // 16
    {"TEMPRA FROZEN", 6},         // 17
    {"SOVRIN THE LAST", 6},       // 18
    {"TRIADE STARCHAIN", 6},      // 19
    {"WINTERGALE KEEPERS", 10},   // 20
    {"PYRRAN BLAZING", 6},        // 21
    {"QUILL SHADOW", 5},          // 22
    {"ZORA SKYLANCE", 4},         // 23
    {"NOCTEN ENDING", 6},         // 24
};

}  // namespace

int write_boss_name(int boss, int short_form) {
  if (boss < BOSS_NAME_FIRST || boss > BOSS_NAME_LAST) return 0;
  const BossName& name = kBossNames[boss - BOSS_NAME_FIRST];
  // The short form stops after its last glyph; the rest of the line is left
  // as it was.
  const int length = short_form == 1 ? name.short_length : static_cast<int>(std::strlen(name.full));
  char text[GLYPH_LINE_LENGTH + 1] = {};
  std::strncpy(text, name.full, static_cast<size_t>(length));
  return write_glyph_line(0, text);
}

int draw_spell_banner(int slot) {
  const GameObject& o = g_object_pool[slot];
  if (o.timer > 0) {
    const int count = write_glyph_line(0, "TIME");
    draw_glyph_line(o.layer, count, 146, 2, 7, FONT_SMALL_0);
    queue_blend_state(kSecondsBlendLayer, BLEND_ALPHA, 128);
    draw_number_padded(kSecondsLayer, o.timer / 60, 2, 142, 14, 18, FONT_BIG_A);
    queue_blend_state(kSecondsResetLayer, BLEND_NONE, 0);
  }
  if (o.var_c > 0 && o.var_a >= 0) {
    const int y = o.y / 8;
    const int count = write_glyph_line(0, "CARD BONUS");
    draw_glyph_line_blended(o.layer, count, 105, y, 11, FONT_MEDIUM_A, o.alpha, o.blend_mode);
    const int digits = bonus_digits(o.var_a);
    draw_number_blended(o.layer, o.var_a, digits, 160 - (digits * 11) / 2, y + 16, 11,
                        FONT_MEDIUM_A, o.alpha, o.blend_mode);
  } else if (o.var_c > 0 && o.var_a == -1) {
    const int count = write_glyph_line(0, "FAILED");
    draw_glyph_line_blended(o.layer, count, 136, o.y / 8, 8, FONT_MEDIUM_B, o.alpha,
                            o.blend_mode);
  }
  return 0;
}

int draw_spell_name(int slot) {
  const GameObject& o = g_object_pool[slot];
  const int image = graphic_frame(o.graphic, o.anim_base + o.anim_frame);
  const int x = o.x - g_camera_x;
  const int y = o.y - g_camera_y;
  // No shake: the strip stays put while the screen shakes.
  if (o.hit_shape == SHAPE_CIRCLE) {
    const GraphicEntry* g = find_graphic(o.graphic);
    const int pivot_x = g != nullptr ? g->centre_x : 0;
    const int pivot_y = g != nullptr ? g->centre_y : 0;
    const int angle = o.mirrored ? 360 - o.rotation : o.rotation;
    queue_pivot_sprite(o.layer, x, y, pivot_x, pivot_y, o.scale, angle, image, 1, o.mirrored, 0, 1);
  } else {
    queue_sprite(o.layer, x, y, image, 1, o.mirrored, 0, 1);
  }
  return 0;
}
