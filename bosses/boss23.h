// Boss 23 and its first form.
#pragma once

int update_boss23(int slot);
int update_boss23_first_form(int slot);
