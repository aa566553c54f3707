// The per-frame update pass: every live object, in slot order, is aged and
// run through the update routine or routines of its type, and the object list
// is rebuilt with the depths the routines left.
#pragma once

using UpdateRoutine = int (*)(int slot);

// The routines of a type, run first then second; null for none.
struct UpdateRoutines {
  UpdateRoutine first;
  UpdateRoutine second;
};

// The routines the pass runs for a type (the stage select's depend on the
// course and the developer switch at the time of the call).
UpdateRoutines update_routines_for(int type);

// Whether a type keeps acting while time stands still.
bool runs_during_time_stop(int type);

// The pass; returns 0.
int update_objects();
// The same pass with another table of routines (tests use it to watch the
// order and the objects created during the pass).
int update_objects_with(UpdateRoutines (*routines_for)(int type));
