// Boss 11 and its snake first form.
#pragma once

int update_boss11(int slot);
int update_boss11_first_form(int slot);
