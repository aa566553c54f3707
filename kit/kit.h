// The kit: every service the game takes from the platform. The game includes
// this header (or one service header) and never SDL.
#pragma once
#include "kit/kit_screen.h"
#include "kit/kit_clock.h"
#include "kit/kit_input.h"
#include "kit/kit_draw.h"
#include "kit/kit_image.h"
#include "kit/kit_sound.h"
#include "kit/kit_file.h"
#include "kit/kit_text.h"
