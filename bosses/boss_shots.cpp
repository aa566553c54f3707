/*
 * Small helpers for the later bosses: turning the slot a creation returns into a pointer, aiming
 * shots, placing points on a circle, freeing every object of a type, marking a declaration, and
 * binding aura rings to an owner.
 */
#include "bosses/boss_shots.h"

#include "frame/game_state.h"
#include "frame/math.h"
#include "frame/sound.h"
#include "motion/reference_points.h"
#include "objects/create.h"
#include "objects/spawners.h"

GameObject* created(int slot) {
  // Any negative or out-of-range result from a creation becomes nullptr.
  return slot >= 0 && slot < OBJECT_POOL_SIZE ? &g_object_pool[slot] : nullptr;
}

GameObject* fire_aimed(int type, int speed, Point from, int z, Point at, int tz) {
  return created(spawn_aimed_shot(type, speed, from.x, from.y, z, at.x, at.y, tz));
}

Point ring_point(Point c, int radius, int angle) {
  const int a = wrap_angle(angle);
  // With the y axis negated, angle 0 lands at (c.x, c.y - radius), straight above, and 90 at (c.x
  // + radius, c.y).
  return {c.x + static_cast<int>(radius * g_sin[a]), c.y + static_cast<int>(-radius * g_cos[a])};
}

void free_all_of_type(int type) {
  for (int i = 0; i < OBJECT_POOL_SIZE; ++i) free_if_holds(i, type);
}

void mark_declaration(const GameObject& boss) {
  create_object(OBJ_MAGIC_CIRCLE, boss.x, boss.y, boss.z);
  play_se(SE_SPELL_DECLARE);
}

int create_aura(int owner, int x, int y, int z, double scale, int rotation_speed, int anim_base) {
  // An out-of-range owner is recorded with type 0.
  const int owner_type = owner >= 0 && owner < OBJECT_POOL_SIZE ? g_object_pool[owner].type : 0;
  GameObject* r = created(create_object(OBJ_AURA_RING, x, y, z));
  if (r == nullptr) return -1;
  r->var_a = owner;
  r->var_b = owner_type;
  r->scale = scale;
  r->rotation_speed = rotation_speed;
  r->anim_base = anim_base;
  r->store_a = 0;
  r->store_b = 0;
  r->store_c = 1;
  // The pointer difference turns the object back into its pool index.
  return static_cast<int>(r - g_object_pool);
}
