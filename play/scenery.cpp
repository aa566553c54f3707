#include "play/scenery.h"

// First cut: empty routines with their final names, so the passes call them
// now; each does nothing until its own work fills it in.
int update_horizon_band(int slot) { return 0; }
int update_horizon_panel(int slot) { return 0; }
int update_horizon_panel2(int slot) { return 0; }
int update_camera_drifter(int slot) { return 0; }
int update_sky_colours(int slot) { return 0; }
int update_boss_explosion(int slot) { return 0; }
int update_spark(int slot) { return 0; }
int update_explosion(int slot) { return 0; }
int update_projectile(int slot) { return 0; }
int update_screen_fade(int slot) { return 0; }
int update_caption(int slot) { return 0; }
int update_linear_mover(int slot) { return 0; }
int update_timed_typewriter_text(int slot) { return 0; }
int update_typewriter_text(int slot) { return 0; }
int update_screen_shake(int slot) { return 0; }
int update_hit_part(int slot) { return 0; }
