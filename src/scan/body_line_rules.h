// body_line_rules: what the body measures test at each body line start, prepared once per scan:
// the quotation rule (inyou_rule.h), the end-of-body patterns (body_end.h), and which line
// starts need those tests at all.
//
// The frame tests a line start (with kLineStartReach bytes readable there) for a quotation line
// and for an end-of-body pattern. A line start needs those tests when a quotation prefix may
// begin its first two bytes, or when it may end the body by body_end.h's pre-test
// (kBodyEndPretest: its first byte, or a pair of bytes at a column); every other line start
// begins a plain body line, which a walk may go on into. needs_tests() is that pre-test, one
// table look-up and one compare.
//
// line_start_tests() is the same pre-test as the line start tests of line_starts.h, for the
// window's line start kernel: a test per first byte that any second byte follows and per pair of
// first bytes the table holds, and the pair at the column; null when the table needs more tests
// than a kernel takes (many prefixes, or an empty one), where each line start is looked up instead.
#ifndef ZEPRA_SCAN_BODY_LINE_RULES_H_
#define ZEPRA_SCAN_BODY_LINE_RULES_H_

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "reader/line_read.h"
#include "scan/body_end.h"
#include "scan/inyou_rule.h"
#include "store/tally_settings.h"
#include "vector/line_starts.h"

namespace zepra {

// The bytes the frame's tests read at a line start in a window: a whole piece and the byte
// after it, which holds every byte the quotation and end-of-body tests and the pre-test look at.
inline constexpr size_t kLineStartReach = kPieceLength + 1;
static_assert(kLineStartReach >= inyou_rule::kReadLength && kLineStartReach >= kBodyEndReach &&
              kLineStartReach >= kBodyEndPretest.pair_column + 2);

class body_line_rules {
 public:
  explicit body_line_rules(const tally_settings& settings);
  body_line_rules(const body_line_rules&) = delete;
  body_line_rules& operator=(const body_line_rules&) = delete;

  const inyou_rule& inyou() const { return inyou_; }
  const start_tests* line_start_tests() const { return tests_fit_ ? &tests_ : nullptr; }

  // False when the line at `line` (kLineStartReach bytes readable) begins a plain body line.
  bool needs_tests(const unsigned char* line) const {
    unsigned pair = unsigned{line[0]} << 8 | line[1];
    uint16_t column_pair;
    std::memcpy(&column_pair, line + kBodyEndPretest.pair_column, sizeof column_pair);
    return (((starts_[pair >> 6] >> (pair & 63)) & 1) != 0) | (column_pair == pretest_pair_);
  }

 private:
  bool make_start_tests();

  inyou_rule inyou_;
  // By the first two bytes of a line: whether a quotation prefix may begin them, or their first
  // byte may begin an end-of-body line.
  uint64_t starts_[65536 / 64] = {};
  uint16_t pretest_pair_;  // kBodyEndPretest.pair as the two bytes read in the machine's order
  start_tests tests_;
  bool tests_fit_ = false;
};

}  // namespace zepra

#endif  // ZEPRA_SCAN_BODY_LINE_RULES_H_
