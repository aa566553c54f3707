/*
 * Builds a new object's starting fields from a table with one row per creatable type.
 * apply_type_defaults writes the row's base list (one of six shared lists), then the row's fixed
 * columns, then the row's own field list, so each step can override the one before. Field values
 * are small expressions over the spawn point, the graphic's size and hit box, and a few globals;
 * default_inputs gathers them and each value is evaluated when applied. find_type_defaults reaches
 * a row through an array indexed by type id and built at compile time, and a static assertion
 * rejects a table whose ids are not strictly ascending.
 */
#include "objects/type_defaults.h"

#include "frame/game_state.h"
#include "frame/graphics.h"
#include "frame/math.h"

#include <array>

namespace {

// Builds a term that reads one source unscaled: the multiplier, divisor and post factor are all 1,
// so evaluate_default gives back the source value itself.
constexpr DefaultTerm term(DefaultSource s) { return {s, 1, 1, 1}; }
// Named terms that the table rows combine. The position terms read the spawn point given to
// default_inputs; W, H and D read the graphic's width, its height and the distance derived from
// them.
constexpr DefaultTerm X = term(SRC_X), Y = term(SRC_Y), Z = term(SRC_Z);
constexpr DefaultTerm W = term(SRC_W), H = term(SRC_H), D = term(SRC_D);
// The box terms read the graphic's hit box edges, for rows that take their hit box straight from
// the graphic.
constexpr DefaultTerm BOX_LEFT = term(SRC_BOX_LEFT), BOX_TOP = term(SRC_BOX_TOP);
constexpr DefaultTerm BOX_RIGHT = term(SRC_BOX_RIGHT), BOX_BOTTOM = term(SRC_BOX_BOTTOM);
// FOCAL, FAR, LEVEL and the colour terms read globals when a row is applied, not when the table is
// built, so they follow the current focal depth, clip distance, level and colours.
constexpr DefaultTerm FOCAL = term(SRC_FOCAL), FAR = term(SRC_FAR), LEVEL = term(SRC_LEVEL);
constexpr DefaultTerm COLOUR_BLACK = term(SRC_COLOUR_BLACK), COLOUR_WHITE = term(SRC_COLOUR_WHITE);

// A pointer to a GameObject member; apply_fields writes each value through it, so a list entry
// names the field it sets.
#define F(name) &GameObject::name

// The four sound columns in the order apply_type_defaults reads them (guard, damage, spawn, shot),
// each -1.
#define NO_SOUNDS {-1, -1, -1, -1}
// Frames, period, loop and first frame: one frame, period 4, looping, from frame 0, the same as
// the GameObject defaults.
#define ANIM_DEFAULT {1, 4, 1, 0}
constexpr int GROUNDED = 0;  // kept above the ground line by the generic enemy step
// Written to no_ground_clamp; 1 leaves the object free of the ground line.
constexpr int AIRBORNE = 1;

// Base for most enemies and bullets: placed at the spawn point on layer 1100 - z, with a circle
// hit shape whose radius (hit_y1) is half the graphic's width. program_wait 1 with program_step -1
// starts the motion program at step 0, and shot_timer -1 never fires. The empty entry ends the
// list for apply_fields.
constexpr DefaultField kBaseE[] = {
    {F(x), X}, {F(y), Y}, {F(z), Z}, {F(age), 1}, {F(speed), 1}, {F(accel), 0},
    {F(layer), 1100 - Z}, {F(hit_shape), SHAPE_CIRCLE}, {F(hit_x0), W / 2}, {F(hit_y0), H / 2},
    {F(hit_x1), D / 2}, {F(hit_y1), W / 2}, {F(program_wait), 1}, {F(program_pattern), 1},
    {F(program_step), -1}, {F(shot_timer), -1}, {F(wait_cond), 0}, {}};
// Base for ground objects: no speed, no motion program, and a box that covers the middle eight
// tenths of the graphic's width and its full height; for a graphic 100 wide that is 10 to 90.
constexpr DefaultField kBaseG[] = {
    {F(x), X}, {F(y), Y}, {F(z), Z}, {F(age), 1}, {F(speed), 0}, {F(accel), 0},
    {F(layer), 1100 - Z}, {F(hit_x0), W / 10}, {F(hit_y0), 0}, {F(hit_x1), 9 * W / 10},
    {F(hit_y1), H}, {F(shot_timer), -1}, {F(program_wait), -1}, {F(wait_cond), 0}, {}};
// Base for effects: position, layer and no speed; hit fields are left to the row.
constexpr DefaultField kBaseF[] = {
    {F(x), X}, {F(y), Y}, {F(z), Z}, {F(age), 1}, {F(speed), 0}, {F(accel), 0},
    {F(layer), 1100 - Z}, {F(wait_cond), 0}, {}};
// Base for the player and her vehicles: speed 48, no timed shot and no motion program; the hit box
// comes from the row.
constexpr DefaultField kBaseV[] = {
    {F(x), X}, {F(y), Y}, {F(z), Z}, {F(age), 1}, {F(speed), 48}, {F(accel), 0},
    {F(layer), 1100 - Z}, {F(shot_timer), -1}, {F(program_wait), -1}, {F(wait_cond), 0}, {}};
// Base with no depth, a fixed layer of 1900 and a circle of radius 80 (hit_y1), with its box edges
// at plus and minus 80.
constexpr DefaultField kBaseR[] = {
    {F(x), X}, {F(y), Y}, {F(age), 1}, {F(speed), 48}, {F(accel), 0}, {F(layer), 1900},
    {F(hit_shape), SHAPE_CIRCLE}, {F(hit_x0), -80}, {F(hit_y0), -80}, {F(hit_x1), 80},
    {F(hit_y1), 80}, {}};
// Base that sets only age, for rows that set everything else themselves.
constexpr DefaultField kBaseS[] = {{F(age), 1}, {}};

}  // namespace

// Maps the base column to its list; a value outside the six gets the list that sets only age.
const DefaultField* base_defaults(DefaultsBase base) {
  switch (base) {
    case BASE_E: return kBaseE;
    case BASE_G: return kBaseG;
    case BASE_F: return kBaseF;
    case BASE_V: return kBaseV;
    case BASE_R: return kBaseR;
    case BASE_S: return kBaseS;
  }
  // Reached only for a value outside the named bases.
  return kBaseS;
}

// Columns: type, base, graphic, collision class, guard, hp (and max_hp),
// score value, shot type, sounds (guard, damage, spawn, shot), animation
// (frames, period, loop, first frame), ground clamp, scale, other fields.
// Random values and the ranking score are drawn by create_object.
constexpr TypeDefaults g_type_defaults[CREATABLE_TYPE_COUNT] = {
  {OBJ_LOGO, BASE_S, GRAPHIC_OF_TYPE, 0, 0, 1, 0, 0, NO_SOUNDS, ANIM_DEFAULT, AIRBORNE, 1.0,
   {{F(alpha), 0}, {F(blend_mode), 1}}},
  {OBJ_TITLE_MENU, BASE_S, GRAPHIC_OF_TYPE, 0, 0, 1, 0, 0, NO_SOUNDS, ANIM_DEFAULT, AIRBORNE, 1.0,
   {}},
  {OBJ_OPTIONS_MENU, BASE_S, 0, 0, 0, 1, 0, 0, NO_SOUNDS, ANIM_DEFAULT, AIRBORNE, 1.0, {}},
  {OBJ_TITLE_MENU_ITEM, BASE_S, GRAPHIC_OF_TYPE, 0, 0, 1, 0, 0, NO_SOUNDS, ANIM_DEFAULT, AIRBORNE, 1.0,
   {{F(x), X}, {F(y), Y}, {F(z), FOCAL + 30}, {F(blend_mode), 1}}},
  {OBJ_HORIZON_BAND, BASE_S, 3, 0, 3, 1, 0, 0, NO_SOUNDS, {1, 255, 1, 0}, AIRBORNE, 1.0,
   {{F(z), FAR}, {F(speed), 1}, {F(accel), 0}, {F(layer), 2}}},
  {OBJ_HORIZON_PANEL_1, BASE_S, 3, 0, 3, 1, 0, 0, NO_SOUNDS, {1, 255, 1, 0}, AIRBORNE, 1.0,
   {{F(z), FAR - 100}, {F(speed), 1}, {F(accel), 0}, {F(layer), 4}}},
  {OBJ_HORIZON_PANEL_2, BASE_S, 3, 0, 3, 1, 0, 0, NO_SOUNDS, {1, 255, 1, 0}, AIRBORNE, 1.0,
   {{F(z), FAR - 200}, {F(speed), 1}, {F(accel), 0}, {F(layer), 6}}},
  {OBJ_HUD, BASE_S, GRAPHIC_OF_TYPE, 0, 3, 1, 0, 0, NO_SOUNDS, ANIM_DEFAULT, AIRBORNE, 1.0,
   {{F(layer), 1900}}},
  {OBJ_CONTINUE, BASE_S, GRAPHIC_OF_TYPE, 0, 3, 1, 0, 0, NO_SOUNDS, ANIM_DEFAULT, AIRBORNE, 1.0,
   {{F(x), X}, {F(y), Y}, {F(timer), 599}, {F(layer), 1901}}},
  {OBJ_GAME_OVER, BASE_S, GRAPHIC_OF_TYPE, 0, 3, 1, 0, 0, NO_SOUNDS, ANIM_DEFAULT, AIRBORNE, 1.0,
   {{F(x), X}, {F(y), Y}, {F(layer), 1901}}},
  {OBJ_RANKING, BASE_S, GRAPHIC_OF_TYPE, 0, 3, 1, 0, 0, NO_SOUNDS, ANIM_DEFAULT, AIRBORNE, 1.0,
   {{F(x), X}, {F(y), Y}, {F(var_b), LEVEL}, {F(layer), 1910}}},
  {OBJ_NAME_ENTRY, BASE_S, GRAPHIC_OF_TYPE, 0, 3, 1, 0, 0, NO_SOUNDS, ANIM_DEFAULT, AIRBORNE, 1.0,
   {{F(x), X}, {F(y), Y}, {F(var_b), LEVEL}, {F(layer), 1910}}},
  {OBJ_PAUSE, BASE_S, GRAPHIC_OF_TYPE, 0, 3, 1, 0, 0, NO_SOUNDS, ANIM_DEFAULT, AIRBORNE, 1.0,
   {{F(age), 0}, {F(x), X}, {F(y), Y}, {F(layer), 1999}}},
  {OBJ_BOSS_EXPLOSION, BASE_S, GRAPHIC_OF_TYPE, 2, 0, 1, 0, 0, NO_SOUNDS, ANIM_DEFAULT, AIRBORNE, 1.0,
   {{F(x), X}, {F(y), Y}, {F(z), Z}, {F(hit_shape), 1}}},
  {OBJ_SPARK, BASE_F, GRAPHIC_OF_TYPE, 0, 3, 0, 0, 0, NO_SOUNDS, {1, 2, 1, 0}, AIRBORNE, 1.0,
   {{F(blend_mode), 1}, {F(rotation_speed), 30}, {F(hit_shape), 1}}},
  {OBJ_EXPLOSION, BASE_F, GRAPHIC_OF_TYPE, 0, 3, 0, 0, 0, NO_SOUNDS, {7, 3, 1, 0}, AIRBORNE, 1.0,
   {{F(x), X - W / 2}, {F(y), Y - H / 2}}},
  {OBJ_GROUND_EXPLOSION, BASE_F, GRAPHIC_OF_TYPE, 0, 3, 1, 0, 0, NO_SOUNDS, {4, 3, 0, 0}, AIRBORNE, 1.0,
   {{F(x), X - W / 2}, {F(y), 0}}},
  {OBJ_BULLET_VANISH, BASE_F, GRAPHIC_OF_TYPE, 0, 3, 0, 0, 0, NO_SOUNDS, {4, 3, 0, 0}, AIRBORNE, 1.0,
   {}},
  {OBJ_STAGE_TALLY, BASE_S, GRAPHIC_OF_TYPE, 2, 3, 1, 0, 0, NO_SOUNDS, ANIM_DEFAULT, AIRBORNE, 1.0,
   {{F(age), 0}, {F(layer), 1901}}},
  {OBJ_PLAYER, BASE_V, GRAPHIC_OF_TYPE, 0, 0, 1, 0, 0, NO_SOUNDS, {4, 4, 1, 0}, AIRBORNE, 1.0,
   {{F(x), X - W / 2}, {F(y), Y - H / 2}, {F(z), FOCAL}, {F(var_a), 1}, {F(hit_x0), W / 3},
    {F(hit_y0), H / 3}, {F(hit_x1), 2 * W / 3}, {F(hit_y1), 4 * H / 5}}},
  {OBJ_PLAYER_DYING, BASE_V, GRAPHIC_OF_TYPE, 0, 0, 1, 0, 0, NO_SOUNDS, {4, 4, 1, 0}, AIRBORNE, 1.0,
   {{F(x), X - W / 2}, {F(y), Y - H / 2}, {F(z), FOCAL}, {F(var_a), 1}, {F(hit_x0), W / 3},
    {F(hit_y0), H / 3}, {F(hit_x1), 2 * W / 3}, {F(hit_y1), 4 * H / 5}}},
  {OBJ_PLAYER_DEBRIS, BASE_E, GRAPHIC_OF_TYPE, 0, 3, 1, 0, 0, NO_SOUNDS, ANIM_DEFAULT, AIRBORNE, 1.0,
   {{F(layer), 1000 - Z}, {F(program_wait), -1}, {F(program_pattern), 0}, {F(program_step), 0},
    {F(shot_timer), 0}}},
  {OBJ_PLAYER_VEHICLE_INERTIAL, BASE_V, GRAPHIC_OF_TYPE, 0, 3, 1, 0, 0, NO_SOUNDS, ANIM_DEFAULT, AIRBORNE, 1.0,
   {{F(hit_shape), 1}, {F(hit_x0), -W / 2}, {F(hit_y0), -H / 2}, {F(hit_x1), W / 2},
    {F(hit_y1), H / 2}}},
  {OBJ_PLAYER_ENTRY, BASE_V, GRAPHIC_OF_TYPE, 1, 3, 1, 0, 0, NO_SOUNDS, ANIM_DEFAULT, AIRBORNE, 1.0,
   {{F(age), 0}, {F(hit_shape), 1}, {F(hit_x0), W / 3}, {F(hit_y0), H / 3},
    {F(hit_x1), 2 * W / 3}, {F(hit_y1), 4 * H / 5}}},
  {OBJ_SCREEN_FADE, BASE_F, 0, 0, 0, 0, 0, 0, NO_SOUNDS, ANIM_DEFAULT, AIRBORNE, 1.0,
   {{F(x), 0}, {F(y), 0}, {F(z), 0}, {F(layer), 1998}, {F(var_a), X}, {F(var_b), Z},
    {F(var_c), Y}, {F(colour), COLOUR_BLACK}}},
  {OBJ_NOTICE_CAPTION, BASE_F, 0, 0, 0, 0, 0, 0, NO_SOUNDS, ANIM_DEFAULT, AIRBORNE, 1.0,
   {{F(x), 0}, {F(y), 0}, {F(z), 0}, {F(layer), 1902}, {F(var_a), X}, {F(var_c), 120}}},
  {OBJ_STAGE_CAPTION, BASE_F, 0, 0, 0, 0, 0, 0, NO_SOUNDS, ANIM_DEFAULT, AIRBORNE, 1.0,
   {{F(z), 0}, {F(layer), 1901}, {F(var_a), Z}, {F(var_c), 120}}},
  {OBJ_MOVING_BOX, BASE_F, 0, 0, 3, 1, 0, 0, NO_SOUNDS, ANIM_DEFAULT, AIRBORNE, 1.0,
   {{F(z), 0}, {F(speed), 1}, {F(layer), 500}, {F(program_wait), -1}, {F(program_tag2), 1}}},
  {OBJ_MOVING_SPRITE, BASE_F, 0, 0, 3, 1, 0, 0, NO_SOUNDS, ANIM_DEFAULT, AIRBORNE, 1.0,
   {{F(z), 0}, {F(speed), 1}, {F(layer), 1900}, {F(var_c), 60}, {F(program_wait), -1},
    {F(program_tag2), 1}}},
  {OBJ_TEXT_TYPEWRITER_TIMED, BASE_S, 0, 0, 3, 0, 0, 0, NO_SOUNDS, ANIM_DEFAULT, AIRBORNE, 1.0,
   {{F(x), X}, {F(y), Y}, {F(var_b), 500}, {F(speed), 1}, {F(accel), 0}, {F(layer), 1901},
    {F(hit_shape), 1}, {F(hit_x0), 7}, {F(hit_y0), 9}, {F(hit_x1), 30}, {F(hit_y1), 20},
    {F(wait_cond), 0}, {F(program_wait), -1}, {F(program_tag2), 1}}},
  {OBJ_TEXT_TYPEWRITER, BASE_S, 0, 0, 3, 0, 0, 0, NO_SOUNDS, ANIM_DEFAULT, AIRBORNE, 1.0,
   {{F(x), X}, {F(y), Y}, {F(var_b), 500}, {F(speed), 1}, {F(accel), 0}, {F(layer), 1901},
    {F(hit_shape), 1}, {F(hit_x0), 7}, {F(hit_y0), 9}, {F(hit_x1), 30}, {F(hit_y1), 20},
    {F(wait_cond), 0}, {F(program_wait), -1}, {F(program_tag2), 1}}},
  {OBJ_PLAYER_VEHICLE_HOPPING, BASE_V, GRAPHIC_OF_TYPE, 0, 3, 1, 0, 0, NO_SOUNDS, ANIM_DEFAULT, AIRBORNE, 1.0,
   {{F(hit_shape), 1}, {F(hit_x0), -W / 2}, {F(hit_y0), -H / 2}, {F(hit_x1), W / 2},
    {F(hit_y1), H / 2}}},
  {OBJ_SCREEN_SHAKE, BASE_E, 0, 0, 3, 1, 0, 10, NO_SOUNDS, {4, 4, 1, 0}, AIRBORNE, 1.0,
   {{F(z), 0}, {F(layer), 0}, {F(hit_shape), 0}, {F(hit_x0), 0}, {F(hit_y0), 0}, {F(hit_x1), 0},
    {F(hit_y1), 0}, {F(var_c), Z}, {F(aux_row), -1}}},
  {OBJ_HIT_PART, BASE_E, 0, 6, 2, 1, 0, 10, NO_SOUNDS, {4, 4, 1, 0}, AIRBORNE, 1.0,
   {{F(z), 0}, {F(layer), 1900}, {F(hit_shape), 6}, {F(hit_x0), 0}, {F(hit_y0), 0},
    {F(hit_x1), 0}, {F(hit_y1), 0}, {F(aux_row), -1}}},
  {OBJ_STAGE_CONTROLLER, BASE_S, 0, 0, 0, 1, 0, 0, NO_SOUNDS, ANIM_DEFAULT, AIRBORNE, 1.0, {}},
  {OBJ_GROUND_OBSTACLE_A, BASE_G, GRAPHIC_OF_TYPE, 1, 0, 1, 100, 0, {11, -1, -1, -1}, ANIM_DEFAULT, AIRBORNE, 1.0,
   {{F(y), 1920 - H}, {F(payload), 1}}},
  {OBJ_GROUND_OBSTACLE_B, BASE_G, GRAPHIC_OF_TYPE, 1, 2, 1, 100, 0, {11, -1, -1, -1}, ANIM_DEFAULT, AIRBORNE, 1.0,
   {}},
  {OBJ_GROUND_OBSTACLE_C, BASE_G, GRAPHIC_OF_TYPE, 1, 2, 1, 100, 0, {11, -1, -1, -1}, ANIM_DEFAULT, AIRBORNE, 1.0,
   {{F(hit_x0), 0}, {F(hit_x1), W}}},
  {OBJ_GROUND_OBSTACLE_D, BASE_G, GRAPHIC_OF_TYPE, 1, 2, 1, 100, 0, {11, -1, -1, -1}, ANIM_DEFAULT, AIRBORNE, 1.0,
   {{F(hit_x0), 0}, {F(hit_x1), W}}},
  {OBJ_GROUND_BUMPER_A, BASE_G, GRAPHIC_OF_TYPE, 1, 0, 1, 100, 0, {11, -1, -1, -1}, ANIM_DEFAULT, AIRBORNE, 1.0,
   {{F(y), 1920 - H}, {F(stagger_on_contact), 1}}},
  {OBJ_GROUND_OBSTACLE_E, BASE_G, GRAPHIC_OF_TYPE, 1, 0, 1, 100, 0, {11, -1, -1, -1}, ANIM_DEFAULT, AIRBORNE, 1.0,
   {{F(hit_y1), 3 * H / 4}, {F(hit_y0), H / 4}}},
  {OBJ_GROUND_OBSTACLE_F, BASE_G, GRAPHIC_OF_TYPE, 1, 2, 1, 100, 0, {11, -1, -1, -1}, ANIM_DEFAULT, AIRBORNE, 1.0,
   {}},
  {OBJ_GROUND_BUMPER_B, BASE_G, GRAPHIC_OF_TYPE, 1, 0, 1, 100, 0, {11, -1, -1, -1}, ANIM_DEFAULT, AIRBORNE, 1.0,
   {{F(y), 1920 - H}, {F(stagger_on_contact), 1}}},
  {OBJ_MAGIC_CIRCLE, BASE_G, GRAPHIC_OF_TYPE, 0, 3, 1, 0, 0, NO_SOUNDS, ANIM_DEFAULT, AIRBORNE, 0.0,
   {{F(hit_x0), W / 5}, {F(hit_x1), 4 * W / 5}, {F(alpha), 200}, {F(blend_mode), 2},
    {F(rotation_speed), 2}, {F(colour), COLOUR_WHITE}}},
  {OBJ_BULLET_LARGE_A, BASE_E, GRAPHIC_OF_TYPE, 4, 3, 1, 0, 0, NO_SOUNDS, ANIM_DEFAULT, AIRBORNE, 1.0,
   {{F(rotation_speed), 45}}},
  {OBJ_BULLET_LARGE_B, BASE_E, GRAPHIC_OF_TYPE, 4, 3, 1, 0, 0, NO_SOUNDS, ANIM_DEFAULT, AIRBORNE, 1.0,
   {{F(rotation_speed), 45}}},
  {OBJ_BULLET_LARGE_C, BASE_E, GRAPHIC_OF_TYPE, 4, 3, 1, 0, 0, NO_SOUNDS, ANIM_DEFAULT, AIRBORNE, 1.0,
   {{F(rotation_speed), 10}}},
  {OBJ_BULLET_SMALL_A, BASE_E, GRAPHIC_OF_TYPE, 4, 3, 1, 0, 0, NO_SOUNDS, ANIM_DEFAULT, AIRBORNE, 1.0,
   {{F(rotation_speed), 45}}},
  {OBJ_BULLET_SMALL_B, BASE_E, GRAPHIC_OF_TYPE, 4, 3, 1, 0, 0, NO_SOUNDS, ANIM_DEFAULT, AIRBORNE, 1.0,
   {{F(rotation_speed), 10}}},
  {OBJ_BULLET_PROGRAMMED, BASE_E, GRAPHIC_OF_TYPE, 4, 3, 1, 0, 0, NO_SOUNDS, ANIM_DEFAULT, AIRBORNE, 1.0,
   {{F(rotation_speed), 45}}},
  {OBJ_BEAM, BASE_G, GRAPHIC_OF_TYPE, 4, 3, 1, 0, 0, {11, -1, -1, -1}, {1, 99, 1, 0}, AIRBORNE, 1.0,
   {}},
  {OBJ_ITEM, BASE_E, GRAPHIC_OF_TYPE, 3, 3, 1, 0, 0, NO_SOUNDS, ANIM_DEFAULT, AIRBORNE, 1.0,
   {{F(age), 0}, {F(hit_y1), 2 * (W / 2)}}},
  {OBJ_SPELL_NAME, BASE_E, GRAPHIC_OF_TYPE, 0, 3, 1, 0, 0, NO_SOUNDS, {1, 4, 1, 0}, AIRBORNE, 5.0,
   {{F(anim_base), Z}, {F(z), 0}, {F(layer), 1900}}},
  {OBJ_ORBIT_PARTICLE, BASE_E, GRAPHIC_OF_TYPE, 0, 3, 1, 0, 0, NO_SOUNDS, ANIM_DEFAULT, AIRBORNE, 1.0,
   {{F(rotation_speed), 10}}},
  {OBJ_ENEMY_A, BASE_E, GRAPHIC_OF_TYPE, 2, 0, 1, 300, 110, {-1, -1, 25, 26}, {4, 8, 1, 0}, GROUNDED, 1.0,
   {}},
  {OBJ_ENEMY_B, BASE_E, GRAPHIC_OF_TYPE, 2, 0, 1, 300, 111, {-1, -1, 29, 30}, {2, 16, 1, 0}, GROUNDED, 1.0,
   {}},
  {OBJ_ENEMY_C, BASE_E, GRAPHIC_OF_TYPE, 2, 0, 1, 300, 110, {-1, -1, 23, 24}, {4, 4, 1, 0}, GROUNDED, 1.0,
   {}},
  {OBJ_ENEMY_D, BASE_E, GRAPHIC_OF_TYPE, 2, 0, 1, 300, 112, {-1, -1, 21, 22}, {2, 4, 1, 0}, GROUNDED, 1.0,
   {}},
  {OBJ_ENEMY_E, BASE_E, GRAPHIC_OF_TYPE, 2, 0, 1, 300, 112, {-1, -1, 27, 28}, {2, 4, 1, 0}, GROUNDED, 1.0,
   {}},
  {OBJ_ENEMY_F, BASE_E, GRAPHIC_OF_TYPE, 2, 0, 1, 300, 112, {-1, -1, 23, 24}, {1, 255, 1, 0}, GROUNDED, 1.0,
   {{F(rotation_speed), 10}}},
  {OBJ_ENEMY_G, BASE_E, GRAPHIC_OF_TYPE, 2, 0, 1, 300, 112, {11, 12, 27, 28}, {2, 4, 1, 0}, GROUNDED, 1.0,
   {}},
  {OBJ_ENEMY_H, BASE_E, GRAPHIC_OF_TYPE, 2, 0, 1, 300, 112, {11, 12, 27, 28}, {2, 4, 1, 0}, GROUNDED, 1.0,
   {}},
  {OBJ_ENDING_FIGURE, BASE_E, GRAPHIC_OF_TYPE, 2, 0, 1, 300, 110, {-1, -1, 25, 26}, {4, 8, 1, 0}, GROUNDED, 1.0,
   {{F(speed), 0}}},
  {OBJ_BEAM_CANNON, BASE_G, GRAPHIC_OF_TYPE, 2, 2, 50, 100000, 110, {11, 12, -1, 16}, ANIM_DEFAULT, GROUNDED, 1.0,
   {{F(y), 1920 - H}, {F(speed), 1}, {F(program_wait), 1}, {F(program_pattern), 1},
    {F(program_step), -1}}},
  {OBJ_WRECKAGE, BASE_E, GRAPHIC_OF_TYPE, 0, 3, 1, 0, 0, NO_SOUNDS, {4, 6, 0, 0}, AIRBORNE, 1.0,
   {{F(x), X - W / 2}, {F(y), Y - H / 2}, {F(speed), 0}, {F(program_wait), 0},
    {F(program_pattern), 0}, {F(program_step), 0}}},
  {OBJ_BOSS02, BASE_E, GRAPHIC_OF_TYPE, 2, 3, 50, 100000, 110, {11, 12, -1, 16}, {4, 4, 1, 0}, GROUNDED, 1.0,
   {}},
  {OBJ_BOSS02_PART, BASE_E, GRAPHIC_OF_TYPE, 1, 2, 30, 0, 110, {11, 12, -1, 16}, ANIM_DEFAULT, GROUNDED, 1.0,
   {{F(hit_x1), W / 2}, {F(blend_mode), 1}, {F(rotation_speed), 45}}},
  {OBJ_CARRIER, BASE_E, GRAPHIC_OF_TYPE, 2, 0, 25, 50000, 112, {11, 12, 21, 22}, {4, 4, 1, 0}, GROUNDED, 1.0,
   {}},
  {OBJ_BOSS03, BASE_E, GRAPHIC_OF_TYPE, 2, 2, 34, 100000, 110, {11, 12, -1, 16}, {4, 4, 1, 0}, GROUNDED, 1.0,
   {}},
  {OBJ_BOSS03_MINION, BASE_E, GRAPHIC_OF_TYPE, 1, 2, 30, 0, 111, {11, 11, -1, 16}, ANIM_DEFAULT, AIRBORNE, 1.0,
   {{F(hit_x1), W / 2}}},
  {OBJ_FALLING_BOMB, BASE_G, GRAPHIC_OF_TYPE, 1, 3, 1, 0, 0, {11, -1, -1, -1}, ANIM_DEFAULT, AIRBORNE, 0.1,
   {{F(x), X - (W / 2) / 10}, {F(y), Y - (H / 2) / 10}}},
  {OBJ_CHAIN_TURRET, BASE_G, GRAPHIC_OF_TYPE, 0, 3, 1, 0, 0, {11, -1, -1, -1}, {2, 1, 1, 0}, AIRBORNE, 1.0,
   {{F(x), X - W / 2}, {F(y), 1920 - H}, {F(hit_x0), W / 5}, {F(hit_x1), 4 * W / 5}}},
  {OBJ_CHAIN_LINK, BASE_E, GRAPHIC_OF_TYPE, 2, 0, 1, 5000, 0, NO_SOUNDS, {2, 2, 1, 0}, AIRBORNE, 1.0,
   {{F(speed), 32}, {F(rotation_follows_heading), 1}}},
  {OBJ_BOSS04_FIRST_FORM, BASE_E, GRAPHIC_OF_TYPE, 2, 2, 30, 0, 110, {11, 12, -1, 16}, {1, 99, 1, 0}, GROUNDED, 1.0,
   {}},
  {OBJ_BOSS04, BASE_E, GRAPHIC_OF_TYPE, 2, 2, 34, 100000, 110, {11, 12, -1, 16}, {4, 4, 1, 0}, GROUNDED, 1.0,
   {}},
  {OBJ_AURA_RING, BASE_E, GRAPHIC_OF_TYPE, 0, 3, 1, 0, 0, NO_SOUNDS, ANIM_DEFAULT, AIRBORNE, 1.0,
   {{F(hit_x1), W / 2}, {F(alpha), 180}}},
  {OBJ_BOSS05, BASE_E, GRAPHIC_OF_TYPE, 2, 3, 34, 100000, 110, {11, 12, -1, 16}, {4, 4, 1, 0}, GROUNDED, 1.0,
   {}},
  {OBJ_BOSS05_OPTION_ANCHOR, BASE_E, GRAPHIC_OF_TYPE, 2, 0, 30, 0, 110, {11, 12, -1, 16}, {1, 255, 1, 0}, GROUNDED, 1.0,
   {{F(x), X - W / 2}, {F(y), 1920 - H}, {F(hit_shape), 0}, {F(hit_x0), W / 4}, {F(hit_y0), 0},
    {F(hit_x1), 3 * W / 4}, {F(hit_y1), H}}},
  {OBJ_BOSS05_OPTION, BASE_E, GRAPHIC_OF_TYPE, 2, 3, 50, 0, 112, {11, 12, -1, 16}, {1, 255, 1, 0}, GROUNDED, 1.0,
   {}},
  {OBJ_TRAIL_LINK, BASE_E, GRAPHIC_OF_TYPE, 4, 3, 1, 0, 0, NO_SOUNDS, ANIM_DEFAULT, AIRBORNE, 1.0,
   {}},
  {OBJ_GROUND_ENEMY, BASE_G, GRAPHIC_OF_TYPE, 1, 2, 1, 100, 0, {11, -1, -1, -1}, ANIM_DEFAULT, AIRBORNE, 1.0,
   {}},
  {OBJ_BOSS06, BASE_E, GRAPHIC_OF_TYPE, 2, 2, 34, 100000, 110, {11, 12, -1, 16}, {4, 4, 1, 0}, GROUNDED, 1.0,
   {}},
  {OBJ_BOSS06_FIRST_FORM, BASE_E, GRAPHIC_OF_TYPE, 2, 2, 30, 0, 110, {11, 12, -1, 16}, {1, 255, 1, 0}, GROUNDED, 1.0,
   {}},
  {OBJ_BOSS06_OPTION, BASE_E, GRAPHIC_OF_TYPE, 4, 3, 1, 0, 110, {11, 12, -1, 16}, {1, 255, 1, 0}, GROUNDED, 1.0,
   {{F(x), 0}, {F(y), 0}, {F(z), 0}, {F(layer), 1100}, {F(store_a), X}, {F(store_b), Y},
    {F(store_c), Z}}},
  {OBJ_GROUND_WALKER, BASE_G, GRAPHIC_OF_TYPE, 1, 2, 1, 100, 0, {11, -1, -1, -1}, ANIM_DEFAULT, AIRBORNE, 1.0,
   {{F(x), X - W / 2}, {F(y), Y - H / 2}}},
  {OBJ_BOSS06_SUMMON, BASE_E, GRAPHIC_OF_TYPE, 2, 3, 1, 0, 110, {-1, -1, -1, 16}, {2, 4, 1, 0}, AIRBORNE, 1.0,
   {}},
  {OBJ_BOSS07, BASE_E, GRAPHIC_OF_TYPE, 2, 2, 34, 100000, 110, {11, 12, -1, 16}, {4, 4, 1, 0}, GROUNDED, 1.0,
   {}},
  {OBJ_FLASH_A, BASE_E, 153, 0, 3, 0, 0, 110, {11, 12, -1, 16}, {4, 4, 1, 0}, GROUNDED, 1.0,
   {{F(alpha), 240}, {F(blend_mode), 1}}},
  {OBJ_AFTERIMAGE, BASE_E, GRAPHIC_OF_TYPE, 0, 3, 1, 0, 110, {11, 12, 33, 16}, {1, 255, 1, 0}, AIRBORNE, 1.0,
   {{F(blend_mode), 1}, {F(rotation_follows_heading), 1}}},
  {OBJ_BOSS08, BASE_E, GRAPHIC_OF_TYPE, 2, 2, 34, 100000, 110, {11, 12, -1, 60}, {4, 4, 1, 0}, GROUNDED, 1.0,
   {}},
  {OBJ_FLASH_B, BASE_E, 156, 0, 3, 0, 0, 110, {11, 12, -1, 60}, {4, 4, 1, 0}, GROUNDED, 1.0,
   {{F(alpha), 240}, {F(blend_mode), 1}}},
  {OBJ_BOSS08_FIRST_FORM, BASE_G, GRAPHIC_OF_TYPE, 2, 2, 30, 0, 110, {11, 12, -1, 16}, {3, 4, 1, 0}, AIRBORNE, 1.0,
   {{F(x), X - W / 2}, {F(y), Y - H / 2}, {F(hit_x0), BOX_LEFT}, {F(hit_x1), BOX_RIGHT},
    {F(hit_y1), BOX_BOTTOM}, {F(hit_y0), BOX_TOP}}},
  {OBJ_WARP_IN, BASE_E, GRAPHIC_OF_TYPE, 0, 3, 1, 0, 110, {11, 12, 33, 16}, {1, 255, 1, 0}, AIRBORNE, 1.0,
   {{F(rotation_follows_heading), 1}}},
  {OBJ_HOPPER, BASE_G, GRAPHIC_OF_TYPE, 2, 0, 4, 5000, 110, {11, 12, -1, 16}, {1, 99, 1, 1}, AIRBORNE, 1.0,
   {{F(x), X - W / 2}, {F(y), Y - H / 2}, {F(hit_x0), BOX_LEFT}, {F(hit_x1), BOX_RIGHT},
    {F(hit_y1), BOX_BOTTOM}, {F(hit_y0), BOX_TOP}}},
  {OBJ_BOSS09, BASE_E, GRAPHIC_OF_TYPE, 2, 2, 52, 100000, 111, {11, 12, -1, 16}, {4, 4, 1, 0}, GROUNDED, 1.0,
   {}},
  {OBJ_BOSS10, BASE_E, GRAPHIC_OF_TYPE, 2, 2, 52, 100000, 111, {11, 12, -1, 16}, {4, 4, 1, 0}, GROUNDED, 1.0,
   {}},
  {OBJ_BOSS13_SUMMON_A, BASE_E, GRAPHIC_OF_TYPE, 0, 3, 1, 0, 0, NO_SOUNDS, ANIM_DEFAULT, AIRBORNE, 1.0,
   {{F(blend_mode), 1}, {F(rotation_speed), 45}}},
  {OBJ_BOSS10_FIRST_FORM, BASE_E, GRAPHIC_OF_TYPE, 2, 0, 30, 0, 110, {11, 12, -1, 16}, {1, 99, 1, 0}, GROUNDED, 1.0,
   {}},
  {OBJ_BOSS10_FIRST_FORM_B, BASE_E, GRAPHIC_OF_TYPE, 2, 2, 50, 0, 110, {11, 12, -1, 16}, {1, 99, 1, 0}, GROUNDED, 1.0,
   {}},
  {OBJ_BOSS13, BASE_E, GRAPHIC_OF_TYPE, 2, 2, 52, 100000, 111, {11, 12, -1, 16}, {4, 4, 1, 0}, GROUNDED, 1.0,
   {}},
  {OBJ_BOSS13_SUMMON_B, BASE_E, GRAPHIC_OF_TYPE, 2, 0, 5, 5000, 111, {11, 12, -1, 16}, {4, 4, 1, 0}, GROUNDED, 1.0,
   {}},
  {OBJ_POPUP_GROUND, BASE_G, GRAPHIC_OF_TYPE, 1, 2, 1, 100, 0, {11, -1, -1, -1}, {1, 99, 1, 0}, AIRBORNE, 1.0,
   {}},
  {OBJ_BOSS11, BASE_E, GRAPHIC_OF_TYPE, 2, 2, 52, 100000, 111, {11, 12, -1, 16}, {4, 4, 1, 0}, GROUNDED, 1.0,
   {}},
  {OBJ_BOSS11_FIRST_FORM, BASE_E, GRAPHIC_OF_TYPE, 2, 2, 30, 0, 110, {11, 12, -1, 16}, {1, 99, 1, 0}, AIRBORNE, 1.0,
   {}},
  {OBJ_PLATFORM, BASE_G, GRAPHIC_OF_TYPE, 5, 2, 1, 1, 0, {11, -1, -1, -1}, ANIM_DEFAULT, AIRBORNE, 1.0,
   {}},
  {OBJ_ATTACHED_PART, BASE_E, GRAPHIC_OF_TYPE, 0, 3, 1, 0, 0, NO_SOUNDS, {4, 4, 1, 0}, AIRBORNE, 1.0,
   {}},
  {OBJ_BOSS12, BASE_E, GRAPHIC_OF_TYPE, 2, 2, 52, 100000, 111, {11, 12, -1, 16}, {4, 4, 1, 0}, GROUNDED, 1.0,
   {}},
  {OBJ_BLAST_ZONE, BASE_E, GRAPHIC_OF_TYPE, 0, 3, 1, 0, 0, NO_SOUNDS, ANIM_DEFAULT, AIRBORNE, 1.0,
   {{F(hit_x0), -40}, {F(hit_y0), -40}, {F(hit_x1), 40}, {F(hit_y1), 40}}},
  {OBJ_DECORATION, BASE_E, GRAPHIC_OF_TYPE, 0, 3, 1, 0, 0, NO_SOUNDS, {1, 60, 1, 0}, AIRBORNE, 1.0,
   {{F(layer), 1}, {F(hit_x1), W / 2}, {F(blend_mode), 1}, {F(rotation_speed), 1}}},
  {OBJ_BOSS12_FIRST_FORM, BASE_F, GRAPHIC_OF_TYPE, 2, 3, 30, 0, 0, {11, 12, -1, 16}, {1, 60, 1, 0}, AIRBORNE, 1.0,
   {{F(shot_timer), -1}, {F(program_wait), -1}}},
  {OBJ_BOSS14, BASE_E, GRAPHIC_OF_TYPE, 2, 2, 52, 100000, 111, {11, 12, -1, 16}, {4, 4, 1, 0}, GROUNDED, 1.0,
   {{F(hit_y1), H / 2}}},
  {OBJ_ORB_BOMB, BASE_E, GRAPHIC_OF_TYPE, 4, 3, 1, 0, 0, NO_SOUNDS, ANIM_DEFAULT, AIRBORNE, 1.0,
   {{F(rotation_speed), 45}}},
  {OBJ_EFFECT_SPRITE, BASE_G, GRAPHIC_OF_TYPE, 0, 3, 1, 0, 0, {11, -1, -1, -1}, {1, 60, 1, 0}, AIRBORNE, 1.0,
   {{F(hit_x0), 0}, {F(hit_x1), W}, {F(blend_mode), 1}}},
  {OBJ_BOSS14_FIRST_FORM, BASE_F, GRAPHIC_OF_TYPE, 2, 3, 10, 0, 0, {11, 12, -1, 74}, {1, 60, 1, 0}, AIRBORNE, 1.0,
   {{F(shot_timer), -1}, {F(program_wait), -1}}},
  {OBJ_BOSS16_ATTACHMENT, BASE_E, GRAPHIC_OF_TYPE, 0, 3, 1, 0, 0, NO_SOUNDS, {4, 4, 1, 0}, AIRBORNE, 1.0,
   {{F(hit_x1), W / 2}, {F(blend_mode), 1}}},
  {OBJ_BOSS16, BASE_E, GRAPHIC_OF_TYPE, 2, 2, 36, 100000, 111, {11, 12, 76, 16}, {2, 16, 1, 4}, GROUNDED, 1.0,
   {{F(hit_y1), H / 2}}},
  {OBJ_BOSS15, BASE_E, GRAPHIC_OF_TYPE, 2, 2, 52, 100000, 111, {11, 12, -1, 60}, {4, 4, 1, 0}, GROUNDED, 1.0,
   {{F(hit_y1), H / 2}}},
  {OBJ_BOSS17, BASE_E, GRAPHIC_OF_TYPE, 2, 2, 52, 100000, 111, {11, 12, 21, 16}, {4, 4, 1, 0}, GROUNDED, 1.0,
   {{F(hit_y1), H / 2}}},
  {OBJ_BULLET_STREAK, BASE_E, GRAPHIC_OF_TYPE, 4, 3, 1, 0, 0, NO_SOUNDS, ANIM_DEFAULT, AIRBORNE, 1.0,
   {{F(store_a), X}, {F(store_b), Y}, {F(store_c), Z}, {F(rotation_speed), 10}}},
  {OBJ_VANISHING_BACKDROP, BASE_E, GRAPHIC_OF_TYPE, 0, 3, 1, 0, 0, NO_SOUNDS, {1, 60, 1, 0}, AIRBORNE, 1.0,
   {{F(layer), 3}, {F(hit_x1), W / 2}}},
  {OBJ_BOSS15_FIRST_FORM, BASE_E, GRAPHIC_OF_TYPE, 2, 2, 20, 0, 110, {11, 12, -1, 16}, {1, 60, 1, 0}, GROUNDED, 1.0,
   {}},
  {OBJ_WARP_SPAWNER, BASE_E, GRAPHIC_OF_TYPE, 2, 0, 2, 0, 112, {11, 12, 21, 22}, {2, 4, 1, 0}, GROUNDED, 1.0,
   {}},
  {OBJ_MINE, BASE_E, GRAPHIC_OF_TYPE, 2, 3, 1, 0, 113, {11, 12, 21, 22}, {4, 2, 1, 0}, GROUNDED, 1.0,
   {}},
  {OBJ_BOSS18, BASE_E, GRAPHIC_OF_TYPE, 2, 2, 52, 100000, 111, {11, 12, -1, 60}, {4, 4, 1, 0}, GROUNDED, 1.0,
   {{F(hit_y1), H / 2}}},
  {OBJ_BULLET_SPECIAL, BASE_E, GRAPHIC_OF_TYPE, 0, 3, 1, 0, 0, NO_SOUNDS, {1, 60, 1, 0}, AIRBORNE, 0.1,
   {{F(store_a), X}, {F(store_b), Y}, {F(store_c), Z}, {F(alpha), 5}, {F(blend_mode), 2},
    {F(trail_stride), 1}, {F(rotation_speed), 5}}},
  {OBJ_EMITTER, BASE_E, GRAPHIC_OF_TYPE, 4, 3, 1, 0, 0, NO_SOUNDS, ANIM_DEFAULT, AIRBORNE, 1.0,
   {{F(rotation_speed), 45}}},
  {OBJ_DELAYED_SHOT, BASE_E, GRAPHIC_OF_TYPE, 0, 3, 1, 0, 0, NO_SOUNDS, {7, 2, 0, 0}, AIRBORNE, 1.0,
   {{F(x), X - W / 2}, {F(y), 0}, {F(hit_shape), 0}, {F(hit_x0), W / 5}, {F(hit_y0), 0},
    {F(hit_x1), 4 * W / 5}, {F(hit_y1), H}}},
  {OBJ_BOUNCER, BASE_E, GRAPHIC_OF_TYPE, 0, 3, 1, 0, 0, NO_SOUNDS, {8, 4, 1, 0}, AIRBORNE, 1.0,
   {{F(age), 0}, {F(hit_y1), 2 * (W / 2)}}},
  {OBJ_CUTIN, BASE_F, GRAPHIC_OF_TYPE, 0, 3, 0, 0, 0, NO_SOUNDS, {1, 60, 1, 0}, AIRBORNE, 1.0,
   {{F(layer), 30}, {F(alpha), 0}, {F(blend_mode), 1}, {F(hit_shape), 1}, {F(hit_x0), W / 2},
    {F(hit_y0), H / 2}, {F(hit_x1), D / 2}, {F(hit_y1), 2 * (W / 2)}}},
  {OBJ_LETTER, BASE_S, GRAPHIC_OF_TYPE, 0, 3, 1, 0, 0, NO_SOUNDS, {1, 60, 1, 0}, AIRBORNE, 1.0,
   {{F(store_a), X}, {F(store_b), Y}, {F(store_c), Z}, {F(alpha), 0}, {F(blend_mode), 1},
    {F(speed), 0}, {F(accel), 0}, {F(layer), 0}, {F(hit_shape), 1}, {F(hit_x0), W / 2},
    {F(hit_y0), H / 2}, {F(hit_x1), D / 2}, {F(hit_y1), 2 * (W / 2)}, {F(wait_cond), 0}}},
  {OBJ_CANNON_FOLLOWER, BASE_E, GRAPHIC_OF_TYPE, 0, 3, 1, 0, 110, {-1, -1, -1, 16}, {1, 600, 1, 0}, AIRBORNE, 1.0,
   {{F(speed), 0}, {F(hit_y1), 2 * (W / 2)}, {F(program_wait), 0}, {F(program_pattern), 0},
    {F(program_step), 0}, {F(shot_timer), 120}}},
  {OBJ_FLOOR, BASE_F, GRAPHIC_OF_TYPE, 0, 3, 1, 0, 0, NO_SOUNDS, {4, 4, 1, 0}, AIRBORNE, 1.0,
   {{F(z), 0}, {F(speed), 1}, {F(layer), 10}, {F(wait_cond), -1}}},
  {OBJ_RETICLE_PAD, BASE_R, GRAPHIC_OF_TYPE, 0, 3, 1, 0, 0, NO_SOUNDS, {4, 4, 1, 0}, AIRBORNE, 1.0,
   {{F(store_a), 9999}, {F(store_b), 9999}}},
  {OBJ_RETICLE_STICK, BASE_R, GRAPHIC_OF_TYPE, 0, 3, 1, 0, 0, NO_SOUNDS, {4, 4, 1, 0}, AIRBORNE, 1.0,
   {{F(store_a), 9999}, {F(store_b), 9999}}},
  {OBJ_TEXT_LINE, BASE_R, GRAPHIC_OF_TYPE, 0, 3, 1, 0, 0, NO_SOUNDS, {4, 4, 1, 0}, AIRBORNE, 1.0,
   {{F(z), Z}}},
  {OBJ_SPELL_BANNER, BASE_S, GRAPHIC_OF_TYPE, 0, 3, 1, 0, 0, NO_SOUNDS, ANIM_DEFAULT, AIRBORNE, 1.0,
   {{F(blend_mode), 1}, {F(layer), 1900}}},
  {OBJ_BOSS20, BASE_E, GRAPHIC_OF_TYPE, 2, 2, 52, 100000, 111, {11, 12, -1, 16}, {4, 4, 1, 0}, GROUNDED, 1.0,
   {}},
  {OBJ_ENEMY_ARMORED, BASE_E, GRAPHIC_OF_TYPE, 2, 2, 1, 5000, 112, {11, 12, 25, 24}, {1, 256, 1, 2}, GROUNDED, 1.0,
   {}},
  {OBJ_FADER, BASE_F, 0, 0, 0, 0, 0, 0, NO_SOUNDS, ANIM_DEFAULT, AIRBORNE, 1.0,
   {{F(x), 0}, {F(y), 0}, {F(z), 0}, {F(layer), 1998}, {F(var_a), X}, {F(var_b), Z},
    {F(var_c), Y}, {F(colour), COLOUR_BLACK}}},
  {OBJ_BOSS21, BASE_E, GRAPHIC_OF_TYPE, 2, 2, 52, 100000, 111, {11, 12, -1, 16}, {4, 4, 1, 0}, GROUNDED, 1.0,
   {}},
  {OBJ_BOSS21_BULLET_A, BASE_E, GRAPHIC_OF_TYPE, 4, 3, 5, 0, 0, {11, 12, -1, 16}, {1, 60, 1, 0}, AIRBORNE, 0.1,
   {{F(speed), 0}, {F(program_wait), -1}, {F(program_pattern), 0}, {F(program_step), 0},
    {F(contact_off), 0}}},
  {OBJ_BOSS21_BULLET_B, BASE_E, GRAPHIC_OF_TYPE, 4, 3, 5, 0, 0, {11, 12, -1, 16}, {1, 60, 1, 0}, AIRBORNE, 0.1,
   {{F(speed), 0}, {F(program_wait), -1}, {F(program_pattern), 0}, {F(program_step), 0},
    {F(contact_off), 0}}},
  {OBJ_BOSS21_FIRST_FORM, BASE_F, GRAPHIC_OF_TYPE, 2, 2, 30, 0, 0, {11, 12, -1, 16}, {1, 60, 1, 0}, AIRBORNE, 1.0,
   {{F(hit_shape), 1}, {F(shot_timer), -1}, {F(program_wait), -1}}},
  {OBJ_BOSS22, BASE_E, GRAPHIC_OF_TYPE, 2, 2, 52, 100000, 111, {11, 12, -1, 16}, {8, 4, 1, 0}, GROUNDED, 1.0,
   {}},
  {OBJ_BOSS22_FIRST_FORM, BASE_E, GRAPHIC_OF_TYPE, 2, 2, 20, 0, 110, {11, 12, -1, 16}, {1, 99, 1, 0}, GROUNDED, 1.0,
   {}},
  {OBJ_BOSS23, BASE_E, GRAPHIC_OF_TYPE, 2, 2, 52, 100000, 111, {11, 12, -1, 16}, {4, 4, 1, 0}, AIRBORNE, 1.0,
   {}},
  {OBJ_SATELLITE_ENEMY, BASE_E, GRAPHIC_OF_TYPE, 2, 0, 25, 10000, 111, {11, 12, 37, 22}, {1, 99, 1, 0}, GROUNDED, 1.0,
   {}},
  {OBJ_BOSS23_FIRST_FORM, BASE_E, GRAPHIC_OF_TYPE, 2, 2, 4, 50000, 111, {11, 12, 39, 22}, {1, 99, 1, 0}, AIRBORNE, 1.0,
   {{F(hit_shape), 0}, {F(hit_x0), W / 4}, {F(hit_x1), 3 * W / 4}, {F(hit_y1), H}}},
  {OBJ_BOSS_GUN, BASE_E, GRAPHIC_OF_TYPE, 2, 2, 10, 0, 111, {11, 12, 37, 75}, {1, 99, 1, 0}, AIRBORNE, 1.0,
   {{F(hit_shape), 0}, {F(hit_x0), 0}, {F(hit_y0), 0}, {F(hit_x1), W}, {F(hit_y1), H}}},
  {OBJ_GROUND_PROP, BASE_E, GRAPHIC_OF_TYPE, 0, 3, 1, 0, -1, NO_SOUNDS, {1, 99, 1, 0}, AIRBORNE, 1.0,
   {{F(hit_shape), 0}, {F(hit_x0), 0}, {F(hit_y0), 0}, {F(hit_x1), W}, {F(hit_y1), H}}},
  {OBJ_BOSS23_BULLET, BASE_E, GRAPHIC_OF_TYPE, 4, 3, 1, 0, -1, NO_SOUNDS, {4, 4, 1, 0}, AIRBORNE, 1.0,
   {{F(hit_shape), 0}, {F(hit_x0), 328}, {F(hit_y0), H / 4}, {F(hit_x1), W - 328},
    {F(hit_y1), 3 * H / 4}}},
  {OBJ_BOSS19, BASE_E, GRAPHIC_OF_TYPE, 2, 2, 52, 100000, 111, {11, 12, -1, 16}, {4, 4, 1, 0}, GROUNDED, 1.0,
   {}},
  {OBJ_BOSS19_SATELLITE, BASE_E, GRAPHIC_OF_TYPE, 0, 3, 1, 0, -1, NO_SOUNDS, {1, 99, 1, 0}, AIRBORNE, 0.0,
   {}},
  {OBJ_BOSS19_FIRST_FORM, BASE_E, GRAPHIC_OF_TYPE, 2, 2, 5, 0, 111, {11, 12, -1, 16}, {1, 99, 1, 0}, AIRBORNE, 1.0,
   {}},
  {OBJ_BOSS19_CHAIN_A, BASE_E, GRAPHIC_OF_TYPE, 2, 2, 1, 0, 111, {11, 12, -1, 16}, {1, 99, 1, 0}, GROUNDED, 1.0,
   {}},
  {OBJ_BOSS19_CHAIN_B, BASE_E, GRAPHIC_OF_TYPE, 2, 2, 1, 0, 111, {11, 12, -1, 16}, {1, 99, 1, 0}, GROUNDED, 1.0,
   {}},
  {OBJ_BOSS19_CHAIN_C, BASE_E, GRAPHIC_OF_TYPE, 2, 2, 1, 0, 111, {11, 12, -1, 16}, {1, 99, 1, 0}, GROUNDED, 1.0,
   {}},
  {OBJ_BOSS19_CHAIN_D, BASE_E, GRAPHIC_OF_TYPE, 2, 2, 1, 0, 111, {11, 12, -1, 16}, {1, 99, 1, 0}, GROUNDED, 1.0,
   {}},
  {OBJ_BOSS17_FIRST_FORM, BASE_E, GRAPHIC_OF_TYPE, 2, 2, 30, 50000, 111, {11, 12, 39, 16}, {1, 99, 1, 0}, GROUNDED, 1.0,
   {{F(hit_shape), 0}, {F(hit_x0), W / 8}, {F(hit_y0), H / 5}, {F(hit_x1), 7 * W / 8},
    {F(hit_y1), H}}},
  {OBJ_BOSS16_FIRST_FORM, BASE_E, GRAPHIC_OF_TYPE, 2, 2, 12, 50000, 110, {11, 12, 76, 16}, {1, 99, 1, 0}, GROUNDED, 1.0,
   {{F(hit_shape), 0}, {F(hit_x0), W / 8}, {F(hit_y0), H / 5}, {F(hit_x1), 7 * W / 8},
    {F(hit_y1), H}}},
  {OBJ_COURSE_SELECT, BASE_S, 0, 0, 3, 1, 0, 0, NO_SOUNDS, ANIM_DEFAULT, AIRBORNE, 1.0,
   {{F(heading), LEVEL}, {F(store_a), 320}, {F(store_b), 240}}},
  {OBJ_SPELL_HISTORY, BASE_S, 0, 0, 3, 1, 0, 0, NO_SOUNDS, ANIM_DEFAULT, AIRBORNE, 1.0,
   {{F(heading), LEVEL}, {F(store_a), 320}, {F(store_b), 240}}},
  {OBJ_MUSIC_ROOM, BASE_S, 0, 0, 3, 1, 0, 0, NO_SOUNDS, ANIM_DEFAULT, AIRBORNE, 1.0,
   {{F(var_a), -1}, {F(store_a), 320}, {F(store_b), 240}}},
  {OBJ_REPLAY_SELECT, BASE_S, 0, 0, 3, 1, 0, 0, NO_SOUNDS, ANIM_DEFAULT, AIRBORNE, 1.0,
   {{F(store_a), 320}, {F(store_b), 240}}},
  {OBJ_LOOP_TESTER, BASE_S, 0, 0, 3, 1, 0, 0, NO_SOUNDS, ANIM_DEFAULT, AIRBORNE, 1.0,
   {{F(store_a), 320}, {F(store_b), 240}}},
  {OBJ_STAGE_SELECT, BASE_S, 0, 0, 3, 1, 0, 0, NO_SOUNDS, ANIM_DEFAULT, AIRBORNE, 1.0,
   {{F(store_a), 320}, {F(store_b), 240}}},
  {OBJ_STAGE_EDITOR, BASE_S, 0, 0, 3, 1, 0, 0, NO_SOUNDS, ANIM_DEFAULT, AIRBORNE, 1.0,
   {{F(store_a), 320}, {F(store_b), 240}}},
  {OBJ_VIEW_SETTINGS, BASE_S, 0, 0, 3, 1, 0, 0, NO_SOUNDS, ANIM_DEFAULT, AIRBORNE, 1.0,
   {{F(store_a), 320}, {F(store_b), 240}}},
};

#undef F
#undef NO_SOUNDS
#undef ANIM_DEFAULT

namespace {

// Size of the id-to-row index; every row's type must be below it.
constexpr int TYPE_ID_LIMIT = 1000;

// Strictly rising ids rule out duplicate rows and keep every id in bounds for the index. The first
// id must be above 0, so type 0 never gets a row, and the last must be below 1000.
constexpr bool rows_ascend() {
  for (int i = 1; i < CREATABLE_TYPE_COUNT; ++i)
    if (g_type_defaults[i].type <= g_type_defaults[i - 1].type) return false;
  return g_type_defaults[0].type > 0 &&
         g_type_defaults[CREATABLE_TYPE_COUNT - 1].type < TYPE_ID_LIMIT;
}
// A row out of order stops the build instead of shadowing another row at run time.
static_assert(rows_ascend(), "one row per type, in id order, every row filled");

// Maps each type id to its row, or to -1 where the type has no row.
constexpr std::array<short, TYPE_ID_LIMIT> build_row_index() {
  std::array<short, TYPE_ID_LIMIT> index{};
  for (short& i : index) i = -1;
  // Each row writes its own index at its type id; ids between rows stay -1.
  for (int i = 0; i < CREATABLE_TYPE_COUNT; ++i)
    index[g_type_defaults[i].type] = static_cast<short>(i);
  return index;
}
// Built at compile time, so each lookup is one array read.
constexpr std::array<short, TYPE_ID_LIMIT> kRowIndex = build_row_index();

// Types 992 to 999 and any id past the table read an entry of all zeros.
const GraphicEntry& size_entry(int type) {
  // A graphic entry of all zeros, so width, height and box edges are 0 and size-based defaults
  // come out as 0.
  static const GraphicEntry empty{};
  // Ids below 0 or past the graphic table read the empty entry instead of reading outside the
  // table.
  if (type < 0 || type >= GRAPHIC_COUNT) return empty;
  return g_graphics[type];
}

}  // namespace

const TypeDefaults* find_type_defaults(int type) {
  // nullptr for ids outside 0..999 and for ids without a row; callers must check it before
  // applying a row.
  if (type < 0 || type >= TYPE_ID_LIMIT) return nullptr;
  // The row index, or -1, as for type 0.
  const int row = kRowIndex[type];
  return row < 0 ? nullptr : &g_type_defaults[row];
}

// Gathers, for one spawn, every input a term can read except the globals, which source_value reads
// directly.
DefaultInputs default_inputs(int type, int x, int y, int z) {
  const GraphicEntry& g = size_entry(type);
  // Value-initialised, so any input not set below reads 0.
  DefaultInputs in{};
  in.x = x;
  in.y = y;
  in.z = z;
  // w and h feed W and H; an id past the graphic table gives 0 for both.
  in.w = g.width;
  in.h = g.height;
  // d is the distance from the origin to (w / 2, h): a graphic 60 wide and 80 tall gives the
  // distance to (30, 80), about 85.
  in.d = get_distance(0, 0, g.width / 2, g.height);
  in.box_left = g.box_left;
  in.box_top = g.box_top;
  in.box_right = g.box_right;
  in.box_bottom = g.box_bottom;
  return in;
}

// Returns one source's value; a source outside the named cases reads 0.
static int source_value(DefaultSource s, const DefaultInputs& in) {
  switch (s) {
    case SRC_X: return in.x;
    case SRC_Y: return in.y;
    case SRC_Z: return in.z;
    case SRC_W: return in.w;
    case SRC_H: return in.h;
    case SRC_D: return in.d;
    case SRC_BOX_LEFT: return in.box_left;
    case SRC_BOX_TOP: return in.box_top;
    case SRC_BOX_RIGHT: return in.box_right;
    case SRC_BOX_BOTTOM: return in.box_bottom;
    // These globals are read at the moment of evaluation.
    case SRC_FOCAL: return g_focal_depth;
    case SRC_FAR: return g_far_clip;
    case SRC_LEVEL: return g_level;
    case SRC_COLOUR_BLACK: return g_colour_black;
    case SRC_COLOUR_WHITE: return g_colour_white;
  }
  return 0;
}

// The result is the constant plus, for each term, the source value times mul, divided by div with
// truncation toward zero, times post. A term with mul 9 and div 10 on a width of 50 gives 45. A
// term with div 2 and post 2 on a width of 33 gives 16, then 32, not 33.
int evaluate_default(const DefaultValue& value, const DefaultInputs& in) {
  // 64-bit sums and products, wrapped to 32 bits: sizes and points from
  // outside the game cannot overflow a signed int on the way.
  long long sum = value.constant;
  // Only the first term_count terms count.
  for (int i = 0; i < value.term_count; ++i) {
    const DefaultTerm& t = value.terms[i];
    // The multiply is done in 64 bits first, so a large source times mul cannot overflow before
    // the division.
    sum += static_cast<long long>(source_value(t.source, in)) * t.mul / t.div * t.post;
  }
  // The cast through unsigned keeps the low 32 bits, so a sum of 2^32 + 5 comes back as 5.
  return static_cast<int>(static_cast<unsigned int>(sum));
}

static void apply_fields(GameObject& o, const DefaultField* fields, const DefaultInputs& in) {
  // Stops at the first entry without a member pointer (the empty entry that ends each list), or
  // after DEFAULTS_MAX_FIELDS entries. Entries are written in order, so a later entry for the same
  // member replaces an earlier one.
  for (int i = 0; i < DEFAULTS_MAX_FIELDS && fields[i].field; ++i)
    o.*(fields[i].field) = evaluate_default(fields[i].value, in);
}

void apply_type_defaults(GameObject& o, const TypeDefaults& row, const DefaultInputs& in) {
  // type is written first; the fields evaluated later never read it.
  o.type = row.type;
  // A graphic of 0 leaves the object's graphic as it was. GRAPHIC_OF_TYPE uses the type id itself;
  // any other value is a fixed graphic index, such as 3 for the horizon rows.
  if (row.graphic != 0) o.graphic = row.graphic == GRAPHIC_OF_TYPE ? row.type : row.graphic;
  // Base fields go first so that the fixed columns and the row's own list can replace them. A row
  // that sets age 0, or a box hit shape over a circle base, overrides its base this way.
  apply_fields(o, base_defaults(row.base), in);
  // Collision class and guard come straight from the row. Guard 3 keeps an object out of the
  // homing-shot test and, unless it is an item or a shot, out of the player hit test.
  o.collision_class = row.collision_class;
  o.guard = row.guard;
  // hp and max_hp both start at the row's hp column.
  o.hp = row.hp;
  o.max_hp = row.hp;
  // Added to the score when the object is destroyed.
  o.score_value = row.score_value;
  // The ObjectType the generic enemy step fires.
  o.shot_type = row.shot_type;
  // Sound handles by column; -1 in a column means none.
  o.guard_sound = row.sounds[0];
  o.damage_sound = row.sounds[1];
  o.spawn_sound = row.sounds[2];
  o.shot_sound = row.sounds[3];
  // Animation columns in the order frames, period, loop, first frame.
  o.anim_frames = row.anim.frames;
  o.anim_period = row.anim.period;
  o.anim_loop = row.anim.loop;
  o.anim_base = row.anim.base;
  // 0 keeps the object above the ground line in the generic enemy step.
  o.no_ground_clamp = row.no_ground_clamp;
  // Scale from the row: most rows use 1.0, a few use 0.0, 0.1 or 5.0.
  o.scale = row.scale;
  // The row's own list goes last and wins over everything written before it. An entry such as x =
  // X - W / 2 turns a centred spawn point into a top-left corner: a spawn at 400 with a width of
  // 64 gives 368.
  apply_fields(o, row.other, in);
}
