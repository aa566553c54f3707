// The generic steps that move, animate, fire and destroy most objects of a
// stage: one for enemies (it runs their motion program), one for objects
// fixed to the ground.
#pragma once

// 0, or -1 when it freed the object or while play is frozen.
int update_enemy(int slot);
int update_ground_object(int slot);
