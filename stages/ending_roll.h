// The ending roll of stage 99: 66 entries, one every 360 frames. Text
// entries start one or two glyph-letter lines; cast entries cut one member
// of the cast out of a stage sheet, fly it in like a text line and show its
// caption below it; the last entry ends the roll.
#pragma once

constexpr int ENDING_FIRST_CAST = 11;
constexpr int ENDING_LAST_CAST = 62;
constexpr int ENDING_END = 65;

// The roll's variants: 0 plays every entry, 1 leaves out the cast members
// whose pictures live in the second stage set's sheets, 2 and 3 play a
// short roll of texts only.
enum EndingVariant { ENDING_FULL = 0, ENDING_FIRST_SET = 1, ENDING_SHORT = 2, ENDING_SHORT_B = 3 };

// The entry that call number `call` (from 0) plays in a variant; -1 for a
// call beyond the roll.
int ending_entry_of_call(int call, int variant);

// One cast member: the graphic id it fills (also the type it creates), the
// sheet, its frames, shadow and overlay, the entry step of pattern 11 it
// flies by, the animation it sets (frames 0: the type's own), and its caption.
struct CastCell {
  int x, y, w, h;
};
struct CastEntry {
  int graphic;
  const char* sheet;
  int frame_w, frame_h;
  int frame_count;
  int corners[8][2];
  CastCell shadow;
  CastCell overlay;  // w 0: none
  int entry_step;
  int anim_frames;   // 0: keeps the type's animation
  int anim_period;   // 0: keeps the type's period
  const char* caption;
};
constexpr int CAST_COUNT = ENDING_LAST_CAST - ENDING_FIRST_CAST + 1;
extern const CastEntry g_cast_entries[CAST_COUNT];

// Runs a cast entry (11..62): cuts the member's picture, creates it and its
// caption line. Other numbers do nothing.
void run_cast_entry(int entry);
