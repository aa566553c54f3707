#include "play/vehicles.h"

// First cut: empty routines with their final names, so the passes call them
// now; each does nothing until its own work fills it in.
int update_inertial_vehicle(int slot) { return 0; }
int update_hopping_vehicle(int slot) { return 0; }
