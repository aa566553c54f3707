// Shot spawners and bullet cancelling.
#pragma once

// A shot of the type from (x, y, z) straight to (tx, ty, tz) at depth speed s
// (while the bullet rank is below 10, slowed so that it flies at least 12
// frames). The new slot, or -1.
int spawn_aimed_shot(int type, int s, int x, int y, int z, int tx, int ty, int tz);
// The owner's shot type at (x, y), depth 0, heading offset + angle (or the
// owner's rotation when use_rotation is 1). The new slot, or -1.
int spawn_angled_shot(int owner, int speed, int x, int y, int angle, int use_rotation, int offset);
// Aimed shots on one line at the depth speeds high down to low.
int spawn_shot_column(int type, int low, int high, int x, int y, int z, int tx, int ty, int tz,
                      int frame, int spin);
// Replaces every object of up to five types (ids outside 0..249, such as -1,
// match nothing) with a vanish effect at its centre.
void cancel_bullets(int type_a, int type_b, int type_c, int type_d, int type_e);
