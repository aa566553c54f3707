#include "objects/draw_pass.h"

#include "kit/kit.h"

// First cut (the draw pass clears the target before anything is queued); the
// passes work fills this in.
void draw_all() { KitClearDrawTarget(); }
