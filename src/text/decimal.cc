// Decimal conversion.
#include "text/decimal.h"

namespace zepra {

uint32_t decimal_value(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  uint32_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10u + static_cast<uint32_t>(text[i] - '0');
  }
  // Unsigned negation wraps modulo 2^32, so "-5" gives 4294967291, which a caller narrowing it to
  // 32 signed bits sees as -5; "-" alone gives 0.
  return negative ? 0u - value : value;
}

}  // namespace zepra
