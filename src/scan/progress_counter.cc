// The scan's progress counter.
#include "scan/progress_counter.h"

#include <string_view>

namespace zepra {

void progress_counter::finish(uint64_t count) {
  show(count);
  block_[used_++] = '\r';  // show() left room for the line end
  block_[used_++] = '\n';
  hand_over();
  console_.flush();
}

void progress_counter::convert(uint64_t count) {
  char digits[kMaxDigits];
  size_t n = 0;
  do {
    digits[n++] = static_cast<char>('0' + count % 10);
    count /= 10;
  } while (count != 0);
  for (size_t i = 0; i < n; ++i) line_[1 + i] = digits[n - 1 - i];
  length_ = 1 + n;
}

void progress_counter::hand_over() {
  if (used_ == 0) return;
  console_.write(std::string_view(block_, used_));
  used_ = 0;
}

}  // namespace zepra
