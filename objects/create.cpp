#include "objects/create.h"

#include "objects/object.h"

// First cut: type and position only; the object work adds the defaults table.
int create_object(int type, int x, int y, int z) {
  int slot = find_free_object();
  if (slot < 0) return -1;
  GameObject& o = g_object_pool[slot];
  init_game_object(o);
  if (type == OBJ_LOGO) {
    o.type = type;
    o.x = x;
    o.y = y;
    o.z = z;
  }
  g_object_list.push_back(object_list_key(o.z, slot));
  return slot;
}
