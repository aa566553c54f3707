// Boss 22 and its first form.
#pragma once

int update_boss22(int slot);
int update_boss22_first_form(int slot);
