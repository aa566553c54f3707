#include "drawing/floor.h"

// First cut; the floor work fills these in.
void render_floor(int, int, int, int, int) {}
void render_tile_map(int, int) {}
