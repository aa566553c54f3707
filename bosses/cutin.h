// The cut-in picture: a large character picture that slides over the screen
// when a boss declares a spell card, and in the title's and the music room's
// responses. Its style chooses how it brakes, fades and leaves.
#pragma once

enum CutinStyle {
  CUTIN_BRAKE_GROW = 0,   // brakes to 8, fades in, then stops, grows and fades fast
  CUTIN_GLIDE_A = 1,      // keeps its speed, fades in and out
  CUTIN_GLIDE_B = 2,
  CUTIN_GLIDE_C = 3,
  CUTIN_BRAKE_SPEED = 4,  // brakes to 8, fades in, then speeds away fading
  CUTIN_TITLE = 10,       // opaque, moves 140 frames, stands, fades from frame 261
  CUTIN_SHOWCASE = 11,    // fades in and stays until its owner frees it
};

int update_cutin(int slot);
