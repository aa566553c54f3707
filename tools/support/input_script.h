// Scripted input for headless runs. Each line holds keys during frames:
//   FROM-TO KEY,KEY...     frames FROM to TO inclusive
//   FRAME KEY,...          one frame
// Keys are named as on the keyboard (UP, Z, F12, ENTER, LALT, ...) or as pad
// buttons PAD0..PAD15; '#' starts a comment.
#pragma once
#include <string>
#include <vector>

struct ScriptSpan {
  int from;
  int to;
  std::vector<int> keys;   // DirectInput key codes
  int pad;                 // physical pad buttons (0x10 << n)
};

struct InputScript {
  std::vector<ScriptSpan> spans;
  // Keys and pad buttons held in a frame.
  void state_at(int frame, unsigned char keys[256], int* pad) const;
};

// Parses a script; false with a message naming the line on error.
bool parse_input_script(const std::string& text, InputScript* out, std::string* error);
int key_code_by_name(const std::string& name);   // 0 when unknown
