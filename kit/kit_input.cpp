#include "kit/kit_input.h"
#include "kit/kit_internal.h"
#include "kit/kit_screen.h"

#include <cstring>

namespace {
unsigned char g_keys[256];
bool g_scripted = false;
unsigned char g_script_keys[256];
int g_script_pad = 0;

// SDL scancode -> DirectInput key code.
int key_code_of(SDL_Scancode sc) {
  switch (sc) {
    case SDL_SCANCODE_ESCAPE: return KEY_ESCAPE;
    case SDL_SCANCODE_RETURN: return KEY_RETURN;
    case SDL_SCANCODE_LALT: return KEY_LMENU;
    case SDL_SCANCODE_RALT: return KEY_RMENU;
    case SDL_SCANCODE_SPACE: return KEY_SPACE;
    case SDL_SCANCODE_UP: return KEY_UP;
    case SDL_SCANCODE_DOWN: return KEY_DOWN;
    case SDL_SCANCODE_LEFT: return KEY_LEFT;
    case SDL_SCANCODE_RIGHT: return KEY_RIGHT;
    case SDL_SCANCODE_KP_2: return KEY_NUMPAD2;
    case SDL_SCANCODE_KP_4: return KEY_NUMPAD4;
    case SDL_SCANCODE_KP_6: return KEY_NUMPAD6;
    case SDL_SCANCODE_KP_8: return KEY_NUMPAD8;
    default: break;
  }
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F10) return KEY_F1 + (sc - SDL_SCANCODE_F1);
  if (sc == SDL_SCANCODE_F11) return KEY_F11;
  if (sc == SDL_SCANCODE_F12) return KEY_F12;
  static const struct { SDL_Scancode sc; int key; } letters[] = {
      {SDL_SCANCODE_Q, KEY_Q}, {SDL_SCANCODE_W, KEY_W}, {SDL_SCANCODE_E, KEY_E},
      {SDL_SCANCODE_R, KEY_R}, {SDL_SCANCODE_T, KEY_T}, {SDL_SCANCODE_Y, KEY_Y},
      {SDL_SCANCODE_U, KEY_U}, {SDL_SCANCODE_I, KEY_I}, {SDL_SCANCODE_O, KEY_O},
      {SDL_SCANCODE_P, KEY_P}, {SDL_SCANCODE_A, KEY_A}, {SDL_SCANCODE_S, KEY_S},
      {SDL_SCANCODE_D, KEY_D}, {SDL_SCANCODE_F, KEY_F}, {SDL_SCANCODE_G, KEY_G},
      {SDL_SCANCODE_H, KEY_H}, {SDL_SCANCODE_J, KEY_J}, {SDL_SCANCODE_K, KEY_K},
      {SDL_SCANCODE_L, KEY_L}, {SDL_SCANCODE_Z, KEY_Z}, {SDL_SCANCODE_X, KEY_X},
      {SDL_SCANCODE_C, KEY_C}, {SDL_SCANCODE_V, KEY_V}, {SDL_SCANCODE_B, KEY_B},
      {SDL_SCANCODE_N, KEY_N}, {SDL_SCANCODE_M, KEY_M},
  };
  for (const auto& l : letters)
    if (l.sc == sc) return l.key;
  return 0;
}
}  // namespace

void kit_input_handle_event(const SDL_Event&) {}

void kit_input_poll() {
  if (g_scripted || KitGetBackend() == KIT_BACKEND_HEADLESS) {
    if (g_scripted) std::memcpy(g_keys, g_script_keys, sizeof g_keys);
    else std::memset(g_keys, 0, sizeof g_keys);
    return;
  }
  std::memset(g_keys, 0, sizeof g_keys);
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  for (int sc = 0; sc < count; ++sc) {
    if (!state[sc]) continue;
    int code = key_code_of(static_cast<SDL_Scancode>(sc));
    if (code > 0 && code < 256) g_keys[code] = 1;
  }
}

int KitGetPadState(int) {
  kit_input_poll();
  int bits = 0;
  if (g_keys[KEY_DOWN] || g_keys[KEY_NUMPAD2]) bits |= 0x1;
  if (g_keys[KEY_LEFT] || g_keys[KEY_NUMPAD4]) bits |= 0x2;
  if (g_keys[KEY_RIGHT] || g_keys[KEY_NUMPAD6]) bits |= 0x4;
  if (g_keys[KEY_UP] || g_keys[KEY_NUMPAD8]) bits |= 0x8;
  static const int buttons[] = {KEY_Z, KEY_X, KEY_C, KEY_A, KEY_S, KEY_D, KEY_Q, KEY_W};
  for (int i = 0; i < 8; ++i)
    if (g_keys[buttons[i]]) bits |= 0x10 << i;
  if (g_keys[KEY_F4]) bits |= 0x1000;
  if (g_keys[KEY_SPACE]) bits |= 0x2000;
  if (g_scripted) bits |= g_script_pad;
  return bits;
}

void KitGetKeyStates(unsigned char out[256]) {
  kit_input_poll();
  std::memcpy(out, g_keys, 256);
}

void KitGetPadStick(int, int* x, int* y) {
  if (x) *x = 0;
  if (y) *y = 0;
}
void KitSetPadDeadZone(int, double) {}
void KitMapKeysToPad(int, int, const int*) {}
int KitCheckAnyInput() {
  unsigned char keys[256];
  KitGetKeyStates(keys);
  for (int i = 0; i < 256; ++i)
    if (keys[i]) return 1;
  return KitGetPadState(KIT_INPUT_PAD1_KEYBOARD) != 0 ? 1 : 0;
}

void KitSetScriptedInput(int on) {
  g_scripted = on != 0;
  if (!g_scripted) {
    std::memset(g_script_keys, 0, sizeof g_script_keys);
    g_script_pad = 0;
  }
}
void KitSetScriptedKeys(const unsigned char keys[256]) { std::memcpy(g_script_keys, keys, 256); }
void KitSetScriptedPad(int physical_buttons, int, int) { g_script_pad = physical_buttons; }
