// Boss 22 and its first form.
#pragma once

int update_boss22(int slot);
int update_boss22_first_form(int slot);

// The set-up bosses 22 and 23 share: the first spell declared, a slowly
// turning aura ring in place of orbit particles, and the aim point 1100
// above the player.
void boss_setup_with_aura(int slot, int boss_number);
