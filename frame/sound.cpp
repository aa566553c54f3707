#include "frame/sound.h"

// First cut: silent; the sound work fills these in.
void play_se(int) {}
void play_object_se(int) {}
void play_music(int, int) {}
void update_volume_panel() {}
void step_bgm_fade() {}
