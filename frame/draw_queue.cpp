/*
 * Holds the frame's draw commands in a fixed array beside a parallel array of sort keys. The
 * queue_* wrappers turn 1/8-pixel positions into pixels and degrees into radians, then call
 * push_draw_command, which appends the command and its key. flush_draw_queue sorts the keys and
 * runs the commands by layer, then in queue order: one pass for a single view, or one per eye for
 * the split view. execute_draw_command adds the view offset, stereo shift and shake before calling
 * the kit. Flushing leaves the count as it is; only clear_draw_queue or init_draw_queue empties
 * the queue.
 */
#include "frame/draw_queue.h"

#include <algorithm>
#include <cmath>

#include "drawing/floor.h"
#include "frame/game_state.h"
#include "frame/pacing.h"
#include "kit/kit.h"
#include "objects/object.h"

DrawCommand g_draw_commands[DRAW_QUEUE_CAPACITY];
int g_draw_count = 0;
int64_t g_draw_keys[DRAW_QUEUE_CAPACITY];
// At 160, stereo_shift gives 0. flush_draw_queue sets this before every pass.
int g_eye_x = 160;

namespace {

// Fills every slot at start-up: layer -1, kind CMD_IMAGE, image -1, scale 1, flag 1 and
// blend_param 255.
constexpr DrawCommand FRESH_COMMAND{-1, 0, 0, 0, -1, -1, 0, 0, 1.0, 0.0, 1, 0, 255, 0, 0};

// Truncates toward zero, as every 1/8-pixel conversion must (-7 gives 0).
int to_pixels(int eighths) { return eighths / 8; }

// A coordinate plus its offsets, held far inside the int range so that the
// inclusive corners' + 1 cannot overflow either; no picture is that large.
int offset(int value, int64_t by) {
  // 2^30 sits far enough below INT_MAX (2^31 - 1) that the +1 for an inclusive corner still fits.
  constexpr int64_t LIMIT = int64_t{1} << 30;
  int64_t v = std::clamp<int64_t>(int64_t{value} + by, -LIMIT, LIMIT);
  return static_cast<int>(v);
}

// Stereo shift of one command: +1 pixel per 200 depth units with the eye at
// 165 and the far clip at 1000. A far clip of 0 or less (the view settings can
// lower it to 0) would divide by zero, so it shifts nothing.
int stereo_shift(int depth) {
  if (depth == -1 || depth == 0 || g_far_clip <= 0) return 0;
  // Example: eye 165, far clip 1000 and depth 500 give 5 / 1000 * 500 = 2.5. The cast truncates
  // that to 2 pixels; the right eye at 155 gives -2.
  double shift = (static_cast<double>(g_eye_x - 160) / g_far_clip) * depth;
  // Shifts beyond ±1e6 become 0, keeping the cast to int in range.
  if (!(shift > -1.0e6 && shift < 1.0e6)) return 0;
  return static_cast<int>(shift);
}

void draw_image_kind(int kind, const DrawCommand& c, int x, int y, int x2, int y2) {
  // This takes only the unblended kinds; the blended ones arrive with 10 subtracted. Only the
  // stretched image uses x2 and y2 as a shifted corner. The rotated and pivot kinds pass the
  // mirror flag to the kit, and plain images pick the mirrored call.
  switch (kind) {
    case CMD_IMAGE:
      if (c.turn != 0)
        KitDrawImageMirrored(x, y, c.image, c.flag);
      else
        KitDrawImage(x, y, c.image, c.flag);
      break;
    case CMD_IMAGE_ROTATED:
      KitDrawImageRotated(x, y, c.scale, c.angle, c.image, c.flag, c.turn);
      break;
    case CMD_IMAGE_PIVOT:
      // The pivot is a point inside the image: neither shifted nor shaken.
      KitDrawImageRotatedAbout(x, y, c.x2, c.y2, c.scale, c.angle, c.image, c.flag, c.turn);
      break;
    case CMD_IMAGE_STRETCHED:
      KitDrawImageStretched(x, y, x2, y2, c.image, c.flag);
      break;
  }
}

// Radii of circles travel in the angle field; a radius out of int range is
// no circle anyone asked for.
int circle_radius(double angle) {
  // queue_circle stores the pixel radius as a double. The bounds keep the cast in int range, and
  // NaN fails the test and gives 0.
  if (!(angle > -1.0e9 && angle < 1.0e9)) return 0;
  return static_cast<int>(angle);
}

void draw_shape_kind(int kind, const DrawCommand& c, int x, int y, int x2, int y2) {
  // The colour is the image field read as unsigned: -1 becomes 0xFFFFFFFF.
  uint32_t colour = static_cast<uint32_t>(c.image);
  switch (kind) {
    case CMD_PIXEL:
      KitDrawPoint(x, y, colour);
      break;
    case CMD_LINE:
      KitDrawLineSegment(x, y, x2, y2, colour, 1);
      break;
    case CMD_BOX:
      // The command's corners are inclusive, the kit's far corner is not.
      KitDrawRectangle(x, y, x2 + 1, y2 + 1, colour, c.flag);
      break;
    case CMD_CIRCLE:
      KitDrawCircleShape(x, y, circle_radius(c.angle), colour, c.flag);
      break;
    case CMD_OVAL:
      // The oval gets c.x2 and c.y2 as they were queued, without the view offset, shake or stereo
      // shift that the line and box corners get.
      KitDrawEllipse(x, y, c.x2, c.y2, colour, c.flag);
      break;
  }
}

void execute_pass(int view_x, int view_y) {
  for (int i = 0; i < g_draw_count; ++i) {
    // The low 16 bits of a key give back the queue index even for a negative layer. Example: layer
    // -1 with index 5 is -65531, and & 0xffff gives 5. A key left from a larger frame can point
    // past the count, and is skipped.
    int index = static_cast<int>(g_draw_keys[i] & 0xffff);
    if (index >= g_draw_count) continue;
    execute_draw_command(g_draw_commands[index], view_x, view_y);
  }
}

}  // namespace

double degrees_to_radians(double degrees) { return degrees * 3.141592654 * (1.0 / 180.0); }

// Start-up also sets up the object list, the other per-frame key sequence,
// with room for every slot listed twice (creation appends during the pass).
void init_draw_queue() {
  // Only start-up fills the array; pushes later overwrite slots in order.
  for (DrawCommand& c : g_draw_commands) c = FRESH_COMMAND;
  g_draw_count = 0;
  g_object_list.clear();
  g_object_list.reserve(2 * OBJECT_POOL_SIZE);
}

void release_draw_queue() {
  g_draw_count = 0;
  g_object_list.clear();
  // Frees the object list's storage. The command array is static and stays.
  g_object_list.shrink_to_fit();
}

// The old commands stay in the array; later pushes write over them from slot 0.
void clear_draw_queue() { g_draw_count = 0; }

int push_draw_command(int layer, int kind, int x, int y, int depth, int image, int x2, int y2,
                      double scale, double angle, int flag, int turn, int blend_param,
                      int blend_mode, int no_shake) {
  // A negative count is raised to 0 before it indexes the arrays.
  if (g_draw_count < 0) g_draw_count = 0;
  // A full queue drops the command, changes nothing and returns -1.
  if (g_draw_count >= DRAW_QUEUE_CAPACITY) return -1;
  g_draw_commands[g_draw_count] = DrawCommand{layer, kind,  x,    y,          depth,
                                              image, x2,    y2,   scale,      angle,
                                              flag,  turn,  blend_param, blend_mode, no_shake};
  // Example: layer 5 at count 12 gives 327692. Each index is unique and rises with the count, so
  // sorting puts the commands in layer order and keeps queue order within a layer.
  g_draw_keys[g_draw_count] = static_cast<int64_t>(layer) * 65536 + g_draw_count;
  ++g_draw_count;
  return 0;
}

void flush_draw_queue() {
  // An out-of-range count draws nothing rather than sorting past the arrays.
  if (g_draw_count < 0 || g_draw_count > DRAW_QUEUE_CAPACITY) g_draw_count = 0;
  std::sort(g_draw_keys, g_draw_keys + g_draw_count);
  // Two views side by side need the 640x480 picture; the 640x480 emulation
  // draws 320x240 (it wins over the split view), so it shows the one view.
  if ((g_split_view == 1 || g_split_view == 2) && !g_emulation) {
    // Rows 120..359 of the picture for each view; mode 2 swaps the eyes.
    // Each view is clipped to exactly what it draws.
    int left_eye = g_split_view == 1 ? 165 : 155;
    int right_eye = g_split_view == 1 ? 155 : 165;
    // The kit's far corner is exclusive, so each view is 320 by 240 pixels. The pass's view offset
    // moves every command down by 120 rows, and the right view also moves 320 columns across.
    KitSetClipArea(0, 120, 320, 360);
    // stereo_shift reads g_eye_x for each command, so it must be set before each pass. 165 shifts
    // deeper commands right and 155 shifts them left.
    g_eye_x = left_eye;
    execute_pass(0, 120);
    KitSetClipArea(320, 120, 640, 360);
    g_eye_x = right_eye;
    execute_pass(320, 120);
    // The clip area stays at the right view's rectangle, and g_eye_x stays at the right eye, until
    // the next flush.
    return;
  }
  // The single view sets no clip area here and has no stereo shift.
  g_eye_x = 160;
  execute_pass(0, 0);
}

void execute_draw_command(const DrawCommand& c, int view_x, int view_y) {
  // The stereo shift moves x only; shake moves both axes. A command with no_shake set takes
  // neither shake.
  int shift = stereo_shift(c.depth);
  int64_t shake_x = c.no_shake ? 0 : g_shake_x;
  int64_t shake_y = c.no_shake ? 0 : g_shake_y;
  // The sums are formed in 64 bits and then clamped by offset, so a large view offset, shift or
  // shake cannot overflow the int.
  int x = offset(c.x, view_x + shift + shake_x);
  int y = offset(c.y, view_y + shake_y);
  int x2 = offset(c.x2, view_x + shift + shake_x);
  int y2 = offset(c.y2, view_y + shake_y);
  switch (c.kind) {
    case CMD_IMAGE:
    case CMD_IMAGE_ROTATED:
    case CMD_IMAGE_PIVOT:
    case CMD_IMAGE_STRETCHED:
      draw_image_kind(c.kind, c, x, y, x2, y2);
      break;
    case CMD_IMAGE_BLEND:
    case CMD_IMAGE_ROTATED_BLEND:
    case CMD_IMAGE_PIVOT_BLEND:
    case CMD_IMAGE_STRETCHED_BLEND:
      KitSetBlendMode(c.blend_mode, c.blend_param);
      // The blend is set, the base kind drawn (12 becomes 2), then the blend reset to 0, 0, so it
      // does not carry over to later commands.
      draw_image_kind(c.kind - 10, c, x, y, x2, y2);
      KitSetBlendMode(0, 0);
      break;
    case CMD_PIXEL:
    case CMD_LINE:
    case CMD_BOX:
    case CMD_CIRCLE:
    case CMD_OVAL:
      draw_shape_kind(c.kind, c, x, y, x2, y2);
      break;
    case CMD_PIXEL_BLEND:
    case CMD_LINE_BLEND:
    case CMD_BOX_BLEND:
    case CMD_CIRCLE_BLEND:
    case CMD_OVAL_BLEND:
      KitSetBlendMode(c.blend_mode, c.blend_param);
      draw_shape_kind(c.kind - 10, c, x, y, x2, y2);
      KitSetBlendMode(0, 0);
      break;
    case CMD_SET_BLEND:
      // The mode comes from flag and the parameter from image, and they stay in force for the
      // commands that follow. Any later blended command resets them to 0, 0 when it finishes.
      KitSetBlendMode(c.flag, c.image);
      break;
    case CMD_SET_BRIGHT:
      // Brightness takes the raw x, y and x2 values, with no offset or shake.
      KitSetBrightness(c.x, c.y, c.x2);
      break;
    case CMD_SET_CLIP:
      // Inclusive corners become the kit's exclusive far corner. queue_clip_area(..., 0, 0, 2559,
      // 1919, ...) gives pixels 0..319 and 0..239, and the kit receives 320 and 240.
      KitSetClipArea(x, y, x2 + 1, y2 + 1);
      break;
    case CMD_TILE_MAP:
      render_tile_map(x, y);
      break;
    case CMD_FLOOR:
      // Raw values; the floor takes the view offset and shake apart and no
      // stereo shift.
      render_floor(c.x, c.y, c.x2, offset(view_x, shake_x), offset(view_y, shake_y));
      break;
    default:
      break;  // unknown kinds draw nothing
  }
}

int queue_sprite(int layer, int x, int y, int image, int transparent, int mirror, int depth,
                 int no_shake) {
  // transparent goes into flag and mirror into turn. Positions truncate: 1283 eighths becomes
  // pixel 160.
  return push_draw_command(layer, CMD_IMAGE, to_pixels(x), to_pixels(y), depth, image, 0, 0, 1.0,
                           0.0, transparent, mirror, 255, 0, no_shake);
}

int queue_rotated_sprite(int layer, int x, int y, double scale, double angle, int image,
                         int transparent, int mirror, int depth, int no_shake) {
  return push_draw_command(layer, CMD_IMAGE_ROTATED, to_pixels(x), to_pixels(y), depth, image, 0,
                           0, scale, degrees_to_radians(angle), transparent, mirror, 255, 0,
                           no_shake);
}

int queue_pivot_sprite(int layer, int x, int y, int pivot_x, int pivot_y, double scale,
                       double angle, int image, int transparent, int mirror, int depth,
                       int no_shake) {
  // The pivot is converted to pixels as well, and the angle to radians.
  return push_draw_command(layer, CMD_IMAGE_PIVOT, to_pixels(x), to_pixels(y), depth, image,
                           to_pixels(pivot_x), to_pixels(pivot_y), scale,
                           degrees_to_radians(angle), transparent, mirror, 255, 0, no_shake);
}

int queue_stretched_sprite(int layer, int x1, int y1, int x2, int y2, int image, int transparent,
                           int depth, int no_shake) {
  // Both corners are converted. The far corner goes to the kit as given, with no +1.
  return push_draw_command(layer, CMD_IMAGE_STRETCHED, to_pixels(x1), to_pixels(y1), depth, image,
                           to_pixels(x2), to_pixels(y2), 1.0, 0.0, transparent, 0, 255, 0,
                           no_shake);
}

int queue_blended_sprite(int layer, int x, int y, int image, int transparent, int mirror,
                         int depth, int blend_param, int blend_mode, int no_shake) {
  return push_draw_command(layer, CMD_IMAGE_BLEND, to_pixels(x), to_pixels(y), depth, image, 0, 0,
                           1.0, 0.0, transparent, mirror, blend_param, blend_mode, no_shake);
}

int queue_blended_pivot_sprite(int layer, int x, int y, int pivot_x, int pivot_y, double scale,
                               double angle, int image, int transparent, int mirror, int depth,
                               int blend_param, int blend_mode, int no_shake) {
  return push_draw_command(layer, CMD_IMAGE_PIVOT_BLEND, to_pixels(x), to_pixels(y), depth, image,
                           to_pixels(pivot_x), to_pixels(pivot_y), scale,
                           degrees_to_radians(angle), transparent, mirror, blend_param,
                           blend_mode, no_shake);
}

int queue_line(int layer, int x1, int y1, int x2, int y2, int colour, int depth, int no_shake) {
  return push_draw_command(layer, CMD_LINE, to_pixels(x1), to_pixels(y1), depth, colour,
                           to_pixels(x2), to_pixels(y2), 1.0, 0.0, 0, 0, 255, 0, no_shake);
}

// fill goes into the command's flag; the two corners are inclusive.
int queue_box(int layer, int x1, int y1, int x2, int y2, int colour, int fill, int depth,
              int no_shake) {
  return push_draw_command(layer, CMD_BOX, to_pixels(x1), to_pixels(y1), depth, colour,
                           to_pixels(x2), to_pixels(y2), 1.0, 0.0, fill, 0, 255, 0, no_shake);
}

int queue_circle(int layer, int x, int y, int radius, int colour, int fill, int depth,
                 int no_shake) {
  // The radius is converted to pixels (100 eighths gives 12) and carried as a double in the angle
  // field.
  return push_draw_command(layer, CMD_CIRCLE, to_pixels(x), to_pixels(y), depth, colour, 0, 0,
                           1.0, static_cast<double>(to_pixels(radius)), fill, 0, 255, 0,
                           no_shake);
}

int queue_blended_box(int layer, int x1, int y1, int x2, int y2, int colour, int fill, int depth,
                      int blend_param, int blend_mode, int no_shake) {
  return push_draw_command(layer, CMD_BOX_BLEND, to_pixels(x1), to_pixels(y1), depth, colour,
                           to_pixels(x2), to_pixels(y2), 1.0, 0.0, fill, 0, blend_param,
                           blend_mode, no_shake);
}

int queue_blend_state(int layer, int mode, int param) {
  // The mode is stored in flag and the parameter in image. The command has no position, no depth
  // and is shaken (no_shake 0).
  return push_draw_command(layer, CMD_SET_BLEND, 0, 0, -1, param, 0, 0, 1.0, 0.0, mode, 0, 255, 0,
                           0);
}

int queue_clip_area(int layer, int x1, int y1, int x2, int y2, int no_shake) {
  return push_draw_command(layer, CMD_SET_CLIP, to_pixels(x1), to_pixels(y1), -1, 0,
                           to_pixels(x2), to_pixels(y2), 1.0, 0.0, 0, 0, 255, 0, no_shake);
}

int queue_floor(int layer, int x, int horizon_row, int scroll_depth, int no_shake) {
  // Nothing is converted: x, horizon_row and scroll_depth reach render_floor as queued, in x, y
  // and x2.
  return push_draw_command(layer, CMD_FLOOR, x, horizon_row, -1, -1, scroll_depth, 0, 1.0, 0.0, 0,
                           0, 255, 0, no_shake);
}
