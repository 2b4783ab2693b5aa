// The scan's progress counter.
#include "scan/progress_counter.h"

#include <cstring>
#include <string_view>

namespace zepra {

void progress_counter::finish(uint32_t count) {
  set_digits(count);
  if (used_ + kLineRoom > kBlockSize) hand_over();
  append_line(true);
  hand_over();
  console_.flush();
}

void progress_counter::convert(uint32_t count) {
  std::memset(digits_, '0', sizeof digits_);
  int i = kDigits;
  do {
    digits_[--i] = static_cast<char>('0' + count % 10);
    count /= 10;
  } while (count != 0);
  first_ = i;
}

void progress_counter::append_line(bool line_end) {
  size_t n = static_cast<size_t>(kDigits - first_);
  block_[used_] = '\r';
  std::memcpy(block_ + used_ + 1, digits_ + first_, n);
  used_ += 1 + n;
  if (line_end) {
    block_[used_++] = '\r';
    block_[used_++] = '\n';
  }
}

void progress_counter::hand_over() {
  if (used_ == 0) return;
  console_.write(std::string_view(block_, used_));
  used_ = 0;
}

}  // namespace zepra
