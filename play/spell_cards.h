// The spell-card objects: magic circle, spell name, orbit particles, banner.
#pragma once

int update_magic_circle(int slot);
int update_spell_name(int slot);
int update_orbit_particle(int slot);
int update_spell_banner(int slot);
// Settles the running spell card as failed (the player died during it).
int fail_spell();
