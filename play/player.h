// The player: flight toward the aim, poses, distance score, lock-on and
// homing shots, death and respawn, the debris, and jumping onto a vehicle.
#pragma once

// The flight state of OBJ_PLAYER, kept in var_b.
enum PlayerFlightState {
  FLY_FREE = 0,
  FLY_SETTLE = 1,   // runs along the ground line below the aim until var_c runs out
  FLY_STAGGER = 3,  // stands still after a non-lethal contact
  FLY_TAKEOFF = 4,
  FLY_LANDING = 5,
};

// The pose, kept in var_a: a block of four animation frames each.
enum PlayerPose {
  POSE_CENTRE = 0,
  POSE_GROUND = 1,
  POSE_FAR_LEFT = 2,
  POSE_LEFT = 3,
  POSE_RIGHT = 4,
  POSE_FAR_RIGHT = 5,
  POSE_TAKEOFF = 6,
  POSE_STAGGER = 10,
  POSE_LANDING = 11,
};

// The update routines; each does nothing (and returns -1) for a player form
// that is not the main object.
int update_player(int slot);
int update_player_dying(int slot);
int update_debris(int slot);
int update_player_entry(int slot);

// Moves the horizon row toward the row matching the object's height (centre
// row cy) and sets the shadow factor from it.
void track_horizon(int slot, int cy);
// The air enemy on screen within 10 pixels of (x, y) that is nearest in
// depth (lowest slot on a tie), or -1.
int find_lock_target(int x, int y, int depth);
// Puts the reticle object on (x, y), when there is one.
void put_reticle(int x, int y);
// Whether logical button n is held in this frame's input word.
bool logical_button_held(int n);
