// The draw pass: every listed object queues its draw commands through the
// draw routine of its type, in list order, then the homing shots are queued.
// Nothing reaches the screen here; the queue is flushed after the frame.
#pragma once

// Clears the draw target, draws the objects and the homing shots; returns 0.
int draw_all();
// The walk of the object list; returns 0.
int draw_objects();
// The draw routine or routines of one object's type, without the hidden and
// blink tests.
void draw_object(int slot);
// Whether the blink rule hides an object of this age and blink period in
// this frame (a period below 1 counts as 1: never hidden).
bool blinked_off(int age, int blink_period);
