// Object creation by type.
#pragma once

enum ObjectTypeFirstCut { OBJ_LOGO = 1 };

int create_object(int type, int x, int y, int z);
