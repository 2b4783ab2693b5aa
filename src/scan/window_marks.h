// window_marks: where the line ends and the possible youbun strings stand in a window of body
// bytes, as bitmaps made a chunk at a time when a walk first reaches the chunk.
//
// The window is the n bytes at p, all readable, and must stay valid while the marks are in use.
// A line end is a CR LF with both bytes in the window. A stop is a line end or a position where
// the string filter (when one is given) says a youbun string may begin. Walks go through the
// window forward; going back to an earlier chunk makes its bitmaps again.
#ifndef ZEPRA_SCAN_WINDOW_MARKS_H_
#define ZEPRA_SCAN_WINDOW_MARKS_H_

#include <bit>
#include <cstddef>
#include <cstdint>

#include "reader/line_end_search.h"
#include "vector/string_filter.h"

namespace zepra {

class window_marks {
 public:
  static constexpr size_t kChunk = 512;

  // `filter` may be null: then the stops are the line ends alone.
  window_marks(const unsigned char* p, size_t n, const string_filter* filter)
      : p_(p), n_(n), filter_(filter) {}
  window_marks(const window_marks&) = delete;
  window_marks& operator=(const window_marks&) = delete;

  // The offset of the CR of the first line end whose CR stands at or after `from`, or
  // kNoLineEnd.
  size_t next_line_end(size_t from) {
    size_t w = from / 64;
    uint64_t bits = line_end_word(w) & (~uint64_t{0} << (from % 64));
    while (bits == 0) {
      if (64 * ++w >= n_) return kNoLineEnd;
      bits = line_end_word(w);
    }
    return 64 * w + static_cast<size_t>(std::countr_zero(bits));
  }

  // The line ends among the 64 positions from 64 * w, as the bits of a word (bit i: the CR of a
  // line end at 64 * w + i).
  uint64_t line_end_word(size_t w) {
    load_chunk_of(w);
    return line_ends_[w % kChunkWords];
  }

  // The stops among the 64 positions from 64 * w, as the bits of a word (bit i: 64 * w + i),
  // and among them the positions where a string may begin.
  struct stops {
    uint64_t all;
    uint64_t candidates;
  };
  stops stop_word(size_t w) {
    load_chunk_of(w);
    uint64_t candidates = candidates_[w % kChunkWords];
    return {line_ends_[w % kChunkWords] | candidates, candidates};
  }

 private:
  static constexpr size_t kChunkWords = kChunk / 64;

  void load_chunk_of(size_t w) {
    if (w / kChunkWords != chunk_) load(w / kChunkWords);
  }
  void load(size_t chunk);

  const unsigned char* p_;
  size_t n_;
  const string_filter* filter_;
  size_t chunk_ = SIZE_MAX;  // the chunk whose bitmaps are made
  uint64_t line_ends_[kChunkWords] = {};
  uint64_t candidates_[kChunkWords] = {};
};

}  // namespace zepra

#endif  // ZEPRA_SCAN_WINDOW_MARKS_H_
