/*
 * Maps each object type id to up to two update routines and runs the per-frame pass over the
 * object pool. update_routines_for checks that the id is in range and hands it to routines_of, a
 * switch with one case per named id. update_objects_with walks the pool in slot order and ages
 * each live object. It calls the object's first routine and then its second, and rebuilds
 * g_object_list from the depths they leave. While g_time_stop is nonzero, only the types that
 * runs_during_time_stop accepts are aged and run; every other live object is only listed.
 */
#include "objects/update_pass.h"

#include "bosses/attach.h"
#include "bosses/aura.h"
#include "bosses/beam_cannon.h"
#include "bosses/boss10.h"
#include "bosses/boss11.h"
#include "bosses/boss12.h"
#include "bosses/boss13.h"
#include "bosses/boss14.h"
#include "bosses/boss15.h"
#include "bosses/boss16.h"
#include "bosses/boss17.h"
#include "bosses/boss18.h"
#include "bosses/boss19.h"
#include "bosses/boss2.h"
#include "bosses/boss20.h"
#include "bosses/boss21.h"
#include "bosses/boss22.h"
#include "bosses/boss23.h"
#include "bosses/boss3.h"
#include "bosses/boss4.h"
#include "bosses/boss5.h"
#include "bosses/boss6.h"
#include "bosses/boss7.h"
#include "bosses/boss8.h"
#include "bosses/boss9.h"
#include "bosses/boss_gun.h"
#include "bosses/chain_turret.h"
#include "bosses/cutin.h"
#include "bosses/platforms.h"
#include "bosses/special_bullet.h"
#include "bosses/warp_in.h"
#include "frame/build_settings.h"
#include "frame/game_state.h"
#include "frame/main_loop.h"
#include "motion/enemy_step.h"
#include "objects/object.h"
#include "objects/object_types.h"
#include "play/game_screens.h"
#include "play/player.h"
#include "play/reticle.h"
#include "play/scenery.h"
#include "play/scenes.h"
#include "play/spell_cards.h"
#include "play/stage_control.h"
#include "play/vehicles.h"
#include "stages/text_lines.h"

namespace {

// A null member is skipped by the pass, so a type mapped to NONE is still aged and listed each
// frame but no routine ever moves it.
constexpr UpdateRoutines NONE = {nullptr, nullptr};
// just fills only the first member; both keeps its argument order, and the pass always calls first
// before second.
constexpr UpdateRoutines just(UpdateRoutine r) { return {r, nullptr}; }
constexpr UpdateRoutines both(UpdateRoutine a, UpdateRoutine b) { return {a, b}; }

// Chosen again on every call, so a change to g_course or the developer switch takes effect on the
// next frame. The developer switch wins over the course: with the switch set, course 1 still gets
// the debug routine, and course 5 without it falls to course 0.
UpdateRoutines stage_select_routine() {
  if (g_developer_switch) return just(update_stage_select_debug);
  switch (g_course) {
    case 1: return just(update_stage_select_course1);
    case 2: return just(update_stage_select_course2);
    default: return just(update_stage_select_course0);  // 0 and any stray value
  }
}

// Where two routines are given, their order is the order they run in. For many bosses update_enemy
// comes first, so the boss routine sees the record as update_enemy left it in the same frame.
UpdateRoutines routines_of(ObjectType type) {
  // One case per id; ids with no name (42-44, 50-97, 129, 198-200, 206-209,
  // 234-991) never get here and run nothing.
  switch (type) {
    case OBJ_NONE: return NONE;
    case OBJ_LOGO: return just(update_logo_screen);
    case OBJ_BACKDROP_WIPE: return NONE;
    case OBJ_TITLE_MENU: return just(update_title_menu);
    case OBJ_OPTIONS_MENU: return just(update_options_menu);
    case OBJ_TITLE_MENU_ITEM: return just(update_title_menu_item);
    case OBJ_BANKING_SPRITE: return NONE;
    case OBJ_HORIZON_BAND: return just(update_horizon_band);
    case OBJ_HORIZON_PANEL_1: return just(update_horizon_panel);
    case OBJ_HORIZON_PANEL_2: return just(update_horizon_panel2);
    case OBJ_PLAYER_2D: return just(update_player_2d);
    case OBJ_DRIFTER_2D: return just(update_camera_drifter);
    case OBJ_ENEMY_2D_TURNING: return just(update_enemy);
    case OBJ_HUD: return just(update_hud);
    case OBJ_ENEMY_2D_SPINNING: return just(update_enemy);
    case OBJ_ENEMY_2D_A: return just(update_enemy);
    case OBJ_ENEMY_2D_SHADOWED: return just(update_enemy);
    case OBJ_CONTINUE: return just(update_continue);
    case OBJ_GAME_OVER: return just(update_game_over);
    case OBJ_RANKING: return just(update_ranking);
    case OBJ_NAME_ENTRY: return just(update_name_entry);
    case OBJ_PAUSE: return just(run_pause);
    case OBJ_ENEMY_2D_B: return just(update_enemy);
    case OBJ_ENEMY_2D_C: return just(update_enemy);
    case OBJ_ENEMY_2D_D: return just(update_enemy);
    case OBJ_BOSS_EXPLOSION: return just(update_boss_explosion);
    case OBJ_SPARK: return just(update_spark);
    case OBJ_EXPLOSION: return just(update_explosion);
    case OBJ_GROUND_EXPLOSION: return just(update_ground_object);
    case OBJ_BULLET_VANISH: return just(update_projectile);
    case OBJ_SCREEN_SPRITE_A: return NONE;
    case OBJ_SCREEN_SPRITE_B: return NONE;
    case OBJ_PETALS: return NONE;
    case OBJ_STAGE_TALLY: return just(update_stage_tally);
    case OBJ_PLAYER: return just(update_player);
    case OBJ_PLAYER_DYING: return just(update_player_dying);
    case OBJ_PLAYER_DEBRIS: return just(update_debris);
    case OBJ_PLAYER_VEHICLE_INERTIAL: return just(update_inertial_vehicle);
    case OBJ_PLAYER_ENTRY: return just(update_player_entry);
    case OBJ_SCREEN_FADE: return just(update_screen_fade);
    case OBJ_NOTICE_CAPTION: return just(update_caption);
    case OBJ_STAGE_CAPTION: return just(update_caption);
    case OBJ_MOVING_BOX: return just(update_linear_mover);
    case OBJ_MOVING_SPRITE: return just(update_linear_mover);
    case OBJ_TEXT_TYPEWRITER_TIMED: return just(update_timed_typewriter_text);
    case OBJ_TEXT_TYPEWRITER: return just(update_typewriter_text);
    case OBJ_PLAYER_VEHICLE_HOPPING: return just(update_hopping_vehicle);
    case OBJ_SCREEN_SHAKE: return just(update_screen_shake);
    case OBJ_HIT_PART: return just(update_hit_part);
    case OBJ_STAGE_CONTROLLER: return just(update_stage_controller);
    case OBJ_GROUND_OBSTACLE_A: return just(update_ground_object);
    case OBJ_GROUND_OBSTACLE_B: return just(update_ground_object);
    case OBJ_GROUND_OBSTACLE_C: return just(update_ground_object);
    case OBJ_GROUND_OBSTACLE_D: return just(update_ground_object);
    case OBJ_GROUND_BUMPER_A: return just(update_ground_object);
    case OBJ_GROUND_OBSTACLE_E: return just(update_ground_object);
    case OBJ_GROUND_OBSTACLE_F: return just(update_ground_object);
    case OBJ_GROUND_BUMPER_B: return just(update_ground_object);
    case OBJ_MAGIC_CIRCLE: return just(update_magic_circle);
    case OBJ_BULLET_LARGE_A: return just(update_projectile);
    case OBJ_BULLET_LARGE_B: return just(update_projectile);
    case OBJ_BULLET_LARGE_C: return just(update_projectile);
    case OBJ_BULLET_SMALL_A: return just(update_projectile);
    case OBJ_BULLET_SMALL_B: return just(update_projectile);
    case OBJ_BULLET_PROGRAMMED: return just(update_enemy);
    case OBJ_BEAM: return just(update_projectile);
    case OBJ_ITEM: return just(update_ground_object);
    case OBJ_SPELL_NAME: return just(update_spell_name);
    case OBJ_ORBIT_PARTICLE: return just(update_orbit_particle);
    case OBJ_ENEMY_A: return just(update_enemy);
    case OBJ_ENEMY_B: return just(update_enemy);
    case OBJ_ENEMY_C: return just(update_enemy);
    case OBJ_ENEMY_D: return just(update_enemy);
    case OBJ_ENEMY_E: return just(update_enemy);
    case OBJ_ENEMY_F: return just(update_enemy);
    case OBJ_ENEMY_G: return just(update_enemy);
    case OBJ_ENEMY_H: return just(update_enemy);
    case OBJ_ENDING_FIGURE: return just(update_enemy);
    // Same pattern as the bosses: the shared enemy routine first, then the cannon's own.
    case OBJ_BEAM_CANNON: return both(update_enemy, update_beam_cannon);
    case OBJ_WRECKAGE: return just(update_ground_object);
    case OBJ_BOSS02: return both(update_enemy, update_boss2);
    case OBJ_BOSS02_PART: return just(update_boss2_part);
    case OBJ_CARRIER: return both(update_enemy, update_carrier);
    case OBJ_BOSS03: return both(update_enemy, update_boss3);
    case OBJ_BOSS03_MINION: return just(update_enemy);
    case OBJ_FALLING_BOMB: return just(update_falling_bomb);
    // Reversed relative to OBJ_GROUND_ENEMY below: the turret's own routine runs before
    // update_ground_object, not after it.
    case OBJ_CHAIN_TURRET: return both(update_chain_turret, update_ground_object);
    case OBJ_CHAIN_LINK: return just(update_chain);
    case OBJ_BOSS04_FIRST_FORM: return both(update_enemy, update_boss4_first_form);
    case OBJ_BOSS04: return both(update_enemy, update_boss4);
    case OBJ_AURA_RING: return just(update_aura);
    case OBJ_BOSS05: return both(update_enemy, update_boss5);
    case OBJ_BOSS05_OPTION_ANCHOR: return just(update_enemy);
    case OBJ_BOSS05_OPTION: return just(update_boss5_option);
    // The link's own routine runs before update_enemy, the opposite of the boss pairs.
    case OBJ_TRAIL_LINK: return both(update_trail_link, update_enemy);
    // update_enemy first, then update_ground_object on the result.
    case OBJ_GROUND_ENEMY: return both(update_enemy, update_ground_object);
    case OBJ_BOSS06: return both(update_enemy, update_boss6);
    case OBJ_BOSS06_FIRST_FORM: return both(update_enemy, update_boss6_first_form);
    case OBJ_BOSS06_OPTION: return just(update_boss6_option);
    case OBJ_GROUND_WALKER: return both(update_ground_walker, update_ground_object);
    case OBJ_BOSS06_SUMMON: return just(update_enemy);
    case OBJ_BOSS07: return both(update_enemy, update_boss7);
    case OBJ_FLASH_A: return just(update_flash);
    case OBJ_AFTERIMAGE: return both(update_enemy, update_afterimage);
    case OBJ_BOSS08: return both(update_enemy, update_boss8);
    case OBJ_FLASH_B: return just(update_flash);
    case OBJ_BOSS08_FIRST_FORM: return both(update_enemy, update_boss8_first_form);
    case OBJ_WARP_IN: return both(update_enemy, update_warp_in);
    case OBJ_HOPPER: return just(update_hopper);
    case OBJ_BOSS09: return both(update_enemy, update_boss9);
    case OBJ_BOSS10: return both(update_enemy, update_boss10);
    case OBJ_BOSS13_SUMMON_A: return just(update_enemy);
    case OBJ_BOSS10_FIRST_FORM: return both(update_enemy, update_boss10_first_form);
    case OBJ_BOSS10_FIRST_FORM_B: return both(update_enemy, update_boss10_first_form);
    case OBJ_BOSS13: return both(update_enemy, update_boss13);
    case OBJ_BOSS13_SUMMON_B: return just(update_enemy);
    // Ground routine first, then update_popup on the position it left.
    case OBJ_POPUP_GROUND: return both(update_ground_object, update_popup);
    case OBJ_BOSS11: return both(update_enemy, update_boss11);
    case OBJ_BOSS11_FIRST_FORM: return both(update_enemy, update_boss11_first_form);
    // register_platform runs after update_ground_object, so it sees this frame's position rather
    // than the last one.
    case OBJ_PLATFORM: return both(update_ground_object, register_platform);
    case OBJ_ATTACHED_PART: return just(follow_parent);
    case OBJ_BOSS12: return both(update_enemy, update_boss12);
    // follow_parent runs first, so update_blast_zone works from the position copied this frame.
    case OBJ_BLAST_ZONE: return both(follow_parent, update_blast_zone);
    case OBJ_DECORATION: return just(update_stage_decoration);
    // Unlike most first forms, this one gets no update_enemy before its own routine.
    case OBJ_BOSS12_FIRST_FORM: return just(update_boss12_first_form);
    case OBJ_BOSS14: return both(update_enemy, update_boss14);
    case OBJ_ORB_BOMB: return just(update_orb_bomb);
    case OBJ_EFFECT_SPRITE: return just(update_enemy);
    // Also run alone, without update_enemy.
    case OBJ_BOSS14_FIRST_FORM: return just(update_boss14_first_form);
    case OBJ_BOSS16_ATTACHMENT: return just(update_attached_child);
    case OBJ_BOSS16: return both(update_enemy, update_boss16);
    case OBJ_BOSS15: return both(update_enemy, update_boss15);
    case OBJ_BOSS17: return both(update_enemy, update_boss17);
    case OBJ_BULLET_STREAK: return just(update_projectile);
    case OBJ_VANISHING_BACKDROP: return just(update_enemy);
    case OBJ_BOSS15_FIRST_FORM: return both(update_enemy, update_boss15_first_form);
    case OBJ_WARP_SPAWNER: return just(update_thrown_object);
    case OBJ_MINE: return just(update_mine);
    case OBJ_BOSS18: return both(update_enemy, update_boss18);
    case OBJ_BULLET_SPECIAL: return just(update_special_bullet);
    case OBJ_EMITTER: return just(update_emitter);
    case OBJ_DELAYED_SHOT: return just(update_delayed_shot);
    case OBJ_BOUNCER: return just(update_dropper);
    case OBJ_CUTIN: return just(update_cutin);
    case OBJ_LETTER: return just(update_text_letter);
    case OBJ_CANNON_FOLLOWER: return both(update_enemy, update_cannon_follower);
    case OBJ_FLOOR: return just(update_sky_colours);
    case OBJ_RETICLE_PAD: return just(update_pad_reticle);
    case OBJ_RETICLE_STICK: return just(update_stick_reticle);
    case OBJ_TEXT_LINE: return just(update_enemy);
    case OBJ_SPELL_BANNER: return just(update_spell_banner);
    case OBJ_BOSS20: return both(update_enemy, update_boss20);
    case OBJ_ENEMY_ARMORED: return just(update_enemy);
    case OBJ_FADER: return just(update_step_fader);
    case OBJ_BOSS21: return both(update_enemy, update_boss21);
    case OBJ_BOSS21_BULLET_A: return just(update_boss21_bullet);
    case OBJ_BOSS21_BULLET_B: return just(update_boss21_bullet);
    // Run alone as well; only the boss 21 main form pairs with update_enemy.
    case OBJ_BOSS21_FIRST_FORM: return just(update_boss21_first_form);
    case OBJ_BOSS22: return both(update_enemy, update_boss22);
    case OBJ_BOSS22_FIRST_FORM: return both(update_enemy, update_boss22_first_form);
    case OBJ_BOSS23: return both(update_enemy, update_boss23);
    case OBJ_SATELLITE_ENEMY: return both(update_enemy, update_satellite_enemy);
    case OBJ_BOSS23_FIRST_FORM: return both(update_enemy, update_boss23_first_form);
    // The gun follows its parent before its own routine runs, as OBJ_BLAST_ZONE does.
    case OBJ_BOSS_GUN: return both(follow_parent, update_boss_gun);
    case OBJ_GROUND_PROP: return just(update_ground_object);
    case OBJ_BOSS23_BULLET: return just(update_enemy);
    case OBJ_BOSS19: return both(update_enemy, update_boss19);
    case OBJ_BOSS19_SATELLITE: return just(update_boss19_satellite);
    case OBJ_BOSS19_FIRST_FORM: return both(update_enemy, update_boss19_first_form);
    case OBJ_BOSS19_CHAIN_A: return just(update_boss19_part);
    case OBJ_BOSS19_CHAIN_B: return just(update_boss19_part);
    case OBJ_BOSS19_CHAIN_C: return just(update_boss19_part);
    case OBJ_BOSS19_CHAIN_D: return just(update_boss19_part);
    case OBJ_BOSS17_FIRST_FORM: return both(update_enemy, update_boss17_first_form);
    case OBJ_BOSS16_FIRST_FORM: return both(update_enemy, update_boss16_first_form);
    case OBJ_COURSE_SELECT: return just(update_course_select);
    case OBJ_SPELL_HISTORY: return just(update_spell_history);
    case OBJ_MUSIC_ROOM: return just(update_music_room);
    case OBJ_REPLAY_SELECT: return just(update_replay_select);
    case OBJ_LOOP_TESTER: return just(update_loop_tester);
    // The only case whose routines depend on state outside the type id.
    case OBJ_STAGE_SELECT: return stage_select_routine();
    case OBJ_STAGE_EDITOR: return just(update_stage_editor);
    case OBJ_VIEW_SETTINGS: return just(update_view_settings);
  }
  // Reached for an id that passes the range check in update_routines_for but matches no case, such
  // as 42.
  return NONE;  // an unnamed id inside the enumeration's range
}

}  // namespace

// The range check comes before the cast, so routines_of only ever sees values from OBJ_NONE to
// OBJ_VIEW_SETTINGS. A negative id, or any id past OBJ_VIEW_SETTINGS, gets NONE here.
UpdateRoutines update_routines_for(int type) {
  if (type < OBJ_NONE || type > OBJ_VIEW_SETTINGS) return NONE;
  return routines_of(static_cast<ObjectType>(type));
}

// Exactly six types keep acting during a time stop. Every other type, including every other boss,
// is frozen while g_time_stop is nonzero.
bool runs_during_time_stop(int type) {
  switch (type) {
    case OBJ_BOSS17:
    case OBJ_MAGIC_CIRCLE:
    case OBJ_SPELL_NAME:
    case OBJ_DECORATION:
    case OBJ_AURA_RING:
    case OBJ_ORBIT_PARTICLE:
      return true;
    default:
      return false;
  }
}

// The real pass; returns whatever update_objects_with returns, which is always 0.
int update_objects() { return update_objects_with(update_routines_for); }

// routines_for is called once per live object per frame, after the object is aged.
int update_objects_with(UpdateRoutines (*routines_for)(int type)) {
  // Rebuilt from scratch each frame. When the pass stops early, the list holds only the slots
  // before the one that stopped it.
  g_object_list.clear();
  // The fatal hit freezes play from the next frame on, not the frame of the hit.
  if (g_game_state == PLAY_PLAYER_HIT) g_game_state = PLAY_FROZEN;
  // Cleared before the loop, so only a routine run during this pass can make it break.
  g_new_game_started = 0;
  // Slot order matters: an object created during the pass into a later slot
  // is updated in the same frame (and listed twice), one created into an
  // earlier slot first in the next. Replays depend on this order.
  for (int slot = 0; slot < OBJECT_POOL_SIZE; ++slot) {
    GameObject& o = g_object_pool[slot];
    // A type of 0 marks a free slot, which is neither aged nor listed. This includes a slot freed
    // earlier in this same pass.
    if (o.type == 0) continue;
    if (g_time_stop != 0 && !runs_during_time_stop(o.type)) {
      // Held in time: neither aged nor moved, but still hit-tested and drawn.
      g_object_list.push_back(object_list_key(o.z, slot));
      // Skipping the aging here means any timer a routine drives from o.age stays where it was
      // until time moves again.
      continue;
    }
    // Wraps from 65535 to 0. A routine waiting for an age above some value is met again after the
    // wrap; for example, age 300 is reached again 65536 frames later.
    o.age = (o.age + 1) % 65536;
    // Looked up once, before either routine runs. If the first routine changes o.type, the second
    // is still the one of the old type.
    UpdateRoutines r = routines_for(o.type);
    // The second routine runs whatever the first did: the boss routines
    // behind update_enemy notice a death by the changed type.
    if (r.first != nullptr) r.first(slot);
    // Runs even when the first routine freed the slot or set g_new_game_started; the break for a
    // new game comes only after both.
    if (r.second != nullptr) r.second(slot);
    // A screen that started a new game has replaced every object: the pass
    // ends here, so each object of the new game first moves in the next
    // frame, wherever the screen that started it sat. Otherwise the objects
    // above that slot would get one update more than those below it, and a
    // replay would start one update away from its recording.
    if (g_new_game_started) break;
    // Listed with the depth the routines left, even when they freed it.
    g_object_list.push_back(object_list_key(o.z, slot));
  }
  // Returns 0 whether the pass visited every slot or broke off for a new game.
  return 0;
}
