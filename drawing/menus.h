// The menu screens: the title, the options with the key assignment, the
// course and stage selects, the replay select, the music room, the spell
// history and the developer screens. Each drawer queues its screen in full
// every frame from the screen object and the settings it shows.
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

// Writes the name of a physical button bit into the glyph line from index
// start; the index after it.
int write_button_label(int bit, int start);

enum { MENU_TEXT_LAYER = 900, MENU_SPELL_ROWS = 25, MENU_SPELLS = 8, MENU_TRACKS = 30 };

// 1 exactly where the spell table holds a spell, by boss row and spell.
extern const int g_spell_exists[MENU_SPELL_ROWS][MENU_SPELLS];
// The boss whose short name titles each music-room row (0 for rows without).
extern const int g_track_boss_names[MENU_TRACKS];

// The course names of the course select; the title marks courses 2 and 3
// with the glyph at COURSE_MARK_INDEX of theirs.
enum { COURSE_COUNT = 4, COURSE_MARK_INDEX = 14 };
extern const char* const g_course_names[COURSE_COUNT];
