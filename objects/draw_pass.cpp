/*
 * Draws one frame: the draw target is cleared, the listed objects are drawn in list order, and the
 * special shots go on top. Each listed slot passes a range check, a hidden flag and a blink test
 * before its type picks a drawing routine. Most types share a few routines that draw in screen
 * space or projected into depth, with or without shadow and blending; the blended ones take alpha
 * and mode from the object, which OP_ALPHA rows set.
 */
#include "objects/draw_pass.h"

#include "drawing/banner.h"
#include "drawing/boss_draw.h"
#include "drawing/captions.h"
#include "drawing/effects.h"
#include "drawing/floor.h"
#include "drawing/hud.h"
#include "drawing/menus.h"
#include "drawing/player_draw.h"
#include "drawing/projection.h"
#include "drawing/screen_sprites.h"
#include "drawing/screens.h"
#include "frame/build_settings.h"
#include "frame/draw_queue.h"
#include "frame/text.h"
#include "kit/kit_draw.h"
#include "objects/object.h"
#include "objects/object_types.h"

#include <cstddef>

namespace {

// Only the blended, text and timed cases read fields of o; the others pass just the slot.
void draw_typed(int slot, const GameObject& o, ObjectType type) {
  // One case per id; ids with no name (42-44, 50-97, 129, 198-200, 206-209,
  // 234-991) never get here and draw nothing.
  switch (type) {
    case OBJ_NONE: return;  // freed after it was listed
    // The logo is drawn in screen space with its own alpha and blend mode, so fades set on the
    // object show here.
    case OBJ_LOGO: draw_screen_sprite_blended(slot, o.alpha, o.blend_mode); return;
    case OBJ_BACKDROP_WIPE: draw_backdrop_wipe(slot); return;
    case OBJ_TITLE_MENU: draw_title_menu(slot); return;
    case OBJ_OPTIONS_MENU: draw_options_menu(slot); return;
    // Menu items are projected like objects in depth, yet blended like the logo.
    case OBJ_TITLE_MENU_ITEM: draw_projected_sprite_blended(slot, o.alpha, o.blend_mode); return;
    case OBJ_BANKING_SPRITE: draw_banking_sprite(slot); return;
    case OBJ_HORIZON_BAND: draw_horizon_band(slot); return;
    // Both horizon panels share one routine and differ only by slot.
    case OBJ_HORIZON_PANEL_1: draw_horizon_panel(slot); return;
    case OBJ_HORIZON_PANEL_2: draw_horizon_panel(slot); return;
    // The 2D player has a routine of its own; the 2D drifter and the plain 2D enemies are screen
    // sprites.
    case OBJ_PLAYER_2D: draw_player_2d(slot); return;
    case OBJ_DRIFTER_2D: draw_screen_sprite(slot); return;
    // The turning and spinning 2D enemies each have their own routine.
    case OBJ_ENEMY_2D_TURNING: draw_turning_sprite(slot); return;
    case OBJ_HUD: draw_hud(slot); return;
    case OBJ_ENEMY_2D_SPINNING: draw_spinner_sprite(slot); return;
    case OBJ_ENEMY_2D_A: draw_screen_sprite(slot); return;
    case OBJ_ENEMY_2D_SHADOWED: draw_shadowed_sprite(slot); return;
    case OBJ_CONTINUE: draw_continue(slot); return;
    case OBJ_GAME_OVER: draw_game_over(slot); return;
    case OBJ_RANKING: draw_ranking(slot); return;
    // Name entry is drawn by the ranking routine, the same as the ranking screen.
    case OBJ_NAME_ENTRY: draw_ranking(slot); return;
    // The pause screen uses the same routine as the shadowed 2D enemy.
    case OBJ_PAUSE: draw_shadowed_sprite(slot); return;
    case OBJ_ENEMY_2D_B: draw_screen_sprite(slot); return;
    case OBJ_ENEMY_2D_C: draw_screen_sprite(slot); return;
    case OBJ_ENEMY_2D_D: draw_screen_sprite(slot); return;
    // Only the boss explosion gets a shadow; the other explosions and the vanishing bullet are
    // plain projections.
    case OBJ_BOSS_EXPLOSION: draw_projected_sprite_shadowed(slot); return;
    case OBJ_SPARK: draw_projected_sprite_blended(slot, o.alpha, o.blend_mode); return;
    case OBJ_EXPLOSION: draw_projected_sprite(slot); return;
    case OBJ_GROUND_EXPLOSION: draw_projected_sprite(slot); return;
    case OBJ_BULLET_VANISH: draw_projected_sprite(slot); return;
    case OBJ_SCREEN_SPRITE_A: draw_screen_sprite(slot); return;
    case OBJ_SCREEN_SPRITE_B: draw_screen_sprite(slot); return;
    case OBJ_PETALS: draw_petals(slot); return;
    case OBJ_STAGE_TALLY: draw_stage_tally(slot); return;
    // The living and the dying player each have their own routine, while the debris is a plain
    // projection.
    case OBJ_PLAYER: draw_player(slot); return;
    case OBJ_PLAYER_DYING: draw_player_dying(slot); return;
    case OBJ_PLAYER_DEBRIS: draw_projected_sprite(slot); return;
    case OBJ_PLAYER_VEHICLE_INERTIAL: draw_inertial_vehicle(slot); return;
    case OBJ_PLAYER_ENTRY: draw_projected_sprite_shadowed(slot); return;
    case OBJ_SCREEN_FADE: draw_screen_fade(slot); return;
    case OBJ_NOTICE_CAPTION: draw_notice_caption(slot); return;
    case OBJ_STAGE_CAPTION: draw_stage_caption(slot); return;
    case OBJ_MOVING_BOX: draw_moving_box(slot); return;
    case OBJ_MOVING_SPRITE: draw_moving_sprite(slot); return;
    // All typewriter texts show the one shared text box, each as far as its
    // own count, at its own place and layer.
    case OBJ_TEXT_TYPEWRITER_TIMED: draw_text_box(&g_text_box, o.layer, o.var_a, o.x, o.y); return;
    case OBJ_TEXT_TYPEWRITER: draw_text_box(&g_text_box, o.layer, o.var_a, o.x, o.y); return;
    case OBJ_PLAYER_VEHICLE_HOPPING: draw_hopping_vehicle(slot); return;
    // Screen shake and the stage controller have no picture; they are listed but draw nothing.
    case OBJ_SCREEN_SHAKE: return;
    // The hit part shows its collision shape rather than a sprite.
    case OBJ_HIT_PART: draw_hit_shape(slot); return;
    case OBJ_STAGE_CONTROLLER: return;
    // Every ground obstacle and bumper is a shadowed projection; only the type tells them apart
    // here.
    case OBJ_GROUND_OBSTACLE_A: draw_projected_sprite_shadowed(slot); return;
    case OBJ_GROUND_OBSTACLE_B: draw_projected_sprite_shadowed(slot); return;
    case OBJ_GROUND_OBSTACLE_C: draw_projected_sprite_shadowed(slot); return;
    case OBJ_GROUND_OBSTACLE_D: draw_projected_sprite_shadowed(slot); return;
    case OBJ_GROUND_BUMPER_A: draw_projected_sprite_shadowed(slot); return;
    case OBJ_GROUND_OBSTACLE_E: draw_projected_sprite_shadowed(slot); return;
    case OBJ_GROUND_OBSTACLE_F: draw_projected_sprite_shadowed(slot); return;
    case OBJ_GROUND_BUMPER_B: draw_projected_sprite_shadowed(slot); return;
    case OBJ_MAGIC_CIRCLE: draw_projected_sprite_blended(slot, o.alpha, o.blend_mode); return;
    case OBJ_BULLET_LARGE_A: draw_projected_sprite_shadowed(slot); return;
    case OBJ_BULLET_LARGE_B: draw_projected_sprite_shadowed(slot); return;
    case OBJ_BULLET_LARGE_C: draw_projected_sprite_shadowed(slot); return;
    case OBJ_BULLET_SMALL_A: draw_projected_sprite_shadowed(slot); return;
    // These two bullets are both blended with their own alpha and mode and shadowed.
    case OBJ_BULLET_SMALL_B:
      draw_projected_sprite_blended_shadowed(slot, o.alpha, o.blend_mode);
      return;
    case OBJ_BULLET_PROGRAMMED:
      draw_projected_sprite_blended_shadowed(slot, o.alpha, o.blend_mode);
      return;
    case OBJ_BEAM: draw_projected_sprite_shadowed(slot); return;
    case OBJ_ITEM: draw_projected_sprite_shadowed(slot); return;
    case OBJ_SPELL_NAME: draw_spell_name(slot); return;
    case OBJ_ORBIT_PARTICLE: draw_projected_sprite(slot); return;
    // Enemy A and the ending figure blend by alpha whatever their own mode.
    case OBJ_ENEMY_A: draw_projected_sprite_blended_shadowed(slot, o.alpha, BLEND_ALPHA); return;
    case OBJ_ENEMY_B: draw_projected_sprite_shadowed(slot); return;
    case OBJ_ENEMY_C: draw_projected_sprite_shadowed(slot); return;
    case OBJ_ENEMY_D: draw_projected_sprite_shadowed(slot); return;
    case OBJ_ENEMY_E: draw_projected_sprite_shadowed(slot); return;
    case OBJ_ENEMY_F: draw_projected_sprite_shadowed(slot); return;
    case OBJ_ENEMY_G: draw_projected_sprite_shadowed(slot); return;
    case OBJ_ENEMY_H: draw_projected_sprite_shadowed(slot); return;
    case OBJ_ENDING_FIGURE:
      draw_projected_sprite_blended_shadowed(slot, o.alpha, BLEND_ALPHA);
      return;
    // The beam cannon and its follower each have a routine of their own.
    case OBJ_BEAM_CANNON: draw_beam_cannon(slot); return;
    case OBJ_WRECKAGE: draw_projected_sprite_shadowed(slot); return;
    case OBJ_BOSS02: draw_projected_sprite_shadowed(slot); return;
    case OBJ_BOSS02_PART: draw_boss2_part(slot); return;
    case OBJ_CARRIER: draw_projected_sprite_shadowed(slot); return;
    case OBJ_BOSS03: draw_projected_sprite_shadowed(slot); return;
    case OBJ_BOSS03_MINION: draw_projected_sprite(slot); return;
    case OBJ_FALLING_BOMB: draw_projected_sprite_shadowed(slot); return;
    case OBJ_CHAIN_TURRET: draw_projected_sprite_shadowed(slot); return;
    case OBJ_CHAIN_LINK: draw_projected_sprite_shadowed(slot); return;
    case OBJ_BOSS04_FIRST_FORM: draw_projected_sprite_shadowed(slot); return;
    case OBJ_BOSS04: draw_projected_sprite_shadowed(slot); return;
    case OBJ_AURA_RING: draw_projected_sprite_blended(slot, o.alpha, o.blend_mode); return;
    case OBJ_BOSS05: draw_projected_sprite_shadowed(slot); return;
    case OBJ_BOSS05_OPTION_ANCHOR: draw_projected_sprite_shadowed(slot); return;
    case OBJ_BOSS05_OPTION: draw_projected_sprite_shadowed(slot); return;
    case OBJ_TRAIL_LINK: draw_projected_sprite_shadowed(slot); return;
    case OBJ_GROUND_ENEMY: draw_projected_sprite_shadowed(slot); return;
    case OBJ_BOSS06: draw_projected_sprite_shadowed(slot); return;
    // Boss 6's first form and its options have routines of their own, while boss 6 itself is a
    // shadowed projection.
    case OBJ_BOSS06_FIRST_FORM: draw_boss6_first_form(slot); return;
    case OBJ_BOSS06_OPTION: draw_boss6_option(slot); return;
    case OBJ_GROUND_WALKER: draw_projected_sprite_shadowed(slot); return;
    case OBJ_BOSS06_SUMMON: draw_projected_sprite_shadowed(slot); return;
    // Boss 7 and flash A have their own routines; flash B is a plain blended projection.
    case OBJ_BOSS07: draw_boss7(slot); return;
    case OBJ_FLASH_A: draw_boss7_flash(slot); return;
    case OBJ_AFTERIMAGE: draw_projected_sprite_blended(slot, o.alpha, o.blend_mode); return;
    case OBJ_BOSS08: draw_projected_sprite_shadowed(slot); return;
    case OBJ_FLASH_B: draw_projected_sprite_blended(slot, o.alpha, o.blend_mode); return;
    // The sprite is drawn first, so the parts drawn after it cover it.
    case OBJ_BOSS08_FIRST_FORM:
      draw_projected_sprite_shadowed(slot);
      draw_boss8_first_form_parts(slot);
      return;
    // The warp-in effect is drawn from the object's timer.
    case OBJ_WARP_IN: draw_warp_in(slot, o.timer); return;
    case OBJ_HOPPER: draw_projected_sprite_shadowed(slot); return;
    case OBJ_BOSS09: draw_projected_sprite_shadowed(slot); return;
    case OBJ_BOSS10: draw_projected_sprite_shadowed(slot); return;
    case OBJ_BOSS13_SUMMON_A:
      draw_projected_sprite_blended(slot, o.alpha, o.blend_mode);
      return;
    case OBJ_BOSS10_FIRST_FORM: draw_projected_sprite_shadowed(slot); return;
    case OBJ_BOSS10_FIRST_FORM_B: draw_projected_sprite_shadowed(slot); return;
    case OBJ_BOSS13: draw_projected_sprite_shadowed(slot); return;
    case OBJ_BOSS13_SUMMON_B: draw_projected_sprite_shadowed(slot); return;
    case OBJ_POPUP_GROUND: draw_popup(slot); return;
    case OBJ_BOSS11: draw_projected_sprite_shadowed(slot); return;
    case OBJ_BOSS11_FIRST_FORM: draw_projected_sprite_shadowed(slot); return;
    case OBJ_PLATFORM: draw_projected_sprite_shadowed(slot); return;
    case OBJ_ATTACHED_PART: draw_projected_sprite(slot); return;
    case OBJ_BOSS12: draw_projected_sprite_shadowed(slot); return;
    case OBJ_BLAST_ZONE: draw_blast_zone(slot); return;
    case OBJ_DECORATION:
      // Lives in depth until it is pinned to the screen.
      if (o.var_a == 0) {
        draw_projected_sprite_blended(slot, o.alpha, o.blend_mode);
      } else {
        draw_screen_sprite_blended(slot, o.alpha, o.blend_mode);
      }
      return;
    // Boss 12's first form, like those of bosses 14 and 21, uses the posed-sprite routine.
    case OBJ_BOSS12_FIRST_FORM: draw_posed_sprite(slot); return;
    case OBJ_BOSS14: draw_projected_sprite_shadowed(slot); return;
    // The orb bomb always adds light, whatever blend_mode holds.
    case OBJ_ORB_BOMB: draw_projected_sprite_blended_shadowed(slot, o.alpha, BLEND_ADD); return;
    case OBJ_EFFECT_SPRITE: draw_projected_sprite_blended(slot, o.alpha, o.blend_mode); return;
    case OBJ_BOSS14_FIRST_FORM: draw_posed_sprite(slot); return;
    case OBJ_BOSS16_ATTACHMENT:
      draw_projected_sprite_blended(slot, o.alpha, o.blend_mode);
      return;
    // Boss 16 keeps its own blend mode, unlike enemy A and the ending figure.
    case OBJ_BOSS16: draw_projected_sprite_blended_shadowed(slot, o.alpha, o.blend_mode); return;
    case OBJ_BOSS15: draw_projected_sprite_shadowed(slot); return;
    case OBJ_BOSS17: draw_projected_sprite_shadowed(slot); return;
    // Streak bullets have a routine of their own, unlike the other bullets, which share the
    // projected routines.
    case OBJ_BULLET_STREAK: draw_streak_bullet(slot); return;
    case OBJ_VANISHING_BACKDROP: draw_vanishing_backdrop(slot); return;
    case OBJ_BOSS15_FIRST_FORM: draw_projected_sprite_shadowed(slot); return;
    case OBJ_WARP_SPAWNER: draw_projected_sprite_shadowed(slot); return;
    case OBJ_MINE: draw_projected_sprite_shadowed(slot); return;
    case OBJ_BOSS18: draw_projected_sprite_shadowed(slot); return;
    // The special bullet is drawn as a depth trail rather than a sprite.
    case OBJ_BULLET_SPECIAL: draw_depth_trail(slot); return;
    case OBJ_EMITTER: draw_projected_sprite_shadowed(slot); return;
    case OBJ_DELAYED_SHOT: draw_projected_sprite_shadowed(slot); return;
    case OBJ_BOUNCER: draw_projected_sprite_shadowed(slot); return;
    case OBJ_CUTIN: draw_screen_sprite_blended(slot, o.alpha, o.blend_mode); return;
    case OBJ_LETTER: draw_projected_sprite_blended(slot, o.alpha, o.blend_mode); return;
    case OBJ_CANNON_FOLLOWER: draw_cannon_follower(slot); return;
    // The floor, whose slot creation stores in g_scenery_slot, has its own routine.
    case OBJ_FLOOR: draw_floor(slot); return;
    // The reticles show only as hit circles, and only to the developers.
    case OBJ_RETICLE_PAD:
      // Exactly 1 is needed here, while the stage select below accepts any nonzero switch.
      if (g_developer_switch == 1) draw_hit_shape(slot);
      return;
    case OBJ_RETICLE_STICK:
      if (g_developer_switch == 1) draw_hit_shape(slot);
      return;
    case OBJ_TEXT_LINE: return;  // only its letters show
    case OBJ_SPELL_BANNER: draw_spell_banner(slot); return;
    // The hint marker is drawn after the sprite, on top of it.
    case OBJ_BOSS20:
      draw_projected_sprite_shadowed(slot);
      draw_hint_marker(slot);
      return;
    case OBJ_ENEMY_ARMORED: draw_projected_sprite_shadowed(slot); return;
    case OBJ_FADER: draw_step_fader(slot); return;
    case OBJ_BOSS21: draw_projected_sprite_shadowed(slot); return;
    case OBJ_BOSS21_BULLET_A: draw_projected_sprite_shadowed(slot); return;
    case OBJ_BOSS21_BULLET_B: draw_projected_sprite_shadowed(slot); return;
    case OBJ_BOSS21_FIRST_FORM: draw_posed_sprite(slot); return;
    case OBJ_BOSS22: draw_projected_sprite_shadowed(slot); return;
    case OBJ_BOSS22_FIRST_FORM: draw_projected_sprite_shadowed(slot); return;
    case OBJ_BOSS23: draw_projected_sprite_shadowed(slot); return;
    case OBJ_SATELLITE_ENEMY: draw_satellite_enemy(slot); return;
    case OBJ_BOSS23_FIRST_FORM: draw_boss23_first_form(slot); return;
    // The boss gun, the ground prop and boss 19's satellite and chain pieces draw without a
    // shadow.
    case OBJ_BOSS_GUN: draw_projected_sprite(slot); return;
    case OBJ_GROUND_PROP: draw_projected_sprite(slot); return;
    case OBJ_BOSS23_BULLET: draw_projected_sprite_shadowed(slot); return;
    case OBJ_BOSS19: draw_projected_sprite_shadowed(slot); return;
    case OBJ_BOSS19_SATELLITE: draw_projected_sprite(slot); return;
    case OBJ_BOSS19_FIRST_FORM: draw_projected_sprite_shadowed(slot); return;
    case OBJ_BOSS19_CHAIN_A: draw_projected_sprite(slot); return;
    case OBJ_BOSS19_CHAIN_B: draw_projected_sprite(slot); return;
    case OBJ_BOSS19_CHAIN_C: draw_projected_sprite(slot); return;
    case OBJ_BOSS19_CHAIN_D: draw_projected_sprite(slot); return;
    case OBJ_BOSS17_FIRST_FORM: draw_boss17_first_form(slot); return;
    case OBJ_BOSS16_FIRST_FORM: draw_boss16_first_form(slot); return;
    // The menus chosen from the title each have a routine of their own; on creation they all
    // request the title scene.
    case OBJ_COURSE_SELECT: draw_course_select(slot); return;
    case OBJ_SPELL_HISTORY: draw_spell_history(slot); return;
    case OBJ_MUSIC_ROOM: draw_music_room(slot); return;
    case OBJ_REPLAY_SELECT: draw_replay_select(slot); return;
    case OBJ_LOOP_TESTER: draw_loop_tester(slot); return;
    case OBJ_STAGE_SELECT:
      // Any nonzero developer switch shows the debug stage select.
      if (g_developer_switch) {
        draw_stage_select_debug(slot);
      } else {
        draw_stage_select(slot);
      }
      return;
    case OBJ_STAGE_EDITOR: draw_stage_editor(slot); return;
    case OBJ_VIEW_SETTINGS: draw_view_settings(slot); return;
  }
}

}  // namespace

// Hides one frame in each period, the frame whose age leaves remainder 1: period 4 hides ages 1, 5
// and 9. Period 1 never hides, as age % 1 is always 0, and neither does a negative age, whose C++
// remainder is never positive.
bool blinked_off(int age, int blink_period) {
  if (blink_period < 1) return false;  // never divide by a zero period
  return age % blink_period == 1;
}

void draw_object(int slot) {
  // The range checks guard the pool index and drop any id outside the named range before the cast
  // to ObjectType.
  if (slot < 0 || slot >= OBJECT_POOL_SIZE) return;
  const GameObject& o = g_object_pool[slot];
  if (o.type < OBJ_NONE || o.type > OBJ_VIEW_SETTINGS) return;
  draw_typed(slot, o, static_cast<ObjectType>(o.type));
}

int draw_objects() {
  // Walked by index: a draw routine may create objects, which appends keys.
  for (std::size_t i = 0; i < g_object_list.size(); ++i) {
    int slot = object_list_slot(g_object_list[i]);
    // A key whose slot decodes past the pool is skipped.
    if (slot >= OBJECT_POOL_SIZE) continue;
    const GameObject& o = g_object_pool[slot];
    // Only a hidden value of exactly 1 skips the object; other values still draw.
    if (o.hidden == 1) continue;
    if (blinked_off(o.age, o.blink_period)) continue;
    draw_object(slot);
  }
  return 0;
}

int draw_all() {
  // Clearing first means nothing from the last frame survives; special shots are drawn last, so
  // they cover every listed object.
  KitClearDrawTarget();
  draw_objects();
  draw_special_shots();
  // Both passes report 0 regardless, so no failure is passed back.
  return 0;
}
