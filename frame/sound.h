// Sound effects and music: the 110 effect slots, the music types, the
// volumes, the music master level with its fade, and the volume panel.
#pragma once

enum SoundId {
  SE_PLAYER_SHOT = 1,
  SE_REPLAY_SAVED = 2,
  SE_BOMB_C = 3,
  SE_BOSS_BLAST = 4,
  SE_EXPLODE = 5,
  SE_REPLAY_REFUSED = 6,
  SE_BOMB_SHORT = 7,
  SE_METAL_LIGHT = 8,
  SE_PLAYER_DAMAGE = 9,
  SE_LOCK_ON = 10,
  SE_GUARD = 11,
  SE_DAMAGE = 12,
  SE_BEAM = 13,
  SE_REFUSE = 14,
  SE_CURSOR = 15,
  SE_BOSS_SHOT = 16,
  SE_SPELL_DECLARE = 17,
  SE_ITEM = 18,
  SE_APPEAR_A = 21,
  SE_ENEMY_SHOT_A = 22,
  SE_APPEAR_B = 23,
  SE_ENEMY_SHOT_B = 24,
  SE_APPEAR_C = 25,
  SE_ENEMY_SHOT_C = 26,
  SE_APPEAR_D = 27,
  SE_ENEMY_SHOT_D = 28,
  SE_APPEAR_E = 29,
  SE_ENEMY_SHOT_E = 30,
  SE_APPEAR_F = 31,
  SE_APPEAR_G = 33,
  SE_APPEAR_H = 35,
  SE_APPEAR_I = 37,
  SE_APPEAR_J = 39,
  SE_MACHINE_DOWN = 40,
  SE_SHIP_1 = 49,
  SE_SHIP_2 = 50,
  SE_SHIP_3 = 51,
  SE_PUNCH = 52,
  SE_TALLY = 53,
  SE_PERFECT = 54,
  SE_JET = 55,
  SE_WAVE = 56,
  SE_SWING = 57,
  SE_BARRIER = 58,
  SE_BARRIER_BURST = 59,
  SE_SHOT_BURST = 60,
  SE_BOSU = 61,
  SE_BOUNCE = 62,
  SE_GROUND_RUMBLE = 63,
  SE_ENGINE_LOOP = 64,
  SE_SHOT_LOOP = 65,
  SE_SNAKE_DIVE = 66,
  SE_ENGINE = 67,
  SE_SKID = 68,
  SE_CAUTION = 69,
  SE_ENEMY_SHOT_F = 70,
  SE_BOOM = 71,
  SE_BOMB_RELEASE = 72,
  SE_GROUND_IMPACT = 73,
  SE_FIRE = 74,
  SE_FRAME = 75,
  SE_CAT = 76,
  SE_ONMYOU = 77,
  SE_NOVA_CASCADE = 78,
  SE_ELR = 79,
  SE_EXTEND = 80,
  SE_CLANG = 81,
  SE_SWING_B = 82,
  SE_PAUSE = 83,
  SE_HUUBI = 84,
  SE_SPECA = 85,
  SE_APPEAR_K = 86,
  SE_CENTIPEDE_1 = 87,
  SE_CENTIPEDE_2 = 88,
  SE_CENTIPEDE_3 = 89,
  SE_VOICE_AHH = 90,
  SE_VOICE_GREAT = 91,
  SE_VOICE_OUCH = 92,
  SE_VOICE_READY = 93,
  SE_VOICE_WELCOME = 94,
  SE_ROAD = 101,
  SE_PIANO_1 = 102,
  SE_PIANO_2 = 103,
  SE_PIANO_3 = 104,
  SE_PIANO_4 = 105,
  SE_PIANO_5 = 106,
  SE_PIANO_6 = 107,
  SE_PIANO_7 = 108,
  SE_PIANO_8 = 109,
  SE_COUNT = 110,
};

enum MusicType {
  BGM_NONE = -1,
  BGM_STOP = 0,
  BGM_MAIN = 1,
  BGM_BONUS = 2,
  BGM_RANKING = 3,
  BGM_EPILOGUE = 4,
  BGM_BOSS01 = 5,
  BGM_BOSS02 = 6,
  BGM_BOSS03 = 7,
  BGM_BOSS04 = 8,
  BGM_BOSS05 = 9,
  BGM_BOSS07 = 10,
  BGM_BOSS08 = 11,
  BGM_BOSS09 = 12,
  BGM_BOSS10 = 13,
  BGM_BOSS11 = 14,
  BGM_BOSS12 = 15,
  BGM_BOSS14 = 16,
  BGM_BOSS15 = 17,
  BGM_BOSS16 = 18,
  BGM_BOSS17 = 19,
  BGM_BOSS18 = 20,
  BGM_BOSS16_2 = 21,
  BGM_BOSS17_2 = 22,
  BGM_BOSS21 = 23,
  BGM_BOSS22 = 24,
  BGM_BOSS23 = 25,
  BGM_BOSS24 = 26,
  BGM_BOSS25 = 27,
  BGM_COUNT = 28,
};

enum { MUSIC_HANDLE_COUNT = 9, MUSIC_FLAG_COUNT = 30, SE_BUFFERS = 3 };

// The effect files by id ("sound2\..."); nullptr where an id has no file.
extern const char* const g_sound_files[SE_COUNT];
// The music files by type and their default loop points in milliseconds.
// Types 1 and 2 name the tracks their callers load themselves.
struct MusicEntry {
  const char* file;
  int default_loop_ms;
};
extern const MusicEntry g_music_table[BGM_COUNT];

extern int g_se_handles[SE_COUNT];
extern int g_music_handles[MUSIC_HANDLE_COUNT];
extern int g_bgm_master;          // percent 0..100
extern int g_bgm_master_target;
extern int g_bgm_master_max;      // 100
extern int g_music_resume_pos;
extern int g_volume_panel_timer;

// The main theme's start positions in samples (entries 0..4), the index to
// use next (entry 10) and the last index (entry 11).
extern int g_theme_starts[12];

void load_sound_effects();
// Stops every music handle and every effect that is playing.
void stop_all_sounds();
// Plays an effect from its start. The positional form plays only when the
// box (x, y, w, h) in 1/8 pixels overlaps the camera window; w < 0 always
// plays. Ids without a loaded effect (or outside the table) play nothing.
int play_se(int id);
int play_se(int id, int x, int y, int w, int h);
void play_object_se(int slot);
// once 1 plays once, 0 loops; -1 and 0 stop. 0, or -1 when refused (a fade
// is running) or when the track cannot be loaded.
int play_music(int type, int once);
void apply_bgm_volume(int volume);
void apply_se_volume();
void start_bgm_fade_out();
void step_bgm_fade();
void update_volume_panel();
