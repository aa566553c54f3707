#include "tools/support/stand_in_data.h"

// First cut; the sound work writes the effects and the music.
bool write_stand_in_sounds(const std::string&) { return true; }
