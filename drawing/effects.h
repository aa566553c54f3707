// Effect drawers and the player's homing shots.
#pragma once

int draw_special_shots();
int draw_petals(int slot);
int draw_warp_in(int slot, int blend_param);
int draw_popup(int slot);
int draw_blast_zone(int slot);
int draw_posed_sprite(int slot);
int draw_streak_bullet(int slot);
int draw_depth_trail(int slot);
int draw_hint_marker(int slot);
