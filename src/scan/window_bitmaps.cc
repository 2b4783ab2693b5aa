// The bitmaps of a window's chunks.
#include "scan/window_bitmaps.h"

#include <algorithm>

#include "vector/line_ends.h"
#include "vector/line_starts.h"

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
  const start_tests* tests = rules_.line_start_tests();
  if (tests != nullptr) {
    line_start_bits(*tests, origin_ + base, positions, size_ - base, c.line_ends, c.frame_ends);
    add_near_frame_ends(c, base, positions);
  } else {
    crlf_bits(origin_ + base, positions, size_ - base, c.line_ends);
    load_frame_ends(c, base, positions);
  }
  if (filter_ != nullptr) {
    filter_->candidates(origin_ + base, positions, size_ - base, c.candidates);
  }
}

// The positions of word w of a chunk at `base` whose line ends are frame ends for being near the
// window's end: line ends from `near` on have fewer than kLineStartReach bytes after their line
// start.
uint64_t window_bitmaps::near_bits(size_t base, size_t w) const {
  const size_t near = size_ >= 1 + 2 + kLineStartReach ? size_ + 1 - 2 - kLineStartReach : 0;
  const size_t from = base + 64 * w;
  if (from + 64 <= near) return 0;
  return from >= near ? ~uint64_t{0} : ~uint64_t{0} << (near - from);
}

void window_bitmaps::add_near_frame_ends(chunk& c, size_t base, size_t positions) {
  const size_t words = (positions + 63) / 64;
  for (size_t w = words; w-- > 0;) {
    const uint64_t near = near_bits(base, w);
    if (near == 0) break;  // the words before lie further from the end
    c.frame_ends[w] |= c.line_ends[w] & near;
  }
}

// A line end at l is a frame end when the line start l + 2 lies too near the window's end for
// the frame's tests, or when the rules' pre-test says it needs them. The pre-test runs on each
// line end without a branch, into the bitmap.
void window_bitmaps::load_frame_ends(chunk& c, size_t base, size_t positions) {
  const size_t words = (positions + 63) / 64;
  for (size_t w = 0; w < words; ++w) {
    const uint64_t near = near_bits(base, w);
    uint64_t kept = c.line_ends[w] & near;
    const unsigned char* starts = origin_ + base + 64 * w + 2;
    for (uint64_t tests = c.line_ends[w] & ~near; tests != 0; tests &= tests - 1) {
      unsigned i = static_cast<unsigned>(std::countr_zero(tests));
      kept |= uint64_t{rules_.needs_tests(starts + i)} << i;
    }
    c.frame_ends[w] = kept;
  }
}

}  // namespace zepra
