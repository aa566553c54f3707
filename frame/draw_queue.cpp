#include "frame/draw_queue.h"

#include "kit/kit.h"

// First cut: the picture is cleared; the draw-queue work fills in the rest.
void clear_draw_queue() {}
void flush_draw_queue() { KitClearDrawTarget(); }
