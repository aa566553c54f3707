#include "frame/scene.h"

#include "frame/main_loop.h"
#include "kit/kit.h"

// First cut; the scene-image work fills in the loaders.
void change_scene(int scene) {
  KitDeleteAllImages();
  g_current_scene = scene;
}
