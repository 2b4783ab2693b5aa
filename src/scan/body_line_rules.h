// body_line_rules: what the body measures test at each body line start, prepared once per scan:
// the quotation rule (quote_prefixes.h), the end-of-body patterns (body_end.h), and which line
// starts need those tests at all.
//
// The frame tests a line start (with kLineStartReach bytes readable there) for a quotation line
// and for an end-of-body pattern. A line start needs those tests when a quotation prefix may
// begin its first two bytes, when it begins with 'M' or '*', or when its bytes 4 and 5 are ": ";
// every other line start begins a plain body line, which a walk may go on into. first_bytes()
// holds the first bytes of the first kind and 'M' and '*', so that the line starts of a window
// are sorted out by bitmaps; needs_tests() is the exact pre-test.
#ifndef ZEPRA_SCAN_BODY_LINE_RULES_H_
#define ZEPRA_SCAN_BODY_LINE_RULES_H_

#include <cstddef>

#include "reader/line_read.h"
#include "scan/body_end.h"
#include "scan/quote_prefixes.h"
#include "store/tally_store.h"
#include "vector/byte_pairs.h"
#include "vector/byte_set.h"

namespace zepra {

// The bytes the frame's tests read at a line start in a window: a whole piece and the byte
// after it, which holds every byte the quotation and end-of-body tests look at.
inline constexpr size_t kLineStartReach = kPieceLength + 1;
static_assert(kLineStartReach >= quote_prefixes::kReadLength + kBodyEndReach);

// The pair ": " at bytes 4 and 5 of a line that may end the body.
inline constexpr byte_pair kColonBlank = {':', ' ', 1};
inline constexpr size_t kColonColumn = 4;

class body_line_rules {
 public:
  explicit body_line_rules(const tally_store& store) : quotes_(store) {
    first_bytes_.add('M');
    first_bytes_.add('*');
    quotes_.add_first_bytes(first_bytes_);
  }
  body_line_rules(const body_line_rules&) = delete;
  body_line_rules& operator=(const body_line_rules&) = delete;

  const quote_prefixes& quotes() const { return quotes_; }

  // The first bytes of the line starts that may need the tests, besides ": " at kColonColumn.
  const byte_set& first_bytes() const { return first_bytes_; }

  // False when the line at `line` (kLineStartReach bytes readable) begins a plain body line.
  bool needs_tests(const unsigned char* line) const {
    return quotes_.may_begin(line) | may_end_body(line);
  }

 private:
  quote_prefixes quotes_;
  byte_set first_bytes_;
};

}  // namespace zepra

#endif  // ZEPRA_SCAN_BODY_LINE_RULES_H_
