// window_bitmaps: where the line ends, the possible youbun strings and the line ends that the body
// frame must stop at stand in a window of the log, as bitmaps made a chunk at a time when a walk
// first reaches the chunk, and kept while the walks stay in that window.
//
// attach() gives the bitmaps the window that holds the n bytes at p for the stream position
// `position` (n reaching the window's end, as input_stream::fill gives them). The bitmaps number
// positions from the first byte they were attached at in that window (bytes()); a later attach
// in the same window keeps what was made and returns the new position's offset, any other starts
// the bitmaps afresh. The window's bytes must stay valid while the bitmaps are in use.
//
// A line end is a CR LF with both bytes in the window. A frame end is a line end whose next line
// start the frame must test (body_line_rules.h), or has fewer than kLineStartReach bytes in the
// window. A line end that is no frame end is followed by a plain body line, so a walk may go on
// into it. A candidate is a position where the string filter (when one is given) says a youbun
// string may begin.
//
// The line ends and the frame ends that the rules pick come from one pass of the line start
// search (vector/line_starts.h) with the rules' line start tests; rules that need more tests than
// it takes have each line end's next line start looked up in their table instead.
#ifndef ZEPRA_SCAN_WINDOW_BITMAPS_H_
#define ZEPRA_SCAN_WINDOW_BITMAPS_H_

#include <bit>
#include <cstddef>
#include <cstdint>

#include "reader/line_end_search.h"
#include "scan/body_line_rules.h"
#include "vector/string_filter.h"

namespace zepra {

class window_bitmaps {
 public:
  static constexpr size_t kChunkPositions = 1024;  // positions whose bitmaps are made at once

  // `filter` may be null: then there are no candidates. Both must outlive the bitmaps.
  window_bitmaps(const string_filter* filter, const body_line_rules& rules)
      : filter_(filter), rules_(rules) {}
  window_bitmaps(const window_bitmaps&) = delete;
  window_bitmaps& operator=(const window_bitmaps&) = delete;

  size_t attach(uint64_t position, const unsigned char* p, size_t n);

  // The window's bytes from the first position of the bitmaps, and how many there are.
  const unsigned char* bytes() const { return origin_; }
  size_t size() const { return size_; }

  // The offset of the CR of the first line end whose CR stands at or after `from`, or
  // kNoLineEnd.
  size_t next_line_end(size_t from) {
    size_t w = from / 64;
    uint64_t bits = line_end_word(w) & (~uint64_t{0} << (from % 64));
    while (bits == 0) {
      if (64 * ++w >= size_) return kNoLineEnd;
      bits = line_end_word(w);
    }
    return 64 * w + static_cast<size_t>(std::countr_zero(bits));
  }

  // The bitmaps among the 64 positions from 64 * w, as the bits of words (bit i: 64 * w + i).
  struct word {
    uint64_t line_ends;   // the CR of each line end
    uint64_t frame_ends;  // the line ends the frame stops at
    uint64_t candidates;
  };
  word bits_word(size_t w) {
    const chunk& c = chunk_of(w);
    size_t i = w % kChunkWords;
    return {c.line_ends[i], c.frame_ends[i], c.candidates[i]};
  }
  uint64_t line_end_word(size_t w) { return chunk_of(w).line_ends[w % kChunkWords]; }

  // The line end and frame end words from w to the end of its chunk: entry i is word w + i, for
  // i below `count`. Valid until the next call that may load a chunk.
  struct run_words {
    const uint64_t* line_ends;
    const uint64_t* frame_ends;
    size_t count;
  };
  run_words ends_from(size_t w) {
    const chunk& c = chunk_of(w);
    const size_t i = w % kChunkWords;
    return {c.line_ends + i, c.frame_ends + i, kChunkWords - i};
  }

 private:
  static constexpr size_t kChunkWords = kChunkPositions / 64;
  static constexpr size_t kKept = 4;  // chunks kept, the most recent in their ring slots

  struct chunk {
    size_t index = SIZE_MAX;
    uint64_t line_ends[kChunkWords];
    uint64_t frame_ends[kChunkWords];
    uint64_t candidates[kChunkWords];
  };

  const chunk& chunk_of(size_t w) {
    chunk& c = chunks_[(w / kChunkWords) % kKept];
    if (c.index != w / kChunkWords) load(c, w / kChunkWords);
    return c;
  }
  void load(chunk& c, size_t index);
  uint64_t near_bits(size_t base, size_t w) const;
  void add_near_frame_ends(chunk& c, size_t base, size_t positions);
  void load_frame_ends(chunk& c, size_t base, size_t positions);

  const string_filter* filter_;
  const body_line_rules& rules_;
  const unsigned char* origin_ = nullptr;
  uint64_t start_ = 0;  // the stream position of origin_
  size_t size_ = 0;
  chunk chunks_[kKept];
};

}  // namespace zepra

#endif  // ZEPRA_SCAN_WINDOW_BITMAPS_H_
