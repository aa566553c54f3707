// Small pieces that the boss routines share beyond the common step: the
// object a creation returned, aimed shots and rings of targets, the spell
// flash and name strip on their own, the declaration's circle and sound,
// aura rings of any size, and the centre of a copy that has lost its type.
#pragma once

#include "bosses/boss_common.h"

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

// The spell flash (into stage counter 0) and the name strip showing
// `name_frame` (into stage counter 1); a failed creation stores -1.
void create_spell_strips(int name_frame);

// An aura ring bound to the object in `owner` at (x, y, z), with its own
// size and turn; the ring's slot or -1.
int create_aura(int owner, int x, int y, int z, double scale, int rotation_speed, int anim_base);

// The centre of `o` taken with the graphic size of `type`: a boss routine's
// copy of its dead object has type 0 and would measure as nothing.
Point centre_as(const GameObject& o, int type);
