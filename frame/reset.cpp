#include "frame/reset.h"

#include "frame/main_loop.h"
#include "frame/math.h"
#include "frame/pacing.h"
#include "frame/scene.h"
#include "frame/sound.h"
#include "kit/kit.h"
#include "motion/motion_table.h"
#include "objects/object.h"

// First cut; the reset work fills these in.
void init_game() {
  build_motion_table();
  build_angle_tables();
  build_frame_deadlines();
  load_sound_effects();
  g_frame_counter = KitRandom(65535);
}
void reset_game() {
  clear_objects_except(-1);
  g_requested_scene = SCENE_LOGO;
  change_scene(g_requested_scene);
  g_frame_counter = KitRandom(65535);
}
void return_to_title(int) {}
