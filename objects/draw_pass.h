// The draw pass.
#pragma once

void draw_all();
