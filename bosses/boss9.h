// Boss 9.
#pragma once

int update_boss9(int slot);
