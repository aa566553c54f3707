#include "motion/motion_table.h"

MotionTable g_motion_table;

const int g_view_left[5] = {-5120, -11520, -17920, -24320, -30720};
const int g_view_right[5] = {7680, 14080, 20480, 26880, 33280};
const int g_view_top[5] = {-7040, -15840, -24640, -33440, -42240};
const int g_view_ground[5] = {1920, 1920, 1920, 1920, 1920};
const int g_view_high[5] = {-1000, -2500, -4000, -5500, -7000};

int set_motion_row(int pattern, int step, int opcode, int wait, int a2, int a3, int a4, int a5,
                   int a6, int a7, int a8, int a9, int a10) {
  if (pattern < 0 || pattern >= MOTION_PATTERNS) return -1;
  // The step is checked too: a row outside the pattern would land in the next one.
  if (step < 0 || step >= MOTION_STEPS) return -1;
  g_motion_table[pattern][step] = MotionRow{opcode, wait, a2, a3, a4, a5, a6, a7, a8, a9, a10};
  return 0;
}
