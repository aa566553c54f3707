// Ground shadows, the floor and the tile map.
#pragma once

// The floor: x phase, horizon row, depth phase and the view offset plus shake.
void render_floor(int x, int horizon_row, int scroll_depth, int offset_x, int offset_y);
// The tile map at a pixel position.
void render_tile_map(int x, int y);
