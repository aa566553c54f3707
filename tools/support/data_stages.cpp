#include "tools/support/stand_in_data.h"

// First cut; the stage work writes the spawn tables, the input work the demos.
bool write_stand_in_stage_tables(const std::string&) { return true; }
bool write_stand_in_demos(const std::string&) { return true; }
