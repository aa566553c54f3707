// The motion table: the row writer, and the filled table held against what
// its catalogue states (rows and blocks per pattern, opcode sets, totals per
// opcode and per wait code, jump targets, waits) and against the rows that
// are fixed exactly.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "frame/game_state.h"
#include "frame/sound.h"
#include "motion/motion_program.h"
#include "motion/motion_table.h"
#include "objects/object_types.h"

namespace {

// What the catalogue states of each filled pattern: its row count, its blocks
// (first-last row) and the opcodes its rows use.
struct CatalogueEntry {
  // Pattern number, also the index into the table's first dimension; each pattern appears once in
  // kCatalogue, which CatalogueAddsUpToTheTableTotals checks through the size of its set of
  // patterns.
  int pattern;
  // Distinct rows the pattern holds; it must equal both the written rows counted by
  // TableCheck::run and the sum of the block sizes.
  int rows;
  // Comma-separated "first-last" ranges read by parse_ranges; a one-row block must still be
  // written as a range such as "58-58", since a bare number does not match "%d-%d" and would be
  // dropped.
  const char* blocks;
  // Comma-separated opcode numbers read by parse_set; run() requires every opcode used in the
  // pattern to be listed and every listed opcode to be used.
  const char* opcodes;
};

// Entries are in no order of pattern; run() and the tests look them up only through c.pattern. For
// pattern 0 the blocks give 2+2+3+3+3 = 13 rows, matching its row count.
const CatalogueEntry kCatalogue[] = {
    {0, 13, "0-1,10-11,20-22,30-32,90-92", "1,8,100"},
    {1, 28, "0-4,10-19,50-54,60-67", "1,8,9,60,71,100"},
    {11, 48, "0-4,10-14,20-24,30-34,40-44,50-54,60-65,70-75,80-85", "1,8,9,54,60"},
    {48, 6, "0-5", "9,10,54,60,69,70"},
    {49, 41, "0-10,50-53,60-68,70-78,80-83,90-93", "1,8,9,60,71,100"},
    {55, 39, "0-12,20-32,40-52", "1,8,9,54,60,69,70"},
    {57, 42, "0-6,10-17,20-26,30-37,40-45,60-65", "1,8,54,69,70"},
    {62, 82, "0-18,20-60,70-91", "1,3,8,9,54,60,69,70"},
    {66, 47, "0-7,20-29,40-58,60-69", "8,9,54,60,67,69,70"},
    {67, 27, "0-8,20-28,40-48", "1,8,9,54,60,69,70"},
    {69, 51, "0-9,20-29,40-49,60-69,80-90", "1,8,9,54,60,69,70"},
    {71, 44, "0-10,20-30,40-50,60-70", "1,8,54,67,69,70"},
    {72, 24, "0-11,20-31", "8,9,54,60,69,70"},
    {77, 18, "0-17", "1,9,54,69,70"},
    {86, 50, "0-13,20-33,40-50,60-70", "1,8,9,54,60,69,70"},
    {93, 39, "0-6,10-16,20-27,30-37,40-48", "0,1,8,9,60,67,69,70"},
    {97, 16, "0-15", "1,8,9,53,60,100"},
    {12, 53, "0-24,40-44,50-54,60-64,70-74,90-97", "1,8,9,11,53,54,60,62,68,71,73,74,100"},
    {14, 39, "0-18,50-52,55-57,60-62,65-67,80-87", "1,8,9,11,53,54,60,70,71,74,100"},
    {15, 28, "0-24,90-92", "1,8,9,53,60,71,74,100"},
    {16, 36, "0-7,10-19,20-37", "1,8,9,53,60,70,71,74,100"},
    {17, 32, "0-25,90-92,95-97", "1,8,9,11,53,54,60,71,74,100"},
    {19, 34, "0-19,50-57,90-95", "1,8,9,53,54,60,70,71,73,100"},
    {21, 22, "0-21", "1,8,9,53,60,71,74,100"},
    {23, 62, "0-3,5-8,10-15,20-25,30-35,40-45,50-55,60-65,70-75,80-85,90-92,95-97", "1,8,12,54,60,75,76,100"},
    {25, 93, "0-7,10-25,30-98", "1,3,8,9,53,60,61,67,68,71,74,100"},
    {26, 91, "0-28,30-91", "1,8,9,53,60,61,67,68,71,74,100"},
    {28, 35, "0-5,10-15,20-25,30-35,40-44,90-95", "1,11,54,61,63,67"},
    {37, 55, "0-54", "1,3,67,74,100"},
    {38, 24, "0-2,5-7,10-12,15-17,20-22,25-27,30-32,35-37", "1,54,60"},
    {39, 51, "0-14,20-28,30-42,50-63", "1,8,9,53,60,61,71,100"},
    {43, 73, "0-12,20-22,23-28,30-36,40-50,55-65,70-80,85-95", "1,8,9,53,60,61,67,68,71,72,100"},
    {44, 33, "0-2,5-7,10-12,15-17,20-22,25-27,30-32,35-37,40-42,90-95", "1,8,9,53,54,56,60,100"},
    {45, 34, "0-12,20-40", "1,8,9,53,60,67,71,100"},
    {47, 50, "0-23,40-63,90-91", "1,8,9,53,54,60,67,70,71"},
    {51, 10, "0-1,10-12,50-54", "1,7,8,11,54,60,100"},
    {52, 47, "0-3,10-13,20-23,30-33,40-43,50-53,60-63,70-74,80-86,90-96", "1,8,54,60,73,75,76"},
    {53, 20, "0-13,20-25", "1,8,9,53,60,71,100"},
    {59, 83, "0-8,10-11,12-13,14-15,16-17,18-19,20-21,22-23,24-25,26-27,28-29,30-31,32-33,34-35,36-37,38-39,40-41,42-43,44-45,46-47,48-49,50-51,52-53,54-55,56-57,58-59,60-61,62-63,64-65,66-67,68-69,70-71,72-73,74-75,76-77,78-79,80-81,82-83", "1,8,100"},
    {60, 18, "0-12,20-24", "1,8,9,53,60,71,74,100"},
    {64, 52, "0-17,30-46,60-76", "1,8,9,53,61,67,69,100"},
    {65, 58, "0-21,30-40,60-75,80-88", "1,8,9,53,60,67,70,71,100"},
    {68, 26, "0-7,8-14,50-60", "1,8,9,53,60,61,70,71,100"},
    {70, 37, "0-32,90-93", "1,3,8,9,54,60,61,67,69,70"},
    {73, 32, "0-27,90-93", "1,8,9,53,54,56,60,71,100"},
    {80, 48, "0-30,50-56,60-61,63-64,66-67,70-73", "1,8,9,12,53,54,60,67,71,74,77,100"},
    {85, 40, "0-32,90-96", "1,8,9,53,54,60,71,73,74,100"},
    {88, 52, "0-51", "1,8,9,53,60,71,74,100"},
    {90, 79, "0-21,30-33,40-92", "1,8,9,53,54,60,67,69,70,71,100"},
    {91, 72, "0-59,80-83,90-93,95-98", "1,8,9,53,54,60,71,74,100"},
    {94, 62, "0-12,20-22,30-39,40-49,60-65,70-75,80-86,90-96", "1,8,9,53,60,71,100"},
    {95, 75, "0-8,10-18,20-28,30-39,40-49,50-59,60-64,65-69,70-73,75-78", "1,8,9,60,71,100"},
    {96, 76, "0-2,5-7,10-13,15-18,20-23,25-28,30-33,35-38,40-43,45-48,50-53,55-60,65-69,70-74,75-77,79-81,83-85,87-89,91-93,95-97", "0,1,8,12,54,60,61,77"},
    {2, 9, "0-8", "0,1,2,50,54"},
    {3, 25, "0-24", "0,1,2,50,54"},
    {4, 17, "0-16", "0,1,50,51,54"},
    {5, 5, "0-4", "4,50,53,54,100"},
    {6, 14, "0-13", "0,1,4,50,53,54,55,56,57,59"},
    {7, 12, "0-11", "1,50,51,54,100"},
    {8, 19, "0-18", "5,6,50,54,58,100"},
    {9, 59, "0-35,36-58", "1,8,67,70,100"},
    {10, 20, "0-19", "2,9,60,100"},
    {13, 48, "0-11,20-31,40-51,60-71", "1,8,9,54,60,69,70"},
    {18, 61, "0-21,30-68", "1,8,9,60,74,100"},
    {20, 37, "0-36", "1,8,9,60,67,74,100"},
    {22, 63, "0-18,30-49,60-71,80-91", "0,1,3,8,9,54,60,69,70"},
    {24, 34, "0-9,20-30,40-52", "1,3,8,9,54,69,70"},
    {27, 16, "0-15", "1,8,9,60,100"},
    {29, 86, "0-85", "1,8,9,53,54,60,61,69,70,74"},
    {30, 22, "0-21", "1,8,9,53,60,71,74,100"},
    {31, 51, "0-50", "1,8,9,54,60,69,70"},
    {32, 28, "0-6,10-16,20-29,90-93", "1,8,9,12,54,69,70,100"},
    {33, 37, "0-4,10-14,20-24,30-34,40-50,90-95", "1,8,9,54,60,69,70,100"},
    {34, 24, "0-6,10-16,20-24,30-34", "1,8,9,54,56,60,70"},
    {35, 88, "0-10,12-22,24-34,36-46,48-58,60-70,72-82,84-94", "1,8,9,54,56,60,70"},
    {36, 71, "0-25,26-70", "1,8,9,53,54,60,61,71,72,100"},
    {40, 50, "0-10,20-30,40-53,60-73", "1,8,9,54,60,69,70"},
    {41, 48, "0-11,20-31,40-51,60-71", "1,8,9,54,60,67,69,70"},
    {42, 61, "0-2,3-5,6-8,9-11,12-14,15-17,20-22,23-25,26-28,29-31,32-34,35-37,70-74,75-79,80-84,85-89,90-94", "1,9,54,67,69,70,71,100"},
    {46, 12, "0-11", "1,8,9,53,60,71,100"},
    {50, 43, "0-5,10-15,20-22,30-36,40-46,50-56,60-66", "1,8,54,60,68"},
    {54, 59, "0-35,36-58", "1,8,67,70,100"},
    {56, 29, "0-28", "1,3,8,9,54,60,67,69,70"},
    {58, 81, "0-26,30-56,60-86", "1,8,9,53,54,60,61,69,70"},
    {61, 54, "0-17,30-47,60-77", "1,8,9,60,67,74,100"},
    {63, 32, "0-15,20-35", "1,54,67,69,70"},
    {74, 40, "0-11,20-31,40-47,60-67", "1,8,9,54,60,67,69,70"},
    {75, 20, "0-9,20-29", "1,9,54,60,69,70"},
    {76, 56, "0-12,20-32,40-54,60-74", "1,8,54,60,67,69,70"},
    {78, 40, "0-9,20-29,40-49,60-69", "1,9,54,60,69,70"},
    {79, 62, "0-14,20-35,40-54,70-85", "1,3,8,9,54,60,69,70"},
    {81, 91, "0-90", "1,8,9,53,54,60,61,69,70"},
    {82, 91, "0-90", "1,8,9,53,54,60,61,69,70"},
    {83, 91, "0-90", "1,8,9,53,54,60,61,69,70"},
    {84, 90, "0-44,50-94", "1,8,9,54,69,70"},
    {87, 24, "0-11,20-31", "1,2,8,9,54,60,69,70"},
    {89, 65, "0-64", "1,8,9,60,100"},
    {92, 62, "0-15,20-41,50-53,55-58,60-63,70-73,75-78,80-83", "0,1,8,53,54,60,61,62,68,69,70"},
    {98, 59, "0-57,58-58", "1,8,9,53,54,60,68,71,79,100"},
    {99, 44, "0-21,25-46", "1,8,54,69,70"},
    {100, 76, "0-37,50-87", "1,8,9,53,54,60,61,69,70"},
    {101, 53, "0-37,50-64", "1,8,9,53,54,60,61,69,70,100"},
    {102, 44, "0-21,30-51", "0,1,8,54,69,70"},
    {103, 99, "0-98", "1,8,9,53,60,70,71,100"},
};

// Patterns 0 to 103 are filled: the catalogue test requires 104 distinct patterns whose highest is
// 103. run() reports any row in a pattern from 104 up.
constexpr int kFilledPatterns = 104;

// Equals the sum of the catalogue's row counts and the sum of kOpcodeTotals, since each written
// row has exactly one opcode.
constexpr int kTableRows = 4769;  // distinct rows of the complete table
// Rows the fill writes, counting the seven rows it writes twice (the second
// write wins). Each of those lines in motion_table.tsv says so in its note.
constexpr int kFillWrites = 4776;

// Rows per opcode in the complete table. Boss 17's passes (pattern 17, rows 12
// to 24) are ten moves with no tag row among them.
const std::map<int, int> kOpcodeTotals = {
    {0, 27},    {1, 1286}, {2, 30},  {3, 45},   {4, 2},    {5, 4},   {6, 4},   {7, 1},
    {8, 593},   {9, 487},  {10, 1},  {11, 14},  {12, 24},  {50, 7},  {51, 7},  {52, 0},
    {53, 123},  {54, 209}, {55, 2},  {56, 13},  {57, 3},   {58, 8},  {59, 1},  {60, 454},
    {61, 204},  {62, 5},   {63, 6},  {64, 0},   {65, 0},   {66, 0},  {67, 267}, {68, 38},
    {69, 377},  {70, 158}, {71, 65}, {72, 7},   {73, 4},   {74, 69}, {75, 10}, {76, 10},
    {77, 11},   {78, 0},   {79, 1},  {100, 192}};

// OP_WAIT_UNTIL rows per wait code in the complete table; no other code.
const std::map<int, int> kWaitCodeTotals = {{10, 165}, {11, 61}, {12, 130}, {13, 85}, {14, 2},
                                            {15, 2},   {17, 4},  {20, 1},   {21, 4}};

// The only jumps from one pattern into another: (pattern, target pattern *
// 100 + target row). Boss 13's dash chain continues in pattern 25, boss 8's
// in 37, the beam cannon ends in the hold, boss 19 returns to its sway, and
// the parking blocks of pattern 0 name patterns that nothing enters by them.
const std::set<std::pair<int, int>> kCrossJumps = {
    {26, 25 * 100 + 30}, {39, 37 * 100 + 0}, {73, 0 * 100 + 0},  {95, 94 * 100 + 20},
    {0, 10 * 100 + 0},   {0, 20 * 100 + 0},  {0, 90 * 100 + 0}};

// Splits on commas and keeps each item that yields two numbers; an item with only one number is
// skipped silently, and empty text gives an empty list. For example, "0-1,10-12" gives {0,1} and
// {10,12}.
std::vector<std::pair<int, int>> parse_ranges(const std::string& text) {
  // Pairs are kept in text order; overlapping ranges are not merged, so they would be counted
  // twice by the catalogue test's block sum.
  std::vector<std::pair<int, int>> out;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    int a = 0, b = 0;
    // sscanf returns 2 only when both ends were read, so "58" (returning 1) is dropped rather than
    // taken as a one-row block.
    if (std::sscanf(item.c_str(), "%d-%d", &a, &b) == 2) out.push_back({a, b});
  }
  return out;
}

// Reads a comma list of integers into a set, so a repeated number counts once. An empty item
// between two commas makes std::stoi throw, which fails the test with an exception.
std::set<int> parse_set(const std::string& text) {
  std::set<int> out;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) out.insert(std::stoi(item));
  return out;
}

// Gathers which rows the fill wrote from the recorded write sites, then holds g_motion_table
// against the catalogue and totals. Each finding is stored as a text line rather than failing at
// once, so a single test run lists every disagreement.
struct TableCheck {
  // True for each pattern/row that at least one recorded write site names; rows never named must
  // stay empty.
  bool written[MOTION_PATTERNS][MOTION_STEPS] = {};
  // Distinct written rows per pattern; a row written twice counts once here.
  int rows_in[MOTION_PATTERNS] = {};
  // Row counts from the catalogue indexed by pattern; zero for patterns the catalogue does not
  // list.
  int stated_rows[MOTION_PATTERNS] = {};
  // All recorded writes, repeats included; sites minus distinct gives the number of repeated
  // writes, which must be 4776 - 4769 = 7.
  int sites = 0;
  int distinct = 0;
  std::vector<std::string> problems;

  // Source line of the last write to each row, taken from the site record; zero means no line is
  // known, and problem() then leaves the location out.
  int line_of[MOTION_PATTERNS][MOTION_STEPS] = {};

  // A negative pattern or row marks a finding about a whole pattern or the whole table, e.g.
  // problem(12, -1, ...) gives "12/-1: ...". The line lookup is made only when both indexes are
  // non-negative.
  void problem(int p, int r, const std::string& what) {
    std::string where = std::to_string(p) + "/" + std::to_string(r);
    if (p >= 0 && r >= 0 && line_of[p][r] > 0)
      where += " (motion_table.tsv:" + std::to_string(line_of[p][r]) + ")";
    problems.push_back(where + ": " + what);
  }

  // A jump or spawn target must be a written row.
  void check_target(int p, int r, int tp, int tr, const char* what) {
    if (tp < 0 || tp >= MOTION_PATTERNS || tr < 0 || tr >= MOTION_STEPS) {
      problem(p, r, std::string(what) + " target outside the table");
      return;
    }
    if (written[tp][tr]) return;
    problem(p, r, std::string(what) + " target " + std::to_string(tp) + "/" + std::to_string(tr) +
                      " is not a written row");
  }

  // Works in three passes: record every written row, check each row's own fields, then compare the
  // gathered counts with the catalogue and the totals. The first pass must finish before any
  // target check, since a jump may name a later row or another pattern.
  void run() {
    // Both the count and the site array come from the fill; each site names the pattern, step and
    // line of one write.
    sites = g_motion_row_site_count;
    for (int i = 0; i < sites; ++i) {
      const MotionRowSite& s = g_motion_row_sites[i];
      // Written on every visit, so a row written twice points at the line of its second, winning
      // write.
      line_of[s.pattern][s.step] = s.line;
      // The guard keeps repeated writes out of rows_in and distinct; they still count in sites.
      if (!written[s.pattern][s.step]) {
        written[s.pattern][s.step] = true;
        ++rows_in[s.pattern];
        ++distinct;
      }
    }
    for (const CatalogueEntry& c : kCatalogue) stated_rows[c.pattern] = c.rows;

    // opcode_count holds rows per opcode over written rows; wait_count holds OP_WAIT_UNTIL rows
    // per wait code, taken from a2.
    std::map<int, int> opcode_count, wait_count;
    int short_timeouts = 0;  // the two falls of boss 19's special bullets give up sooner
    for (int p = 0; p < MOTION_PATTERNS; ++p) {
      // The last row of every pattern must stay unwritten; the bounds test shows MOTION_STEPS is
      // 100, so that row is 99, and UnwrittenRowsReadAsEnd checks it is empty.
      if (written[p][MOTION_STEPS - 1]) problem(p, 99, "row 99 is written");
      for (int r = 0; r < MOTION_STEPS; ++r) {
        const MotionRow& row = g_motion_table[p][r];
        // Only opcode, wait and a2 are checked on unwritten rows; the fixture's rebuild zeroes
        // every row before the fill, so any nonzero value there came from the fill.
        if (!written[p][r]) {
          if (row.opcode != 0 || row.wait != 0 || row.a2 != 0)
            problem(p, r, "unwritten row is not empty");
          continue;
        }
        // Counted before the validity check, so an undefined opcode also shows up as an opcode
        // with no total.
        ++opcode_count[row.opcode];
        // OP_END and OP_GOTO are accepted by themselves; every other opcode must satisfy
        // is_motion_opcode.
        if (row.opcode != OP_END && row.opcode != OP_GOTO && !is_motion_opcode(row.opcode))
          problem(p, r, "undefined opcode " + std::to_string(row.opcode));
        // A GOTO carries its target pattern in a2 and its target row in a3. It must have wait 0,
        // must land on a written row, and may leave its pattern only by a pair listed in
        // kCrossJumps.
        if (row.opcode == OP_GOTO) {
          if (row.wait != 0) problem(p, r, "GOTO with a wait");
          check_target(p, r, row.a2, row.a3, "GOTO");
          // The key is a2 * MOTION_STEPS + a3, and kCrossJumps encodes targets with * 100, which
          // agree because MOTION_STEPS is 100: pattern 26 jumping to 25/30 gives 2530, which is
          // listed.
          if (row.a2 != p && !kCrossJumps.count({p, row.a2 * MOTION_STEPS + row.a3}))
            problem(p, r, "GOTO into another pattern: " + std::to_string(row.a2) + "/" +
                              std::to_string(row.a3));
        }
        // Wait-condition rows carry the wait code in a2 and its value in a3; each must use a code
        // with a stated total and a time-out of 999 in its wait field. The only exception is
        // pattern 95 at 180, which must occur exactly twice.
        if (row.opcode == OP_WAIT_UNTIL) {
          ++wait_count[row.a2];
          if (!kWaitCodeTotals.count(row.a2))
            problem(p, r, "wait code " + std::to_string(row.a2) + " is not used by the table");
          if (p == 95 && row.wait == 180)
            ++short_timeouts;
          else if (row.wait != 999)
            problem(p, r, "wait-condition row without its time-out of 999");
          // Codes from WAIT_JUMP_IF_Z_GREATER to WAIT_JUMP_IF_Y_LESS also name a jump target, a4
          // for the pattern and a5 for the row, which must be written.
          if (row.a2 >= WAIT_JUMP_IF_Z_GREATER && row.a2 <= WAIT_JUMP_IF_Y_LESS)
            check_target(p, r, row.a4, row.a5, "jump");
        }
        // A program spawn names the child's pattern in a3 and its start row in a4; the start row
        // must be written and in the spawning pattern itself.
        if (row.opcode == OP_SPAWN_PROGRAM) {
          check_target(p, r, row.a3, row.a4, "spawn");
          if (row.a3 != p) problem(p, r, "child runs another pattern");
        }
        // This bound has no upper end: any wait code from WAIT_JUMP_IF_Z_GREATER up must keep its
        // a4 pattern equal to the current one, so no wait-condition jump leaves its pattern.
        if (row.opcode == OP_WAIT_UNTIL && row.a2 >= WAIT_JUMP_IF_Z_GREATER && row.a4 != p)
          problem(p, r, "one-shot jump into another pattern");
      }
    }

    // Checks made per catalogue entry: the row count, every written row lying inside a stated
    // block, and the opcode set matched in both directions.
    for (const CatalogueEntry& c : kCatalogue) {
      const int p = c.pattern;
      if (rows_in[p] != c.rows)
        problem(p, -1, "holds " + std::to_string(rows_in[p]) + " rows, not " + std::to_string(c.rows));
      // A mask of rows the blocks cover; a written row outside it is reported even when the
      // pattern's total row count is right.
      bool in_block[MOTION_STEPS] = {};
      for (auto [a, b] : parse_ranges(c.blocks))
        for (int r = a; r <= b; ++r) in_block[r] = true;
      for (int r = 0; r < MOTION_STEPS; ++r)
        if (written[p][r] && !in_block[r]) problem(p, r, "row outside the pattern's blocks");
      // Opcodes actually present among the pattern's written rows, each counted once.
      std::set<int> used;
      for (int r = 0; r < MOTION_STEPS; ++r)
        if (written[p][r]) used.insert(g_motion_table[p][r].opcode);
      const std::set<int> stated = parse_set(c.opcodes);
      // A used opcode missing from the stated set and a stated opcode that no row uses are both
      // reported, so the set must be exact, not merely a bound.
      for (int op : used)
        if (!stated.count(op)) problem(p, -1, "opcode " + std::to_string(op) + " not in its set");
      for (int op : stated)
        if (!used.count(op)) problem(p, -1, "opcode " + std::to_string(op) + " of its set unused");
    }
    // Patterns from kFilledPatterns up to MOTION_PATTERNS must hold no written row.
    for (int p = kFilledPatterns; p < MOTION_PATTERNS; ++p)
      if (rows_in[p] != 0) problem(p, -1, "pattern beyond the filled ones is written");

    // Totals, per opcode and per wait code.
    for (auto [op, n] : kOpcodeTotals) {
      // An opcode no row uses reads as 0, so opcodes whose total is 0 (52, 64, 65, 66, 78) must
      // not appear at all.
      const int used = opcode_count.count(op) ? opcode_count.at(op) : 0;
      if (used != n)
        problem(-1, -1, "opcode " + std::to_string(op) + " used in " + std::to_string(used) +
                            " rows, not " + std::to_string(n));
    }
    // The reverse check: an opcode the table uses but kOpcodeTotals omits is reported even though
    // the loop above never visits it.
    for (auto [op, n] : opcode_count)
      if (!kOpcodeTotals.count(op)) problem(-1, -1, "opcode " + std::to_string(op) + " has no total");
    for (auto [code, n] : kWaitCodeTotals) {
      // Same rule as for opcodes: a missing wait code reads as 0. Codes used without a total were
      // already reported row by row above.
      const int used = wait_count.count(code) ? wait_count.at(code) : 0;
      if (used != n)
        problem(-1, -1, "wait code " + std::to_string(code) + " in " + std::to_string(used) +
                            " rows, not " + std::to_string(n));
    }
    // Exactly two wait rows may time out at 180; a third or a missing one fails, even though each
    // of them passed the row check.
    if (short_timeouts != 2) problem(-1, -1, std::to_string(short_timeouts) + " wait rows time out at 180");
    // Every row is there, and exactly seven rows are written twice.
    if (distinct != kTableRows) problem(-1, -1, "the table holds " + std::to_string(distinct) + " rows");
    // 4776 writes less 4769 distinct rows leaves 7 repeats. A different number of repeats fails
    // even when the final table is right.
    if (sites - distinct != kFillWrites - kTableRows)
      problem(-1, -1, std::to_string(sites - distinct) + " rows are written twice");

    // Runs last, because the walk needs the complete written[] map to tell where a chain ends.
    check_zero_wait_cycles();
  }

  // Rows with wait 0 run in the same frame: no chain of them may loop.
  void check_zero_wait_cycles() {
    // Starts a walk from every written row and follows rows with wait 0: GOTO rows jump to a2/a3,
    // and any other row falls through to the next, with the last row wrapping to row 0. The walk
    // ends at an unwritten row, an OP_END, a row with a nonzero wait, or a position outside the
    // table. Wait-condition targets and spawn targets are not followed.
    for (int p = 0; p < MOTION_PATTERNS; ++p)
      for (int r = 0; r < MOTION_STEPS; ++r) {
        if (!written[p][r]) continue;
        // Positions are keyed as pattern * MOTION_STEPS + row; a position seen again on the same
        // walk means the chain loops without waiting.
        std::set<int> seen;
        int cp = p, cr = r;
        for (;;) {
          if (cp < 0 || cp >= MOTION_PATTERNS || cr < 0 || cr >= MOTION_STEPS) break;
          if (!written[cp][cr]) break;
          const MotionRow& row = g_motion_table[cp][cr];
          // A nonzero wait ends the chain, so a row that jumps to itself passes when the row it
          // lands on waits. Boss 19's partners idle on GOTO 94/e+8 whose target REG row waits 999.
          if (row.opcode == OP_END || row.wait != 0) break;
          // Every row of a looping chain reports the loop from its own start, so one loop yields
          // several findings.
          if (!seen.insert(cp * MOTION_STEPS + cr).second) {
            problem(p, r, "runs into a loop of rows without a wait");
            break;
          }
          if (row.opcode == OP_GOTO) {
            cp = row.a2;
            cr = row.a3;
          } else {
            // The wrap to row 0 mirrors a fall-through past the last row; the row 99 check keeps
            // that row unwritten, so in practice a walk stops there first.
            cr = cr == MOTION_STEPS - 1 ? 0 : cr + 1;
          }
        }
      }
  }
};

// Puts each item on its own indented line after gtest's failure text; an empty list gives an empty
// string.
std::string join(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& s : items) out += "\n  " + s;
  return out;
}

// Each test starts from a freshly filled table and leaves one behind, so a test that writes into
// the table (row 149/99, or a fill under another focal depth) cannot change what later tests see.
class MotionTableTest : public ::testing::Test {
 protected:
  void SetUp() override { rebuild(); }
  void TearDown() override { rebuild(); }
  // Zeroes every row with MotionRow{} before filling, so rows the fill does not write read as
  // empty, which run() and UnwrittenRowsReadAsEnd require.
  static void rebuild() {
    for (auto& pattern : g_motion_table)
      for (MotionRow& row : pattern) row = MotionRow{};
    build_motion_table();
  }
};

// All findings of TableCheck appear in one failure message, one per line.
TEST_F(MotionTableTest, FilledTableAgreesWithItsCatalogue) {
  TableCheck check;
  check.run();
  EXPECT_TRUE(check.problems.empty()) << join(check.problems);
}

// Checks the test's own figures for consistency, with no reference to the table: block sizes, the
// row sum, the pattern range and the two totals maps.
TEST_F(MotionTableTest, CatalogueAddsUpToTheTableTotals) {
  // The catalogue itself must agree with the totals, or the check above
  // holds the table against the wrong figures.
  int rows = 0;
  std::set<int> patterns;
  for (const CatalogueEntry& c : kCatalogue) {
    int in_blocks = 0;
    // Each range a-b covers b - a + 1 rows: pattern 48's "0-5" gives 6.
    for (auto [a, b] : parse_ranges(c.blocks)) in_blocks += b - a + 1;
    EXPECT_EQ(in_blocks, c.rows) << "pattern " << c.pattern;
    // Summed over all entries this must reach 4769, the number of distinct rows.
    rows += c.rows;
    patterns.insert(c.pattern);
  }
  EXPECT_EQ(rows, kTableRows);
  EXPECT_EQ(static_cast<int>(patterns.size()), kFilledPatterns);
  // With 104 distinct, non-negative pattern numbers whose highest is 103, the catalogue covers
  // exactly patterns 0 to 103.
  EXPECT_EQ(*patterns.rbegin(), kFilledPatterns - 1);
  int opcode_rows = 0, wait_rows = 0;
  for (auto [op, n] : kOpcodeTotals) opcode_rows += n;
  for (auto [code, n] : kWaitCodeTotals) wait_rows += n;
  // Each written row has one opcode, so the per-opcode totals together must equal the row count.
  EXPECT_EQ(opcode_rows, kTableRows);
  // The wait-code totals add to 165+61+130+85+2+2+4+1+4 = 454, which must be the number of
  // OP_WAIT_UNTIL rows.
  EXPECT_EQ(wait_rows, kOpcodeTotals.at(OP_WAIT_UNTIL));
}

// Repeats the row-count check of run() through EXPECT_EQ, so each pattern whose count is off is
// reported with both numbers.
TEST_F(MotionTableTest, EveryPatternHoldsItsStatedRows) {
  TableCheck check;
  check.run();
  // rows_in is indexed by pattern number, not by catalogue position.
  for (const CatalogueEntry& c : kCatalogue) EXPECT_EQ(check.rows_in[c.pattern], c.rows) << "pattern " << c.pattern;
}

// One row as it must read after the fill: operands in brace order opcode, wait, a2, a3, and so on.
struct ExactRow {
  int pattern, step;
  MotionRow row;
};

// Rows that are fixed value for value.
const ExactRow kExactRows[] = {
    {1, 0, {OP_MOVE_TO, 0, 1280, 960, 0, 4}},
    {1, 1, {OP_WAIT_UNTIL, 999, WAIT_Z_AT_MOST_SNAP, 41}},
    {1, 2, {OP_Z_SPEED, 0, 0}},
    {1, 3, {OP_MOVE, 999, 0, 0, 0, -1}},
    {1, 4, {OP_GOTO, 0, 1, 3}},
    {1, 10, {OP_MOVE_TO, 0, 1280, 1920, 0, 1}},
    {1, 11, {OP_WAIT_UNTIL, 999, WAIT_Z_AT_MOST, 70}},
    {1, 12, {OP_Z_SPEED, 0, 0}},
    {1, 13, {OP_MOVE, 180, 0, 0, 0, -1}},
    {1, 14, {OP_REGISTERS, 0, 1, -1, -1}},
    {1, 15, {OP_MOVE, 180, 90, 8, 0, -1}},
    {1, 16, {OP_MOVE, 180, 270, 8, 0, -1}},
    {1, 17, {OP_MOVE, 180, 270, 8, 0, -1}},
    {1, 18, {OP_MOVE, 180, 90, 8, 0, -1}},
    {1, 19, {OP_GOTO, 0, 1, 13}},
    {1, 50, {OP_MOVE_TO, 0, 1280, 960, 0, 4}},
    {1, 51, {OP_WAIT_UNTIL, 999, 12, 100}},
    {1, 52, {OP_Z_SPEED, 0, 0}},
    {1, 53, {OP_MOVE, 999, 0, 0, 0, -1}},
    {1, 54, {OP_GOTO, 0, 1, 3}},
    {1, 60, {OP_MOVE_TO, 0, 1280, 960, 0, 4}},
    {1, 61, {OP_WAIT_UNTIL, 999, 12, 41}},
    {1, 62, {OP_Z_SPEED, 0, 0}},
    {1, 63, {OP_MOVE, 60, 0, 0, 0, -1}},
    {1, 64, {OP_MOVE, 200, 90, 8, 0, -1}},
    {1, 65, {OP_MOVE, 400, 270, 8, 0, -1}},
    {1, 66, {OP_MOVE, 200, 90, 8, 0, -1}},
    {1, 67, {OP_GOTO, 0, 1, 63}},
    {2, 0, {OP_LAYER, 0, 90}},
    {2, 1, {OP_MOVE, 32, 90, 12}},
    {2, 2, {OP_TURN, 360, 1}},
    {2, 3, {OP_TAG, 0, 1}},
    {2, 4, {OP_MOVE, 50, 80, 20}},
    {2, 5, {OP_MOVE, 50, 70, 24}},
    {2, 6, {OP_MOVE, 50, 60, 28}},
    {2, 7, {OP_MOVE, 9999, 50, 32}},
    {2, 8, {OP_END, 0}},
    {9, 0, {OP_SPAWN_SOUND, 0}},
    {9, 1, {OP_MOVE, 0, 90, 300, 0, -1}},
    {9, 2, {OP_Z_SPEED, 0, -2}},
    {48, 0, {OP_SPAWN_SOUND, 0}},
    {48, 1, {OP_MOVE_TO, 0, 1280, 1920, 0, 4}},
    {48, 2, {OP_WAIT_UNTIL, 999, 10, 120}},
    {48, 3, {OP_REVERSE, 0, 0, 0, 0, -1}},
    {48, 4, {OP_SHOT_AIMED, 999}},
    {48, 5, {OP_TAG, 0, 0}},
    {62, 0, {OP_SPAWN_SOUND, 0}},
    {62, 1, {OP_MOVE_TO, 0, 6680, 1920, 200, 8}},
    {62, 2, {OP_WAIT_UNTIL, 999, 10, 200}},
    {62, 3, {OP_MIRROR, 0}},
    {62, 4, {OP_MOVE, 0, 0, 0, 0, -1}},
    {62, 5, {OP_Z_SPEED, 30, 0}},
    {62, 6, {OP_SHOT_AIMED, 20}},
    {62, 7, {OP_SHOT_AIMED, 20}},
    {62, 8, {OP_SHOT_AIMED, 60}},
    {62, 9, {OP_MOVE_TO, 0, -1000, 1920, 120, 2}},
    {62, 10, {OP_WAIT_UNTIL, 999, 10, 120}},
    {62, 11, {OP_MIRROR, 0}},
    {62, 12, {OP_MOVE, 0, 0, 0, 0, -1}},
    {62, 13, {OP_Z_SPEED, 30, 0}},
    {62, 14, {OP_SHOT_AIMED, 20}},
    {62, 15, {OP_SHOT_AIMED, 20}},
    {62, 16, {OP_SHOT_AIMED, 60}},
    {62, 17, {OP_MOVE_TO, 999, 5120, 1920, 0, 2}},
    {62, 18, {OP_TAG, 0, 0}},
    {96, 50, {OP_ANIM, 0, 0, 4, 8, 24, 0}},
    {96, 51, {OP_MOVE, 0, 0, 0, 0, -1}},
    {96, 52, {OP_Z_SPEED, 600, 0}},
    {96, 53, {OP_TAG, 0, 0}},
    {96, 55, {OP_SPAWN_PROGRAM, 2, 115, 96, 50, 1}},
    {96, 56, {OP_WAIT_UNTIL, 999, 20, 100, 96, 55}},
    {96, 57, {OP_ANIM, 0, 0, 1, 4, 11, 1}},
    {96, 58, {OP_MOVE, 0, 0, 0, 0, -1}},
    {96, 59, {OP_AIM_3D, 600, 1}},
    {96, 60, {OP_TAG, 0, 0}},
    {96, 65, {OP_WAIT_UNTIL, 999, 12, 100}},
    {96, 66, {OP_SPAWN_PROGRAM, 0, 115, 96, 75, 1}},
    {96, 67, {OP_SPAWN_PROGRAM, 0, 115, 96, 79, 1}},
    {96, 68, {OP_SPAWN_PROGRAM, 0, 115, 96, 83, 1}},
    {96, 69, {OP_END, 0}},
    {96, 70, {OP_WAIT_UNTIL, 999, 12, 100}},
    {96, 71, {OP_SPAWN_PROGRAM, 0, 115, 96, 87, 1}},
    {96, 72, {OP_SPAWN_PROGRAM, 0, 115, 96, 91, 1}},
    {96, 73, {OP_SPAWN_PROGRAM, 0, 115, 96, 95, 1}},
    {96, 74, {OP_END, 0}},
    {96, 75, {OP_ANIM, 0, 0, 1, 8, 11, 1}},
    {96, 76, {OP_AIM_3D, 600, 1}},
    {96, 77, {OP_END, 0}},
    {96, 79, {OP_ANIM, 0, 0, 1, 8, 11, 1}},
    {96, 80, {OP_AIM_3D, 600, 1, 900}},
    {96, 81, {OP_END, 0}},
    {96, 83, {OP_ANIM, 0, 0, 1, 8, 11, 1}},
    {96, 84, {OP_AIM_3D, 600, 1, -900}},
    {96, 85, {OP_END, 0}},
    {96, 87, {OP_ANIM, 0, 0, 1, 8, 9, 1}},
    {96, 88, {OP_AIM_3D, 600, 1}},
    {96, 89, {OP_END, 0}},
    {96, 91, {OP_ANIM, 0, 0, 1, 8, 9, 1}},
    {96, 92, {OP_AIM_3D, 600, 1, 0, -900}},
    {96, 93, {OP_END, 0}},
    {96, 95, {OP_ANIM, 0, 0, 1, 8, 9, 1}},
    {96, 96, {OP_AIM_3D, 600, 1, 0, 900}},
    {96, 97, {OP_END, 0}},
};

// Prints opcode, wait and operands a2 to a10 into one string, so a comparison covers the whole row
// and a failure shows both rows in full. Members a brace list leaves out take their defaults on
// both sides, so {OP_TAG, 0, 1} is held with zeros beyond a3.
std::string describe(const MotionRow& r) {
  // The longest output is the fixed text plus eleven integers of at most eleven characters each,
  // which stays under 160; snprintf would cut anything longer rather than overrun.
  char buf[160];
  std::snprintf(buf, sizeof buf, "op %d wait %d | %d %d %d %d %d %d %d %d %d", r.opcode, r.wait,
                r.a2, r.a3, r.a4, r.a5, r.a6, r.a7, r.a8, r.a9, r.a10);
  return buf;
}

// Holds the listed rows exactly, then checks the generated pairs of pattern 59 and two rows whose
// x operand is tied to the view bands.
TEST_F(MotionTableTest, FixedRowsHoldTheirValues) {
  for (const ExactRow& e : kExactRows)
    EXPECT_EQ(describe(g_motion_table[e.pattern][e.step]), describe(e.row))
        << "pattern " << e.pattern << " row " << e.step;
  // The generated pairs of pattern 59: a move and a jump to the depth ramp.
  for (int i = 0; i < 36; ++i) {
    // i runs 0 to 35, so rows 12 to 83 in pairs, matching the catalogue's blocks "12-13" to
    // "82-83". Example: i = 13 gives row 38 with a2 = (13 % 12) * 30 = 30 and a3 = 10 + 13 / 12 =
    // 11, and row 39 GOTO 59/0.
    const int row = 12 + 2 * i;
    EXPECT_EQ(describe(g_motion_table[59][row]),
              describe({OP_MOVE, 0, (i % 12) * 30, 10 + i / 12, 0, -1}))
        << "row " << row;
    EXPECT_EQ(describe(g_motion_table[59][row + 1]), describe({OP_GOTO, 0, 59, 0})) << "row " << row + 1;
  }
  // The view bands: the right edge at depth 200 less 1000, the ground line.
  EXPECT_EQ(g_motion_table[62][1].a2, g_view_right[0] - 1000);
  // Row 22 of pattern 62 takes its x from the left band plus 1000; it is written as 21 + 1.
  EXPECT_EQ(g_motion_table[62][21 + 1].a2, g_view_left[0] + 1000);
}

// The rows the bosses' own descriptions write out, step by step, in their
// notation: MOVE_TO x, y, z, s; WAIT c v; MOVE h, v, t; ZS v; REG a; GUARD g, c;
// GOTO p:s; ANIM f, n, p, b, l; AIM s, dx, dy; SPAWN t, p:s, w; TAG v. A wait
// in brackets is the row's wait; rows whose wait the description leaves open
// are held on their opcode and operands only.
constexpr int kOpen = -12345;

// Same layout as ExactRow; a wait of kOpen means the row's wait is not compared.
struct BossRow {
  int pattern, step;
  MotionRow row;
};

// Used for rows built by brace list rather than a helper, to set their wait (often to kOpen).
MotionRow with_wait(MotionRow r, int wait) {
  r.wait = wait;
  return r;
}
// Operands follow the boss notation: x in a2, y in a3, z in a4, s in a5; the default wait is 0.
MotionRow MOVE_TO(int x, int y, int z, int s, int w = 0) { return {OP_MOVE_TO, w, x, y, z, s}; }
// The default wait of 999 is the time-out run() requires of every wait-condition row; only pattern
// 95's two falls pass 180.
MotionRow WAIT(int code, int v, int w = 999) { return {OP_WAIT_UNTIL, w, code, v}; }
// Wait-condition row with a jump target in a4/a5, the operands run() checks for jump codes.
MotionRow WAIT_JUMP(int code, int v, int p, int s) { return {OP_WAIT_UNTIL, 999, code, v, p, s}; }
// Heading, speed and third value go to a2, a3 and a4; a5 is always -1, the same value the exact
// rows give their moves.
MotionRow MOVE(int h, int v, int t, int w = 0) { return {OP_MOVE, w, h, v, t, -1}; }
MotionRow ZS(int v, int w = 0) { return {OP_Z_SPEED, w, v}; }
// The value goes to a2, with a3 and a4 set to -1; pattern 73 row 26, which has 0 in a4, is built
// by brace list instead.
MotionRow REG(int a, int w = 0) { return {OP_REGISTERS, w, a, -1, -1}; }
MotionRow GUARD(int g, int c, int w = 0) { return {OP_GUARD, w, g, c}; }
// GOTO always has wait 0, as run() requires.
MotionRow GOTO(int p, int s) { return {OP_GOTO, 0, p, s}; }
// Operands a2 to a6 in the order frame, count, period, base, loop.
MotionRow ANIM(int f, int n, int per, int b, int loop, int w = 0) {
  return {OP_ANIM, w, f, n, per, b, loop};
}
MotionRow AIM(int s, int dx, int dy, int w = 0) { return {OP_AIM_3D, w, s, dx, dy}; }
// Type in a2, target pattern in a3, start row in a4 and first_wait in a5, the operand positions
// run() uses for spawn targets.
MotionRow SPAWN(int type, int p, int s, int first_wait, int w = 0) {
  return {OP_SPAWN_PROGRAM, w, type, p, s, first_wait};
}
// TAG always has wait 0.
MotionRow TAG(int v) { return {OP_TAG, 0, v}; }
MotionRow SET_POS(int x, int y, int z) { return {OP_SET_POS, 0, x, y, z}; }
MotionRow END() { return {OP_END, 0}; }
MotionRow SPAWN_SOUND() { return {OP_SPAWN_SOUND, 0}; }
MotionRow SAVE() { return {OP_SAVE_MOTION, 0}; }
MotionRow RESTORE() { return {OP_RESTORE_MOTION, 0}; }
// The only one of these no-operand helpers that takes a wait, which callers set to kOpen or leave
// at 0.
MotionRow GO_SAVED(int w = 0) { return {OP_GO_SAVED, w}; }
// A speed controller toward `target` by `step` every frame, the others off.
MotionRow SPEED_CTL(int target, int step, int w) {
  // a2 = -1 and a5 = 1 select the layout; target and step go to a6 and a7, and a8 is -1.
  return {OP_CONTROLLERS, w, -1, 0, 0, 1, target, step, -1, 0, 0};
}

// Builds every row the boss descriptions fix, from literal lists and from loops for repeated
// blocks. Each pattern/step may appear once; the test reports any pair listed twice.
std::vector<BossRow> boss_rows() {
  // Rows given K for their wait are compared on opcode and operands only.
  const int K = kOpen;
  // The default fill writes 40 here: DepthOperandsAreTakenWhenTheTableIsFilled reads 40 from row
  // 11/0 before changing the setting.
  const int F = 40;  // the focal depth
  std::vector<BossRow> v = {
      // Boss 18: back to its place and the slow approaches; its bullets leave
      // a delayed shot at step 95.
      {12, 50, MOVE_TO(1280, 960, 180, 1, K)},
      {12, 60, MOVE_TO(1280, -2160, 200, 1, K)},
      {12, 70, MOVE_TO(1280, 960, 150, 1, K)},
      {12, 90, WAIT(WAIT_Z_AT_MOST_SNAP, F)},
      {12, 95, with_wait({OP_SPAWN_AT, 0, OBJ_DELAYED_SHOT}, K)},
      // Boss 17's enemies of spell 1, and its second way in.
      {14, 50, MOVE(90, 15, 0, 120)},
      {14, 55, MOVE(130, 15, 0, 120)},
      {14, 60, MOVE(270, 15, 0, 120)},
      {14, 65, MOVE(230, 15, 0, 120)},
      {14, 80, SPAWN_SOUND()},
      {14, 81, MOVE_TO(1280, 960, 160, 8, K)},
      // Boss 15: four pairs of passes, each pair from its place.
      {15, 12, SET_POS(1280, -720, 200)},
      {15, 13, MOVE(0, 36, 0, 40)},
      {15, 14, MOVE(180, 36, 0, 40)},
      {15, 15, SET_POS(1280, -720, 200)},
      {15, 16, MOVE(180, 36, 0, 70)},
      {15, 17, MOVE(0, 36, 0, 70)},
      {15, 18, SET_POS(1280, -720, 200)},
      {15, 19, MOVE(270, 36, 0, 100)},
      {15, 20, MOVE(90, 36, 0, 100)},
      {15, 21, SET_POS(1280, -720, 200)},
      {15, 22, MOVE(90, 36, 0, 100)},
      {15, 23, MOVE(270, 36, 0, 100)},
      // Boss 16: the second way in and the way in after the first form.
      {16, 0, SPAWN_SOUND()},
      {16, 1, MOVE_TO(1280, 960, 145, 8, K)},
      {16, 10, SPAWN_SOUND()},
      // Bosses 14 and 17: the entrance ends at steps 10 and 11, then passes
      // of 60 frames: 30, 150, 270 | 270, 30, 150 | 150, 270, 30 | 30, and
      // again from the second pass.
      {17, 10, REG(1, K)},
      {17, 11, GUARD(0, 0, K)},
      {17, 12, MOVE(30, 36, 0, 60)},
      {17, 13, MOVE(150, 36, 0, 60)},
      {17, 14, MOVE(270, 36, 0, 60)},
      {17, 15, SET_POS(1280, -480, 200)},
      {17, 16, MOVE(270, 36, 0, 60)},
      {17, 17, MOVE(30, 36, 0, 60)},
      {17, 18, MOVE(150, 36, 0, 60)},
      {17, 19, SET_POS(1280, -480, 200)},
      {17, 20, MOVE(150, 36, 0, 60)},
      {17, 21, MOVE(270, 36, 0, 60)},
      {17, 22, MOVE(30, 36, 0, 60)},
      {17, 23, SET_POS(1280, -480, 200)},
      {17, 24, MOVE(30, 36, 0, 60)},
      {17, 25, GOTO(17, 13)},
      {17, 90, MOVE(90, 4, 0, 120)},
      {17, 95, MOVE(270, 4, 0, 120)},
      // Boss 12 and its grid bullets; boss 11.
      {19, 10, REG(1, K)},
      {19, 11, GUARD(0, 0, K)},
      {19, 90, WAIT(WAIT_Z_AT_MOST_SNAP, 150)},
      {21, 10, REG(1, K)},
      {21, 11, GUARD(0, 0, K)},
      // Bosses 7 and 9: the programmed bullets.
      {23, 0, WAIT(WAIT_Z_AT_MOST_SNAP, F)},
      {23, 1, ZS(0, K)},
      {23, 2, MOVE(270, 16, 0, 180)},
      {23, 5, WAIT(WAIT_Z_AT_MOST_SNAP, F)},
      {23, 6, ZS(0, K)},
      {23, 7, MOVE(90, 16, 0, 180)},
      {23, 90, WAIT(WAIT_X_AT_LEAST, 5120)},
      {23, 95, WAIT(WAIT_X_AT_MOST, -2560)},
      // Boss 13 and boss 10.
      {25, 20, REG(10, K)},
      {25, 21, GUARD(0, 0, K)},
      {26, 10, REG(1, K)},
      {26, 11, GUARD(0, 0, K)},
      {26, 30, GUARD(2, 0, K)},
      // Boss 8's last spell, its bullets and its own program.
      {37, 0, SET_POS(1280, -480, 200)},
      {39, 10, REG(1, K)},
      {39, 11, GUARD(0, 0, K)},
      {39, 12, MOVE(0, 36, 1, 360)},
      {39, 13, MOVE(0, 36, -1, 360)},
      {39, 14, GOTO(39, 12)},
      {39, 20, GUARD(2, 0, K)},
      {39, 38, REG(6, K)},
      {39, 39, GUARD(0, 0, K)},
      {39, 40, MOVE(0, 36, 1, 360)},
      {39, 41, MOVE(0, 36, -1, 360)},
      {39, 42, GOTO(39, 40)},
      {39, 50, GUARD(2, 0, K)},
      {39, 61, GUARD(0, 0, K)},
      {39, 62, ANIM(0, 4, 4, 4, 1, K)},
      {39, 63, GOTO(37, 0)},
      // Boss 7: the entrance, the sway, the ways back and the four swings.
      {43, 10, REG(1, K)},
      {43, 11, GUARD(1, 0, K)},
      {43, 20, MOVE(180, 16, 0, 100)},
      {43, 21, MOVE(0, 16, 0, 100)},
      {43, 22, GOTO(43, 20)},
      {43, 28, GOTO(43, 20)},
      {43, 36, GOTO(43, 20)},
      // Boss 6: its entry and the mid-boss variants.
      {45, 10, REG(2, K)},
      {47, 5, REG(10, K)},
      {47, 21, REG(99, K)},
      {47, 45, REG(20, K)},
      {47, 61, REG(99, K)},
      // Boss 10's decoration bullets.
      {51, 50, WAIT(WAIT_Z_AT_MOST_SNAP, F + 4)},
      // Programmed bullets of bosses 5, 7, 8 and 9.
      {52, 50, WAIT(WAIT_Z_AT_MOST, F)},
      {52, 51, ZS(0, K)},
      {52, 52, MOVE(0, 8, 0, 250)},
      {52, 60, WAIT(WAIT_Z_AT_MOST, F)},
      {52, 61, ZS(0, K)},
      {52, 62, MOVE(0, 16, 0, 140)},
      {52, 70, WAIT(WAIT_Z_AT_MOST, F)},
      {52, 71, ZS(0, K)},
      {52, 72, GO_SAVED(K)},
      {52, 80, WAIT(WAIT_Z_AT_MOST, 100)},
      {52, 81, SAVE()},
      {52, 82, ZS(0, K)},
      {52, 83, MOVE(90, 20, 0, 60)},
      {52, 84, RESTORE()},
      {52, 85, MOVE(0, 0, 0, 400)},
      {52, 90, WAIT(WAIT_Z_AT_MOST, 100)},
      {52, 91, SAVE()},
      {52, 92, ZS(0, K)},
      {52, 93, MOVE(270, 20, 0, 60)},
      {52, 94, RESTORE()},
      {52, 95, MOVE(0, 0, 0, 400)},
      // The entries of bosses 5, 4, 3 and 2; the beam cannon's end.
      {53, 11, REG(2, K)},
      {60, 10, REG(1, K)},
      {65, 20, REG(1, K)},
      {68, 5, REG(1, K)},
      {73, 26, with_wait({OP_REGISTERS, 0, 1, -1, 0}, K)},
      // Boss 23's ship sinks for 600 frames before it waits for the ground.
      {90, 30, MOVE(180, 40, 0, K)},
      {90, 31, ZS(-1, 600)},
      {90, 32, WAIT(WAIT_Y_AT_LEAST, 1920)},
      // Boss 23's falling bullets.
      {91, 80, WAIT(WAIT_Z_AT_MOST_SNAP, 100)},
  };
  // Boss 7's swings: guard 0, down to the player's plane, a pose of four
  // frames, the swing sound, then away braked within 40 frames.
  const int swing_heading[4] = {170, 190, 90, 270};
  // k = 0 to 3 gives blocks starting at 40, 55, 70 and 85, each running to e + 10 as pattern 43's
  // catalogue blocks state; rows e+2, e+3 and e+9 are not listed. Example: k = 1 starts at 55,
  // swings at heading 190 and takes ANIM base 8.
  for (int k = 0; k < 4; ++k) {
    const int e = 40 + 15 * k;
    v.push_back({43, e, GUARD(0, 0, K)});
    v.push_back({43, e + 1, WAIT(WAIT_Z_AT_MOST_SNAP, F)});
    // The base frame moves by four per swing: 4, 8, 12, 16.
    v.push_back({43, e + 4, ANIM(0, 4, 0, 4 + 4 * k, 1, K)});
    v.push_back({43, e + 5, with_wait({OP_AGE, 0, -99, 10}, K)});
    // Brace-built with an explicit wait of 10 frames.
    v.push_back({43, e + 6, {OP_SOUND, 10, SE_SWING, 0}});
    v.push_back({43, e + 7, MOVE(swing_heading[k], 150, 0, K)});
    v.push_back({43, e + 8, SPEED_CTL(0, 6, 40)});
    // Every swing returns to row 30 of its own pattern, so this GOTO needs no cross-jump entry.
    v.push_back({43, e + 10, GOTO(43, 30)});
  }
  // Boss 9's walls: up (10 to 40) or down (50 to 80) for 60 frames, then on.
  for (int k = 0; k < 8; ++k) {
    // k = 0 to 7 gives blocks at 10 to 80, each running to e + 5, matching pattern 23's blocks
    // "10-15" to "80-85".
    const int e = 10 + 10 * k;
    const bool up = k < 4;
    v.push_back({23, e, WAIT(WAIT_Z_AT_MOST, 100)});
    v.push_back({23, e + 1, SAVE()});
    v.push_back({23, e + 2, ZS(0, K)});
    // Speed falls 22, 18, 14, 10 within each half. Example: k = 5 starts at 60, heads 180 at speed
    // 18 and returns to row 5.
    v.push_back({23, e + 3, MOVE(up ? 0 : 180, 22 - 4 * (k % 4), 0, 60)});
    v.push_back({23, e + 4, RESTORE()});
    v.push_back({23, e + 5, GOTO(23, up ? 0 : 5)});
  }
  // Boss 8's cluster bullets: one block per direction.
  for (int j = 0; j < 8; ++j) {
    // Rows 5j and 5j+1 for j = 0 to 7, heading 45j; these are the final values of the rows
    // RowsWrittenTwiceKeepTheirSecondValues expects to be written twice.
    v.push_back({38, 5 * j, WAIT(WAIT_Z_AT_MOST, 100)});
    v.push_back({38, 5 * j + 1, MOVE(45 * j, 80, 0, 300)});
  }

  // Boss 20: entrance, rhombus of dashes, the carriers and their bullets.
  const BossRow boss20[] = {
      {80, 0, MOVE_TO(1280, 960, 44, 4)},
      {80, 1, WAIT(WAIT_Z_AT_MOST_SNAP, 44)},
      {80, 2, MOVE_TO(1280, 960, 44, 4)},
      {80, 3, WAIT(WAIT_Z_AT_LEAST_SNAP, 44)},
      {80, 4, MOVE(0, 0, 0)},
      {80, 5, ZS(0, 120)},
      {80, 6, MOVE_TO(1280, -800, 280, 4)},
      {80, 7, WAIT(WAIT_Z_AT_LEAST_SNAP, 280)},
      {80, 8, MOVE(0, 0, 0)},
      {80, 9, ZS(0, 60)},
      {80, 10, REG(1)},
      {80, 11, GUARD(0, 0)},
      {80, 20, SET_POS(1280, -800, 280)},
      {80, 29, SET_POS(1280, -800, 280)},
      {80, 30, GOTO(80, 12)},
      {80, 50, AIM(3, 0, 0, 30)},
      {80, 51, SPAWN(OBJ_BULLET_PROGRAMMED, 80, 70, 1, 10)},
      {80, 52, SPAWN(OBJ_BULLET_PROGRAMMED, 80, 70, 1, 10)},
      {80, 53, SPAWN(OBJ_BULLET_PROGRAMMED, 80, 70, 1, 10)},
      {80, 54, SPAWN(OBJ_BULLET_PROGRAMMED, 80, 70, 1, 10)},
      {80, 55, WAIT(WAIT_Z_AT_MOST_SNAP, 50)},
      {80, 56, TAG(0)},
      {80, 60, AIM(3, 0, -3500, 30)},
      {80, 61, GOTO(80, 51)},
      {80, 63, AIM(3, -3000, 0, 30)},
      {80, 64, GOTO(80, 51)},
      {80, 66, AIM(3, 3000, 0, 30)},
      {80, 67, GOTO(80, 51)},
      {80, 70, MOVE(0, 0, 0)},
      {80, 71, ZS(0, 60)},
      {80, 72, AIM(1, 0, 0, 600)},
      {80, 73, TAG(0)},
  };
  // The literal boss 20 rows are appended after the loop-built rows; order in the list does not
  // matter, only each pair's uniqueness.
  v.insert(v.end(), std::begin(boss20), std::end(boss20));
  const int rhombus[8] = {300, 240, 120, 60, 120, 60, 300, 240};
  for (int i = 0; i < 8; ++i) {
    // i < 4 gives steps 12, 14, 16, 18, and the rest 21, 23, 25, 27, leaving room for the SET_POS
    // rows at 20 and 29. Example: i = 5 gives step 23 with heading 60.
    const int s = i < 4 ? 12 + 2 * i : 21 + 2 * (i - 4);
    v.push_back({80, s, MOVE(rhombus[i], 240, 0)});
    // Each dash is followed by a speed controller toward 0 by 6 per frame with a 60-frame wait.
    v.push_back({80, s + 1, SPEED_CTL(0, 6, 60)});
  }

  // Boss 21: entrance, ten legs from one point; its bullets.
  const BossRow boss21[] = {
      {85, 0, MOVE_TO(1280, 960, 44, 4)},
      {85, 1, WAIT(WAIT_Z_AT_MOST_SNAP, 44)},
      {85, 2, MOVE_TO(1280, 960, 44, 4)},
      {85, 3, WAIT(WAIT_Z_AT_LEAST_SNAP, 44)},
      {85, 4, MOVE(0, 0, 0)},
      {85, 5, ZS(0, 120)},
      {85, 6, MOVE_TO(1280, -480, 200, 4)},
      {85, 7, WAIT(WAIT_Z_AT_LEAST_SNAP, 200)},
      {85, 8, MOVE(0, 0, 0)},
      {85, 9, ZS(0, 60)},
      {85, 10, REG(1)},
      {85, 11, GUARD(0, 0)},
      {85, 32, GOTO(85, 12)},
      {85, 90, WAIT(WAIT_Z_AT_MOST_SNAP, 150)},
      {85, 91, ZS(0)},
      {85, 92, MOVE(0, 0, 0)},
      {85, 93, GO_SAVED()},
      {85, 94, REG(1)},
      {85, 95, ZS(-1, 160)},
      {85, 96, TAG(0)},
  };
  // Boss 21's literal rows end with the GOTO at 85/32 back to 85/12, which the loop below fills.
  v.insert(v.end(), std::begin(boss21), std::end(boss21));
  // Headings fall by 36 each leg, wrapping from 18 to 342, while the third move operand alternates
  // -2 and 2.
  const int legs[10][2] = {{90, -2}, {54, 2},   {18, -2},  {342, 2}, {306, -2},
                           {270, 2}, {234, -2}, {198, 2},  {162, -2}, {126, 2}};
  for (int i = 0; i < 10; ++i) {
    // Legs occupy rows 12 to 31: SET_POS on even rows, the move on odd ones. Example: i = 3 writes
    // rows 18 and 19, heading 342 with 2.
    v.push_back({85, 12 + 2 * i, SET_POS(1280, -480, 200)});
    v.push_back({85, 13 + 2 * i, MOVE(legs[i][0], 36, legs[i][1], 180)});
  }

  // Boss 19's trio: entrances, sway, joining and parking.
  const BossRow boss19[] = {
      {94, 0, MOVE_TO(1280, 960, 44, 4)},
      {94, 1, WAIT(WAIT_Z_AT_MOST_SNAP, 44)},
      {94, 2, MOVE_TO(1280, 960, 44, 4)},
      {94, 3, WAIT(WAIT_Z_AT_LEAST_SNAP, 44)},
      {94, 4, MOVE(0, 0, 0)},
      {94, 5, ZS(0, 120)},
      {94, 6, MOVE_TO(1280, -1600, 200, 4)},
      {94, 7, WAIT(WAIT_Z_AT_LEAST_SNAP, 200)},
      {94, 8, MOVE(0, 0, 0)},
      {94, 9, ZS(0, 60)},
      {94, 10, REG(1)},
      {94, 11, GUARD(0, 0)},
      {94, 12, GOTO(94, 20)},
      {94, 20, MOVE(180, 24, 0, 120)},
      {94, 21, MOVE(0, 24, 0, 120)},
      {94, 22, GOTO(94, 20)},
      {94, 60, MOVE_TO(-1920, -1600, 200, 2)},
      {94, 61, WAIT(WAIT_Z_AT_LEAST_SNAP, 200)},
      {94, 62, MOVE(0, 0, 0)},
      {94, 63, ZS(0, 60)},
      {94, 64, GUARD(0, 0)},
      {94, 65, GOTO(94, 20)},
      {94, 70, MOVE_TO(4480, -1600, 200, 2)},
      {94, 71, WAIT(WAIT_Z_AT_LEAST_SNAP, 200)},
      {94, 72, MOVE(0, 0, 0)},
      {94, 73, ZS(0, 60)},
      {94, 74, GUARD(0, 0)},
      {94, 75, GOTO(94, 20)},
      // The moves into spells 4 to 7 and the special bullets' paths.
      {95, 30, MOVE_TO(1280, 960, 100, 2)},
      {95, 31, WAIT(WAIT_Z_AT_MOST_SNAP, 100)},
      {95, 32, MOVE_TO(1280, -800, 200, 2, 50)},
      {95, 33, WAIT(WAIT_Z_AT_LEAST_SNAP, 200)},
      {95, 34, MOVE(0, 0, 0)},
      {95, 35, ZS(0)},
      {95, 36, MOVE(0, 80, 0, 20)},
      {95, 37, MOVE(0, 0, 0, 20)},
      {95, 38, MOVE(90, 30, 1, 360)},
      {95, 39, GOTO(95, 38)},
      {95, 60, MOVE(225, 30, 0)},
      {95, 61, WAIT(WAIT_Y_AT_LEAST, 1920, 180)},
      {95, 62, MOVE(0, 0, 0)},
      {95, 63, REG(92, 999)},
      {95, 64, GOTO(95, 61)},
      {95, 65, MOVE(135, 30, 0)},
      {95, 66, WAIT(WAIT_Y_AT_LEAST, 1920, 180)},
      {95, 67, MOVE(0, 0, 0)},
      {95, 68, REG(92, 999)},
      {95, 69, GOTO(95, 61)},
      {95, 70, MOVE(90, 30, -2, 180)},
      {95, 71, MOVE(0, 0, 0)},
      {95, 72, REG(92, 999)},
      {95, 73, GOTO(95, 61)},
      {95, 75, MOVE(270, 30, 2, 180)},
      {95, 76, MOVE(0, 0, 0)},
      {95, 77, REG(92, 999)},
      {95, 78, GOTO(95, 61)},
      // The trio's programmed bullets.
      {96, 0, WAIT(WAIT_Z_AT_MOST_SNAP, 100)},
      {96, 1, ANIM(0, 1, 4, 11, 1, 600)},
      {96, 2, TAG(0)},
      {96, 5, WAIT(WAIT_Z_AT_MOST_SNAP, 100)},
      {96, 6, ANIM(0, 1, 4, 14, 1, 600)},
      {96, 7, TAG(0)},
      {96, 50, ANIM(0, 4, 8, 24, 0)},
      {96, 51, MOVE(0, 0, 0)},
      {96, 52, ZS(0, 600)},
      {96, 53, TAG(0)},
      {96, 55, SPAWN(OBJ_BULLET_PROGRAMMED, 96, 50, 1, 2)},
      {96, 56, WAIT_JUMP(WAIT_JUMP_IF_Z_GREATER, 100, 96, 55)},
      {96, 57, ANIM(0, 1, 4, 11, 1)},
      {96, 58, MOVE(0, 0, 0)},
      {96, 59, AIM(1, 0, 0, 600)},
      {96, 60, TAG(0)},
      // Boss 19's giant.
      {97, 0, MOVE_TO(1280, -800, 400, 8)},
      {97, 1, WAIT(WAIT_Z_AT_MOST_SNAP, 400)},
      {97, 2, GUARD(0, 0)},
      {97, 3, MOVE_TO(6560, -400, 320, 1)},
      {97, 4, WAIT(WAIT_Z_AT_MOST_SNAP, 320)},
      {97, 5, MOVE(0, 0, 0)},
      {97, 6, ZS(-1, 120)},
      {97, 7, MOVE_TO(1280, 400, 100, 1)},
      {97, 8, WAIT(WAIT_Z_AT_MOST_SNAP, 100)},
      {97, 9, MOVE_TO(-4000, -400, 200, 1)},
      {97, 10, WAIT(WAIT_Z_AT_LEAST_SNAP, 200)},
      {97, 11, MOVE(0, 0, 0)},
      {97, 12, ZS(1, 120)},
      {97, 13, MOVE_TO(1280, -800, 400, 1)},
      {97, 14, WAIT(WAIT_Z_AT_LEAST_SNAP, 400)},
      {97, 15, GOTO(97, 3)},
  };
  // Boss 19's literal rows include 94/60 to 75 and 95/30 to 39; the loops below fill the partners'
  // blocks.
  v.insert(v.end(), std::begin(boss19), std::end(boss19));
  // Partners' entrances: close to the player at 640 or 1920, then off to
  // the side and parked.
  for (int side = 0; side < 2; ++side) {
    // Side 0 writes rows 30 to 39 at x 640, side 1 rows 40 to 49 at x 1920, matching pattern 94's
    // blocks.
    const int e = side == 0 ? 30 : 40;
    const int x = side == 0 ? 640 : 1920;
    v.push_back({94, e, MOVE_TO(x, 960, 44, 4)});
    v.push_back({94, e + 1, WAIT(WAIT_Z_AT_MOST_SNAP, 44)});
    v.push_back({94, e + 2, MOVE_TO(x, 960, 44, 4)});
    v.push_back({94, e + 3, WAIT(WAIT_Z_AT_LEAST_SNAP, 44)});
    v.push_back({94, e + 4, MOVE(0, 0, 0)});
    v.push_back({94, e + 5, ZS(0, 120)});
    // Side 0 leaves at heading 270 and side 1 at 90.
    v.push_back({94, e + 6, MOVE(side == 0 ? 270 : 90, 80, 0, 60)});
    v.push_back({94, e + 7, MOVE(0, 0, 0)});
    v.push_back({94, e + 8, REG(99, 999)});
    // Jumps to the REG row just above it; the cycle check accepts this loop because that row waits
    // 999.
    v.push_back({94, e + 9, GOTO(94, e + 8)});
    // Parking behind the player's plane.
    const int p = side == 0 ? 80 : 90;
    const int px = side == 0 ? -1920 : 4480;
    v.push_back({94, p, REG(99)});
    v.push_back({94, p + 1, GUARD(3, 0)});
    v.push_back({94, p + 2, MOVE_TO(px, -1600, 20, 2)});
    v.push_back({94, p + 3, WAIT(WAIT_Z_AT_MOST_SNAP, 20)});
    v.push_back({94, p + 4, MOVE(0, 0, 0)});
    v.push_back({94, p + 5, ZS(0, 999)});
    // Same kind of idle loop as above, held by the 999 wait of the ZS row at p + 5.
    v.push_back({94, p + 6, GOTO(94, p + 5)});
  }
  // The moves into spells 4 to 6: down to depth 100 and back up.
  const int near_x[3] = {1280, -320, 2880}, back_x[3] = {1280, -1920, 4480};
  // m = 0 to 2 writes rows 0 to 8, 10 to 18 and 20 to 28 of pattern 95.
  for (int m = 0; m < 3; ++m) {
    const int e = 10 * m;
    v.push_back({95, e, MOVE_TO(near_x[m], 960, 100, 2)});
    v.push_back({95, e + 1, WAIT(WAIT_Z_AT_MOST, 100)});
    v.push_back({95, e + 2, MOVE_TO(near_x[m], 960, 100, 2)});
    v.push_back({95, e + 3, WAIT(WAIT_Z_AT_LEAST, 100)});
    v.push_back({95, e + 4, MOVE_TO(back_x[m], -1600, 200, 2)});
    v.push_back({95, e + 5, WAIT(WAIT_Z_AT_LEAST_SNAP, 200)});
    v.push_back({95, e + 6, MOVE(0, 0, 0)});
    v.push_back({95, e + 7, ZS(0, 10)});
    // Ends in pattern 94's sway at row 20, the jump kCrossJumps allows as {95, 9420}.
    v.push_back({95, e + 8, GOTO(94, 20)});
  }
  // Spell 7: the leader and partner 2 as partner 1 from their own points.
  const int out_heading[2] = {240, 120}, circle_heading[2] = {330, 210};
  // Uses near_x[1] and near_x[2], so -320 and 2880, for rows 40 to 49 and 50 to 59.
  for (int m = 0; m < 2; ++m) {
    const int e = 40 + 10 * m;
    v.push_back({95, e, MOVE_TO(near_x[m + 1], 960, 100, 2)});
    v.push_back({95, e + 1, WAIT(WAIT_Z_AT_MOST_SNAP, 100)});
    v.push_back({95, e + 2, MOVE_TO(1280, -800, 200, 2, 50)});
    v.push_back({95, e + 3, WAIT(WAIT_Z_AT_LEAST_SNAP, 200)});
    v.push_back({95, e + 4, MOVE(0, 0, 0)});
    v.push_back({95, e + 5, ZS(0)});
    v.push_back({95, e + 6, MOVE(out_heading[m], 80, 0, 20)});
    v.push_back({95, e + 7, MOVE(0, 0, 0, 20)});
    v.push_back({95, e + 8, MOVE(circle_heading[m], 30, 1, 360)});
    // Loops on the circling move at e + 8, whose wait of 360 ends the zero-wait walk.
    v.push_back({95, e + 9, GOTO(95, e + 8)});
  }
  // The eight bullets of a ring, then the splitting shots and their children.
  const int ring[8] = {22, 67, 112, 157, 202, 247, 292, 337};
  // Rings at rows 10 to 13, 15 to 18, and on to 45 to 48, headings 45 apart from 22.
  for (int j = 0; j < 8; ++j) {
    const int e = 10 + 5 * j;
    v.push_back({96, e, MOVE(ring[j], 10, 0, 180)});
    v.push_back({96, e + 1, ANIM(0, 1, 4, 11, 1)});
    v.push_back({96, e + 2, AIM(1, 0, 0, 600)});
    v.push_back({96, e + 3, TAG(0)});
  }
  const int splits[2][3] = {{75, 79, 83}, {87, 91, 95}};
  for (int s = 0; s < 2; ++s) {
    // Rows 65 to 69 and 70 to 74: a wait, three child spawns, then END.
    const int e = 65 + 5 * s;
    v.push_back({96, e, WAIT(WAIT_Z_AT_MOST_SNAP, 100)});
    for (int c = 0; c < 3; ++c)
      v.push_back({96, e + 1 + c, SPAWN(OBJ_BULLET_PROGRAMMED, 96, splits[s][c], 1)});
    v.push_back({96, e + 4, END()});
  }
  const int child[6][3] = {{11, 0, 0},    {11, 900, 0}, {11, -900, 0},
                           {9, 0, 0},     {9, 0, -900}, {9, 0, 900}};
  for (int c = 0; c < 6; ++c) {
    // Children c = 0 to 2 start at 75, 79, 83 and c = 3 to 5 at 87, 91, 95. Example: c = 4 writes
    // row 91 with ANIM base 9 and row 92 with aim offsets 0 and -900, which kExactRows also fixes.
    const int e = c < 3 ? splits[0][c] : splits[1][c - 3];
    v.push_back({96, e, ANIM(0, 1, 8, child[c][0], 1)});
    v.push_back({96, e + 1, AIM(1, child[c][1], child[c][2], 600)});
    v.push_back({96, e + 2, END()});
  }
  return v;
}

// Collects every mismatch into one failure message so all wrong rows show at once.
TEST_F(MotionTableTest, BossProgramsHoldTheRowsTheirBossesRunBy) {
  std::vector<std::string> wrong;
  std::set<std::pair<int, int>> seen;
  for (const BossRow& b : boss_rows()) {
    // A pair listed twice would let a later entry override an earlier one without notice, so it
    // fails here.
    EXPECT_TRUE(seen.insert({b.pattern, b.step}).second) << "listed twice: " << b.pattern << "/" << b.step;
    MotionRow got = g_motion_table[b.pattern][b.step];
    MotionRow want = b.row;
    // An open wait takes the table's own value, so only opcode and operands can differ.
    if (want.wait == kOpen) want.wait = got.wait;
    if (describe(got) != describe(want))
      wrong.push_back(std::to_string(b.pattern) + "/" + std::to_string(b.step) + ": " +
                      describe(got) + "  want  " + describe(want));
  }
  EXPECT_TRUE(wrong.empty()) << join(wrong);
}

// Counts writes per row from the site records, independent of TableCheck, and checks both where
// the repeats fall and what value each repeated row ends with.
TEST_F(MotionTableTest, RowsWrittenTwiceKeepTheirSecondValues) {
  // Boss 8's eight bullet blocks are written as copies of the first and then
  // each turned to its heading: the turned rows are the ones written twice.
  std::map<std::pair<int, int>, int> writes;
  for (int i = 0; i < g_motion_row_site_count; ++i)
    ++writes[{g_motion_row_sites[i].pattern, g_motion_row_sites[i].step}];
  std::set<std::pair<int, int>> twice;
  for (auto [where, n] : writes)
    if (n > 1) twice.insert(where);
  std::set<std::pair<int, int>> expected;
  // Steps 11, 16, ..., 36 for k = 1 to 7; block 0's row 1 is written once, giving the seven
  // repeats that kFillWrites allows.
  for (int k = 1; k < 8; ++k) expected.insert({38, 5 * k + 1});
  EXPECT_EQ(twice, expected);
  // All eight rows, block 0 included, must end with heading 45k and wait 300.
  for (int k = 0; k < 8; ++k)
    EXPECT_EQ(describe(g_motion_table[38][5 * k + 1]), describe({OP_MOVE, 300, 45 * k, 80, 0, -1}))
        << "block " << 5 * k;
}

// Depth-dependent operands are copied into the table during the fill: changing g_focal_depth
// afterwards has no effect until the next fill.
TEST_F(MotionTableTest, DepthOperandsAreTakenWhenTheTableIsFilled) {
  EXPECT_EQ(g_motion_table[11][0].a4, 40);
  const int saved = g_focal_depth;
  g_focal_depth = 60;  // as the view settings may do later: the table keeps its values
  EXPECT_EQ(g_motion_table[11][0].a4, 40);
  // Row 1/1 holds the depth plus one: 41 under the default 40.
  EXPECT_EQ(g_motion_table[1][1].a3, 41);
  // Fills over the current table without zeroing; every depth-dependent row is rewritten, so it is
  // enough here.
  build_motion_table();  // a fill at that moment reads the setting
  EXPECT_EQ(g_motion_table[11][0].a4, 60);
  // 60 + 1 = 61, the same offset as under the default.
  EXPECT_EQ(g_motion_table[1][1].a3, 61);
  // Restored even after a failed EXPECT, since EXPECT does not stop the test; TearDown then
  // refills with the restored depth.
  g_focal_depth = saved;
}

TEST_F(MotionTableTest, UnwrittenRowsReadAsEnd) {
  // The last row of every pattern, filled or not, must equal a zeroed row.
  for (int p = 0; p < MOTION_PATTERNS; ++p)
    EXPECT_EQ(describe(g_motion_table[p][99]), describe({})) << "pattern " << p;
  // Patterns 104 to 149 are entirely unwritten; ASSERT stops at the first bad row rather than
  // reporting thousands.
  for (int p = 104; p < MOTION_PATTERNS; ++p)
    for (int r = 0; r < MOTION_STEPS; ++r) ASSERT_EQ(g_motion_table[p][r].opcode, OP_END);
  // Pattern 48 holds rows 0 to 5, so row 6 is the first past its end.
  EXPECT_EQ(describe(g_motion_table[48][6]), describe({}));  // past pattern 48's last row
}

// The writer returns -1 and changes nothing when pattern or step falls outside the table, and
// returns 0 otherwise; 149/99 is the last valid cell, so MOTION_PATTERNS is 150 and MOTION_STEPS
// is 100.
TEST_F(MotionTableTest, RowWriterRefusesRowsOutsideTheTable) {
  struct Case {
    int pattern, step, result;
  };
  // Each bound is tried one past its end and at -1, plus the last valid cell.
  const Case cases[] = {{150, 0, -1}, {-1, 0, -1}, {0, 100, -1}, {0, -1, -1}, {149, 99, 0}};
  for (const Case& c : cases) {
    // A byte copy of the whole table taken before each call, so a refused write can be compared
    // byte for byte.
    MotionTable before;
    std::memcpy(before, g_motion_table, sizeof before);
    EXPECT_EQ(set_motion_row(c.pattern, c.step, OP_MOVE, 5, 1, 2, 3, 4, 5, 6, 7, 8, 9), c.result)
        << c.pattern << "/" << c.step;
    if (c.result == -1) {
      // A refused write must leave every row untouched, not just the named cell.
      EXPECT_EQ(std::memcmp(before, g_motion_table, sizeof before), 0);
    }
  }
  // The writer's arguments land in order: opcode, wait, then a2 to a10.
  EXPECT_EQ(describe(g_motion_table[149][99]), describe({OP_MOVE, 5, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  // A second write replaces the first.
  set_motion_row(149, 99, OP_TURN, 7, -3, 0, 0, 0, 0, 0, 0, 0, 0);
  // The second write replaces every field: operands it gives as 0 overwrite the 2 to 9 left by the
  // first write, and the fixture's TearDown clears the row again.
  EXPECT_EQ(describe(g_motion_table[149][99]), describe({OP_TURN, 7, -3}));
}

}  // namespace
