// The progress counter's closing line, its conversion of a count afresh, and the hand-over of
// its block to the console.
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

void progress_counter::convert(uint64_t count) { length_ = 1 + decimal_digits(count, line_ + 1); }

void progress_counter::hand_over() {
  if (used_ == 0) return;
  console_.write(std::string_view(block_, used_));
  used_ = 0;
}

}  // namespace zepra
