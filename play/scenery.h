// The horizon scenery, the camera, the sky colours and the effects.
#pragma once

// Every routine takes its object's pool slot and returns 0, or -1 once it has freed the object or
// stopped early.
int update_horizon_band(int slot);
int update_horizon_panel(int slot);
int update_horizon_panel2(int slot);
int update_camera_drifter(int slot);
int update_sky_colours(int slot);
int update_boss_explosion(int slot);
int update_spark(int slot);
int update_explosion(int slot);
int update_projectile(int slot);
int update_screen_fade(int slot);
int update_caption(int slot);
int update_linear_mover(int slot);
// Runs the typewriter step first, then frees the text when its var_c countdown reaches zero.
int update_timed_typewriter_text(int slot);
int update_typewriter_text(int slot);
int update_screen_shake(int slot);
int update_hit_part(int slot);
