// Game initialisation, resets and stage start.
#pragma once
#include <cstdint>

extern int g_camera_x;   // the camera window's corner in 1/8 pixels
extern int g_camera_y;
extern uint32_t g_colour_green;
extern uint32_t g_colour_yellow;

void init_game();
void reset_game();
void return_to_title(int skip_wait);
