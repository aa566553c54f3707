#include "frame/settings.h"

int g_stage_clears[30];

// First cut; the files work fills these in.
void load_config() {}
int save_config() { return 0; }
