// Shared state between the kit's service files. SDL stays inside kit/.
#pragma once
#include <SDL.h>
#include <cstdint>

// The picture in memory: ARGB8888, the draw surface of the current mode.
SDL_Surface* kit_screen_surface();
// Called by the screen service when the draw surface is made anew (mode
// change): services that cache per-surface state drop it.
int kit_screen_generation();
// Image pixels for the drawing service: the surface of a handle and the
// cell rectangle inside it; nullptr for 0, -1 or a stale handle.
SDL_Surface* kit_image_surface(int image, SDL_Rect* cell);
// Called once per present by the screen service (sound advances headless voices).
void kit_sound_on_present();
// Input service: read devices (window backend) or the script (headless).
void kit_input_poll();
void kit_input_handle_event(const SDL_Event& event);
// The clock service's headless sleep.
bool kit_clock_is_fake();
