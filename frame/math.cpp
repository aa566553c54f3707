/*
 * Degree-based integer geometry: sine and cosine tables built once by build_angle_tables, plus
 * directions, turns, distances and the perspective scale of a depth. build_depth_table fills the
 * depth table from g_focal_depth and g_depth_mode, so it must run again after either changes, and
 * get_depth_scale reads that table. The two target functions turn a speed along z into per-frame
 * steps toward a point.
 */
#include "frame/math.h"

#include <cmath>
#include <cstdlib>

#include "frame/game_state.h"


double g_sin[360];
double g_cos[360];
double g_depth_scale_table[1999];

void build_angle_tables() {
  // Not quite a degree: the game's pi is 3.141592654, and directions and
  // tables must agree with it.
  for (int i = 0; i < 180; ++i) g_sin[i] = std::sin(i * 0.017453292522222223);
  // The second half is the first negated, so sin(i + 180) is exactly -sin(i).
  for (int i = 180; i < 360; ++i) g_sin[i] = -g_sin[i - 180];
  for (int i = 0; i < 360; ++i) g_cos[i] = g_sin[(i + 90) % 360];
}

int get_sign(int v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// atan2(dx, -dy) puts 0 upward on a y-down screen, growing clockwise: dx 1, dy -1 gives 45,
// truncated toward zero.
int get_direction(int x1, int y1, int x2, int y2) {
  int dx = x2 - x1, dy = y2 - y1;
  int a;
  if (dy != 0) {
    a = static_cast<int>(std::atan2(static_cast<double>(dx), static_cast<double>(-dy)) * 180.0 *
                         (1.0 / 3.141592654));
  } else {
    a = dx > 0 ? 90 : dx < 0 ? -90 : 0;
  }
  return (a + 360) % 360;
}

int wrap_angle(int angle) {
  int a = angle % 360;
  return a < 0 ? a + 360 : a;
}

// The turn test's normalisation: negative angles come into 0..359, angles of
// 360 and above are kept as they are.
static int normalise_negative(int v) {
  if (v >= 0) return v;
  // Adds whole turns: -370 gives 360 - 370 + 360 = 350.
  long long n = static_cast<long long>(std::llabs(static_cast<long long>(v) / 360)) * 360 + v + 360;
  return static_cast<int>(n % 360);
}

int rotate_point(int x, int y, int angle, int* out_x, int* out_y) {
  int a = wrap_angle(angle);
  double s = g_sin[a], c = g_cos[a];
  double rx = x * c - y * s;
  double ry = x * s + y * c;
  if (out_x) *out_x = static_cast<int>(rx);
  if (out_y) *out_y = static_cast<int>(ry);
  return 0;
}

int get_turn_direction(int a, int b) {
  a = normalise_negative(a);
  b = normalise_negative(b);
  // A target exactly 180 away counts as clockwise (1), and equal angles give 0. For a 10, b 350: b
  // > a + 180, so -1.
  if ((a < b && b <= a + 180) || b < a - 180) return 1;
  if ((a - 180 <= b && b < a) || b > a + 180) return -1;
  return 0;
}

int get_angle_difference(int a, int b) {
  // For a 10, b 350: (340 + 360) mod 360 is 340, folded to 20.
  long long d = (std::llabs(static_cast<long long>(a) - b) + 360) % 360;
  return static_cast<int>(d <= 180 ? d : 360 - d);
}

int get_distance(int x1, int y1, int x2, int y2) {
  if (x1 == x2 && y1 == y2) return 0;
  double dx = static_cast<double>(x1) - x2, dy = static_cast<double>(y1) - y2;
  return static_cast<int>(std::sqrt(dx * dx + dy * dy));
}

double compute_depth_scale(int focal, int z) {
  if (focal == 0 || z == 0) return -1.0;
  // focal²/z² in depth mode 1, else focal/z: focal 256, z 512 gives 0.25 or 0.5.
  if (g_depth_mode == 1) return 1.0 / (static_cast<double>(z) * z / (static_cast<double>(focal) * focal));
  return 1.0 / (z * (1.0 / focal));
}

void build_depth_table() {
  for (int z = -100; z <= 1898; ++z) g_depth_scale_table[z + 100] = compute_depth_scale(g_focal_depth, z);
}

double get_depth_scale(int focal, int z) {
  if (focal == 0 || z == 0) return -1.0;
  // Only depths up to 899 are looked up; farther things draw at zero size.
  if (z + 100 < 0 || z + 100 > 999) return 0.0;
  // The value comes from the table built with g_focal_depth; focal is only tested for zero.
  return g_depth_scale_table[z + 100];
}

int compute_velocity_to_target(int speed, int x0, int y0, int z0, int x1, int y1, int z1,
                               int* vx, int* vy, int* vz) {
  if (speed == 0) return -1;
  // Whole frames to cover z. Fewer than one (|dz| < speed) fails with the outputs untouched. Speed
  // 4, z 0 to 100 and dx 30 give 25 steps, and vx 1.7 truncates to 1.
  int steps = std::abs(z1 - z0) / speed;
  if (steps == 0) return -1;
  int dx = x1 - x0, dy = y1 - y0;
  // The quotient rounded half away from zero.
  *vx = static_cast<int>(get_sign(dx) * 0.5 + static_cast<double>(dx) / steps);
  *vy = static_cast<int>(get_sign(dy) * 0.5 + static_cast<double>(dy) / steps);
  *vz = speed * get_sign(z1 - z0);
  return 0;
}

int compute_heading_to_target(int speed, int x0, int y0, int z0, int x1, int y1, int z1,
                              int* vz, int* heading, int* planar_speed) {
  if (speed == 0) return -1;
  int steps = std::abs(z1 - z0) / speed;
  if (steps == 0) return -1;
  *vz = speed * get_sign(z1 - z0);
  *heading = get_direction(x0, y0, x1, y1);
  *planar_speed = get_distance(x0, y0, x1, y1) / steps;
  return 0;
}
