/*
 * Loads, plays and mixes the game's sound effects and music through the kit's sound calls, and
 * draws the on-screen volume panel. Effects sit in a fixed table of handles indexed by SoundId;
 * music plays through handle 0, whose volume is the stored music volume scaled by a master
 * percentage. The master level fades toward its target a step per frame, and play_music refuses
 * new tracks until the fade has finished. The panel's keys edit the volumes held in the settings
 * image, then save them once the panel times out. load_sound_effects must run before any effect is
 * played.
 */
#include "frame/sound.h"

#include <cstdio>
#include <iterator>

#include "frame/game_state.h"
#include "frame/input.h"
#include "frame/main_loop.h"
#include "frame/reset.h"
#include "frame/settings.h"
#include "kit/kit.h"
#include "objects/object.h"

// Indexed directly by SoundId; a nullptr row leaves that id's handle at -1 when effects load.
const char* const g_sound_files[] = {
    nullptr,                             // 0
    "sound2\\hit14_shot.wav",            // SE_PLAYER_SHOT
    "sound2\\bom28_b_bom.wav",           // SE_REPLAY_SAVED
    "sound2\\bosu11_c_bom.wav",          // SE_BOMB_C
    "sound2\\bom32_bomb.wav",            // SE_BOSS_BLAST
    "sound2\\don18_b_bomb.wav",          // SE_EXPLODE
    "sound2\\bom06_kai.wav",             // SE_REPLAY_REFUSED
    "sound2\\bom35_short.wav",           // SE_BOMB_SHORT
    "sound2\\metal35_light.wav",         // SE_METAL_LIGHT
    "sound2\\hit09_damage.wav",          // SE_PLAYER_DAMAGE
    "sound2\\kachi07_lockon.wav",        // SE_LOCK_ON
    "sound2\\metal48_kan.wav",           // SE_GUARD
    "sound2\\metal45_b_kan.wav",         // SE_DAMAGE
    "sound2\\byoro07_beam.wav",          // SE_BEAM
    "sound2\\beep14.wav",                // SE_REFUSE
    "sound2\\cursor04_short.wav",        // SE_CURSOR
    "sound2\\bom17_b_shot.wav",          // SE_BOSS_SHOT
    "sound2\\don20_spell.wav",           // SE_SPELL_DECLARE
    "sound2\\cursor35_get.wav",          // SE_ITEM
    nullptr,                             // 19
    nullptr,                             // 20
    "sound2\\byoro07_app.wav",           // SE_APPEAR_A
    "sound2\\cursor10_sht.wav",          // SE_ENEMY_SHOT_A
    "sound2\\beep00_app.wav",            // SE_APPEAR_B
    "sound2\\chari15_a_sht.wav",         // SE_ENEMY_SHOT_B
    "sound2\\mecha08_app.wav",           // SE_APPEAR_C
    "sound2\\hit12_sht.wav",             // SE_ENEMY_SHOT_C
    "sound2\\noise04_app.wav",           // SE_APPEAR_D
    "sound2\\metal34_a_sht.wav",         // SE_ENEMY_SHOT_D
    "sound2\\beep03_app.wav",            // SE_APPEAR_E
    "sound2\\cursor24_sht.wav",          // SE_ENEMY_SHOT_E
    "sound2\\cursor17_app.wav",          // SE_APPEAR_F
    nullptr,                             // 32
    "sound2\\mecha02_app.wav",           // SE_APPEAR_G
    nullptr,                             // 34
    "sound2\\hit13_app.wav",             // SE_APPEAR_H
    nullptr,                             // 36
    "sound2\\byoro02_app.wav",           // SE_APPEAR_I
    nullptr,                             // 38
    "sound2\\gun25_app.wav",             // SE_APPEAR_J
    "sound2\\mecha23_b_dead.wav",        // SE_MACHINE_DOWN
    nullptr,                             // 41
    nullptr,                             // 42
    nullptr,                             // 43
    nullptr,                             // 44
    nullptr,                             // 45
    nullptr,                             // 46
    nullptr,                             // 47
    nullptr,                             // 48
    "sound2\\mecha21_ship1.wav",         // SE_SHIP_1
    "sound2\\mecha21_ship2.wav",         // SE_SHIP_2
    "sound2\\mecha21_ship3.wav",         // SE_SHIP_3
    "sound2\\hit_s11_c_punch.wav",       // SE_PUNCH
    "sound2\\cursor17_result.wav",       // SE_TALLY
    "sound2\\byoro08_perfect.wav",       // SE_PERFECT
    "sound2\\don04_jet.wav",             // SE_JET
    "sound2\\gun10_wave.wav",            // SE_WAVE
    "sound2\\hit43_c_swing.wav",         // SE_SWING
    "sound2\\noise11_b_kekkai.wav",      // SE_BARRIER
    "sound2\\don09_b_bom.wav",           // SE_BARRIER_BURST
    "sound2\\byoro01_a_sht.wav",         // SE_SHOT_BURST
    "sound2\\bosu18_b.wav",              // SE_BOSU
    "sound2\\byoro02_jump.wav",          // SE_BOUNCE
    "sound2\\don18_d_daiti.wav",         // SE_GROUND_RUMBLE
    "sound2\\mecha29_c_skyrover.wav",    // SE_ENGINE_LOOP
    "sound2\\byoro01_c_sht.wav",         // SE_SHOT_LOOP
    "sound2\\hit01_snake.wav",           // SE_SNAKE_DIVE
    "sound2\\mecha11_a_engine.wav",      // SE_ENGINE
    "sound2\\mecha19_break.wav",         // SE_SKID
    "sound2\\beep15_caution.wav",        // SE_CAUTION
    "sound2\\cursor03_sht.wav",          // SE_ENEMY_SHOT_F
    "sound2\\don07_bom.wav",             // SE_BOOM
    "sound2\\hit63_bom.wav",             // SE_BOMB_RELEASE
    "sound2\\hit64_ground.wav",          // SE_GROUND_IMPACT
    "sound2\\hit74_b_fire.wav",          // SE_FIRE
    "sound2\\hit77_frame.wav",           // SE_FRAME
    "sound2\\cat2.wav",                  // SE_CAT
    "sound2\\mecha11_b_onmyou.wav",      // SE_ONMYOU
    "sound2\\NovaCascade.wav",           // SE_NOVA_CASCADE
    "sound2\\byoro01_b_ELR.wav",         // SE_ELR
    "sound2\\byoro02_extend.wav",        // SE_EXTEND
    "sound2\\metal47_kan.wav",           // SE_CLANG
    "sound2\\bom35_swing.wav",           // SE_SWING_B
    "sound2\\cursor13_pause.wav",        // SE_PAUSE
    "sound2\\byoro01_b_huubi.wav",       // SE_HUUBI
    "sound2\\mecha23_a_speca.wav",       // SE_SPECA
    "sound2\\noise13_app.wav",           // SE_APPEAR_K
    "sound2\\kachi16_mukade5.wav",       // SE_CENTIPEDE_1
    "sound2\\kachi16_mukade4.wav",       // SE_CENTIPEDE_2
    "sound2\\kachi16_mukade3.wav",       // SE_CENTIPEDE_3
    "sound2\\voice_ahh.wav",             // SE_VOICE_AHH
    "sound2\\voice_great.wav",           // SE_VOICE_GREAT
    "sound2\\voice_ouch.wav",            // SE_VOICE_OUCH
    "sound2\\voice_ready.wav",           // SE_VOICE_READY
    "sound2\\voice_welcome.wav",         // SE_VOICE_WELCOME
    nullptr,                             // 95
    nullptr,                             // 96
    nullptr,                             // 97
    nullptr,                             // 98
    nullptr,                             // 99
    nullptr,                             // 100
    "sound2\\mecha11_a_road.wav",        // SE_ROAD
    "sound2\\piano01.wav",               // SE_PIANO_1
    "sound2\\piano02.wav",               // SE_PIANO_2
    "sound2\\piano03.wav",               // SE_PIANO_3
    "sound2\\piano04.wav",               // SE_PIANO_4
    "sound2\\piano05.wav",               // SE_PIANO_5
    "sound2\\piano06.wav",               // SE_PIANO_6
    "sound2\\piano07.wav",               // SE_PIANO_7
    "sound2\\piano08.wav",               // SE_PIANO_8
};
// Adding an id to SoundId without a row here, or a row without an id, stops the build.
static_assert(std::size(g_sound_files) == SE_COUNT);

// play_music reloads only the ranking through BGM_BOSS25 rows; the MAIN and BONUS rows are never
// loaded here, so handle 0 must already hold those tracks. Loop starts are taken from
// g_loop_points, not from default_loop_ms.
const MusicEntry g_music_table[] = {
    {nullptr, 0},                          // BGM_STOP
    {"music2\\QK_main.ogg", 23776},        // BGM_MAIN (loaded by the stage controllers)
    {"music\\QK_bonus.ogg", 3280},         // BGM_BONUS (loaded by its caller)
    {"music2\\QK_ranking.ogg", 0},         // BGM_RANKING
    {"music2\\QK_epilogue.ogg", 0},        // BGM_EPILOGUE
    {"music\\QK_BOSS01.ogg", 13032},       // BGM_BOSS01
    {"music\\QK_BOSS02.ogg", 12949},       // BGM_BOSS02
    {"music\\QK_BOSS03.ogg", 18287},       // BGM_BOSS03
    {"music\\QK_BOSS04.ogg", 10020},       // BGM_BOSS04
    {"music\\QK_BOSS05.ogg", 29394},       // BGM_BOSS05
    {"music\\QK_BOSS07.ogg", 49555},       // BGM_BOSS07
    {"music\\QK_BOSS08.ogg", 18978},       // BGM_BOSS08
    {"music\\QK_BOSS09.ogg", 34591},       // BGM_BOSS09
    {"music\\QK_BOSS10.ogg", 9945},        // BGM_BOSS10
    {"music\\QK_BOSS11.ogg", 21194},       // BGM_BOSS11
    {"music\\QK_BOSS12.ogg", 25628},       // BGM_BOSS12
    {"music\\QK_BOSS14.ogg", 52306},       // BGM_BOSS14
    {"music\\QK_BOSS15.ogg", 9753},        // BGM_BOSS15
    {"music\\QK_BOSS16.ogg", 11637},       // BGM_BOSS16
    {"music\\QK_BOSS17.ogg", 29368},       // BGM_BOSS17
    {"music\\QK_BOSS18.ogg", 6671},        // BGM_BOSS18
    {"music\\QK_BOSS16_2.ogg", 6571},      // BGM_BOSS16_2
    {"music\\QK_BOSS17_2.ogg", 9669},      // BGM_BOSS17_2
    {"music2\\QK_BOSS21.ogg", 25150},      // BGM_BOSS21
    {"music2\\QK_BOSS22.ogg", 18043},      // BGM_BOSS22
    {"music2\\QK_BOSS23.ogg", 584},        // BGM_BOSS23
    {"music2\\QK_BOSS24.ogg", 5926},       // BGM_BOSS24
    {"music2\\QK_BOSS25.ogg", 5286},       // BGM_BOSS25
};
static_assert(std::size(g_music_table) == BGM_COUNT);

int g_se_handles[SE_COUNT];
// All nine start as -1, meaning no sound; only index 0 is loaded by play_music.
int g_music_handles[MUSIC_HANDLE_COUNT] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
// Per the header, entries 0..4 are start positions, entry 10 is the next index to use and entry 11
// is the last index, so 4 here matches the five positions.
int g_theme_starts[12] = {0, 1100000, 3303800, 4402000, 5525500, 0, 0, 0, 0, 0, 0, 4};

// Each handle is compared with -1 before the kit is asked about it, so empty slots are never
// queried.
void stop_all_sounds() {
  for (int handle : g_music_handles)
    if (handle != -1 && KitIsSoundPlaying(handle)) KitStopSound(handle);
  for (int handle : g_se_handles)
    if (handle != -1 && KitIsSoundPlaying(handle)) KitStopSound(handle);
}
// Percentage applied to the music volume; for example, volume 200 at master 50 gives 100.
int g_bgm_master = 100;
// step_bgm_fade moves the master toward this value; while the two differ, play_music refuses new
// tracks.
int g_bgm_master_target = 100;
int g_bgm_master_max = 100;
// play_music sets this to 0 before positioning the new stream, so each track starts from its
// beginning.
int g_music_resume_pos = 0;
// Frames left before the volume panel disappears.
int g_volume_panel_timer = 0;

namespace {
// Sets every effect handle to -1 while static objects are initialised, before any function here
// runs. Otherwise the array would hold zeros, which the -1 checks would take for live handles.
struct HandlesAtStart {
  HandlesAtStart() {
    for (int& h : g_se_handles) h = -1;
  }
} g_handles_at_start;

// Limits a volume to 0..255; for example, 260 becomes 255 and -3 becomes 0.
int clamp_volume(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }
}  // namespace

// Every music and effect handle is released first, so a second call replaces the sounds without
// leaking the old ones. Music handles are left at -1 afterwards.
void load_sound_effects() {
  for (int& h : g_music_handles) {
    if (h != -1) KitDeleteSound(h);
    h = -1;
  }
  for (int& h : g_se_handles) {
    if (h != -1) KitDeleteSound(h);
    h = -1;
  }
  KitSetSoundLoadMode(KIT_SOUND_DECODED);
  for (int id = 0; id < SE_COUNT; ++id) {
    if (g_sound_files[id]) g_se_handles[id] = KitLoadSound(g_sound_files[id], SE_BUFFERS);
  }
  // Gives the engine effect its loop start once it is loaded.
  KitSetSoundLoopStart(g_se_handles[SE_ENGINE_LOOP], 1000);
  // The saved effect volume was applied before any effect existed; apply it
  // to the new handles, or they would play at full level until changed.
  apply_se_volume();
}

// A width of -1 skips the screen test, so the effect always plays.
int play_se(int id) { return play_se(id, -1, -1, -1, -1); }

int play_se(int id, int x, int y, int w, int h) {
  // Objects hand in their sound fields as they stand; -1 and stray ids
  // play nothing.
  if (id < 0 || id >= SE_COUNT) return 0;
  // The box overlaps a 2560 by 1920 window at the camera. With g_camera_x 0 and w 64, x -63 plays
  // but x -64 does not.
  if (w >= 0) {
    bool on_screen = g_camera_x - w < x && x < g_camera_x + 2560 && g_camera_y - h < y &&
                     y < g_camera_y + 1920;
    if (!on_screen) return 0;
  }
  KitPlaySound(g_se_handles[id], KIT_PLAY_BACKGROUND, 1);
  return 0;
}

// Request 1 plays the guard sound and request 2 the damage sound; either is then cleared, so it
// plays once. A sound of -1 consumes the request silently, and any other request value is left
// untouched.
void play_object_se(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return;
  GameObject& o = g_object_pool[slot];
  if (o.sound_request == 1) {
    if (o.guard_sound != -1) play_se(o.guard_sound);
    o.sound_request = 0;
  } else if (o.sound_request == 2) {
    if (o.damage_sound != -1) play_se(o.damage_sound);
    o.sound_request = 0;
  }
}

// Integer division truncates; for example, volume 255 at master 33 gives 84. The value is set on
// all nine music handles.
void apply_bgm_volume(int volume) {
  for (int h : g_music_handles) KitSetSoundVolume(h, volume * g_bgm_master / 100);
}

// Effects have no master level; g_se_volume refers to the int inside the settings image.
void apply_se_volume() {
  for (int h : g_se_handles) KitSetSoundVolume(h, g_se_volume);
}

// Only the target changes; step_bgm_fade then lowers the master over later frames.
void start_bgm_fade_out() { g_bgm_master_target = 0; }

int play_music(int type, int once) {
  // BGM_NONE skips the fade check below, so it stops the music even during a fade and cancels the
  // fade by resetting the master.
  if (type == BGM_NONE) g_music_request = -1;
  // While a fade runs the request waits: run_frame retries it every frame.
  if (type != BGM_NONE && g_bgm_master != g_bgm_master_target) return -1;
  for (int h : g_music_handles)
    if (KitIsSoundPlaying(h) == 1) KitStopSound(h);
  g_bgm_master = g_bgm_master_max;
  g_bgm_master_target = g_bgm_master_max;
  apply_bgm_volume(g_bgm_volume);
  if (type == BGM_NONE) return 0;
  g_music_resume_pos = 0;
  g_music_request = -1;
  // Types below -1 have no track; they stop the music as 0 does.
  if (type <= BGM_STOP) return 0;
  // Handle 0 is replaced with a streamed load of the chosen file. Other types play whatever handle
  // 0 already holds.
  if (type >= BGM_RANKING && type <= BGM_BOSS25) {
    KitDeleteSound(g_music_handles[0]);
    KitSetSoundLoadMode(KIT_SOUND_STREAMED);
    g_music_handles[0] = KitLoadSound(g_music_table[type].file, SE_BUFFERS);
    // The position is set before the failed-load check; on failure play_music returns -1 with
    // handle 0 at -1.
    KitSetSoundPosition(g_music_handles[0], g_music_resume_pos);
    if (g_music_handles[0] == -1) return -1;
    // Ranking and epilogue are marked heard whether or not a replay is playing, and get no loop
    // start.
    if (type == BGM_RANKING || type == BGM_EPILOGUE) g_music_heard[type] = 1;
    // Boss tracks loop from the player's loop point for that type, read from the settings.
    if (type >= BGM_BOSS01) KitSetSoundLoopStart(g_music_handles[0], g_loop_points[type]);
  }
  apply_bgm_volume(g_bgm_volume);
  KitPlaySound(g_music_handles[0], once ? KIT_PLAY_BACKGROUND : KIT_PLAY_LOOP, 0);
  // Boss tracks are recorded as heard only while g_replay_state is below 20. The MUSIC_FLAG_COUNT
  // bound keeps the index inside g_music_heard.
  if (g_replay_state < 20 && type >= BGM_BOSS01 && type < MUSIC_FLAG_COUNT) g_music_heard[type] = 1;
  return 0;
}

// Moves the master 2 per call and snaps to the target once within 2. From 100 to 0 this takes 50
// calls; from 99 it goes 97, ..., 3, 1, then snaps to 0.
void step_bgm_fade() {
  if (g_bgm_master == g_bgm_master_target) return;
  if (g_bgm_master < g_bgm_master_target) {
    g_bgm_master += 2;
    if (g_bgm_master_target - g_bgm_master < 2) g_bgm_master = g_bgm_master_target;
  } else {
    g_bgm_master -= 2;
    if (g_bgm_master - g_bgm_master_target < 2) g_bgm_master = g_bgm_master_target;
  }
  // Out-of-range values pull the target along, so the fade ends at the limit.
  if (g_bgm_master > g_bgm_master_max) g_bgm_master = g_bgm_master_target = g_bgm_master_max;
  if (g_bgm_master < 0) g_bgm_master = g_bgm_master_target = 0;
  apply_bgm_volume(g_bgm_volume);
}

// F5 and F6 lower and raise the music volume, and F7 and F8 the effect volume. A change shows the
// panel for 200 frames.
void update_volume_panel() {
  unsigned char keys[256];
  KitGetKeyStates(keys);
  bool changed = false;
  // Level-tested: a held key moves the volume by one per frame.
  if (keys[KEY_F5]) g_bgm_volume -= 1, changed = true;
  if (keys[KEY_F6]) g_bgm_volume += 1, changed = true;
  if (keys[KEY_F7]) g_se_volume -= 1, changed = true;
  if (keys[KEY_F8]) g_se_volume += 1, changed = true;
  if (changed) g_volume_panel_timer = 200;
  // While the panel is hidden, nothing is drawn or saved.
  if (g_volume_panel_timer <= 0) {
    g_volume_panel_timer = 0;
    return;
  }
  g_volume_panel_timer -= 1;
  // Clamping happens only while the panel shows; a key press always shows it, so an edited volume
  // never stays out of range.
  g_bgm_volume = clamp_volume(g_bgm_volume);
  g_se_volume = clamp_volume(g_se_volume);
  KitSetBlendMode(KIT_BLEND_ALPHA, 80);
  // Each bar is as many pixels wide as its volume, drawn translucent.
  if (g_bgm_volume != 0) KitDrawRectangle(16, 48, 16 + g_bgm_volume, 68, g_colour_green, 1);
  if (g_se_volume != 0) KitDrawRectangle(16, 80, 16 + g_se_volume, 100, g_colour_green, 1);
  KitSetBlendMode(KIT_BLEND_NONE, 0);
  char text[32];
  KitDrawText(8, 16, "VOLUME", g_colour_green);
  std::snprintf(text, sizeof text, "BGM %3d", g_bgm_volume);
  KitDrawText(16, 48, text, g_colour_yellow);
  std::snprintf(text, sizeof text, "SE  %3d", g_se_volume);
  KitDrawText(16, 80, text, g_colour_yellow);
  // The save happens on the frame the countdown reaches zero, 199 frames after the last key frame.
  // The volumes are written because they live in the settings image.
  if (g_volume_panel_timer == 0) save_config();
  if (changed) {
    // This resets the master to 100 rather than g_bgm_master_max, and cancels any running fade.
    g_bgm_master = g_bgm_master_target = 100;
    apply_bgm_volume(g_bgm_volume);
    apply_se_volume();
  }
}
