// The motion table: 150 patterns of 100 rows of timed steps that move, fire
// and spawn for the objects that run a program. Filled once at start-up from
// motion/motion_table.tsv (turned into code at build time) and read-only after.
#pragma once

enum MotionOpcode {
  OP_END = 0,
  OP_MOVE = 1,
  OP_TURN = 2,
  OP_MIRROR = 3,
  OP_AIM = 4,
  OP_FACE_X = 5,
  OP_FACE_Y = 6,
  OP_TURN_TOWARD = 7,
  OP_Z_SPEED = 8,
  OP_MOVE_TO = 9,
  OP_REVERSE = 10,
  OP_ALPHA = 11,
  OP_AIM_3D = 12,
  OP_LAYER = 50,
  OP_FACE_PLAYER_SIDE = 51,
  OP_FACE_AWAY_SIDE = 52,
  OP_GUARD = 53,
  OP_TAG = 54,
  OP_TAG2 = 55,
  OP_SHOOTER = 56,
  OP_BLINK = 57,
  OP_ACCEL = 58,
  OP_GROUND_CLAMP = 59,
  OP_WAIT_UNTIL = 60,
  OP_ANIM = 61,
  OP_SPAWN_AT = 62,
  OP_STATS = 63,
  OP_GRAVITY = 64,
  OP_SOUNDS = 65,
  OP_SHOT_ANGLE = 66,
  OP_CONTROLLERS = 67,
  OP_SOUND = 68,
  OP_SHOT_AIMED = 69,
  OP_SPAWN_SOUND = 70,
  OP_REGISTERS = 71,
  OP_AGE = 72,
  OP_GO_SAVED = 73,
  OP_SET_POS = 74,
  OP_SAVE_MOTION = 75,
  OP_RESTORE_MOTION = 76,
  OP_SPAWN_PROGRAM = 77,
  OP_SCALE = 78,
  OP_SPAWN = 79,
  OP_GOTO = 100,
};

// Codes for wait_cond, set by OP_WAIT_UNTIL. Codes 1 to 17 hold the program
// until their test holds; 20 to 27 are tested once and may jump.
enum WaitCondition {
  WAIT_NONE = 0,
  WAIT_ABOVE_PLAYER = 1,
  WAIT_BELOW_PLAYER = 2,
  WAIT_RIGHT_OF_PLAYER = 3,
  WAIT_LEFT_OF_PLAYER = 4,
  WAIT_LEFT_OF_PLAYER_MIRRORED = 5,
  WAIT_RIGHT_OF_PLAYER_MIRRORED = 6,
  WAIT_Z_AT_MOST = 10,
  WAIT_Z_AT_LEAST = 11,
  WAIT_Z_AT_MOST_SNAP = 12,
  WAIT_Z_AT_LEAST_SNAP = 13,
  WAIT_X_AT_MOST = 14,
  WAIT_X_AT_LEAST = 15,
  WAIT_Y_AT_MOST = 16,
  WAIT_Y_AT_LEAST = 17,
  WAIT_JUMP_IF_Z_GREATER = 20,
  WAIT_JUMP_IF_Z_LESS = 21,
  WAIT_JUMP_IF_Z_GREATER_ELSE_SNAP = 22,
  WAIT_JUMP_IF_Z_LESS_ELSE_SNAP = 23,
  WAIT_JUMP_IF_X_GREATER = 24,
  WAIT_JUMP_IF_X_LESS = 25,
  WAIT_JUMP_IF_Y_GREATER = 26,
  WAIT_JUMP_IF_Y_LESS = 27,
};

enum { MOTION_PATTERNS = 150, MOTION_STEPS = 100 };

struct MotionRow {
  int opcode = 0;
  int wait = 0;
  int a2 = 0, a3 = 0, a4 = 0, a5 = 0, a6 = 0, a7 = 0, a8 = 0, a9 = 0, a10 = 0;
};
static_assert(sizeof(MotionRow) == 11 * sizeof(int));

using MotionTable = MotionRow[MOTION_PATTERNS][MOTION_STEPS];
extern MotionTable g_motion_table;

// Edges of the visible picture and a flight height at the band depths
// 200, 400, 600, 800 and 1000 (index 0..4). Constant; rows and stage scripts
// use them to place objects at the edges of the view.
extern const int g_view_left[5];
extern const int g_view_right[5];
extern const int g_view_top[5];
extern const int g_view_ground[5];
extern const int g_view_high[5];

// Writes one row; -1 and nothing written when the pattern or the step lies
// outside the table.
int set_motion_row(int pattern, int step, int opcode, int wait, int a2, int a3, int a4, int a5,
                   int a6, int a7, int a8, int a9, int a10);

// Fills the table (generated from motion/motion_table.tsv). Depth and view
// operands are read from the settings at this moment and kept afterwards.
int build_motion_table();

// Where each row of the fill came from: one entry per set_motion_row call of
// build_motion_table, in call order, with the line of motion_table.tsv.
struct MotionRowSite {
  short pattern;
  short step;
  int line;
};
extern const MotionRowSite g_motion_row_sites[];
extern const int g_motion_row_site_count;
