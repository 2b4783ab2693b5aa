// bitmap_walk: the youbun walk over the stops of a window's marks, where the string filter runs
// a vector kernel.
//
// The stops are the candidates of the string filter and the frame ends of the marks; every other
// position holds no string, and every other line end is followed by a plain body line, so the
// walk tests only the stops and passes the rest a bitmap word at a time. The contract is
// youbun_walk's; the walk stops at frame ends only.
#ifndef ZEPRA_SCAN_BITMAP_WALK_H_
#define ZEPRA_SCAN_BITMAP_WALK_H_

#include <span>
#include <string_view>

#include "scan/youbun_walk.h"

namespace zepra {

class bitmap_walk final : public youbun_walk {
 public:
  // `matcher` must outlive the walk.
  bitmap_walk(std::span<const std::string_view> strings, const youbun_matcher& matcher)
      : matcher_(matcher), filter_(strings) {}

  walk_end walk(window_marks& marks, size_t from, size_t limit, uint64_t& found) const override;
  const string_filter* filter() const override { return &filter_; }

 private:
  const youbun_matcher& matcher_;
  string_filter filter_;
};

}  // namespace zepra

#endif  // ZEPRA_SCAN_BITMAP_WALK_H_
