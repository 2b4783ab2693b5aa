// pair_walk: the youbun walk by a look-up table over byte pairs, where the string filter has no
// vector kernel (CPUs or builds below byte shuffles), since there a table look-up every few bytes
// is faster than the filter's candidate bitmaps.
//
// The contract is youbun_walk's; this walk stops at every line end and takes nothing from the
// marks. It looks up only every stride-th pair of bytes in a filter and tests the positions that
// a hit points at. The filter holds each string's first pairs, as many as the stride (at most 3,
// and less than the shortest string), so that every occurrence covers a looked-up pair, and
// every pair that holds a CR or begins with a LF, so that every CR LF does.
#ifndef ZEPRA_SCAN_PAIR_WALK_H_
#define ZEPRA_SCAN_PAIR_WALK_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "scan/youbun_walk.h"

namespace zepra {

class pair_walk final : public youbun_walk {
 public:
  static constexpr size_t kMaxStride = 3;

  // Built from the strings `matcher` was built from; `matcher` must outlive the walk.
  pair_walk(std::span<const std::string_view> strings, const youbun_matcher& matcher);

  walk_end walk(window_marks& marks, size_t from, size_t limit, uint64_t& found) const override;
  const string_filter* filter() const override { return nullptr; }

  size_t stride() const { return stride_; }

 private:
  // The filter's key of the pair at `bytes`: its two bytes as one number, in the machine's byte
  // order (the filter is built with the same key, so the order does not matter).
  static unsigned filter_key(const unsigned char* bytes) {
    uint16_t key;
    std::memcpy(&key, bytes, sizeof key);
    return key;
  }
  template <size_t kStride>
  walk_end walk_with_stride(const unsigned char* bytes, size_t from, size_t limit,
                            uint64_t& found) const;

  // By filter_key: kLookedUp for each string's pairs at its offsets 0 to stride_ - 1 (a string
  // of one byte: every pair it begins) and for every pair that holds a CR or begins with a LF;
  // a position where a string occurs is at most stride_ - 1 bytes before such a pair, and a CR
  // LF at c covers the pairs at c - 1, c and c + 1. kBegins as well for the pairs that some
  // string begins with (for a string of one byte, every pair it begins), so that a position
  // where no string can occur is known at one look-up. A byte per pair, not a bit, so that a
  // look-up is one load; every pair with kBegins has kLookedUp.
  static constexpr uint8_t kLookedUp = 1;
  static constexpr uint8_t kBegins = 2;

  const youbun_matcher& matcher_;
  uint8_t filter_[65536] = {};
  size_t stride_ = 1;
};

}  // namespace zepra

#endif  // ZEPRA_SCAN_PAIR_WALK_H_
