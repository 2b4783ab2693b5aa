// The window searches: line ends as skip_to_line_end finds them, and field values as
// decimal_value reads them.
#include "reader/native_word.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

#include "reader/line_end_search.h"
#include "text/decimal.h"

namespace zepra {
namespace {

size_t line_end(std::string_view bytes, size_t from, size_t limit) {
  return find_line_end(reinterpret_cast<const unsigned char*>(bytes.data()), from, limit);
}

TEST(FindLineEnd, FirstCrLfWithItsCrAtOrAfterTheStart) {
  struct line_end_case {
    std::string_view bytes;
    size_t from;
    size_t limit;
    size_t cr;
  };
  const line_end_case cases[] = {
      {"abc\r\ndef\r\n", 0, 10, 3},
      {"abc\r\ndef\r\n", 3, 10, 3},
      {"abc\r\ndef\r\n", 4, 10, 8},  // the CR before the start belongs to no line end here
      {"\r\n", 0, 2, 0},
      {"a\nb\r\n", 0, 5, 3},          // a lone LF is an ordinary byte
      {"a\rb\r\n", 0, 5, 3},          // so is a lone CR
      {"a\r\r\n", 0, 4, 2},           // CR CR LF: the second CR
      {"a\n\r\n", 0, 4, 2},           // LF CR LF
      {"abc\r\n", 0, 4, kNoLineEnd},  // the LF lies at the limit
      {"abc\r", 0, 4, kNoLineEnd},
      {"", 0, 0, kNoLineEnd},
      {"\n\n\n", 0, 3, kNoLineEnd},
  };
  for (const line_end_case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.bytes)));
    EXPECT_EQ(c.cr, line_end(c.bytes, c.from, c.limit));
  }
}

TEST(FieldValue, EveryTwoByteField) {
  for (unsigned a = 0; a < 256; ++a) {
    for (unsigned b = 0; b < 256; ++b) {
      const unsigned char field[2] = {static_cast<unsigned char>(a), static_cast<unsigned char>(b)};
      std::string_view text(reinterpret_cast<const char*>(field), 2);
      ASSERT_EQ(decimal_value(text), field_value(field, 2)) << a << " " << b;
    }
  }
}

TEST(FieldValue, RandomSixByteFields) {
  const char kAlphabet[] = {'0', '1', '5', '9', ' ', '\t', '+', '-', 'a', '\0', '\r', '/', '\xff'};
  std::mt19937 rng(3);
  for (int run = 0; run < 200000; ++run) {
    unsigned char field[6];
    for (unsigned char& c : field)
      c = static_cast<unsigned char>(kAlphabet[rng() % sizeof kAlphabet]);
    std::string_view text(reinterpret_cast<const char*>(field), 6);
    ASSERT_EQ(decimal_value(text), field_value(field, 6))
        << ::testing::PrintToString(std::string(text));
  }
}

}  // namespace
}  // namespace zepra
