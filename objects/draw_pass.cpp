#include "objects/draw_pass.h"

// First cut; the passes work fills this in.
void draw_all() {}
