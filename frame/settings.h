// Settings and record files.
#pragma once

extern int g_stage_clears[30];

void load_config();
int save_config();
