#include "motion/motion_program.h"

#include "frame/game_state.h"
#include "motion/motion_table.h"
#include "objects/object.h"

namespace {

const MotionRow* table_row(int pattern, int step) {
  if (pattern < 0 || pattern >= MOTION_PATTERNS || step < 0 || step >= MOTION_STEPS) return nullptr;
  return &g_motion_table[pattern][step];
}

void release(GameObject& o) {
  o.program_wait = 1;
  o.wait_cond = WAIT_NONE;
}

// The one-shot jump reads its target from the row run last, which is the
// row that set the condition.
void release_with_jump(GameObject& o) {
  const MotionRow* row = table_row(o.program_pattern, o.program_step);
  if (row) {
    o.program_pattern = row->a4;
    o.program_step = row->a5 - 1;
  }
  release(o);
}

void test_wait_condition(GameObject& o) {
  const int v = o.wait_value;
  // The player's position: the snapshot's x, y as they stand.
  const int px = g_player.x;
  const int py = g_player.y;
  switch (o.wait_cond) {
    case WAIT_ABOVE_PLAYER:
      if (o.y <= py) release(o);
      return;
    case WAIT_BELOW_PLAYER:
      if (o.y >= py) release(o);
      return;
    case WAIT_RIGHT_OF_PLAYER:
      if (o.x >= px) release(o);
      return;
    case WAIT_LEFT_OF_PLAYER:
      if (o.x <= px) release(o);
      return;
    case WAIT_LEFT_OF_PLAYER_MIRRORED:
      if (o.mirrored ? o.x >= px : o.x <= px) release(o);
      return;
    case WAIT_RIGHT_OF_PLAYER_MIRRORED:
      if (o.mirrored ? o.x <= px : o.x >= px) release(o);
      return;
    case WAIT_Z_AT_MOST:
      if (o.z <= v) release(o);
      return;
    case WAIT_Z_AT_LEAST:
      if (o.z >= v) release(o);
      return;
    case WAIT_Z_AT_MOST_SNAP:
      if (o.z <= v) {
        o.z = v;
        release(o);
      }
      return;
    case WAIT_Z_AT_LEAST_SNAP:
      if (o.z >= v) {
        o.z = v;
        release(o);
      }
      return;
    case WAIT_X_AT_MOST:
      if (o.x <= v) release(o);
      return;
    case WAIT_X_AT_LEAST:
      if (o.x >= v) release(o);
      return;
    case WAIT_Y_AT_MOST:
      if (o.y <= v) release(o);
      return;
    case WAIT_Y_AT_LEAST:
      if (o.y >= v) release(o);
      return;
    case WAIT_JUMP_IF_Z_GREATER:
      o.z > v ? release_with_jump(o) : release(o);
      return;
    case WAIT_JUMP_IF_Z_LESS:
      o.z < v ? release_with_jump(o) : release(o);
      return;
    case WAIT_JUMP_IF_Z_GREATER_ELSE_SNAP:
      if (o.z > v) {
        release_with_jump(o);
      } else {
        o.z = v;
        release(o);
      }
      return;
    case WAIT_JUMP_IF_Z_LESS_ELSE_SNAP:
      if (o.z < v) {
        release_with_jump(o);
      } else {
        o.z = v;
        release(o);
      }
      return;
    case WAIT_JUMP_IF_X_GREATER:
      o.x > v ? release_with_jump(o) : release(o);
      return;
    case WAIT_JUMP_IF_X_LESS:
      o.x < v ? release_with_jump(o) : release(o);
      return;
    case WAIT_JUMP_IF_Y_GREATER:
      o.y > v ? release_with_jump(o) : release(o);
      return;
    case WAIT_JUMP_IF_Y_LESS:
      o.y < v ? release_with_jump(o) : release(o);
      return;
    case WAIT_NONE:
      return;
  }
  // Any other code (the record's default -1 among them) tests nothing.
}

}  // namespace

int run_motion_program(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return -1;
  GameObject& o = g_object_pool[slot];
  test_wait_condition(o);
  if (o.program_wait <= 0) return -1;
  o.program_wait -= 1;
  if (o.program_wait > 0) return 0;

  // Rows with wait 0 run in this same frame; the table keeps a non-zero wait
  // in every cycle, so the loop ends.
  while (o.program_wait == 0 && o.program_step < MOTION_STEPS) {
    int next = o.program_step + 1;
    if (next > MOTION_STEPS - 1) next = 0;
    const MotionRow* row = table_row(o.program_pattern, next);
    if (!row) return -1;  // a pattern or step outside the table: the program stays idle
    if (row->opcode == OP_END) {
      if (g_lock_target == slot) g_lock_target = -1;
      o.type = 0;
      return -1;
    }
    if (row->opcode == OP_GOTO) {
      o.program_wait = row->wait;
      o.program_pattern = row->a2;
      o.program_step = row->a3 - 1;
      continue;
    }
    if (!is_motion_opcode(row->opcode)) {
      // No row of the table holds one; the object goes without explosion,
      // score or sound, and a lock on it stays.
      o.type = 0;
      return -1;
    }
    run_motion_opcode(slot, *row);
    o.program_wait = row->wait;
    o.program_step = next;
  }
  return -1;
}
