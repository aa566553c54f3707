// The graphic table: per graphic id the image handles of its frames and the
// sizes, anchor, hit box, centre and radius that drawers and object creation
// read. Filled by the scene loaders (frame/scene.cpp), the ending roll and
// the music room.
#pragma once

// Graphic ids; an object's graphic id usually equals its type id.
enum GraphicId {
  KIND_LOGO = 1,
  KIND_TITLE_PICTURE = 2,
  KIND_TITLE_LOGO = 3,
  KIND_TITLE_MENU_ITEM = 5,
  KIND_HORIZON_BAND = 7,
  KIND_HORIZON_PANEL_1 = 8,
  KIND_HORIZON_PANEL_2 = 9,
  KIND_HUD = 13,
  KIND_SPARK = 26,
  KIND_EXPLOSION = 27,
  KIND_GROUND_EXPLOSION = 28,
  KIND_BULLET_VANISH = 29,
  KIND_PLAYER = 34,
  KIND_PLAYER_DYING = 35,
  KIND_PLAYER_DEBRIS = 36,
  KIND_GROUND_OBSTACLE_A = 101,
  KIND_GROUND_OBSTACLE_B = 102,
  KIND_GROUND_BUMPER_A = 105,
  KIND_MAGIC_CIRCLE = 109,
  KIND_BULLET_LARGE_A = 110,
  KIND_BULLET_LARGE_B = 111,
  KIND_BULLET_LARGE_C = 112,
  KIND_BULLET_SMALL_A = 113,
  KIND_BULLET_SMALL_B = 114,
  KIND_BULLET_PROGRAMMED = 115,
  KIND_ITEM = 117,
  KIND_SPELL_NAME = 118,
  KIND_ORBIT_PARTICLE = 119,
  KIND_ENEMY_D = 123,
  KIND_ENEMY_E = 124,
  KIND_ENEMY_F = 125,
  KIND_ENEMY_G = 126,
  KIND_ENDING_FIGURE = 128,
  KIND_CARRIER = 134,
  KIND_AURA_RING = 142,
  KIND_DECORATION = 175,
  KIND_BULLET_SPECIAL = 191,
  KIND_CUTIN = 195,
  KIND_LETTER = 196,
  KIND_BOSS19 = 225,
  KIND_BOSS19_SATELLITE = 226,
  KIND_BOSS19_FIRST_FORM = 227,
  KIND_BOSS19_CHAIN_A = 228,
  KIND_BOSS19_CHAIN_B = 229,
  KIND_BOSS19_CHAIN_C = 230,
  KIND_BOSS19_CHAIN_D = 231,
};

constexpr int GRAPHIC_COUNT = 250;
constexpr int SHOT_GRAPHIC_COUNT = 10;
constexpr int GRAPHIC_FRAMES = 62;      // the frames array proper
constexpr int GRAPHIC_MAX_FRAMES = 64;  // frames 62 and 63 are `overlay` and `shadow`
constexpr int GRAPHIC_INTS = 75;

// One graphic: 75 ints. Positions and sizes in 1/8 pixel unless a loader
// stores pixels (the horizon band and panels).
struct GraphicEntry {
  int frames[GRAPHIC_FRAMES];
  int overlay;
  int shadow;
  int width;
  int height;
  int anchor;  // 1: positions refer to the centre; 0: to the top-left corner
  int box_left;
  int box_top;
  int box_right;
  int box_bottom;
  int centre_x;
  int centre_y;
  int radius;
  int shadow_height;
};
static_assert(sizeof(GraphicEntry) == GRAPHIC_INTS * sizeof(int));

extern GraphicEntry g_graphics[GRAPHIC_COUNT];
// The homing shots' graphics, by shot kind; only kind 1 is loaded.
extern GraphicEntry g_shot_graphics[SHOT_GRAPHIC_COUNT];

constexpr int FLOOR_STRIP_SETS = 2;
constexpr int FLOOR_STRIP_ROWS = 220;
// Two sets of 220 one-row strips (512x1 pixels): set 0 plain ground, set 1
// the band ground; strip i is drawn as floor row i.
extern int g_floor_strips[FLOOR_STRIP_SETS][FLOOR_STRIP_ROWS];

constexpr int SPELL_NAME_ROWS = 23;
constexpr int SPELL_NAME_SPELLS = 8;
// The 161x14 name strips of the spell cards, by boss row and spell.
extern int g_spell_name_images[SPELL_NAME_ROWS][SPELL_NAME_SPELLS];

// The entry as its 75 ints, the way the posed sprite sets and the chain
// graphics address it (int 10k + 5 is a width, frame 62 is `overlay`...).
// Reads 0 and ignores writes outside 0..74.
int graphic_int(const GraphicEntry& entry, int index);
void set_graphic_int(GraphicEntry& entry, int index, int value);

// Image handle of frame `frame` of graphic `id` in g_graphics: frames 0..63
// (62 and 63 read `overlay` and `shadow`). An id or frame out of range reads
// as no image (-1), which draws nothing.
int graphic_frame(int id, int frame);
// The entry of a graphic id, or nullptr when the id is out of range.
GraphicEntry* find_graphic(int id);

// The graphic tables as start-up leaves them, kept once start-up is done and
// given back at the start of every new game: entries a scene does not load
// keep what the scene before left, which must not reach from one game into
// the next (a replay would play differently after another stage).
void clear_graphics();
void keep_start_up_graphics();
void restore_start_up_graphics();
