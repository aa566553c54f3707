/*
 * Paints every image the game loads and writes each one as a BMP under a folder.
 * write_stand_in_images builds each canvas through a make_* function, which calls paint_* helpers
 * that clip to one cell, clear it to 0 and draw inside it. save then turns the game path into a
 * host path and writes the file. The CAST table drives both the size and the contents of the
 * sheets used by the ending roll. The stage 21 sheet starts from its CAST cells and paints its own
 * cells over them. Each helper pairs clip_to with no_clip, so the next helper always starts
 * unclipped.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/support/image_canvas.h"
#include "tools/support/stand_in_data.h"

// The stand-in pictures: every sheet and whole image the game loads, at the
// cell positions the loaders cut. Each cell gets its own outlined shape and
// colour, animation frames differ visibly (a marker that turns, a frame
// number), shadows are dark ovals and the fonts have real letters. Black is
// left wherever the game should see through.

using namespace stand_in;

namespace {

// A cell in canvas pixels: top-left x, y and size w, h. A default Rect is all zero, and an overlay
// with w 0 counts as absent.
struct Rect {
  int x, y, w, h;
};

// Outline and shadow colours are dark but never 0, so they stay visible where 0 is left for the
// game to see through.
const Rgb OUTLINE_DARK = rgb(24, 24, 32);
const Rgb SHADOW_COLOUR = rgb(34, 34, 44);
const Rgb TEXT_SHADOW = rgb(40, 40, 48);
const Rgb WHITE = rgb(250, 250, 250);

// paint_sprite draws each body shape; shape_of maps a cast graphic onto the first four, and
// SHAPE_RING is only ever asked for by name.
enum Shape { SHAPE_OVAL, SHAPE_DIAMOND, SHAPE_BOX, SHAPE_FIGURE, SHAPE_RING };

// A sprite cell: an outlined body in the graphic's colour, a marker that
// turns with the frame, the label and the frame number where they fit.
void paint_sprite(Canvas& c, Rect r, int hue, int frame, int frames, Shape shape, const std::string& label) {
  // Cells on the sheets sit one pixel apart (40-wide cells on a 41 pitch, for example), so the
  // clip keeps every stroke out of its neighbours.
  c.clip_to(r.x, r.y, r.w, r.h);
  // Clearing to 0 first leaves the corners outside the shape see-through.
  c.fill_rect(r.x, r.y, r.w, r.h, 0);
  // Odd frames of an animated cell are drawn lighter, so neighbouring frames differ; a
  // single-frame cell always uses 48.
  int light = frames > 1 && frame % 2 ? 58 : 48;
  Rgb body = hue_colour(hue, light);
  Rgb edge = hue_colour(hue, 85);
  // A one-pixel margin applies only to cells at least 6 by 6; smaller cells draw over their whole
  // area.
  int m = r.w >= 6 && r.h >= 6 ? 1 : 0;
  int x = r.x + m, y = r.y + m, w = r.w - 2 * m, h = r.h - 2 * m;
  // Band thickness is a fourteenth of the shorter inner side, at least 1. For a 40x68 cell the
  // inner area is 38x66, so t = 38 / 14 = 2.
  int t = std::max(1, std::min(w, h) / 14);
  // Each shape is drawn in three layers: a dark outline over the whole area, the edge colour inset
  // by 1, and the body inset by a further t (2t for diamonds).
  switch (shape) {
    case SHAPE_OVAL:
      c.fill_ellipse(x, y, w, h, OUTLINE_DARK);
      c.fill_ellipse(x + 1, y + 1, w - 2, h - 2, edge);
      c.fill_ellipse(x + 1 + t, y + 1 + t, w - 2 - 2 * t, h - 2 - 2 * t, body);
      break;
    case SHAPE_DIAMOND:
      c.fill_diamond(x, y, w, h, OUTLINE_DARK);
      c.fill_diamond(x + 1, y + 1, w - 2, h - 2, edge);
      c.fill_diamond(x + 1 + 2 * t, y + 1 + 2 * t, w - 2 - 4 * t, h - 2 - 4 * t, body);
      break;
    case SHAPE_BOX:
      c.fill_rect(x, y, w, h, OUTLINE_DARK);
      c.fill_rect(x + 1, y + 1, w - 2, h - 2, edge);
      c.fill_rect(x + 1 + t, y + 1 + t, w - 2 - 2 * t, h - 2 - 2 * t, body);
      break;
    case SHAPE_FIGURE: {  // a head over a winged body
      // The head is a third of the width, at least 3; with w = 38 it is 12, and the winged diamond
      // fills the height below it.
      int head = std::max(3, w / 3);
      c.fill_ellipse(x + (w - head) / 2 - 1, y, head + 2, head + 2, OUTLINE_DARK);
      c.fill_ellipse(x + (w - head) / 2, y + 1, head, head, edge);
      c.fill_diamond(x, y + head, w, h - head, OUTLINE_DARK);
      c.fill_diamond(x + 1, y + head + 1, w - 2, h - head - 2, edge);
      c.fill_diamond(x + 1 + 2 * t, y + head + 1 + 2 * t, w - 2 - 4 * t, h - head - 2 - 4 * t, body);
      break;
    }
    case SHAPE_RING:
      c.fill_ellipse(x, y, w, h, OUTLINE_DARK);
      c.fill_ellipse(x + 1, y + 1, w - 2, h - 2, edge);
      c.fill_ellipse(x + 1 + t, y + 1 + t, w - 2 - 2 * t, h - 2 - 2 * t, body);
      // The middle half is cleared back to 0, so the game sees through the ring's hole.
      c.fill_ellipse(x + w / 4, y + h / 4, w - w / 2, h - h / 2, 0);
      break;
  }
  // The turning marker appears only on animated cells whose inner area is at least 8 by 8.
  if (frames > 1 && w >= 8 && h >= 8) {
    // One full turn spread over all frames. Frame 1 of 4 gives 90 degrees; sin for x and minus cos
    // for y move the marker from above the centre at frame 0 to its right.
    double a = 2.0 * M_PI * frame / frames;
    // The marker is a square a sixth of the shorter side (at least 2), set 0.3 of that side away
    // from the cell centre.
    int size = std::max(2, std::min(w, h) / 6);
    int mx = r.x + r.w / 2 + static_cast<int>(std::sin(a) * (std::min(w, h) * 0.3)) - size / 2;
    int my = r.y + r.h / 2 - static_cast<int>(std::cos(a) * (std::min(w, h) * 0.3)) - size / 2;
    c.fill_rect(mx - 1, my - 1, size + 2, size + 2, OUTLINE_DARK);
    c.fill_rect(mx, my, size, size, rgb(255, 255, 120));
  }
  // The fit test measures the label at scale 1 plus two pixels and needs a cell 10 high; the
  // drawing box is at most 24 pixels high.
  if (!label.empty() && text_width(label, 1) + 2 <= r.w && r.h >= 10)
    draw_text_centred(c, r.x + 1, r.y + 1, r.w - 2, std::min(r.h - 2, 24), label, 2, WHITE, TEXT_SHADOW);
  // The frame number goes in the bottom-right corner, 9 pixels up, only in animated cells at least
  // 14 by 20.
  if (frames > 1 && r.w >= 14 && r.h >= 20) {
    std::string n = std::to_string(frame);
    draw_text(c, r.x + r.w - 2 - text_width(n, 1), r.y + r.h - 9, n, 1, WHITE, TEXT_SHADOW);
  }
  // Lifts the clip so the next painter may draw anywhere on the canvas.
  c.no_clip();
}

// A shadow cell is a dark oval filling its rectangle, with its corners left at 0.
void paint_shadow(Canvas& c, Rect r) {
  c.clip_to(r.x, r.y, r.w, r.h);
  c.fill_rect(r.x, r.y, r.w, r.h, 0);
  c.fill_ellipse(r.x, r.y, r.w, r.h, SHADOW_COLOUR);
  c.no_clip();
}

// Explosions and sparks: rings that grow and cool with the frame.
void paint_burst(Canvas& c, Rect r, int hue, int frame, int frames) {
  c.clip_to(r.x, r.y, r.w, r.h);
  c.fill_rect(r.x, r.y, r.w, r.h, 0);
  // The burst grows linearly with the frame: with 4 frames, frame 0 is a quarter of the cell and
  // frame 3 fills it; each side is at least 2.
  double grow = (frame + 1.0) / frames;
  int w = std::max(2, static_cast<int>(r.w * grow)), h = std::max(2, static_cast<int>(r.h * grow));
  int x = r.x + (r.w - w) / 2, y = r.y + (r.h - h) / 2;
  // Lightness falls as the frames go on: 50 + 10*(frames-frame)/frames in integer steps gives 60
  // at frame 0 and 52 at frame 3 of 4.
  c.fill_ellipse(x, y, w, h, hue_colour(hue, 50 + 10 * (frames - frame) / frames));
  c.fill_ellipse(x + w / 6, y + h / 6, w - w / 3, h - h / 3, hue_colour(hue + 30, 70));
  c.fill_ellipse(x + w / 3, y + h / 3, w - 2 * (w / 3), h - 2 * (h / 3), rgb(255, 255, 220));
  // Eight rays 45 degrees apart reach the cell edge and turn 0.3 radians per frame; the clip trims
  // their ends.
  for (int k = 0; k < 8; ++k) {
    double a = k * M_PI / 4 + frame * 0.3;
    c.line(r.x + r.w / 2, r.y + r.h / 2, r.x + r.w / 2 + static_cast<int>(std::cos(a) * r.w / 2),
           r.y + r.h / 2 + static_cast<int>(std::sin(a) * r.h / 2), hue_colour(hue + 40, 80));
  }
  c.no_clip();
}

// A labelled picture: a gradient panel with a border and a big caption.
void paint_picture(Canvas& c, Rect r, int hue, const std::string& caption, const std::string& small) {
  c.clip_to(r.x, r.y, r.w, r.h);
  // A vertical gradient: down the panel the hue shifts by up to 40 and the lightness rises from 20
  // towards 60. max(1, h) guards against a zero height.
  for (int j = 0; j < r.h; ++j)
    c.fill_rect(r.x, r.y + j, r.w, 1, hue_colour(hue + j * 40 / std::max(1, r.h), 20 + 40 * j / std::max(1, r.h)));
  c.frame_rect(r.x, r.y, r.w, r.h, hue_colour(hue, 85));
  c.frame_rect(r.x + 2, r.y + 2, r.w - 4, r.h - 4, hue_colour(hue + 180, 70));
  // Without a small line the caption has the whole height; otherwise it takes the top two thirds,
  // and the small line fills the rest, starting 8 pixels higher.
  int caption_h = small.empty() ? r.h : r.h * 2 / 3;
  draw_text_centred(c, r.x + 4, r.y + 4, r.w - 8, caption_h - 8, caption, 6, WHITE, TEXT_SHADOW);
  if (!small.empty())
    draw_text_centred(c, r.x + 4, r.y + caption_h - 8, r.w - 8, r.h - caption_h, small, 2, hue_colour(hue + 60, 85),
                      TEXT_SHADOW);
  c.no_clip();
}

// ------------------------------------------------------------------ fonts

// Six colours of the 7x9 font.
const Rgb SMALL_FONT_COLOURS[6] = {rgb(250, 250, 250), rgb(255, 230, 80), rgb(110, 220, 255),
                                   rgb(255, 120, 150), rgb(130, 240, 120), rgb(255, 160, 60)};

// A 7x9 cell with the glyph at scale 1, set one pixel in, with its shadow.
void paint_small_glyph(Canvas& c, int x, int y, int code, Rgb colour) {
  c.clip_to(x, y, 7, 9);
  c.fill_rect(x, y, 7, 9, 0);
  draw_glyph(c, x + 1, y + 1, code, 1, 1, colour, TEXT_SHADOW);
  c.no_clip();
}

// 16x21 cells: the letter three times its size, light at the top.
void paint_big_glyph(Canvas& c, int x, int y, int code, int hue) {
  // The 16x21 cell is the 5x7 pattern at scale 3 plus one column for the shadow.
  c.clip_to(x, y, 16, 21);
  c.fill_rect(x, y, 16, 21, 0);
  // The shadow copy is drawn first, one pixel right, so the coloured letter lands on top of it.
  draw_glyph(c, x + 1, y, code, 3, 3, TEXT_SHADOW);
  draw_glyph(c, x, y, code, 3, 3, hue_colour(hue, 80));
  // Rows 4 to 6 are repainted darker in 3x3 blocks; bit 4-col reads the pattern's columns from
  // left to right.
  const uint8_t* rows = glyph_pattern(code);
  for (int row = 4; row < 7; ++row)  // a darker lower part
    for (int col = 0; col < 5; ++col)
      if (rows[row] & (1 << (4 - col))) c.fill_rect(x + col * 3, y + row * 3, 3, 3, hue_colour(hue, 55));
  c.no_clip();
}

// 11x15 cells: the letter at twice its size with a drop shadow.
void paint_medium_glyph(Canvas& c, int x, int y, int code, Rgb colour) {
  // An 11x15 cell with the letter at scale 2, its shadow drawn by the same call.
  c.clip_to(x, y, 11, 15);
  c.fill_rect(x, y, 11, 15, 0);
  draw_glyph(c, x, y, code, 2, 2, colour, TEXT_SHADOW);
  c.no_clip();
}

void paint_fonts(Canvas& c) {
  // Six colour rows of 58 glyphs at y 969 + 9f, packed 7 pixels apart with no gap.
  for (int f = 0; f < 6; ++f)
    for (int g = 0; g < 58; ++g) paint_small_glyph(c, 7 * g, 969 + 9 * f, g, SMALL_FONT_COLOURS[f]);
  // Big glyphs 0 to 38 go in 13 columns on an 18x23 pitch from (1, 794); glyphs 39 and 42 are
  // placed on their own afterwards.
  for (int g = 0; g <= 38; ++g) paint_big_glyph(c, 1 + 18 * (g % 13), 794 + 23 * (g / 13), g, 200);
  paint_big_glyph(c, 275, 794, 39, 200);
  paint_big_glyph(c, 362, 793, 42, 200);
  // The second big font; its "+" is read from the cell of ":".
  for (int g = 1; g <= 40; ++g) paint_big_glyph(c, 834 + 18 * ((g - 1) % 10), 60 + 23 * ((g - 1) / 10), g, 45);
  // 48 medium glyphs, 16 to a row, in two colour copies; the second copy starts 48 pixels lower,
  // just past the first copy's last row (151 + 32 + 15 = 198).
  for (int g = 0; g <= 47; ++g) {
    paint_medium_glyph(c, 833 + 12 * (g % 16), 151 + 16 * (g / 16), g, rgb(170, 255, 190));
    paint_medium_glyph(c, 833 + 12 * (g % 16), 199 + 16 * (g / 16), g, rgb(255, 170, 200));
  }
}

// ------------------------------------------------------------ the scenery

// A floor row: a gradient from the far rows (dark) to the near ones, with
// stripes across so that the scrolling shows.
void paint_floor_strips(Canvas& c) {
  // Two strips of 220 rows each: hue 100 in rows 0 to 219 and hue 215 in rows 220 to 439, covering
  // the top-left 512x440 of the sheet.
  for (int set = 0; set < 2; ++set)
    for (int row = 0; row < 220; ++row) {
      int y = set * 220 + row;
      // Lightness climbs from 18 in the first row to 50 in row 219, and 32-pixel columns alternate
      // +4.
      int light = 18 + row * 32 / 219;
      for (int x = 0; x < 512; ++x) {
        int hue = set == 0 ? 100 : 215;
        int l = light + ((x / 32) % 2 ? 4 : 0);
        c.set(x, y, hue_colour(hue, l));
      }
    }
}

// The sky fills the top-left 320x240 with a gradient, six clouds and a small caption; two hill
// bands sit below it.
void paint_horizon(Canvas& c, int hue, const std::string& caption) {
  Rect band{0, 0, 320, 240};
  for (int j = 0; j < band.h; ++j) c.fill_rect(0, j, 320, 1, hue_colour(hue, 25 + j * 40 / 240));
  for (int k = 0; k < 6; ++k) c.fill_ellipse(20 + 50 * k, 30 + 17 * (k % 3), 40, 14, hue_colour(hue, 85));
  draw_text(c, 4, 4, caption, 1, hue_colour(hue, 85), TEXT_SHADOW);  // small: it is the backdrop
  // Two bands of hills over black: the game sees the sky through them.
  const Rect panels[2] = {{0, 243, 512, 46}, {0, 292, 512, 40}};
  for (int p = 0; p < 2; ++p) {
    Rect r = panels[p];
    // Each band is cleared to 0, and only the part below the ridge line is painted.
    c.fill_rect(r.x, r.y, r.w, r.h, 0);
    for (int x = 0; x < r.w; ++x) {
      // The ridge height in each column comes from two sine waves. For p = 0 and x = 0 it is 46 *
      // 0.45 = 20.7, so top = 20.
      int top = static_cast<int>(r.h * 0.45 + std::sin(x * (p ? 0.05 : 0.03)) * r.h * 0.3 +
                                 std::sin(x * 0.11) * r.h * 0.1);
      // Clamping leaves at least one row of 0 above the ridge and at least one painted row below
      // it.
      top = std::clamp(top, 1, r.h - 1);
      c.set(r.x + x, r.y + top, OUTLINE_DARK);
      for (int y = top + 1; y < r.h; ++y) c.set(r.x + x, r.y + y, hue_colour(hue + 60 + 40 * p, 30 + 10 * p + (y - top) * 15 / r.h));
    }
  }
}

// ----------------------------------------------------------- the sheets

bool save(const std::string& dir, const std::string& game_path, const Canvas& c) {
  // Game paths use backslashes; they are turned into slashes so std::filesystem joins them onto
  // dir on the host.
  std::string local = game_path;
  for (char& ch : local)
    if (ch == '\\') ch = '/';
  std::filesystem::path path = std::filesystem::path(dir) / local;
  std::error_code ec;
  // Missing folders are created first; on failure nothing is written and save returns false after
  // the message.
  std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) {
    std::fprintf(stderr, "make-data: cannot create %s: %s\n", path.parent_path().c_str(), ec.message().c_str());
    return false;
  }
  return write_bmp(path.string(), c);
}

// 44 player cells of 40x68 on a 41x69 pitch. Cells 0 to 39 form ten columns of four frames from y
// 441; cells 40 to 43 form one row at y 717. For example, i = 13 gives x 123, y 510, frame 1.
void paint_player_frames(Canvas& c, int hue) {
  for (int i = 0; i < 44; ++i) {
    int x = i < 40 ? 41 * (i / 4) : 41 * (i - 40);
    int y = i < 40 ? 441 + 69 * (i % 4) : 717;
    // The hue steps by 8 for each group of four frames.
    paint_sprite(c, {x, y, 40, 68}, hue + 8 * (i / 4), i % 4, 4, SHAPE_FIGURE, "");
  }
}

Canvas make_system_sheet() {
  // Cells are painted in order onto one 1024x1024 canvas, so any later cell covers an earlier one
  // at the same spot.
  Canvas c(1024, 1024);
  paint_floor_strips(c);
  // Common set.
  paint_picture(c, {0, 863, 220, 103}, 210, "COMET", "KESTREL ZX");
  paint_sprite(c, {442, 1012, 27, 12}, 50, 0, 1, SHAPE_BOX, "HI");
  paint_sprite(c, {470, 1012, 42, 12}, 50, 0, 1, SHAPE_BOX, "SCORE");
  paint_sprite(c, {407, 1005, 8, 19}, 330, 0, 1, SHAPE_DIAMOND, "");
  paint_sprite(c, {416, 1014, 7, 10}, 330, 0, 1, SHAPE_DIAMOND, "");
  for (int i = 0; i < 4; ++i) paint_burst(c, {414, 455 + 64 * i, 61, 61}, 55, i, 4);
  for (int i = 0; i < 4; ++i) paint_burst(c, {413, 710 + 64 * i, 99, 63}, 20, i, 4);
  for (int i = 0; i < 4; ++i) paint_burst(c, {513 + 124 * i, 344, 123, 240}, 10, i, 4);
  // This column runs its frames backwards (3 - i), so the burst shrinks down the column.
  for (int i = 0; i < 4; ++i) paint_burst(c, {953, 736 + 72 * i, 71, 71}, 280, 3 - i, 4);
  paint_player_frames(c, 190);
  paint_shadow(c, {235, 796, 40, 16});
  paint_sprite(c, {410, 441, 59, 12}, 0, 0, 1, SHAPE_BOX, "");
  for (int i = 0; i < 4; ++i) paint_sprite(c, {295, 793 + 35 * i, 65, 32}, 170, i, 4, SHAPE_OVAL, "SHOT");
  paint_shadow(c, {295, 933, 65, 19});
  paint_fonts(c);
  // The items of the stage tally: three kinds, a spare, and the two marks.
  const char* const items[4] = {"P", "S", "B", "E"};
  for (int i = 0; i < 4; ++i) paint_sprite(c, {520 + 49 * i, 590, 48, 48}, 40 + 90 * i, 0, 1, SHAPE_DIAMOND, items[i]);
  // Cells 4 and 5 are drawn by hand rather than with paint_sprite.
  for (int i = 4; i < 6; ++i) {
    Rect r{520 + 49 * i, 590, 48, 48};
    c.fill_rect(r.x, r.y, r.w, r.h, 0);
    if (i == 4) {  // a cross
      for (int k = 10; k < 38; ++k) {
        c.fill_rect(r.x + k, r.y + k, 3, 3, WHITE);
        // The other diagonal mirrors the first: at k = 10 it starts at x 35, so the two strokes
        // cross at the centre.
        c.fill_rect(r.x + 47 - k - 2, r.y + k, 3, 3, WHITE);
      }
    } else {  // an equals sign
      c.fill_rect(r.x + 10, r.y + 16, 28, 5, WHITE);
      c.fill_rect(r.x + 10, r.y + 28, 28, 5, WHITE);
    }
  }
  paint_shadow(c, {520, 639, 48, 16});
  // Title set.
  paint_picture(c, {512, 0, 320, 137}, 230, "COMETKESTRELZX", "STAND-IN DATA");
  const char* const menu[5] = {"START", "STAGE SELECT", "SPELL HISTORY", "OPTIONS", "QUIT"};
  // Five menu bars 16 high on a 17-pixel pitch from y 140. Each is 200 wide, set 60 pixels in from
  // both sides of the 320-wide area, and its hue steps by 25.
  for (int i = 0; i < 5; ++i) {
    Rect r{512, 140 + 17 * i, 320, 16};
    c.fill_rect(r.x, r.y, r.w, r.h, 0);
    c.fill_rect(r.x + 60, r.y + 1, 200, 14, hue_colour(200 + 25 * i, 30));
    c.frame_rect(r.x + 60, r.y + 1, 200, 14, hue_colour(200 + 25 * i, 75));
    draw_text_centred(c, r.x + 60, r.y + 1, 200, 14, menu[i], 1, WHITE, TEXT_SHADOW);
  }
  for (int i = 0; i < 6; ++i) paint_sprite(c, {513 + 48 * i, 241, 45, 45}, 300 + 20 * i, i, 6, SHAPE_OVAL, "");
  paint_shadow(c, {513, 287, 45, 22});
  return c;
}

// One cast member of the ending roll. entry sets the label and the hue (entry * 37); graphic picks
// the shape through shape_of; sheet is the game path; w, h is the cell size; count says how many
// of the up to 8 corners are used; shadow is always painted; overlay is a ring, painted only when
// its width is positive.
struct CastCells {
  int entry;
  int graphic;
  const char* sheet;
  int w, h;
  int count;
  int corners[8][2];
  Rect shadow;
  Rect overlay;
};

// The cast of the ending roll: the cells it cuts from the stage sheets.
const CastCells CAST[] = {
    {11, 123, "image\\QK_STAGE02.bmp", 82, 62, 2, {{0, 558}, {0, 621}}, {0, 684, 82, 25}, {}},
    {12, 123, "image\\QK_STAGE02.bmp", 82, 77, 2, {{83, 558}, {83, 636}}, {0, 684, 82, 25}, {}},
    {13, 123, "image\\QK_STAGE04.bmp", 68, 77, 4, {{0, 468}, {69, 468}, {166, 600}, {166, 678}}, {166, 756, 68, 21}, {}},
    {14, 121, "image\\QK_STAGE01.bmp", 58, 63, 2, {{236, 437}, {295, 437}}, {357, 487, 58, 16}, {}},
    {15, 125, "image\\QK_STAGE03.bmp", 109, 109, 1, {{0, 333}}, {0, 443, 109, 24}, {}},
    {16, 125, "image\\QK_STAGE12.bmp", 102, 102, 2, {{237, 543}, {237, 646}}, {237, 749, 102, 28}, {}},
    {17, 120, "image\\QK_STAGE03.bmp", 71, 38, 4, {{322, 0}, {322, 41}, {322, 82}, {322, 123}}, {322, 164, 71, 15}, {}},
    {18, 120, "image\\QK_STAGE11.bmp", 81, 46, 4, {{321, 0}, {321, 47}, {321, 94}, {321, 141}}, {322, 188, 81, 19}, {}},
    {19, 120, "image\\QK_STAGE09.bmp", 120, 120, 8, {{513, 0}, {513, 121}, {513, 242}, {513, 363}, {513, 484}, {513, 605}, {513, 726}, {513, 847}}, {513, 968, 120, 27}, {}},
    {20, 124, "image\\QK_STAGE10.bmp", 82, 77, 2, {{83, 558}, {83, 636}}, {0, 684, 82, 25}, {138, 480, 82, 77}},
    {21, 127, "image\\QK_STAGE11.bmp", 102, 92, 2, {{0, 438}, {103, 438}}, {0, 531, 102, 26}, {}},
    {22, 120, "image\\QK_STAGE15.bmp", 86, 72, 4, {{158, 951}, {246, 951}, {334, 951}, {422, 951}}, {69, 994, 86, 29}, {}},
    {23, 120, "image\\QK_STAGE05.bmp", 84, 84, 6, {{166, 333}, {166, 418}, {166, 503}, {251, 436}, {166, 503}, {166, 418}}, {251, 521, 84, 16}, {}},
    {24, 120, "image\\QK_STAGE01.bmp", 58, 63, 4, {{45, 655}, {45, 719}, {45, 783}, {45, 847}}, {357, 487, 58, 16}, {}},
    {25, 122, "image\\QK_STAGE01.bmp", 58, 63, 4, {{0, 437}, {59, 437}, {118, 437}, {177, 437}}, {357, 487, 58, 16}, {}},
    {26, 122, "image\\QK_STAGE16.bmp", 71, 92, 4, {{224, 750}, {296, 750}, {224, 843}, {296, 843}}, {440, 574, 71, 25}, {}},
    {27, 123, "image\\QK_STAGE16_2.bmp", 82, 62, 2, {{0, 558}, {0, 621}}, {0, 684, 82, 25}, {166, 621, 82, 62}},
    {28, 122, "image\\QK_STAGE07.bmp", 45, 45, 2, {{286, 951}, {334, 951}}, {418, 780, 45, 22}, {}},
    {29, 122, "image\\QK_STAGE07.bmp", 45, 45, 2, {{382, 951}, {430, 951}}, {418, 780, 45, 22}, {}},
    {30, 220, "image2\\QK_STAGE25.bmp", 104, 104, 3, {{0, 333}, {0, 438}, {0, 543}}, {0, 648, 104, 34}, {}},
    {31, 123, "image2\\QK_STAGE27.bmp", 112, 112, 6, {{512, 911}, {625, 911}, {738, 911}, {851, 911}, {738, 911}, {625, 911}}, {512, 869, 112, 41}, {}},
    {32, 134, "image\\QK_STAGE03.bmp", 54, 72, 8, {{286, 602}, {343, 602}, {400, 602}, {457, 602}, {286, 677}, {343, 677}, {400, 677}, {457, 677}}, {229, 1002, 54, 21}, {}},
    {33, 134, "image\\QK_STAGE05.bmp", 54, 72, 4, {{286, 951}, {343, 951}, {400, 951}, {457, 951}}, {418, 805, 54, 21}, {}},
    {34, 134, "image2\\QK_STAGE21.bmp", 54, 72, 4, {{513, 732}, {568, 732}, {623, 732}, {678, 732}}, {229, 1002, 54, 21}, {}},
    {35, 134, "image\\QK_STAGE10.bmp", 54, 72, 4, {{286, 951}, {343, 951}, {400, 951}, {457, 951}}, {418, 805, 54, 21}, {}},
    {36, 134, "image\\QK_STAGE11.bmp", 54, 72, 4, {{1, 951}, {58, 951}, {115, 951}, {172, 951}}, {418, 805, 54, 21}, {}},
    {37, 134, "image2\\QK_STAGE25.bmp", 204, 117, 4, {{1844, 333}, {1844, 451}, {1844, 569}, {1844, 687}}, {1844, 805, 204, 50}, {}},
    {38, 134, "image\\QK_STAGE02.bmp", 54, 72, 4, {{286, 951}, {343, 951}, {400, 951}, {457, 951}}, {229, 1002, 54, 21}, {71, 876, 155, 147}},
    {39, 134, "image\\QK_STAGE03.bmp", 54, 72, 4, {{286, 876}, {343, 876}, {400, 876}, {457, 876}}, {229, 1002, 54, 21}, {}},
    {40, 134, "image\\QK_STAGE04.bmp", 54, 72, 4, {{286, 876}, {343, 876}, {400, 876}, {457, 876}}, {418, 805, 54, 21}, {}},
    {41, 134, "image\\QK_STAGE05.bmp", 54, 72, 4, {{286, 876}, {343, 876}, {400, 876}, {457, 876}}, {418, 805, 54, 21}, {}},
    {42, 134, "image\\QK_STAGE07.bmp", 54, 72, 4, {{286, 876}, {343, 876}, {400, 876}, {457, 876}}, {418, 805, 54, 21}, {}},
    {43, 134, "image2\\QK_STAGE21.bmp", 54, 72, 4, {{513, 805}, {568, 805}, {623, 805}, {678, 805}}, {418, 805, 54, 21}, {}},
    {44, 134, "image2\\QK_STAGE21.bmp", 54, 72, 4, {{513, 878}, {568, 878}, {623, 878}, {678, 878}}, {418, 805, 54, 21}, {}},
    {45, 134, "image2\\QK_STAGE21.bmp", 54, 72, 4, {{513, 951}, {568, 951}, {623, 951}, {678, 951}}, {418, 805, 54, 21}, {}},
    {46, 134, "image\\QK_STAGE08.bmp", 93, 72, 4, {{512, 730}, {512, 803}, {512, 876}, {512, 949}}, {418, 805, 54, 21}, {}},
    {47, 134, "image2\\QK_STAGE22.bmp", 54, 72, 4, {{286, 876}, {343, 876}, {400, 876}, {457, 876}}, {229, 1002, 54, 21}, {}},
    {48, 134, "image\\QK_STAGE09.bmp", 54, 72, 4, {{286, 876}, {343, 876}, {400, 876}, {457, 876}}, {418, 805, 54, 21}, {}},
    {49, 134, "image\\QK_STAGE10.bmp", 54, 72, 4, {{286, 876}, {343, 876}, {400, 876}, {457, 876}}, {418, 805, 54, 21}, {}},
    {50, 134, "image2\\QK_STAGE23.bmp", 54, 80, 4, {{513, 869}, {570, 869}, {627, 869}, {684, 869}}, {229, 1002, 54, 21}, {}},
    {51, 134, "image2\\QK_STAGE24.bmp", 54, 74, 8, {{513, 874}, {684, 949}, {627, 949}, {570, 949}, {513, 949}, {684, 874}, {627, 874}, {570, 874}}, {229, 1002, 54, 21}, {}},
    {52, 134, "image\\QK_STAGE11.bmp", 54, 72, 8, {{286, 876}, {343, 876}, {400, 876}, {457, 876}, {286, 951}, {343, 951}, {400, 951}, {457, 951}}, {418, 805, 54, 21}, {}},
    {53, 134, "image\\QK_STAGE12.bmp", 54, 72, 4, {{286, 951}, {343, 951}, {400, 951}, {457, 951}}, {418, 805, 54, 21}, {}},
    {54, 134, "image2\\QK_STAGE25.bmp", 63, 78, 4, {{1502, 39}, {1566, 39}, {1630, 39}, {1694, 39}}, {1694, 17, 63, 21}, {}},
    {55, 134, "image\\QK_STAGE14.bmp", 54, 72, 4, {{286, 876}, {343, 876}, {400, 876}, {457, 876}}, {418, 805, 54, 21}, {}},
    {56, 134, "image\\QK_STAGE15.bmp", 54, 72, 4, {{286, 876}, {343, 876}, {400, 876}, {457, 876}}, {418, 805, 54, 21}, {}},
    {57, 134, "image\\QK_STAGE16_2.bmp", 54, 72, 7, {{0, 853}, {55, 853}, {110, 853}, {165, 853}, {0, 926}, {55, 926}, {110, 926}}, {418, 805, 54, 21}, {}},
    {58, 134, "image\\QK_STAGE16.bmp", 78, 84, 4, {{196, 939}, {275, 939}, {354, 939}, {433, 939}}, {433, 915, 78, 23}, {}},
    {59, 134, "image\\QK_STAGE17.bmp", 54, 72, 4, {{286, 876}, {343, 876}, {400, 876}, {457, 876}}, {418, 805, 54, 21}, {}},
    {60, 134, "image\\QK_STAGE17.bmp", 78, 72, 4, {{196, 951}, {275, 951}, {354, 951}, {433, 951}}, {385, 756, 78, 23}, {}},
    {61, 37, "image\\QK_STAGE06.bmp", 122, 72, 6, {{0, 879}, {123, 879}, {246, 879}, {369, 879}, {0, 952}, {123, 952}}, {246, 952, 122, 23}, {}},
    {62, 134, "image\\QK_STAGE18.bmp", 54, 72, 4, {{286, 876}, {343, 876}, {400, 876}, {457, 876}}, {418, 805, 54, 21}, {}},
};

// Every fourth graphic number shares a shape: 134 % 4 = 2 gives a box, 123 % 4 = 3 a figure and 37
// % 4 = 1 a diamond.
Shape shape_of(int graphic) {
  switch (graphic % 4) {
    case 0: return SHAPE_OVAL;
    case 1: return SHAPE_DIAMOND;
    case 2: return SHAPE_BOX;
    default: return SHAPE_FIGURE;
  }
}

void paint_cast_cells(Canvas& c, const std::string& sheet) {
  for (const CastCells& cast : CAST) {
    // The sheet strings are compared in full, so only entries naming exactly this sheet are
    // painted. When two entries share a cell, such as the shadow at (418, 805), the later entry
    // simply repaints it.
    if (sheet != cast.sheet) continue;
    for (int i = 0; i < cast.count; ++i)
      paint_sprite(c, {cast.corners[i][0], cast.corners[i][1], cast.w, cast.h}, cast.entry * 37, i, cast.count,
                   shape_of(cast.graphic), "C" + std::to_string(cast.entry));
    // The overlay ring takes the opposite hue (+180), so it stands apart from the member's frames.
    if (cast.overlay.w > 0) paint_sprite(c, cast.overlay, cast.entry * 37 + 180, 0, 1, SHAPE_RING, "");
    paint_shadow(c, cast.shadow);
  }
}

// The smallest sheet that holds every cast cell of it (at least w x h).
Canvas cast_sheet(const std::string& sheet, int w, int h) {
  // Starting from the minimum w and h, the size grows to reach the right and bottom edge of every
  // frame, shadow and overlay on this sheet. For QK_STAGE09 from 64x64: entry 19's last frame
  // reaches 633x967 and its shadow 633x995, so the canvas is 633x995.
  for (const CastCells& cast : CAST) {
    if (sheet != cast.sheet) continue;
    for (int i = 0; i < cast.count; ++i) {
      w = std::max(w, cast.corners[i][0] + cast.w);
      h = std::max(h, cast.corners[i][1] + cast.h);
    }
    w = std::max(w, cast.shadow.x + cast.shadow.w);
    h = std::max(h, cast.shadow.y + cast.shadow.h);
    w = std::max(w, cast.overlay.x + cast.overlay.w);
    h = std::max(h, cast.overlay.y + cast.overlay.h);
  }
  Canvas c(w, h);
  paint_cast_cells(c, sheet);
  return c;
}

// Ring cells of 66x66 on a 67 pitch from x 848, each row labelled with its number. The frame
// number is the column out of 16, so column 16 wraps round to the same angle as column 0.
void paint_chain_cell(Canvas& c, int column, int row, int hue) {
  paint_sprite(c, {848 + 67 * column, 1 + 67 * row, 66, 66}, hue, column, 16, SHAPE_RING, "");
  draw_text(c, 848 + 67 * column + 3, 1 + 67 * row + 3, std::to_string(row), 1, WHITE, TEXT_SHADOW);
}

Canvas make_stage21_sheet() {
  // The minimum width fits the chain grid exactly: column 16 starts at 848 + 67*16 = 1920 and ends
  // at 1986. The cast cells are painted first, so the cells below replace any that share their
  // spots; the CAR row at y 732 covers entry 34's frames.
  Canvas c = cast_sheet("image2\\QK_STAGE21.bmp", 1987, 1024);
  paint_horizon(c, 260, "STAGE 21");
  paint_sprite(c, {331, 0, 71, 240}, 30, 0, 1, SHAPE_BOX, "WALL");
  paint_shadow(c, {403, 215, 71, 25});
  paint_sprite(c, {400, 622, 112, 81}, 90, 0, 1, SHAPE_BOX, "BUMP");
  paint_shadow(c, {400, 704, 112, 27});
  paint_sprite(c, {403, 114, 54, 54}, 0, 0, 1, SHAPE_OVAL, "L-A");
  paint_sprite(c, {403, 4, 54, 54}, 120, 0, 1, SHAPE_OVAL, "L-B");
  paint_sprite(c, {403, 59, 54, 54}, 240, 0, 1, SHAPE_OVAL, "L-C");
  paint_shadow(c, {458, 114, 54, 17});
  for (int i = 0; i < 24; ++i)
    paint_sprite(c, {34 + 48 * (i % 8), 780 + 48 * (i / 8), 45, 45}, 45 * (i % 8), i / 8, 3, SHAPE_OVAL, "");
  for (int i = 0; i < 8; ++i)
    paint_sprite(c, {418 + 48 * (i % 4), 828 + 48 * (i / 4), 21, 21}, 45 * i, 0, 1, SHAPE_DIAMOND, "");
  paint_shadow(c, {418, 780, 45, 22});
  for (int i = 0; i < 4; ++i) paint_sprite(c, {237 + 48 * i, 732, 45, 45}, 160 + 30 * i, i, 4, SHAPE_DIAMOND, "");
  for (int i = 0; i < 4; ++i) paint_sprite(c, {293 + 55 * i, 951, 54, 54}, 190, i, 4, SHAPE_RING, "");
  for (int i = 0; i < 2; ++i) paint_sprite(c, {0, 558 + 63 * i, 82, 62}, 20, i, 2, SHAPE_OVAL, "D");
  for (int i = 0; i < 2; ++i) paint_sprite(c, {83, 558 + 78 * i, 82, 77}, 70, i, 2, SHAPE_DIAMOND, "E");
  paint_shadow(c, {0, 684, 82, 25});
  paint_sprite(c, {166, 465, 109, 109}, 140, 0, 1, SHAPE_OVAL, "F");
  paint_shadow(c, {166, 575, 109, 24});
  const int g_cells[4][2] = {{0, 468}, {69, 468}, {166, 600}, {166, 678}};
  for (int i = 0; i < 4; ++i) paint_sprite(c, {g_cells[i][0], g_cells[i][1], 68, 77}, 110, i, 4, SHAPE_FIGURE, "G");
  paint_shadow(c, {166, 756, 68, 21});
  for (int i = 0; i < 4; ++i) paint_sprite(c, {513 + 55 * i, 732, 54, 72}, 35, i, 4, SHAPE_BOX, "CAR");
  paint_shadow(c, {418, 805, 54, 21});
  paint_sprite(c, {513, 0, 332, 332}, 280, 0, 1, SHAPE_RING, "DECORATION");
  paint_sprite(c, {370, 876, 45, 45}, 350, 0, 1, SHAPE_DIAMOND, "SP");
  paint_shadow(c, {370, 922, 45, 16});
  // Twelve boss frames, four per row, in rows going up from y 951 to 878 and 805, over the cells
  // of entries 43 to 45.
  for (int i = 0; i < 12; ++i)
    paint_sprite(c, {513 + 55 * (i % 4), 951 - 73 * (i / 4), 54, 72}, 320, i, 12, SHAPE_FIGURE, "BOSS");
  for (int i = 0; i < 3; ++i) paint_sprite(c, {1, 922 + 34 * i, 289, 33}, 60 + 30 * i, i, 3, SHAPE_BOX, "SATELLITE");
  paint_sprite(c, {733, 333, 114, 658}, 300, 0, 1, SHAPE_OVAL, "FORM");
  paint_shadow(c, {733, 992, 114, 32});
  // The chain grid: 17 columns of 15 rows, a hue per row.
  for (int row = 0; row < 15; ++row)
    for (int column = 0; column < 17; ++column) paint_chain_cell(c, column, row, row * 24);
  return c;
}

Canvas make_stage99_sheet() {
  // 332 is exactly the bottom of the second hill band (292 + 40), so the canvas holds only the
  // horizon.
  Canvas c(512, 332);
  paint_horizon(c, 30, "STAGE 99");
  return c;
}

// The names of the spell cards: one strip per boss row and spell.
Canvas make_spell_list(int first_row, int rows) {
  // Eight 161x14 strips per boss row. first_row carries the numbering on, so the second list,
  // starting at 18, names its strips from 19.
  Canvas c(161 * 8, 14 * rows);
  for (int r = 0; r < rows; ++r)
    for (int s = 0; s < 8; ++s) {
      Rect cell{161 * s, 14 * r, 161, 14};
      int row = first_row + r;
      c.fill_rect(cell.x, cell.y, cell.w, cell.h, hue_colour(row * 15 + s * 40, 22));
      c.frame_rect(cell.x, cell.y, cell.w, cell.h, hue_colour(row * 15 + s * 40, 70));
      char name[32];
      // With row 2 and s 1 this gives "SPELL CARD 03-2"; the name always fits the 32 bytes.
      std::snprintf(name, sizeof name, "SPELL CARD %02d-%d", row + 1, s + 1);
      draw_text(c, cell.x + 6, cell.y + 3, name, 1, WHITE, TEXT_SHADOW);
    }
  return c;
}

Canvas make_magic_circle(int size, int hue, const std::string& label) {
  Canvas c(size, size);
  c.fill_ellipse(0, 0, size, size, hue_colour(hue, 75));
  // Clearing inside the outer circle leaves a 3-pixel ring; the inner ring, an eighth in from the
  // edge, is 2 pixels wide.
  c.fill_ellipse(3, 3, size - 6, size - 6, 0);
  c.fill_ellipse(size / 8, size / 8, size - size / 4, size - size / 4, hue_colour(hue, 60));
  c.fill_ellipse(size / 8 + 2, size / 8 + 2, size - size / 4 - 4, size - size / 4 - 4, 0);
  for (int k = 0; k < 5; ++k) {  // a five-pointed star
    // Joining every second of five points (144 degrees apart, starting at the top) draws the star,
    // with points at 3/8 of the size from the centre.
    double a1 = -M_PI / 2 + k * 4 * M_PI / 5, a2 = a1 + 4 * M_PI / 5;
    int r = size * 3 / 8;
    c.line(size / 2 + static_cast<int>(std::cos(a1) * r), size / 2 + static_cast<int>(std::sin(a1) * r),
           size / 2 + static_cast<int>(std::cos(a2) * r), size / 2 + static_cast<int>(std::sin(a2) * r),
           hue_colour(hue + 30, 80));
  }
  draw_text_centred(c, 0, size / 2 - 8, size, 16, label, 2, WHITE, TEXT_SHADOW);
  return c;
}

Canvas make_cutin(const std::string& name) {
  Canvas c(160, 224);
  int hue = 0;
  // The hue is a base-31 hash of the name modulo 360, so every run gives each name the same
  // colour.
  for (char ch : name) hue = (hue * 31 + ch) % 360;
  // A bust: shoulders and a head, over black, with the name below.
  c.fill_ellipse(10, 120, 140, 150, OUTLINE_DARK);
  c.fill_ellipse(12, 122, 136, 146, hue_colour(hue, 45));
  c.fill_ellipse(43, 30, 74, 90, OUTLINE_DARK);
  c.fill_ellipse(45, 32, 70, 86, hue_colour(hue + 20, 78));
  c.fill_ellipse(40, 22, 80, 40, hue_colour(hue + 180, 40));
  std::string upper;
  // Only ASCII lowercase letters are raised; other bytes pass through unchanged.
  for (char ch : name) upper += static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
  c.fill_rect(0, 190, 160, 24, rgb(30, 30, 40));
  draw_text_centred(c, 2, 190, 156, 24, upper, 2, WHITE, TEXT_SHADOW);
  return c;
}

Canvas make_picture(int w, int h, int hue, const std::string& caption, const std::string& small) {
  Canvas c(w, h);
  paint_picture(c, {0, 0, w, h}, hue, caption, small);
  return c;
}

}  // namespace

bool write_stand_in_images(const std::string& dir) {
  // Each save runs before the && ok, so one failure does not skip the rest; the result is false if
  // any single save failed.
  bool ok = true;
  ok = save(dir, "image2\\QK_system.bmp", make_system_sheet()) && ok;
  ok = save(dir, "image2\\QK_title_english.bmp", make_picture(320, 240, 220, "TITLE", "ENGLISH")) && ok;
  ok = save(dir, "image2\\QK_title_alpha.bmp", make_picture(320, 240, 330, "TITLE", "ALPHA")) && ok;
  ok = save(dir, "LOGO\\logo_zpw.bmp", make_picture(320, 240, 150, "LOGO", "STAND-IN DATA")) && ok;
  for (int k = 1; k <= 4; ++k)
    ok = save(dir, "image2\\QK_magiccircle_big" + std::to_string(k) + ".bmp",
              make_magic_circle(256, 60 + 70 * k, "CIRCLE " + std::to_string(k))) && ok;
  ok = save(dir, "image2\\QK_magiccircle1w.bmp", make_magic_circle(160, 190, "RING 1")) && ok;
  ok = save(dir, "image2\\QK_magiccircle2w.bmp", make_magic_circle(160, 20, "RING 2")) && ok;
  ok = save(dir, "image\\QK_spellcardlist.bmp", make_spell_list(0, 18)) && ok;
  ok = save(dir, "image2\\QK_spellcardlist2.bmp", make_spell_list(18, 5)) && ok;
  ok = save(dir, "image2\\QK_STAGE21.bmp", make_stage21_sheet()) && ok;
  ok = save(dir, "image2\\QK_STAGE99.bmp", make_stage99_sheet()) && ok;

  // The stage sheets that only the ending roll cuts from.
  std::map<std::string, bool> sheets;
  // The map removes duplicate sheet names and orders them, so each sheet is written once.
  for (const CastCells& cast : CAST) sheets[cast.sheet] = true;
  for (const auto& [sheet, unused] : sheets) {
    // Stage 21 is saved above with its own cells painted over its cast cells; writing it here
    // would replace that file with only the cast cells.
    if (sheet == "image2\\QK_STAGE21.bmp") continue;
    ok = save(dir, sheet, cast_sheet(sheet, 64, 64)) && ok;
  }

  // The character pictures of the cut-ins and the music room.
  const char* const cutins[] = {
      "image\\QK_cutin_taveli",   "image\\QK_cutin_kestra2", "image\\QK_cutin_taveli2",
      "image\\QK_cutin_danex",    "image\\QK_cutin_vimre",   "image\\QK_cutin_sorvel",
      "image\\QK_cutin_bellamoth", "image\\QK_cutin_nerys",  "image\\QK_cutin_kaide",
      "image\\QK_cutin_sayra",    "image\\QK_cutin_miroke",  "image\\QK_cutin_pel",
      "image\\QK_cutin_torvi",    "image\\QK_cutin_orsala",  "image\\QK_cutin_caelin",
      "image\\QK_cutin_brasca",   "image\\QK_cutin_vantora", "image\\QK_cutin_kestra",
      "image\\QK_cutin_vyn",      "image\\QK_cutin_imbrel",  "image2\\QK_cutin_talise",
      "image2\\QK_cutin_vespra",  "image2\\QK_cutin_orlane", "image2\\QK_cutin_trilo1",
      "image2\\QK_cutin_trilo2",  "image2\\QK_cutin_chirra", "image2\\QK_cutin_belva",
      "image2\\QK_cutin_ovra",    "image2\\QK_cutin_dovane",
  };
  for (const char* cutin : cutins) {
    std::string path = cutin;
    // The name is everything after "cutin_": "image2\\QK_cutin_trilo1" gives "trilo1", which sets
    // the hue and the caption "TRILO1". Every path in the list contains "cutin_".
    std::string name = path.substr(path.find("cutin_") + 6);
    ok = save(dir, path + ".bmp", make_cutin(name)) && ok;
  }
  return ok;
}
