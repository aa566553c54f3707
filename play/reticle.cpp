/*
 * Moves an aiming reticle each frame, either stepping it by the direction buttons or setting it
 * from the analog stick, and then clamps it and copies its position into g_aim_x and g_aim_y.
 * update_player_2d instead flies a player object by the buttons, banks it, puffs exhaust and fires
 * special shots, and at the end of every call copies the whole object into g_player.
 */
#include "play/reticle.h"

#include <algorithm>

#include "frame/game_state.h"
#include "frame/graphics.h"
#include "frame/input.h"
#include "frame/main_loop.h"
#include "frame/math.h"
#include "frame/settings.h"
#include "frame/sound.h"
#include "objects/object.h"
#include "objects/special_shots.h"
#include "play/player.h"

namespace {

bool valid_slot(int slot) { return slot >= 0 && slot < OBJECT_POOL_SIZE; }

// The aim is kept one unit beyond where the player's centre can go, using
// the player's own sprite size whatever the reticle looks like.
void limit_and_publish(GameObject& r) {
  const GraphicEntry& p = g_graphics[OBJ_PLAYER];
  const int half_w = p.width / 2, half_h = p.height / 2;
  // Example: a 64-wide player sprite gives half_w 32, so x 10 becomes 31 and x 2550 becomes 2529.
  if (r.x < half_w) r.x = half_w - 1;
  if (r.y < half_h) r.y = half_h - 1;
  if (r.x > 2560 - half_w) r.x = 2560 - half_w + 1;
  if (r.y > 1920 - half_h) r.y = 1920 - half_h + 1;
  g_aim_x = r.x;
  g_aim_y = r.y;
}

}  // namespace

int input_direction(int buttons) {
  // Degrees run clockwise from up: up 0, right 90, down 180, left 270. Down held with left gives v
  // 1 and h -1, which returns 225.
  const int v = (buttons & BTN_DOWN) ? 1 : (buttons & BTN_UP) ? -1 : 0;
  const int h = (buttons & BTN_LEFT) ? -1 : (buttons & BTN_RIGHT) ? 1 : 0;
  if (h == 0) return v < 0 ? 0 : v > 0 ? 180 : -1;
  if (h > 0) return v < 0 ? 45 : v > 0 ? 135 : 90;
  return v < 0 ? 315 : v > 0 ? 225 : 270;
}

int update_pad_reticle(int slot) {
  if (!valid_slot(slot)) return 0;
  GameObject& r = g_object_pool[slot];
  const int d = input_direction(g_buttons);
  r.vx = 0;
  r.vy = 0;
  if (d >= 0) {
    // Heading 0 points up, toward smaller y, which is why the cosine term is negated.
    r.vx = static_cast<int>(r.speed * g_sin[d]);
    r.vy = static_cast<int>(-r.speed * g_cos[d]);
    if (g_reticle_invert == 1) r.vy = -r.vy;
  }
  r.x += r.vx;
  r.y += r.vy;
  limit_and_publish(r);
  return 0;
}

int update_stick_reticle(int slot) {
  if (!valid_slot(slot)) return 0;
  GameObject& r = g_object_pool[slot];
  // An unmoved stick leaves the aim alone, even when the reticle object was
  // put somewhere else meanwhile.
  if (g_analog_x == r.store_a && g_analog_y == r.store_b) return 0;
  r.store_a = g_analog_x;
  r.store_b = g_analog_y;
  // The stick sets the position outright around the centre (1280, 960), at 1.6 units per stick
  // unit. For example, an x reading of 500 gives 2080.
  r.x = static_cast<int>(1280 + g_analog_x * 1600 * 0.001);
  r.y = g_reticle_invert == 1 ? static_cast<int>(960 - g_analog_y * 1600 * 0.001)
                              : static_cast<int>(960 + g_analog_y * 1600 * 0.001);
  limit_and_publish(r);
  return 0;
}

int update_player_2d(int slot) {
  if (!valid_slot(slot)) return 0;
  GameObject& o = g_object_pool[slot];
  // A dead player becomes a continue object and g_main_slot is cleared first. This call then still
  // moves it by its last speed, but it reads no input and does not fire.
  if (g_player.hp <= 0) {
    o.type = OBJ_CONTINUE;
    o.age = 0;
    g_main_slot = -1;
  }
  const bool main = slot == g_main_slot;
  if (main) {
    const int d = input_direction(g_buttons);
    o.vx = 0;
    o.vy = 0;
    if (d >= 0) {
      o.vx = static_cast<int>(o.speed * g_sin[d]);
      o.vy = static_cast<int>(-o.speed * g_cos[d]);
    }
    o.var_b = 0;
    if (d > 90 && d < 270) {  // moving down: exhaust flame and puffs
      o.var_b = 1;
      if (o.age % 4 == 0) {
        const int puff = create_object(OBJ_SPARK, o.x, o.y - 160, 0);
        if (puff >= 0) g_object_pool[puff].vy = -24;
      }
    }
  }
  // var_a is a bank value. It leans one step per frame toward 21 or -21 with the horizontal speed,
  // and eases back toward 0 when that speed is zero.
  if (o.vx == 0) {
    o.var_a -= get_sign(o.var_a);
  } else if (o.vx > 0) {
    if (o.var_a < 21) o.var_a += 1;
  } else if (o.var_a > -21) {
    o.var_a -= 1;
  }
  o.x = std::clamp(o.x + o.vx, 0, 2560);
  o.y = std::clamp(o.y + o.vy, 0, 1920);
  if (main) {
    // While fire stays held, the latch lifts only when the timer runs out, so a shot goes out
    // every g_fire_interval frames. Letting go re-arms it at once.
    if (g_fire_timer > 0) {
      g_fire_timer -= 1;
      if (g_fire_timer == 0) g_latch_fire = 0;
    }
    if (logical_button_held(0)) {
      if (g_latch_fire == 0) {
        g_latch_fire = 1;
        spawn_special_shot(g_special_shot_kind, o.x, o.y, 0, 128, 1, 0);
        g_fire_timer = g_fire_interval;
        play_se(SE_PLAYER_SHOT, o.x, o.y, 10, 10);
      }
    } else {
      g_latch_fire = 0;
      g_fire_timer = 0;
    }
  }
  // The next call's hp check reads g_player, so it sees this object's own hp.
  g_player = o;
  return 0;
}
