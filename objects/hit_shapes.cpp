/*
 * Tests a point against the diagonal of a triangle hit shape's box, using a whole-number slope.
 */
#include "objects/hit_shapes.h"

#include "objects/object.h"

bool point_in_triangle_shape(int shape, int px, int py, int L, int T, int R, int B) {
  if (R == L) return false;
  // The slopes truncate: a box 100 wide and 250 tall gets slope 2, not 2.5, and k1 is always -k2.
  const int k1 = -(B - T) / (R - L);
  const int k2 = (B - T) / (R - L);
  const int dx = px - L, dy = py - T;
  switch (shape) {
    case SHAPE_TRI_LOWER_RIGHT: return dy >= (B - T) + k1 * dx;
    case SHAPE_TRI_LOWER_LEFT: return dy >= k2 * dx;
    case SHAPE_TRI_UPPER_RIGHT: return dy <= k2 * dx;
    case SHAPE_TRI_UPPER_LEFT: return dy <= (B - T) + k1 * dx;
  }
  return false;
}
