/*
 * Shared boss life-cycle steps: checked access to pool slots and stage counters, the death step,
 * the set-up, the half-hp test and the spell change. Objects are freed by setting their type to 0,
 * and the lock-on target is cleared when it names the slot being freed. Stage counters
 * COUNTER_SPELL_FLASH and COUNTER_SPELL_NAME hold the slots of the running spell's overlay and
 * name strip. boss_spell_change replaces them and boss_death_step frees them through
 * free_counter_object.
 */
#include "bosses/boss_common.h"

#include "frame/game_state.h"
#include "frame/sound.h"
#include "motion/reference_points.h"
#include "objects/create.h"
#include "objects/spawners.h"
#include "play/spell_cards.h"

bool slot_holds(int slot, int type) {
  // Because type 0 is rejected, a freed slot never matches, even when the caller asks for type 0.
  return slot >= 0 && slot < OBJECT_POOL_SIZE && type != 0 && g_object_pool[slot].type == type;
}

GameObject* object_if(int slot, int type) {
  return slot_holds(slot, type) ? &g_object_pool[slot] : nullptr;
}

void free_if_holds(int slot, int type) {
  if (!slot_holds(slot, type)) return;
  if (g_lock_target == slot) g_lock_target = -1;
  g_object_pool[slot].type = 0;
}

void free_counter_object(int entry, int type) {
  if (entry < 0 || entry >= STAGE_COUNTER_COUNT) return;
  // The entry may name a slot that has since been reused by something else:
  // only the object of the expected type is ours to free.
  free_if_holds(g_stage_counters[entry], type);
  // Reached for any in-range entry, whether or not anything was freed; an out-of-range entry
  // returns above and is left untouched.
  g_stage_counters[entry] = -1;
}

Point centre_of(const GameObject& o) {
  Point p;
  object_centre(o, &p.x, &p.y);
  return p;
}

Point player_centre_point() {
  Point p;
  player_centre(&p.x, &p.y);
  return p;
}

bool boss_is_gone(int slot, int type) { return !slot_holds(slot, type); }

bool boss_frozen() { return g_game_state >= PLAY_FROZEN; }

// Returns the explosion's slot, or the negative result of create_object when it fails. The cancel
// happens whether or not the explosion was made.
int boss_death_step(const GameObject& remains, bool settle, BulletTypes cancel) {
  if (settle) finish_spell();
  free_counter_object(COUNTER_SPELL_FLASH, OBJ_SCREEN_FADE);
  free_counter_object(COUNTER_SPELL_NAME, OBJ_SPELL_NAME);
  // `remains` is a copy: the explosion may well take the boss's own slot.
  const int blast = create_object(OBJ_BOSS_EXPLOSION, remains.x, remains.y, remains.z);
  if (blast >= 0) {
    GameObject& e = g_object_pool[blast];
    e.graphic = remains.graphic;
    e.anim_base = remains.anim_base;
    e.anim_frames = remains.anim_frames;
    e.anim_period = remains.anim_period;
    e.rotation = remains.rotation;
  }
  cancel_bullets(cancel.a, cancel.b, cancel.c, cancel.d, cancel.e);
  return blast;
}

void start_boss_program(GameObject& o, int pattern, int first_step) {
  o.program_pattern = pattern;
  // For example, first_step 80 stores 79, so the interpreter's next step is 80.
  o.program_step = first_step - 1;
  o.program_wait = 1;
}

int create_orbit_particles(int owner, int count, int x, int y, int z) {
  // An out-of-range owner makes no particles and returns 0; the owner's type is not checked.
  if (owner < 0 || owner >= OBJECT_POOL_SIZE) return 0;
  const int owner_type = g_object_pool[owner].type;
  int made = 0;
  // The loop stops at the first failed creation, so the count returned can be less than count.
  // Each particle records the owner's slot and its type at creation.
  while (made < count) {
    const int p = create_object(OBJ_ORBIT_PARTICLE, x, y, z);
    if (p < 0) break;
    g_object_pool[p].var_a = owner;
    g_object_pool[p].var_b = owner_type;
    ++made;
  }
  return made;
}

void boss_setup(int slot, int boss_number, int first_spell, int first_state, int hold) {
  GameObject& o = g_object_pool[slot];
  declare_spell(boss_number, first_spell);
  o.var_a = first_state;
  // hold goes into var_c, the counter the spell states use to time their opening pause.
  o.var_c = hold;
  o.age = 0;
  const Point c = centre_of(o);
  create_orbit_particles(slot, 4, c.x, c.y, o.z);
}

// For example, max_hp 100 gives a threshold of 50, so the spell ends at hp 49; max_hp 101 also
// gives 50.
bool spell_threshold_met(const GameObject& o) { return o.hp < o.max_hp / 2; }

void boss_spell_change(int slot, const SpellChange& change) {
  GameObject& o = g_object_pool[slot];
  // The running spell is finished before the next one is declared; then come bullets, hp, state
  // and age, in that order.
  finish_spell();
  declare_spell(change.boss_number, change.next_spell);
  const BulletTypes& t = change.cancel;
  cancel_bullets(t.a, t.b, t.c, t.d, t.e);
  if (change.refill) o.hp = o.max_hp;
  o.var_a = change.next_state;
  o.var_c = change.hold;
  if (!change.keep_age) o.age = 0;
  // Every change leaves guard at 2; boss 9's spells set it to 0 after their wait.
  o.guard = 2;

  create_object(OBJ_MAGIC_CIRCLE, o.x, o.y, o.z);
  play_se(SE_SPELL_DECLARE);

  // With free_previous false, the old flash and name are not freed, but the counters below are
  // overwritten, so they are no longer reachable through them.
  if (change.free_previous) {
    free_counter_object(COUNTER_SPELL_FLASH, OBJ_SCREEN_FADE);
    free_counter_object(COUNTER_SPELL_NAME, OBJ_SPELL_NAME);
  }
  // The flash dims the scenery to half for the spell; layer 20 keeps it
  // above the floor and below every projected sprite.
  const int flash = create_object(OBJ_SCREEN_FADE, 255, -1, 128);
  if (flash >= 0) g_object_pool[flash].layer = 20;
  g_stage_counters[COUNTER_SPELL_FLASH] = flash;
  // Stored even when creation fails, so the entry may hold a negative value.
  g_stage_counters[COUNTER_SPELL_NAME] = create_object(OBJ_SPELL_NAME, 1920, 1600, change.name_frame);

  const int cutin = start_cutin(change.cutin_style, change.cutin_edge);
  // The picture is applied only when the cut-in was created and a picture other than -1 was asked
  // for.
  if (cutin >= 0 && change.cutin_picture >= 0) g_object_pool[cutin].anim_base = change.cutin_picture;
}

// Sets the same fields as create_aura, with scale 4, turn 5 and picture 1, bound to the boss's
// slot and current type.
int create_boss_aura(int slot) {
  const GameObject& o = g_object_pool[slot];
  const Point c = centre_of(o);
  const int owner_type = o.type;
  const int ring = create_object(OBJ_AURA_RING, c.x, c.y, o.z);
  if (ring < 0) return -1;
  GameObject& r = g_object_pool[ring];
  r.var_a = slot;
  r.var_b = owner_type;
  r.scale = 4.0;
  r.rotation_speed = 5;
  r.anim_base = 1;
  r.store_a = 0;
  r.store_b = 0;
  r.store_c = 1;
  return ring;
}
