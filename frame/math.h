// Integer math in degrees and 1/8 pixels, angle tables and the depth scale.
#pragma once

extern double g_sin[360];
extern double g_cos[360];

void build_angle_tables();
