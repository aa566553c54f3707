// The generic steps that move, animate, fire and destroy most objects of a
// stage: one for enemies (it runs their motion program), one for objects
// fixed to the ground.
#pragma once

struct GameObject;

// 0, or -1 when it freed the object or while play is frozen.
int update_enemy(int slot);
int update_ground_object(int slot);

// Steps the animation frame. A non-looping animation that reaches its end
// frees the object (type 0; a lock-on on it is left to the reticle's
// time-out). True when it freed the object.
bool animation_ends_object(GameObject& o);

// Turns by rotation_speed, then steps the animation as above.
bool turn_and_animate(GameObject& o);
