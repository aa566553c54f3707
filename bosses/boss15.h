// Boss 15 and its first form.
#pragma once

int update_boss15(int slot);
int update_boss15_first_form(int slot);
