#include "objects/player_hit.h"

#include "frame/game_state.h"
#include "objects/object.h"

// First cut; the player work fills this in.
int test_player_hits() { return 0; }

// First cut: the player-hit work owns the mover.
int move_object(int slot) {
  GameObject& o = g_object_pool[slot];
  const int f = g_focal_depth;
  if (o.z > f && o.z + o.vz <= f) {
    o.x += static_cast<int>(static_cast<double>(o.vx) * (f - o.z) / o.vz);
    o.y += static_cast<int>(static_cast<double>(o.vy) * (f - o.z) / o.vz);
    o.z = f;
    o.contact_off = 0;
    return 0;
  }
  o.x += o.vx;
  o.y += o.vy;
  o.z += o.vz;
  if (o.z == f && o.vz == 0) {
    o.contact_off = 0;
    return -1;
  }
  o.contact_off = 1;
  return 1;
}
