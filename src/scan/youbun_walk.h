// youbun_walk: the youbun walk over body bytes held in memory, one contract for its two ways.
//
// walk() walks the positions from `from` on as the youbun measure does: at each position the
// first youbun string in table order that occurs there (youbun_matcher.h) adds 1 to `found` and
// the walk goes on just after it; else a CR LF there ends the line; else the walk goes on at
// the next byte. At a line end that is no frame end of `marks` (window_marks.h), the next line
// is a plain body line and the walk may go on into it after the LF. The walk stops:
//   - at a line end (line_ended; `at` is its CR): at least at every frame end it reaches, and
//     a way may stop at other line ends too;
//   - else at the first position at or after `limit` that the walk would take (`at`); no
//     position from `limit` on is tested.
// Positions are those of `marks` (window_marks.h), whose bytes() hold limit + kReadLength - 1
// bytes at least. Both ways find the same occurrences and the same line ends as a walk that tests
// every position.
#ifndef ZEPRA_SCAN_YOUBUN_WALK_H_
#define ZEPRA_SCAN_YOUBUN_WALK_H_

#include <cstddef>
#include <cstdint>

#include "scan/window_marks.h"
#include "scan/youbun_matcher.h"
#include "vector/string_filter.h"

namespace zepra {

class youbun_walk {
 public:
  static constexpr size_t kReadLength = youbun_matcher::kReadLength;

  struct walk_end {
    size_t at;
    bool line_ended;
  };

  virtual ~youbun_walk() = default;

  virtual walk_end walk(window_marks& marks, size_t from, size_t limit, uint64_t& found) const = 0;

  // The filter that the window marks for this walk are made with; null when the walk takes no
  // candidates from the marks.
  virtual const string_filter* filter() const = 0;
};

}  // namespace zepra

#endif  // ZEPRA_SCAN_YOUBUN_WALK_H_
