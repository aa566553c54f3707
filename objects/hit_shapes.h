// The triangle hit shapes, shared by the homing-shot and player hit tests.
#pragma once

// The point (px, py) against the diagonal of the box L, T, R, B that the
// triangle shape keeps, with the slope taken as a whole number. A box without
// width has no diagonal and touches nothing.
bool point_in_triangle_shape(int shape, int px, int py, int L, int T, int R, int B);
