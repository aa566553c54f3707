// Kit input: the pad-plus-keyboard word, the 256-entry key state (DirectInput
// key codes), the analog stick, the dead zone and keys mapped to pad bits.
#pragma once
#include <cstdint>

enum KitKey {
  KEY_ESCAPE = 1, KEY_1 = 2, KEY_2 = 3, KEY_3 = 4, KEY_4 = 5, KEY_5 = 6, KEY_6 = 7,
  KEY_7 = 8, KEY_8 = 9, KEY_9 = 10, KEY_0 = 11, KEY_MINUS = 12, KEY_EQUALS = 13,
  KEY_BACK = 14, KEY_TAB = 15, KEY_Q = 16, KEY_W = 17, KEY_E = 18, KEY_R = 19,
  KEY_T = 20, KEY_Y = 21, KEY_U = 22, KEY_I = 23, KEY_O = 24, KEY_P = 25,
  KEY_LBRACKET = 26, KEY_RBRACKET = 27, KEY_RETURN = 28, KEY_LCONTROL = 29,
  KEY_A = 30, KEY_S = 31, KEY_D = 32, KEY_F = 33, KEY_G = 34, KEY_H = 35, KEY_J = 36,
  KEY_K = 37, KEY_L = 38, KEY_SEMICOLON = 39, KEY_APOSTROPHE = 40, KEY_GRAVE = 41,
  KEY_LSHIFT = 42, KEY_BACKSLASH = 43, KEY_Z = 44, KEY_X = 45, KEY_C = 46, KEY_V = 47,
  KEY_B = 48, KEY_N = 49, KEY_M = 50, KEY_COMMA = 51, KEY_PERIOD = 52, KEY_SLASH = 53,
  KEY_RSHIFT = 54, KEY_MULTIPLY = 55, KEY_LMENU = 56, KEY_SPACE = 57, KEY_CAPITAL = 58,
  KEY_F1 = 59, KEY_F2 = 60, KEY_F3 = 61, KEY_F4 = 62, KEY_F5 = 63, KEY_F6 = 64,
  KEY_F7 = 65, KEY_F8 = 66, KEY_F9 = 67, KEY_F10 = 68, KEY_NUMLOCK = 69, KEY_SCROLL = 70,
  KEY_NUMPAD7 = 71, KEY_NUMPAD8 = 72, KEY_NUMPAD9 = 73, KEY_SUBTRACT = 74,
  KEY_NUMPAD4 = 75, KEY_NUMPAD5 = 76, KEY_NUMPAD6 = 77, KEY_ADD = 78, KEY_NUMPAD1 = 79,
  KEY_NUMPAD2 = 80, KEY_NUMPAD3 = 81, KEY_NUMPAD0 = 82, KEY_DECIMAL = 83,
  KEY_F11 = 87, KEY_F12 = 88, KEY_NUMPADENTER = 156, KEY_RCONTROL = 157,
  KEY_DIVIDE = 181, KEY_RMENU = 184, KEY_HOME = 199, KEY_UP = 200, KEY_PRIOR = 201,
  KEY_LEFT = 203, KEY_RIGHT = 205, KEY_END = 207, KEY_DOWN = 208, KEY_NEXT = 209,
  KEY_INSERT = 210, KEY_DELETE = 211,
};

// Input types: 0x1001 is joypad 1 together with the keyboard; 0x0001 the
// joypad alone, 0x1000 the keyboard alone.
enum { KIT_INPUT_PAD1 = 0x0001, KIT_INPUT_KEYBOARD = 0x1000, KIT_INPUT_PAD1_KEYBOARD = 0x1001 };
// What KitCheckAnyInput looks at.
enum { KIT_CHECK_KEYS = 1, KIT_CHECK_PAD = 2, KIT_CHECK_MOUSE = 4 };

// The pad word: directions in bits 0..3 (down, left, right, up), physical
// button n as 0x10 << n; the keyboard keys are mapped onto the same bits.
int KitGetPadState(int input_type);
void KitGetKeyStates(unsigned char out[256]);  // by key code, 1 = down
// The stick of joypad 1, -1000..1000 on each axis, 0 inside the dead zone.
void KitGetPadStick(int input_type, int* x, int* y);
// Dead zone of the stick as a fraction of its travel (0..1); it also decides
// when the stick sets the direction bits.
void KitSetPadDeadZone(int input_type, double zone);
// Up to four key codes that set the pad bits of mask (-1 = none), in place
// of the kit's own keys for those bits.
void KitMapKeysToPad(int input_type, int mask, int key1, int key2, int key3, int key4);
// Non-zero while anything of what (KIT_CHECK_ bits) is down.
int KitCheckAnyInput(int what);

// Harness: scripted input replaces the devices while set.
void KitSetScriptedInput(int on);
void KitSetScriptedKeys(const unsigned char keys[256]);
void KitSetScriptedPad(int physical_buttons, int stick_x, int stick_y);

// Harness: a virtual joypad plugged into SDL (window backend, after KitInit),
// so that tests reach the device path: hot-plugging, buttons, hat, stick.
int KitPlugVirtualPad(int buttons, int as_game_controller);  // 0, or -1 when SDL refuses
// buttons: bit n = button n down; hat: the direction bits; axes raw -32768..32767.
void KitSetVirtualPad(int buttons, int hat_bits, int axis_x, int axis_y);
void KitUnplugVirtualPad();
