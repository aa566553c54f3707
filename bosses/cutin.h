// The spell cut-in picture.
#pragma once

int update_cutin(int slot);
