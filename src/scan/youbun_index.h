// youbun_index: the youbun strings arranged for a fast search, built once per scan.
//
// Built from the store's youbun_strings, youbun_lengths and youbun_string_count; it keeps its
// own copy, so it stays valid while the store changes. A string occurs at a position when its
// bytes equal the bytes there exactly; strings of a length outside 1..18 and strings holding a
// NUL never occur (a NUL in the log never matches). At one position the first string in table
// order that occurs is the one that counts.
//
// walk() walks body bytes that the caller holds in memory up to the line end: it finds the same
// occurrences and the same line end as a walk that tests every position. Where the vector level
// has byte shuffles (SSSE3 and up) it tests only the stops of the window's marks
// (window_marks.h, made with this index's filter): the positions where a string may begin and
// those where a CR LF stands. Below that the string filter's scalar kernel is slower than a
// look-up table over byte pairs, and the walk is the pair filter's (pair_filter.h). The way is
// chosen when the index is built.
#ifndef ZEPRA_SCAN_YOUBUN_INDEX_H_
#define ZEPRA_SCAN_YOUBUN_INDEX_H_

#include <cstddef>
#include <cstdint>
#include <memory>

#include "scan/pair_filter.h"
#include "scan/window_marks.h"
#include "store/tally_store.h"
#include "vector/string_filter.h"

namespace zepra {

class youbun_index {
 public:
  static constexpr int kNone = -1;
  static constexpr size_t kReadLength = kMaxYoubunLength;

  // Where a walk stopped: `at` is the CR of the line end (line_ended: the walk reached a CR LF
  // where no string occurs), or the position the walk takes next.
  using walk_end = pair_filter::walk_end;

  explicit youbun_index(const tally_store& store);

  // The table number of the first string in table order that occurs at `bytes`, or kNone.
  // Reads up to kReadLength bytes at `bytes`, which must all be readable.
  int first_occurrence(const unsigned char* bytes) const {
    return filter_ != nullptr ? filter_->first_match(bytes, kReadLength)
                              : pairs_->first_occurrence(bytes);
  }

  size_t length(int k) const { return filter_ != nullptr ? filter_->length(k) : pairs_->length(k); }

  // The filter that window marks for this index's walk are made with; null when the walk does
  // not use the marks' candidates.
  const string_filter* filter() const { return filter_.get(); }

  // Walks the positions from `from` on as the youbun walk does: at each position the first
  // string in table order that occurs there adds 1 to `found` and the walk goes on just after
  // it; else a CR LF there ends the line; else the walk goes on at the next byte. Stops at the
  // line end, or else at the first position at or after `limit` that the walk would take (no
  // position from `limit` on is tested). `marks` are the window's, made with filter(); `bytes`
  // is their window, which holds limit + kReadLength - 1 bytes at least.
  walk_end walk(window_marks& marks, const unsigned char* bytes, size_t from, size_t limit,
                uint64_t& found) const;

 private:
  walk_end walk_candidates(window_marks& marks, const unsigned char* bytes, size_t from,
                           size_t limit, uint64_t& found) const;

  // One of the two is set.
  std::unique_ptr<string_filter> filter_;
  std::unique_ptr<pair_filter> pairs_;
};

}  // namespace zepra

#endif  // ZEPRA_SCAN_YOUBUN_INDEX_H_
