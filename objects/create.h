// Object creation by type.
#pragma once

#include "objects/object_types.h"

// Creates an object of the type at (x, y, z): the new slot, or -1 when the
// pool is full. An id without defaults still returns a slot, which stays free.
int create_object(int type, int x, int y, int z);
