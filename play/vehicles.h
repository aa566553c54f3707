// The player's two vehicles: the inertial one flies across the field toward
// the aim with momentum; the hopping one keeps to the centre column, falls,
// bounces on the ground and on platforms, and turns the world under itself.
// Outside a ride each runs its motion program like any enemy.
#pragma once

// Vehicle states, kept in var_a. The rider's entry object adds 1 when she
// lands (2 becomes 3, 51 becomes 52); state 4 makes her jump off.
enum VehicleState {
  VEHICLE_PROGRAM = 0,
  VEHICLE_BOARDING = 1,
  VEHICLE_AWAITING_RIDER = 2,
  VEHICLE_RIDDEN = 3,
  VEHICLE_RIDER_LEAVING = 4,
  VEHICLE_HOP_BOARDING = 50,        // the hopping vehicle's boarding for the carry-away
  VEHICLE_HOP_AWAITING_RIDER = 51,
  VEHICLE_HOP_RIDER_LANDED = 52,
  VEHICLE_HOP_CARRYING = 53,
};

// The lateral speed limit of the hopping vehicle under the pad reticle.
constexpr int HOP_MAX_VX = 30;

// Update routines. In a ridden state they do nothing (and return -1) while
// the vehicle is not the main object.
int update_inertial_vehicle(int slot);
int update_hopping_vehicle(int slot);
