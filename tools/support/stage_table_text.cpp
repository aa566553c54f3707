/*
 * Turns the readable spawn-table text into SPAWN_ROWS SpawnRow entries and packs them into the
 * bytes the game reads. parse_stage_table_text starts from an all-empty table and reads each line
 * as a row or row range, an event and X and Y. The event is given by name through
 * stage21_event_code or as a number. Those rows are filled, and any row named twice is refused.
 * stage_table_bytes then writes every row as three 4-byte little-endian ints.
 */
#include "tools/support/stage_table_text.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "stages/stage21.h"

namespace {

// Base 10, whole word only, limited to ±1000000 so the later casts to int keep the value; '12x'
// and '' fail.
bool parse_int(const std::string& word, long* out) {
  if (word.empty()) return false;
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(word.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || v < -1000000 || v > 1000000) return false;
  *out = v;
  return true;
}

bool fail(std::string* error, int line, const std::string& message) {
  if (error) *error = "line " + std::to_string(line) + ": " + message;
  return false;
}

}  // namespace

bool parse_stage_table_text(const std::string& text, std::vector<SpawnRow>* rows,
                            std::string* error) {
  rows->assign(SPAWN_ROWS, SpawnRow{0, 0, 0});
  std::vector<bool> named(SPAWN_ROWS, false);
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    const size_t hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string row_word, event_word, x_word, y_word, extra;
    if (!(words >> row_word)) continue;  // blank or comment
    if (!(words >> event_word >> x_word >> y_word))
      return fail(error, number, "want ROW EVENT X Y");
    if (words >> extra) return fail(error, number, "unexpected '" + extra + "'");
    long first = 0, last = 0, x = 0, y = 0;
    // The dash search starts at index 1, so '-3' is read as one number and then refused as below
    // 0, rather than as an empty first row; '5-9' gives rows 5 to 9.
    const size_t dash = row_word.find('-', 1);
    if (!parse_int(row_word.substr(0, dash), &first) ||
        (dash != std::string::npos && !parse_int(row_word.substr(dash + 1), &last)))
      return fail(error, number, "bad row '" + row_word + "'");
    if (dash == std::string::npos) last = first;
    if (first < 0 || last >= SPAWN_ROWS || last < first)
      return fail(error, number, "rows must lie within 0.." + std::to_string(SPAWN_ROWS - 1));
    // stage21_event_code gives a negative value for an unknown name; only then must the word be a
    // plain number.
    long event = stage21_event_code(event_word.c_str());
    if (event < 0 && !parse_int(event_word, &event))
      return fail(error, number, "unknown event '" + event_word + "'");
    // Unnamed rows hold event 0, so it cannot be named as an event.
    if (event == 0) return fail(error, number, "event 0 is an empty row");
    if (!parse_int(x_word, &x) || !parse_int(y_word, &y))
      return fail(error, number, "bad position");
    // named persists across lines, so overlapping ranges on different lines are caught; on
    // failure, rows filled earlier stay in place.
    for (long r = first; r <= last; ++r) {
      if (named[r]) return fail(error, number, "row " + std::to_string(r) + " named twice");
      named[r] = true;
      (*rows)[r] = SpawnRow{static_cast<int>(event), static_cast<int>(x), static_cast<int>(y)};
    }
  }
  return true;
}

std::string stage_table_bytes(const std::vector<SpawnRow>& rows) {
  std::string out;
  out.reserve(SPAWN_ROWS * 12);
  // Low byte first: -1 writes ff ff ff ff and 258 writes 02 01 00 00.
  auto put = [&out](int v) {
    const uint32_t u = static_cast<uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((u >> shift) & 0xff));
  };
  for (int r = 0; r < SPAWN_ROWS; ++r) {
    // Rows missing from a shorter vector are written empty, so the output is always SPAWN_ROWS *
    // 12 bytes.
    const SpawnRow row = r < static_cast<int>(rows.size()) ? rows[r] : SpawnRow{0, 0, 0};
    put(row.event);
    put(row.x);
    put(row.y);
  }
  return out;
}
