// Input: the per-frame button word, the key state and replays.
#pragma once

extern int g_buttons;                 // the per-frame input word (ButtonBit)
extern unsigned char g_key_state[256];
extern int g_replay_state;      // ReplayState

void read_input();
void wait_input_release();
void map_function_key_to_pad();
