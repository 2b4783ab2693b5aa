// Decimal numbers as the tool reads and writes them.
//
// Reading, everywhere the tool takes a number (command-line dates, settings values, log fields,
// rank file fields): leading blanks (0x20) and tabs (0x09) are skipped, an optional '+' or '-'
// is taken, then digits up to the first other byte (a NUL included); no digit gives 0. The value
// is kept modulo 2^32; callers narrow it to the width they store. Writing: the decimal digits of
// an unsigned 64-bit value, most significant first, without sign or padding. Both are short and
// in line: the scan reads the fields of every message head with them.
#ifndef ZEPRA_TEXT_DECIMAL_H_
#define ZEPRA_TEXT_DECIMAL_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zepra {

// The digits of `text` from position `i` on, up to the first other byte, as a number modulo
// 2^32; `i` is left after them.
inline uint32_t leading_digits(std::string_view text, size_t& i) {
  uint32_t value = 0;
  for (; i < text.size(); ++i) {
    auto digit = static_cast<uint32_t>(static_cast<unsigned char>(text[i])) - '0';
    if (digit > 9) break;
    value = value * 10u + digit;
  }
  return value;
}

inline uint32_t decimal_value(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  uint32_t value = leading_digits(text, i);
  return negative ? 0u - value : value;
}

// The most digits decimal_digits() writes: 18446744073709551615 has twenty.
inline constexpr size_t kMaxDecimalDigits = 20;

// Writes the digits of `value` to `out`, which has room for kMaxDecimalDigits; returns how many.
inline size_t decimal_digits(uint64_t value, char* out) {
  char reversed[kMaxDecimalDigits];
  size_t n = 0;
  do {
    reversed[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  for (size_t k = 0; k < n; ++k) out[k] = reversed[n - 1 - k];
  return n;
}

// The century of a two-digit year: below 80 (unsigned) it is 20yy, otherwise 19yy.
inline uint32_t year_from_yy(uint32_t yy) { return yy < 80u ? yy + 2000u : yy + 1900u; }

// yymmdd as yyyymmdd by the century rule of its year (below 800000 the year is 20yy), modulo
// 2^32 as every value read here.
inline uint32_t date_from_yymmdd(uint32_t yymmdd) {
  return year_from_yy(yymmdd / 10000u) * 10000u + yymmdd % 10000u;
}

}  // namespace zepra

#endif  // ZEPRA_TEXT_DECIMAL_H_
