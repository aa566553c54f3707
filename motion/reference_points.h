// The points the motion code aims from and at: an object's size and centre,
// and the player's position and centre. Sizes come from the graphic entry
// indexed by the object's type, not its graphic field.
#pragma once

struct GameObject;

int type_width(int type);   // 0 for ids outside the graphic table
int type_height(int type);

// (x, y) when hit_shape is 1, else (x + width/2, y + height/2).
void object_centre(const GameObject& o, int* cx, int* cy);
// The player's position is the snapshot's x, y (the sprite's top-left corner).
void player_centre(int* px, int* py);
