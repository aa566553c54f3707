#include "frame/settings.h"

int g_stage_clears[30];
int g_bgm_volume = 15;
int g_se_volume = 15;
int g_loop_points[30] = {0,     23776, 3280,  0,     0,     13032, 12949, 18287, 10020, 29394,
                         49555, 18978, 34591, 9945,  21194, 25628, 52306, 9753,  11637, 29368,
                         6671,  6571,  9669,  25150, 18043, 584,   5926,  5286,  0,     0};
int g_music_heard[30];

// First cut; the files work fills these in.
void load_config() {}
int save_config() { return 0; }
