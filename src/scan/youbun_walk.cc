// The youbun walk over the stops of the window's bitmaps.
#include "scan/youbun_walk.h"

#include <bit>

namespace zepra {
namespace {

bool crlf_at(const unsigned char* bytes, size_t c) {
  return bytes[c] == '\r' && bytes[c + 1] == '\n';
}

// The end of a walk from `at` with no stop before `limit`.
youbun_walk::walk_end passed_to(const unsigned char* bytes, size_t at, size_t limit) {
  if (at >= limit) return {at, false};
  // A plain line end just before limit is passed with its LF.
  return {limit > at && crlf_at(bytes, limit - 1) ? limit + 1 : limit, false};
}

}  // namespace

youbun_walk::walk_end youbun_walk::walk(window_bitmaps& bitmaps, size_t from, size_t limit,
                                        uint64_t& found) const {
  const unsigned char* bytes = bitmaps.bytes();
  const youbun_matcher& matcher = matcher_;
  uint64_t count = 0;
  size_t at = from;  // the walk's position: every position in [from, at) is passed
  while (at < limit) {
    const size_t w = at / 64;
    const window_bitmaps::word m = bitmaps.bits_word(w);
    uint64_t stops = (m.candidates | m.frame_ends) & (~uint64_t{0} << (at % 64));
    if (stops == 0) {  // body bytes and plain line ends up to the next word
      size_t next = 64 * (w + 1);
      if (next >= limit) break;
      // A line end at the word's last byte is passed with its LF.
      at = (m.line_ends >> 63) != 0 && next - 1 >= at ? next + 1 : next;
      continue;
    }
    // The word's stops one after another, while the walk stays in the word.
    do {
      const unsigned bit = static_cast<unsigned>(std::countr_zero(stops));
      const size_t c = 64 * w + bit;
      if (c >= limit) {
        found += count;
        return passed_to(bytes, at, limit);
      }
      if (c > at && crlf_at(bytes, c - 1)) {  // the LF of a plain line end: not a position
        at = c + 1;
      } else if (const size_t length =
                     (m.candidates >> bit) & 1 ? matcher.first_length(bytes + c) : 0;
                 length != 0) {
        // The strings are tested first: one that ends in CR takes the CR of a line end.
        ++count;
        at = c + length;
      } else if (crlf_at(bytes, c)) {
        if ((m.frame_ends >> bit) & 1) {
          found += count;
          return {c, true};
        }
        at = c + 2;  // a candidate on a plain line end
      } else {
        at = c + 1;
      }
      stops &= ~uint64_t{0} << (at % 64);
    } while (at < 64 * (w + 1) && stops != 0);
  }
  found += count;
  return passed_to(bytes, at, limit);
}

}  // namespace zepra
