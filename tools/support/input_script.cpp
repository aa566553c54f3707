/*
 * Turns the text of a headless-run input script into frame spans, and answers which keys and pad
 * buttons are held in a given frame. parse_input_script reads the text line by line and strips
 * comments. It splits each line into a frame range and a comma list of names, and turns each name
 * into a key code from kKeyNames or into a pad bit. Spans are kept in script order, and state_at
 * ORs together every span that covers the frame, so overlapping spans add up rather than replace
 * one another.
 */
#include "tools/support/input_script.h"

#include <cctype>
#include <cstring>
#include <sstream>

#include "kit/kit_input.h"

namespace {
struct KeyName {
  const char* name;
  int code;
};

// Lookup is a linear scan after upper-casing, so 'esc', 'Esc' and 'ESCAPE' all give KEY_ESCAPE;
// several names may share one code, and a code of 0 would read as unknown.
const KeyName kKeyNames[] = {
    {"ESC", KEY_ESCAPE}, {"ESCAPE", KEY_ESCAPE}, {"ENTER", KEY_RETURN}, {"RETURN", KEY_RETURN},
    {"SPACE", KEY_SPACE}, {"LALT", KEY_LMENU}, {"RALT", KEY_RMENU}, {"LSHIFT", KEY_LSHIFT},
    {"RSHIFT", KEY_RSHIFT}, {"LCTRL", KEY_LCONTROL}, {"RCTRL", KEY_RCONTROL}, {"TAB", KEY_TAB},
    {"BACKSPACE", KEY_BACK}, {"UP", KEY_UP}, {"DOWN", KEY_DOWN}, {"LEFT", KEY_LEFT},
    {"RIGHT", KEY_RIGHT}, {"HOME", KEY_HOME}, {"END", KEY_END}, {"PAGEUP", KEY_PRIOR},
    {"PAGEDOWN", KEY_NEXT}, {"INSERT", KEY_INSERT}, {"DELETE", KEY_DELETE},
    {"F1", KEY_F1}, {"F2", KEY_F2}, {"F3", KEY_F3}, {"F4", KEY_F4}, {"F5", KEY_F5},
    {"F6", KEY_F6}, {"F7", KEY_F7}, {"F8", KEY_F8}, {"F9", KEY_F9}, {"F10", KEY_F10},
    {"F11", KEY_F11}, {"F12", KEY_F12},
    {"A", KEY_A}, {"B", KEY_B}, {"C", KEY_C}, {"D", KEY_D}, {"E", KEY_E}, {"F", KEY_F},
    {"G", KEY_G}, {"H", KEY_H}, {"I", KEY_I}, {"J", KEY_J}, {"K", KEY_K}, {"L", KEY_L},
    {"M", KEY_M}, {"N", KEY_N}, {"O", KEY_O}, {"P", KEY_P}, {"Q", KEY_Q}, {"R", KEY_R},
    {"S", KEY_S}, {"T", KEY_T}, {"U", KEY_U}, {"V", KEY_V}, {"W", KEY_W}, {"X", KEY_X},
    {"Y", KEY_Y}, {"Z", KEY_Z},
    {"0", KEY_0}, {"1", KEY_1}, {"2", KEY_2}, {"3", KEY_3}, {"4", KEY_4}, {"5", KEY_5},
    {"6", KEY_6}, {"7", KEY_7}, {"8", KEY_8}, {"9", KEY_9},
    {"NUMPAD0", KEY_NUMPAD0}, {"NUMPAD1", KEY_NUMPAD1}, {"NUMPAD2", KEY_NUMPAD2},
    {"NUMPAD3", KEY_NUMPAD3}, {"NUMPAD4", KEY_NUMPAD4}, {"NUMPAD5", KEY_NUMPAD5},
    {"NUMPAD6", KEY_NUMPAD6}, {"NUMPAD7", KEY_NUMPAD7}, {"NUMPAD8", KEY_NUMPAD8},
    {"NUMPAD9", KEY_NUMPAD9},
};

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return std::string();
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// Accepts only plain decimal digits, at most nine of them, so std::stoi cannot overflow an int and
// signs, spaces or hex never pass; '007' gives 7.
bool parse_int(const std::string& s, int* out) {
  if (s.empty() || s.size() > 9) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  *out = std::stoi(s);
  return true;
}
}  // namespace

int key_code_by_name(const std::string& name) {
  std::string n = upper(name);
  for (const KeyName& k : kKeyNames)
    if (n == k.name) return k.code;
  return 0;
}

bool parse_input_script(const std::string& text, InputScript* out, std::string* error) {
  out->spans.clear();
  std::istringstream in(text);
  std::string line;
  int line_no = 0;
  while (std::getline(in, line)) {
    ++line_no;
    // Everything from '#' on is dropped before trimming, so a comment-only line becomes empty and
    // is skipped, while line_no still counts it so messages name the real line.
    size_t hash = line.find('#');
    if (hash != std::string::npos) line = line.substr(0, hash);
    line = trim(line);
    if (line.empty()) continue;
    auto fail = [&](const std::string& why) {
      if (error) *error = "line " + std::to_string(line_no) + ": " + why;
      return false;
    };
    // The range runs up to the first space or tab; a line with no space is a range holding no
    // keys, which still yields a span, only an empty one.
    size_t space = line.find_first_of(" \t");
    std::string range = line.substr(0, space);
    std::string keys = space == std::string::npos ? std::string() : trim(line.substr(space));
    ScriptSpan span{0, 0, {}, 0};
    size_t dash = range.find('-');
    if (dash == std::string::npos) {
      if (!parse_int(range, &span.from)) return fail("bad frame '" + range + "'");
      span.to = span.from;
    } else if (!parse_int(range.substr(0, dash), &span.from) ||
               !parse_int(range.substr(dash + 1), &span.to)) {
      return fail("bad frame range '" + range + "'");
    }
    if (span.to < span.from) return fail("range ends before it starts");
    std::istringstream names(keys);
    std::string name;
    while (std::getline(names, name, ',')) {
      name = upper(trim(name));
      if (name.empty()) continue;
      // PAD followed by a number 0..15 sets bit 4+n: PAD0 gives 0x10, PAD3 gives 0x80 and PAD15
      // gives 0x80000; a bare 'PAD' falls through to the key table and fails as unknown.
      if (name.rfind("PAD", 0) == 0 && name.size() > 3 && name.rfind("PAGE", 0) != 0) {
        int n = 0;
        if (!parse_int(name.substr(3), &n) || n > 15) return fail("bad pad button '" + name + "'");
        span.pad |= 0x10 << n;
        continue;
      }
      int code = key_code_by_name(name);
      if (code == 0) return fail("unknown key '" + name + "'");
      span.keys.push_back(code);
    }
    // A span is stored only after all its names parse; on a failure, the spans from earlier lines
    // stay in out->spans.
    out->spans.push_back(span);
  }
  return true;
}

// Key codes index keys directly, so each must be below 256. For example, spans '10-20 UP' and '15
// Z' give UP and Z held at frame 15 and only UP at frame 16.
void InputScript::state_at(int frame, unsigned char keys[256], int* pad) const {
  std::memset(keys, 0, 256);
  *pad = 0;
  for (const ScriptSpan& s : spans) {
    if (frame < s.from || frame > s.to) continue;
    for (int k : s.keys) keys[k] = 1;
    *pad |= s.pad;
  }
}
