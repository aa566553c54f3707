#include "objects/update_pass.h"

#include "objects/object.h"

// First cut: ages every live object and rebuilds the list; the passes work
// adds the dispatch by type.
void update_objects() {
  g_object_list.clear();
  for (int slot = 0; slot < OBJECT_POOL_SIZE; ++slot) {
    GameObject& o = g_object_pool[slot];
    if (o.type == 0) continue;
    o.age = (o.age + 1) % 65536;
    g_object_list.push_back(object_list_key(o.z, slot));
  }
}
