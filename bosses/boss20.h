// Boss 20 and the step fader.
#pragma once

int update_boss20(int slot);
int update_step_fader(int slot);
