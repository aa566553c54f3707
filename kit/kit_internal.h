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
// cell rectangle inside it; nullptr for 0, -1 or a stale handle. Image
// surfaces are ARGB8888 with opaque alpha and no blend mode; black is the
// colour key of transparent drawing, which the drawer applies.
SDL_Surface* kit_image_surface(int image, SDL_Rect* cell);
// Makes an image handle of a surface (the screen copy); the image service
// takes ownership of the surface, also on failure. Handle or -1.
int kit_image_register_surface(SDL_Surface* surface);
// Live image handles (tests check that scene changes release them).
int kit_image_count();
// Called once per present by the screen service (sound advances headless voices).
void kit_sound_on_present();
// The sound service opens the audio device (window backend only) when the kit
// starts and closes it before SDL shuts down.
void kit_sound_start();
void kit_sound_stop();
// Input service: read devices (window backend) or the script (headless).
void kit_input_poll();
void kit_input_handle_event(const SDL_Event& event);
// The clock service's headless sleep.
bool kit_clock_is_fake();
// Drawing service: draw images through SDL's software renderer instead of
// the kit's own blitter (the draw benchmark compares the two).
void kit_draw_use_sdl_images(int on);
// Drawing service: blend every image pixel through the plain formulas, one
// pixel at a time, instead of the blitter's row loops (the tests compare).
void kit_draw_use_reference_pixels(int on);
// Drawing service: blend none, full brightness, no clip (tests start clean).
void kit_draw_reset_state();
void kit_draw_get_state(int* mode, int* param, int* red, int* green, int* blue);
// Drawing service: true when the kit's font has a glyph of its own for every
// character of the UTF-8 text.
bool kit_draw_font_covers(const char* utf8);
