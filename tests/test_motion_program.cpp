// The motion-program interpreter and its opcodes, driven row by row on
// scratch patterns: waits and chains of rows, the wrap after row 99, the wait
// conditions (also those that never release), the one-shot jumps, END against
// an undefined opcode, and the operand sentinels.
#include <gtest/gtest.h>

#include <string>

#include "frame/math.h"
#include "tests/support/motion_fixture.h"

namespace {

using Interpreter = MotionFixture;

// Rows with a wait of 0 run back to back in one call, so rows 0, 1 and 2 all act in the first
// call, and row 2's turn rate of 0 overwrites row 0's 5. Row 2's wait of 4 then ends the call, and
// row 3 runs on the fourth call after it.
TEST_F(Interpreter, WaitZeroRowsChainWithinOneCallAndAWaitHoldsTheRowThatFrames) {
  row(0, OP_TURN, 0, 5);
  row(1, OP_Z_SPEED, 0, -3);
  row(2, OP_MOVE, 4, 90, 12, 0, -1);
  row(3, OP_TURN, 999, 9);
  int s = make(OBJ_ENEMY_A, 0, 0, 500);
  start(s, kScratch, 0);
  run_motion_program(s);
  EXPECT_EQ(obj(s).turn_rate, 0);  // row 2 set it to 0 after row 0 set 5
  EXPECT_EQ(obj(s).vz, -3);
  EXPECT_EQ(obj(s).heading, 90);
  // While a wait counts down, program_step names the row that set the wait, not the row that runs
  // next.
  EXPECT_EQ(obj(s).program_step, 2);
  for (int i = 0; i < 3; ++i) {
    run_motion_program(s);
    EXPECT_EQ(obj(s).turn_rate, 0) << "call " << i + 2;
  }
  run_motion_program(s);  // the 4th call after row 2
  EXPECT_EQ(obj(s).turn_rate, 9);
}

// A program whose wait is 0 never runs: each call returns -1 and nothing counts down.
TEST_F(Interpreter, NoProgramWithoutAWait) {
  row(0, OP_TURN, 10, 5);
  int s = make(OBJ_ENEMY_A, 0, 0, 500);
  // A fourth operand of 0 leaves program_wait at 0. With three operands, as in the other tests,
  // the first call runs row 0 at once.
  start(s, kScratch, 0, 0);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(run_motion_program(s), -1);
  EXPECT_EQ(obj(s).turn_rate, 0);
  EXPECT_EQ(obj(s).program_wait, 0);
}

// Row 99's wait of 5 ends on the fifth call after it, and that call runs row 0, so the step wraps
// from 99 to 0.
TEST_F(Interpreter, StepNinetyNineIsFollowedByStepZero) {
  row(99, OP_TURN, 5, 1);
  row(0, OP_TURN, 999, 2);
  int s = make(OBJ_ENEMY_A, 0, 0, 500);
  start(s, kScratch, 99);
  run_motion_program(s);
  EXPECT_EQ(obj(s).turn_rate, 1);
  // These four calls are still inside row 99's wait of 5.
  for (int i = 0; i < 4; ++i) run_motion_program(s);
  EXPECT_EQ(obj(s).turn_rate, 1);
  run_motion_program(s);
  EXPECT_EQ(obj(s).turn_rate, 2);
  EXPECT_EQ(obj(s).program_step, 0);
}

// A GOTO with wait 0 runs its target row within the same call. With wait 3 the target runs on the
// third call after the jump.
TEST_F(Interpreter, GotoRunsItsTargetAtOnceOrAfterItsWait) {
  row(0, OP_GOTO, 0, kScratch, 10);
  row(10, OP_TURN, 999, 4);
  row(20, OP_GOTO, 3, kScratch, 10);
  int s = make(OBJ_ENEMY_A, 0, 0, 500);
  start(s, kScratch, 0);
  run_motion_program(s);
  EXPECT_EQ(obj(s).turn_rate, 4);
  int t = make(OBJ_ENEMY_A, 0, 0, 500);
  start(t, kScratch, 20);
  // The first of these calls runs row 20 itself, and the next two only count down.
  for (int i = 0; i < 3; ++i) {
    run_motion_program(t);
    EXPECT_EQ(obj(t).turn_rate, 0) << "call " << i + 1;
  }
  run_motion_program(t);  // the third call after the jump
  EXPECT_EQ(obj(t).turn_rate, 4);
}

// Both END and any opcode the interpreter does not define free the object (type 0) after the
// earlier rows have acted. Only END also clears g_lock_target when it pointed at the object.
TEST_F(Interpreter, EndClearsTheLockButAnUndefinedOpcodeLeavesIt) {
  struct Case {
    int opcode;
    int lock_after;  // -2: the slot itself
  };
  // The undefined opcodes include small values, values near and past 100, and -1. Each frees the
  // object and leaves the lock on it.
  const Case cases[] = {{OP_END, -1}, {13, -2}, {49, -2}, {80, -2}, {99, -2}, {101, -2}, {-1, -2}};
  for (const Case& c : cases) {
    clear_scratch();
    row(0, OP_TURN, 0, 3);
    // Row 0's wait is 0, so this opcode is reached in the first call.
    row(1, c.opcode, 0);
    row(2, OP_TURN, 999, 8);  // never reached
    int s = make(OBJ_ENEMY_A, 0, 0, 500);
    g_lock_target = s;
    start(s, kScratch, 0);
    run_motion_program(s);
    EXPECT_EQ(obj(s).type, 0) << c.opcode;
    EXPECT_EQ(obj(s).turn_rate, 3) << c.opcode;
    EXPECT_EQ(g_lock_target, c.lock_after == -2 ? s : c.lock_after) << c.opcode;
  }
  // A row that was never written is an END.
  clear_scratch();
  int s = make(OBJ_ENEMY_A, 0, 0, 500);
  g_lock_target = s;
  start(s, kScratch, 0);
  run_motion_program(s);
  EXPECT_EQ(obj(s).type, 0);
  EXPECT_EQ(g_lock_target, -1);
}

// A pattern or step outside the table neither frees the object nor runs anything. After two calls
// the object keeps its type and its wait has run down to zero or below.
TEST_F(Interpreter, ProgramStateOutsideTheTableLeavesTheObjectIdle) {
  struct Case {
    int pattern, step;
  };
  // Patterns 150, -3 and 100000 lie outside the pattern table. Steps -7, 100 and 5000 lie outside
  // rows 0..99 of pattern 1.
  const Case cases[] = {{150, 0}, {-3, 0}, {100000, 5}, {1, -7}, {1, 100}, {1, 5000}};
  for (const Case& c : cases) {
    int s = make(OBJ_ENEMY_A, 0, 0, 500);
    obj(s).program_pattern = c.pattern;
    obj(s).program_step = c.step;
    // A wait of 1 lets the first call reach the bad state, and the second call checks that nothing
    // moves on afterwards.
    obj(s).program_wait = 1;
    run_motion_program(s);
    run_motion_program(s);
    EXPECT_EQ(obj(s).type, OBJ_ENEMY_A) << c.pattern << "/" << c.step;
    EXPECT_LE(obj(s).program_wait, 0) << c.pattern << "/" << c.step;
    // Frees the object by hand, so each case starts from a fresh make.
    obj(s).type = 0;
  }
}

// Row 0 sets the condition (wait 999); row 1 marks that the program went on.
struct WaitCase {
  const char* what;
  // code selects the wait condition and value is its threshold, both given as row 0's operands.
  int code, value;
  // The object's starting position and mirror flag, which the condition compares with the player
  // at (1200, 900) or with value.
  int x, y, z, mirrored;
  // releases tells whether row 1 runs on the second call.
  bool releases;
  // The depth after the second call, which differs from z only when a snapping condition releases.
  int z_after;
};

// A condition set by OP_WAIT_UNTIL is first tested on the call after the one that set it. Above
// means y at most 900, below y at least 900, left x at most 1200 and right x at least 1200. The
// snapping codes set z to value on release, and the mirrored codes swap left and right when
// mirrored is 1.
TEST_F(Interpreter, WaitConditionsReleaseInTheFrameTheirTestHolds) {
  // The player stands at (1200, 900).
  const WaitCase cases[] = {
      {"above player", WAIT_ABOVE_PLAYER, 0, 0, 900, 300, 0, true, 300},
      {"not above", WAIT_ABOVE_PLAYER, 0, 0, 901, 300, 0, false, 300},
      {"below player", WAIT_BELOW_PLAYER, 0, 0, 900, 300, 0, true, 300},
      {"not below", WAIT_BELOW_PLAYER, 0, 0, 899, 300, 0, false, 300},
      {"right of player", WAIT_RIGHT_OF_PLAYER, 0, 1200, 0, 300, 0, true, 300},
      {"not right", WAIT_RIGHT_OF_PLAYER, 0, 1199, 0, 300, 0, false, 300},
      {"left of player", WAIT_LEFT_OF_PLAYER, 0, 1200, 0, 300, 0, true, 300},
      {"not left", WAIT_LEFT_OF_PLAYER, 0, 1201, 0, 300, 0, false, 300},
      {"left, unmirrored", WAIT_LEFT_OF_PLAYER_MIRRORED, 0, 1000, 0, 300, 0, true, 300},
      {"left, mirrored turns to right", WAIT_LEFT_OF_PLAYER_MIRRORED, 0, 1000, 0, 300, 1, false, 300},
      {"right, mirrored turns to left", WAIT_RIGHT_OF_PLAYER_MIRRORED, 0, 1000, 0, 300, 1, true, 300},
      {"right, unmirrored", WAIT_RIGHT_OF_PLAYER_MIRRORED, 0, 1000, 0, 300, 0, false, 300},
      {"z at most", WAIT_Z_AT_MOST, 300, 0, 0, 300, 0, true, 300},
      {"z above", WAIT_Z_AT_MOST, 299, 0, 0, 300, 0, false, 300},
      {"z at least", WAIT_Z_AT_LEAST, 300, 0, 0, 300, 0, true, 300},
      {"z below", WAIT_Z_AT_LEAST, 301, 0, 0, 300, 0, false, 300},
      {"z at most, snapped", WAIT_Z_AT_MOST_SNAP, 310, 0, 0, 300, 0, true, 310},
      {"z at least, snapped", WAIT_Z_AT_LEAST_SNAP, 290, 0, 0, 300, 0, true, 290},
      {"no snap while waiting", WAIT_Z_AT_LEAST_SNAP, 310, 0, 0, 300, 0, false, 300},
      {"x at most", WAIT_X_AT_MOST, 5, 5, 0, 300, 0, true, 300},
      {"x at least", WAIT_X_AT_LEAST, 5, 4, 0, 300, 0, false, 300},
      {"y at most", WAIT_Y_AT_MOST, 5, 0, 6, 300, 0, false, 300},
      {"y at least", WAIT_Y_AT_LEAST, 5, 0, 5, 300, 0, true, 300},
      // Codes without a test never release, whatever the position.
      {"code 0", WAIT_NONE, 0, 0, 0, 300, 0, false, 300},
      {"code 7", 7, 0, 0, 0, 300, 0, false, 300},
      {"code 9", 9, 1000, 0, 0, 300, 0, false, 300},
      {"code 18", 18, 1000, 0, 0, 300, 0, false, 300},
      {"code 19", 19, 1000, 0, 0, 300, 0, false, 300},
      {"code 28", 28, 1000, 0, 0, 300, 0, false, 300},
      {"code -1", -1, 1000, 0, 0, 300, 0, false, 300},
  };
  for (const WaitCase& c : cases) {
    clear_scratch();
    // The wait of 999 keeps row 0 in force, so only the condition can move the program on to row
    // 1.
    row(0, OP_WAIT_UNTIL, 999, c.code, c.value);
    row(1, OP_TURN, 999, 7);
    int s = make(OBJ_ENEMY_A, c.x, c.y, c.z);
    obj(s).mirrored = c.mirrored;
    start(s, kScratch, 0);
    run_motion_program(s);  // sets the condition
    EXPECT_EQ(obj(s).turn_rate, 0) << c.what;
    run_motion_program(s);  // tests it
    EXPECT_EQ(obj(s).turn_rate, c.releases ? 7 : 0) << c.what;
    EXPECT_EQ(obj(s).z, c.z_after) << c.what;
    // A release puts wait_cond back to WAIT_NONE. Only the releasing cases check it.
    if (c.releases) {
      EXPECT_EQ(obj(s).wait_cond, WAIT_NONE) << c.what;
    }
    obj(s).type = 0;
  }
}

// A condition stays armed after its own wait runs out. Row 1 runs on the third call after row 0
// while wait_cond still holds WAIT_Z_AT_MOST. Once z drops to 100, the condition ends row 1's wait
// of 500 early.
TEST_F(Interpreter, AConditionOutlivesItsTimeOutAndCutsALaterWaitShort) {
  row(0, OP_WAIT_UNTIL, 3, WAIT_Z_AT_MOST, 100);
  row(1, OP_TURN, 500, 1);
  row(2, OP_TURN, 999, 2);
  int s = make(OBJ_ENEMY_A, 0, 0, 300);
  start(s, kScratch, 0);
  // Row 0 runs in the first call, and the next two count down its wait of 3.
  for (int i = 0; i < 3; ++i) run_motion_program(s);
  EXPECT_EQ(obj(s).turn_rate, 0);
  run_motion_program(s);  // the time-out ran out: row 1 runs
  EXPECT_EQ(obj(s).turn_rate, 1);
  EXPECT_EQ(obj(s).wait_cond, WAIT_Z_AT_MOST);
  // This call is inside row 1's wait of 500, and z is still 300, so nothing moves on.
  run_motion_program(s);
  EXPECT_EQ(obj(s).turn_rate, 1);
  obj(s).z = 100;
  run_motion_program(s);  // the condition holds: row 1's long wait is cut short
  EXPECT_EQ(obj(s).turn_rate, 2);
}

// code and value pick the jump test, and x, y and z give the object's position. jumps tells
// whether the program lands on row 5, and z_after is the depth after the test.
struct JumpCase {
  const char* what;
  int code, value, x, y, z;
  bool jumps;
  int z_after;
};

// A jump code is tested once, on the call after it is set. The program goes to the target row if
// the comparison holds and to row 1 otherwise, and either way wait_cond is cleared despite row 0's
// wait of 999. The comparisons are strict: z 100 is not greater than 100. The else-snap codes set
// z to value when they do not jump; for example, z 60 tested as greater than 100 becomes 100.
TEST_F(Interpreter, OneShotJumpsAreTestedOnceAndGoOnEitherWay) {
  const JumpCase cases[] = {
      {"z greater", WAIT_JUMP_IF_Z_GREATER, 100, 0, 0, 101, true, 101},
      {"z not greater", WAIT_JUMP_IF_Z_GREATER, 100, 0, 0, 100, false, 100},
      {"z less", WAIT_JUMP_IF_Z_LESS, 200, 0, 0, 199, true, 199},
      {"z not less", WAIT_JUMP_IF_Z_LESS, 200, 0, 0, 200, false, 200},
      {"z greater else snap: jump", WAIT_JUMP_IF_Z_GREATER_ELSE_SNAP, 100, 0, 0, 150, true, 150},
      {"z greater else snap: snap", WAIT_JUMP_IF_Z_GREATER_ELSE_SNAP, 100, 0, 0, 60, false, 100},
      {"z less else snap: jump", WAIT_JUMP_IF_Z_LESS_ELSE_SNAP, 100, 0, 0, 60, true, 60},
      {"z less else snap: snap", WAIT_JUMP_IF_Z_LESS_ELSE_SNAP, 100, 0, 0, 150, false, 100},
      {"x greater", WAIT_JUMP_IF_X_GREATER, 10, 11, 0, 300, true, 300},
      {"x less", WAIT_JUMP_IF_X_LESS, 10, 11, 0, 300, false, 300},
      {"y greater", WAIT_JUMP_IF_Y_GREATER, 10, 0, 10, 300, false, 300},
      {"y less", WAIT_JUMP_IF_Y_LESS, 10, 0, 9, 300, true, 300},
  };
  for (const JumpCase& c : cases) {
    clear_scratch();
    // The last two operands name the jump target, row 5 of the scratch pattern.
    row(0, OP_WAIT_UNTIL, 999, c.code, c.value, kScratch, 5);
    row(1, OP_TURN, 999, 11);  // went on
    row(5, OP_TURN, 999, 22);  // jumped
    int s = make(OBJ_ENEMY_A, c.x, c.y, c.z);
    start(s, kScratch, 0);
    run_motion_program(s);
    run_motion_program(s);
    EXPECT_EQ(obj(s).turn_rate, c.jumps ? 22 : 11) << c.what;
    EXPECT_EQ(obj(s).z, c.z_after) << c.what;
    EXPECT_EQ(obj(s).wait_cond, WAIT_NONE) << c.what;
    obj(s).type = 0;
  }
}

// A jump back to a row with wait 0 runs that row and re-arms the test in the same call. The pair
// therefore repeats once per call until the test fails.
TEST_F(Interpreter, AJumpRepeatsARowWhileItsTestHolds) {
  // Like pattern 92's wreckage drop: row 4 acts, row 5 jumps back while z < 200.
  row(4, OP_Z_SPEED, 0, 60);
  row(5, OP_WAIT_UNTIL, 999, WAIT_JUMP_IF_Z_LESS, 200, kScratch, 4);
  row(6, OP_TURN, 999, 6);
  int s = make(OBJ_ENEMY_A, 0, 0, 50);
  start(s, kScratch, 4);
  int calls = 0;
  // The cap of 20 calls ends the loop if row 6 is never reached.
  while (obj(s).turn_rate == 0 && calls < 20) {
    run_motion_program(s);
    // The loop itself adds vz to z after each call, so the jump test sees a new depth each time.
    obj(s).z += obj(s).vz;
    ++calls;
  }
  // Row 4 ran at depths 50, 110, 170; at 230 the next call goes on to row 6.
  EXPECT_EQ(obj(s).turn_rate, 6);
  EXPECT_EQ(calls, 4);
}

// A -1 operand leaves its field as it was, as do -2 for a controller and -99 for the timer; other
// values are stored. Every row but the last has wait 0, so one call runs them all.
TEST_F(Interpreter, OperandSentinelsLeaveTheirFieldsAlone) {
  int s = make(OBJ_ENEMY_A, 0, 0, 500);
  GameObject& o = obj(s);
  o.heading = 33, o.speed = 7, o.turn_rate = 2, o.accel = 1, o.rotation = 44, o.rotation_speed = 3;
  o.alpha = 10, o.alpha_target = 20, o.alpha_step = 30, o.blend_mode = 1;
  o.hp = 5, o.max_hp = 6, o.collision_class = 2, o.contact_off = 1, o.rotation_follows_heading = 1;
  o.var_a = 1, o.var_b = 2, o.var_c = 3, o.age = 50, o.timer = 60;
  o.heading_ctl_period = 4, o.heading_ctl_target = 5, o.heading_ctl_step = 6;
  o.speed_ctl_period = 4, o.rotation_ctl_period = 4;
  // With -1 as its first operand, this row leaves heading, speed, turn rate, acceleration and both
  // rotation fields unchanged, even with the 99s after it.
  row(0, OP_MOVE, 0, -1, 99, 99, -1, 99);
  // Only alpha_target changes, to 0. The -1 operands keep alpha, alpha_step and blend_mode.
  row(1, OP_ALPHA, 0, -1, 0, -1, -1);
  // Sets max_hp to 9 and rotation_follows_heading to 0. hp, collision_class and contact_off stay
  // as they were.
  row(2, OP_STATS, 0, -1, 9, -1, -1, 0);
  // Only var_b changes, to 8.
  row(3, OP_REGISTERS, 0, -1, 8, -1);
  // Age becomes 0, while the -99 leaves the timer at 60.
  row(4, OP_AGE, 0, 0, -99);
  // Three controllers in one row. The heading controller (-2) stays as set, the speed controller
  // (-1) is switched off, and the rotation controller gets period 10, target 90 and step 2.
  row(5, OP_CONTROLLERS, 0, -2, 0, 0, -1, 0, 0, 10, 90, 2);
  row(6, OP_BLINK, 0, 0);
  // A delay of 40 with spread 0. The wait of 999 ends the call on this row.
  row(7, OP_SHOOTER, 999, 40, OBJ_BULLET_LARGE_A, 3, 0);
  start(s, kScratch, 0);
  // Records the random draw count, so the shooter's single draw can be counted even though spread
  // 0 leaves the delay exact.
  const uint64_t draws = KitGetRandomDrawCount();
  run_motion_program(s);
  EXPECT_EQ(o.heading, 33);
  EXPECT_EQ(o.speed, 7);
  EXPECT_EQ(o.turn_rate, 2);
  EXPECT_EQ(o.accel, 1);
  EXPECT_EQ(o.rotation, 44);
  EXPECT_EQ(o.rotation_speed, 3);
  EXPECT_EQ(o.alpha, 10);
  EXPECT_EQ(o.alpha_target, 0);
  EXPECT_EQ(o.alpha_step, 30);
  EXPECT_EQ(o.blend_mode, 1);
  EXPECT_EQ(o.hp, 5);
  EXPECT_EQ(o.max_hp, 9);
  EXPECT_EQ(o.collision_class, 2);
  EXPECT_EQ(o.contact_off, 1);
  EXPECT_EQ(o.rotation_follows_heading, 0);
  EXPECT_EQ(o.var_a, 1);
  EXPECT_EQ(o.var_b, 8);
  EXPECT_EQ(o.var_c, 3);
  EXPECT_EQ(o.age, 0);
  EXPECT_EQ(o.timer, 60);
  EXPECT_EQ(o.heading_ctl_period, 4);  // -2: untouched
  EXPECT_EQ(o.heading_ctl_target, 5);
  EXPECT_EQ(o.speed_ctl_period, -1);   // -1: off
  EXPECT_EQ(o.rotation_ctl_period, 10);
  EXPECT_EQ(o.rotation_ctl_target, 90);
  EXPECT_EQ(o.rotation_ctl_step, 2);
  EXPECT_EQ(o.blink_period, 1);        // 0 is stored as 1
  EXPECT_EQ(o.shot_timer, 40);         // spread 0: exactly the delay...
  EXPECT_EQ(o.shot_type, OBJ_BULLET_LARGE_A);
  EXPECT_EQ(KitGetRandomDrawCount(), draws + 1);  // ...and still one draw
}

// OP_MOVE_TO gives vz the magnitude of a5 with its sign toward the target depth. It takes the
// frame count as depth distance over that speed, at least 1, and sets the speed so the ground
// distance takes the same frames. For example, 100 depth units at 4 take 25 frames, so the 500
// units to y 1500 need speed 20. Same depth, or a depth speed of 0, gives vz 0 and speed 1.
TEST_F(Interpreter, MoveToSetsTheDepthSpeedAndTheSpeedToArriveTogether) {
  struct Case {
    const char* what;
    int tx, ty, tz, a5;
    int vz, speed;
  };
  // From (1000, 1000) at depth 300.
  const Case cases[] = {
      {"100 nearer at 4: 25 frames", 1000, 1500, 200, 4, -4, 20},
      {"100 farther at -4: sign toward the target", 1000, 1500, 400, -4, 4, 20},
      {"depth speed beyond the distance: one frame", 1000, 1500, 290, 40, -40, 500},
      {"same depth: speed 1, no depth motion", 1000, 1500, 300, 4, 0, 1},
      {"depth speed 0: speed 1", 1000, 1500, 100, 0, 0, 1},
  };
  for (const Case& c : cases) {
    clear_scratch();
    row(0, OP_MOVE_TO, 999, c.tx, c.ty, c.tz, c.a5);
    int s = make(OBJ_ENEMY_A, 1000, 1000, 300);
    // A non-zero turn rate shows that the opcode clears it.
    obj(s).turn_rate = 5;
    start(s, kScratch, 0);
    run_motion_program(s);
    EXPECT_EQ(obj(s).vz, c.vz) << c.what;
    EXPECT_EQ(obj(s).speed, c.speed) << c.what;
    EXPECT_EQ(obj(s).heading, 179) << c.what;  // straight down reads 179
    EXPECT_EQ(obj(s).turn_rate, 0) << c.what;
    obj(s).type = 0;
  }
  // A mirrored object turns its heading back so that its mirrored velocity
  // still points at the target.
  clear_scratch();
  row(0, OP_MOVE_TO, 999, 2000, 1000, 200, 4);
  int s = make(OBJ_ENEMY_A, 1000, 1000, 300);
  obj(s).mirrored = 1;
  start(s, kScratch, 0);
  run_motion_program(s);
  EXPECT_EQ(obj(s).heading, 270);
}

TEST_F(Interpreter, AimIn3dFliesAtThePlayerCentre) {
  g_bullet_rank = 8;
  // With a2 of -2, vz comes out as minus g_bullet_rank, which is -8 here.
  row(0, OP_AIM_3D, 999, -2, 0, 0);
  int s = make(OBJ_ENEMY_A, 1280, 1950, g_focal_depth + 760);
  obj(s).vx = 3;
  obj(s).turn_rate = 4;
  start(s, kScratch, 0);
  run_motion_program(s);
  EXPECT_EQ(obj(s).vz, -8);
  EXPECT_EQ(obj(s).vx, 0);
  EXPECT_EQ(obj(s).turn_rate, 4);
  // n = 760 / 8 = 95 frames up to the player's centre (1280, 1000).
  EXPECT_EQ(obj(s).heading, 0);
  // The 950 units from y 1950 to the centre's y 1000, over 95 frames, give speed 10.
  EXPECT_EQ(obj(s).speed, 10);
  // a2 0 does nothing; a target less than one step away changes nothing.
  clear_scratch();
  row(0, OP_AIM_3D, 999, 0);
  row(1, OP_AIM_3D, 999, 100);
  int t = make(OBJ_ENEMY_A, 0, 0, 90);
  obj(t).vz = 7;
  start(t, kScratch, 0);
  run_motion_program(t);
  EXPECT_EQ(obj(t).vz, 7);
  // Row 0's wait of 999 must run out before row 1 is tried, and vz 7 survives that row too.
  for (int i = 0; i < 999; ++i) run_motion_program(t);
  EXPECT_EQ(obj(t).vz, 7);
}

// OP_SPAWN_AT turns its offset by the parent's rotation. When the parent is mirrored, the child's
// velocity and mirror flag are mirrored too.
TEST_F(Interpreter, SpawnAtTurnsTheOffsetAndTheChildWithTheParent) {
  // A zero size keeps any half-size term out of the expected positions.
  set_size(OBJ_ENEMY_A, 0, 0);
  // a3 -1 and a6 -1: the child flies along the parent's sprite rotation and
  // its sprite follows its heading.
  row(0, OP_SPAWN_AT, 0, OBJ_BULLET_LARGE_A, -1, 30, 0, -1, 0, 0, -100);
  row(1, OP_MIRROR, 0);
  // Row 1 has mirrored the parent, so this second child is spawned from a mirrored parent.
  row(2, OP_SPAWN_AT, 999, OBJ_BULLET_LARGE_A, 90, 30, 0, 45, 2);
  int s = make(OBJ_ENEMY_A, 1000, 1000, 300);
  obj(s).rotation = 90;
  start(s, kScratch, 0);
  run_motion_program(s);
  int first = -1, second = -1;
  // first keeps the lowest bullet slot and second the last one found, so with exactly two bullets
  // each is set once.
  for (int i = 0; i < OBJECT_POOL_SIZE; ++i)
    if (g_object_pool[i].type == OBJ_BULLET_LARGE_A) {
      (first < 0 ? first : second) = i;
    }
  ASSERT_GE(second, 0);
  EXPECT_EQ(obj(first).x, 1100);  // (0, -100) turned by 90 degrees
  EXPECT_EQ(obj(first).y, 1000);
  EXPECT_EQ(obj(first).z, 300);
  EXPECT_EQ(obj(first).heading, 90);
  EXPECT_EQ(obj(first).rotation, 90);
  EXPECT_EQ(obj(first).rotation_follows_heading, 1);
  EXPECT_EQ(obj(first).vx, 30);
  EXPECT_EQ(obj(second).mirrored, 1);
  EXPECT_EQ(obj(second).vx, -30);  // a mirrored parent mirrors the velocity
  EXPECT_EQ(obj(second).rotation, 45);
  EXPECT_EQ(obj(second).rotation_speed, 2);
  EXPECT_EQ(obj(second).rotation_follows_heading, 0);
}

// OP_GO_SAVED moves the object to store_a, store_b and store_c, taken as its centre. A circle sits
// at that point, while a 100 by 60 box has its x and y 50 and 30 less. The move runs after
// OP_SET_POS in the same call, so it replaces 500, 600, 700.
TEST_F(Interpreter, PositionOpcodesTakeTheirPointAsACentre) {
  set_size(OBJ_ENEMY_A, 100, 60);
  row(0, OP_SET_POS, 0, 500, 600, 700);
  row(1, OP_GO_SAVED, 999);
  for (int shape : {SHAPE_CIRCLE, SHAPE_BOX}) {
    int s = make(OBJ_ENEMY_A, 0, 0, 300, shape);
    obj(s).store_a = 10, obj(s).store_b = 20, obj(s).store_c = 30;
    start(s, kScratch, 0);
    run_motion_program(s);
    // The half size of the 100 by 60 box applies only to SHAPE_BOX.
    const int dx = shape == SHAPE_BOX ? 50 : 0, dy = shape == SHAPE_BOX ? 30 : 0;
    EXPECT_EQ(obj(s).x, 10 - dx) << shape;
    EXPECT_EQ(obj(s).y, 20 - dy) << shape;
    EXPECT_EQ(obj(s).z, 30) << shape;
    obj(s).type = 0;
  }
}

// OP_FACE_X sets the heading to 90 or 270 toward the player, and a mirrored object takes the other
// value. OP_FACE_Y picks 0 or 180. OP_TURN_TOWARD keeps the heading and sets turn_rate to a2,
// negative for a counter-clockwise turn or a mirrored object. The side opcodes set the mirror
// flag, and OP_REVERSE turns 270 into 90.
TEST_F(Interpreter, FacingAndTurningOpcodes) {
  // A 100 by 100 box puts the object's centre 50 past its x and y.
  set_size(OBJ_ENEMY_A, 100, 100);
  struct Case {
    const char* what;
    int opcode, a2, x, y, mirrored, heading;
    int heading_after, turn_after, mirrored_after;
  };
  // The player stands at (1200, 900), its centre at (1280, 1000).
  const Case cases[] = {
      {"face x: left of the player", OP_FACE_X, 5, 1100, 0, 0, 0, 90, 0, 0},
      {"face x: half the width counts", OP_FACE_X, 5, 1160, 0, 0, 0, 270, 0, 0},
      {"face x: mirrored", OP_FACE_X, 5, 1100, 0, 1, 0, 270, 0, 1},
      {"face y: below", OP_FACE_Y, 5, 0, 900, 0, 0, 0, 0, 0},
      {"face y: above", OP_FACE_Y, 5, 0, 800, 1, 0, 180, 0, 1},
      // From its own x, y (not its centre) to the player's centre, heading 90.
      {"turn toward: clockwise", OP_TURN_TOWARD, 3, 280, 1000, 0, 45, 45, 3, 0},
      {"turn toward: mirrored", OP_TURN_TOWARD, 3, 280, 1000, 1, 45, 45, -3, 1},
      {"turn toward: counter-clockwise", OP_TURN_TOWARD, 3, 1280, 2000, 0, 90, 90, -3, 0},
      {"face the player's side", OP_FACE_PLAYER_SIDE, 0, 1201, 0, 0, 0, 0, 0, 1},
      {"face away", OP_FACE_AWAY_SIDE, 0, 1201, 0, 1, 0, 0, 0, 0},
      {"reverse", OP_REVERSE, 0, 0, 0, 0, 270, 90, 0, 0},
  };
  for (const Case& c : cases) {
    clear_scratch();
    row(0, c.opcode, 999, c.a2);
    int s = make(OBJ_ENEMY_A, c.x, c.y, 300, SHAPE_BOX);
    obj(s).mirrored = c.mirrored;
    obj(s).heading = c.heading;
    start(s, kScratch, 0);
    run_motion_program(s);
    EXPECT_EQ(obj(s).heading, c.heading_after) << c.what;
    EXPECT_EQ(obj(s).turn_rate, c.turn_after) << c.what;
    EXPECT_EQ(obj(s).mirrored, c.mirrored_after) << c.what;
    obj(s).type = 0;
  }
}

// One call walks five rows. The spawn sound plays spawn_sound, and the aimed shot fires shot_type
// with shot_sound. The positional sound at x 90000 stays silent, and two kinds of child are
// spawned.
TEST_F(Interpreter, SoundsShotsAndChildren) {
  ASSERT_GE(g_se_handles[SE_ENEMY_SHOT_A], 0);
  ASSERT_GE(g_se_handles[SE_APPEAR_A], 0);
  row(0, OP_SPAWN_SOUND, 0);
  row(1, OP_SHOT_AIMED, 0, 0, 0);
  row(2, OP_SOUND, 0, SE_APPEAR_A, 1);  // positional: off screen, silent
  // The child gets pattern 48. Its step operand of 3 is stored as program_step 2, and its wait of
  // 7 as given.
  row(3, OP_SPAWN_PROGRAM, 0, OBJ_ENEMY_D, 48, 3, 7);
  row(4, OP_SPAWN, 999, OBJ_WRECKAGE, 100, 200, 300);
  int s = make(OBJ_ENEMY_A, 90000, 1000, 400);
  obj(s).spawn_sound = SE_APPEAR_A;
  obj(s).shot_sound = SE_ENEMY_SHOT_A;
  obj(s).shot_type = OBJ_BULLET_LARGE_A;
  start(s, kScratch, 0);
  run_motion_program(s);
  // The one start of SE_APPEAR_A is the spawn sound's, since the off-screen positional request
  // added none.
  EXPECT_EQ(starts_of(SE_APPEAR_A), 1);
  EXPECT_EQ(starts_of(SE_ENEMY_SHOT_A), 1);
  EXPECT_EQ(count_of(OBJ_BULLET_LARGE_A), 1);
  EXPECT_EQ(count_of(OBJ_WRECKAGE), 1);
  int child = -1;
  for (int i = 0; i < OBJECT_POOL_SIZE; ++i)
    if (g_object_pool[i].type == OBJ_ENEMY_D) child = i;
  ASSERT_GE(child, 0);
  EXPECT_EQ(obj(child).program_pattern, 48);
  EXPECT_EQ(obj(child).program_step, 2);
  EXPECT_EQ(obj(child).program_wait, 7);
  // Without a spawn sound nothing plays; on screen the positional sound does.
  clear_scratch();
  KitClearSoundStarts();
  row(0, OP_SPAWN_SOUND, 0);
  row(1, OP_SOUND, 999, SE_APPEAR_A, 1);
  int t = make(OBJ_ENEMY_A, 1000, 1000, 400);
  // A spawn_sound of -1 makes OP_SPAWN_SOUND play nothing.
  obj(t).spawn_sound = -1;
  start(t, kScratch, 0);
  run_motion_program(t);
  // The single start is the positional sound, now on screen at x 1000.
  EXPECT_EQ(KitGetSoundStarts().size(), 1u);
  EXPECT_EQ(starts_of(SE_APPEAR_A), 1);
}

// Out-of-range spawn types, sound ids and child patterns or steps do not stop the program. Row 7
// is still reached in the same call and no sound starts, even with the parent's rotation at 5000.
TEST_F(Interpreter, OutOfRangeTypesSoundsAndPatternsInOperandsAreHarmless) {
  row(0, OP_SPAWN, 0, -5, 0, 0, 300);
  row(1, OP_SPAWN, 0, 99999, 0, 0, 300);
  row(2, OP_SOUND, 0, 500, 0);
  row(3, OP_SOUND, 0, -7, 1);
  row(4, OP_SPAWN_AT, 0, 1 << 20, -1, -1, 0, -1, 0, 5, 5);
  // Pattern 999 here, and step -50 in the next row, give children whose program state lies outside
  // the table.
  row(5, OP_SPAWN_PROGRAM, 0, OBJ_ENEMY_D, 999, 0, 1);
  row(6, OP_SPAWN_PROGRAM, 0, OBJ_ENEMY_D, 1, -50, 1);
  row(7, OP_TURN, 999, 1);
  int s = make(OBJ_ENEMY_A, 1000, 1000, 300);
  obj(s).rotation = 5000;
  start(s, kScratch, 0);
  run_motion_program(s);
  EXPECT_EQ(obj(s).turn_rate, 1);
  EXPECT_EQ(KitGetSoundStarts().size(), 0u);
  // The children with a pattern or a row outside the table stay idle.
  int children = 0;
  for (int i = 0; i < OBJECT_POOL_SIZE; ++i) {
    if (i == s || g_object_pool[i].type != OBJ_ENEMY_D) continue;
    ++children;
    // Three calls on each child show it stays alive and idle, as in the out-of-table test above.
    for (int f = 0; f < 3; ++f) run_motion_program(i);
    EXPECT_EQ(g_object_pool[i].type, OBJ_ENEMY_D);
    EXPECT_LE(g_object_pool[i].program_wait, 0);
  }
  // Both OP_SPAWN_PROGRAM rows spawned their child despite the bad operands.
  EXPECT_EQ(children, 2);
}

}  // namespace
