// Integer math in degrees and 1/8 pixels, the angle tables and the depth
// scale of the projection. Angles: 0 up, 90 right, growing clockwise.
#pragma once

#include "frame/game_state.h"  // g_focal_depth, g_depth_mode

extern double g_sin[360];
extern double g_cos[360];
extern double g_depth_scale_table[1999];  // z = -100..1898 at index z + 100

void build_angle_tables();   // the sine and cosine tables
int get_sign(int v);
int get_direction(int x1, int y1, int x2, int y2);
int rotate_point(int x, int y, int angle, int* out_x, int* out_y);
int get_turn_direction(int a, int b);
int get_angle_difference(int a, int b);
int get_distance(int x1, int y1, int x2, int y2);
double compute_depth_scale(int focal, int z);
void build_depth_table();
double get_depth_scale(int focal, int z);
int compute_velocity_to_target(int speed, int x0, int y0, int z0, int x1, int y1, int z1,
                               int* vx, int* vy, int* vz);
int compute_heading_to_target(int speed, int x0, int y0, int z0, int x1, int y1, int z1,
                              int* vz, int* heading, int* planar_speed);
// Brings any angle into 0..359 (a safe index for the tables).
int wrap_angle(int angle);
