#include "frame/graphics.h"

// First cut: the table only; the scene-image work owns this file.
GraphicEntry g_graphics[GRAPHIC_COUNT];
