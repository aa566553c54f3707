// The draw-command queue: every draw routine appends commands during the
// frame; flush_draw_queue orders them by layer and draws them through the kit.
#pragma once

#include <cstdint>

enum DrawCommandKind {
  CMD_IMAGE = 0,
  CMD_IMAGE_ROTATED = 1,
  CMD_IMAGE_PIVOT = 2,
  CMD_IMAGE_STRETCHED = 3,
  CMD_IMAGE_BLEND = 10,
  CMD_IMAGE_ROTATED_BLEND = 11,
  CMD_IMAGE_PIVOT_BLEND = 12,
  CMD_IMAGE_STRETCHED_BLEND = 13,
  CMD_PIXEL = 50,
  CMD_LINE = 51,
  CMD_BOX = 52,
  CMD_CIRCLE = 53,
  CMD_OVAL = 54,
  CMD_PIXEL_BLEND = 60,
  CMD_LINE_BLEND = 61,
  CMD_BOX_BLEND = 62,
  CMD_CIRCLE_BLEND = 63,
  CMD_OVAL_BLEND = 64,
  CMD_SET_BLEND = 100,
  CMD_SET_BRIGHT = 101,
  CMD_SET_CLIP = 102,
  CMD_TILE_MAP = 200,
  CMD_FLOOR = 201,
};

// Blend modes of the commands; the kit's KitBlendMode uses the same numbers.
enum BlendMode { BLEND_NONE = 0, BLEND_ALPHA = 1, BLEND_ADD = 2 };

struct DrawCommand {
  int32_t layer;
  int32_t kind;
  int32_t x;
  int32_t y;
  int32_t depth;        // for the stereo shift only; -1 or 0: none
  int32_t image;        // image handle, colour, or blend parameter (CMD_SET_BLEND)
  int32_t x2;
  int32_t y2;
  double scale;
  double angle;         // radians; the radius for circles
  int32_t flag;         // transparent / fill / blend mode (CMD_SET_BLEND)
  int32_t turn;         // 1 = mirrored left-right
  int32_t blend_param;
  int32_t blend_mode;
  int32_t no_shake;
};

constexpr int DRAW_QUEUE_CAPACITY = 3000;

extern DrawCommand g_draw_commands[DRAW_QUEUE_CAPACITY];
extern int g_draw_count;
// layer * 65536 + queue index, one per queued command. Kept 64 bits wide so
// that no layer value can overflow the key and upset the order.
extern int64_t g_draw_keys[DRAW_QUEUE_CAPACITY];
// The eye position of the current stereo pass (160 for a single view).
extern int g_eye_x;

void init_draw_queue();
void release_draw_queue();
void clear_draw_queue();
int push_draw_command(int layer, int kind, int x, int y, int depth, int image, int x2, int y2,
                      double scale, double angle, int flag, int turn, int blend_param,
                      int blend_mode, int no_shake);
void flush_draw_queue();
void execute_draw_command(const DrawCommand& command, int view_x, int view_y);

// Queueing operations: positions in 1/8 pixel, angles in degrees. Each returns
// 0 when queued, -1 when the queue is full.
int queue_sprite(int layer, int x, int y, int image, int transparent, int mirror, int depth,
                 int no_shake);
int queue_rotated_sprite(int layer, int x, int y, double scale, double angle, int image,
                         int transparent, int mirror, int depth, int no_shake);
int queue_pivot_sprite(int layer, int x, int y, int pivot_x, int pivot_y, double scale,
                       double angle, int image, int transparent, int mirror, int depth,
                       int no_shake);
int queue_stretched_sprite(int layer, int x1, int y1, int x2, int y2, int image, int transparent,
                           int depth, int no_shake);
int queue_blended_sprite(int layer, int x, int y, int image, int transparent, int mirror,
                         int depth, int blend_param, int blend_mode, int no_shake);
int queue_blended_pivot_sprite(int layer, int x, int y, int pivot_x, int pivot_y, double scale,
                               double angle, int image, int transparent, int mirror, int depth,
                               int blend_param, int blend_mode, int no_shake);
int queue_line(int layer, int x1, int y1, int x2, int y2, int colour, int depth, int no_shake);
int queue_box(int layer, int x1, int y1, int x2, int y2, int colour, int fill, int depth,
              int no_shake);
int queue_circle(int layer, int x, int y, int radius, int colour, int fill, int depth,
                 int no_shake);
int queue_blended_box(int layer, int x1, int y1, int x2, int y2, int colour, int fill, int depth,
                      int blend_param, int blend_mode, int no_shake);
int queue_blend_state(int layer, int mode, int param);
int queue_clip_area(int layer, int x1, int y1, int x2, int y2, int no_shake);
int queue_floor(int layer, int x, int horizon_row, int scroll_depth, int no_shake);

// Degrees to radians as the drawers have always turned them (the short pi).
double degrees_to_radians(double degrees);
