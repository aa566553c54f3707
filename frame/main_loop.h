// Program entry, the main loop and the frame's two halves.
#pragma once

enum SceneId { SCENE_NONE = -1, SCENE_LOGO = 0, SCENE_TITLE = 1 };

extern int g_running;
extern int g_requested_scene;
extern int g_current_scene;
extern int g_frame_counter;
extern int g_main_slot;
extern int g_music_request;
extern int g_course;

int WinMain();
int run_frame();
int end_frame();
void request_scene_reload();

// The pieces of WinMain, so a harness can run the real loop frame by frame.
// With START_DEFAULT_SETTINGS the game starts as a fresh installation does,
// whatever settings and records the folder holds (make-data's demos).
enum StartSettings { START_SAVED_SETTINGS = 0, START_DEFAULT_SETTINGS = 1 };
// Start-up steps; 0, or -1 when the kit cannot start.
int start_game(int settings = START_SAVED_SETTINGS);
void run_main_loop_pass();  // one pass of the main loop
void shutdown_game();    // the shutdown after the loop
