// Scene changes fill the graphic table from the stand-in data set: cells,
// metadata rules, handles, the locale's title picture, and bad data.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frame/draw_queue.h"
#include "frame/graphics.h"
#include "frame/main_loop.h"
#include "frame/scene.h"
#include "frame/text.h"
#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "tests/support/harness.h"
#include "tools/support/image_canvas.h"

namespace fs = std::filesystem;
using namespace stand_in;

namespace {

// Stage scenes are numbered from SCENE_STAGE_OFFSET, so stage 1's scene id is 1 plus that offset.
constexpr int SCENE_STAGE01 = 1 + SCENE_STAGE_OFFSET;

// Runs in a fresh folder with the stand-in data linked in.
class Scene : public ::testing::Test {
 protected:
  // LC_ALL is saved together with a presence flag, so TearDown can either restore it or unset it.
  // It is then forced to a British English locale so the title picture chosen by every scene
  // change is fixed unless a test sets its own.
  void SetUp() override {
    harness_ = std::make_unique<Harness>();
    saved_lc_all_ = std::getenv("LC_ALL") ? std::getenv("LC_ALL") : "";
    had_lc_all_ = std::getenv("LC_ALL") != nullptr;
    setenv("LC_ALL", "en_GB.UTF-8", 1);
  }
  // All kit images are deleted before the harness goes, so sheets from one test are not counted by
  // kit_image_count in the next.
  void TearDown() override {
    KitDeleteAllImages();
    if (had_lc_all_) setenv("LC_ALL", saved_lc_all_.c_str(), 1);
    else unsetenv("LC_ALL");
    harness_.reset();
  }
  std::unique_ptr<Harness> harness_;
  std::string saved_lc_all_;
  bool had_lc_all_ = false;
};

// The rectangle starts at -1,-1 with zero size and is returned as kit_image_surface leaves it.
// Callers compare it against a full expected cell.
SDL_Rect cell_of(int image) {
  SDL_Rect cell{-1, -1, 0, 0};
  kit_image_surface(image, &cell);
  return cell;
}

// Reads one 32-bit pixel at (x, y) inside the image's cell on its sheet; pitch / 4 turns the row
// stride in bytes into pixels. For example, a cell at (414, 647) read at x 1, y 2 gives sheet row
// 649, column 415. A missing surface reads as 0.
uint32_t pixel(int image, int x, int y) {
  SDL_Rect cell;
  SDL_Surface* s = kit_image_surface(image, &cell);
  if (!s) return 0;
  return static_cast<const uint32_t*>(s->pixels)[(cell.y + y) * (s->pitch / 4) + cell.x + x];
}

// Where a frame was cut: its rectangle on the sheet.
struct CellCase {
  // The graphic kind and frame index to resolve, then the expected rectangle on its sheet.
  int graphic, frame, x, y, w, h;
};

// Resolves each case through graphic_frame and cell_of, and prints the actual rectangle when it
// differs.
void expect_cells(const std::vector<CellCase>& cases, const char* scene) {
  for (const CellCase& c : cases) {
    SDL_Rect r = cell_of(graphic_frame(c.graphic, c.frame));
    EXPECT_TRUE(r.x == c.x && r.y == c.y && r.w == c.w && r.h == c.h)
        << scene << ": graphic " << c.graphic << " frame " << c.frame << " is " << r.w << "x" << r.h << " at ("
        << r.x << ", " << r.y << ")";
  }
}

// anchor, box, centre, radius, size.
struct MetaCase {
  // Fields follow the order expect_meta compares them in. graphic only labels failure messages
  // when the entry is passed in directly.
  int graphic, width, height, anchor, left, top, right, bottom, centre_x, centre_y, radius;
};

void expect_meta(const GraphicEntry& e, const MetaCase& m, const char* scene) {
  EXPECT_EQ(e.width, m.width) << scene << " graphic " << m.graphic;
  EXPECT_EQ(e.height, m.height) << scene << " graphic " << m.graphic;
  EXPECT_EQ(e.anchor, m.anchor) << scene << " graphic " << m.graphic;
  EXPECT_EQ(e.box_left, m.left) << scene << " graphic " << m.graphic;
  EXPECT_EQ(e.box_top, m.top) << scene << " graphic " << m.graphic;
  EXPECT_EQ(e.box_right, m.right) << scene << " graphic " << m.graphic;
  EXPECT_EQ(e.box_bottom, m.bottom) << scene << " graphic " << m.graphic;
  EXPECT_EQ(e.centre_x, m.centre_x) << scene << " graphic " << m.graphic;
  EXPECT_EQ(e.centre_y, m.centre_y) << scene << " graphic " << m.graphic;
  EXPECT_EQ(e.radius, m.radius) << scene << " graphic " << m.graphic;
}

// Loading the logo scene also loads the set shared by all scenes, which is why HUD, player, item
// and effect cells are checked here.
TEST_F(Scene, CommonSetAndLogo) {
  change_scene(SCENE_LOGO);
  EXPECT_EQ(g_current_scene, SCENE_LOGO);
  expect_cells({{KIND_TITLE_LOGO, 0, 0, 863, 220, 103},
                {KIND_HUD, 1, 470, 1012, 42, 12},
                {KIND_HUD, 3, 416, 1014, 7, 10},
                {KIND_SPARK, 3, 414, 455 + 192, 61, 61},
                {KIND_EXPLOSION, 2, 413, 838, 99, 63},
                {KIND_GROUND_EXPLOSION, 3, 885, 344, 123, 240},
                {KIND_BULLET_VANISH, 1, 953, 808, 71, 71},
                {KIND_PLAYER, 0, 0, 441, 40, 68},
                {KIND_PLAYER, 39, 369, 648, 40, 68},
                {KIND_PLAYER, 41, 41, 717, 40, 68},
                {KIND_PLAYER, 44, 246, 648, 40, 68},
                {KIND_PLAYER, 47, 246, 441, 40, 68},
                {KIND_PLAYER, 63, 235, 796, 40, 16},  // the shadow
                {KIND_PLAYER_DEBRIS, 0, 410, 441, 59, 12},
                {KIND_ITEM, 0, 520, 590, 48, 48},
                {KIND_ITEM, 5, 765, 590, 48, 48},
                {KIND_ITEM, 63, 520, 639, 48, 16},  // the shadow
                {KIND_MAGIC_CIRCLE, 3, 0, 0, 256, 256},
                {KIND_LOGO, 0, 0, 0, 320, 240}},
               "logo");
  // Sizes are eight times the cell size, for example spark 61 × 8 = 488 and player 68 × 8 = 544.
  // Anchor 1 centres the box, giving spark -244..244, while anchor 0 starts it at 0.
  const MetaCase meta[] = {
      {KIND_SPARK, 488, 488, 1, -244, -244, 244, 244, 244, 244, 244},          // centred
      {KIND_EXPLOSION, 792, 504, 0, 0, 0, 791, 503, 396, 252, 396},            // corner, inclusive
      {KIND_GROUND_EXPLOSION, 984, 1920, 0, 0, 0, 983, 1919, 492, 960, 492},   // corner, inclusive
      {KIND_PLAYER, 320, 544, 0, 0, 0, 320, 544, 160, 272, 272},               // corner, radius h/2
      {KIND_MAGIC_CIRCLE, 2048, 2048, 1, -1024, -1024, 1024, 1024, 1024, 1024, 1024},
      {KIND_LOGO, 2560, 1920, 0, 0, 0, 2560, 1920, 1280, 960, 960},            // corner, radius h/2
  };
  for (const MetaCase& m : meta) expect_meta(g_graphics[m.graphic], m, "logo");
  // The homing shot: enlarged box, shadow 19 pixels high.
  expect_meta(g_shot_graphics[1], {0, 520, 256, 0, -173, -85, 693, 341, 260, 128, 260}, "logo shot");
  // 152 is the 19-pixel shadow height times eight.
  EXPECT_EQ(g_shot_graphics[1].shadow_height, 152);
  SDL_Rect shot3 = cell_of(g_shot_graphics[1].frames[3]);
  EXPECT_EQ(shot3.y, 793 + 105);

  // The dying heroine is the heroine, field for field, shadow height 0.
  EXPECT_EQ(g_graphics[KIND_PLAYER].shadow_height, 0);
  // Comparing the whole struct byte for byte means the dying entry also shares the heroine's frame
  // handles, not just her sizes.
  EXPECT_EQ(std::memcmp(&g_graphics[KIND_PLAYER_DYING], &g_graphics[KIND_PLAYER], sizeof(GraphicEntry)), 0);

  // Floor strips: one row each, set 1 below set 0.
  EXPECT_EQ(cell_of(g_floor_strips[0][0]).y, 0);
  EXPECT_EQ(cell_of(g_floor_strips[0][219]).y, 219);
  SDL_Rect strip = cell_of(g_floor_strips[1][5]);
  EXPECT_TRUE(strip.x == 0 && strip.y == 225 && strip.w == 512 && strip.h == 1);

  // Spell names: 161x14 strips; rows 15 and 16 of spell 0 show row 1's.
  SDL_Rect name = cell_of(g_spell_name_images[17][7]);
  // The first index picks the 14-pixel row and the second the 161-pixel column: [17][7] lies at x
  // 1127, y 238.
  EXPECT_TRUE(name.x == 161 * 7 && name.y == 14 * 17 && name.w == 161 && name.h == 14);
  // Row 19 of spell 2 also sits on sheet row 1, at y 14.
  EXPECT_EQ(cell_of(g_spell_name_images[19][2]).y, 14);
  EXPECT_EQ(g_spell_name_images[15][0], g_spell_name_images[1][0]);
  EXPECT_EQ(g_spell_name_images[16][0], g_spell_name_images[1][0]);
  // The aliasing is limited to spell 0; spell 1's row 15 keeps its own handle.
  EXPECT_NE(g_spell_name_images[15][1], g_spell_name_images[1][1]);
}

// Expected rectangles per font and glyph code. Some codes share a cell, as font 7's 40 and 42 both
// do at (996, 129).
TEST_F(Scene, FontGlyphCells) {
  change_scene(SCENE_LOGO);
  struct Glyph {
    int font, code, x, y, w, h;
  } glyphs[] = {
      {0, 0, 0, 969, 7, 9},      {5, 57, 399, 1014, 7, 9},  {6, 13, 1, 817, 16, 21},
      {6, 39, 275, 794, 16, 21}, {6, 42, 362, 793, 16, 21}, {7, 0, 1, 794, 16, 21},
      {7, 1, 834, 60, 16, 21},   {7, 40, 996, 129, 16, 21}, {7, 42, 996, 129, 16, 21},
      {8, 47, 1013, 183, 11, 15}, {9, 16, 833, 215, 11, 15},
  };
  for (const Glyph& g : glyphs) {
    SDL_Rect r = cell_of(g_font_glyphs[g.font][g.code]);
    EXPECT_TRUE(r.x == g.x && r.y == g.y && r.w == g.w && r.h == g.h)
        << "font " << g.font << " glyph " << g.code << ": " << r.w << "x" << r.h << " at (" << r.x << ", " << r.y
        << ")";
  }
  // Glyphs a font lacks hold no image.
  EXPECT_EQ(g_font_glyphs[6][40], 0);
  EXPECT_EQ(g_font_glyphs[7][41], 0);
  EXPECT_EQ(g_font_glyphs[8][48], 0);
  EXPECT_EQ(g_font_glyphs[9][57], 0);
}

// The title scene swaps in its own logo cell and size. Going on to stage 1 brings back the shared
// cell, but the size written by the title scene is not rewritten.
TEST_F(Scene, TitleLogoCellComesBackButItsSizeStays) {
  change_scene(SCENE_TITLE);
  expect_cells({{KIND_TITLE_LOGO, 0, 512, 0, 320, 137},
                {KIND_TITLE_MENU_ITEM, 4, 512, 208, 320, 16},
                {KIND_BULLET_SMALL_A, 5, 753, 241, 45, 45},
                {KIND_BULLET_SMALL_A, 63, 513, 287, 45, 22},
                {KIND_CUTIN, 0, 0, 0, 160, 224}},
               "title");
  expect_meta(g_graphics[KIND_TITLE_LOGO], {3, 2560, 1096, 0, 0, 0, 2560, 1096, 1280, 548, 548}, "title");
  expect_meta(g_graphics[KIND_TITLE_MENU_ITEM], {5, 2560, 128, 0, 0, 0, 2560, 128, 1280, 64, 64}, "title");
  expect_meta(g_graphics[KIND_CUTIN], {195, 1280, 1792, 1, -640, -896, 640, 896, 640, 896, 640}, "title");
  // 176 is frame 63's 22-pixel height times eight.
  EXPECT_EQ(g_graphics[KIND_BULLET_SMALL_A].shadow_height, 176);
  EXPECT_EQ(graphic_frame(KIND_BULLET_SMALL_A, 6), g_graphics[KIND_BULLET_SMALL_A].frames[6]);
  // Kept so the check after the stage change can show this slot was not rewritten.
  int title_frame7 = g_graphics[KIND_BULLET_SMALL_A].frames[7];

  change_scene(SCENE_STAGE01);
  EXPECT_EQ(g_current_scene, SCENE_STAGE01);
  expect_cells({{KIND_TITLE_LOGO, 0, 0, 863, 220, 103}}, "stage 1");
  EXPECT_EQ(g_graphics[KIND_TITLE_LOGO].width, 2560);  // kept from the title
  EXPECT_EQ(g_graphics[KIND_TITLE_LOGO].height, 1096);
  // Graphics of the scene sets are left as they were: stale handles.
  EXPECT_EQ(g_graphics[KIND_BULLET_SMALL_A].frames[7], title_frame7);
  // The title's sheet has been released, so its old handles no longer resolve to a surface.
  EXPECT_EQ(kit_image_surface(g_graphics[KIND_BULLET_SMALL_A].frames[0], nullptr), nullptr);
  EXPECT_EQ(kit_image_surface(g_graphics[KIND_CUTIN].frames[0], nullptr), nullptr);
}

// Stage 21 brings horizon panels, obstacles, bullets, enemies and the boss's chain graphics. The
// chain frames are laid out over several sheet columns, which is why frame 16 jumps to x 1853.
TEST_F(Scene, Stage21Set) {
  change_scene(SCENE_STAGE21);
  expect_cells({{KIND_HORIZON_BAND, 0, 0, 0, 320, 240},
                {KIND_HORIZON_PANEL_2, 0, 0, 292, 512, 40},
                {KIND_GROUND_OBSTACLE_B, 0, 331, 0, 71, 240},
                {KIND_GROUND_OBSTACLE_B, 63, 403, 215, 71, 25},
                {KIND_BULLET_LARGE_B, 0, 403, 4, 54, 54},
                {KIND_BULLET_SMALL_A, 7, 370, 828, 45, 45},
                {KIND_BULLET_SMALL_A, 8, 418, 828, 21, 21},
                {KIND_BULLET_SMALL_A, 15, 562, 876, 21, 21},
                {KIND_BULLET_SMALL_B, 23, 370, 876, 45, 45},
                {KIND_BULLET_PROGRAMMED, 27, 381, 732, 45, 45},
                {KIND_ORBIT_PARTICLE, 3, 458, 951, 54, 54},
                {KIND_ENEMY_E, 1, 83, 636, 82, 77},
                {KIND_ENEMY_G, 3, 166, 678, 68, 77},
                {KIND_CARRIER, 3, 678, 732, 54, 72},
                {KIND_AURA_RING, 1, 0, 0, 160, 160},
                {KIND_DECORATION, 0, 513, 0, 332, 332},
                {KIND_BOSS19, 11, 678, 805, 54, 72},
                {KIND_BOSS19_SATELLITE, 2, 1, 990, 289, 33},
                {KIND_BOSS19_SATELLITE, 63, 1, 922, 1, 1},
                {KIND_BOSS19_FIRST_FORM, 63, 733, 992, 114, 32},
                // Chains: runs along grid rows, every other one leftward;
                // frames 62 and 63 sit in the overlay and shadow fields.
                {KIND_BOSS19_CHAIN_A, 0, 848, 202, 66, 66},
                {KIND_BOSS19_CHAIN_A, 16, 1853, 738, 66, 66},
                {KIND_BOSS19_CHAIN_A, 62, 915, 805, 66, 66},
                {KIND_BOSS19_CHAIN_A, 63, 848, 805, 66, 66},
                {KIND_BOSS19_CHAIN_C, 47, 1853, 403, 66, 66},
                {KIND_BOSS19_CHAIN_D, 16, 1853, 537, 66, 66},
                {KIND_BOSS19_CHAIN_D, 47, 1853, 470, 66, 66},
                {KIND_BOSS19_CHAIN_D, 48, 1920, 1, 66, 66},
                {KIND_BOSS19_CHAIN_D, 62, 1920, 939, 66, 66},
                {KIND_BOSS19_CHAIN_D, 63, 1920, 939, 66, 66}},
               "stage 21");
  // Horizon panel 1 is handled apart in the loop below.
  const MetaCase meta[] = {
      {KIND_HORIZON_PANEL_1, 512, 46, 0, 0, 0, 0, 0, 0, 0, 0},  // pixels; nothing else written
      {KIND_GROUND_OBSTACLE_A, 568, 1920, 0, 0, 0, 568, 1920, 284, 960, 284},
      {KIND_GROUND_OBSTACLE_B, 568, 1880, 0, 0, 0, 568, 1880, 284, 940, 284},
      {KIND_BULLET_SMALL_A, 360, 360, 1, -180, -180, 180, 180, 180, 180, 180},
      {KIND_AURA_RING, 1280, 1280, 1, -640, -640, 640, 640, 640, 640, 640},
      {KIND_SPELL_NAME, 1288, 112, 1, -644, -56, 644, 56, 644, 56, 644},
      {KIND_BOSS19_CHAIN_D, 528, 528, 1, -264, -264, 264, 264, 264, 264, 264},
  };
  for (const MetaCase& m : meta) {
    // Only this panel's size is asserted; its other metadata fields are not compared.
    if (m.graphic == KIND_HORIZON_PANEL_1) {
      EXPECT_EQ(g_graphics[m.graphic].width, 512);
      EXPECT_EQ(g_graphics[m.graphic].height, 46);
      continue;
    }
    expect_meta(g_graphics[m.graphic], m, "stage 21");
  }
  EXPECT_EQ(g_graphics[KIND_GROUND_OBSTACLE_A].shadow_height, 200);
  EXPECT_EQ(g_graphics[KIND_BOSS19_SATELLITE].shadow_height, 8);
  // Spell-name frames are taken from row 18, offset by two: frame i is spell i + 2, so frame 5 is
  // spell 7.
  EXPECT_EQ(g_graphics[KIND_SPELL_NAME].frames[0], g_spell_name_images[18][2]);
  EXPECT_EQ(g_graphics[KIND_SPELL_NAME].frames[5], g_spell_name_images[18][7]);
  for (int i = 0; i < 5; ++i) EXPECT_GT(g_graphics[KIND_CUTIN].frames[i], 0);
  // Out of range reads as no image.
  EXPECT_EQ(graphic_frame(KIND_BOSS19_CHAIN_A, 64), -1);
  EXPECT_EQ(graphic_frame(KIND_BOSS19_CHAIN_A, -1), -1);
  EXPECT_EQ(graphic_frame(GRAPHIC_COUNT, 0), -1);
  EXPECT_EQ(graphic_frame(-1, 0), -1);
  EXPECT_EQ(find_graphic(250), nullptr);
}

TEST_F(Scene, EndingSet) {
  // Both ending scenes load the same set, so each one is checked with the same cells.
  for (int scene : {SCENE_STAGE97, SCENE_STAGE99}) {
    change_scene(scene);
    expect_cells({{KIND_HORIZON_BAND, 0, 0, 0, 320, 240},
                  {KIND_HORIZON_PANEL_1, 0, 0, 243, 512, 46},
                  {KIND_ENDING_FIGURE, 47, 246, 441, 40, 68},
                  {KIND_ENDING_FIGURE, 63, 235, 796, 40, 16},
                  {KIND_LETTER, 38, 1 + 18 * 12, 794 + 46, 16, 21},
                  {KIND_LETTER, 39, 275, 794, 16, 21},
                  {KIND_LETTER, 40, 77, 969, 7, 9},
                  {KIND_LETTER, 56, 329, 969, 7, 9}},
                 "ending");
    // The band comes from the ending's own sheet, not stage 21's.
    SDL_Rect r;
    // A width of 512 tells this sheet apart from stage 21's.
    SDL_Surface* band = kit_image_surface(g_graphics[KIND_HORIZON_BAND].frames[0], &r);
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->w, 512);
    expect_meta(g_graphics[KIND_LETTER], {196, 128, 168, 1, -64, -84, 64, 84, 64, 84, 64}, "ending");
    expect_meta(g_graphics[KIND_ENDING_FIGURE], {128, 320, 544, 1, -160, -272, 160, 272, 160, 272, 160}, "ending");
    EXPECT_EQ(g_graphics[KIND_ENDING_FIGURE].shadow_height, 128);
  }
}

TEST_F(Scene, TitlePictureFollowsTheCountry) {
  // Both candidate pictures are loaded directly to learn one pixel that differs between them. The
  // assertion guards against comparing two equal pixels, which would prove nothing.
  int english = KitLoadImage("image2\\QK_title_english.bmp", 0);
  int alpha = KitLoadImage("image2\\QK_title_alpha.bmp", 0);
  ASSERT_NE(pixel(english, 160, 40), pixel(alpha, 160, 40));
  uint32_t english_pixel = pixel(english, 160, 40), alpha_pixel = pixel(alpha, 160, 40);

  // A Japanese locale picks the alpha picture and a German one the English picture; each
  // change_scene reads the locale again.
  setenv("LC_ALL", "ja_JP.UTF-8", 1);
  change_scene(SCENE_LOGO);
  EXPECT_EQ(pixel(g_graphics[KIND_TITLE_PICTURE].frames[0], 160, 40), alpha_pixel);
  setenv("LC_ALL", "de_DE.UTF-8", 1);
  change_scene(SCENE_LOGO);
  EXPECT_EQ(pixel(g_graphics[KIND_TITLE_PICTURE].frames[0], 160, 40), english_pixel);
}

// Every image a scene writes into the tables is a live image: the data set
// has every file and every cell lies on its sheet.
TEST_F(Scene, EveryFileIsFoundInEveryScene) {
  for (int scene : std::initializer_list<int>{SCENE_LOGO, SCENE_TITLE, SCENE_STAGE01, SCENE_STAGE21, SCENE_STAGE97, SCENE_STAGE99}) {
    // Every frame slot is filled with a sentinel before each change, so the checks below only look
    // at slots this scene wrote. This matters because other scenes leave stale handles behind.
    constexpr int UNSET = 0x5a5a5a5a;
    for (GraphicEntry& e : g_graphics)
      for (int i = 0; i < GRAPHIC_MAX_FRAMES; ++i) set_graphic_int(e, i, UNSET);
    change_scene(scene);
    int checked = 0;
    for (int id = 0; id < GRAPHIC_COUNT; ++id)
      for (int i = 0; i < GRAPHIC_MAX_FRAMES; ++i) {
        int handle = graphic_frame(id, i);
        if (handle == UNSET) continue;
        ++checked;
        EXPECT_NE(kit_image_surface(handle, nullptr), nullptr) << "scene " << scene << " graphic " << id << " frame " << i;
      }
    // A lower bound, so the loop cannot pass by finding only sentinels.
    EXPECT_GT(checked, 100);
    for (int i = 0; i < 4; ++i) EXPECT_NE(kit_image_surface(g_shot_graphics[1].frames[i], nullptr), nullptr);
    for (const auto& set : g_floor_strips)
      for (int strip : set) EXPECT_NE(kit_image_surface(strip, nullptr), nullptr);
    for (const auto& row : g_spell_name_images)
      for (int strip : row) EXPECT_NE(kit_image_surface(strip, nullptr), nullptr);
    // A zero glyph means the font lacks it and is skipped; any other value must resolve.
    for (int f = 0; f < FONT_COUNT; ++f)
      for (int g = 0; g < FONT_GLYPHS; ++g)
        if (g_font_glyphs[f][g] != 0) EXPECT_NE(kit_image_surface(g_font_glyphs[f][g], nullptr), nullptr);
  }
  // Each change releases the last scene's images instead of piling them up.
  change_scene(SCENE_STAGE21);
  // Loading the same scene twice must leave the image count unchanged. Images that piled up would
  // raise it.
  int after_one = kit_image_count();
  change_scene(SCENE_STAGE21);
  EXPECT_EQ(kit_image_count(), after_one);
}

// The stage tally shows the item pictures (frames 0 to 2) and its two marks
// (4 and 5) in whatever stage it runs, so every stage scene has them.
TEST_F(Scene, TallyPicturesInEveryStageScene) {
  for (int scene : {SCENE_STAGE01, SCENE_STAGE21, SCENE_STAGE97}) {
    change_scene(scene);
    // The alpha byte is masked off because black pixels are see-through whatever their alpha. A
    // frame passes once any pixel has a non-black colour.
    for (int frame : {0, 1, 2, 4, 5}) {
      int image = graphic_frame(KIND_ITEM, frame);
      SDL_Rect r = cell_of(image);
      ASSERT_TRUE(r.w > 0 && r.h > 0) << "scene " << scene << " frame " << frame;
      bool painted = false;
      for (int y = 0; y < r.h && !painted; ++y)
        for (int x = 0; x < r.w && !painted; ++x) painted = (pixel(image, x, y) & 0xffffff) != 0;
      EXPECT_TRUE(painted) << "scene " << scene << " frame " << frame << " is see-through";
    }
    EXPECT_GT(g_graphics[KIND_ITEM].width, 0);
  }
}

// Without data, or with broken sheets, a scene still loads: its handles are
// -1 and its sizes 0.
TEST(SceneBadData, MissingAndBrokenFilesLeaveMinusOne) {
  // The process id keeps parallel runs from sharing a folder. The system sheet is only a four-byte
  // header, and the stage 21 sheet is 3000 bytes of text, so neither can be read as a bitmap.
  fs::path dir = fs::temp_directory_path() / ("ckzx-scene-bad-" + std::to_string(getpid()));
  fs::create_directories(dir / "image2");
  std::ofstream(dir / "image2" / "QK_system.bmp", std::ios::binary) << "BM\x10\x00";
  std::ofstream(dir / "image2" / "QK_STAGE21.bmp", std::ios::binary) << std::string(3000, 'x');
  Harness h(dir.string());
  for (int scene : std::initializer_list<int>{SCENE_LOGO, SCENE_TITLE, SCENE_STAGE21, SCENE_STAGE99, 57}) {
    change_scene(scene);
    // The scene id is still stored even though nothing loaded.
    EXPECT_EQ(g_current_scene, scene);
    EXPECT_EQ(g_graphics[KIND_PLAYER].frames[10], -1);
    EXPECT_EQ(g_graphics[KIND_PLAYER].width, 0);
    EXPECT_EQ(g_font_glyphs[0][11], -1);
    EXPECT_EQ(g_floor_strips[1][3], -1);
    EXPECT_EQ(g_graphics[KIND_TITLE_PICTURE].frames[0], -1);
  }
  change_scene(SCENE_STAGE21);
  EXPECT_EQ(graphic_frame(KIND_BOSS19_CHAIN_B, 62), -1);
  // This height is written without reading the file, so it survives broken data while sizes read
  // from sheets stay 0.
  EXPECT_EQ(g_graphics[KIND_GROUND_OBSTACLE_B].height, 1880);  // set, not read
  EXPECT_EQ(g_graphics[KIND_BULLET_SMALL_A].box_right, 0);
  // No broken file produced an image.
  EXPECT_EQ(kit_image_count(), 0);
  std::error_code ec;
  // The error_code overload keeps a failed cleanup from throwing.
  fs::remove_all(dir, ec);
}

// Glyph texts and sprites from the generated sheets, drawn headless through
// the draw queue: the letters have their shapes, black is see-through.
TEST(SceneScreenshot, GlyphTextAndSpritesFromTheSheets) {
  Harness h;
  ASSERT_EQ(h.start(), 0);
  // One frame is enough for the logo scene to load its sheets.
  h.run_frames(1);  // the logo's first frame loads its scene
  ASSERT_EQ(g_current_scene, SCENE_LOGO);
  clear_draw_queue();
  KitClearDrawTarget();
  const uint32_t background = 0xff204060u;
  // Positions and sizes are given in eighths of a screen pixel, so 320 * 8 by 240 * 8 covers the
  // whole 320x240 target with the opaque background.
  queue_box(10, 0, 0, 320 * 8, 240 * 8, static_cast<int>(background), 1, -1, 1);
  struct Text {
    const char* text;
    int font, x, y, step, scale;
  } texts[] = {{"AB19", 0, 10, 10, 7, 1}, {"ZX?", 3, 10, 30, 7, 1}, {"KEY", 6, 60, 10, 18, 3}};
  for (const Text& t : texts)
    for (int i = 0; t.text[i]; ++i)
      queue_sprite(100, (t.x + i * t.step) * 8, t.y * 8, g_font_glyphs[t.font][glyph_code_of(t.text[i])], 1, 0, -1, 1);
  int spark = g_graphics[KIND_SPARK].frames[2];
  int hud = g_graphics[KIND_HUD].frames[1];
  queue_sprite(100, 150 * 8, 100 * 8, spark, 1, 0, -1, 1);
  queue_sprite(100, 250 * 8, 200 * 8, hud, 0, 0, -1, 1);
  flush_draw_queue();

  // The 7x9 glyphs: the 5x7 letter one pixel in, in the font's colour;
  // where neither the letter nor its drop shadow lies, the background.
  const uint32_t colours[2] = {0xff000000u | rgb(250, 250, 250), 0xff000000u | rgb(255, 120, 150)};
  for (int t = 0; t < 2; ++t)
    for (int i = 0; texts[t].text[i]; ++i) {
      const uint8_t* rows = glyph_pattern(glyph_code_of(texts[t].text[i]));
      // Bit 4 - c of a row lights column c, so bit 4 is the leftmost column. Indexes outside the
      // 5x7 pattern read as unlit, which lets the shadow test below look up-left from the edges.
      auto bit = [&](int r, int c) { return r >= 0 && c >= 0 && r < 7 && c < 5 && (rows[r] >> (4 - c)) & 1; };
      // The letter sits one pixel inside its 7-wide cell: "B" at index 1 of the first text starts
      // at x 10 + 7 + 1 = 18.
      int ox = texts[t].x + i * 7 + 1, oy = texts[t].y + 1;
      for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 5; ++c) {
          uint32_t p = h.pixel(ox + c, oy + r);
          if (bit(r, c)) EXPECT_EQ(p, colours[t]) << texts[t].text[i] << " row " << r << " col " << c;
          else if (!bit(r - 1, c - 1)) EXPECT_EQ(p, background) << texts[t].text[i] << " row " << r << " col " << c;
        }
    }
  // The big font: the letter three times its size; "K" has its stem down
  // the left and a gap in the top middle.
  for (int y = 10; y < 31; ++y) EXPECT_NE(h.pixel(60, y), background) << y;
  EXPECT_EQ(h.pixel(66, 11), background);
  EXPECT_NE(h.pixel(72, 11), background);

  // Sprites: opaque pixels as on the sheet, black ones see-through.
  SDL_Rect cell;
  SDL_Surface* sheet = kit_image_surface(spark, &cell);
  ASSERT_NE(sheet, nullptr);
  auto sheet_pixel = [&](SDL_Surface* s, const SDL_Rect& r, int x, int y) {
    return static_cast<const uint32_t*>(s->pixels)[(r.y + y) * (s->pitch / 4) + r.x + x];
  };
  // The spark's top-left sheet pixel is black, so the screen there shows the background. Its pixel
  // at (31, 30) is opaque and appears unchanged at (150 + 31, 100 + 30).
  EXPECT_EQ(sheet_pixel(sheet, cell, 0, 0), 0xff000000u);
  EXPECT_EQ(h.pixel(150, 100), background);
  EXPECT_NE(sheet_pixel(sheet, cell, 31, 30), 0xff000000u);
  EXPECT_EQ(h.pixel(181, 130), sheet_pixel(sheet, cell, 31, 30));
  SDL_Surface* hud_sheet = kit_image_surface(hud, &cell);
  // Samples a diagonal of the 42x12 HUD cell: k up to 11 gives x up to 33 and y up to 11, all
  // inside the cell.
  for (int k = 0; k < 12; ++k) EXPECT_EQ(h.pixel(250 + 3 * k, 200 + k), sheet_pixel(hud_sheet, cell, 3 * k, k)) << k;
}

}  // namespace
