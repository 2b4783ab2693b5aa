// pass_line_end: the line-end search window by window, a CR at a window end searched again.
#include "reader/line_end_search.h"

namespace zepra {

passed_line pass_line_end(input_stream& in) {
  uint64_t passed = 0;
  for (;;) {
    size_t n = in.fill(2);
    if (n < 2) {
      in.advance(n);
      return {false, passed + n};
    }
    size_t cr = find_line_end(in.data(), 0, n);
    if (cr != kNoLineEnd) {
      in.advance(cr + 2);
      return {true, passed + cr};
    }
    // The window's last byte may be the CR of a line end whose LF the next window holds: it is
    // searched again after the refill.
    in.advance(n - 1);
    passed += n - 1;
  }
}

}  // namespace zepra
