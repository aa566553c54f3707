// Boss 21, its bullets and its first form.
#pragma once

int update_boss21(int slot);
int update_boss21_bullet(int slot);
int update_boss21_first_form(int slot);
