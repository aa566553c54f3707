#include "drawing/floor.h"

#include "frame/draw_queue.h"
#include "frame/game_state.h"
#include "frame/graphics.h"
#include "frame/main_loop.h"
#include "frame/math.h"
#include "kit/kit_draw.h"
#include "objects/object.h"

#include <cstring>

TileCell g_tile_grid[TILE_GRID_SIZE][TILE_GRID_SIZE];
int g_tile_images[TILE_BANKS][TILE_ROWS_PER_BANK][TILE_TILES_PER_ROW];
int g_tile_bank = 0;
int g_tile_anim_period = 0;

int draw_floor(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return -1;
  const GameObject& o = g_object_pool[slot];
  queue_floor(o.layer, o.x, o.y, o.z, 0);
  queue_blend_state(o.layer + 1, BLEND_ALPHA, 128);
  queue_blend_state(o.layer + 3, BLEND_NONE, 0);
  return 0;
}

// Bands 20 depth units deep every 40 units, starting 120 units inside the far
// clip and streaming toward the viewer as the depth phase grows.
void mark_floor_bands(int phase, unsigned char (&band)[FLOOR_STRIP_ROWS]) {
  std::memset(band, 0, sizeof band);
  int near_edge = g_far_clip - phase - 120;
  int far_edge = near_edge - 19;
  int passes = 0;
  while (near_edge > g_focal_depth) {
    int r0 = static_cast<int>(FLOOR_STRIP_ROWS * get_depth_scale(g_focal_depth, near_edge));
    int r1 = static_cast<int>(FLOOR_STRIP_ROWS * get_depth_scale(g_focal_depth, far_edge));
    if (r0 < 0) r0 = 0;
    if (r0 >= FLOOR_STRIP_ROWS) break;
    if (r1 >= 0) {
      if (r1 >= FLOOR_STRIP_ROWS) r1 = FLOOR_STRIP_ROWS - 1;
      for (int row = r0; row <= r1; ++row) band[row] = 1;
    }
    near_edge -= 40;
    far_edge -= 40;
    if (r1 >= 0 && passes++ > 10000) break;
  }
}

void render_floor(int a, int b, int c, int ox, int oy) {
  unsigned char band[FLOOR_STRIP_ROWS];
  mark_floor_bands(c, band);

  // Row 0 lies on the horizon, row 219 at the bottom of the picture; the
  // 512-pixel strips are centred on the 320-pixel picture (the 96), leaning
  // with the vanishing point at the horizon and with the x phase at the
  // bottom.
  auto strip_x = [&](int i) {
    return static_cast<int>(i * (a / 220.0) - 96 + (220 - i) * ((g_vanish_x - 160) / 220.0) + ox);
  };
  KitSetBrightness(g_floor_rgb[0], g_floor_rgb[1], g_floor_rgb[2]);
  for (int i = 0; i < FLOOR_STRIP_ROWS; ++i) {
    int y = static_cast<int>(i * ((240 - b) / 220.0) + b + oy);
    KitDrawImage(strip_x(i), y, g_floor_strips[band[i]][i], 1);
  }
  if (g_ceiling_y >= 0) {
    // The ceiling mirrors the floor upward from its base row.
    KitSetBrightness(g_ceiling_rgb[0], g_ceiling_rgb[1], g_ceiling_rgb[2]);
    int top = g_ceiling_y + 5;
    for (int i = 0; i < FLOOR_STRIP_ROWS; ++i) {
      int y = static_cast<int>(top - i * (top / 220.0) + oy);
      KitDrawImage(strip_x(i), y, g_floor_strips[band[i]][i], 1);
    }
  }
  KitSetBrightness(255, 255, 255);
}

void clear_tile_grid() { std::memset(g_tile_grid, 0, sizeof g_tile_grid); }

void render_tile_map(int x, int y) {
  int xm = (x + 1920) % 1920;
  int ym = (y + 334) % 334;
  int column = (xm / 8 + TILE_MAP_COLUMNS) % TILE_MAP_COLUMNS;
  int first_row = ym / 8;
  int x0 = -(xm % 8);
  int y0 = -(ym % 8);
  int bank = g_tile_bank >= 0 && g_tile_bank < TILE_BANKS ? g_tile_bank : 0;
  for (int sx = x0; sx <= x0 + 328; sx += 8) {
    int row = first_row;
    for (int sy = y0; sy <= y0 + 248; sy += 8, ++row) {
      // Cells outside the grid (a far negative offset) are empty.
      if (column < 0 || column >= TILE_GRID_SIZE || row < 0 || row >= TILE_GRID_SIZE) continue;
      const TileCell& cell = g_tile_grid[column][row];
      if (cell.row == 0 && cell.tile == 0) continue;
      if (cell.row < 0 || cell.row >= TILE_ROWS_PER_BANK || cell.tile < 0 ||
          cell.tile >= TILE_TILES_PER_ROW)
        continue;
      KitDrawImage(sx, sy, g_tile_images[bank][cell.row][cell.tile], 1);
    }
    column = (column + 241) % TILE_MAP_COLUMNS;
  }
  // No period set means no animation (rather than a division by zero).
  if (g_tile_anim_period > 0 && g_frame_counter % g_tile_anim_period == 0)
    g_tile_bank = (bank + 1) % TILE_BANKS;
}
