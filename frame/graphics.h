// The graphic table: per graphic id the image handles of its frames and the
// sizes, anchor, hit box, centre and radius that drawers and object creation
// read.
// First cut: the record and the table only; the scene-image work owns this
// file and fills in the rest.
#pragma once

constexpr int GRAPHIC_COUNT = 250;
constexpr int GRAPHIC_FRAMES = 62;
constexpr int GRAPHIC_INTS = 75;

// One graphic: 75 ints. Positions and sizes in 1/8 pixel.
struct GraphicEntry {
  int frames[GRAPHIC_FRAMES];
  int overlay;
  int shadow;
  int width;
  int height;
  int anchor;  // 1: positions refer to the centre; 0: to the top-left corner
  int box_left;
  int box_top;
  int box_right;
  int box_bottom;
  int centre_x;
  int centre_y;
  int radius;
  int shadow_height;
};
static_assert(sizeof(GraphicEntry) == GRAPHIC_INTS * sizeof(int));

extern GraphicEntry g_graphics[GRAPHIC_COUNT];
