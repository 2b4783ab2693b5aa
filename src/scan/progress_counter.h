// progress_counter: the scan's running count of counted messages, shown on the console.
//
// show(count) appends "\r" and the count in decimal; finish(count) appends "\r", the count and
// CR LF, hands every byte to the console and flushes it. The bytes are those of the formats
// "\r%d" and "\r%d\r\n" with an unsigned 32-bit argument. They are collected in a fixed block
// and written to the console whenever it is nearly full, so a long scan makes few writes and
// allocates nothing per count. Counts that follow one another (count + 1) are kept as decimal
// digits and incremented in place; any other count is converted afresh.
#ifndef ZEPRA_SCAN_PROGRESS_COUNTER_H_
#define ZEPRA_SCAN_PROGRESS_COUNTER_H_

#include <cstddef>
#include <cstdint>

#include "platform/output_sink.h"

namespace zepra {

class progress_counter {
 public:
  explicit progress_counter(output_sink& console) : console_(console) {}
  progress_counter(const progress_counter&) = delete;
  progress_counter& operator=(const progress_counter&) = delete;

  void show(uint32_t count) {
    set_digits(count);
    if (used_ + kLineRoom > kBlockSize) hand_over();
    append_line(false);
  }

  void finish(uint32_t count);

 private:
  static constexpr int kDigits = 10;  // 4294967295 has ten
  static constexpr size_t kBlockSize = 4096;
  static constexpr size_t kLineRoom = 1 + kDigits + 2;

  void set_digits(uint32_t count) {
    // The digits start as "0" for last_ 0; a count of 0 after UINT32_MAX is converted.
    if (count == last_ + 1 && count != 0) {
      increment();
    } else {
      convert(count);
    }
    last_ = count;
  }
  // digits_ holds zeros before first_, so a carry into them makes a new leading 1.
  void increment() {
    int i = kDigits - 1;
    while (digits_[i] == '9') digits_[i--] = '0';  // stops: last_ + 1 fits in ten digits
    ++digits_[i];
    if (i < first_) first_ = i;
  }
  void convert(uint32_t count);
  void append_line(bool line_end);
  void hand_over();

  output_sink& console_;
  char digits_[kDigits] = {'0', '0', '0', '0', '0', '0', '0', '0', '0', '0'};
  int first_ = kDigits - 1;  // digits_[first_..] are the significant digits
  uint32_t last_ = 0;
  char block_[kBlockSize];
  size_t used_ = 0;
};

}  // namespace zepra

#endif  // ZEPRA_SCAN_PROGRESS_COUNTER_H_
