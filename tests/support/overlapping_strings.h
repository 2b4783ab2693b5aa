// Test support: tables of strings for the filter and the exact youbun test alike: strings that
// overlap in a text (one the beginning of another, one byte repeated, strings with a CR or a
// line end, an empty one), and strings of one to eighteen bytes, ASCII and CP932.
#ifndef ZEPRA_TESTS_SUPPORT_OVERLAPPING_STRINGS_H_
#define ZEPRA_TESTS_SUPPORT_OVERLAPPING_STRINGS_H_

#include <string>
#include <vector>

namespace zepra::testing {

struct strings_in_text {
  std::vector<std::string> table;
  std::string text;
};

inline const std::vector<strings_in_text>& overlapping_strings() {
  static const std::vector<strings_in_text> cases = {
      {{"ab", "abc"}, "xabcabxab"},
      {{"abc", "ab"}, "xabcabxab"},
      {{"aa"}, "aaaa"},
      {{"aaa", "a"}, "aaaaab"},
      {{"b", "ab", "abc"}, "abcabcb"},
      {{"\r", "\r\n"}, "a\r\n\r"},      // a string with a CR
      {{"x\r\n", "\n"}, "x\r\nx\r\n"},  // a string with a line end
      {{"", "a"}, "aaa"},               // an empty string never occurs
      {{"abcd", "abc", "ab", "a"}, "abcdabcab"},
      {{"a", "ab", "abc", "abcd"}, "abcdabcab"},
  };
  return cases;
}

inline const std::vector<std::string>& strings_of_every_length() {
  static const std::vector<std::string> table = {
      "(^^)",
      "\x82\xC5\x82\xB7\x82\xA3",
      "\x82\xC9\x82\xE1",
      "!",
      "\x82",
      "ab",
      "m(_ _)m",
      "abcdefghi",
      std::string("\x97\x64\x95\xAA\x97\x64\x95\xAA\x97\x64\x95\xAA\x97\x64\x95\xAA\x82\xA0", 18),
  };
  return table;
}

}  // namespace zepra::testing

#endif  // ZEPRA_TESTS_SUPPORT_OVERLAPPING_STRINGS_H_
