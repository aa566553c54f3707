// Settings and record files.
#pragma once

extern int g_stage_clears[30];
extern int g_bgm_volume;           // 0..255
extern int g_se_volume;            // 0..255
extern int g_loop_points[30];      // music loop starts in ms, by music type
extern int g_music_heard[30];      // 1 once a music type has played

void load_config();
int save_config();
