/*
 * Plays the ending roll of stage 99 one call at a time. spawn_stage99_event maps a call number
 * through the variant to an entry with ending_entry_of_call, then does one of three things: it
 * ends the roll, runs a cast entry, or runs a text entry. A cast entry overwrites the shared
 * g_graphics slot of its member type with cells cut from a stage sheet. It then creates one object
 * of that type on the text-line motion pattern, plus a caption line. A text entry starts up to two
 * glyph lines from kTexts, each with optional small rows under its big row.
 */
#include "stages/ending_roll.h"

#include <cstring>

#include "frame/game_state.h"
#include "frame/graphics.h"
#include "kit/kit.h"
#include "objects/object.h"
#include "stages/stage_events.h"
#include "stages/text_lines.h"

namespace {

// Small rows sit 25 and 36.25 pixels below their line's big row.
constexpr int kSmallRowA = 200;
constexpr int kSmallRowB = 290;

// One glyph line of a text entry; step is handed to start_text_line to pick the line. A second
// line written as {} leaves big null, so run_text_entry skips it.
struct TextLine {
  int step;
  const char* big;      // nullptr: no such line
  const char* small_a;  // small rows on the same line, or nullptr
  const char* small_b;
};
// An entry number as matched by find_text, with at most two lines started in array order.
struct TextEntry {
  int entry;
  TextLine lines[2];
};

// The roll's texts. A space is a word gap.
const TextEntry kTexts[] = {
    {0, {{LINE_MIDDLE, "JOURNEY DONE.", nullptr, nullptr}, {}}},
    {1,
     {{LINE_TOP, "THANK YOU!", nullptr, nullptr},
      {LINE_MIDDLE, "FOR PLAYING!!!", "(FROM ALL THE CREATORS)", "(MORE FLIGHTS REMAIN)"}}},
    {2, {{LINE_MIDDLE, "STAFF", nullptr, nullptr}, {}}},
    {3, {{LINE_TOP, "PROGRAM", nullptr, nullptr}, {LINE_MIDDLE, "ORIN", nullptr, nullptr}}},
    {4, {{LINE_TOP, "SPRITE DESIGN", nullptr, nullptr}, {LINE_MIDDLE, "TALVERINE", nullptr, nullptr}}},
    {5, {{LINE_TOP, "SOUNDS.", nullptr, nullptr}, {LINE_MIDDLE, "IRKA", nullptr, nullptr}}},
    {6, {{LINE_TOP, "STAGE PLANNERS", nullptr, nullptr}, {LINE_MIDDLE, "BRIMWATER", nullptr, nullptr}}},
    {7, {{LINE_TOP, "TEST CREW", nullptr, nullptr}, {LINE_MIDDLE, "EVERYONE!", nullptr, nullptr}}},
    // The only long hold: the upper line stays while the lower one changes.
    {8, {{LINE_TOP_LONG, "SPECIAL THANKS", nullptr, nullptr}, {LINE_MIDDLE, "EACH PILOT", nullptr, nullptr}}},
    {9, {{LINE_MIDDLE, "ALL THOSE FACES.", nullptr, nullptr}, {}}},
    {10, {{LINE_MIDDLE, "CAST", nullptr, nullptr}, {}}},
    {63, {{LINE_MIDDLE, "AND YOU", nullptr, nullptr}, {}}},
    {64, {{LINE_TOP, "THANKS AGAIN", nullptr, nullptr}, {LINE_MIDDLE, "END", nullptr, nullptr}}},
};

// Cast entries whose sheets belong to the second stage set, in call order;
// variant 1 steps over each of them.
constexpr int kSecondSetEntries[] = {30, 31, 34, 37, 43, 44, 45, 47, 50, 51, 54};
// Variants 2 and 3 jump from the tenth call to the last text.
constexpr int kShortRollTexts = 10;
// With the jump, call 9 still plays entry 9, call 10 plays entry 64 (10 + 54) and call 11 plays
// entry 65, the end. So the short variants play texts 0 to 9, the closing text, then finish.
constexpr int kShortRollJump = 54;

// Each line that has a big row is started, and its big text is spawned first. Any small rows
// follow on the same line at their fixed offsets below it.
void run_text_entry(const TextEntry& t) {
  for (const TextLine& l : t.lines) {
    if (l.big == nullptr) continue;
    const int line = start_text_line(l.step);
    if (line < 0) continue;  // lost with its letters; the entry goes on
    spawn_big_text(line, l.big);
    if (l.small_a != nullptr) spawn_small_text(line, l.small_a, kSmallRowA);
    if (l.small_b != nullptr) spawn_small_text(line, l.small_b, kSmallRowB);
  }
}

// A linear search of kTexts. Cast entries, the end entry and -1 have no text, so these get
// nullptr.
const TextEntry* find_text(int entry) {
  for (const TextEntry& t : kTexts)
    if (t.entry == entry) return &t;
  return nullptr;
}

// A new sub-image of the loaded sheet covering the given cell, in sheet pixels.
int cut(int sheet, const CastCell& c) { return KitCreateSubImage(c.x, c.y, c.w, c.h, sheet); }

// Only the height is wanted; w is passed because the size call fills both.
int pixel_height(int image) {
  int w = 0, h = 0;
  KitGetImageSize(image, &w, &h);
  return h;
}

}  // namespace

// The cast, entries 11 to 62. Captions have no gaps: as many cells as letters.
const CastEntry g_cast_entries[CAST_COUNT] = {
    {123, "image\\QK_STAGE02.bmp", 82, 62, 2, {{0, 558}, {0, 621}}, {0, 684, 82, 25}, {}, 0, 0, 0, "DARTER"},
    {123, "image\\QK_STAGE02.bmp", 82, 77, 2, {{83, 558}, {83, 636}}, {0, 684, 82, 25}, {}, 0, 0, 0, "HORNET"},
    {123, "image\\QK_STAGE04.bmp", 68, 77, 4, {{0, 468}, {69, 468}, {166, 600}, {166, 678}}, {166, 756, 68, 21}, {}, 0, 0, 0, "WARDEN"},
    {121, "image\\QK_STAGE01.bmp", 58, 63, 2, {{236, 437}, {295, 437}}, {357, 487, 58, 16}, {}, 0, 0, 0, "SPINDLER"},
    {125, "image\\QK_STAGE03.bmp", 109, 109, 1, {{0, 333}}, {0, 443, 109, 24}, {}, 0, 0, 0, "GLOBULE"},
    {125, "image\\QK_STAGE12.bmp", 102, 102, 2, {{237, 543}, {237, 646}}, {237, 749, 102, 28}, {}, 0, 0, 0, "BLOATER"},
    {120, "image\\QK_STAGE03.bmp", 71, 38, 4, {{322, 0}, {322, 41}, {322, 82}, {322, 123}}, {322, 164, 71, 15}, {}, 0, 0, 0, "MITE"},
    {120, "image\\QK_STAGE11.bmp", 81, 46, 4, {{321, 0}, {321, 47}, {321, 94}, {321, 141}}, {322, 188, 81, 19}, {}, 0, 0, 0, "GNAT"},
    {120, "image\\QK_STAGE09.bmp", 120, 120, 8,
     {{513, 0}, {513, 121}, {513, 242}, {513, 363}, {513, 484}, {513, 605}, {513, 726}, {513, 847}},
     {513, 968, 120, 27}, {}, 0, 8, 2, "STORMWHEELS"},
    {124, "image\\QK_STAGE10.bmp", 82, 77, 2, {{83, 558}, {83, 636}}, {0, 684, 82, 25}, {138, 480, 82, 77}, 0, 0, 0, "SHELLY"},
    {127, "image\\QK_STAGE11.bmp", 102, 92, 2, {{0, 438}, {103, 438}}, {0, 531, 102, 26}, {}, 0, 0, 0, "IRONSHELL.TITAN"},
    {120, "image\\QK_STAGE15.bmp", 86, 72, 4, {{158, 951}, {246, 951}, {334, 951}, {422, 951}}, {69, 994, 86, 29}, {}, 0, 4, 4, "FLUTTERWING"},
    {120, "image\\QK_STAGE05.bmp", 84, 84, 6, {{166, 333}, {166, 418}, {166, 503}, {251, 436}, {166, 503}, {166, 418}},
     {251, 521, 84, 16}, {}, 0, 6, 4, "SPIRALEYE"},
    {120, "image\\QK_STAGE01.bmp", 58, 63, 4, {{45, 655}, {45, 719}, {45, 783}, {45, 847}}, {357, 487, 58, 16}, {}, 0, 0, 0, "FLICK"},
    {122, "image\\QK_STAGE01.bmp", 58, 63, 4, {{0, 437}, {59, 437}, {118, 437}, {177, 437}}, {357, 487, 58, 16}, {}, 0, 0, 0, "ORBWEAVER"},
    {122, "image\\QK_STAGE16.bmp", 71, 92, 4, {{224, 750}, {296, 750}, {224, 843}, {296, 843}}, {440, 574, 71, 25}, {}, 0, 0, 0, "STILTWALK"},
    {123, "image\\QK_STAGE16_2.bmp", 82, 62, 2, {{0, 558}, {0, 621}}, {0, 684, 82, 25}, {166, 621, 82, 62}, 0, 0, 0, "TWIN.DARTERS"},
    {122, "image\\QK_STAGE07.bmp", 45, 45, 2, {{286, 951}, {334, 951}}, {418, 780, 45, 22}, {}, 0, 2, 4, "SMALL.SPINNER"},
    {122, "image\\QK_STAGE07.bmp", 45, 45, 2, {{382, 951}, {430, 951}}, {418, 780, 45, 22}, {}, 0, 2, 4, "BIG.SPINNER"},
    {220, "image2\\QK_STAGE25.bmp", 104, 104, 3, {{0, 333}, {0, 438}, {0, 543}}, {0, 648, 104, 34}, {}, 0, 0, 0, "SENTRY"},
    {123, "image2\\QK_STAGE27.bmp", 112, 112, 6, {{512, 911}, {625, 911}, {738, 911}, {851, 911}, {738, 911}, {625, 911}},
     {512, 869, 112, 41}, {}, 0, 6, 4, "GRANDWING"},
    {134, "image\\QK_STAGE03.bmp", 54, 72, 8,
     {{286, 602}, {343, 602}, {400, 602}, {457, 602}, {286, 677}, {343, 677}, {400, 677}, {457, 677}},
     {229, 1002, 54, 21}, {}, 0, 0, 0, "IRON.SENTINEL"},
    {134, "image\\QK_STAGE05.bmp", 54, 72, 4, {{286, 951}, {343, 951}, {400, 951}, {457, 951}}, {418, 805, 54, 21}, {}, 0, 0, 0, "EMBER.KEEPER"},
    {134, "image2\\QK_STAGE21.bmp", 54, 72, 4, {{513, 732}, {568, 732}, {623, 732}, {678, 732}}, {229, 1002, 54, 21}, {}, 0, 0, 0, "FROST.LADY"},
    {134, "image\\QK_STAGE10.bmp", 54, 72, 4, {{286, 951}, {343, 951}, {400, 951}, {457, 951}}, {418, 805, 54, 21}, {}, 0, 0, 0, "STORMCHILD"},
    {134, "image\\QK_STAGE11.bmp", 54, 72, 4, {{1, 951}, {58, 951}, {115, 951}, {172, 951}}, {418, 805, 54, 21}, {}, 0, 0, 0, "KEEPER.OF.THE.WAY"},
    {134, "image2\\QK_STAGE25.bmp", 204, 117, 4, {{1844, 333}, {1844, 451}, {1844, 569}, {1844, 687}}, {1844, 805, 204, 50}, {}, 0, 0, 0, "OWL"},
    {134, "image\\QK_STAGE02.bmp", 54, 72, 4, {{286, 951}, {343, 951}, {400, 951}, {457, 951}}, {229, 1002, 54, 21}, {71, 876, 155, 147}, 60, 0, 0, "RAVEN"},
    {134, "image\\QK_STAGE03.bmp", 54, 72, 4, {{286, 876}, {343, 876}, {400, 876}, {457, 876}}, {229, 1002, 54, 21}, {}, 70, 0, 0, "HERON"},
    {134, "image\\QK_STAGE04.bmp", 54, 72, 4, {{286, 876}, {343, 876}, {400, 876}, {457, 876}}, {418, 805, 54, 21}, {}, 80, 0, 0, "MOTH.DANCER"},
    {134, "image\\QK_STAGE05.bmp", 54, 72, 4, {{286, 876}, {343, 876}, {400, 876}, {457, 876}}, {418, 805, 54, 21}, {}, 60, 0, 0, "THE.LANTERN.BEARERS"},
    {134, "image\\QK_STAGE07.bmp", 54, 72, 4, {{286, 876}, {343, 876}, {400, 876}, {457, 876}}, {418, 805, 54, 21}, {}, 70, 0, 0, "WANDERING.SCRIBE"},
    {134, "image2\\QK_STAGE21.bmp", 54, 72, 4, {{513, 805}, {568, 805}, {623, 805}, {678, 805}}, {418, 805, 54, 21}, {}, 80, 0, 0, "GARDENER.OF.BONES"},
    {134, "image2\\QK_STAGE21.bmp", 54, 72, 4, {{513, 878}, {568, 878}, {623, 878}, {678, 878}}, {418, 805, 54, 21}, {}, 60, 0, 0, "MISTRESS.OF.GLASS"},
    {134, "image2\\QK_STAGE21.bmp", 54, 72, 4, {{513, 951}, {568, 951}, {623, 951}, {678, 951}}, {418, 805, 54, 21}, {}, 70, 0, 0, "WARDEN.OF.THE.SUN"},
    {134, "image\\QK_STAGE08.bmp", 93, 72, 4, {{512, 730}, {512, 803}, {512, 876}, {512, 949}}, {418, 805, 54, 21}, {}, 80, 4, 4, "RED.SWORDSMAN"},
    {134, "image2\\QK_STAGE22.bmp", 54, 72, 4, {{286, 876}, {343, 876}, {400, 876}, {457, 876}}, {229, 1002, 54, 21}, {}, 60, 0, 0, "SILVER.ARCHERS"},
    {134, "image\\QK_STAGE09.bmp", 54, 72, 4, {{286, 876}, {343, 876}, {400, 876}, {457, 876}}, {418, 805, 54, 21}, {}, 70, 0, 0, "NIGHT.WATCHER"},
    {134, "image\\QK_STAGE10.bmp", 54, 72, 4, {{286, 876}, {343, 876}, {400, 876}, {457, 876}}, {418, 805, 54, 21}, {}, 80, 0, 0, "CLOCKWORK.MAID"},
    {134, "image2\\QK_STAGE23.bmp", 54, 80, 4, {{513, 869}, {570, 869}, {627, 869}, {684, 869}}, {229, 1002, 54, 21}, {}, 60, 0, 0, "QUIET.HERMIT"},
    // Sets its frame count only and keeps the type's period.
    {134, "image2\\QK_STAGE24.bmp", 54, 74, 8,
     {{513, 874}, {684, 949}, {627, 949}, {570, 949}, {513, 949}, {684, 874}, {627, 874}, {570, 874}},
     {229, 1002, 54, 21}, {}, 70, 8, 0, "MIRROR.SISTER"},
    // Cuts eight frames, but the type animates the first four only.
    {134, "image\\QK_STAGE11.bmp", 54, 72, 8,
     {{286, 876}, {343, 876}, {400, 876}, {457, 876}, {286, 951}, {343, 951}, {400, 951}, {457, 951}},
     {418, 805, 54, 21}, {}, 80, 0, 0, "LOST.NAVIGATOR"},
    {134, "image\\QK_STAGE12.bmp", 54, 72, 4, {{286, 951}, {343, 951}, {400, 951}, {457, 951}}, {418, 805, 54, 21}, {}, 60, 0, 0, "GREY.MAGPIES"},
    {134, "image2\\QK_STAGE25.bmp", 63, 78, 4, {{1502, 39}, {1566, 39}, {1630, 39}, {1694, 39}}, {1694, 17, 63, 21}, {}, 70, 0, 0, "ANCIENT.GOLEM"},
    {134, "image\\QK_STAGE14.bmp", 54, 72, 4, {{286, 876}, {343, 876}, {400, 876}, {457, 876}}, {418, 805, 54, 21}, {}, 80, 0, 0, "KING.OF.THE.HILL"},
    {134, "image\\QK_STAGE15.bmp", 54, 72, 4, {{286, 876}, {343, 876}, {400, 876}, {457, 876}}, {418, 805, 54, 21}, {}, 60, 0, 0, "THUNDER.DRUMMER"},
    {134, "image\\QK_STAGE16_2.bmp", 54, 72, 7,
     {{0, 853}, {55, 853}, {110, 853}, {165, 853}, {0, 926}, {55, 926}, {110, 926}},
     {418, 805, 54, 21}, {}, 70, 0, 0, "STONE.DANCER"},
    {134, "image\\QK_STAGE16.bmp", 78, 84, 4, {{196, 939}, {275, 939}, {354, 939}, {433, 939}}, {433, 915, 78, 23}, {}, 80, 0, 0, "WINTER.HERALD"},
    {134, "image\\QK_STAGE17.bmp", 54, 72, 4, {{286, 876}, {343, 876}, {400, 876}, {457, 876}}, {418, 805, 54, 21}, {}, 60, 0, 0, "AUTUMN.HERALD"},
    {134, "image\\QK_STAGE17.bmp", 78, 72, 4, {{196, 951}, {275, 951}, {354, 951}, {433, 951}}, {385, 756, 78, 23}, {}, 70, 0, 0, "TWILIGHT.HERALD"},
    // The heroine's own vehicle, on its motion program like the others.
    {37, "image\\QK_STAGE06.bmp", 122, 72, 6,
     {{0, 879}, {123, 879}, {246, 879}, {369, 879}, {0, 952}, {123, 952}},
     {246, 952, 122, 23}, {}, 80, 0, 0, "THE.KESTREL.SLED"},
    {134, "image\\QK_STAGE18.bmp", 54, 72, 4, {{286, 876}, {343, 876}, {400, 876}, {457, 876}}, {418, 805, 54, 21}, {}, 60, 0, 0, "THE.FINAL.RIVAL"},
};

// The call number counts from 0, and the variant decides which entries are left out by shifting
// the entry number past them.
int ending_entry_of_call(int call, int variant) {
  if (call < 0 || call > ENDING_END) return -1;  // no variant plays more calls
  int entry = call;
  switch (variant) {
    case ENDING_FIRST_SET:
      // A single pass works only because the list is ascending. Call 30 becomes 31 at skipped 30,
      // then 32 at skipped 31, and nothing later matches, so it plays entry 32. Call 54 moves past
      // all 11 entries to 65, the end.
      for (int skipped : kSecondSetEntries)
        if (entry >= skipped) entry += 1;
      break;
    case ENDING_SHORT:
    case ENDING_SHORT_B:
      // Calls below 10 play their own text entry unchanged.
      if (entry >= kShortRollTexts) entry += kShortRollJump;
      break;
    default: break;  // the full roll, also for a variant nothing sets
  }
  // Shifting can run past the end: in variant 1, call 55 becomes 66 and gives -1. The same happens
  // for short-variant calls from 12 on.
  return entry <= ENDING_END ? entry : -1;
}

// Order matters here: the old images go first, then the sheet is loaded and cut. The graphic is
// sized from the new frames before the member is created. Because the graphic slot is shared,
// every object of this type draws with the new cells from then on.
void run_cast_entry(int entry) {
  if (entry < ENDING_FIRST_CAST || entry > ENDING_LAST_CAST) return;
  // Entries start at 11, so entry 11 reads g_cast_entries[0] and entry 62 reads the last of the 52
  // rows.
  const CastEntry& c = g_cast_entries[entry - ENDING_FIRST_CAST];
  // The same id is the graphic slot filled here and the object type created below.
  GraphicEntry& g = g_graphics[c.graphic];

  // The images this entry replaces; the kit ignores handles that are no
  // longer live (a scene change deleted them).
  for (int i = 0; i < c.frame_count; ++i) KitDeleteImage(g.frames[i]);
  KitDeleteImage(g.shadow);
  // The overlay is deleted and recut only when this entry has one (w above 0). Otherwise the
  // slot's overlay handle is left as it was.
  if (c.overlay.w > 0) KitDeleteImage(g.overlay);

  const int sheet = KitLoadImage(c.sheet, 0);
  for (int i = 0; i < c.frame_count; ++i)
    g.frames[i] = cut(sheet, {c.corners[i][0], c.corners[i][1], c.frame_w, c.frame_h});
  if (c.overlay.w > 0) g.overlay = cut(sheet, c.overlay);
  g.shadow = cut(sheet, c.shadow);
  // The cells share the sheet's pixels, so the sheet itself can go now
  // rather than pile up until the next scene change.
  KitDeleteImage(sheet);

  int w = 0, h = 0;
  KitGetImageSize(g.frames[0], &w, &h);
  // Sizes are kept at 8 world units per pixel: a 54 by 72 frame gives 432 by 576. They come from
  // frame 0 alone, which matches every frame because all are cut at frame_w by frame_h.
  g.width = 8 * w;
  g.height = 8 * h;
  // A 21-pixel shadow cell gives a shadow height of 168.
  g.shadow_height = 8 * pixel_height(g.shadow);
  g.anchor = 1;
  // The centre is half the world size, 216 by 288 for the 54 by 72 frame above.
  g.centre_x = g.width / 2;
  g.centre_y = g.height / 2;

  // Created at x 1280 and y -3000, at a depth 80 below the spawn depth. From there the text-line
  // pattern carries it in.
  const int member = create_object(c.graphic, 1280, -3000, g_spawn_depth - 80);
  if (member >= 0) {
    GameObject& m = g_object_pool[member];
    m.program_pattern = TEXT_LINE_PATTERN;
    // The step is stored one below entry_step with a wait of 1, the same way stage 21's
    // start_program begins a program at an entry row.
    m.program_step = c.entry_step - 1;
    m.program_wait = 1;
    // A period is applied only together with a frame count. An entry with frames but period 0
    // keeps the type's period, as the mirror sister does with 8 frames.
    if (c.anim_frames > 0) {
      m.anim_frame = 0;
      m.anim_frames = c.anim_frames;
      if (c.anim_period > 0) m.anim_period = c.anim_period;
    }
  }
  // The caption line is started even when the member could not be created, and a caption whose
  // line is lost is dropped.
  const int caption = start_text_line(LINE_BOTTOM);
  if (caption >= 0) spawn_big_text(caption, c.caption);
}

// Returns 99 only for the end entry and -1 for every other call.
int spawn_stage99_event(int call, int variant) {
  const int entry = ending_entry_of_call(call, variant);
  if (entry == ENDING_END) return 99;
  if (entry >= ENDING_FIRST_CAST && entry <= ENDING_LAST_CAST) {
    run_cast_entry(entry);
    return -1;
  }
  // A call beyond the roll maps to -1, which matches no text, so it does nothing.
  if (const TextEntry* t = find_text(entry)) run_text_entry(*t);
  return -1;
}
