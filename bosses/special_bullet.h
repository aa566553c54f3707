// The special bullet: a large blended shot that travels to a plane, swells
// there to full size, shakes the screen, stays or sweeps, and shrinks away.
#pragma once

// Modes (var_a): a firing boss sets a travel mode; the bullet moves on to
// the swelling and then the shrinking mode of its family by itself.
enum SpecialBulletMode {
  SPECIAL_HOLD = 0, SPECIAL_HOLD_SWELL = 1, SPECIAL_HOLD_SHRINK = 2,
  SPECIAL_DRIFT = 10, SPECIAL_DRIFT_SWELL = 11, SPECIAL_DRIFT_SHRINK = 12,
  SPECIAL_SWEEP_RIGHT = 50, SPECIAL_SWEEP_RIGHT_SWELL = 51, SPECIAL_SWEEP_RIGHT_SHRINK = 52,
  SPECIAL_SWEEP_LEFT = 55, SPECIAL_SWEEP_LEFT_SWELL = 56, SPECIAL_SWEEP_LEFT_SHRINK = 57,
  SPECIAL_PROGRAM = 90, SPECIAL_PROGRAM_SWELL = 91, SPECIAL_PROGRAM_SHRINK = 92,
};

int update_special_bullet(int slot);
