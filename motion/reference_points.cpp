/*
 * Sizes come from g_graphics indexed by type, and are 0 outside the table, so an unknown type's
 * centre falls on its x, y. A circle's x, y is already its centre; other shapes add half the size.
 */
#include "motion/reference_points.h"

#include "frame/game_state.h"
#include "frame/graphics.h"
#include "objects/object.h"

int type_width(int type) {
  if (type < 0 || type >= GRAPHIC_COUNT) return 0;
  return g_graphics[type].width;
}

int type_height(int type) {
  if (type < 0 || type >= GRAPHIC_COUNT) return 0;
  return g_graphics[type].height;
}

void object_centre(const GameObject& o, int* cx, int* cy) {
  if (o.hit_shape == SHAPE_CIRCLE) {
    *cx = o.x;
    *cy = o.y;
    return;
  }
  *cx = o.x + type_width(o.type) / 2;
  *cy = o.y + type_height(o.type) / 2;
}

void player_centre(int* px, int* py) {
  *px = g_player.x + type_width(g_player.type) / 2;
  *py = g_player.y + type_height(g_player.type) / 2;
}
