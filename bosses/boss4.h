// Boss 4 and its first form.
#pragma once

int update_boss4(int slot);
int update_boss4_first_form(int slot);
