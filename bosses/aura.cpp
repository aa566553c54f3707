/*
 * The aura ring rides on its parent at stored offsets and sets its scale by the mode in its timer:
 * pulsing between 1.0 and 1.3, growing to the size in aux, or shrinking. Orphaned, it shrinks 0.1
 * a frame; it is freed at zero scale or outside depth 0 to far clip.
 */
#include "bosses/aura.h"

#include "bosses/boss_common.h"
#include "frame/game_state.h"
#include "objects/object.h"

// Scale modes of the ring (its timer).
enum AuraMode { AURA_PULSE_GROW = 1, AURA_PULSE_SHRINK = 2, AURA_GROW_TO = 3, AURA_SHRINK = 4 };

int update_aura(int slot) {
  GameObject& o = g_object_pool[slot];
  o.rotation = (o.rotation + o.rotation_speed + 360) % 360;
  // The ring still turns while frozen; everything below waits.
  if (g_game_state >= PLAY_FROZEN) return -1;
  o.vx = o.vy = o.vz = 0;

  if (const GameObject* parent = object_if(o.var_a, o.var_b)) {
    o.x = parent->x + o.store_a;
    o.y = parent->y + o.store_b;
    o.z = parent->z + o.store_c;
    switch (o.timer) {
      case AURA_PULSE_GROW:
        o.scale += 0.02;
        if (o.scale > 1.3) o.timer = AURA_PULSE_SHRINK;
        break;
      case AURA_PULSE_SHRINK:
        o.scale -= 0.02;
        if (o.scale < 1.0) o.timer = AURA_PULSE_GROW;
        break;
      case AURA_GROW_TO:
        o.scale += 0.02;
        if (o.scale > o.aux) {
          o.scale = o.aux;
          o.timer = 0;
        }
        break;
      case AURA_SHRINK:
        o.scale -= 0.02;
        // This mode has no floor: the ring shrinks until the zero-scale check below frees it.
        break;
      default:
        break;  // the scale stays
    }
  } else {
    o.scale -= 0.1;  // orphaned: shrink away where it stands
  }

  if (o.scale <= 0.0) {
    o.type = 0;
    return -1;
  }
  if (o.z < 0 || o.z > g_far_clip) o.type = 0;
  return 0;
}
