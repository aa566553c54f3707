// Stage spawn tables as readable text: one event per line,
//   ROW[-LAST]  EVENT  X  Y      # comment
// ROW is the table row (the controller plays one row per frame, 60 a
// second); a range puts the event on every row from ROW to LAST. EVENT is an
// event name of the stage's script without its prefix, or a number; X and Y
// are pixels. Rows not named stay empty.
#pragma once

#include <string>
#include <vector>

#include "frame/replay_files.h"

// Parses the text into `rows` (SPAWN_ROWS rows, empty where not named).
// False with a message naming the line when the text is at fault: an unknown
// event, a row outside the table, a row named twice, missing numbers.
bool parse_stage_table_text(const std::string& text, std::vector<SpawnRow>* rows,
                            std::string* error);

// The table as the game reads it: SPAWN_ROWS rows of three little-endian ints.
std::string stage_table_bytes(const std::vector<SpawnRow>& rows);
