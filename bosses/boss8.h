// Boss 8 and its first form.
#pragma once

int update_boss8(int slot);
int update_boss8_first_form(int slot);
