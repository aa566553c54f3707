/*
 * Draws the heads-up display object on its layer: the best and current scores with their labels, a
 * row of life icons and an EXTEND! notice. Below stage 90 it also shows the stage number and the
 * frame rate. Drawing also writes game state, because it caps g_lives at 99 on every call.
 */
#include "drawing/hud.h"

#include "frame/draw_queue.h"
#include "frame/game_state.h"
#include "frame/graphics.h"
#include "frame/pacing.h"
#include "frame/text.h"
#include "objects/object.h"

namespace {

// The four pictures of the display's graphic.
enum HudFrame { HUD_BEST_LABEL = 0, HUD_SCORE_LABEL = 1, HUD_TEN_LIVES = 2, HUD_ONE_LIFE = 3 };

// HUD coordinates are given in pixels and scaled by 8 for queue_sprite.
void queue_hud_image(int layer, int frame, int x, int y) {
  queue_sprite(layer, x * 8, y * 8, graphic_frame(KIND_HUD, frame), 1, 0, -1, 1);
}

void draw_label(int layer, const char* text, int x, int y, int font) {
  const int count = write_glyph_line(0, text);
  draw_glyph_line(layer, count, x, y, 7, font);
}

}  // namespace

int draw_hud(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return 0;
  const GameObject& o = g_object_pool[slot];
  const int layer = o.layer;

  queue_hud_image(layer, HUD_BEST_LABEL, 8, 2);
  // The best value comes from the object's own score_value, not from a global.
  draw_number(layer, o.score_value, 9, 52, 2, 7, FONT_SMALL_0);
  queue_hud_image(layer, HUD_SCORE_LABEL, 200, 2);
  draw_number(layer, g_score, 9, 249, 2, 7, FONT_SMALL_0);

  // The display holds at most 99 lives, and so does the game from here on.
  if (g_lives > 99) g_lives = 99;
  int x = 8;
  // For example, 23 lives give two ten-icons at x 8 and 16 on row 218, then three single icons at
  // 24, 31 and 38 on row 227.
  for (int n = g_lives; n > 0;) {
    if (n >= 10) {
      queue_hud_image(layer, HUD_TEN_LIVES, x, 218);
      n -= 10;
      x += 8;
    } else {
      queue_hud_image(layer, HUD_ONE_LIFE, x, 227);
      n -= 1;
      x += 7;
    }
  }

  // The notice shows while the object's var_c is above zero.
  if (o.var_c > 0) draw_label(layer, "EXTEND!", 8, 208, FONT_SMALL_3);

  // The closing stages show neither the stage nor the frame rate.
  if (g_stage >= 90) return 0;
  // Stages 21..89 show as "EXTRA STAGE n−20", so stage 23 shows 3.
  if (g_stage <= 20) {
    draw_label(layer, "STAGE", 257, 230, FONT_SMALL_0);
    draw_number(layer, g_stage, 3, 290, 230, 7, FONT_SMALL_0);
  } else {
    draw_label(layer, "EXTRA STAGE", 215, 230, FONT_SMALL_0);
    draw_number(layer, g_stage - 20, 3, 290, 230, 7, FONT_SMALL_0);
  }
  draw_label(layer, "FPS", 271, 220, FONT_SMALL_1);
  draw_number(layer, g_frame_pacer.fps, 3, 290, 220, 7, FONT_SMALL_1);
  return 0;
}
