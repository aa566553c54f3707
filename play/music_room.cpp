// The music room and the spell history.
#include "bosses/cutin.h"
#include "frame/game_state.h"
#include "frame/graphics.h"
#include "frame/input.h"
#include "frame/main_loop.h"
#include "frame/settings.h"
#include "frame/sound.h"
#include "kit/kit_image.h"
#include "kit/kit_sound.h"
#include "objects/object.h"
#include "play/scenes.h"

namespace {

// The last cursor row, which leaves the room; row 0 stops the music, and every row between is
// passed straight to choose_music_row as a music type number.
constexpr int kMusicLeaveRow = 28;
// Spell history rows: each row below the page row moves the spell slot in x, the page row moves
// the level in heading within 0..2, the erase row clears that level's records, and the leave row
// exits.
constexpr int kSpellLeaveRow = 25;
constexpr int kSpellPageRow = 23;
constexpr int kSpellEraseRow = 24;
// An index into g_play_data; while that entry is zero, show_music_room_cutin shows no picture at
// all.
constexpr int kLevelOneFinalBossClears = PLAY_FINAL_BOSS_CLEARS + 1;
constexpr int kPicturesOfType23 = 5;

// The picture of each music type; type 23 has five, chosen by number.
const char* const kMusicPictures[BGM_COUNT] = {
    nullptr,                           // BGM_STOP
    "image\\QK_cutin_kestra2.bmp",     // BGM_MAIN
    "image\\QK_cutin_taveli2.bmp",     // BGM_BONUS
    nullptr,                           // BGM_RANKING
    nullptr,                           // BGM_EPILOGUE
    nullptr,                           // BGM_BOSS01
    "image\\QK_cutin_danex.bmp",       // BGM_BOSS02
    "image\\QK_cutin_vimre.bmp",       // BGM_BOSS03
    "image\\QK_cutin_sorvel.bmp",      // BGM_BOSS04
    "image\\QK_cutin_bellamoth.bmp",   // BGM_BOSS05
    "image\\QK_cutin_nerys.bmp",       // BGM_BOSS07
    "image\\QK_cutin_kaide.bmp",       // BGM_BOSS08
    "image\\QK_cutin_sayra.bmp",       // BGM_BOSS09
    "image\\QK_cutin_miroke.bmp",      // BGM_BOSS10
    "image\\QK_cutin_pel.bmp",         // BGM_BOSS11
    "image\\QK_cutin_torvi.bmp",       // BGM_BOSS12
    "image\\QK_cutin_orsala.bmp",      // BGM_BOSS14
    "image\\QK_cutin_caelin.bmp",      // BGM_BOSS15
    "image\\QK_cutin_brasca.bmp",      // BGM_BOSS16
    "image\\QK_cutin_vantora.bmp",     // BGM_BOSS17
    "image\\QK_cutin_kestra.bmp",      // BGM_BOSS18
    "image\\QK_cutin_vyn.bmp",         // BGM_BOSS16_2
    "image\\QK_cutin_imbrel.bmp",      // BGM_BOSS17_2
    nullptr,                           // BGM_BOSS21: one of five, below
    "image2\\QK_cutin_chirra.bmp",     // BGM_BOSS22
    "image2\\QK_cutin_belva.bmp",      // BGM_BOSS23
    "image2\\QK_cutin_ovra.bmp",       // BGM_BOSS24
    "image2\\QK_cutin_dovane.bmp",     // BGM_BOSS25
};
const char* const kType23Pictures[kPicturesOfType23] = {
    "image2\\QK_cutin_trilo1.bmp", "image2\\QK_cutin_trilo2.bmp", "image2\\QK_cutin_vespra.bmp",
    "image2\\QK_cutin_orlane.bmp", "image2\\QK_cutin_talise.bmp",
};

// The room keeps its picture's slot in var_a; the slot is cleared only if it still holds a cutin,
// so a slot since taken by another object is left alone.
void free_picture(GameObject& room) {
  const int p = room.var_a;
  if (p >= 0 && p < OBJECT_POOL_SIZE && g_object_pool[p].type == OBJ_CUTIN)
    g_object_pool[p].type = 0;
  room.var_a = -1;
}

// Replaces any shown picture, passing room.x as the picture number; on success heading goes back
// to 0 to match layer 899, the lower of the two layers the second button toggles between.
void show_picture(GameObject& room, int type) {
  free_picture(room);
  room.var_a = show_music_room_cutin(type, room.x);
  if (room.var_a >= 0) {
    g_object_pool[room.var_a].layer = 899;
    room.heading = 0;
  }
}

// The main or the bonus theme into music handle 0.
void load_theme(GameObject& room, const char* file, int type) {
  KitDeleteSound(g_music_handles[0]);
  KitSetSoundLoadMode(KIT_SOUND_STREAMED);
  g_music_handles[0] = KitLoadSound(file, SE_BUFFERS);
  // The theme restarts from the remembered resume position, which room.timer also takes; the loop
  // start is set only when the load gave a handle.
  KitSetSoundPosition(g_music_handles[0], g_music_resume_pos);
  room.timer = g_music_resume_pos;
  if (g_music_handles[0] != -1) {
    g_music_request = BGM_MAIN;  // plays whatever handle 0 holds
    KitSetSoundLoopStart(g_music_handles[0], g_loop_points[type]);
  }
}

// The main theme plays whether or not it has been heard; every other row first needs its
// g_music_heard flag. Rows below BGM_BOSS01 return before free_picture, so a picture shown earlier
// stays on screen.
void choose_music_row(GameObject& room, int row) {
  if (row == BGM_MAIN) {
    load_theme(room, "music2\\QK_main.ogg", BGM_MAIN);
    show_picture(room, BGM_MAIN);
    return;
  }
  if (!g_music_heard[row]) return;  // not heard yet: nothing, not even a sound
  if (row == BGM_BONUS) {
    load_theme(room, "music\\QK_bonus.ogg", BGM_BONUS);
    show_picture(room, BGM_BONUS);
    return;
  }
  g_music_request = row;
  room.timer = g_music_resume_pos;
  if (row < BGM_BOSS01) return;
  free_picture(room);
  // Each choice of BGM_BOSS21 moves to the next of its five pictures, e.g. an x of 4 becomes (4 +
  // 1) % 5 = 0.
  if (row == BGM_BOSS21) room.x = (room.x + 1) % kPicturesOfType23;
  show_picture(room, row);
}

}  // namespace

// Loads the type's picture into the cutin graphic's frame for that type and creates a showcase
// cutin at (1280, 960). The image size is multiplied by 8 into field units, so a 160 by 120 image
// gives a width of 1280 and a box from -640 to 640 around its centre.
int show_music_room_cutin(int type, int picture) {
  if (g_play_data[kLevelOneFinalBossClears] == 0) return -1;
  if (type < 0 || type >= BGM_COUNT) return -1;
  const char* file = kMusicPictures[type];
  if (type == BGM_BOSS21) {
    if (picture < 0 || picture >= kPicturesOfType23) return -1;
    file = kType23Pictures[picture];
  }
  if (!file) return -1;
  GraphicEntry& cutin = g_graphics[KIND_CUTIN];
  KitDeleteImage(cutin.frames[type]);
  cutin.frames[type] = KitLoadImage(file, 0);
  // A picture that cannot be loaded leaves the music playing without one.
  if (cutin.frames[type] < 0) return -1;
  int w = 0, h = 0;
  KitGetImageSize(cutin.frames[type], &w, &h);
  w *= 8;
  h *= 8;
  cutin.width = w;
  cutin.height = h;
  cutin.anchor = 1;
  cutin.box_left = -w / 2;
  cutin.box_top = -h / 2;
  cutin.box_right = w / 2;
  cutin.box_bottom = h / 2;
  cutin.centre_x = w / 2;
  cutin.centre_y = h / 2;
  cutin.radius = w / 2;
  const int slot = create_object(OBJ_CUTIN, 1280, 960, g_focal_depth);
  if (slot < 0) return -1;
  GameObject& c = g_object_pool[slot];
  c.vx = c.vy = c.vz = 0;
  c.var_a = CUTIN_SHOWCASE;
  c.alpha = 1;
  c.layer = 2000;
  c.anim_base = type;
  return slot;
}

// Moving the cursor drops the picture whenever move_menu_cursor returns true, and a row out of
// range snaps to the leave row.
int update_music_room(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return 0;
  GameObject& o = g_object_pool[slot];
  fade_menu_floor(o.age);
  if (move_menu_cursor(&o.y, kMusicLeaveRow)) free_picture(o);
  if (o.y < 0 || o.y > kMusicLeaveRow) o.y = kMusicLeaveRow;

  const int buttons = g_buttons;
  // The second button has a latch of its own here: the vertical one serves
  // the cursor.
  if (buttons & BTN_SHOT2) {
    if (g_latch_button3 == 0) {
      g_latch_button3 = 1;
      const int p = o.var_a;
      if (p >= 0 && p < OBJECT_POOL_SIZE && g_object_pool[p].type == OBJ_CUTIN) {
        // Flips the picture between layers 899 and 901; heading remembers which one it is on.
        o.heading = o.heading ? 0 : 1;
        g_object_pool[p].layer = o.heading ? 901 : 899;
      }
    }
  } else {
    g_latch_button3 = 0;
  }

  if (buttons & BTN_SHOT) {
    if (o.y == 0) {
      play_music(BGM_NONE, 0);
    } else if (o.y == kMusicLeaveRow) {
      leave_sub_screen(slot);
      return -1;
    } else if (g_latch_fire == 0) {
      g_latch_fire = 1;
      choose_music_row(o, o.y);
    }
  } else {
    g_latch_fire = 0;
  }
  if (!(buttons & (BTN_LEFT | BTN_RIGHT))) g_latch_horizontal = 0;
  return 0;
}

int update_spell_history(int slot) {
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return 0;
  GameObject& o = g_object_pool[slot];
  fade_menu_floor(o.age);
  move_menu_cursor(&o.y, kSpellLeaveRow);
  if (o.y < 0 || o.y > kSpellLeaveRow) o.y = kSpellLeaveRow;

  const int buttons = g_buttons;
  if (buttons & (BTN_LEFT | BTN_RIGHT)) {
    if (g_latch_horizontal == 0 && o.y <= kSpellPageRow) {
      g_latch_horizontal = 1;
      const int step = (buttons & BTN_LEFT) ? -1 : 1;
      // The page row edits heading within 0..2 and the slot rows edit x; e.g. heading 2 with right
      // pressed becomes 3, is clamped back to 2, and the cursor sound still plays.
      int* value = o.y == kSpellPageRow ? &o.heading : &o.x;
      const int last = o.y == kSpellPageRow ? 2 : SPELL_SLOTS - 1;
      *value += step;
      if (*value < 0) *value = 0;
      if (*value > last) *value = last;
      play_se(SE_CURSOR);  // also when nothing changes
    }
  } else {
    g_latch_horizontal = 0;
  }

  if (o.y == kSpellEraseRow && (buttons & BTN_SHOT) && g_latch_fire == 0) {
    g_latch_fire = 1;
    // Zeroes every record of the level in heading; the check keeps a heading outside
    // 0..SPELL_LEVELS-1 from indexing past the array.
    if (o.heading >= 0 && o.heading < SPELL_LEVELS)
      for (auto& row : g_spell_records[o.heading])
        for (int& record : row) record = 0;
  }
  // The second button leaves from any row, the first only from the leave row; neither is latched.
  if ((o.y == kSpellLeaveRow && (buttons & BTN_SHOT)) || (buttons & BTN_SHOT2)) {
    leave_sub_screen(slot);
    return 0;
  }
  // The fire latch is released only once the first button is up, so the erase happens once per
  // press.
  if (!(buttons & BTN_SHOT)) g_latch_fire = 0;
  return 0;
}
