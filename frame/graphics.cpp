/*
 * Holds the graphic table, the shot graphics, the floor strips and the spell name images. The two
 * graphic tables can be cleared, copied into a private start-up snapshot and restored from it.
 * graphic_int and set_graphic_int treat an entry as 75 consecutive ints. The static_asserts pin
 * the field offsets that this indexing relies on.
 */
#include "frame/graphics.h"

#include <cstddef>
#include <cstring>
#include <type_traits>

static_assert(std::is_standard_layout_v<GraphicEntry>);
// Index 62 must land on overlay, 63 on shadow and 74 on shadow_height, so the int index and the
// named field agree.
static_assert(offsetof(GraphicEntry, overlay) == 62 * sizeof(int));
static_assert(offsetof(GraphicEntry, shadow) == 63 * sizeof(int));
static_assert(offsetof(GraphicEntry, shadow_height) == 74 * sizeof(int));

GraphicEntry g_graphics[GRAPHIC_COUNT];
GraphicEntry g_shot_graphics[SHOT_GRAPHIC_COUNT];
int g_floor_strips[FLOOR_STRIP_SETS][FLOOR_STRIP_ROWS];
int g_spell_name_images[SPELL_NAME_ROWS][SPELL_NAME_SPELLS];

namespace {
// Written only by keep_start_up_graphics. Until that runs it is all zero, so an earlier restore
// would zero the tables.
GraphicEntry g_start_up_graphics[GRAPHIC_COUNT];
GraphicEntry g_start_up_shot_graphics[SHOT_GRAPHIC_COUNT];
}  // namespace

void clear_graphics() {
  // Every frame handle becomes 0, not the -1 that graphic_frame returns for an absent image.
  std::memset(g_graphics, 0, sizeof g_graphics);
  std::memset(g_shot_graphics, 0, sizeof g_shot_graphics);
}

void keep_start_up_graphics() {
  std::memcpy(g_start_up_graphics, g_graphics, sizeof g_graphics);
  std::memcpy(g_start_up_shot_graphics, g_shot_graphics, sizeof g_shot_graphics);
}

void restore_start_up_graphics() {
  std::memcpy(g_graphics, g_start_up_graphics, sizeof g_graphics);
  std::memcpy(g_shot_graphics, g_start_up_shot_graphics, sizeof g_shot_graphics);
}

// The ints are reached through the object's bytes: indexing `frames` past 61
// would leave the array, which the language does not allow.
int graphic_int(const GraphicEntry& entry, int index) {
  // Example: index 62 copies the 4 bytes of overlay, and index 75 or -1 reads 0.
  if (index < 0 || index >= GRAPHIC_INTS) return 0;
  int value;
  std::memcpy(&value, reinterpret_cast<const unsigned char*>(&entry) + index * sizeof(int),
              sizeof value);
  return value;
}

void set_graphic_int(GraphicEntry& entry, int index, int value) {
  if (index < 0 || index >= GRAPHIC_INTS) return;
  std::memcpy(reinterpret_cast<unsigned char*>(&entry) + index * sizeof(int), &value,
              sizeof value);
}

GraphicEntry* find_graphic(int id) {
  if (id < 0 || id >= GRAPHIC_COUNT) return nullptr;
  return &g_graphics[id];
}

int graphic_frame(int id, int frame) {
  const GraphicEntry* entry = find_graphic(id);
  // Frames 62 and 63 are accepted and go through graphic_int to overlay and shadow. For example,
  // graphic_frame(34, 63) is the player graphic's shadow, and id 250 gives -1.
  if (!entry || frame < 0 || frame >= GRAPHIC_MAX_FRAMES) return -1;
  return graphic_int(*entry, frame);
}
