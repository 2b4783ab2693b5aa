// Sizes given on the command line of the benchmark programs.
#include "byte_size.h"

#include <limits>

namespace zepra::bench {

// Reads leading decimal digits, then at most one suffix letter that becomes a left shift, and
// returns nothing as soon as a rule fails. Both the digit step and the shift test for overflow
// before they compute.
std::optional<uint64_t> parse_byte_size(std::string_view text) {
  constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
  uint64_t value = 0;
  size_t i = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    uint64_t digit = static_cast<uint64_t>(text[i] - '0');
    // At value 1844674407370955161 the digit 5 gives the limit 1844674407370955161 and is
    // accepted, while 6 lowers the limit by one and is refused.
    if (value > (kMax - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  if (i == 0) return std::nullopt;
  if (i == text.size()) return value;
  if (i + 1 != text.size()) return std::nullopt;
  int shift = 0;
  switch (text[i]) {
    case 'k':
    case 'K':
      shift = 10;
      break;
    case 'm':
    case 'M':
      shift = 20;
      break;
    case 'g':
    case 'G':
      shift = 30;
      break;
    default:
      return std::nullopt;
  }
  // G leaves room for 34 bits: 17179869183 passes, and 17179869184 would shift out to 0.
  if (value > (kMax >> shift)) return std::nullopt;
  return value << shift;
}

}  // namespace zepra::bench
