/*
 * Defines the developer switch, starting at 0.
 */
#include "frame/build_settings.h"

int g_developer_switch = 0;
