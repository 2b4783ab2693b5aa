// The bitmaps of a window's chunks.
#include "scan/window_bitmaps.h"

#include <algorithm>

#include "vector/line_ends.h"

namespace zepra {

size_t window_bitmaps::attach(uint64_t position, const unsigned char* p, size_t n) {
  // The same window when the position's bytes lie where the bitmaps put them and the window ends
  // where it ended: the bytes are those the bitmaps were made from, since a source never changes.
  if (origin_ != nullptr && position >= start_ && position - start_ <= size_) {
    size_t offset = static_cast<size_t>(position - start_);
    if (reinterpret_cast<uintptr_t>(origin_) + offset == reinterpret_cast<uintptr_t>(p) &&
        offset + n == size_) {
      return offset;
    }
  }
  origin_ = p;
  start_ = position;
  size_ = n;
  for (chunk& c : chunks_) c.index = SIZE_MAX;
  return 0;
}

void window_bitmaps::load(chunk& c, size_t index) {
  c.index = index;
  const size_t base = index * kChunkPositions;
  std::fill(std::begin(c.line_ends), std::end(c.line_ends), 0);
  std::fill(std::begin(c.frame_ends), std::end(c.frame_ends), 0);
  std::fill(std::begin(c.candidates), std::end(c.candidates), 0);
  if (base >= size_) return;
  const size_t positions = std::min(kChunkPositions, size_ - base);
  crlf_bits(origin_ + base, positions, size_ - base, c.line_ends);
  load_frame_ends(c, base, positions);
  if (filter_ != nullptr) {
    filter_->candidates(origin_ + base, positions, size_ - base, c.candidates);
  }
}

// A line end at l is a frame end when the line start l + 2 lies too near the window's end for
// the frame's tests, or when the rules' pre-test says it needs them. The pre-test runs on each
// line end without a branch, into the bitmap.
void window_bitmaps::load_frame_ends(chunk& c, size_t base, size_t positions) {
  const size_t words = (positions + 63) / 64;
  if (rules_ == nullptr) {
    std::copy(c.line_ends, c.line_ends + words, c.frame_ends);
    return;
  }
  // Line ends from `near` on have fewer than kLineStartReach bytes after their line start.
  const size_t near = size_ >= 1 + 2 + kLineStartReach ? size_ + 1 - 2 - kLineStartReach : 0;
  const size_t tested = near > base ? std::min(positions, near - base) : 0;
  for (size_t w = 0; w < words; ++w) {
    const size_t from = 64 * w;
    uint64_t near_bits = 0;  // the positions of this word from `tested` on
    if (from + 64 > tested) {
      near_bits = from >= tested ? ~uint64_t{0} : ~uint64_t{0} << (tested - from);
    }
    uint64_t kept = c.line_ends[w] & near_bits;
    const unsigned char* starts = origin_ + base + from + 2;
    for (uint64_t tests = c.line_ends[w] & ~near_bits; tests != 0; tests &= tests - 1) {
      unsigned i = static_cast<unsigned>(std::countr_zero(tests));
      kept |= uint64_t{rules_->needs_tests(starts + i)} << i;
    }
    c.frame_ends[w] = kept;
  }
}

}  // namespace zepra
