// The primitives used by the tests only, on the stream's window.
#include "support/window_primitives.h"

#include <algorithm>
#include <cstring>

#include "reader/fixed_length_match.h"
#include "reader/line_read.h"
#include "scan/inyou_rule.h"

namespace zepra::testing {

scan_result match_pattern(input_reader& reader, std::string_view pattern) {
  auto accept = [pattern](unsigned char c, size_t i) {
    return pattern[i] == '?' || static_cast<unsigned char>(pattern[i]) == c;
  };
  return match_fixed(reader.stream(), pattern.size(), accept);
}

scan_result skip_inyou_lines(const test_store& store, input_reader& reader) {
  const inyou_rule inyou(store);
  input_stream& in = reader.stream();
  for (;;) {
    size_t n = in.fill(kPieceLength);
    if (n == 0) return end_of_file;
    const unsigned char* p = in.data();
    if (!piece_is_whole(p, n)) {
      in.advance(n);  // the line read meets the end of the file
      return end_of_file;
    }
    // The piece in a zero-padded copy, so that the test reads nothing past the end of the file.
    unsigned char piece[kPieceLength + inyou_rule::kReadLength] = {};
    std::memcpy(piece, p, std::min(n, kPieceLength));
    if (!inyou.begins(piece)) return no_match;
    reader.skip_to_line_end();
  }
}

}  // namespace zepra::testing
