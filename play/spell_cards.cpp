/*
 * Runs boss spell cards around one banner object found through g_spell_banner_slot. declare_spell
 * arms the banner from a table of seconds and bonus per card. update_spell_banner then counts the
 * time down each frame and slides the result in. finish_spell or fail_spell settles the card:
 * finishing records the best clear time and pays a bonus for time left, and failing voids the card
 * so that no record is kept. The file also starts cut-in pictures from eight screen entries, and
 * animates magic circles, spell names and particles that orbit a caster.
 */
#include "play/spell_cards.h"

#include "frame/game_state.h"
#include "frame/input.h"
#include "frame/math.h"
#include "frame/settings.h"
#include "kit/kit.h"
#include "objects/object.h"

// Rows are indexed by the card's row and columns by the spell. Each entry gives whole seconds and
// a bonus, and all-zero entries still arm an 8 - level second timer.
const SpellCardEntry g_spell_table[SPELL_TABLE_ROWS][SPELL_TABLE_SPELLS] = {
    {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},  // 0
    {{0, 0}, {16, 10000}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},  // 1
    {{7, 10000}, {4, 10000}, {6, 20000}, {5, 30000}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},  // 2
    {{13, 10000}, {7, 10000}, {4, 20000}, {10, 30000}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},  // 3
    {{15, 10000}, {6, 10000}, {20, 20000}, {4, 30000}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},  // 4
    {{20, 20000}, {3, 20000}, {4, 20000}, {6, 30000}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},  // 5
    {{9, 20000}, {3, 20000}, {5, 20000}, {20, 30000}, {8, 20000}, {7, 20000}, {0, 0}, {0, 0}},  // 6
    {{12, 30000}, {3, 30000}, {9, 30000}, {3, 30000}, {8, 30000}, {4, 30000}, {0, 0}, {0, 0}},  // 7
    {{19, 30000}, {2, 30000}, {6, 30000}, {10, 30000}, {15, 30000}, {12, 30000}, {10, 40000},
     {0, 0}},  // 8
    {{0, 0}, {5, 40000}, {8, 40000}, {8, 40000}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},  // 9
    {{11, 50000}, {5, 60000}, {9, 70000}, {30, 80000}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},  // 10
    {{24, 50000}, {8, 40000}, {9, 40000}, {25, 50000}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},  // 11
    {{27, 50000}, {7, 40000}, {16, 40000}, {8, 50000}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},  // 12
    {{30, 50000}, {5, 40000}, {17, 40000}, {22, 50000}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},  // 13
    {{22, 50000}, {5, 40000}, {7, 40000}, {15, 50000}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},  // 14
    {{36, 50000}, {5, 40000}, {20, 40000}, {14, 50000}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},  // 15
    {{20, 0}, {4, 40000}, {8, 40000}, {4, 50000}, {15, 30000}, {0, 0}, {0, 0}, {0, 0}},  // 16
    {{20, 0}, {11, 40000}, {8, 40000}, {10, 50000}, {9, 30000}, {5, 30000}, {0, 0}, {0, 0}},  // 17
    {{0, 0}, {8, 50000}, {17, 60000}, {9, 70000}, {10, 80000}, {10, 90000}, {10, 100000},
     {30, 200000}},  // 18
    {{33, 0}, {5, 0}, {7, 0}, {10, 0}, {14, 0}, {9, 0}, {7, 0}, {7, 0}},  // 19
    {{0, 0}, {5, 0}, {6, 0}, {7, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},  // 20
    {{20, 0}, {8, 0}, {12, 0}, {17, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},  // 21
    {{10, 0}, {8, 0}, {15, 0}, {8, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},  // 22
    {{22, 0}, {10, 0}, {20, 0}, {9, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},  // 23
    {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},  // 24
};

namespace {

// The stage's banner, or nullptr when the slot does not hold one.
GameObject* spell_banner() {
  const int slot = g_spell_banner_slot;
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return nullptr;
  GameObject& o = g_object_pool[slot];
  return o.type == OBJ_SPELL_BANNER ? &o : nullptr;
}

// Freeing also drops the lock target when it pointed at this slot.
void free_object(int slot) {
  g_object_pool[slot].type = 0;
  if (g_lock_target == slot) g_lock_target = -1;
}

int clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

struct CutinStart {
  int x, y, dx, dy;
};
// Each entry is a start point with a unit direction, going clockwise from the bottom centre.
constexpr CutinStart kCutinStarts[8] = {
    {1280, 1680, 0, -1},  // 0 bottom centre, upward
    {560, 1680, 1, -1},   // 1 bottom left
    {560, 960, 1, 0},     // 2 left
    {560, 240, 1, 1},     // 3 top left
    {1280, 240, 0, 1},    // 4 top centre, downward
    {2320, 240, -1, 1},   // 5 top right
    {2320, 960, -1, 0},   // 6 right
    {2320, 1680, -1, -1}, // 7 bottom right
};

enum CutinMode { CUTIN_OFF = 0, CUTIN_FULL = 1, CUTIN_REDUCED = 2 };

}  // namespace

void declare_spell(int row, int spell) {
  GameObject* b = spell_banner();
  if (b == nullptr) return;
  if (row < 0 || row >= SPELL_TABLE_ROWS || spell < 0 || spell >= SPELL_TABLE_SPELLS) return;
  const SpellCardEntry& e = g_spell_table[row][spell];
  // Example: 30 seconds at level 2 gives (30 + 8 - 2) * 60 = 2160 frames. store_a counts the
  // frames used, and store_b and store_c keep the card for the record.
  b->timer = (e.seconds + 8 - g_level) * 60;
  b->score_value = e.bonus;
  b->store_a = 0;
  b->store_b = row;
  b->store_c = spell;
}

int spell_capture_bonus(int timer) {
  if (timer < 1) return 0;
  // Example: timer 150 gives n = 3 and a bonus of 500 * 3 * 4 = 6000. The product is formed in
  // long long before it is narrowed to int.
  const long long n = timer / 60 + 1;
  return static_cast<int>(500 * n * (n + 1));
}

void finish_spell() {
  GameObject* b = spell_banner();
  if (b == nullptr) return;
  // A voided card (-1) leaves no record. A card whose time ran out still
  // records how long it took.
  if (b->timer != -1) {
    const int level = g_level, row = b->store_b, spell = b->store_c;
    if (level >= 0 && level < SPELL_LEVELS && row >= 0 && row < SPELL_BOSS_ROWS && spell >= 0 &&
        spell < SPELL_SLOTS && g_replay_state < REPLAY_START_PLAYBACK) {
      int& record = g_spell_records[level][row][spell];
      // A stored value of 0 or less counts as no record, and otherwise the shorter time is kept.
      // No record is written during replay playback.
      if (record <= 0 || record > b->store_a) record = b->store_a;
    }
  }
  if (b->timer >= 1) {
    const int bonus = spell_capture_bonus(b->timer);
    g_score += bonus;
    b->var_a = bonus;
    b->var_c = SPELL_RESULT_FRAMES;
    b->timer = 0;
    b->score_value = 0;
    b->alpha = 0;
    b->y = 408;  // rises 4 per frame to 288
    b->vy = -4;
  }
}

int fail_spell() {
  GameObject* b = spell_banner();
  // Failing works only while time remains. Setting the timer to -1 makes a later finish_spell
  // leave no record and pay nothing.
  if (b == nullptr || b->timer < 1) return 0;
  b->var_a = -1;
  b->var_c = SPELL_RESULT_FRAMES;
  b->timer = -1;
  b->score_value = 0;
  b->alpha = 0;
  b->y = 168;  // sinks 4 per frame to 288
  b->vy = 4;
  return 0;
}

int start_cutin(int picture, int entry) {
  if (g_cutin_mode == CUTIN_OFF) return -1;
  if (entry < 0 || entry > 7) return -1;
  // Reduced cut-ins keep only the two side entries at mid-height.
  if (g_cutin_mode == CUTIN_REDUCED) entry = entry <= 3 ? 2 : 6;
  const CutinStart& s = kCutinStarts[entry];
  // Pictures 1 to 3 move 8 units per frame on each moving axis and any other picture moves 24.
  // Only full mode triples the scale.
  const int k = (picture >= 1 && picture <= 3) ? 1 : 3;
  const int slot = create_object(OBJ_CUTIN, s.x, s.y, 100);
  if (slot < 0) return -1;
  GameObject& o = g_object_pool[slot];
  o.var_a = picture;
  if (g_cutin_mode == CUTIN_FULL) o.scale = 3.0;
  o.vx = s.dx * k * 8;
  o.vy = s.dy * k * 8;
  o.vz = 0;
  return slot;
}

int update_spell_banner(int) {
  GameObject* b = spell_banner();
  if (b == nullptr) return 0;
  // Running out of time ends nothing: the card goes on until the boss
  // settles it, and then pays nothing.
  if (b->timer > 0) b->timer -= 1;
  if (b->var_c > 0) {
    b->var_c -= 1;
    b->alpha += 8;
    if (b->alpha > 255) b->alpha = 255;
    b->y += b->vy;
    // From 408 or 168 the banner reaches 288 after 30 frames of 4, and stops there exactly. Alpha
    // rises by 8 per frame up to 255.
    if (b->y == 288) b->vy = 0;
  }
  b->store_a += 1;
  return 0;
}

int update_magic_circle(int slot) {
  GameObject& o = g_object_pool[slot];
  o.rotation = (o.rotation + o.rotation_speed) % 360;
  struct Stage {
    double step, limit;
  };
  // Stages 0 to 2 each grow the circle by their step until it passes their limit. Then the next
  // stage starts and anim_base follows it. Stage 3 grows slowly while the circle fades 3 alpha per
  // frame until it is freed.
  static constexpr Stage kStages[3] = {{0.4, 6.0}, {0.3, 8.0}, {0.1, 10.0}};
  switch (o.var_a) {
    case 0:
    case 1:
    case 2: {
      const Stage& s = kStages[o.var_a];
      o.scale += s.step;
      if (o.scale > s.limit) {
        o.var_a += 1;
        o.anim_base = o.var_a;
        o.age = 0;
      }
      return 0;
    }
    case 3:
      o.scale += 0.05;
      o.alpha -= 3;
      if (o.alpha <= 0) {
        free_object(slot);
        return -1;
      }
      return 0;
    default:
      return 0;
  }
}

int update_spell_name(int slot) {
  GameObject& o = g_object_pool[slot];
  // Phases 10 to 12 are the variant that leaves downward.
  const bool downward = o.var_a >= 10 && o.var_a <= 12;
  const int phase = downward ? o.var_a - 10 : o.var_a;
  const int base = downward ? 10 : 0;
  switch (phase) {
    case 0:  // zoom in from five times its size
      o.scale -= 0.1;
      if (o.scale < 1.0) {
        o.scale = 1.0;
        o.var_a = base + 1;
        o.age = 0;
      }
      break;
    case 1:  // show it in the middle for two seconds
      if (o.age > 120) o.var_a = base + 2;
      break;
    case 2:  // slide out of the way and rest there
      if (!downward) {
        o.y -= 64;
        if (o.y < 160) {
          o.y = 160;
          // The downward variant also rests in phase 3, so afterward both variants rest alike.
          o.var_a = 3;
        }
      } else {
        o.y += 64;
        if (o.y > 1680) {
          o.y = 1680;
          o.var_a = 3;
        }
      }
      break;
    default:  // 3 to 9 rest until the boss removes it
      break;
  }
  return 0;
}

int update_orbit_particle(int slot) {
  GameObject& o = g_object_pool[slot];
  // The added 360 keeps rotation non-negative for any negative speed down to -360.
  o.rotation = (o.rotation + o.rotation_speed + 360) % 360;
  if (o.anim_period > 0 && o.age % o.anim_period == 0) {
    o.anim_frame += 1;
    if (o.anim_frame >= o.anim_frames) {
      o.anim_frame = 0;
      if (o.anim_loop == 0) {
        free_object(slot);
        return -1;
      }
    }
  }
  // var_a holds the caster's slot and var_b the type it must still have. store_a to store_c hold
  // the offset from the caster.
  const bool caster_in_table = o.var_a >= 0 && o.var_a < OBJECT_POOL_SIZE;
  const GameObject* caster = caster_in_table ? &g_object_pool[o.var_a] : nullptr;
  if (caster != nullptr && caster->type != 0 && caster->type == o.var_b) {
    // Pulled back toward the caster on every axis, so it swings around it.
    if (o.age % 2 == 0) {
      // The speed on each axis moves one unit toward the caster: every 2 frames on x and y and
      // every 4 on z. It is capped at 32 on x and y and at 3 on z, and if all three speeds reach
      // zero it gets a random kick so it keeps moving.
      o.vx += get_sign(-o.store_a);
      o.vy += get_sign(-o.store_b);
    }
    if (o.age % 4 == 0) o.vz += get_sign(-o.store_c);
    o.vx = clamp(o.vx, -32, 32);
    o.vy = clamp(o.vy, -32, 32);
    o.vz = clamp(o.vz, -3, 3);
    if (o.vx == 0 && o.vy == 0 && o.vz == 0) {
      o.vx = KitRandom(80) - 40;
      o.vy = KitRandom(80) - 40;
      o.vz = KitRandom(8) - 4;
    }
  } else {
    // Without its caster, the particle shrinks 0.1 per frame and is freed once its scale reaches
    // 0.
    o.scale -= 0.1;
  }
  o.store_a += o.vx;
  o.store_b += o.vy;
  o.store_c += o.vz;
  // A freed caster's slot keeps its last place until it is reused, so the
  // particle shrinks away where the caster was.
  if (caster != nullptr) {
    o.x = caster->x + o.store_a;
    o.y = caster->y + o.store_b;
    o.z = caster->z + o.store_c;
  }
  if (o.scale <= 0.0 || o.z < 0 || o.z > g_far_clip) {
    free_object(slot);
    return -1;
  }
  return 0;
}
