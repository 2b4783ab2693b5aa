// The bitmaps of a window's chunk.
#include "scan/window_marks.h"

#include <algorithm>

#include "vector/line_ends.h"

namespace zepra {

void window_marks::load(size_t chunk) {
  chunk_ = chunk;
  const size_t base = chunk * kChunk;
  if (base >= n_) {
    std::fill(std::begin(line_ends_), std::end(line_ends_), 0);
    std::fill(std::begin(candidates_), std::end(candidates_), 0);
    return;
  }
  const size_t positions = std::min(kChunk, n_ - base);
  const size_t words = (positions + 63) / 64;
  crlf_bits(p_ + base, positions, n_ - base, line_ends_);
  // Words past the window's end hold no stop. Without a filter the candidates stay as made:
  // none.
  std::fill(line_ends_ + words, std::end(line_ends_), 0);
  if (filter_ == nullptr) return;
  filter_->candidates(p_ + base, positions, n_ - base, candidates_);
  std::fill(candidates_ + words, std::end(candidates_), 0);
}

}  // namespace zepra
