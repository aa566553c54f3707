#include "tools/support/stand_in_data.h"

// First cut; the scene-image work writes the sheets.
bool write_stand_in_images(const std::string&) { return true; }
