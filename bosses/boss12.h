// Boss 12, its posed first form and the blast glow.
#pragma once

int update_boss12(int slot);
int update_boss12_first_form(int slot);
int update_blast_zone(int slot);
