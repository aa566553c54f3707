// The head-up display.
#pragma once

int draw_hud(int slot);
