// Boss 6, its first form and its options.
#pragma once

int update_boss6(int slot);
int update_boss6_first_form(int slot);
int update_boss6_option(int slot);
