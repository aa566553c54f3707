// What each opcode of a motion row does to the object that runs it.
#include <cstdlib>

#include "frame/game_state.h"
#include "frame/math.h"
#include "frame/sound.h"
#include "kit/kit_clock.h"
#include "motion/motion_program.h"
#include "motion/motion_table.h"
#include "motion/reference_points.h"
#include "objects/create.h"
#include "objects/object.h"
#include "objects/spawners.h"

namespace {

// Plays unconditionally; -1 plays nothing.
void play_sound_anywhere(int sound) {
  // The four -1 arguments are the same form OP_SOUND passes when its a3 is 0, in place of the
  // object's x, y, width and height.
  if (sound != -1) play_se(sound, -1, -1, -1, -1);
}

// Stored points are centres; a box-shaped object keeps its top-left corner.
void place_centre(GameObject& o, int x, int y, int z) {
  // For example, a box-shaped type 32 wide and 16 high sent to (100, 50) ends at x 84, y 42; any
  // other shape keeps x, y on the point itself.
  o.x = x;
  o.y = y;
  o.z = z;
  if (o.hit_shape == SHAPE_BOX) {
    o.x -= type_width(o.type) / 2;
    o.y -= type_height(o.type) / 2;
  }
}

// Zeroing turn_rate and accel drops any curve or speed-up the object had; OP_AIM, OP_FACE_X,
// OP_FACE_Y and move_to all set their course this way.
void set_course(GameObject& o, int heading, int speed) {
  o.heading = heading;
  o.turn_rate = 0;
  o.speed = speed;
  o.accel = 0;
}

// a2, a3 are the target centre, a4 the target depth and a5 the depth speed, signed toward a4. The
// plane speed is the plane distance over the frames the depth move takes, so both arrive together:
// from z 1000 to a4 400 with a5 20, vz is -20, n is 30 and a plane distance of 300 gives speed 10.
void move_to(GameObject& o, const MotionRow& r) {
  int cx, cy;
  object_centre(o, &cx, &cy);
  o.vz = get_sign(r.a4 - o.z) * std::abs(r.a5);
  if (o.vz == 0) {
    set_course(o, get_direction(cx, cy, r.a2, r.a3), 1);
    return;
  }
  int n = (r.a4 - o.z) / o.vz;
  // n is 0 when the depth gap is under one step, e.g. 10 with a5 20; 1 keeps the division defined
  // and makes the whole distance the speed.
  if (n == 0) n = 1;
  set_course(o, get_direction(cx, cy, r.a2, r.a3), get_distance(cx, cy, r.a2, r.a3) / n);
  // A mirrored object's velocity is mirrored too, so its heading is turned
  // back to keep it on the target.
  if (o.mirrored == 1) o.heading = (360 - o.heading) % 360;
}

// a2 picks the speed passed to compute_heading_to_target: 0 skips the row, -1 uses the current
// depth speed, -2 the bullet rank, any other value itself. a3 and a4 offset the player's centre,
// and a nonzero result leaves the object untouched.
void aim_3d(GameObject& o, const MotionRow& r) {
  if (r.a2 == 0) return;
  int s = r.a2;
  if (r.a2 == -1) s = std::abs(o.vz);
  if (r.a2 == -2) s = g_bullet_rank;
  int cx, cy, px, py;
  object_centre(o, &cx, &cy);
  player_centre(&px, &py);
  int vz, heading, speed;
  if (compute_heading_to_target(s, cx, cy, o.z, px + r.a3, py + r.a4, g_player.z, &vz, &heading,
                                &speed) != 0)
    return;
  o.vx = 0;
  o.vy = 0;
  o.vz = vz;
  o.heading = heading;
  o.speed = speed;
}

// The child appears at the parent's centre plus (a8, a9) turned by the parent's rotation, at the
// parent's depth. a3 is its heading (-1: the parent's rotation), a6 its rotation (-1: follow the
// heading), a7 its rotation speed. Velocity comes from speed a4, or else the bullet rank divided
// by a5; vy uses the negated cosine, so heading 0 with a4 3 gives vx 0, vy -3.
void spawn_at(const GameObject& parent, const MotionRow& r) {
  int ox, oy, cx, cy;
  rotate_point(r.a8, r.a9, wrap_angle(parent.rotation), &ox, &oy);
  object_centre(parent, &cx, &cy);
  int slot = create_object(r.a2, cx + ox, cy + oy, parent.z);
  if (slot < 0) return;
  GameObject& child = g_object_pool[slot];
  const int h = r.a3 == -1 ? parent.rotation : r.a3;
  // Only the table index is wrapped; the child's heading keeps h as given, so 450 is stored
  // unwrapped.
  const int d = wrap_angle(h);
  child.heading = h;
  child.mirrored = parent.mirrored;
  if (r.a6 == -1) {
    child.rotation = h;
    child.rotation_follows_heading = 1;
  } else {
    child.rotation = r.a6;
    child.rotation_follows_heading = 0;
  }
  child.rotation_speed = r.a7;
  if (r.a4 != -1) {
    child.speed = r.a4;
    child.vx = static_cast<int>(r.a4 * g_sin[d]);
    child.vy = static_cast<int>(-g_cos[d] * r.a4);
  } else if (r.a5 != 0) {
    child.vx = static_cast<int>(g_bullet_rank * g_sin[d] / r.a5);
    child.vy = static_cast<int>(-g_cos[d] * g_bullet_rank / r.a5);
  } else {
    return;  // the child keeps the velocity of its type's defaults
  }
  if (parent.mirrored) child.vx = -child.vx;
}

// Each controller takes a period, target and step triple, from a2-a4, a5-a7 and a8-a10, so one row
// can set some controllers and keep the others.
void set_controllers(GameObject& o, const MotionRow& r) {
  // A period of -1 switches a controller off; -2 or less leaves it alone.
  if (r.a2 >= -1) {
    o.heading_ctl_period = r.a2;
    o.heading_ctl_target = r.a3;
    o.heading_ctl_step = r.a4;
  }
  if (r.a5 >= -1) {
    o.speed_ctl_period = r.a5;
    o.speed_ctl_target = r.a6;
    o.speed_ctl_step = r.a7;
  }
  if (r.a8 >= -1) {
    o.rotation_ctl_period = r.a8;
    o.rotation_ctl_target = r.a9;
    o.rotation_ctl_step = r.a10;
  }
}

// The sentinel is -1 for most callers; OP_AGE uses -99 so that -1 can be written to age or timer.
void set_unless(int& field, int value, int unchanged) {
  if (value != unchanged) field = value;
}

}  // namespace

// True for 1-12 and 50-79; OP_END, OP_GOTO and numbers such as 13 or 80 give false.
bool is_motion_opcode(int opcode) {
  return (opcode >= OP_MOVE && opcode <= OP_AIM_3D) || (opcode >= OP_LAYER && opcode <= OP_SPAWN);
}

void run_motion_opcode(int slot, const MotionRow& r) {
  GameObject& o = g_object_pool[slot];
  switch (static_cast<MotionOpcode>(r.opcode)) {
    case OP_END:
    case OP_GOTO:
      return;  // stepping opcodes: the interpreter runs them
    case OP_MOVE:
      // A negative a2 keeps the current course and a negative a5 the current rotation, so a row
      // can change either alone; a new course also drops any acceleration.
      if (r.a2 >= 0) {
        o.heading = r.a2;
        o.speed = r.a3;
        o.turn_rate = r.a4;
        o.accel = 0;
      }
      if (r.a5 >= 0) {
        o.rotation = r.a5;
        o.rotation_speed = r.a6;
      }
      return;
    case OP_TURN:
      o.turn_rate = r.a2;
      return;
    case OP_MIRROR:
      o.mirrored = 1 - o.mirrored;
      o.vx = -o.vx;
      return;
    case OP_AIM: {
      int cx, cy;
      object_centre(o, &cx, &cy);
      // The object aims from its centre at the player's x, y, the top-left corner, not at
      // player_centre as OP_TURN_TOWARD and OP_SHOT_AIMED do.
      set_course(o, get_direction(cx, cy, g_player.x, g_player.y), r.a2);
      return;
    }
    case OP_FACE_X: {
      // x + width/2 whatever the hit shape.
      int heading = o.x + type_width(o.type) / 2 > g_player.x ? 270 : 90;
      // Mirroring negates vx, so heading 270 becomes 90 and the object still moves toward the
      // player's side.
      if (o.mirrored) heading = 360 - heading;
      set_course(o, heading, r.a2);
      return;
    }
    case OP_FACE_Y:
      set_course(o, o.y + type_height(o.type) / 2 > g_player.y ? 0 : 180, r.a2);
      return;
    case OP_TURN_TOWARD: {
      // From the object's own x, y, not its centre; evaluated once.
      int px, py;
      player_centre(&px, &py);
      const int d = get_direction(o.x, o.y, px, py);
      // A mirrored object's heading is seen through the mirror, so 360 - heading is compared with
      // d and the turn sign is reversed.
      if (o.mirrored)
        o.turn_rate = -(r.a2 * get_turn_direction(360 - o.heading, d));
      else
        o.turn_rate = r.a2 * get_turn_direction(o.heading, d);
      return;
    }
    case OP_Z_SPEED:
      o.vz = r.a2;
      return;
    case OP_MOVE_TO:
      move_to(o, r);
      return;
    case OP_REVERSE:
      o.heading = (o.heading + 180) % 360;
      o.vx = -o.vx;
      o.vy = -o.vy;
      o.vz = -o.vz;
      return;
    case OP_ALPHA:
      // -1 in any operand leaves that field, so a row can start a fade without resetting the
      // current alpha or mode.
      set_unless(o.alpha, r.a2, -1);
      set_unless(o.alpha_target, r.a3, -1);
      set_unless(o.alpha_step, r.a4, -1);
      set_unless(o.blend_mode, r.a5, -1);
      return;
    case OP_AIM_3D:
      aim_3d(o, r);
      return;
    case OP_LAYER:
      o.layer = r.a2;
      return;
    case OP_FACE_PLAYER_SIDE:
      o.mirrored = o.x > g_player.x ? 1 : 0;
      return;
    case OP_FACE_AWAY_SIDE:
      o.mirrored = o.x > g_player.x ? 0 : 1;
      return;
    case OP_GUARD:
      o.guard = r.a2;
      o.contact_off = r.a3;
      return;
    case OP_TAG:
      o.program_tag = r.a2;
      return;
    case OP_TAG2:
      o.program_tag2 = r.a2;
      return;
    case OP_SHOOTER:
      // One random number is drawn even for a spread of 0.
      o.shot_timer = r.a2 + KitRandom(r.a5);
      o.shot_type = r.a3;
      o.shot_param = r.a4;
      return;
    case OP_BLINK:
      // A period of 0 is stored as 1, which blinked_off never hides, since age % 1 is never 1.
      o.blink_period = r.a2 == 0 ? 1 : r.a2;
      return;
    case OP_ACCEL:
      o.accel = r.a2;
      return;
    case OP_GROUND_CLAMP:
      o.no_ground_clamp = r.a2;
      return;
    case OP_WAIT_UNTIL:
      // a4 and a5 are read by the one-shot jumps when the test is made.
      o.wait_cond = r.a2;
      o.wait_value = r.a3;
      return;
    case OP_ANIM:
      o.anim_frame = r.a2;
      o.anim_frames = r.a3;
      o.anim_period = r.a4;
      o.anim_base = r.a5;
      o.anim_loop = r.a6;
      return;
    case OP_SPAWN_AT:
      spawn_at(o, r);
      return;
    case OP_STATS:
      set_unless(o.hp, r.a2, -1);
      set_unless(o.max_hp, r.a3, -1);
      set_unless(o.collision_class, r.a4, -1);
      set_unless(o.contact_off, r.a5, -1);
      set_unless(o.rotation_follows_heading, r.a6, -1);
      return;
    case OP_GRAVITY:
      o.gravity = r.a2;
      return;
    case OP_SOUNDS:
      o.guard_sound = r.a2;
      o.damage_sound = r.a3;
      o.spawn_sound = r.a4;
      return;
    case OP_SHOT_ANGLE: {
      int cx, cy;
      object_centre(o, &cx, &cy);
      // The sound plays only when the spawn returns a slot; this call passes the object's slot
      // where OP_SHOT_AIMED passes its shot_type.
      if (spawn_angled_shot(slot, g_bullet_rank, cx, cy, r.a2, r.a3, r.a4) >= 0)
        play_sound_anywhere(o.shot_sound);
      return;
    }
    case OP_CONTROLLERS:
      set_controllers(o, r);
      return;
    case OP_SOUND:
      // An a3 of 0 plays without a place; otherwise the object's top-left and its type's size are
      // passed.
      if (r.a3 == 0)
        play_se(r.a2, -1, -1, -1, -1);
      else
        play_se(r.a2, o.x, o.y, type_width(o.type), type_height(o.type));
      return;
    case OP_SHOT_AIMED: {
      int cx, cy, px, py;
      object_centre(o, &cx, &cy);
      player_centre(&px, &py);
      if (spawn_aimed_shot(o.shot_type, g_bullet_rank, cx, cy, o.z, px + r.a2, py + r.a3,
                           g_player.z) >= 0)
        play_sound_anywhere(o.shot_sound);
      return;
    }
    case OP_SPAWN_SOUND:
      play_sound_anywhere(o.spawn_sound);
      return;
    case OP_REGISTERS:
      set_unless(o.var_a, r.a2, -1);
      set_unless(o.var_b, r.a3, -1);
      set_unless(o.var_c, r.a4, -1);
      return;
    case OP_AGE:
      set_unless(o.age, r.a2, -99);
      set_unless(o.timer, r.a3, -99);
      return;
    case OP_GO_SAVED:
      // store_a-c are read as a point here, while OP_SAVE_MOTION fills the same fields with
      // heading, speed and vz, which this row would then take as a position.
      place_centre(o, o.store_a, o.store_b, o.store_c);
      return;
    case OP_SET_POS:
      place_centre(o, r.a2, r.a3, r.a4);
      return;
    case OP_SAVE_MOTION:
      o.store_a = o.heading;
      o.store_b = o.speed;
      o.store_c = o.vz;
      return;
    case OP_RESTORE_MOTION:
      o.heading = o.store_a;
      o.speed = o.store_b;
      o.vz = o.store_c;
      return;
    case OP_SPAWN_PROGRAM: {
      int cx, cy;
      object_centre(o, &cx, &cy);
      int child = create_object(r.a2, cx, cy, o.z);
      if (child < 0) return;
      // The child runs it only if its type runs the generic enemy step.
      g_object_pool[child].program_pattern = r.a3;
      g_object_pool[child].program_step = r.a4 - 1;
      g_object_pool[child].program_wait = r.a5;
      return;
    }
    case OP_SCALE:
      o.scale = static_cast<double>(r.a2);
      return;
    case OP_SPAWN:
      // a3-a5 are an absolute position, not offsets from this object, and the new slot is not
      // kept.
      create_object(r.a2, r.a3, r.a4, r.a5);
      return;
  }
  // Undefined opcodes never reach here: the interpreter frees their object.
}
