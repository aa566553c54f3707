/*
 * Per-frame update routines for scenery and effect objects in the shared object pool. Each takes
 * its slot and returns 0, or -1 when it freed the object or stopped its work early for this frame.
 * Positions are kept in eighths of a pixel, which is why graphic sizes and the horizon row are
 * multiplied by 8. The horizon panels scroll with g_scroll_x and rise or sink through states in
 * var_a. The sky object runs a colour-fade state machine in var_b and var_c and also moves the
 * ceiling row.
 */
#include "play/scenery.h"

#include "frame/game_state.h"
#include "frame/graphics.h"
#include "frame/sound.h"
#include "kit/kit_clock.h"
#include "objects/create.h"
#include "objects/object.h"
#include "objects/player_hit.h"

namespace {

constexpr int GROUND_Y = 1920;

// The width and height of a graphic, 0 when the id has no entry. The horizon
// graphics keep these in whole pixels.
int graphic_width(int id) {
  const GraphicEntry* g = find_graphic(id);
  return g != nullptr ? g->width : 0;
}
int graphic_height(int id) {
  const GraphicEntry* g = find_graphic(id);
  return g != nullptr ? g->height : 0;
}

// Freeing only zeroes the type; every other field keeps its value until the slot is reused.
void free_object(GameObject& o) { o.type = 0; }

// One animation step: the frame moves on every anim_period frames and wraps
// at anim_frames. Returns true when a non-looping animation just ended.
bool step_animation(GameObject& o) {
  // Example: with anim_period 4 and anim_frames 3, the frame advances at ages 0, 4 and 8, and on
  // reaching 3 it wraps to 0. A period of 0 never advances.
  if (o.anim_period > 0 && o.age % o.anim_period == 0) o.anim_frame += 1;
  if (o.anim_frame >= o.anim_frames) {
    o.anim_frame = 0;
    return o.anim_loop == 0;
  }
  return false;
}

bool outside_depth(int z, int near, int far) { return z < near || z > far; }

// Panels scroll sideways at their own rate and wrap over their width.
void scroll_panel(GameObject& o, int rate) {
  const int span = graphic_width(o.type) * 8;
  if (span <= 0) return;  // no picture loaded: nothing to wrap over
  // Example: width 320 gives span 2560. With x 2550 and scroll -1 at rate 4, x becomes (2550 - 4 +
  // 2560) % 2560 = 2546. Adding span keeps the remainder from going negative for any leftward step
  // smaller than span.
  o.x = (o.x + g_scroll_x * rate + span) % span;
}

// Rising, up, sinking or hidden below the horizon.
void place_panel(GameObject& o) {
  const int h = graphic_height(o.type);
  // State 1 raises the panel one pixel per frame, using age as the height shown so far, until the
  // whole graphic height shows. State 2 holds it fully up, state 3 sinks it the same way, and
  // state 4 or any other value keeps it hidden at the horizon.
  switch (o.var_a) {
    case 1:
      o.age += 1;
      o.y = (g_horizon_y - o.age) * 8;
      if (o.age >= h) o.var_a = 2;
      break;
    case 2:
      o.y = (g_horizon_y - h) * 8;
      o.age = 0;
      break;
    case 3:
      o.age += 1;
      o.y = (g_horizon_y - h + o.age) * 8;
      if (o.y >= g_horizon_y * 8) o.var_a = 4;
      break;
    default:
      o.y = g_horizon_y * 8;
      o.age = 0;
      break;
  }
}

bool colours_at_target() {
  for (int i = 0; i < 3; ++i) {
    if (g_floor_rgb[i] != g_floor_rgb_target[i]) return false;
    if (g_ceiling_rgb[i] != g_ceiling_rgb_target[i]) return false;
  }
  return true;
}

// In fade states 1 and 2 the fade_from arrays hold a per-channel step that is added each frame. In
// states 3 and 4 the same arrays hold the starting colour instead.
void step_colours() {
  for (int i = 0; i < 3; ++i) {
    g_floor_rgb[i] = static_cast<int>(g_floor_rgb[i] + g_floor_fade_from[i]);
    g_ceiling_rgb[i] = static_cast<int>(g_ceiling_rgb[i] + g_ceiling_fade_from[i]);
  }
}

void snap_colours_to(const int floor[3], const int ceiling[3]) {
  for (int i = 0; i < 3; ++i) {
    g_floor_rgb[i] = floor[i];
    g_ceiling_rgb[i] = ceiling[i];
  }
}

// The near-black every two-part fade passes through.
constexpr int FADE_BLACK[3] = {0, 0, 1};

// State 0 starts a two-part fade whenever the colours differ from their targets. State 1 fades to
// FADE_BLACK and state 2 fades from there to the target, each in 16 integer steps ending in a
// snap. State 3 records the start colour for state 4, which blends straight to the target over 60
// frames.
void step_sky_fade(GameObject& o) {
  switch (o.var_b) {
    case 1:
      step_colours();
      o.var_c += 1;
      if (o.var_c > 15) {
        snap_colours_to(FADE_BLACK, FADE_BLACK);
        for (int i = 0; i < 3; ++i) {
          // Example: a target channel of 150 starting from black (0) gives a step of 10 per frame.
          // The 16th step would reach 160, so the snap to 150 in state 2 corrects the overshoot.
          g_floor_fade_from[i] = (g_floor_rgb_target[i] - g_floor_rgb[i]) / 15;
          g_ceiling_fade_from[i] = (g_ceiling_rgb_target[i] - g_ceiling_rgb[i]) / 15;
        }
        o.var_b = 2;
        o.var_c = 0;
      }
      break;
    case 2:
      step_colours();
      o.var_c += 1;
      if (o.var_c > 15) {
        snap_colours_to(g_floor_rgb_target, g_ceiling_rgb_target);
        o.var_b = 0;
        o.var_c = 0;
      }
      break;
    case 3:
      for (int i = 0; i < 3; ++i) {
        g_floor_fade_from[i] = g_floor_rgb[i];
        g_ceiling_fade_from[i] = g_ceiling_rgb[i];
      }
      o.var_b = 4;
      o.var_c = 0;
      break;
    case 4:
      for (int i = 0; i < 3; ++i) {
        const double f = g_floor_fade_from[i], c = g_ceiling_fade_from[i];
        // Example: going from 0 to 120, var_c 30 gives 0 + 120 * 30 / 60 = 60. The step is
        // computed in double and truncated per channel.
        g_floor_rgb[i] = static_cast<int>(f + (g_floor_rgb_target[i] - f) * o.var_c / 60);
        g_ceiling_rgb[i] = static_cast<int>(c + (g_ceiling_rgb_target[i] - c) * o.var_c / 60);
      }
      o.var_c += 1;
      if (o.var_c >= 60) {
        snap_colours_to(g_floor_rgb_target, g_ceiling_rgb_target);
        o.var_b = 0;
        o.var_c = 0;
      }
      break;
    default:  // 0, and any state nothing knows
      if (colours_at_target()) break;
      // Integer steps: the last of the 16 is replaced by the exact colour.
      for (int i = 0; i < 3; ++i) {
        // Example: a channel of 200 gives a step of -13. Sixteen steps would reach -8, so the snap
        // in state 1 lands it on the black value exactly.
        g_floor_fade_from[i] = (FADE_BLACK[i] - g_floor_rgb[i]) / 15;
        g_ceiling_fade_from[i] = (FADE_BLACK[i] - g_ceiling_rgb[i]) / 15;
      }
      o.var_b = 1;
      o.var_c = 0;
      break;
  }
}

// With g_scenery_flag clear, the ceiling climbs 2 per frame until it goes below 0. Otherwise it
// moves 2 per frame toward six rows above the horizon, and lands exactly once it is within 1.
void move_ceiling() {
  if (g_scenery_flag == 0) {
    if (g_ceiling_y >= 0) g_ceiling_y -= 2;
    return;
  }
  const int goal = g_horizon_y - 6;
  const int gap = goal - g_ceiling_y;
  if (gap >= 2) g_ceiling_y += 2;
  else if (gap <= -2) g_ceiling_y -= 2;
  else g_ceiling_y = goal;
}

}  // namespace

int update_horizon_band(int slot) {
  GameObject& o = g_object_pool[slot];
  o.x = 0;
  // The band's lower edge lies 5 px below the horizon row.
  o.y = (g_horizon_y + 5 - graphic_height(o.type)) * 8;
  return 0;
}

int update_horizon_panel(int slot) {
  GameObject& o = g_object_pool[slot];
  scroll_panel(o, 4);
  place_panel(o);
  return 0;
}

int update_horizon_panel2(int slot) {
  GameObject& o = g_object_pool[slot];
  scroll_panel(o, 8);  // nearer, so twice as fast
  place_panel(o);
  return 0;
}

int update_sky_colours(int slot) {
  GameObject& o = g_object_pool[slot];
  step_sky_fade(o);
  move_ceiling();
  o.y = g_horizon_y;
  // x wraps over 0..47 and z over 0..39. The added 48 and 40 keep the remainder non-negative for
  // any negative scroll smaller than those spans.
  o.x = (o.x + g_scroll_x + 48) % 48;
  o.z = (o.z + g_scroll_z + 40) % 40;
  return 0;
}

int update_camera_drifter(int slot) {
  GameObject& o = g_object_pool[slot];
  step_animation(o);
  o.x += o.vx;
  o.y += o.vy;
  // Gravity is added only on every fourth frame of age. The object is freed 128 units beyond the
  // 2560 by 1920 view around the camera, or after 480 frames.
  o.heading = (o.heading + o.turn_rate) % 360;
  if (o.age % 4 == 0) o.vy += o.gravity;
  if (o.y < g_camera_y - 128 || o.y > g_camera_y + 2048 || o.x < g_camera_x - 128 ||
      o.x > g_camera_x + 2688 || o.age >= 481) {
    free_object(o);
    return -1;
  }
  return 0;
}

int update_boss_explosion(int slot) {
  GameObject& o = g_object_pool[slot];
  // Once the game state passes PLAY_PLAYER_HIT, the explosion stops updating but stays in the
  // pool.
  if (g_game_state > PLAY_PLAYER_HIT) return -1;
  o.timer += 1;
  if (o.timer > 120) {
    play_se(SE_BOSS_BLAST);
    free_object(o);
    return -1;
  }
  // Every 8 frames, for up to 120 timer ticks, it throws two sparks and plays the sound. A spark
  // whose slot does not end up holding OBJ_SPARK is skipped.
  if (o.age % 8 == 0) {
    const int x = o.x, y = o.y, z = o.z;
    for (int i = 0; i < 2; ++i) {
      const int spark = create_object(OBJ_SPARK, x, y, z);
      if (spark < 0 || g_object_pool[spark].type != OBJ_SPARK) continue;
      GameObject& s = g_object_pool[spark];
      s.anim_base = KitRandom(3);
      s.vx = KitRandom(2) * 32 - 32;
      s.vy = KitRandom(2) * 32 - 32;
      s.vz = KitRandom(2) - 1;
    }
    play_se(SE_EXPLODE);
  }
  o.vx = o.vy = o.vz = 0;
  move_object(slot);
  return 0;
}

int update_spark(int slot) {
  GameObject& o = g_object_pool[slot];
  o.rotation = (o.rotation + o.rotation_speed) % 360;
  step_animation(o);
  // Rotation and animation go on while the play is frozen, but the fade and the movement stop.
  // Fading by 4 per frame takes 64 frames to empty an alpha of 255.
  if (g_game_state >= PLAY_FROZEN) return -1;
  o.alpha -= 4;
  if (o.alpha <= 0) {
    free_object(o);
    return -1;
  }
  move_object(slot);
  if (outside_depth(o.z, g_focal_depth, g_far_clip) || o.age > 180) {
    free_object(o);
    return -1;
  }
  return 0;
}

int update_explosion(int slot) {
  GameObject& o = g_object_pool[slot];
  step_animation(o);
  // Drops onto the ground line at once and scrolls with the ground.
  const int lowest = GROUND_Y - graphic_height(o.graphic) / 2;
  // The 800-per-frame drop is capped at the ground line, so the explosion reaches it almost at
  // once.
  o.y += 800;
  if (o.y > lowest) o.y = lowest;
  // x moves by the scroll in eighths, matching the ground's pixel scroll, and z moves by the depth
  // scroll.
  o.x += g_scroll_x * 8;
  o.z -= g_scroll_z;
  if (outside_depth(o.z, g_focal_depth, g_far_clip) || o.age > 180) {
    free_object(o);
    return -1;
  }
  return 0;
}

int update_projectile(int slot) {
  GameObject& o = g_object_pool[slot];
  o.rotation = (o.rotation + o.rotation_speed) % 360;
  // Only a non-looping animation ends here. A looping one wraps and keeps going.
  if (step_animation(o)) {
    free_object(o);  // the vanish effect ends with its animation
    return -1;
  }
  // Bullets hang in the air while the player's death plays.
  if (g_game_state >= PLAY_FROZEN) return -1;
  // A projectile whose collision class is HIT_NONE does not move. The near depth limit is 0 here,
  // not the focal depth the sparks use.
  if (o.collision_class != HIT_NONE) move_object(slot);
  if (outside_depth(o.z, 0, g_far_clip) || o.age > 600) {
    free_object(o);
    return -1;
  }
  return 0;
}

// var_a is the current level, var_b the goal and var_c the step per frame. Example: level 0, goal
// 255, step 40 gives 240 after six frames; the seventh would give 280, so it lands on 255 and the
// step is cleared. The level is then kept within 0..255.
int update_screen_fade(int slot) {
  GameObject& o = g_object_pool[slot];
  const int step = o.var_c;
  if (step != 0) {
    o.var_a += step;
    if ((step < 0 && o.var_a < o.var_b) || (step > 0 && o.var_a > o.var_b)) {
      o.var_a = o.var_b;
      o.var_c = 0;
    }
  }
  if (o.var_a < 0) o.var_a = 0;
  if (o.var_a > 255) o.var_a = 255;
  return 0;
}

int update_caption(int slot) {
  GameObject& o = g_object_pool[slot];
  // A caption whose var_c starts at 3 lives through two updates and is freed on the third.
  o.var_c -= 1;
  if (o.var_c <= 0) {
    free_object(o);
    return -1;
  }
  return 0;
}

int update_linear_mover(int slot) {
  GameObject& o = g_object_pool[slot];
  // The mover still moves on the frame it is freed.
  o.var_c -= 1;
  o.x += o.vx;
  o.y += o.vy;
  if (o.var_c < 1) {
    free_object(o);
    return -1;
  }
  return 0;
}

int update_typewriter_text(int slot) {
  GameObject& o = g_object_pool[slot];
  // A speed below 1 would divide by zero: such a text shows nothing more.
  if (o.speed > 0 && o.age % o.speed == 0 && o.var_a < o.var_b) o.var_a += 1;
  // Text is removed once the game state passes PLAY_PLAYER_HIT.
  if (g_game_state > PLAY_PLAYER_HIT) {
    free_object(o);
    return -1;
  }
  return 0;
}

int update_timed_typewriter_text(int slot) {
  // If the typewriter step already freed the text, the countdown must not touch the slot.
  if (update_typewriter_text(slot) == -1) return -1;
  GameObject& o = g_object_pool[slot];
  o.var_c -= 1;
  if (o.var_c <= 0) {
    free_object(o);
    return -1;
  }
  return 0;
}

int update_screen_shake(int slot) {
  GameObject& o = g_object_pool[slot];
  // x and y hold the shake amplitudes and var_c the frames left. When var_c runs out, the offsets
  // go back to 0 in the same call that frees the object.
  if (o.var_c > 0) {
    g_shake_x = KitRandom(2 * o.x) - o.x;
    g_shake_y = KitRandom(2 * o.y) - o.y;
    o.var_c -= 1;
    return 0;
  }
  g_shake_x = 0;
  g_shake_y = 0;
  free_object(o);
  return -1;
}

int update_hit_part(int slot) {
  play_object_se(slot);
  GameObject& o = g_object_pool[slot];
  // At zero hp the part leaves collision before it is freed.
  if (o.hp <= 0) {
    o.collision_class = HIT_NONE;
    free_object(o);
    return -1;
  }
  // Only parts with var_a 101 ride on a parent, whose slot is held in wait_cond. A parent whose
  // var_a is 99 takes the part with it.
  if (o.var_a != 101) return 0;
  const int parent_slot = o.wait_cond;
  if (parent_slot < 0 || parent_slot >= OBJECT_POOL_SIZE) return 0;  // no parent to ride on
  const GameObject& parent = g_object_pool[parent_slot];
  if (parent.var_a == 99) {
    free_object(o);
    return -1;
  }
  // Offsets by part (rows) and by the parent's pose: 4 and 6, 5, any other.
  static constexpr int kOffsets[3][3] = {{80, 216, 40}, {96, 184, 72}, {120, 176, 64}};
  static constexpr int kHeights[3] = {16, 104, 232};
  if (o.var_b < 0 || o.var_b > 2) return 0;
  // var_b chooses the row of the part and the parent's pose chooses the column. Example: part 1 on
  // pose 5 sits 104 below the parent's y and 184 right of its x.
  const int pose = parent.var_a == 4 || parent.var_a == 6 ? 0 : parent.var_a == 5 ? 1 : 2;
  const int offset = kOffsets[o.var_b][pose];
  o.y = parent.y + kHeights[o.var_b];
  if (parent.mirrored != 0) {
    // When the parent is mirrored, the offset is measured back from the parent graphic's right
    // edge, less the part's hit_x1.
    o.x = parent.x + graphic_width(parent.graphic) - o.hit_x1 - offset;
  } else {
    o.x = parent.x + offset;
  }
  return 0;
}
