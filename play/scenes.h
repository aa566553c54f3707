// The logo and title screens, the options and view settings, the stage editor,
// the course and stage selects, the replay select, the loop tester, the music
// room and the spell history: the update routines of the scene controllers.
#pragma once

// play/title.cpp
int update_logo_screen(int slot);
int update_title_menu(int slot);
int update_title_menu_item(int slot);
// Shifts the title's direction history by one and stores the code at entry 0.
void push_input_history(int code);

enum DirectionCode { DIR_NONE = 0, DIR_UP = 1, DIR_DOWN = 2, DIR_LEFT = 3, DIR_RIGHT = 4 };
enum TitleRow { TITLE_START = 0, TITLE_STAGE_SELECT = 1, TITLE_SPELL_HISTORY = 2,
                TITLE_OPTIONS = 3, TITLE_QUIT = 4, TITLE_ROWS = 5 };

// The hidden direction sequences of the title, in the order they are pressed.
enum HiddenSequenceId {
  SEQ_REPLAY_SELECT = 0, SEQ_MUSIC_ROOM = 1, SEQ_MORE_CREDITS = 2, SEQ_MOST_CREDITS = 3,
  SEQ_VOICE = 4, SEQ_COUNT = 5,
};
struct HiddenSequence {
  int length;
  int codes[18];  // DirectionCode, first press first
};
extern const HiddenSequence g_hidden_sequences[SEQ_COUNT];

extern int g_demo_index;  // the demo the next attract demo plays, 0..4

// play/selects.cpp
int update_course_select(int slot);
int update_stage_select_course0(int slot);
int update_stage_select_course1(int slot);
int update_stage_select_course2(int slot);
int update_stage_select_debug(int slot);

// Every 60 frames of a menu screen's age the background floor fades to a new
// random colour.
void fade_menu_floor(int age);
// Leaving a sub-screen: every other object goes, the title menu comes back
// without its wait, the screen frees itself and the settings are saved.
void leave_sub_screen(int slot);
// Moves a cursor over rows 0..last with wrap-around, once per press of up or
// down (the vertical latch). 1 when it moved.
int move_menu_cursor(int* cursor, int last);

// play/options.cpp
int update_options_menu(int slot);
int update_view_settings(int slot);
// Clears every other key slot (0..9) that holds the same physical button as
// slot k.
void dedupe_key_binding(int k);

// play/replay_select.cpp
int update_replay_select(int slot);
int update_loop_tester(int slot);

// play/music_room.cpp
int update_music_room(int slot);
int update_spell_history(int slot);
// Loads the picture of a music type (type 23: picture 0..4) and shows it;
// the picture object's slot, or -1 when none shows.
int show_music_room_cutin(int type, int picture);

// play/stage_editor.cpp
int update_stage_editor(int slot);
// Opens the editor from the title (the title frees itself); the editor's
// slot, or -1.
int open_stage_editor();
