// The youbun walk over the stops of the window's bitmaps.
#include "scan/youbun_walk.h"

#include <bit>

namespace zepra {
namespace {

bool crlf_at(const unsigned char* bytes, size_t c) {
  return bytes[c] == '\r' && bytes[c + 1] == '\n';
}

}  // namespace

youbun_walk::walk_end youbun_walk::walk(window_bitmaps& bitmaps, size_t from, size_t limit,
                                        uint64_t& found) const {
  const unsigned char* bytes = bitmaps.bytes();
  size_t at = from;  // the walk's position: every position in [from, at) is passed
  while (at < limit) {
    const size_t w = at / 64;
    const window_bitmaps::word m = bitmaps.bits_word(w);
    const uint64_t stops = (m.candidates | m.frame_ends) & (~uint64_t{0} << (at % 64));
    if (stops == 0) {  // body bytes and plain line ends up to the next word
      size_t next = 64 * (w + 1);
      if (next >= limit) break;
      // A line end at the word's last byte is passed with its LF.
      at = (m.line_ends >> 63) != 0 && next - 1 >= at ? next + 1 : next;
      continue;
    }
    const unsigned bit = static_cast<unsigned>(std::countr_zero(stops));
    const size_t c = 64 * w + bit;
    if (c >= limit) break;
    if (c > at && crlf_at(bytes, c - 1)) {  // the LF of a plain line end: not a position
      at = c + 1;
      continue;
    }
    // The strings are tested first: one that ends in CR takes the CR of a line end.
    if ((m.candidates >> bit) & 1) {
      int k = matcher_.first_occurrence(bytes + c);
      if (k != youbun_matcher::kNone) {
        ++found;
        at = c + matcher_.length(k);
        continue;
      }
    }
    if (crlf_at(bytes, c)) {
      if ((m.frame_ends >> bit) & 1) return {c, true};
      at = c + 2;  // a candidate on a plain line end
      continue;
    }
    at = c + 1;
  }
  if (at >= limit) return {at, false};
  // No stop before limit: a plain line end just before it is passed with its LF.
  return {limit > at && crlf_at(bytes, limit - 1) ? limit + 1 : limit, false};
}

}  // namespace zepra
