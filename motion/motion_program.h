// The motion-program interpreter: advances one object's program by one frame.
// An object runs step S of pattern P after W of its updates once
// program_pattern = P, program_step = S - 1 and program_wait = W (W >= 1);
// program_wait 0 or less leaves it without a program.
#pragma once

struct MotionRow;

// Called by the generic enemy step once per frame while the object lives.
// 0 while a wait is counting, -1 after running rows, when idle, or when the
// program freed the object.
int run_motion_program(int slot);

// Runs the opcode of one row for the object in the slot (the stepping
// opcodes END and GOTO, and undefined ones, belong to the interpreter).
void run_motion_opcode(int slot, const MotionRow& row);
// True for the opcodes that run_motion_opcode knows.
bool is_motion_opcode(int opcode);
