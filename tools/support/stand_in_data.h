// The stand-in data set: every file the game reads, made from the sizes and
// layouts the game expects. Each writer returns false with a message on
// stderr when it cannot write.
#pragma once

#include <string>

bool write_stand_in_images(const std::string& dir);
bool write_stand_in_sounds(const std::string& dir);   // effects and music
bool write_stand_in_stage_tables(const std::string& dir);
bool write_stand_in_demos(const std::string& dir);
