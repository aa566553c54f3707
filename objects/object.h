// The object record, the object pool and the object list.
#pragma once

#include "objects/create.h"
#include "objects/object_types.h"

#include <vector>

// One live object. Positions in 1/8 pixel, depth in world units, angles in
// degrees. The member defaults are the record's defaults: a value-initialised
// GameObject is what init_game_object writes.
struct GameObject {
  int x = 0;  // top-left corner of the sprite; the centre when hit_shape is SHAPE_CIRCLE
  int y = 0;
  int z = 0;
  int heading = 0;
  double scale = 1.0;
  int age = 0;  // frames alive, mod 65536; the update pass adds 1 before the routine
  int timer = 0;  // per-type register, most often a countdown
  int mirrored = 0;  // 1: motion and drawing use 360 - heading and 360 - rotation
  int var_a = 0;  // per-type registers (bosses: state, spare, frames of the state)
  int var_b = 0;
  int var_c = 0;
  int store_a = 0;
  int store_b = 0;
  int store_c = 0;
  int vx = 0;
  int vy = 0;
  int vz = 0;  // negative toward the player
  int turn_rate = 0;  // degrees added to heading per frame by the generic enemy step
  int alpha = 255;
  int alpha_target = 255;
  int alpha_step = 0;
  int blend_mode = 0;  // 0 none, 1 alpha, 2 additive
  int screen_state = 0;  // 0 never drawn; 1 drawn (lockable); 2 bound to a homing shot
  int screen_x = 0;  // projected centre, written by the projected drawers
  int screen_y = 0;
  int speed = 16;
  int accel = 4;
  int trail_stride = 0;  // depth-trail step of the special bullet
  int image = -1;  // image handle drawn instead of a graphic frame, -1 none
  int anim_frame = 0;
  int anim_frames = 1;
  int anim_base = 0;  // first frame in the graphic; drawn frame is anim_base + anim_frame
  int anim_period = 4;
  int blink_period = 1;  // skipped by the draw pass when age % blink_period is 1
  int anim_loop = 1;  // 0: freed after the last frame
  int rotation_follows_heading = 0;
  int rotation = 0;
  int rotation_speed = 0;
  int heading_ctl_period = -1;  // controllers: period in frames, -1 off
  int heading_ctl_target = 0;
  int heading_ctl_step = 0;
  int speed_ctl_period = -1;
  int speed_ctl_target = 0;
  int speed_ctl_step = 0;
  int rotation_ctl_period = -1;
  int rotation_ctl_target = 0;
  int rotation_ctl_step = 0;
  int colour = 0;
  int type = 0;
  int graphic = 0;  // index into the graphic table, usually the type
  int collision_class = 0;
  int aux = -1;  // per-type value (a stage controller keeps a spawn result here)
  int layer = 100;  // draw layer: 1100 - z for projected objects
  int hit_shape = 0;
  int hit_x0 = 0;  // box: edges relative to x, y; circle: hit_y1 is the radius
  int hit_y0 = 0;
  int hit_x1 = 0;
  int hit_y1 = 0;
  int guard = 0;  // GuardState
  int contact_off = 1;  // 1: cannot touch the player
  int stagger_on_contact = 0;  // 1: touching the player staggers her instead
  int gravity = 0;
  int hp = 1;
  int max_hp = 1;
  int score_value = 0;  // added to the score when destroyed
  int aux_row = 0;
  int aux_col = 0;  // read by some bosses; nothing writes it
  int shot_timer = 0;  // fires when it goes from 1 to 0, so -1 and 0 never fire
  int shot_type = 0;  // ObjectType fired by the generic enemy step
  int shot_param = 0;  // kept from the motion program; nothing reads it
  int wait_cond = -1;  // WaitCondition of the motion program
  int wait_value = 0;
  int program_wait = 0;  // frames to the next step; below 1 no program runs
  int program_pattern = 0;
  int program_step = 0;  // last step run; the next is program_step + 1
  int hidden = 0;  // 1: not drawn, and the timed shot does not count down
  int program_tag = 0;  // stored by the motion program; nothing reads it
  int sound_request = 0;  // 1 guard sound, 2 damage sound, played and cleared by play_object_se
  int guard_sound = -1;
  int damage_sound = -1;
  int spawn_sound = -1;
  int shot_sound = -1;
  int payload = 0;  // 1 on a ground object: its death explosion is the ground explosion
  int program_tag2 = 0;
  int no_ground_clamp = 1;  // 0: the generic enemy step keeps it above the ground line
};

enum CollisionClass {
  HIT_NONE = 0, HIT_GROUND = 1, HIT_AIR = 2, HIT_ITEM = 3, HIT_SHOT = 4, HIT_PASSIVE = 5,
  HIT_PART = 6,
};

enum HitShape {
  SHAPE_BOX = 0, SHAPE_CIRCLE = 1, SHAPE_TRI_LOWER_RIGHT = 2, SHAPE_TRI_LOWER_LEFT = 3,
  SHAPE_TRI_UPPER_RIGHT = 4, SHAPE_TRI_UPPER_LEFT = 5, SHAPE_BOX_PART = 6, SHAPE_SEGMENT = 7,
};

enum { OBJECT_POOL_SIZE = 300 };

// Guard values: 0 damageable, anything else guarded; GUARD_IGNORED also keeps
// the object out of the homing-shot test and, but for items and shots, out of
// the player hit test.
enum GuardState { GUARD_DAMAGEABLE = 0, GUARD_IGNORED = 3 };

extern GameObject g_object_pool[OBJECT_POOL_SIZE];
extern int g_pool_cursor;               // where the next free-slot search starts
extern std::vector<int> g_object_list;  // keys z x 65536 + slot
// Set when a new game has replaced the whole pool during the update pass;
// the pass stops there (see update_objects_with).
extern int g_new_game_started;

void init_game_object(GameObject& object);
int find_free_object();                 // a free slot, or -1 (and SE_REFUSE)
int clear_objects_except(int keep);     // keep -1 resets all 300
int object_list_key(int z, int slot);   // z x 65536 + slot in 32-bit two's complement
inline int object_list_slot(int key) { return key & 0xFFFF; }
