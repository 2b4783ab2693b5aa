// progress_counter: the scan's running count of counted messages, shown on the console.
//
// show(count) appends "\r" and the count in decimal; finish(count) appends "\r", the count and
// CR LF, hands every byte to the console and flushes it. The bytes are those of the formats
// "\r%d" and "\r%d\r\n" with an unsigned 64-bit argument. They are collected in a fixed block
// and written to the console whenever it is nearly full, so a long scan makes few writes and
// allocates nothing per count. The last line shown is kept ready as bytes; a count that
// follows it (count + 1) is made by incrementing its digits in place, any other count is
// converted afresh.
#ifndef ZEPRA_SCAN_PROGRESS_COUNTER_H_
#define ZEPRA_SCAN_PROGRESS_COUNTER_H_

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/output_sink.h"
#include "text/decimal.h"

namespace zepra {

class progress_counter {
 public:
  explicit progress_counter(output_sink& console) : console_(console) {}
  progress_counter(const progress_counter&) = delete;
  progress_counter& operator=(const progress_counter&) = delete;

  void show(uint64_t count) {
    set_line(count);
    if (used_ + kLineRoom > kBlockSize) hand_over();
    std::memcpy(block_ + used_, line_, kLineRoom);  // a fixed-size copy; only length_ count
    used_ += length_;
  }

  void finish(uint64_t count);

 private:
  static constexpr size_t kLineRoom = 24;  // "\r", the digits and CR LF fit
  static_assert(1 + kMaxDecimalDigits + 2 <= kLineRoom);
  static constexpr size_t kBlockSize = 4096;

  void set_line(uint64_t count) {
    // The line starts as "\r0" for last_ 0; a count of 0 after UINT64_MAX is converted.
    if (count == last_ + 1 && count != 0) {
      increment();
    } else {
      convert(count);
    }
    last_ = count;
  }
  void increment() {
    size_t i = length_ - 1;
    while (line_[i] == '9') line_[i--] = '0';
    if (i > 0) {
      ++line_[i];
    } else {  // all nines: one digit more, "10...0"; count fits in twenty digits, so it has room
      line_[1] = '1';
      line_[length_++] = '0';
    }
  }
  void convert(uint64_t count);
  void hand_over();

  output_sink& console_;
  char line_[kLineRoom] = {'\r', '0'};  // "\r" and the digits of last_
  size_t length_ = 2;
  uint64_t last_ = 0;
  char block_[kBlockSize];
  size_t used_ = 0;
};

}  // namespace zepra

#endif  // ZEPRA_SCAN_PROGRESS_COUNTER_H_
