// The logo and title screens, the options and view settings, the stage editor,
// the course and stage selects, the replay select, the loop tester, the music
// room and the spell history: the update routines of the scene controllers.
#pragma once

int update_logo_screen(int slot);
int update_title_menu(int slot);
int update_title_menu_item(int slot);
int update_options_menu(int slot);
int update_view_settings(int slot);
int update_stage_editor(int slot);
int update_course_select(int slot);
int update_stage_select_course0(int slot);
int update_stage_select_course1(int slot);
int update_stage_select_course2(int slot);
int update_stage_select_debug(int slot);
int update_replay_select(int slot);
int update_loop_tester(int slot);
int update_music_room(int slot);
int update_spell_history(int slot);
