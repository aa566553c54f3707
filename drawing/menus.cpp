#include "drawing/menus.h"

// First cut: empty routines with their final names, so the passes call them
// now; each does nothing until its own work fills it in.
int draw_title_menu(int slot) { return 0; }
int draw_options_menu(int slot) { return 0; }
int draw_view_settings(int slot) { return 0; }
int draw_stage_editor(int slot) { return 0; }
int draw_course_select(int slot) { return 0; }
int draw_stage_select(int slot) { return 0; }
int draw_stage_select_debug(int slot) { return 0; }
int draw_replay_select(int slot) { return 0; }
int draw_loop_tester(int slot) { return 0; }
int draw_music_room(int slot) { return 0; }
int draw_spell_history(int slot) { return 0; }
