// Boss 7 and its flash copies.
#pragma once

int update_boss7(int slot);
int update_flash(int slot);
