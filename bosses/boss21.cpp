#include "bosses/boss21.h"

#include <algorithm>

#include "bosses/boss_common.h"
#include "frame/game_state.h"
#include "frame/math.h"
#include "frame/sound.h"
#include "kit/kit_clock.h"
#include "motion/enemy_step.h"
#include "motion/reference_points.h"
#include "objects/create.h"
#include "objects/player_hit.h"
#include "objects/spawners.h"
#include "play/spell_cards.h"

namespace {

enum Boss21State { B21_SETUP = 1, B21_HANGING = 4, B21_FLOWER = 5, B21_RING = 6 };
enum PieceKind { PIECE_GUN = 0, PIECE_CORE = 10, PIECE_LINK_A = 20, PIECE_LINK_B = 30 };
enum BulletPhase { BULLET_FLYING = 0, BULLET_GROWING = 1, BULLET_HANGING = 2 };

constexpr int BOSS_NUMBER = 21;
constexpr int PROGRAM = 85;
constexpr int ANCHOR_COLUMN = 10;
constexpr int HANG_DEPTH = 150;
constexpr int SWING = 120;  // how far a piece strays from its rest point

bool is_link(int kind) { return kind == PIECE_LINK_A || kind == PIECE_LINK_B; }

// A first-form piece named by a cell of the part table; cells outside the
// table count as empty.
bool cell_holds_piece(int row, int column) {
  if (row < 0 || row >= BOSS_PART_ROWS || column < 0 || column >= BOSS_PART_COLUMNS) return false;
  return slot_holds(g_boss_parts[row][column], OBJ_BOSS21_FIRST_FORM);
}

// The explosion sits on the piece's point, as the generic step's does.
void burst(const GameObject& o) {
  create_object(OBJ_EXPLOSION, o.x, o.y - type_height(OBJ_EXPLOSION) / 2, o.z);
  play_se(SE_EXPLODE);
  g_score += o.score_value;
}

// A gun or link piece lost: it also wears the object in the first cell down
// by one hit point, whatever that object is by now.
void destroy_piece(int slot) {
  GameObject& o = g_object_pool[slot];
  burst(o);
  if (g_lock_target == slot) g_lock_target = -1;
  o.type = 0;
  const int host = g_boss_parts[0][0];
  if (host >= 0 && host < OBJECT_POOL_SIZE && g_object_pool[host].type != 0)
    g_object_pool[host].hp -= 1;
}

// The core's fall brings the boss out of it.
void core_falls(int slot) {
  GameObject& o = g_object_pool[slot];
  burst(o);
  o.type = 0;  // kept: the lock-on is left to the reticle's time-out
  const GameObject core = o;
  finish_spell();
  cancel_bullets(OBJ_BULLET_LARGE_B, -1, -1, -1, -1);
  const int b = create_object(OBJ_BOSS21, core.x, core.y, core.z);
  if (b >= 0) start_boss_program(g_object_pool[b], PROGRAM, 0);
  g_stage_counters[COUNTER_SPELL_FLASH] = -1;
  g_stage_counters[COUNTER_SPELL_NAME] = -1;
}

// A link piece whose cells are empty bursts seven frames later. True when
// it burst.
bool link_counts_down(int slot) {
  GameObject& o = g_object_pool[slot];
  o.timer += 1;
  if (o.timer <= 6) return false;
  destroy_piece(slot);
  return true;
}

// One axis of the loose follow: put back at the edge of the swing and sent
// the other way.
void swing(int& pos, int& v, int rest) {
  if (pos < rest - SWING) {
    pos = rest - SWING;
    v = 8;
  } else if (pos > rest + SWING) {
    pos = rest + SWING;
    v = -8;
  }
  pos += v;
}

void prepare_bullet(int s, int tx, int ty) {
  GameObject& b = g_object_pool[s];
  b.anim_base = 0;
  start_boss_program(b, PROGRAM, 90);
  b.hit_y1 = b.hit_y1 * 2 / 3;
  b.store_a = tx;
  b.store_b = ty;
  b.store_c = HANG_DEPTH;
}

int volley_interval() { return std::max(160 - 10 * g_bullet_rank, 22); }

void hanging_bullets(const GameObject& o) {
  const Point c = centre_of(o);
  if (o.var_c % volley_interval() == 0) {
    const int x = KitRandom(2560);
    const int y = KitRandom(1920);
    const int s = spawn_aimed_shot(OBJ_BOSS21_BULLET_A, 2, c.x, c.y, o.z, x, y, HANG_DEPTH);
    if (s >= 0) prepare_bullet(s, x, y);
    play_se(SE_SHOT_BURST);
  }
  if (o.var_c % std::max(60 - 5 * g_bullet_rank, 22) == 0) {
    const Point p = player_centre_point();
    const int s = spawn_aimed_shot(OBJ_BOSS21_BULLET_B, 2, c.x, c.y, o.z, p.x, p.y, HANG_DEPTH);
    if (s >= 0) prepare_bullet(s, p.x, p.y);
    play_se(SE_FIRE);
  }
}

// Six petals round the player; the tips are the slowest to arrive.
void flower(const GameObject& o) {
  static constexpr int DX[8] = {0, 320, 576, 320, 0, -320, -576, -320};
  static constexpr int DY[8] = {0, -400, -800, -1200, -1600, -1200, -800, -400};
  static constexpr int SPEED[8] = {1, 2, 3, 4, 5, 4, 3, 2};
  const Point c = centre_of(o);
  const Point p = player_centre_point();
  if (o.var_c % volley_interval() == 0) {
    for (int turn = 0; turn < 360; turn += 60) {
      for (int i = 0; i < 8; ++i) {
        int dx, dy;
        rotate_point(DX[i], DY[i], turn, &dx, &dy);
        const int s = spawn_aimed_shot(OBJ_BULLET_SMALL_A, SPEED[i], c.x, c.y, o.z, p.x + dx,
                                       p.y + dy, g_player.z);
        if (s >= 0) g_object_pool[s].anim_base = 0;
      }
    }
    play_se(SE_SHOT_BURST);
  }
  // A card dragged out past two minutes adds a stream at the player.
  if (o.var_c > 7200 && o.var_c % 10 == 0) {
    const int s = spawn_aimed_shot(OBJ_BULLET_SMALL_B, g_bullet_rank, c.x, c.y, o.z, p.x, p.y,
                                   g_player.z);
    if (s >= 0) {
      g_object_pool[s].anim_base = 0;
      play_se(o.shot_sound);
    }
  }
}

// A ring of six that widens over the first 70 frames of every 120.
void ring(GameObject& o) {
  const int r = o.var_c % 120;
  if (o.var_c % 2 != 0 || r >= 70) return;
  if (r == 0) {
    const Point p = player_centre_point();
    o.store_a = p.x;
    o.store_b = p.y;
    play_se(SE_BEAM);
  }
  const int f = r * g_bullet_rank * 8;
  const int twist = g_level >= 2 ? r / 2 : 0;
  const Point c = centre_of(o);
  for (int i = 0; i < 6; ++i) {
    int dx, dy;
    rotate_point(0, -f, i * 60 + twist, &dx, &dy);
    spawn_aimed_shot(OBJ_BULLET_LARGE_A, g_bullet_rank, c.x, c.y, o.z, o.store_a + dx,
                     o.store_b + dy, g_player.z);
  }
}

SpellChange change_to(int next_spell) {
  SpellChange c;
  c.boss_number = BOSS_NUMBER;
  c.next_spell = next_spell;
  c.hold = HOLD_SPELL_SHORT;
  c.cutin_style = 4;
  c.cutin_edge = 7;
  return c;
}

}  // namespace

int update_boss21(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return -1;
  if (boss_is_gone(slot, OBJ_BOSS21)) {
    const GameObject remains = g_object_pool[slot];
    boss_death_step(remains, true, {OBJ_BULLET_LARGE_A});
    return -1;
  }
  if (boss_frozen()) return -1;
  GameObject& o = g_object_pool[slot];
  switch (o.var_a) {
    case B21_SETUP: boss_setup(slot, BOSS_NUMBER, 1, B21_HANGING, HOLD_SETUP); break;
    case B21_HANGING:
      // The entrance program opens the guard; this card leaves it alone.
      o.var_c += 1;
      if (o.var_c < 0) break;
      hanging_bullets(o);
      if (spell_threshold_met(o)) {
        SpellChange c = change_to(2);
        c.cancel = {OBJ_BOSS21_BULLET_A, OBJ_BOSS21_BULLET_B};
        c.next_state = B21_FLOWER;
        c.name_frame = 0;
        boss_spell_change(slot, c);
      }
      break;
    case B21_FLOWER:
      o.var_c += 1;
      if (o.var_c < 0) break;
      o.guard = GUARD_DAMAGEABLE;
      flower(o);
      if (spell_threshold_met(o)) {
        // The last card is fought with the hit points left.
        SpellChange c = change_to(3);
        c.cancel = {OBJ_BULLET_SMALL_A};
        c.next_state = B21_RING;
        c.refill = false;
        c.keep_age = true;
        c.name_frame = 1;
        boss_spell_change(slot, c);
      }
      break;
    case B21_RING:
      o.var_c += 1;
      if (o.var_c < 0) break;
      o.guard = GUARD_DAMAGEABLE;
      ring(o);
      break;
    default: break;  // 0: the entrance
  }
  return 0;
}

int update_boss21_bullet(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return -1;
  GameObject& o = g_object_pool[slot];
  const int type = o.type;
  if (turn_and_animate(o)) return -1;
  if (g_game_state >= PLAY_FROZEN) return -1;
  if (o.hp > 0) play_object_se(slot);

  switch (o.var_a) {
    case BULLET_FLYING:
      update_enemy(slot);
      if (o.type != type) return -1;  // its program ended or it left the range
      break;
    case BULLET_GROWING:
      o.scale += 0.1;
      if (o.scale >= 1.0) {
        o.scale = 1.0;
        o.var_a = BULLET_HANGING;
        o.rotation_speed = type == OBJ_BOSS21_BULLET_A ? 1 : 4;
        o.vx = 0;
        o.vy = 0;
        o.vz = -1;
      }
      break;
    case BULLET_HANGING:
      // The first kind closes in at half speed.
      if (type == OBJ_BOSS21_BULLET_A) o.vz = o.age % 2 == 1 ? 0 : -1;
      break;
    default: break;
  }
  move_object(slot);
  if (o.z < 0 || o.z > g_far_clip || o.age > 600) {
    if (g_lock_target == slot) g_lock_target = -1;
    o.type = 0;
    return -1;
  }
  return 0;
}

int update_boss21_first_form(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return -1;
  GameObject& o = g_object_pool[slot];
  if (o.type != OBJ_BOSS21_FIRST_FORM) return -1;
  if (g_game_state >= PLAY_FROZEN) return -1;
  if (o.hp > 0) play_object_se(slot);

  const int kind = o.var_b;
  if (kind == PIECE_CORE && o.hp < 1) {
    core_falls(slot);
    return -1;
  }
  if (kind == PIECE_GUN && o.hp < 1) {
    destroy_piece(slot);
    return -1;
  }

  const bool own_cell = cell_holds_piece(o.aux_row, o.aux_col + 1);
  if (!cell_holds_piece(0, ANCHOR_COLUMN) && !cell_holds_piece(1, ANCHOR_COLUMN)) {
    // Both anchors gone: the whole form stands still.
    o.vx = o.vy = o.vz = 0;
    o.speed = 0;
    start_boss_program(o, 0, 0);
    o.program_wait = 999;
    if (is_link(kind) && !own_cell) link_counts_down(slot);
    return -1;
  }
  if (is_link(kind) && !own_cell && !cell_holds_piece(o.aux_row, ANCHOR_COLUMN) &&
      link_counts_down(slot))
    return -1;

  if (kind == PIECE_CORE) {
    update_enemy(slot);
    return 0;
  }

  // The routine asks only that each parent is a piece of the form; a piece
  // whose parent is not stays where it is.
  const GameObject* parent = object_if(o.var_a, OBJ_BOSS21_FIRST_FORM);
  if (parent == nullptr) return 0;
  o.z = parent->z + o.store_c;
  swing(o.x, o.vx, parent->x + o.store_a);
  swing(o.y, o.vy, parent->y + o.store_b);

  if (kind == PIECE_GUN && o.z > 70 && o.age % 5 == 0) {
    // Three shots in a 15-frame window of every 120, the rows half a cycle apart.
    const int window = o.aux_row == 0 ? 4 : 0;
    if ((o.age / 15) % 8 == window) {
      const Point p = player_centre_point();
      if (spawn_aimed_shot(OBJ_BULLET_LARGE_B, g_bullet_rank, o.x, o.y, o.z, p.x, p.y,
                           g_player.z) >= 0)
        play_se(o.shot_sound);
    }
  }
  return 0;
}
