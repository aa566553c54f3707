#include "frame/math.h"

#include <cmath>

double g_sin[360];
double g_cos[360];

// First cut; the math work fills in the rest.
void build_angle_tables() {
  for (int i = 0; i < 360; ++i) {
    g_sin[i] = std::sin(i * 3.141592654 / 180.0);
    g_cos[i] = std::cos(i * 3.141592654 / 180.0);
  }
}
