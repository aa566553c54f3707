/*
 * Helpers for the late bosses and their parts. They cover the exit of a gone boss, the spell
 * strips of a declaration made by hand, aura rings at a boss's centre, and aimed shots with the
 * shooter's sound. They also give centres measured by a chosen type, random field points, a spin
 * and animation step, depth culling, and an explosion for a destroyed part. Each helper that frees
 * an object sets its type to 0 and, when that slot was the lock-on target, clears the lock-on
 * first.
 */
#include "bosses/late_boss_steps.h"

#include "bosses/boss_shots.h"
#include "frame/game_state.h"
#include "frame/graphics.h"
#include "frame/math.h"
#include "frame/sound.h"
#include "kit/kit_clock.h"
#include "motion/reference_points.h"
#include "objects/create.h"

int gone_boss_step(int slot, bool settle, BulletTypes cancel) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return -1;
  const GameObject remains = g_object_pool[slot];  // creations below may reuse the slot
  boss_death_step(remains, settle, cancel);
  return -1;
}

void create_spell_strips(int name_frame) {
  // Layer 20 keeps the flash above the floor and below every projected sprite.
  const int flash = create_object(OBJ_SCREEN_FADE, 255, -1, 128);
  if (flash >= 0) g_object_pool[flash].layer = 20;
  g_stage_counters[COUNTER_SPELL_FLASH] = flash;
  g_stage_counters[COUNTER_SPELL_NAME] = create_object(OBJ_SPELL_NAME, 1920, 1600, name_frame);
}

void free_spell_strips() {
  free_counter_object(COUNTER_SPELL_FLASH, OBJ_SCREEN_FADE);
  free_counter_object(COUNTER_SPELL_NAME, OBJ_SPELL_NAME);
}

// Unlike create_boss_aura, anim_base is left as the creation set it.
int bind_aura_ring(int slot, double scale, int rotation_speed) {
  const GameObject& o = g_object_pool[slot];
  const Point c = centre_of(o);
  const int owner_type = o.type;
  const int ring = create_object(OBJ_AURA_RING, c.x, c.y, o.z);
  if (ring < 0) return -1;
  GameObject& r = g_object_pool[ring];
  r.var_a = slot;
  r.var_b = owner_type;
  r.scale = scale;
  r.rotation_speed = rotation_speed;
  r.store_a = 0;
  r.store_b = 0;
  r.store_c = 1;
  return ring;
}

void fire_at_player(const GameObject& o, int type, Point from, Point at, int anim_base, bool spin_stop) {
  // The sound plays only when the shot was created.
  GameObject* s = fire_aimed(type, g_bullet_rank, from, o.z, at, g_player.z);
  if (s == nullptr) return;
  s->anim_base = anim_base;
  if (spin_stop) s->rotation_speed = 0;
  play_se(o.shot_sound);
}

Point centre_as(const GameObject& o, int type) {
  // A circle's x, y is its centre already; other shapes add half of the given type's size.
  if (o.hit_shape == SHAPE_CIRCLE) return {o.x, o.y};
  return {o.x + type_width(type) / 2, o.y + type_height(type) / 2};
}

Point random_field_point() {
  const int x = KitRandom(7680) - 2560;
  const int y = KitRandom(3840) - 1920;
  return {x, y};
}

bool spin_and_animate(int slot) {
  GameObject& o = g_object_pool[slot];
  o.rotation = wrap_angle(o.rotation + o.rotation_speed);
  // A period of 0 or less never steps, rather than dividing by zero.
  if (o.anim_period > 0 && o.age % o.anim_period == 0) {
    o.anim_frame += 1;
    if (o.anim_frame >= o.anim_frames) {
      o.anim_frame = 0;
      if (o.anim_loop == 0) {
        if (g_lock_target == slot) g_lock_target = -1;
        o.type = 0;
        return false;
      }
    }
  }
  return true;
}

bool free_outside_depth(int slot) {
  GameObject& o = g_object_pool[slot];
  // Depth 0 and far clip themselves are still kept.
  if (o.z >= 0 && o.z <= g_far_clip) return false;
  if (g_lock_target == slot) g_lock_target = -1;
  o.type = 0;
  return true;
}

void explode_part(int slot, Point c) {
  // The explosion comes first, so it never takes the part's own slot.
  create_object(OBJ_EXPLOSION, c.x, c.y - type_height(OBJ_EXPLOSION) / 2, g_object_pool[slot].z);
  play_se(SE_EXPLODE);
  GameObject& o = g_object_pool[slot];
  g_score += o.score_value;
  if (g_lock_target == slot) g_lock_target = -1;
  o.type = 0;
}

int scaled_radius(int type, double scale) {
  if (type < 0 || type >= GRAPHIC_COUNT) return 0;
  // The graphic's radius times scale times 0.8, truncated; a type outside the graphic table gives
  // 0.
  return static_cast<int>(g_graphics[type].radius * scale * 0.8);
}

void home_on_player(GameObject& o) {
  const Point p = player_centre_point();
  // The test uses the object's x, y, not its centre.
  o.vx = get_sign(p.x - o.x) * 16;
  o.vy = get_sign(p.y - o.y) * 16;
}
