// Boss 10 and its first form.
#pragma once

int update_boss10(int slot);
int update_boss10_first_form(int slot);
