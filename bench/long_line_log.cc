// The linear-time case log.
#include "long_line_log.h"

#include <sstream>
#include <string>

namespace zepra::bench {

// Builds a log of a requested size from a fixed lead, a run of equal units and a fixed tail. The
// lead and tail are taken off the size first, and whole units fill what is left.
std::string long_line_lead(std::string_view id) {
  std::string s = "Message  #1       From: ";
  s += id;
  s += " Long Liner\r\n";
  s += "Date: 97/04/01 12:00:00 Section  1\r\n";
  s += "Subj: the long line\r\n";
  s += "\r\n";
  s += "The next line holds every header of this log.\r\n";
  return s;
}

std::string long_line_unit(uint32_t number, std::string_view id) {
  std::string s = "Message  #";
  // The modulo leaves at most seven digits, so the padding count below cannot wrap: 123 gets four
  // spaces.
  std::string digits = std::to_string(number % 10000000);
  s += digits;
  s.append(7 - digits.size(), ' ');
  s += " From: ";
  s += id;
  s += ' ';
  return s;
}

std::string long_line_tail() {
  return "\r\nDate: 97/04/01 12:00:01 Section  1\r\nSubj: Re: the long line\r\n";
}

uint64_t long_line_units(uint64_t size, std::string_view id) {
  uint64_t fixed = long_line_lead(id).size() + long_line_tail().size();
  // Without the test the unsigned subtraction would wrap for a small size.
  return size < fixed ? 0 : (size - fixed) / kLongLineUnit;
}

void write_long_line_log(uint64_t size, std::string_view id, std::ostream& out) {
  constexpr uint32_t kLastNumber = 9999999;
  uint64_t units = long_line_units(size, id);
  out << long_line_lead(id);
  std::string chunk;
  uint32_t number = 1;
  for (uint64_t i = 0; i < units; ++i) {
    // After 9999999 the count goes on at 2, which leaves number 1 to the lead message.
    number = number == kLastNumber ? 2 : number + 1;
    chunk += long_line_unit(number, id);
    if (chunk.size() >= (1u << 20)) {
      out << chunk;
      chunk.clear();
    }
  }
  out << chunk << long_line_tail();
}

std::string long_line_log(uint64_t size, std::string_view id) {
  std::ostringstream out;
  write_long_line_log(size, id, out);
  return out.str();
}

}  // namespace zepra::bench
