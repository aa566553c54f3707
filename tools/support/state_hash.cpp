#include "tools/support/state_hash.h"

#include <cstddef>
#include <cstdio>

#include "frame/main_loop.h"
#include "kit/kit.h"
#include "objects/object.h"

namespace {
struct Fnv {
  uint64_t h = 1469598103934665603ull;
  void bytes(const void* data, size_t n) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) {
      h ^= p[i];
      h *= 1099511628211ull;
    }
  }
  void value(int64_t v) { bytes(&v, sizeof v); }
};

// The record's fields without its tail padding, whose bytes are undefined.
constexpr size_t kObjectBytes = offsetof(GameObject, no_ground_clamp) + sizeof(int);
}  // namespace

uint64_t compute_state_hash() {
  Fnv f;
  for (const GameObject& o : g_object_pool) f.bytes(&o, kObjectBytes);
  f.value(g_pool_cursor);
  f.value(g_frame_counter);
  f.value(g_requested_scene);
  f.value(g_current_scene);
  f.value(g_main_slot);
  f.value(g_music_request);
  f.value(g_course);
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
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(hash));
  return buf;
}
