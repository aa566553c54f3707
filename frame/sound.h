// Sound effects and music.
#pragma once

enum SoundId { SE_REFUSE = 14, SE_CURSOR = 15 };

void play_se(int id);
void play_object_se(int slot);
void play_music(int type, int flag);
void update_volume_panel();
void step_bgm_fade();
