// The object record, the object pool and the object list.
#pragma once

#include "objects/create.h"

#include <vector>

struct GameObject {
  int x;
  int y;
  int z;
  int heading;
  double scale;
  int age;
  int timer;
  int mirrored;
  int var_a;
  int var_b;
  int var_c;
  int store_a;
  int store_b;
  int store_c;
  int vx;
  int vy;
  int vz;
  int turn_rate;
  int alpha;
  int alpha_target;
  int alpha_step;
  int blend_mode;
  int screen_state;
  int screen_x;
  int screen_y;
  int speed;
  int accel;
  int trail_stride;
  int image;
  int anim_frame;
  int anim_frames;
  int anim_base;
  int anim_period;
  int blink_period;
  int anim_loop;
  int rotation_follows_heading;
  int rotation;
  int rotation_speed;
  int heading_ctl_period;
  int heading_ctl_target;
  int heading_ctl_step;
  int speed_ctl_period;
  int speed_ctl_target;
  int speed_ctl_step;
  int rotation_ctl_period;
  int rotation_ctl_target;
  int rotation_ctl_step;
  int colour;
  int type;
  int graphic;
  int collision_class;
  int aux;
  int layer;
  int hit_shape;
  int hit_x0;
  int hit_y0;
  int hit_x1;
  int hit_y1;
  int guard;
  int contact_off;
  int stagger_on_contact;
  int gravity;
  int hp;
  int max_hp;
  int score_value;
  int aux_row;
  int aux_col;
  int shot_timer;
  int shot_type;
  int shot_param;
  int wait_cond;
  int wait_value;
  int program_wait;
  int program_pattern;
  int program_step;
  int hidden;
  int program_tag;
  int sound_request;
  int guard_sound;
  int damage_sound;
  int spawn_sound;
  int shot_sound;
  int payload;
  int program_tag2;
  int no_ground_clamp;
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

extern GameObject g_object_pool[OBJECT_POOL_SIZE];
extern int g_pool_cursor;
extern std::vector<int> g_object_list;

void init_game_object(GameObject& object);
int find_free_object();
int clear_objects_except(int keep);
int object_list_key(int z, int slot);   // z x 65536 + slot in 32-bit two's complement
