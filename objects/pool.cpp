#include "frame/sound.h"
#include "objects/object.h"

GameObject g_object_pool[OBJECT_POOL_SIZE];
int g_pool_cursor = 0;
std::vector<int> g_object_list;
int g_new_game_started = 0;

void init_game_object(GameObject& o) { o = GameObject{}; }

int find_free_object() {
  if (g_pool_cursor < 0 || g_pool_cursor >= OBJECT_POOL_SIZE) g_pool_cursor = 0;
  const int start = g_pool_cursor;
  for (;;) {
    // The cursor stays on the slot handed out: the caller claims it by giving
    // it a type, and the next search starts there.
    if (g_object_pool[g_pool_cursor].type == OBJ_NONE) return g_pool_cursor;
    g_pool_cursor = (g_pool_cursor + 1) % OBJECT_POOL_SIZE;
    if (g_pool_cursor == start) {
      play_se(SE_REFUSE);
      return -1;
    }
  }
}

int clear_objects_except(int keep) {
  for (int i = 0; i < OBJECT_POOL_SIZE; ++i)
    if (i != keep) init_game_object(g_object_pool[i]);
  g_pool_cursor = 0;
  return 0;
}

// Unsigned arithmetic: the key wraps as 32-bit two's complement for any depth
// without signed overflow, and depths -32768..32767 keep their order.
int object_list_key(int z, int slot) {
  return static_cast<int>(static_cast<unsigned>(z) * 65536u + static_cast<unsigned>(slot));
}
