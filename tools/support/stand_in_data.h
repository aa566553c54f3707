// The stand-in data set: every file the game reads, made from the sizes and
// layouts the game expects. Each writer returns false with a message on
// stderr when it cannot write.
#pragma once

#include <string>

bool write_stand_in_images(const std::string& dir);
bool write_stand_in_sounds(const std::string& dir);   // effects and music
bool write_stand_in_stage_tables(const std::string& dir);
// Records the demo replays by playing the game; the observer, when given, is
// called after every recorded frame (demo 0..4, frame from 0), with the game
// in the state that frame left.
using DemoFrameObserver = void (*)(int demo, int frame, void* user);
bool write_stand_in_demos(const std::string& dir, DemoFrameObserver observer = nullptr,
                          void* user = nullptr);
