/*
 * Runs the player's homing shots. Each shot spawns at the focal depth with an optional link to the
 * locked air enemy, moves and steers each frame, and is tested against the depth-sorted object
 * list. A link marks the bound object with screen_state 2 and records its type; unbinding by
 * distance, by a hit or by the shot leaving the depth range sets it back to 1. A hit either
 * destroys the target and frees the shot, or sends the shot bouncing until the move pass frees it
 * about 20 frames later. test_special_shots sorts the shared object list in place before testing.
 */
#include "objects/special_shots.h"

#include <algorithm>
#include <cstdlib>

#include "frame/game_state.h"
#include "frame/graphics.h"
#include "frame/math.h"
#include "kit/kit.h"
#include "objects/hit_shapes.h"
#include "objects/object.h"

SpecialShot g_special_shots[SPECIAL_SHOT_COUNT];
SpecialShotLink g_special_shot_links[SPECIAL_SHOT_COUNT];

namespace {

// Planar speed of a bounced shot.
constexpr int kBounceSpeed = 400;
// Frames a bounced shot lives before it is freed.
constexpr int kBounceLife = 20;
constexpr int kCircleReach = 240;  // extra reach against circle-shaped objects

bool valid_slot(int slot) { return slot >= 0 && slot < OBJECT_POOL_SIZE; }

// The kind's graphic; kinds outside the table have none.
const GraphicEntry* shot_graphic(int kind) {
  if (kind < 0 || kind >= SHOT_GRAPHIC_COUNT) return nullptr;
  return &g_shot_graphics[kind];
}

// Centre of a box given relative to (x, y), by the entry's hit box; an
// entry that is missing counts as an empty box at (x, y).
void box_centre(const GraphicEntry* g, int x, int y, int* cx, int* cy) {
  *cx = x + (g ? (g->box_left + g->box_right) / 2 : 0);
  *cy = y + (g ? (g->box_top + g->box_bottom) / 2 : 0);
}

// Puts a target that is still bound back into the lockable state; a stale link is left alone.
void release_target(int index) {
  if (special_shot_link_valid(index))
    g_object_pool[g_special_shot_links[index].slot].screen_state = 1;
}

}  // namespace

void init_special_shot(SpecialShot& shot) { shot = SpecialShot{}; }

int clear_special_shots() {
  for (int i = 0; i < SPECIAL_SHOT_COUNT; ++i) {
    init_special_shot(g_special_shots[i]);
    g_special_shot_links[i] = SpecialShotLink{};
  }
  return 0;
}

int find_free_special_shot() {
  for (int i = 0; i < SPECIAL_SHOT_COUNT; ++i)
    if (g_special_shots[i].kind == 0) return i;
  return -1;
}

bool special_shot_link_valid(int index) {
  if (index < 0 || index >= SPECIAL_SHOT_COUNT) return false;
  const SpecialShotLink& link = g_special_shot_links[index];
  if (!valid_slot(link.slot)) return false;
  const GameObject& o = g_object_pool[link.slot];
  // Both checks catch a slot that was freed and reused: a new occupant has a different type or a
  // screen_state other than 2.
  return o.type == link.type && o.screen_state == 2;
}

int spawn_special_shot(int kind, int cx, int cy, int angle, int speed, int power, int mirror) {
  // Kind 0 would make a free record; kinds past the table have no graphic.
  const GraphicEntry* g = shot_graphic(kind);
  if (kind == 0 || g == nullptr) return -1;
  const int index = find_free_special_shot();
  if (index < 0) return -1;
  SpecialShot& s = g_special_shots[index];
  // The link is reset too, so no earlier binding carries over to this index.
  init_special_shot(s);
  g_special_shot_links[index] = SpecialShotLink{};
  // Mirroring reflects the angle before it is wrapped.
  if (mirror == 1) angle = 360 - angle;
  angle = wrap_angle(angle);

  s.kind = kind;
  // Callers pass the centre; the record keeps the top-left of the sprite.
  s.x = cx - g->width / 2;
  s.y = cy - g->height / 2;
  s.z = g_focal_depth;
  s.angle = 0;
  s.age = 0;
  s.state = SHOT_NEW;
  // Angle 0 moves toward negative y and angle 90 toward positive x.
  s.vx = static_cast<int>(speed * g_sin[angle]);
  s.vy = static_cast<int>(-g_cos[angle] * speed);
  // Every shot leaves with the same depth speed, g_shot_z_speed.
  s.vz = g_shot_z_speed;
  s.turn = mirror;
  s.power = power;
  s.anim_frame = 0;
  s.anim_frames = 4;
  s.anim_period = 1;
  s.anim_loop = 1;

  // Only a live air enemy can be bound; the lock is cleared below either way.
  const int t = g_lock_target;
  if (valid_slot(t) && g_object_pool[t].type != 0 &&
      g_object_pool[t].collision_class == HIT_AIR) {
    g_object_pool[t].screen_state = 2;
    g_special_shot_links[index] = {t, g_object_pool[t].type};
  }
  g_lock_target = -1;
  return index;
}

int move_special_shots() {
  // While play is not running the shots do not move and their ages stand still.
  if (g_game_state > PLAY_RUNNING) return -1;
  for (int i = 0; i < SPECIAL_SHOT_COUNT; ++i) {
    SpecialShot& s = g_special_shots[i];
    if (s.kind == 0) continue;
    s.age = (s.age + 1) % 65536;
    // A bounced shot older than 20 frames is pushed to depth -1 so that the range test below frees
    // it.
    if (s.state == SHOT_BOUNCED && s.age > kBounceLife) s.z = -1;
    // Leaving the depth range frees the shot and releases its target.
    if (s.z < 0 || s.z > g_spawn_depth) {
      release_target(i);
      s.kind = 0;
      continue;
    }
    if (s.anim_period > 0 && s.age % s.anim_period == 0) {
      if (++s.anim_frame >= s.anim_frames) {
        if (s.anim_loop == 0) {
          s.kind = 0;
          continue;
        }
        s.anim_frame = 0;
      }
    }
    if (special_shot_link_valid(i)) {
      SpecialShotLink& link = g_special_shot_links[i];
      GameObject& t = g_object_pool[link.slot];
      // An enemy nearer than the shot cannot be met: it becomes lockable again and the shot keeps
      // its velocity.
      if (t.z < s.z) {
        // The target came nearer than the shot: let it go, fly on straight.
        t.screen_state = 1;
        link.slot = -1;
      } else {
        // A zero depth speed is raised to 1 so that the frame count below is defined.
        if (s.vz == 0) s.vz = 1;
        // Frames needed to reach the target's depth; the x and y speeds close the gap between
        // centres in that many frames. With the target 500 ahead at vz 50, n is 10, and a gap of
        // 400 in x gives vx 40.
        const double n = static_cast<double>(t.z - s.z) / s.vz;
        if (n == 0) {
          s.vx = 0;
          s.vy = 0;
        } else {
          int tx, ty, sx, sy;
          box_centre(find_graphic(t.type), t.x, t.y, &tx, &ty);
          box_centre(shot_graphic(s.kind), s.x, s.y, &sx, &sy);
          s.vx = static_cast<int>((tx - sx) / n);
          s.vy = static_cast<int>((ty - sy) / n);
        }
      }
    }
    // On the frame it is spawned a shot only turns FLYING, so it first moves one frame later.
    if (s.state == SHOT_NEW) {
      s.state = SHOT_FLYING;
    } else {
      s.x += s.vx;
      s.y += s.vy;
      s.z += s.vz;
    }
  }
  return 0;
}

int test_special_shots() {
  // Sorting the keys orders objects by depth, then slot, so each shot meets the nearest candidates
  // first and hits only the first one that qualifies.
  std::stable_sort(g_object_list.begin(), g_object_list.end());
  for (int i = 0; i < SPECIAL_SHOT_COUNT; ++i) {
    const SpecialShot& s = g_special_shots[i];
    // New and bounced shots, and shots without power, cannot hit.
    if (s.kind == 0 || s.power <= 0 || s.state != SHOT_FLYING) continue;
    const GraphicEntry* g = shot_graphic(s.kind);
    if (g == nullptr) continue;
    hit_test_special_shot(i, s.x + g->box_left, s.y + g->box_top, s.x + g->box_right,
                          s.y + g->box_bottom, s.z, s.vx, s.vy, s.vz);
  }
  return 0;
}

int hit_test_special_shot(int index, int x0, int y0, int x1, int y1, int z, int vx, int vy,
                          int vz) {
  if (index < 0 || index >= SPECIAL_SHOT_COUNT) return -1;
  SpecialShot& s = g_special_shots[index];
  SpecialShotLink& link = g_special_shot_links[index];
  const int cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  // Half the shot box's width; it widens the circle test.
  const int reach = std::abs(x0 - x1) / 2;

  for (int key : g_object_list) {
    const int slot = object_list_slot(key);
    if (!valid_slot(slot)) continue;
    GameObject& o = g_object_pool[slot];
    // A freed object keeps its other fields until the slot is reused; it is
    // gone all the same.
    if (o.type == 0) continue;
    if (o.guard == GUARD_IGNORED) continue;
    if (o.collision_class == HIT_NONE || o.collision_class == HIT_ITEM ||
        o.collision_class == HIT_PASSIVE)
      continue;
    // Objects in front of the focal plane are skipped.
    if (o.z < g_focal_depth) continue;

    int damage = 0;
    // The bound target is hit once it is no farther away than the shot, whatever its shape.
    if (slot == link.slot && o.z <= z) {
      damage = s.power;  // the bound target, once the shot is level with it
    } else {
      // The shot swept from z - vz to z this frame; the object counts when its depth now or last
      // frame lies in that window, and adding g_scroll_z back removes the scroll's share of its
      // move. With z at 500 and vz at 60, the window is 440 to 500.
      const int prev_z = o.z - o.vz + g_scroll_z;
      const bool now_in = o.z >= z - vz && o.z <= z;
      const bool prev_in = prev_z >= z - vz && prev_z <= z;
      if (!now_in && !prev_in) continue;
      const int L = o.x + o.hit_x0, T = o.y + o.hit_y0;
      const int R = o.x + o.hit_x1, B = o.y + o.hit_y1;
      const bool overlap = x0 <= R && x1 >= L && y0 <= B && y1 >= T;
      switch (o.hit_shape) {
        case SHAPE_BOX:
          if (overlap) damage = s.power;
          break;
        case SHAPE_CIRCLE:
          if (get_distance(cx, cy, o.x, o.y) <= reach + o.hit_y1 + kCircleReach)
            damage = s.power;
          break;
        case SHAPE_TRI_LOWER_RIGHT:
        case SHAPE_TRI_LOWER_LEFT:
        case SHAPE_TRI_UPPER_RIGHT:
        case SHAPE_TRI_UPPER_LEFT:
          // Triangles and box parts deal 1 damage, whatever the shot's power.
          if (overlap && point_in_triangle_shape(o.hit_shape, cx, cy, L, T, R, B)) damage = 1;
          break;
        case SHAPE_BOX_PART:
          if (overlap) damage = 1;
          break;
        default:
          break;
      }
      if (damage == 0) continue;
    }

    // Any hit ends the binding, whichever object was hit.
    if (special_shot_link_valid(index)) {
      g_object_pool[link.slot].screen_state = 1;
      link.slot = -1;
    }
    if (o.guard == GUARD_DAMAGEABLE) {
      o.hp -= damage;
      // sound_request 2 asks for the damage sound; 1 below asks for the guard sound.
      o.sound_request = 2;
      if (o.hp <= 0) {
        // A kill frees the shot at once; it does not bounce.
        s.kind = 0;
        return slot;
      }
    } else {
      o.sound_request = 1;
    }
    // Otherwise the shot loses its depth speed and bounces off at a random angle offset by 270, to
    // expire about 20 frames later.
    s.state = SHOT_BOUNCED;
    s.age = 0;
    s.vz = 0;
    const int a = (KitRandom(180) + 270) % 360;
    s.vx = static_cast<int>(g_sin[a] * kBounceSpeed);
    s.vy = static_cast<int>(-g_cos[a] * kBounceSpeed);
    return slot;
  }
  // -1 when the shot hit nothing.
  return -1;
}
