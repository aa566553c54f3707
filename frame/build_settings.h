// Settings fixed when the game is built.
#pragma once

// 0 in the shipped game and written by nothing. With it set the developer
// screens can be opened and the drawers show the lock-on outline and the
// reticles' hit circles.
extern int g_developer_switch;
