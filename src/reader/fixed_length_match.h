// fixed_length_match: n bytes at the stream's position matched one by one against a rule.
//
// match_fixed(in, n, accept) reads n bytes and tests each with accept(byte, index): matched leaves
// the stream after them, no_match one byte after the start, end_of_file (fewer than n bytes
// left) at the end of the file. The end of the file anywhere among the n bytes wins over a
// difference. Any n is accepted; one longer than a window is compared as the bytes pass.
#ifndef ZEPRA_READER_FIXED_LENGTH_MATCH_H_
#define ZEPRA_READER_FIXED_LENGTH_MATCH_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/input_stream.h"
#include "reader/input_reader.h"

namespace zepra {

// A fixed-length test of `n` bytes longer than the window can hold: the bytes are compared as
// they pass, and the end of the file anywhere among them wins over a difference.
template <typename Accept>
scan_result match_long(input_stream& in, size_t n, Accept accept) {
  uint64_t start = in.tell();
  bool agree = true;
  for (size_t done = 0; done < n;) {
    size_t got = in.fill(std::min(n - done, in.max_fill()));
    if (got == 0) return end_of_file;
    size_t k = std::min(got, n - done);
    const unsigned char* p = in.data();
    for (size_t i = 0; i < k && agree; ++i) agree = accept(p[i], done + i);
    in.advance(k);
    done += k;
  }
  if (agree) return matched;
  in.seek(start + 1);
  return no_match;
}

// Reads `n` bytes and tests each with accept(byte, index): matched leaves the stream after
// them, no_match one byte after the start, end_of_file (fewer than n bytes left) at the end.
template <typename Accept>
scan_result match_fixed(input_stream& in, size_t n, Accept accept) {
  if (n == 0) return matched;
  if (n > in.max_fill()) return match_long(in, n, accept);
  size_t got = in.fill(n);
  if (got < n) {  // the file ends within the n bytes
    in.advance(got);
    return end_of_file;
  }
  const unsigned char* p = in.data();
  for (size_t i = 0; i < n; ++i) {
    if (!accept(p[i], i)) {
      in.advance(1);
      return no_match;
    }
  }
  in.advance(n);
  return matched;
}

}  // namespace zepra

#endif  // ZEPRA_READER_FIXED_LENGTH_MATCH_H_
