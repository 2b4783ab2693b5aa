// The formatter: conversions read from the format, integers and rounded ratios written as
// digits, a format and arguments that disagree stopped.
#include "text/text_format.h"

#include <cstdlib>

#include "text/decimal.h"

namespace zepra {
namespace {

void pad_left(std::string& out, std::string_view digits, size_t width) {
  if (digits.size() < width) out.append(width - digits.size(), ' ');
  out.append(digits);
}

std::string unsigned_digits(uint64_t value) {
  char digits[kMaxDecimalDigits];
  return std::string(digits, decimal_digits(value, digits));
}

std::string number_digits(const format_arg& arg) {
  if (arg.type() == format_arg::kind::unsigned_number) return unsigned_digits(arg.unsigned_value());
  int64_t v = arg.signed_value();
  if (v >= 0) return unsigned_digits(static_cast<uint64_t>(v));
  std::string digits(1, '-');
  digits.append(unsigned_digits(0 - static_cast<uint64_t>(v)));
  return digits;
}

// 10 * rest / d and 10 * rest % d for rest < d, by ten modular additions: neither product
// nor sum ever leaves 64 bits, whatever the counts.
uint64_t next_decimal(uint64_t& rest, uint64_t d) {
  uint64_t digit = 0;
  uint64_t acc = 0;
  for (int k = 0; k < 10; ++k) {
    if (acc >= d - rest) {
      acc -= d - rest;
      ++digit;
    } else {
      acc += rest;
    }
  }
  rest = acc;
  return digit;
}

// The quotient rounded half up to `decimals` places: floor(n * 10^d / q + 1/2), by long
// division, so 64-bit counts never overflow.
std::string ratio_digits(ratio r, int decimals) {
  uint64_t scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  uint64_t whole = 0;
  uint64_t fraction_value = 0;
  if (r.denominator != 0) {
    whole = r.numerator / r.denominator;
    uint64_t rest = r.numerator % r.denominator;
    for (int i = 0; i < decimals; ++i) {
      fraction_value = fraction_value * 10 + next_decimal(rest, r.denominator);
    }
    if (rest >= r.denominator - rest) ++fraction_value;  // the rest is at least one half
    if (fraction_value == scale) {  // only when the denominator exceeds 1, so whole < 2^63
      fraction_value = 0;
      ++whole;
    }
  }
  std::string digits = unsigned_digits(whole);
  if (decimals > 0) {
    std::string fraction = unsigned_digits(fraction_value);
    digits.push_back('.');
    digits.append(static_cast<size_t>(decimals) - fraction.size(), '0');
    digits.append(fraction);
  }
  return digits;
}

// A format and its arguments that do not agree are a fault of the caller's code, never of the
// input: stop at once rather than write a text that looks right and is not.
void require(bool agreed) {
  if (!agreed) std::abort();
}

void append_formatted(std::string& out, std::string_view format,
                      std::initializer_list<format_arg> args, bool crlf) {
  const format_arg* next = args.begin();
  for (size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    if (c == '\n' && crlf) {
      out.append("\r\n");
      continue;
    }
    if (c != '%') {
      out.push_back(c);
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '%') {
      out.push_back('%');
      ++i;
      continue;
    }
    size_t width = leading_digits(format, ++i);
    int decimals = -1;
    if (i < format.size() && format[i] == '.')
      decimals = static_cast<int>(leading_digits(format, ++i));
    while (i < format.size() && format[i] == 'l') ++i;
    require(i < format.size() && next != args.end());  // a conversion without its argument
    const format_arg& arg = *next++;
    switch (format[i]) {
      case 's':
        require(arg.type() == format_arg::kind::bytes);
        pad_left(out, arg.bytes(), width);
        break;
      case 'd':
      case 'u':
        require(arg.type() == format_arg::kind::signed_number ||
                arg.type() == format_arg::kind::unsigned_number);
        pad_left(out, number_digits(arg), width);
        break;
      case 'f':
        require(arg.type() == format_arg::kind::quotient);
        pad_left(out,
                 ratio_digits(arg.quotient(), decimals < 0   ? 6
                                              : decimals > 6 ? 6
                                                             : decimals),
                 width);
        break;
      default:
        std::abort();  // a conversion the tool never uses
    }
  }
  require(next == args.end());  // an argument without its conversion
}

}  // namespace

void append_text(std::string& out, std::string_view format,
                 std::initializer_list<format_arg> args) {
  append_formatted(out, format, args, true);
}

void append_raw(std::string& out, std::string_view format, std::initializer_list<format_arg> args) {
  append_formatted(out, format, args, false);
}

}  // namespace zepra
