#include "frame/scene.h"

#include <cstring>

#include "frame/graphics.h"
#include "frame/main_loop.h"
#include "frame/text.h"
#include "kit/kit.h"

// The loaders test no result on purpose: a missing sheet leaves -1 in every
// cell cut from it, those frames draw nothing and the game goes on.

namespace {

const char* const SYSTEM_SHEET = "image2\\QK_system.bmp";
const char* const STAGE21_SHEET = "image2\\QK_STAGE21.bmp";
const char* const STAGE99_SHEET = "image2\\QK_STAGE99.bmp";

// How a graphic's anchor, box, centre and radius follow from its size.
enum MetaRule {
  RULE_CENTRED,
  RULE_CORNER_INCLUSIVE,
  RULE_CORNER_RADIUS_W,  // box (0, 0, w, h), radius w/2
  RULE_CORNER_RADIUS_H,  // box (0, 0, w, h), radius h/2
  RULE_ENLARGED,
  RULE_PIXELS,
};

int load(const char* path) { return KitLoadImage(path, 0); }

int cut(int sheet, int x, int y, int width, int height) {
  return KitCreateSubImage(x, y, width, height, sheet);
}

// Pixel size of an image; 0x0 for a failed handle, as the kit reports it.
void pixel_size(int image, int* width, int* height) { KitGetImageSize(image, width, height); }

// Sets the size and the fields that follow from it; w and h are pixels.
void apply_rule(GraphicEntry& e, int w_pixels, int h_pixels, MetaRule rule) {
  if (rule == RULE_PIXELS) {
    e.width = w_pixels;
    e.height = h_pixels;
    return;
  }
  int w = w_pixels * 8, h = h_pixels * 8;
  e.width = w;
  e.height = h;
  e.centre_x = w / 2;
  e.centre_y = h / 2;
  e.radius = w / 2;
  switch (rule) {
    case RULE_CENTRED:
      e.anchor = 1;
      e.box_left = -w / 2;
      e.box_top = -h / 2;
      e.box_right = w / 2;
      e.box_bottom = h / 2;
      break;
    case RULE_CORNER_INCLUSIVE:
      e.anchor = 0;
      e.box_left = 0;
      e.box_top = 0;
      e.box_right = w - 1;
      e.box_bottom = h - 1;
      break;
    case RULE_CORNER_RADIUS_W:
    case RULE_CORNER_RADIUS_H:
      e.anchor = 0;
      e.box_left = 0;
      e.box_top = 0;
      e.box_right = w;
      e.box_bottom = h;
      if (rule == RULE_CORNER_RADIUS_H) e.radius = h / 2;
      break;
    case RULE_ENLARGED:
      e.anchor = 0;
      e.box_left = -w / 3;
      e.box_top = -h / 3;
      e.box_right = w + w / 3;
      e.box_bottom = h + h / 3;
      break;
    case RULE_PIXELS:
      break;
  }
}

// The size is read back from the frame named by the loader's table.
void apply_rule_from(GraphicEntry& e, int size_frame, MetaRule rule) {
  int w, h;
  pixel_size(graphic_int(e, size_frame), &w, &h);
  apply_rule(e, w, h, rule);
}

void set_shadow(GraphicEntry& e, int sheet, int x, int y, int width, int height) {
  e.shadow = cut(sheet, x, y, width, height);
  int w, h;
  pixel_size(e.shadow, &w, &h);
  e.shadow_height = h * 8;
}

// `count` frames of one size at (x0 + dx i, y0 + dy i).
void cut_run(GraphicEntry& e, int sheet, int count, int x0, int y0, int dx, int dy, int width,
             int height) {
  for (int i = 0; i < count; ++i) e.frames[i] = cut(sheet, x0 + dx * i, y0 + dy * i, width, height);
}

// The heroine's 48 frames of 40x68 pixels on the system sheet.
void cut_player_frames(GraphicEntry& e, int sheet) {
  for (int i = 0; i < 48; ++i) {
    int x, y;
    if (i < 40) {
      x = 41 * (i / 4);
      y = 441 + 69 * (i % 4);
    } else if (i < 44) {
      x = 41 * (i - 40);
      y = 717;
    } else {
      x = 246;
      y = 648 - 69 * (i - 44);
    }
    e.frames[i] = cut(sheet, x, y, 40, 68);
  }
}

// Letter glyphs of the big font's layout: 0..38 in rows of 13, 39 apart.
void cut_big_letter_frames(GraphicEntry& e, int sheet) {
  for (int g = 0; g <= 38; ++g) e.frames[g] = cut(sheet, 1 + 18 * (g % 13), 794 + 23 * (g / 13), 16, 21);
  e.frames[39] = cut(sheet, 275, 794, 16, 21);
}

// One run of 16 chain frames along a row of the 66x66 grid of the stage-21
// sheet, left to right or right to left. Frames 62 and 63 live in the
// `overlay` and `shadow` ints, so they are written through the int view.
void cut_chain_run(GraphicEntry& e, int sheet, int first_frame, int row, bool leftward) {
  for (int k = 0; k < 16; ++k) {
    int column = leftward ? 15 - k : k;
    set_graphic_int(e, first_frame + k, cut(sheet, 848 + 67 * column, 1 + 67 * row, 66, 66));
  }
}

void cut_horizon(int sheet) {
  GraphicEntry& band = g_graphics[KIND_HORIZON_BAND];
  band.frames[0] = cut(sheet, 0, 0, 320, 240);
  apply_rule_from(band, 0, RULE_PIXELS);
  GraphicEntry& panel1 = g_graphics[KIND_HORIZON_PANEL_1];
  panel1.frames[0] = cut(sheet, 0, 243, 512, 46);
  apply_rule_from(panel1, 0, RULE_PIXELS);
  GraphicEntry& panel2 = g_graphics[KIND_HORIZON_PANEL_2];
  panel2.frames[0] = cut(sheet, 0, 292, 512, 40);
  apply_rule_from(panel2, 0, RULE_PIXELS);
}

}  // namespace

void change_scene(int scene) {
  KitDeleteAllImages();
  load_common_images();
  switch (scene) {
    case SCENE_LOGO:
      load_logo_images();
      break;
    case SCENE_TITLE:
      load_title_images();
      break;
    case SCENE_STAGE21:
      load_stage21_images();
      break;
    case SCENE_STAGE97:
    case SCENE_STAGE99:
      load_stage99_images();
      break;
    default:  // every other stage has the common set only
      break;
  }
  g_current_scene = scene;
}

void load_common_images() {
  int sheet = load(SYSTEM_SHEET);

  // The title picture comes in two versions, chosen by the system's country.
  bool japan = std::strcmp(KitGetCountryName(), "Japan") == 0;
  g_graphics[KIND_TITLE_PICTURE].frames[0] =
      load(japan ? "image2\\QK_title_alpha.bmp" : "image2\\QK_title_english.bmp");

  // Only the frame: the size and box keep what the title set wrote last.
  g_graphics[KIND_TITLE_LOGO].frames[0] = cut(sheet, 0, 863, 220, 103);

  GraphicEntry& hud = g_graphics[KIND_HUD];
  hud.frames[0] = cut(sheet, 442, 1012, 27, 12);
  hud.frames[1] = cut(sheet, 470, 1012, 42, 12);
  hud.frames[2] = cut(sheet, 407, 1005, 8, 19);
  hud.frames[3] = cut(sheet, 416, 1014, 7, 10);

  GraphicEntry& spark = g_graphics[KIND_SPARK];
  cut_run(spark, sheet, 4, 414, 455, 0, 64, 61, 61);
  apply_rule_from(spark, 0, RULE_CENTRED);

  GraphicEntry& explosion = g_graphics[KIND_EXPLOSION];
  cut_run(explosion, sheet, 4, 413, 710, 0, 64, 99, 63);
  apply_rule_from(explosion, 0, RULE_CORNER_INCLUSIVE);

  GraphicEntry& ground = g_graphics[KIND_GROUND_EXPLOSION];
  cut_run(ground, sheet, 4, 513, 344, 124, 0, 123, 240);
  apply_rule_from(ground, 0, RULE_CORNER_INCLUSIVE);

  GraphicEntry& vanish = g_graphics[KIND_BULLET_VANISH];
  cut_run(vanish, sheet, 4, 953, 736, 0, 72, 71, 71);
  apply_rule_from(vanish, 0, RULE_CENTRED);

  GraphicEntry& player = g_graphics[KIND_PLAYER];
  cut_player_frames(player, sheet);
  player.shadow = cut(sheet, 235, 796, 40, 16);
  apply_rule_from(player, 47, RULE_CORNER_RADIUS_H);
  player.shadow_height = 0;
  // The dying heroine is the same graphic, copied once it is complete.
  g_graphics[KIND_PLAYER_DYING] = player;

  GraphicEntry& debris = g_graphics[KIND_PLAYER_DEBRIS];
  debris.frames[0] = cut(sheet, 410, 441, 59, 12);
  apply_rule_from(debris, 0, RULE_CENTRED);

  GraphicEntry& circle = g_graphics[KIND_MAGIC_CIRCLE];
  circle.frames[0] = load("image2\\QK_magiccircle_big1.bmp");
  circle.frames[1] = load("image2\\QK_magiccircle_big2.bmp");
  circle.frames[2] = load("image2\\QK_magiccircle_big3.bmp");
  circle.frames[3] = load("image2\\QK_magiccircle_big4.bmp");
  apply_rule_from(circle, 0, RULE_CENTRED);

  // No stage sheet holds the items, so every scene gets them here: the
  // stage tally shows frames 0 to 2 (the three kinds) and the marks 4 and 5.
  GraphicEntry& item = g_graphics[KIND_ITEM];
  cut_run(item, sheet, 6, 520, 590, 49, 0, 48, 48);
  set_shadow(item, sheet, 520, 639, 48, 16);
  apply_rule_from(item, 0, RULE_CENTRED);

  GraphicEntry& shot = g_shot_graphics[1];
  cut_run(shot, sheet, 4, 295, 793, 0, 35, 65, 32);
  set_shadow(shot, sheet, 295, 933, 65, 19);
  apply_rule_from(shot, 0, RULE_ENLARGED);

  load_font_glyphs(sheet);

  for (int row = 0; row < FLOOR_STRIP_ROWS; ++row) {
    g_floor_strips[0][row] = cut(sheet, 0, row, 512, 1);
    g_floor_strips[1][row] = cut(sheet, 0, FLOOR_STRIP_ROWS + row, 512, 1);
  }

  int list = load("image\\QK_spellcardlist.bmp");
  int list2 = load("image2\\QK_spellcardlist2.bmp");
  for (int row = 0; row < SPELL_NAME_ROWS; ++row)
    for (int spell = 0; spell < SPELL_NAME_SPELLS; ++spell)
      g_spell_name_images[row][spell] =
          row < 18 ? cut(list, 161 * spell, 14 * row, 161, 14)
                   : cut(list2, 161 * spell, 14 * (row - 18), 161, 14);
  // Kept as the game has it: the first spells of rows 15 and 16 show the
  // name strip of row 1.
  g_spell_name_images[15][0] = g_spell_name_images[1][0];
  g_spell_name_images[16][0] = g_spell_name_images[1][0];
}

void load_logo_images() {
  GraphicEntry& logo = g_graphics[KIND_LOGO];
  logo.frames[0] = load("LOGO\\logo_zpw.bmp");
  apply_rule_from(logo, 0, RULE_CORNER_RADIUS_H);
}

void load_title_images() {
  int sheet = load(SYSTEM_SHEET);

  GraphicEntry& logo = g_graphics[KIND_TITLE_LOGO];
  logo.frames[0] = cut(sheet, 512, 0, 320, 137);
  apply_rule_from(logo, 0, RULE_CORNER_RADIUS_H);

  GraphicEntry& menu = g_graphics[KIND_TITLE_MENU_ITEM];
  cut_run(menu, sheet, 5, 512, 140, 0, 17, 320, 16);
  apply_rule_from(menu, 0, RULE_CORNER_RADIUS_H);

  GraphicEntry& bullet = g_graphics[KIND_BULLET_SMALL_A];
  cut_run(bullet, sheet, 6, 513, 241, 48, 0, 45, 45);
  set_shadow(bullet, sheet, 513, 287, 45, 22);
  apply_rule_from(bullet, 0, RULE_CENTRED);

  GraphicEntry& cutin = g_graphics[KIND_CUTIN];
  cutin.frames[0] = load("image\\QK_cutin_taveli.bmp");
  apply_rule_from(cutin, 0, RULE_CENTRED);
}

void load_stage21_images() {
  int sheet = load(STAGE21_SHEET);

  cut_horizon(sheet);

  GraphicEntry& obstacle_a = g_graphics[KIND_GROUND_OBSTACLE_A];
  obstacle_a.frames[0] = cut(sheet, 331, 0, 71, 240);
  set_shadow(obstacle_a, sheet, 403, 215, 71, 25);
  apply_rule_from(obstacle_a, 0, RULE_CORNER_RADIUS_W);

  // The same cell, but 235 pixels high for its box and size.
  GraphicEntry& obstacle_b = g_graphics[KIND_GROUND_OBSTACLE_B];
  obstacle_b.frames[0] = cut(sheet, 331, 0, 71, 240);
  set_shadow(obstacle_b, sheet, 403, 215, 71, 25);
  {
    int w, h;
    pixel_size(obstacle_b.frames[0], &w, &h);
    apply_rule(obstacle_b, w, 235, RULE_CORNER_RADIUS_W);
  }

  GraphicEntry& bumper = g_graphics[KIND_GROUND_BUMPER_A];
  bumper.frames[0] = cut(sheet, 400, 622, 112, 81);
  set_shadow(bumper, sheet, 400, 704, 112, 27);
  apply_rule_from(bumper, 0, RULE_CORNER_RADIUS_W);

  const int large_y[3] = {114, 4, 59};  // graphics 110, 111, 112
  for (int k = 0; k < 3; ++k) {
    GraphicEntry& large = g_graphics[KIND_BULLET_LARGE_A + k];
    large.frames[0] = cut(sheet, 403, large_y[k], 54, 54);
    set_shadow(large, sheet, 458, 114, 54, 17);
    apply_rule_from(large, 0, RULE_CENTRED);
  }

  GraphicEntry& small_a = g_graphics[KIND_BULLET_SMALL_A];
  cut_run(small_a, sheet, 8, 34, 828, 48, 0, 45, 45);
  for (int i = 8; i < 16; ++i)
    small_a.frames[i] = cut(sheet, 418 + 48 * ((i - 8) % 4), 828 + 48 * ((i - 8) / 4), 21, 21);
  set_shadow(small_a, sheet, 418, 780, 45, 22);
  apply_rule_from(small_a, 0, RULE_CENTRED);

  GraphicEntry& small_b = g_graphics[KIND_BULLET_SMALL_B];
  for (int i = 0; i < 24; ++i) small_b.frames[i] = cut(sheet, 34 + 48 * (i % 8), 780 + 48 * (i / 8), 45, 45);
  set_shadow(small_b, sheet, 418, 780, 45, 22);
  apply_rule_from(small_b, 0, RULE_CENTRED);

  GraphicEntry& programmed = g_graphics[KIND_BULLET_PROGRAMMED];
  for (int i = 0; i < 24; ++i)
    programmed.frames[i] = cut(sheet, 34 + 48 * (i % 8), 780 + 48 * (i / 8), 45, 45);
  for (int i = 24; i < 28; ++i) programmed.frames[i] = cut(sheet, 237 + 48 * (i - 24), 732, 45, 45);
  set_shadow(programmed, sheet, 418, 780, 45, 22);
  apply_rule_from(programmed, 0, RULE_CENTRED);

  GraphicEntry& spell_name = g_graphics[KIND_SPELL_NAME];
  for (int i = 0; i < 6; ++i) spell_name.frames[i] = g_spell_name_images[18][2 + i];
  apply_rule_from(spell_name, 0, RULE_CENTRED);

  GraphicEntry& particle = g_graphics[KIND_ORBIT_PARTICLE];
  cut_run(particle, sheet, 4, 293, 951, 55, 0, 54, 54);
  apply_rule_from(particle, 0, RULE_CENTRED);

  GraphicEntry& enemy_d = g_graphics[KIND_ENEMY_D];
  cut_run(enemy_d, sheet, 2, 0, 558, 0, 63, 82, 62);
  set_shadow(enemy_d, sheet, 0, 684, 82, 25);
  apply_rule_from(enemy_d, 0, RULE_CENTRED);

  GraphicEntry& enemy_e = g_graphics[KIND_ENEMY_E];
  cut_run(enemy_e, sheet, 2, 83, 558, 0, 78, 82, 77);
  set_shadow(enemy_e, sheet, 0, 684, 82, 25);
  apply_rule_from(enemy_e, 0, RULE_CENTRED);

  GraphicEntry& enemy_f = g_graphics[KIND_ENEMY_F];
  enemy_f.frames[0] = cut(sheet, 166, 465, 109, 109);
  set_shadow(enemy_f, sheet, 166, 575, 109, 24);
  apply_rule_from(enemy_f, 0, RULE_CENTRED);

  GraphicEntry& enemy_g = g_graphics[KIND_ENEMY_G];
  const int g_cells[4][2] = {{0, 468}, {69, 468}, {166, 600}, {166, 678}};
  for (int i = 0; i < 4; ++i) enemy_g.frames[i] = cut(sheet, g_cells[i][0], g_cells[i][1], 68, 77);
  set_shadow(enemy_g, sheet, 166, 756, 68, 21);
  apply_rule_from(enemy_g, 0, RULE_CENTRED);

  GraphicEntry& carrier = g_graphics[KIND_CARRIER];
  cut_run(carrier, sheet, 4, 513, 732, 55, 0, 54, 72);
  set_shadow(carrier, sheet, 418, 805, 54, 21);
  apply_rule_from(carrier, 0, RULE_CENTRED);

  GraphicEntry& aura = g_graphics[KIND_AURA_RING];
  aura.frames[0] = load("image2\\QK_magiccircle1w.bmp");
  aura.frames[1] = load("image2\\QK_magiccircle2w.bmp");
  apply_rule_from(aura, 1, RULE_CENTRED);

  GraphicEntry& decoration = g_graphics[KIND_DECORATION];
  decoration.frames[0] = cut(sheet, 513, 0, 332, 332);
  apply_rule_from(decoration, 0, RULE_CENTRED);

  GraphicEntry& special = g_graphics[KIND_BULLET_SPECIAL];
  special.frames[0] = cut(sheet, 370, 876, 45, 45);
  set_shadow(special, sheet, 370, 922, 45, 16);
  apply_rule_from(special, 0, RULE_CENTRED);

  GraphicEntry& cutin = g_graphics[KIND_CUTIN];
  cutin.frames[0] = load("image2\\QK_cutin_talise.bmp");
  cutin.frames[1] = load("image2\\QK_cutin_vespra.bmp");
  cutin.frames[2] = load("image2\\QK_cutin_orlane.bmp");
  cutin.frames[3] = load("image2\\QK_cutin_trilo1.bmp");
  cutin.frames[4] = load("image2\\QK_cutin_trilo2.bmp");
  apply_rule_from(cutin, 0, RULE_CENTRED);

  GraphicEntry& boss = g_graphics[KIND_BOSS19];
  for (int i = 0; i < 12; ++i) boss.frames[i] = cut(sheet, 513 + 55 * (i % 4), 951 - 73 * (i / 4), 54, 72);
  set_shadow(boss, sheet, 418, 805, 54, 21);
  apply_rule_from(boss, 0, RULE_CENTRED);

  GraphicEntry& satellite = g_graphics[KIND_BOSS19_SATELLITE];
  cut_run(satellite, sheet, 3, 1, 922, 0, 34, 289, 33);
  set_shadow(satellite, sheet, 1, 922, 1, 1);
  apply_rule_from(satellite, 0, RULE_CENTRED);

  GraphicEntry& first_form = g_graphics[KIND_BOSS19_FIRST_FORM];
  first_form.frames[0] = cut(sheet, 733, 333, 114, 658);
  set_shadow(first_form, sheet, 733, 992, 114, 32);
  apply_rule_from(first_form, 0, RULE_CENTRED);

  // Chains A to C: four runs of 16 along grid rows, alternating direction.
  const int chain_rows[3][4] = {{3, 11, 4, 12}, {2, 10, 5, 13}, {1, 9, 6, 14}};
  for (int c = 0; c < 3; ++c) {
    GraphicEntry& chain = g_graphics[KIND_BOSS19_CHAIN_A + c];
    for (int run = 0; run < 4; ++run) cut_chain_run(chain, sheet, 16 * run, chain_rows[c][run], run % 2 == 1);
    apply_rule_from(chain, 0, RULE_CENTRED);
  }
  // Chain D: three runs, then down the last column; frame 63 repeats 62.
  GraphicEntry& chain_d = g_graphics[KIND_BOSS19_CHAIN_D];
  cut_chain_run(chain_d, sheet, 0, 0, false);
  cut_chain_run(chain_d, sheet, 16, 8, true);
  cut_chain_run(chain_d, sheet, 32, 7, false);
  for (int row = 0; row < 15; ++row) set_graphic_int(chain_d, 48 + row, cut(sheet, 1920, 1 + 67 * row, 66, 66));
  set_graphic_int(chain_d, 63, cut(sheet, 1920, 1 + 67 * 14, 66, 66));
  apply_rule_from(chain_d, 0, RULE_CENTRED);
}

void load_stage99_images() {
  int stage = load(STAGE99_SHEET);
  int sheet = load(SYSTEM_SHEET);

  cut_horizon(stage);

  GraphicEntry& figure = g_graphics[KIND_ENDING_FIGURE];
  cut_player_frames(figure, sheet);
  set_shadow(figure, sheet, 235, 796, 40, 16);
  apply_rule_from(figure, 47, RULE_CENTRED);

  // The closing text's letters: big glyphs 0..39, then small ones.
  GraphicEntry& letter = g_graphics[KIND_LETTER];
  cut_big_letter_frames(letter, sheet);
  const int small_x[17] = {77, 91, 105, 112, 119, 126, 133, 154, 161, 168, 175, 196, 203, 210, 231, 322, 329};
  for (int i = 0; i < 17; ++i) letter.frames[40 + i] = cut(sheet, small_x[i], 969, 7, 9);
  apply_rule_from(letter, 0, RULE_CENTRED);
}
