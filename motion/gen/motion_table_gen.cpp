// motion-table-gen IN.tsv OUT.cpp: turns the motion table's data file into
// the code of build_motion_table. Built and run by cmake/motion_table.cmake.
//
// A data line holds, tab-separated: pattern, row, opcode, wait, the nine
// operands a2..a10 and a note. '#' starts a comment line; blank lines are
// skipped. The opcode is an OP_ name without its prefix (MOVE_TO) or a number.
// An operand is an integer or a small sum of integers and named values:
//   g_focal_depth, g_spawn_depth, g_far_clip   (read when the table is filled)
//   g_view_left[i] ... g_view_high[i]          (i 0..4)
//   WAIT_..., OBJ_..., SE_...                  (enumerators)
// e.g. "g_view_right[0]-1000" or "g_focal_depth+1".
#include <cctype>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Failure {
  int line;
  std::string what;
};

std::vector<std::string> split_tabs(const std::string& s) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    size_t tab = s.find('\t', start);
    if (tab == std::string::npos) {
      out.push_back(s.substr(start));
      return out;
    }
    out.push_back(s.substr(start, tab - start));
    start = tab + 1;
  }
}

std::string trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return s.substr(a, b - a);
}

bool parse_int(const std::string& s, long& v) {
  if (s.empty()) return false;
  size_t i = 0;
  bool neg = false;
  if (s[0] == '-' || s[0] == '+') {
    neg = s[0] == '-';
    i = 1;
  }
  if (i >= s.size()) return false;
  long r = 0;
  for (; i < s.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    r = r * 10 + (s[i] - '0');
    if (r > 2147483647L) return false;
  }
  v = neg ? -r : r;
  return true;
}

const std::set<std::string> kSettings = {"g_focal_depth", "g_spawn_depth", "g_far_clip"};
const std::set<std::string> kBands = {"g_view_left", "g_view_right", "g_view_top",
                                      "g_view_ground", "g_view_high"};

struct Uses {
  bool settings = false;
  bool objects = false;
  bool sounds = false;
};

// Checks an operand expression and returns the C++ text for it ("" on error).
std::string translate_operand(const std::string& text, Uses& uses, std::string& error) {
  std::string s = trim(text);
  if (s.empty()) {
    error = "empty operand";
    return "";
  }
  std::string out;
  size_t i = 0;
  bool want_term = true;
  while (i < s.size()) {
    char c = s[i];
    if (c == ' ') {
      ++i;
      continue;
    }
    if (!want_term) {
      if (c != '+' && c != '-') {
        error = "expected + or - in '" + s + "'";
        return "";
      }
      out += ' ';
      out += c;
      out += ' ';
      ++i;
      want_term = true;
      continue;
    }
    if (c == '-') {  // unary minus, once per term
      if (!out.empty() && out.back() == '-') {
        error = "two signs in '" + s + "'";
        return "";
      }
      out += '-';
      ++i;
      continue;
    }
    if (std::isdigit(static_cast<unsigned char>(c))) {
      size_t j = i;
      while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
      long v;
      if (!parse_int(s.substr(i, j - i), v)) {
        error = "bad number in '" + s + "'";
        return "";
      }
      out += s.substr(i, j - i);
      i = j;
      want_term = false;
      continue;
    }
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      size_t j = i;
      while (j < s.size() && (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '_')) ++j;
      std::string name = s.substr(i, j - i);
      i = j;
      if (kSettings.count(name)) {
        uses.settings = true;
        out += name;
      } else if (kBands.count(name)) {
        if (i + 2 >= s.size() || s[i] != '[' || s[i + 1] < '0' || s[i + 1] > '4' || s[i + 2] != ']') {
          error = name + " needs an index [0] to [4]";
          return "";
        }
        out += name + s.substr(i, 3);
        i += 3;
      } else if (name.rfind("WAIT_", 0) == 0) {
        out += name;
      } else if (name.rfind("OBJ_", 0) == 0) {
        uses.objects = true;
        out += name;
      } else if (name.rfind("SE_", 0) == 0) {
        uses.sounds = true;
        out += name;
      } else {
        error = "unknown name '" + name + "'";
        return "";
      }
      want_term = false;
      continue;
    }
    error = std::string("unexpected '") + c + "' in '" + s + "'";
    return "";
  }
  if (want_term) {
    error = "operand ends early: '" + s + "'";
    return "";
  }
  return out;
}

std::string translate_opcode(const std::string& text, std::string& error) {
  std::string s = trim(text);
  long v;
  if (parse_int(s, v)) return s;
  if (s.empty()) {
    error = "empty opcode";
    return "";
  }
  for (char c : s)
    if (!(std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) ||
          c == '_')) {
      error = "bad opcode name '" + s + "'";
      return "";
    }
  return "OP_" + s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: motion-table-gen IN.tsv OUT.cpp\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "motion-table-gen: cannot read %s\n", argv[1]);
    return 1;
  }
  std::vector<Failure> failures;
  std::ostringstream calls, sites;
  Uses uses;
  int count = 0;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string t = trim(line);
    if (t.empty() || t[0] == '#') continue;
    std::vector<std::string> f = split_tabs(line);
    if (f.size() < 13 || f.size() > 14) {
      failures.push_back({number, "expected 13 fields and a note, found " + std::to_string(f.size())});
      continue;
    }
    long pattern, step, wait;
    if (!parse_int(trim(f[0]), pattern) || pattern < 0 || pattern > 149) {
      failures.push_back({number, "pattern must be 0..149"});
      continue;
    }
    if (!parse_int(trim(f[1]), step) || step < 0 || step > 99) {
      failures.push_back({number, "row must be 0..99"});
      continue;
    }
    std::string error;
    std::string opcode = translate_opcode(f[2], error);
    if (!parse_int(trim(f[3]), wait)) error = "wait must be an integer";
    std::vector<std::string> ops;
    for (int k = 4; k < 13 && error.empty(); ++k) ops.push_back(translate_operand(f[k], uses, error));
    if (!error.empty()) {
      failures.push_back({number, error});
      continue;
    }
    // Compiler messages about a row (an unknown opcode name, say) point at
    // its line of the data file.
    calls << "#line " << number << " \"motion/motion_table.tsv\"\n";
    calls << "  set_motion_row(" << pattern << ", " << step << ", " << opcode << ", " << wait;
    for (const std::string& o : ops) calls << ", " << o;
    calls << ");\n";
    sites << "    {" << pattern << ", " << step << ", " << number << "},\n";
    ++count;
  }
  if (!failures.empty()) {
    for (const Failure& e : failures)
      std::fprintf(stderr, "%s:%d: %s\n", argv[1], e.line, e.what.c_str());
    return 1;
  }

  std::ostringstream code;
  code << "// Generated by motion-table-gen from motion/motion_table.tsv; do not edit.\n"
       << "#include \"motion/motion_table.h\"\n";
  if (uses.settings) code << "#include \"frame/game_state.h\"\n";
  if (uses.objects) code << "#include \"objects/object_types.h\"\n";
  if (uses.sounds) code << "#include \"frame/sound.h\"\n";
  code << "\nconst MotionRowSite g_motion_row_sites[] = {\n"
       << sites.str() << "    {0, 0, 0}};\n"
       << "const int g_motion_row_site_count = " << count << ";\n\n"
       << "int build_motion_table() {\n"
       << calls.str() << "  return 0;\n}\n";

  std::ofstream out(argv[2]);
  out << code.str();
  if (!out) {
    std::fprintf(stderr, "motion-table-gen: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
