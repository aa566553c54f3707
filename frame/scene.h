// Scene image loading: a scene change deletes every image, loads the common
// set and then the scene's own set into the graphic table.
#pragma once

// Scene ids beyond the logo and the title (frame/main_loop.h): a stage's
// scene is its number + 9.
constexpr int SCENE_STAGE_OFFSET = 9;
constexpr int SCENE_STAGE21 = 21 + SCENE_STAGE_OFFSET;  // 30
constexpr int SCENE_STAGE97 = 97 + SCENE_STAGE_OFFSET;  // 106, the closing text
constexpr int SCENE_STAGE99 = 99 + SCENE_STAGE_OFFSET;  // 108, the ending roll

void change_scene(int scene);

void load_common_images();
void load_logo_images();
void load_title_images();
void load_stage21_images();
void load_stage99_images();
