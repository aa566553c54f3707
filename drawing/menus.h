// The menu screens.
#pragma once

int draw_title_menu(int slot);
int draw_options_menu(int slot);
int draw_view_settings(int slot);
int draw_stage_editor(int slot);
int draw_course_select(int slot);
int draw_stage_select(int slot);
int draw_stage_select_debug(int slot);
int draw_replay_select(int slot);
int draw_loop_tester(int slot);
int draw_music_room(int slot);
int draw_spell_history(int slot);
