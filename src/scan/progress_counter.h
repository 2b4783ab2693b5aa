// progress_counter: the scan's running count of counted messages, shown on the console.
//
// show(count) appends "\r" and the count in decimal; finish(count) appends "\r", the count and
// CR LF, hands every byte to the console and flushes it. The bytes are those of the formats
// "\r%d" and "\r%d\r\n" with an unsigned 64-bit argument. They are collected in a fixed block
// and written to the console whenever it is nearly full, so a long scan makes few writes and
// allocates nothing per count. A count that follows the last one shown (count + 1) is made by
// copying the last line and incrementing the copy's digits, any other count is converted
// afresh. The copy reads the line a count before, not the digits just incremented, so the
// bytes written by one count never wait to be read back by the next.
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
    if (used_ + kLineRoom > kBlockSize) hand_over();
    char* line = block_ + used_;
    char last[kLineRoom];  // the last line may overlap where this one goes
    std::memcpy(last, block_ + last_at_, kLineRoom);
    std::memcpy(line, last, kLineRoom);      // a fixed-size copy; only length_ bytes count
    if (count == last_ + 1 && count != 0) {  // a count of 0 after UINT64_MAX is converted
      increment(line);
    } else {
      convert(line, count);
    }
    last_ = count;
    last_at_ = used_;
    used_ += length_;
  }

  void finish(uint64_t count);

 private:
  static constexpr size_t kLineRoom = 24;  // "\r", the digits and CR LF fit
  static_assert(1 + kMaxDecimalDigits + 2 <= kLineRoom);
  static constexpr size_t kBlockSize = 4096;

  // Adds one to the digits of `line` ("\r" and length_ - 1 digits).
  void increment(char* line) {
    size_t i = length_ - 1;
    while (line[i] == '9') line[i--] = '0';
    if (i > 0) {
      ++line[i];
    } else {  // all nines: one digit more, "10...0"; count fits in twenty digits, so it has room
      line[1] = '1';
      line[length_++] = '0';
    }
  }
  void convert(char* line, uint64_t count);
  void hand_over();

  output_sink& console_;
  // Lines are written from kLineRoom on; the first kLineRoom bytes keep the last line over a
  // hand-over and are never written to the console. The line starts as "\r0" for last_ 0.
  char block_[kBlockSize] = {'\r', '0'};
  size_t last_at_ = 0;  // where the line of last_ stands
  size_t length_ = 2;   // its length: "\r" and the digits
  uint64_t last_ = 0;
  size_t used_ = kLineRoom;
};

}  // namespace zepra

#endif  // ZEPRA_SCAN_PROGRESS_COUNTER_H_
