// Boss and multi-part drawers.
#pragma once

// Declared with the same int(int slot) shape as the caption and HUD drawers, whose slot indexes
// g_object_pool.
int draw_beam_cannon(int slot);
int draw_boss2_part(int slot);
int draw_boss6_first_form(int slot);
int draw_boss6_option(int slot);
int draw_boss7(int slot);
int draw_boss7_flash(int slot);
int draw_boss8_first_form_parts(int slot);
int draw_cannon_follower(int slot);
int draw_satellite_enemy(int slot);
int draw_boss23_first_form(int slot);
int draw_boss17_first_form(int slot);
int draw_boss16_first_form(int slot);
