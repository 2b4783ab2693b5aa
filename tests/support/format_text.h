// Test support: the formatter's text as a new string, for expected messages and lines.
#ifndef ZEPRA_TESTS_SUPPORT_FORMAT_TEXT_H_
#define ZEPRA_TESTS_SUPPORT_FORMAT_TEXT_H_

#include <initializer_list>
#include <string>
#include <string_view>

#include "text/text_format.h"

namespace zepra::testing {

inline std::string format_text(std::string_view format,
                               std::initializer_list<format_arg> args = {}) {
  std::string out;
  append_text(out, format, args);
  return out;
}

}  // namespace zepra::testing

#endif  // ZEPRA_TESTS_SUPPORT_FORMAT_TEXT_H_
