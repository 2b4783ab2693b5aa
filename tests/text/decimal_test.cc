// Decimal numbers: the value of a field as the tool reads it, the digits it writes, the
// yymmdd rule.
#include "text/decimal.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <random>
#include <string>
#include <string_view>

namespace zepra {
namespace {

TEST(DecimalValue, SkipsBlanksTakesASignStopsAtANonDigit) {
  struct {
    std::string_view text;
    uint32_t value;
  } cases[] = {
      {"", 0},
      {"abc", 0},
      {"42", 42},
      {"  \t42x", 42},
      {"+7", 7},
      {"-1", 0xFFFFFFFFu},
      {"- 1", 0},
      {"\r\n5", 0},
      {"\n5", 0},
      {" 0300", 300},
      {std::string_view("1\0002", 3), 1},
      {"4294967296", 0},
      {"4294967297", 1},
      {"97 402", 97},
  };
  for (const auto& c : cases) EXPECT_EQ(c.value, decimal_value(c.text)) << c.text;
}

// decimal_value by another road: blanks and tabs skipped, the sign taken, the digits read by
// std::from_chars (no digit leaves 0); for texts too short to overflow.
uint32_t reference_decimal(std::string_view text) {
  size_t i = text.find_first_not_of(" \t");
  if (i == std::string_view::npos) return 0;
  bool negative = text[i] == '-';
  if (text[i] == '+' || text[i] == '-') ++i;
  uint64_t value = 0;
  std::from_chars(text.data() + i, text.data() + text.size(), value);
  auto low = static_cast<uint32_t>(value);
  return negative ? 0u - low : low;
}

// The two-byte fields of a message head (the section), every one of them.
TEST(DecimalValue, EveryTwoByteField) {
  for (unsigned a = 0; a < 256; ++a) {
    for (unsigned b = 0; b < 256; ++b) {
      const char field[2] = {static_cast<char>(a), static_cast<char>(b)};
      std::string_view text(field, 2);
      ASSERT_EQ(reference_decimal(text), decimal_value(text)) << a << " " << b;
    }
  }
}

// Six-byte fields (the date) of the bytes that matter to the rule.
TEST(DecimalValue, RandomSixByteFields) {
  const char kAlphabet[] = {'0', '1', '5', '9', ' ', '\t', '+', '-', 'a', '\0', '\r', '/', '\xff'};
  std::mt19937 rng(3);
  for (int run = 0; run < 200000; ++run) {
    char field[6];
    for (char& c : field) c = kAlphabet[rng() % sizeof kAlphabet];
    std::string_view text(field, 6);
    ASSERT_EQ(reference_decimal(text), decimal_value(text))
        << ::testing::PrintToString(std::string(text));
  }
}

TEST(DecimalValue, DateThresholdAt800000) {
  EXPECT_EQ(20791231u, date_from_yymmdd(791231));
  EXPECT_EQ(19800101u, date_from_yymmdd(800101));
  EXPECT_EQ(19800000u, date_from_yymmdd(800000));
  EXPECT_EQ(20799999u, date_from_yymmdd(799999));
  EXPECT_EQ(19000000u - 1u, date_from_yymmdd(0xFFFFFFFFu));  // negative counts as 80 or above
  // More than six digits (a date field without its separators) count as 80 or above as well,
  // with the value kept modulo 2^32.
  EXPECT_EQ(20000000u, date_from_yymmdd(0));
  EXPECT_EQ(19000000u + 1234567u, date_from_yymmdd(1234567));
  EXPECT_EQ(19000000u + 4000000000u, date_from_yymmdd(4000000000u));
  EXPECT_EQ(19000000u - 50101u, date_from_yymmdd(0u - 50101u));
}

// The same century rule for a year alone, as a date argument's first two characters give it.
TEST(DecimalValue, YearThresholdAt80) {
  EXPECT_EQ(2000u, year_from_yy(0));
  EXPECT_EQ(2079u, year_from_yy(79));
  EXPECT_EQ(1980u, year_from_yy(80));
  EXPECT_EQ(1999u, year_from_yy(99));
  EXPECT_EQ(1895u, year_from_yy(0u - 5u));
}

// The digits from a position up to the first other byte, and where they end.
TEST(LeadingDigits, ReadsFromThePositionToTheFirstOtherByte) {
  struct digits_case {
    std::string_view text;
    size_t from;
    uint32_t value;
    size_t end;
  } cases[] = {
      {"", 0, 0, 0},
      {"x", 0, 0, 0},
      {"12", 2, 0, 2},
      {"%3d", 1, 3, 2},
      {"%.12f", 2, 12, 4},
      {"0042", 0, 42, 4},
      {" 7", 0, 0, 0},  // no blank skipped
      {"-7", 0, 0, 0},  // no sign taken
      {"9/", 0, 9, 1},  // '/' is the byte below '0'
      {"9:", 0, 9, 1},  // ':' the byte above '9'
      {std::string_view("5\0006", 3), 0, 5, 1},
      {"\xB0"
       "1",
       0, 0, 0},  // a byte whose low bits are a digit's
      {"4294967295", 0, 4294967295u, 10},
      {"4294967296", 0, 0, 10},
      {"99999999999", 0, 1215752191u, 11},
  };
  for (const digits_case& c : cases) {
    size_t i = c.from;
    EXPECT_EQ(c.value, leading_digits(c.text, i)) << ::testing::PrintToString(std::string(c.text));
    EXPECT_EQ(c.end, i) << ::testing::PrintToString(std::string(c.text));
  }
}

// The digits written for a value, and no byte past them.
TEST(DecimalDigits, WritesTheDigitsAndNothingElse) {
  struct digits_case {
    uint64_t value;
    std::string_view digits;
  } cases[] = {
      {0, "0"},
      {7, "7"},
      {10, "10"},
      {255, "255"},
      {1000, "1000"},
      {4294967295u, "4294967295"},
      {4294967296u, "4294967296"},
      {4836251748u, "4836251748"},
      {10000000000000000000u, "10000000000000000000"},
      {UINT64_MAX, "18446744073709551615"},
  };
  for (const digits_case& c : cases) {
    char out[kMaxDecimalDigits + 1];
    std::memset(out, '#', sizeof out);
    size_t n = decimal_digits(c.value, out);
    EXPECT_EQ(c.digits, std::string_view(out, n)) << c.value;
    EXPECT_EQ(std::string(sizeof out - n, '#'), std::string(out + n, sizeof out - n)) << c.value;
  }
}

}  // namespace
}  // namespace zepra
