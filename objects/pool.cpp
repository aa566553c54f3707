#include "objects/object.h"

#include "frame/sound.h"

GameObject g_object_pool[OBJECT_POOL_SIZE];
int g_pool_cursor = 0;
std::vector<int> g_object_list;

// First cut; the object work checks every default.
void init_game_object(GameObject& o) {
  o = GameObject{};
  o.scale = 1.0;
  o.alpha = 255;
  o.alpha_target = 255;
  o.speed = 16;
  o.accel = 4;
  o.image = -1;
  o.anim_frames = 1;
  o.anim_period = 4;
  o.blink_period = 1;
  o.anim_loop = 1;
  o.heading_ctl_period = -1;
  o.speed_ctl_period = -1;
  o.rotation_ctl_period = -1;
  o.aux = -1;
  o.layer = 100;
  o.contact_off = 1;
  o.hp = 1;
  o.max_hp = 1;
  o.wait_cond = -1;
  o.guard_sound = -1;
  o.damage_sound = -1;
  o.spawn_sound = -1;
  o.shot_sound = -1;
  o.no_ground_clamp = 1;
}

int find_free_object() {
  if (g_pool_cursor < 0 || g_pool_cursor > 299) g_pool_cursor = 0;
  int start = g_pool_cursor;
  for (;;) {
    if (g_object_pool[g_pool_cursor].type == 0) return g_pool_cursor;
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

int object_list_key(int z, int slot) {
  return static_cast<int>(static_cast<unsigned>(z) * 65536u + static_cast<unsigned>(slot));
}
