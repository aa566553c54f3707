#include "play/stage_control.h"

#include "frame/game_state.h"
#include "frame/graphics.h"
#include "frame/input.h"
#include "frame/main_loop.h"
#include "frame/replay_files.h"
#include "frame/reset.h"
#include "frame/settings.h"
#include "frame/sound.h"
#include "kit/kit.h"
#include "objects/object.h"
#include "stages/stage_events.h"

const int g_route_table[ROUTE_TABLE_SIZE] = {
    2,  3,  4,  5,  26, 17, 18,  // row 0
    7,  21, 8,  14, 23, 18, 0,   // row 1
    22, 9,  10, 25, 18, 0,  0,   // row 2
    24, 11, 12, 18, 0,  0,  0,   // row 3
    27, 16, 18, 0,  0,  0,  0,   // row 4
    15, 18,                      // row 5: two cells only
};

int g_spawn_row = 0;

namespace {

constexpr int kThemeStartCount = 5;    // start positions in entries 0..4
constexpr int kThemeNextIndex = 10;    // entry holding the index to use next
constexpr int kThemeLastIndex = 11;    // entry holding the last index
constexpr int kTextEntryPeriod = 360;  // frames between text entries of 97 and 99
constexpr int kLeadInFrames = 60;

GameObject* object_at(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return nullptr;
  GameObject& o = g_object_pool[slot];
  return o.type != 0 ? &o : nullptr;
}

// The horizon panel 1 or 2, or nullptr when its slot no longer holds it.
GameObject* horizon_panel(int which) {
  GameObject* o = object_at(g_horizon_slots[which]);
  const int type = which == 1 ? OBJ_HORIZON_PANEL_1 : OBJ_HORIZON_PANEL_2;
  return o != nullptr && o->type == type ? o : nullptr;
}

void set_horizon_panels(int state) {
  for (int which : {1, 2})
    if (GameObject* panel = horizon_panel(which)) panel->var_a = state;
}

// A panel that is gone counts as sunk, so a stage whose panels could not be
// created still ends.
bool horizon_panels_sunk() {
  for (int which : {1, 2}) {
    const GameObject* panel = horizon_panel(which);
    if (panel != nullptr && panel->var_a != PANEL_SUNK) return false;
  }
  return true;
}

void set_sky_targets(int r, int g, int b) {
  const int rgb[3] = {r, g, b};
  for (int i = 0; i < 3; ++i) g_floor_rgb_target[i] = g_ceiling_rgb_target[i] = rgb[i];
}

// Loads the main theme and starts it at the next of its start positions
// (stages of a game take them in turn) or, for the closing text and the
// ending, from its beginning.
void load_main_theme(bool from_beginning) {
  KitDeleteSound(g_music_handles[0]);
  KitSetSoundLoadMode(KIT_SOUND_STREAMED);
  g_music_handles[0] = KitLoadSound("music2\\QK_main.ogg", SE_BUFFERS);
  int position = g_theme_starts[0];
  if (!from_beginning) {
    int& next = g_theme_starts[kThemeNextIndex];
    if (next >= 0 && next < kThemeStartCount) position = g_theme_starts[next];
    next += 1;
    if (next > g_theme_starts[kThemeLastIndex] || next < 0 || next >= kThemeStartCount) next = 0;
  }
  // A theme that cannot be loaded leaves the stage silent.
  if (g_music_handles[0] == -1) return;
  KitSetSoundPosition(g_music_handles[0], position);
  g_music_request = BGM_MAIN;
  KitSetSoundLoopStart(g_music_handles[0], g_loop_points[BGM_MAIN]);
}

// True while any object that takes part in the hit tests is left: an enemy,
// a boss, a bullet or an item.
bool field_occupied() {
  for (const GameObject& o : g_object_pool)
    if (o.type != 0 && o.collision_class != 0) return true;
  return false;
}

bool main_object_is_player() {
  const GameObject* main = object_at(g_main_slot);
  return main != nullptr && main->type == OBJ_PLAYER;
}

void free_player_main_object() {
  if (!main_object_is_player()) return;
  g_object_pool[g_main_slot].type = 0;
  g_main_slot = -1;
}

// The game over screen takes over as the main object; without a slot for it
// the program ends after this frame.
void start_game_over() {
  g_main_slot = create_object(OBJ_GAME_OVER, 1280, -640, 0);
  if (g_main_slot < 0) g_running = 0;
}

// Set-up shared by the generic and the stage-21 controllers.
void set_up_stage() {
  load_spawn_table(g_stage);
  g_spawn_row = 0;
  load_main_theme(false);
  // The caption's variant travels in the depth argument.
  create_object(OBJ_STAGE_CAPTION, 1280, 960, g_stage);
}

// One spawn row per frame; once the last row is reached it is handed over
// again every frame. A boss ends the feed.
void feed_spawn_row(GameObject& c, int boss_music) {
  if (g_spawn_row < 0) g_spawn_row = 0;
  if (g_spawn_row > SPAWN_ROWS - 1) g_spawn_row = SPAWN_ROWS - 1;
  const SpawnRow& row = g_spawn_table[g_spawn_row];
  const int result = row.event != 0 ? dispatch_spawn_event(row.event, row.x, row.y) : -1;
  if (g_spawn_row < SPAWN_ROWS - 1) g_spawn_row += 1;
  if (result == -1) return;
  c.aux = result;
  start_bgm_fade_out();
  g_music_request = boss_music;  // held by the sound layer until the fade ends
  c.var_c = 0;
  c.var_b = STAGE_BOSS;
}

// The longer the boss fight, the tighter the enemy fire: the shot interval
// halves at frame t1 of the phase, the bullet rank rises every t2 + 1 frames.
void run_boss_phase(GameObject& c, int t1, int t2) {
  c.var_c += 1;
  if (c.var_c == t1) {
    g_shot_interval /= 2;
    if (g_shot_interval < 10) g_shot_interval = 10;
  }
  if (c.var_c > t2) {
    c.var_c = 0;
    g_bullet_rank += 1;
  }
  if (field_occupied()) return;
  set_horizon_panels(PANEL_SINK);
  c.var_b = STAGE_CLOSING;
}

int stage_after_21() {
  switch (g_course) {
    case 0: return 97;
    case 1: return 22;
    case 2: return 8;
    case 3: return get_next_route_stage(21);
    default: return 97;
  }
}

// Closing: once both panels have sunk, count the clear and start the next
// stage, all in this frame.
void close_stage(GameObject& c, int slot) {
  if (!horizon_panels_sunk()) return;
  c.var_b = STAGE_NEXT;
  count_stage_clear(g_stage);
  // Every stage the generic controller runs is followed by stage 2.
  g_stage = g_stage == 21 ? stage_after_21() : 2;
  start_stage(slot, 0);
}

// The text entry of this frame for the closing text and the ending roll:
// one every 360 frames, counted in g_spawn_row.
int feed_text_entry(const GameObject& c, int variant) {
  if (c.age % kTextEntryPeriod != 0) return -1;
  const int result = dispatch_spawn_event(g_spawn_row, variant, 0);
  g_spawn_row += 1;
  return result;
}

}  // namespace

int update_stage_controller(int slot) {
  switch (g_stage) {
    case 21: update_stage21(slot); break;
    case 97: update_stage97(slot); break;
    case 99: update_stage99(slot); break;
    default: update_stage_generic(slot); break;
  }
  return 0;
}

int update_stage_generic(int slot) {
  if (g_game_state > PLAY_RUNNING) return -1;
  GameObject& c = g_object_pool[slot];
  switch (c.var_b) {
    case STAGE_SETUP:
      set_horizon_panels(PANEL_RISE);
      set_sky_targets(100, 170, 100);
      set_up_stage();
      c.var_b = STAGE_SPAWN;
      if (g_voice_on) play_se(SE_VOICE_WELCOME);
      return 0;  // nothing is fed in the set-up frame
    case STAGE_SPAWN: feed_spawn_row(c, BGM_BOSS01); return 0;
    case STAGE_BOSS: run_boss_phase(c, 1800, 3600); return 0;
    case STAGE_CLOSING: close_stage(c, slot); return 0;
    default: return 0;
  }
}

int update_stage21(int slot) {
  if (g_game_state > PLAY_RUNNING) return -1;
  GameObject& c = g_object_pool[slot];
  switch (c.var_b) {
    case STAGE_SETUP: {
      // The panels stay down through the lead-in.
      set_sky_targets(80, 10, 80);
      set_up_stage();
      c.var_c = 0;
      c.var_b = STAGE_LEAD_IN;
      const int emblem = create_object(OBJ_DECORATION, 1280, 960, 500);
      if (emblem >= 0) {
        GameObject& e = g_object_pool[emblem];
        e.var_a = 1;
        e.layer = 3;
        e.var_b = g_stage;
        e.scale = 1.1;
        e.rotation_speed = 1;
        e.alpha = 120;
        e.blend_mode = 1;
      }
      if (g_voice_on) play_se(SE_VOICE_GREAT);
      return 0;
    }
    case STAGE_LEAD_IN:
      c.var_c += 1;
      if (c.var_c >= kLeadInFrames) {
        set_horizon_panels(PANEL_RISE);
        c.var_b = STAGE_SPAWN;
      }
      return 0;
    case STAGE_SPAWN: feed_spawn_row(c, BGM_BOSS21); return 0;
    case STAGE_BOSS: run_boss_phase(c, 3600, 7200); return 0;
    case STAGE_CLOSING: close_stage(c, slot); return 0;
    default: return 0;
  }
}

int update_stage97(int slot) {
  if (g_game_state > PLAY_RUNNING) return -1;
  GameObject& c = g_object_pool[slot];
  if (c.var_b == STAGE_SETUP) {
    set_stage_difficulty();
    set_horizon_panels(PANEL_RISE);
    set_sky_targets(100, 170, 100);
    g_spawn_row = 0;
    load_main_theme(true);
    c.var_b = STAGE_SPAWN;
    c.age = 0;  // the first entry is asked for in this frame
  }
  switch (c.var_b) {
    case STAGE_SPAWN:
      if (feed_text_entry(c, 0) != -1) c.var_b = STAGE_BOSS;
      return 0;
    case STAGE_BOSS:
      if (field_occupied()) return 0;
      free_player_main_object();
      start_game_over();
      c.var_b = STAGE_IDLE;
      return 0;
    default: return 0;
  }
}

int update_stage99(int slot) {
  if (g_game_state > PLAY_RUNNING) return -1;
  GameObject& c = g_object_pool[slot];
  if (c.var_b == STAGE_SETUP) {
    free_player_main_object();
    set_stage_difficulty();
    set_horizon_panels(PANEL_RISE);
    set_sky_targets(100, 170, 100);
    g_spawn_row = 0;
    load_main_theme(true);
    const GraphicEntry* g = find_graphic(KIND_ENDING_FIGURE);
    const int height = g != nullptr ? g->height : 0;
    const int figure = create_object(OBJ_ENDING_FIGURE, 1280, 1920 - height / 2, g_focal_depth);
    if (figure >= 0) {
      GameObject& f = g_object_pool[figure];
      f.anim_base = 4;
      f.anim_frame = 0;
      f.anim_frames = 4;
      f.anim_period = 4;
      f.program_pattern = 0;
      f.program_step = -1;
      f.program_wait = 1;
    }
    c.store_c = figure;
    g_vanish_x = 160;
    g_horizon_y = 200;
    c.var_b = STAGE_SPAWN;
    c.age = 0;
  }
  GameObject* figure = object_at(c.store_c);
  if (figure != nullptr && figure->type != OBJ_ENDING_FIGURE) figure = nullptr;
  switch (c.var_b) {
    case STAGE_SPAWN: {
      const int result = feed_text_entry(c, c.mirrored);
      if (g_buttons & BTN_SHOT) {
        // Skipped: the figure flies off and the game over takes over now.
        // The roll's own end is not looked at again, so a skip in the frame
        // the roll ends brings only one game over screen.
        if (figure != nullptr) figure->vz = 2;
        start_game_over();
        c.var_b = STAGE_IDLE;
        g_latch_fire = 1;
        return 0;
      }
      if (result != -1) {
        if (figure != nullptr) figure->vz = 2;
        c.var_b = STAGE_BOSS;
      }
      return 0;
    }
    case STAGE_BOSS:
      // The figure has a collision class itself, so this waits until it has
      // flown out of sight.
      if (field_occupied()) return 0;
      start_game_over();
      c.var_b = STAGE_IDLE;
      return 0;
    default: return 0;
  }
}

void count_stage_clear(int stage) {
  if (g_replay_state >= REPLAY_START_PLAYBACK) return;
  if (stage - 1 < 0 || stage - 1 >= STAGE_SLOTS) return;
  if (g_mistake) return;
  int& c = g_stage_clears[stage - 1];
  if (c < 0) c = 0;
  if (c < STAGE_CLEAR_MAX) c += 1;
  // The last stages of a course open nothing.
  if ((g_course == 1 && stage == 25) || (g_course == 2 && (stage == 27 || stage == 18))) return;
  if (c >= 5 && stage < STAGE_SLOTS && g_stage_clears[stage] < 0) g_stage_clears[stage] = 0;
}

int get_next_route_stage(int stage) {
  for (int i = 0; i < ROUTE_TABLE_SIZE; ++i) {
    if (g_route_table[i] != stage) continue;
    // A step right from the last column would land on the next row's first
    // cell, which is no route; an empty cell is none either.
    const bool down = g_player.x <= 1280;
    const bool off_grid = !down && i % ROUTE_COLUMNS == ROUTE_COLUMNS - 1;
    const int next = down ? i + ROUTE_COLUMNS : i + 1;
    if (!off_grid && next < ROUTE_TABLE_SIZE && g_route_table[next] != 0)
      return g_route_table[next];
    break;
  }
  // No next stage: the ending roll follows, in its variant 3.
  if (GameObject* c = object_at(g_stage_controller_slot))
    if (c->type == OBJ_STAGE_CONTROLLER) c->mirrored = 3;
  return 99;
}
