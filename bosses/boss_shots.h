// Small pieces that bosses 7 to 13 share beyond the common step: the
// object a creation returned, aimed shots and rings of targets, the
// declaration's circle and sound, and aura rings of any size and look. The
// spell strips and the centre of a typeless copy come with the later
// bosses' steps.
#pragma once

#include "bosses/boss_common.h"
#include "bosses/late_boss_steps.h"

// The new object when a creation succeeded, else nullptr.
GameObject* created(int slot);

// spawn_aimed_shot from `from` at depth z toward `at` at depth tz.
GameObject* fire_aimed(int type, int speed, Point from, int z, Point at, int tz);

// c + (trunc(r sin a), trunc(-r cos a)) with the whole-degree tables.
Point ring_point(Point c, int radius, int angle);

// Frees every object of `type` at once, without a vanish effect.
void free_all_of_type(int type);

// The magic circle at the boss's stored x, y and depth, and the declaration
// sound.
void mark_declaration(const GameObject& boss);

// An aura ring bound to the object in `owner` at (x, y, z), with its own
// size and turn; the ring's slot or -1.
int create_aura(int owner, int x, int y, int z, double scale, int rotation_speed, int anim_base);
