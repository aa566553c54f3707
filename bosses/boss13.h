// Boss 13, its summoned ring and the rising pillars.
#pragma once

int update_boss13(int slot);
int update_popup(int slot);
