// The pseudo-3D floor with its streaming bands and optional ceiling, the
// half-alpha bracket of the ground shadows, and the tile-map layer.
#pragma once

#include "frame/graphics.h"

#include <cstdint>

// The floor's brightness (g_floor_rgb), the ceiling's (g_ceiling_rgb) and
// its base row (g_ceiling_y, negative: no ceiling) are game state.

// Draw routine of the floor object: the floor command on the object's layer,
// then alpha 128 on the next layer and no blend two layers above it, so the
// ground shadows queued in between come out half transparent.
int draw_floor(int slot);

// Flags with 1 the floor rows that show the band ground at a depth phase
// (the rest are set to 0).
void mark_floor_bands(int depth_phase, unsigned char (&rows)[FLOOR_STRIP_ROWS]);

// Executes a floor command: x phase a (pixels), horizon row b, depth phase c,
// and the view offset plus shake (ox, oy). Draws through the kit.
void render_floor(int a, int b, int c, int ox, int oy);

// The tile layer: cells of (bank row, tile), 4 animation banks of tiles.
struct TileCell {
  int8_t row;
  int8_t tile;
};
constexpr int TILE_GRID_SIZE = 800;      // columns and rows
constexpr int TILE_MAP_COLUMNS = 240;    // the map wraps after this many columns
constexpr int TILE_BANKS = 4;
constexpr int TILE_ROWS_PER_BANK = 16;
constexpr int TILE_TILES_PER_ROW = 36;

extern TileCell g_tile_grid[TILE_GRID_SIZE][TILE_GRID_SIZE];  // [column][row]
extern int g_tile_images[TILE_BANKS][TILE_ROWS_PER_BANK][TILE_TILES_PER_ROW];
extern int g_tile_bank;
extern int g_tile_anim_period;

void clear_tile_grid();
// Executes a tile-map command at (x, y) pixels. Draws through the kit.
void render_tile_map(int x, int y);
