// Boss 14, its hanging first form and the orb bomb.
#pragma once

int update_boss14(int slot);
int update_boss14_first_form(int slot);
int update_orb_bomb(int slot);

// Poses of the first form's parts (var_b).
enum Boss14Pose { POSE_POD = 0, POSE_BODY = 10, POSE_LINK = 20 };
// Orb-bomb modes (var_a).
enum OrbBombMode {
  ORB_ORBIT = 0, ORB_BURST = 1, ORB_FADE = 2, ORB_TURRET = 50, ORB_DRIFTER = 60,
  ORB_GROUND = 65, ORB_GROUND_SHRINK = 66, ORB_MINE = 70, ORB_MINE_SHRINK = 71,
};

// What a stage script that brings boss 14 creates: the falling body at
// (x, y, z) with its six pods and their chains, recorded in the part table,
// and the first form's declaration. The body's slot, or -1.
int create_boss14_first_form(int x, int y, int z);
