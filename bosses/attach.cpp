#include "bosses/attach.h"

#include "bosses/boss_common.h"
#include "frame/game_state.h"
#include "frame/math.h"
#include "motion/enemy_step.h"

// Runs in every game state: attached objects keep their place on the parent
// during the player's death sequence too.
int follow_parent(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return -1;
  GameObject& o = g_object_pool[slot];
  o.rotation = wrap_angle(o.rotation + o.rotation_speed + 360);

  if (animation_ends_object(o)) return -1;

  // The parent counts only while its slot still holds the recorded type: a
  // slot freed and reused by another type in the same frame is no parent.
  if (const GameObject* parent = object_if(o.var_a, o.var_b)) {
    // Offsets go on the parent's stored x, y (its corner, or its centre for
    // a circle), not on a computed centre.
    o.x = parent->x + o.store_a;
    o.y = parent->y + o.store_b;
    o.z = parent->z + o.store_c;
    if (o.z < 0 || o.z > g_far_clip) {
      // Freed, but the step still reports that it ran: the type's own
      // routine after it sees the type change.
      if (g_lock_target == slot) g_lock_target = -1;
      o.type = 0;
    }
    return 0;
  }
  if (g_lock_target == slot) g_lock_target = -1;
  o.type = 0;
  return -1;
}
