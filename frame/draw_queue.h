// The draw-command queue.
#pragma once

void clear_draw_queue();
void flush_draw_queue();
