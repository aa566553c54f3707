// Scene image loading and the graphic table.
#pragma once

void change_scene(int scene);
