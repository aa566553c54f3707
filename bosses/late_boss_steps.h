// Small steps that bosses 14 to 18 and their companions share: the spell
// strips of a declaration made by hand, rings bound to a boss, the play
// field's random points, the animation step of the objects that run without
// the generic enemy step, and a part that explodes like a destroyed enemy.
#pragma once

#include "bosses/boss_common.h"

// The whole end of a boss routine whose boss is gone: boss_death_step on a
// copy of the slot taken first (creations may reuse the slot); always -1.
int gone_boss_step(int slot, bool settle, BulletTypes cancel);
// The dimming flash and the spell-name strip, into stage counters 0 and 1.
void create_spell_strips(int name_frame);
// Frees the flash and the name strip the stage counters name.
void free_spell_strips();
// An aura ring bound to the object in `slot` at its centre, riding at the
// offset (0, 0, 1): the ring's slot, or -1.
int bind_aura_ring(int slot, double scale, int rotation_speed);
// The centre of `o` measured with the picture of `type`: first forms are
// handed over after their own type is gone, so the copy's type is 0.
Point centre_as(const GameObject& o, int type);
// (KitRandom(7680) - 2560, KitRandom(3840) - 1920), x drawn first.
Point random_field_point();
// Turns and animates the object; false when the animation ran out and freed it.
bool spin_and_animate(int slot);
// Frees the object when its depth left 0..far clip; true when it did.
bool free_outside_depth(int slot);
// Explosion at `c` raised by half the explosion's height, its sound, the
// score, the lock-on released and the slot freed.
void explode_part(int slot, Point c);
// The circle's radius of an orb-like object from its graphic and scale.
int scaled_radius(int type, double scale);
// A shot of `type` from `from` at the object's depth toward `at` at the
// player's depth, showing picture `anim_base`, with the object's shot sound;
// `spin_stop` holds the shot's picture still.
void fire_at_player(const GameObject& o, int type, Point from, Point at, int anim_base,
                    bool spin_stop = false);
// -16, 0 or 16 toward the player's centre on each axis.
void home_on_player(GameObject& o);
