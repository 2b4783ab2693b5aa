// youbun_index: the youbun strings arranged for a fast search, built once per scan.
//
// Built from the settings' youbun_strings, youbun_lengths and youbun_string_count; it keeps its
// own copy, so it stays valid while the settings change. A string occurs at a position when its
// bytes equal the bytes there exactly; strings of a length outside 1..18 and strings holding a
// NUL never occur (a NUL in the log never matches). At one position the first string in table
// order that occurs is the one that counts (youbun_matcher.h).
//
// walk() is the youbun walk of youbun_walk.h, over window bitmaps made with filter().
#ifndef ZEPRA_SCAN_YOUBUN_INDEX_H_
#define ZEPRA_SCAN_YOUBUN_INDEX_H_

#include <cstddef>
#include <cstdint>
#include <memory>

#include "scan/window_bitmaps.h"
#include "scan/youbun_matcher.h"
#include "scan/youbun_walk.h"
#include "store/tally_settings.h"

namespace zepra {

class youbun_index {
 public:
  using walk_end = youbun_walk::walk_end;
  static constexpr size_t kReadLength = youbun_walk::kReadLength;

  explicit youbun_index(const tally_settings& settings);
  ~youbun_index();

  const youbun_matcher& matcher() const { return *matcher_; }

  // The filter that window bitmaps for this index's walk are made with.
  const string_filter* filter() const { return walk_->filter(); }

  walk_end walk(window_bitmaps& bitmaps, size_t from, size_t limit, uint64_t& found) const {
    return walk_->walk(bitmaps, from, limit, found);
  }

 private:
  std::unique_ptr<youbun_matcher> matcher_;
  std::unique_ptr<youbun_walk> walk_;
};

}  // namespace zepra

#endif  // ZEPRA_SCAN_YOUBUN_INDEX_H_
