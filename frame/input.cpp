#include "frame/input.h"

#include "kit/kit.h"

int g_buttons = 0;
unsigned char g_key_state[256];
int g_replay_state = 0;

// First cut: the pad word and one random draw per frame; the input work
// fills in the key assignment and the replays.
void read_input() {
  g_buttons = KitGetPadState(KIT_INPUT_PAD1_KEYBOARD);
  KitGetKeyStates(g_key_state);
  KitRandom(65535);
}
void wait_input_release() {}
void map_function_key_to_pad() {}
