// Boss 17, its first form and the time stop.
#pragma once

int update_boss17(int slot);
int update_boss17_first_form(int slot);
