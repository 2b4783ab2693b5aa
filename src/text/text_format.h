// The printf-style formatter behind every message, table, report and rank file.
//
// append_text() fills a format's conversions with its arguments and appends the result:
//   %s        a byte string, written as it is (NUL bytes included);
//   %Nd %Nld  an integer, right-aligned in at least N columns; %u %lu alike. The value is
//             printed with the signedness of the argument's own type, so the counts always
//             print unsigned;
//   %N.Pf     a ratio, right-aligned in at least N columns with P decimals, the last decimal
//             rounded half up on the exact quotient (1/16 with P=3 is 0.063); 0/0 prints as 0.
// Every "\n" of the format itself is written as CR LF; arguments are never changed.
// append_raw() is the same without the line-end change.
//
// Each conversion takes the next argument, which must be of its type: a byte string for %s, an
// integer for %d and %u, a ratio for %f; and every argument must be taken. A format and
// arguments that do not agree abort the program: they are a fault of the calling code, and a
// text that looks right but is not would be pasted into the forum.
#ifndef ZEPRA_TEXT_TEXT_FORMAT_H_
#define ZEPRA_TEXT_TEXT_FORMAT_H_

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace zepra {

// A quotient of two 64-bit counts.
struct ratio {
  uint64_t numerator;
  uint64_t denominator;
};

class format_arg {
 public:
  enum class kind { bytes, signed_number, unsigned_number, quotient };

  format_arg(std::string_view bytes) : kind_(kind::bytes), bytes_(bytes) {}
  template <std::signed_integral T>
  format_arg(T value) : kind_(kind::signed_number), signed_(value) {}
  template <std::unsigned_integral T>
  format_arg(T value) : kind_(kind::unsigned_number), unsigned_(value) {}
  format_arg(ratio value) : kind_(kind::quotient), ratio_(value) {}

  kind type() const { return kind_; }
  std::string_view bytes() const { return bytes_; }
  int64_t signed_value() const { return signed_; }
  uint64_t unsigned_value() const { return unsigned_; }
  ratio quotient() const { return ratio_; }

 private:
  kind kind_;
  std::string_view bytes_;
  int64_t signed_ = 0;
  uint64_t unsigned_ = 0;
  ratio ratio_{0, 0};
};

void append_text(std::string& out, std::string_view format,
                 std::initializer_list<format_arg> args = {});
void append_raw(std::string& out, std::string_view format,
                std::initializer_list<format_arg> args = {});

}  // namespace zepra

#endif  // ZEPRA_TEXT_TEXT_FORMAT_H_
