// Spawn events: the stage controllers hand each spawn-table row (or, in the
// closing text and the ending roll, a running entry number) to the script of
// the current stage.
#pragma once

// Runs the event through the script of g_stage. -1: nothing the controller
// must follow; anything else ends its feed (the slot of a boss, or the end
// of a text). Stages without a script create nothing and answer -1.
int dispatch_spawn_event(int event, int x, int y);

// The world point at depth d that projects onto the screen point (sx, sy),
// both in 1/8 pixel; the projection centre is the bottom centre of the
// screen.
void unproject_to_depth(int sx, int sy, int d, int* out_x, int* out_y);

// The closing text of stage 97: entry 0 starts the text, entry 2 ends it
// (answers 99); every other entry answers -1.
int spawn_stage97_event(int entry);
// The ending roll of stage 99 in the variant 0..3: -1 while it goes on, 99
// for the entry after its last.
int spawn_stage99_event(int entry, int variant);
