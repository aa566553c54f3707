// A hash of the game state: the object pool, the player's records, the game
// globals and the random generator. Two runs that agree frame by frame print
// the same hashes.
#pragma once
#include <cstdint>
#include <map>
#include <string>

uint64_t compute_state_hash();
// Live objects counted by type, ascending.
std::map<int, int> count_objects_by_type();
std::string format_object_counts();   // "TYPE=COUNT TYPE=COUNT ..."
std::string format_hash(uint64_t hash);
