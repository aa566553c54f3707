// The player's four homing shots. They are not pool objects: each lives in
// one of four records with a link to the enemy that was locked when it was
// fired, steers so that it meets that enemy's centre at the enemy's depth, and
// hits whatever it sweeps through in depth otherwise.
#pragma once

enum ShotState { SHOT_NEW = 0, SHOT_FLYING = 1, SHOT_BOUNCED = 2 };

struct SpecialShot {
  int kind = 0;  // 0 free; else an index into g_shot_graphics
  int x = 0;     // top-left of the sprite, 1/8 px
  int y = 0;
  int z = 0;
  int angle = 0;     // drawing rotation, 0 at spawn
  int mirrored = 0;  // 1: drawn at 360 - angle
  int age = 0;       // frames since spawn, mod 65536
  int state = SHOT_NEW;
  int vx = 0;
  int vy = 0;
  int vz = 0;
  int turn = 0;   // 1: drawn mirrored
  int power = 0;  // damage of a hit; 0 is never tested
  int anim_frame = 0;
  int anim_frames = 1;
  int anim_period = 4;
  int anim_loop = 1;  // 0: freed after the last frame
};

// The enemy a shot is bound to: its slot (-1 none) and its type when bound,
// so that a slot reused by another object no longer counts.
struct SpecialShotLink {
  int slot = -1;
  int type = 0;
};

enum { SPECIAL_SHOT_COUNT = 4 };

extern SpecialShot g_special_shots[SPECIAL_SHOT_COUNT];
extern SpecialShotLink g_special_shot_links[SPECIAL_SHOT_COUNT];

void init_special_shot(SpecialShot& shot);
int clear_special_shots();
int find_free_special_shot();
// Fires from the centre (cx, cy) at the focal depth, binding the locked
// target when it is an air enemy; the lock is used up either way. The shot's
// index, or -1 when all four fly (the lock then stays).
int spawn_special_shot(int kind, int cx, int cy, int angle, int speed, int power, int mirror);
// -1 while play is not running (the shots hold still), else 0.
int move_special_shots();
// Sorts the object list by depth and tests every flying shot against it.
int test_special_shots();
// The slot the shot hit, or -1. Only vz of the velocities is used.
int hit_test_special_shot(int index, int x0, int y0, int x1, int y1, int z, int vx, int vy,
                          int vz);
// Whether the shot's link still names the object it was bound to, and that
// object is still marked as bound.
bool special_shot_link_valid(int index);
