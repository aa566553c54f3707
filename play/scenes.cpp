#include "play/scenes.h"

// First cut: empty routines with their final names, so the passes call them
// now; each does nothing until its own work fills it in.
int update_logo_screen(int slot) { return 0; }
int update_title_menu(int slot) { return 0; }
int update_title_menu_item(int slot) { return 0; }
int update_options_menu(int slot) { return 0; }
int update_view_settings(int slot) { return 0; }
int update_stage_editor(int slot) { return 0; }
int update_course_select(int slot) { return 0; }
int update_stage_select_course0(int slot) { return 0; }
int update_stage_select_course1(int slot) { return 0; }
int update_stage_select_course2(int slot) { return 0; }
int update_stage_select_debug(int slot) { return 0; }
int update_replay_select(int slot) { return 0; }
int update_loop_tester(int slot) { return 0; }
int update_music_room(int slot) { return 0; }
int update_spell_history(int slot) { return 0; }
