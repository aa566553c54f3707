/*
 * Reads the keyboard and the first SDL game controller or joystick into a 256-entry key table and
 * a pad word, or takes both from values the harness scripts instead. kit_input_poll rebuilds
 * g_keys from SDL scancodes, or copies the script, and most public readers call it first.
 * keyboard_bits then folds g_keys through the g_pad_keys table onto pad bits, while read_pad
 * merges device buttons with direction bits taken from the dead-zoned stick. Pad 1 is opened
 * lazily or on hot-plug events passed in through kit_input_handle_event, and pad_ready drops it
 * once the kit or SDL's joystick subsystem is no longer live. A separate virtual joystick can be
 * attached to SDL so tests exercise the device path.
 */
#include "kit/kit_input.h"

#include <cmath>
#include <cstring>

#include "kit/kit_internal.h"
#include "kit/kit_screen.h"

namespace {
// The pad word has 32 bits, each settable by up to four keys; stick output runs over plus or minus
// kStickFull.
constexpr int kPadBits = 32;
constexpr int kKeysPerBit = 4;
constexpr int kStickFull = 1000;

// Indexed by key code, 1 = down; cleared and rebuilt on every poll.
unsigned char g_keys[256];

// Scripted input of the harness.
bool g_scripted = false;
// Copied whole into g_keys on each poll while g_scripted; the scripted stick values stay within
// -1000..1000 through KitSetScriptedPad.
unsigned char g_script_keys[256];
int g_script_pad = 0;
int g_script_stick_x = 0;
int g_script_stick_y = 0;

// Keys that set each pad bit (key codes, -1 none).
int g_pad_keys[kPadBits][kKeysPerBit];
// The table is filled with defaults lazily on first use, so a KitMapKeysToPad made before any read
// is layered on the defaults rather than wiped by them.
bool g_pad_keys_ready = false;

// Fraction of full stick travel, kept in 0..1 by KitSetPadDeadZone.
double g_dead_zone = 0.35;

// Joypad 1: the first game controller or joystick plugged in.
SDL_GameController* g_controller = nullptr;
SDL_Joystick* g_joystick = nullptr;
// SDL instance id of pad 1, or -1; removal events are matched against it.
SDL_JoystickID g_pad_id = -1;

// Clears every slot to -1, then assigns the defaults: bits 0..3 (down, left, right, up) take a
// numpad key and an arrow key each, bits 4..13 one key each. For example, bit 0 is set by Numpad2
// or the Down arrow.
void set_default_pad_keys() {
  for (auto& keys : g_pad_keys)
    for (int& k : keys) k = -1;
  const struct { int bit; int keys[2]; } defaults[] = {
      {0, {KEY_NUMPAD2, KEY_DOWN}}, {1, {KEY_NUMPAD4, KEY_LEFT}},
      {2, {KEY_NUMPAD6, KEY_RIGHT}}, {3, {KEY_NUMPAD8, KEY_UP}},
      {4, {KEY_Z, -1}}, {5, {KEY_X, -1}}, {6, {KEY_C, -1}}, {7, {KEY_A, -1}},
      {8, {KEY_S, -1}}, {9, {KEY_D, -1}}, {10, {KEY_Q, -1}}, {11, {KEY_W, -1}},
      {12, {KEY_ESCAPE, -1}}, {13, {KEY_SPACE, -1}},
  };
  for (const auto& d : defaults) {
    g_pad_keys[d.bit][0] = d.keys[0];
    g_pad_keys[d.bit][1] = d.keys[1];
  }
  g_pad_keys_ready = true;
}

// SDL scancode -> DirectInput key code (0 when the game has no code for it).
int key_code_of(SDL_Scancode sc) {
  // Only the scancodes listed map; any other returns 0, which the poll skips, so such keys never
  // appear in g_keys.
  switch (sc) {
    case SDL_SCANCODE_ESCAPE: return KEY_ESCAPE;
    case SDL_SCANCODE_1: return KEY_1;
    case SDL_SCANCODE_2: return KEY_2;
    case SDL_SCANCODE_3: return KEY_3;
    case SDL_SCANCODE_4: return KEY_4;
    case SDL_SCANCODE_5: return KEY_5;
    case SDL_SCANCODE_6: return KEY_6;
    case SDL_SCANCODE_7: return KEY_7;
    case SDL_SCANCODE_8: return KEY_8;
    case SDL_SCANCODE_9: return KEY_9;
    case SDL_SCANCODE_0: return KEY_0;
    case SDL_SCANCODE_MINUS: return KEY_MINUS;
    case SDL_SCANCODE_EQUALS: return KEY_EQUALS;
    case SDL_SCANCODE_BACKSPACE: return KEY_BACK;
    case SDL_SCANCODE_TAB: return KEY_TAB;
    case SDL_SCANCODE_Q: return KEY_Q;
    case SDL_SCANCODE_W: return KEY_W;
    case SDL_SCANCODE_E: return KEY_E;
    case SDL_SCANCODE_R: return KEY_R;
    case SDL_SCANCODE_T: return KEY_T;
    case SDL_SCANCODE_Y: return KEY_Y;
    case SDL_SCANCODE_U: return KEY_U;
    case SDL_SCANCODE_I: return KEY_I;
    case SDL_SCANCODE_O: return KEY_O;
    case SDL_SCANCODE_P: return KEY_P;
    case SDL_SCANCODE_LEFTBRACKET: return KEY_LBRACKET;
    case SDL_SCANCODE_RIGHTBRACKET: return KEY_RBRACKET;
    case SDL_SCANCODE_RETURN: return KEY_RETURN;
    case SDL_SCANCODE_LCTRL: return KEY_LCONTROL;
    case SDL_SCANCODE_A: return KEY_A;
    case SDL_SCANCODE_S: return KEY_S;
    case SDL_SCANCODE_D: return KEY_D;
    case SDL_SCANCODE_F: return KEY_F;
    case SDL_SCANCODE_G: return KEY_G;
    case SDL_SCANCODE_H: return KEY_H;
    case SDL_SCANCODE_J: return KEY_J;
    case SDL_SCANCODE_K: return KEY_K;
    case SDL_SCANCODE_L: return KEY_L;
    case SDL_SCANCODE_SEMICOLON: return KEY_SEMICOLON;
    case SDL_SCANCODE_APOSTROPHE: return KEY_APOSTROPHE;
    case SDL_SCANCODE_GRAVE: return KEY_GRAVE;
    case SDL_SCANCODE_LSHIFT: return KEY_LSHIFT;
    case SDL_SCANCODE_BACKSLASH: return KEY_BACKSLASH;
    case SDL_SCANCODE_Z: return KEY_Z;
    case SDL_SCANCODE_X: return KEY_X;
    case SDL_SCANCODE_C: return KEY_C;
    case SDL_SCANCODE_V: return KEY_V;
    case SDL_SCANCODE_B: return KEY_B;
    case SDL_SCANCODE_N: return KEY_N;
    case SDL_SCANCODE_M: return KEY_M;
    case SDL_SCANCODE_COMMA: return KEY_COMMA;
    case SDL_SCANCODE_PERIOD: return KEY_PERIOD;
    case SDL_SCANCODE_SLASH: return KEY_SLASH;
    case SDL_SCANCODE_RSHIFT: return KEY_RSHIFT;
    case SDL_SCANCODE_KP_MULTIPLY: return KEY_MULTIPLY;
    case SDL_SCANCODE_LALT: return KEY_LMENU;
    case SDL_SCANCODE_SPACE: return KEY_SPACE;
    case SDL_SCANCODE_CAPSLOCK: return KEY_CAPITAL;
    case SDL_SCANCODE_F1: return KEY_F1;
    case SDL_SCANCODE_F2: return KEY_F2;
    case SDL_SCANCODE_F3: return KEY_F3;
    case SDL_SCANCODE_F4: return KEY_F4;
    case SDL_SCANCODE_F5: return KEY_F5;
    case SDL_SCANCODE_F6: return KEY_F6;
    case SDL_SCANCODE_F7: return KEY_F7;
    case SDL_SCANCODE_F8: return KEY_F8;
    case SDL_SCANCODE_F9: return KEY_F9;
    case SDL_SCANCODE_F10: return KEY_F10;
    case SDL_SCANCODE_NUMLOCKCLEAR: return KEY_NUMLOCK;
    case SDL_SCANCODE_SCROLLLOCK: return KEY_SCROLL;
    case SDL_SCANCODE_KP_7: return KEY_NUMPAD7;
    case SDL_SCANCODE_KP_8: return KEY_NUMPAD8;
    case SDL_SCANCODE_KP_9: return KEY_NUMPAD9;
    case SDL_SCANCODE_KP_MINUS: return KEY_SUBTRACT;
    case SDL_SCANCODE_KP_4: return KEY_NUMPAD4;
    case SDL_SCANCODE_KP_5: return KEY_NUMPAD5;
    case SDL_SCANCODE_KP_6: return KEY_NUMPAD6;
    case SDL_SCANCODE_KP_PLUS: return KEY_ADD;
    case SDL_SCANCODE_KP_1: return KEY_NUMPAD1;
    case SDL_SCANCODE_KP_2: return KEY_NUMPAD2;
    case SDL_SCANCODE_KP_3: return KEY_NUMPAD3;
    case SDL_SCANCODE_KP_0: return KEY_NUMPAD0;
    case SDL_SCANCODE_KP_PERIOD: return KEY_DECIMAL;
    case SDL_SCANCODE_F11: return KEY_F11;
    case SDL_SCANCODE_F12: return KEY_F12;
    case SDL_SCANCODE_KP_ENTER: return KEY_NUMPADENTER;
    case SDL_SCANCODE_RCTRL: return KEY_RCONTROL;
    case SDL_SCANCODE_KP_DIVIDE: return KEY_DIVIDE;
    case SDL_SCANCODE_RALT: return KEY_RMENU;
    case SDL_SCANCODE_HOME: return KEY_HOME;
    case SDL_SCANCODE_UP: return KEY_UP;
    case SDL_SCANCODE_PAGEUP: return KEY_PRIOR;
    case SDL_SCANCODE_LEFT: return KEY_LEFT;
    case SDL_SCANCODE_RIGHT: return KEY_RIGHT;
    case SDL_SCANCODE_END: return KEY_END;
    case SDL_SCANCODE_DOWN: return KEY_DOWN;
    case SDL_SCANCODE_PAGEDOWN: return KEY_NEXT;
    case SDL_SCANCODE_INSERT: return KEY_INSERT;
    case SDL_SCANCODE_DELETE: return KEY_DELETE;
    default: return 0;
  }
}

// SDL device calls are made only with the window backend, the kit running and the joystick
// subsystem started; headless, or after KitShutdown, this is false.
bool devices_live() {
  return KitGetBackend() == KIT_BACKEND_WINDOW && KitIsRunning() &&
         SDL_WasInit(SDL_INIT_JOYSTICK) != 0;
}

void forget_pad() {
  g_controller = nullptr;
  g_joystick = nullptr;
  g_pad_id = -1;
}

// True while the open pad is still SDL's: a kit shut down (SDL_Quit) and
// started again leaves a stale handle behind, which is dropped here rather
// than used.
bool pad_ready() {
  if (!g_joystick) return false;
  // Looking the instance id up again catches a handle SDL no longer knows, such as one left over
  // from before a shutdown and restart.
  if (!devices_live() || SDL_JoystickFromInstanceID(g_pad_id) != g_joystick) {
    forget_pad();
    return false;
  }
  return true;
}

// A game controller owns its joystick, so only the controller is closed in that case. SDL is
// called only for a handle pad_ready accepts, and the fields are cleared either way.
void close_pad() {
  if (pad_ready()) {
    if (g_controller) SDL_GameControllerClose(g_controller);
    else SDL_JoystickClose(g_joystick);
  }
  forget_pad();
}

// Does nothing while a pad is open, so a second device plugged in does not replace pad 1. It tries
// the game-controller interface first and falls back to opening the device as a plain joystick.
void open_pad(int device_index) {
  if (pad_ready() || !devices_live()) return;
  if (SDL_IsGameController(device_index)) {
    g_controller = SDL_GameControllerOpen(device_index);
    if (g_controller) g_joystick = SDL_GameControllerGetJoystick(g_controller);
  }
  if (!g_joystick) g_joystick = SDL_JoystickOpen(device_index);
  g_pad_id = g_joystick ? SDL_JoystickInstanceID(g_joystick) : -1;
}

// Walks device indices in order and stops at the first that opens.
void open_first_pad() {
  if (pad_ready() || !devices_live()) return;
  int count = SDL_NumJoysticks();
  for (int i = 0; i < count && !g_joystick; ++i) open_pad(i);
}

// An axis position of -1..1 as -1000..1000, 0 inside the dead zone and the
// rest stretched over the full travel.
int stick_value(double v) {
  if (v > 1.0) v = 1.0;
  if (v < -1.0) v = -1.0;
  double magnitude = v < 0 ? -v : v;
  if (magnitude <= g_dead_zone) return 0;
  // Everything past the dead zone is stretched over the full travel. With a dead zone of 0.35 and
  // v = 0.675: (0.675 - 0.35) / 0.65 = 0.5, which gives 500. v = -0.2 gives 0.
  double scaled = g_dead_zone >= 1.0 ? 0.0 : (magnitude - g_dead_zone) / (1.0 - g_dead_zone);
  int out = static_cast<int>(std::lround(scaled * kStickFull));
  return v < 0 ? -out : out;
}

// Positive y sets down (0x1) and negative y sets up (0x8), matching the pad word. An axis at 0,
// including anything inside the dead zone, sets neither bit.
int direction_bits(int x, int y) {
  int bits = 0;
  if (y > 0) bits |= 0x1;
  if (x < 0) bits |= 0x2;
  if (x > 0) bits |= 0x4;
  if (y < 0) bits |= 0x8;
  return bits;
}

// The raw stick of the device, -32768..32767.
void raw_stick(int* x, int* y) {
  *x = 0;
  *y = 0;
  // A plain joystick with fewer than two axes reports a centred stick.
  if (!pad_ready()) return;
  if (g_controller) {
    *x = SDL_GameControllerGetAxis(g_controller, SDL_CONTROLLER_AXIS_LEFTX);
    *y = SDL_GameControllerGetAxis(g_controller, SDL_CONTROLLER_AXIS_LEFTY);
  } else if (SDL_JoystickNumAxes(g_joystick) >= 2) {
    *x = SDL_JoystickGetAxis(g_joystick, 0);
    *y = SDL_JoystickGetAxis(g_joystick, 1);
  }
}

// The device's button word: buttons from 0x10, the d-pad or hat as
// directions. A game controller lists its buttons so that the usual
// layout lands on the default key assignment: the face buttons first and
// Start on button 8, the pause.
int device_buttons() {
  // Returns 0 when no pad is open.
  if (!pad_ready()) return 0;
  int bits = 0;
  if (g_controller) {
    static const SDL_GameControllerButton order[] = {
        SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_X,
        SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
        SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_CONTROLLER_BUTTON_INVALID /* left trigger */,
        SDL_CONTROLLER_BUTTON_INVALID /* right trigger */, SDL_CONTROLLER_BUTTON_START,
        SDL_CONTROLLER_BUTTON_BACK, SDL_CONTROLLER_BUTTON_LEFTSTICK,
        SDL_CONTROLLER_BUTTON_RIGHTSTICK, SDL_CONTROLLER_BUTTON_GUIDE,
        SDL_CONTROLLER_BUTTON_MISC1, SDL_CONTROLLER_BUTTON_PADDLE1,
        SDL_CONTROLLER_BUTTON_PADDLE2, SDL_CONTROLLER_BUTTON_PADDLE3,
        SDL_CONTROLLER_BUTTON_PADDLE4, SDL_CONTROLLER_BUTTON_TOUCHPAD,
    };
    // Slots 6 and 7 are the triggers, read as axes and counted as down past 16384, about half of
    // their 0..32767 travel. The other 17 slots are buttons, so the controller fills bits 4..22.
    for (int n = 0; n < static_cast<int>(sizeof order / sizeof order[0]); ++n) {
      bool down = false;
      if (n == 6) down = SDL_GameControllerGetAxis(g_controller, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > 16384;
      else if (n == 7) down = SDL_GameControllerGetAxis(g_controller, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > 16384;
      else down = SDL_GameControllerGetButton(g_controller, order[n]) != 0;
      if (down) bits |= 0x10 << n;
    }
    // The d-pad sets the same direction bits as the stick; read_pad ORs the two together.
    if (SDL_GameControllerGetButton(g_controller, SDL_CONTROLLER_BUTTON_DPAD_DOWN)) bits |= 0x1;
    if (SDL_GameControllerGetButton(g_controller, SDL_CONTROLLER_BUTTON_DPAD_LEFT)) bits |= 0x2;
    if (SDL_GameControllerGetButton(g_controller, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) bits |= 0x4;
    if (SDL_GameControllerGetButton(g_controller, SDL_CONTROLLER_BUTTON_DPAD_UP)) bits |= 0x8;
  } else {
    // Limited to kPadBits - 4 = 28 buttons, so every button bit sits above the four direction
    // bits.
    int buttons = SDL_JoystickNumButtons(g_joystick);
    for (int n = 0; n < buttons && n < kPadBits - 4; ++n)
      if (SDL_JoystickGetButton(g_joystick, n)) bits |= 0x10 << n;
    // Only the first hat is read.
    if (SDL_JoystickNumHats(g_joystick) > 0) {
      Uint8 hat = SDL_JoystickGetHat(g_joystick, 0);
      if (hat & SDL_HAT_DOWN) bits |= 0x1;
      if (hat & SDL_HAT_LEFT) bits |= 0x2;
      if (hat & SDL_HAT_RIGHT) bits |= 0x4;
      if (hat & SDL_HAT_UP) bits |= 0x8;
    }
  }
  return bits;
}

int scripted_pad() { return g_scripted ? g_script_pad : 0; }

// The pad alone: buttons, d-pad and the stick beyond the dead zone.
void read_pad(int* bits, int* stick_x, int* stick_y) {
  // The scripted stick is turned back into a -1..1 fraction so it passes through the same dead
  // zone as a device. Scripted x = 500 with dead zone 0.35 gives (0.5 - 0.35) / 0.65 * 1000, which
  // rounds to 231.
  double vx = 0.0, vy = 0.0;
  int buttons = 0;
  if (g_scripted) {
    buttons = scripted_pad();
    vx = static_cast<double>(g_script_stick_x) / kStickFull;
    vy = static_cast<double>(g_script_stick_y) / kStickFull;
  } else {
    open_first_pad();
    buttons = device_buttons();
    int rx = 0, ry = 0;
    raw_stick(&rx, &ry);
    // A raw -32768 comes out just below -1, and stick_value clamps it.
    vx = rx / 32767.0;
    vy = ry / 32767.0;
  }
  int x = stick_value(vx);
  int y = stick_value(vy);
  *bits = buttons | direction_bits(x, y);
  *stick_x = x;
  *stick_y = y;
}

// A bit is set when any of its up to four keys is down; codes outside 1..255 are skipped.
int keyboard_bits() {
  if (!g_pad_keys_ready) set_default_pad_keys();
  int bits = 0;
  for (int bit = 0; bit < kPadBits; ++bit)
    for (int k : g_pad_keys[bit])
      if (k > 0 && k < 256 && g_keys[k]) bits |= static_cast<int>(1u << bit);
  return bits;
}
}  // namespace

// A controller raises both a controller-added and a joystick-added event; open_pad ignores the
// second because a pad is already open. For added events which holds a device index, and for
// removed events an instance id.
void kit_input_handle_event(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_JOYDEVICEADDED:
      open_pad(event.jdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_JOYDEVICEREMOVED:
      // Only the loss of pad 1 matters, and the next attached device then takes its place.
      if (event.jdevice.which == g_pad_id) {
        close_pad();
        open_first_pad();
      }
      break;
    default:
      break;
  }
}

// SDL's keyboard state advances only as events are pumped, so this reflects the state as of the
// last KitPumpMessages.
void kit_input_poll() {
  if (g_scripted) {
    std::memcpy(g_keys, g_script_keys, sizeof g_keys);
    return;
  }
  std::memset(g_keys, 0, sizeof g_keys);
  // Called for its side effect: it drops a stale pad handle.
  pad_ready();
  // Headless, or when the kit is not running, every key stays up.
  if (KitGetBackend() == KIT_BACKEND_HEADLESS || !KitIsRunning()) return;
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  if (!state) return;
  for (int sc = 0; sc < count; ++sc) {
    if (!state[sc]) continue;
    int code = key_code_of(static_cast<SDL_Scancode>(sc));
    if (code > 0 && code < 256) g_keys[code] = 1;
  }
}

// Each bit is the OR of the keyboard mapping and the pad, so either source can set a bit.
int KitGetPadState(int input_type) {
  kit_input_poll();
  int bits = 0;
  if (input_type & KIT_INPUT_KEYBOARD) bits |= keyboard_bits();
  if (input_type & KIT_INPUT_PAD1) {
    int pad = 0, x = 0, y = 0;
    read_pad(&pad, &x, &y);
    bits |= pad;
  }
  return bits;
}

void KitGetKeyStates(unsigned char out[256]) {
  kit_input_poll();
  std::memcpy(out, g_keys, 256);
}

// Does not poll the keyboard. Either output may be null, and both are 0 unless input_type includes
// KIT_INPUT_PAD1.
void KitGetPadStick(int input_type, int* x, int* y) {
  int pad = 0, sx = 0, sy = 0;
  if (input_type & KIT_INPUT_PAD1) read_pad(&pad, &sx, &sy);
  if (x) *x = sx;
  if (y) *y = sy;
}

// The input type is ignored; a single dead zone serves all reads. Negative values become 0 and
// values above 1 become 1.
void KitSetPadDeadZone(int, double zone) {
  if (!(zone >= 0.0)) zone = 0.0;  // NaN too
  if (zone > 1.0) zone = 1.0;
  g_dead_zone = zone;
}

// Every bit in mask gets the same four keys, replacing all four slots. Mask 0x10 with KEY_SPACE,
// -1, -1, -1 makes bit 4 respond to Space only, so Z no longer sets it.
void KitMapKeysToPad(int, int mask, int key1, int key2, int key3, int key4) {
  if (!g_pad_keys_ready) set_default_pad_keys();
  const int keys[kKeysPerBit] = {key1, key2, key3, key4};
  for (int bit = 0; bit < kPadBits; ++bit) {
    if (!(static_cast<unsigned>(mask) & (1u << bit))) continue;
    for (int i = 0; i < kKeysPerBit; ++i)
      g_pad_keys[bit][i] = keys[i] > 0 && keys[i] < 256 ? keys[i] : -1;
  }
}

int KitCheckAnyInput(int what) {
  kit_input_poll();
  int found = 0;
  if (what & KIT_CHECK_KEYS)
    for (int i = 0; i < 256; ++i)
      if (g_keys[i]) found |= KIT_CHECK_KEYS;
  // Goes through read_pad, so a stick resting inside the dead zone does not count as input.
  if (what & KIT_CHECK_PAD) {
    int pad = 0, x = 0, y = 0;
    read_pad(&pad, &x, &y);
    if (pad) found |= KIT_CHECK_PAD;
  }
  // Any mouse button counts; the mouse is not consulted while input is scripted.
  if ((what & KIT_CHECK_MOUSE) && !g_scripted && devices_live() &&
      SDL_GetMouseState(nullptr, nullptr) != 0)
    found |= KIT_CHECK_MOUSE;
  return found;
}

void KitSetScriptedInput(int on) {
  g_scripted = on != 0;
  // Turning scripting off clears the script, so turning it back on starts with nothing pressed.
  if (!g_scripted) {
    std::memset(g_script_keys, 0, sizeof g_script_keys);
    g_script_pad = 0;
    g_script_stick_x = 0;
    g_script_stick_y = 0;
  }
}
void KitSetScriptedKeys(const unsigned char keys[256]) { std::memcpy(g_script_keys, keys, 256); }
void KitSetScriptedPad(int physical_buttons, int stick_x, int stick_y) {
  g_script_pad = physical_buttons;
  // Clamps each axis to -1000..1000; the buttons are stored unchanged.
  auto clamp = [](int v) { return v < -kStickFull ? -kStickFull : v > kStickFull ? kStickFull : v; };
  g_script_stick_x = clamp(stick_x);
  g_script_stick_y = clamp(stick_y);
}

namespace {
// The harness's own virtual device, kept apart from the pad 1 fields.
int g_virtual_index = -1;
SDL_Joystick* g_virtual = nullptr;
int g_virtual_buttons = 0;
}  // namespace

int KitPlugVirtualPad(int buttons, int as_game_controller) {
  // Only one virtual pad at a time; it has 6 axes as a game controller and 2 otherwise, plus one
  // hat.
  if (!devices_live() || g_virtual_index >= 0) return -1;
  SDL_JoystickType type = as_game_controller ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_UNKNOWN;
  int index = SDL_JoystickAttachVirtual(type, as_game_controller ? 6 : 2, buttons, 1);
  if (index < 0) return -1;
  // A handle of our own, to set its state; the kit opens its own as pad 1.
  g_virtual = SDL_JoystickOpen(index);
  if (!g_virtual) {
    // Detached again so no device is left attached without a handle.
    SDL_JoystickDetachVirtual(index);
    return -1;
  }
  g_virtual_index = index;
  g_virtual_buttons = buttons;
  return 0;
}

void KitSetVirtualPad(int buttons, int hat_bits, int axis_x, int axis_y) {
  if (!g_virtual || !devices_live()) return;
  // Bits beyond the attached button count, or from bit 31 up, are ignored.
  for (int n = 0; n < g_virtual_buttons && n < 31; ++n)
    SDL_JoystickSetVirtualButton(g_virtual, n, (buttons >> n) & 1 ? SDL_PRESSED : SDL_RELEASED);
  // hat_bits use the pad word's direction order.
  Uint8 hat = SDL_HAT_CENTERED;
  if (hat_bits & 0x1) hat |= SDL_HAT_DOWN;
  if (hat_bits & 0x2) hat |= SDL_HAT_LEFT;
  if (hat_bits & 0x4) hat |= SDL_HAT_RIGHT;
  if (hat_bits & 0x8) hat |= SDL_HAT_UP;
  SDL_JoystickSetVirtualHat(g_virtual, 0, hat);
  SDL_JoystickSetVirtualAxis(g_virtual, 0, static_cast<Sint16>(axis_x));
  SDL_JoystickSetVirtualAxis(g_virtual, 1, static_cast<Sint16>(axis_y));
}

void KitUnplugVirtualPad() {
  if (g_virtual_index < 0) return;
  // SDL is called only while live; the fields are reset either way, so a new virtual pad can be
  // plugged.
  if (devices_live()) {
    SDL_JoystickClose(g_virtual);
    SDL_JoystickDetachVirtual(g_virtual_index);
  }
  g_virtual = nullptr;
  g_virtual_index = -1;
}
