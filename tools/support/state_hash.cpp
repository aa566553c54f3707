/*
 * Condenses the simulated game state into one 64-bit FNV-1a hash so two runs can be compared frame
 * by frame, and lists live objects by type to print beside it. compute_state_hash feeds, in a
 * fixed order, the raw bytes of the object pool, the player object and its records, a list of int
 * globals, and the random generator's seed and draw count. Changing that order or the set of
 * fields changes every hash.
 */
#include "tools/support/state_hash.h"

#include <cstddef>
#include <cstdio>

#include "frame/game_state.h"
#include "frame/main_loop.h"
#include "kit/kit.h"
#include "objects/object.h"

namespace {
// Each byte is XORed into h, then h is multiplied by the prime.
struct Fnv {
  uint64_t h = 1469598103934665603ull;
  void bytes(const void* data, size_t n) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) {
      h ^= p[i];
      h *= 1099511628211ull;
    }
  }
  // Values are widened to 64 bits and hashed in host byte order, so hashes compare only between
  // runs on the same kind of machine.
  void value(int64_t v) { bytes(&v, sizeof v); }
};

// The record's fields without its tail padding, whose bytes are undefined.
constexpr size_t kObjectBytes = offsetof(GameObject, no_ground_clamp) + sizeof(int);
}  // namespace

uint64_t compute_state_hash() {
  Fnv f;
  for (const GameObject& o : g_object_pool) f.bytes(&o, kObjectBytes);
  f.value(g_pool_cursor);
  f.bytes(&g_player, kObjectBytes);
  f.bytes(&g_player_state, sizeof g_player_state);
  f.bytes(&g_boss_parts, sizeof g_boss_parts);
  f.bytes(&g_stage_counters, sizeof g_stage_counters);
  // Gathering these ints into one array hashes them in this fixed order.
  const int globals[] = {g_level, g_stage, g_start_stage, g_mistake, g_shot_interval,
                         g_bullet_rank, g_scroll_x, g_scroll_y, g_scroll_z, g_camera_x,
                         g_camera_y, g_vanish_x, g_horizon_y, g_shake_x, g_shake_y, g_aim_x,
                         g_aim_y, g_game_state, g_time_stop, g_scenery_slot, g_reticle_slot,
                         g_stage_controller_slot, g_hud_slot, g_spell_banner_slot};
  f.bytes(globals, sizeof globals);
  f.value(g_frame_counter);
  // Not g_current_scene: which images are loaded is no part of the game, and
  // a window key (Alt+Enter, F11) asks for them again without changing it.
  f.value(g_requested_scene);
  f.value(g_main_slot);
  f.value(g_music_request);
  f.value(g_course);
  // Hashing the draw count means a run that takes one extra random number hashes differently even
  // when nothing else changed.
  f.value(static_cast<int64_t>(KitGetRandomSeed()));
  f.value(static_cast<int64_t>(KitGetRandomDrawCount()));
  return f.h;
}

std::map<int, int> count_objects_by_type() {
  std::map<int, int> counts;
  for (const GameObject& o : g_object_pool)
    if (o.type != 0) counts[o.type] += 1;
  return counts;
}

std::string format_object_counts() {
  std::string out;
  for (const auto& [type, count] : count_objects_by_type()) {
    if (!out.empty()) out += ' ';
    out += std::to_string(type) + "=" + std::to_string(count);
  }
  return out;
}

std::string format_hash(uint64_t hash) {
  char buf[32];
  // Always 16 zero-padded hex digits, so hashes line up in columns.
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(hash));
  return buf;
}
