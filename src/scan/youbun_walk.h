// youbun_walk: the youbun walk over body bytes held in memory, by the stops of a window's bitmaps.
//
// walk() walks the positions from `from` on as the youbun measure does: at each position the
// first youbun string in table order that occurs there (youbun_matcher.h) adds 1 to `found` and
// the walk goes on just after it; else a CR LF there ends the line; else the walk goes on at
// the next byte. At a line end that is no frame end of `bitmaps` (window_bitmaps.h), the next line
// is a plain body line and the walk goes on into it after the LF. The walk stops:
//   - at a frame end it reaches (line_ended; `at` is its CR);
//   - else at the first position at or after `limit` that the walk would take (`at`); no
//     position from `limit` on is tested.
// Positions are those of `bitmaps`, made with filter(), whose bytes() hold limit + kReadLength - 1
// bytes at least. The walk finds the same occurrences and line ends as one that tests every
// position.
//
// The stops are the candidates of the string filter and the frame ends of the bitmaps; every other
// position holds no string, and every other line end is followed by a plain body line, so the
// walk tests only the stops and passes the rest a bitmap word at a time. The stops of one word
// are taken one after another in one loop, which asks the matcher only for the length of what
// occurs: with the short 256 strings of the benchmarks (53 stops per KiB, 33 of them
// occurrences) BM_youbun_index_walk at avx512 runs 0.94 of the time of a walk that reads the
// word again and asks for the string's number at each stop (the fastest of 8 interleaved rounds,
// 30.6 ms against 32.4 ms); with 16 strings, where stops are rare, 1.03-1.05.
#ifndef ZEPRA_SCAN_YOUBUN_WALK_H_
#define ZEPRA_SCAN_YOUBUN_WALK_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "scan/window_bitmaps.h"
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

  // Built from the strings `matcher` was built from; `matcher` must outlive the walk.
  youbun_walk(std::span<const std::string_view> strings, const youbun_matcher& matcher)
      : matcher_(matcher), filter_(strings) {}

  walk_end walk(window_bitmaps& bitmaps, size_t from, size_t limit, uint64_t& found) const;

  // The filter that the window bitmaps for this walk are made with.
  const string_filter* filter() const { return &filter_; }

 private:
  const youbun_matcher& matcher_;
  string_filter filter_;
};

}  // namespace zepra

#endif  // ZEPRA_SCAN_YOUBUN_WALK_H_
