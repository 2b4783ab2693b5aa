// The formatter.
#include "text/text_format.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "support/format_text.h"

namespace zepra {
namespace {

using testing::format_text;

TEST(TextFormat, ConversionsAndLineEnds) {
  using namespace std::string_view_literals;
  EXPECT_EQ("a\r\nb\r\n\r\n", format_text("a\nb\n\n"));
  EXPECT_EQ("[  7][-25536][65535][4294967295]",
            format_text("[%3d][%2d][%d][%4ld]",
                        {7, int16_t{-25536}, uint16_t{65535}, uint32_t{4294967295u}}));
  EXPECT_EQ("[18446744073709551615][4836251748]",
            format_text("[%4ld][%7ld]", {UINT64_MAX, uint64_t{4836251748u}}));
  EXPECT_EQ("[1000]", format_text("[%3d]", {1000}));             // a wider value widens the field
  EXPECT_EQ("x\ny\rz\r\n", format_text("%s\n", {"x\ny\rz"sv}));  // arguments keep their bytes
  EXPECT_EQ(std::string("a\0b|", 4), format_text("%s|", {std::string_view("a\0b", 3)}));
  EXPECT_EQ("  ab", format_text("%4s", {"ab"sv}));
  EXPECT_EQ("100%", format_text("100%%"));
}

TEST(TextFormat, RawKeepsLineFeeds) {
  std::string out;
  append_raw(out, "\r%d\r\n", {12u});
  EXPECT_EQ("\r12\r\n", out);
}

TEST(TextFormat, RatiosRoundHalfUpOnTheExactQuotient) {
  struct {
    uint64_t n, d;
    const char* format;
    const char* expected;
  } cases[] = {
      {1, 16, "%6.3f", " 0.063"},  // 0.0625: printf would give 0.062
      {9, 4, "%6.1f", "   2.3"},   // 2.25: printf would give 2.2
      {2, 3, "%6.3f", " 0.667"},
      {1, 3, "%6.3f", " 0.333"},
      {0, 5, "%6.3f", " 0.000"},
      {0, 0, "%6.3f", " 0.000"},  // no counted message
      {0, 0, "%6.1f", "   0.0"},
      {5, 1, "%6.1f", "   5.0"},
      {1, 2000, "%6.3f", " 0.001"},  // 0.0005 rounds up
      {1, 2001, "%6.3f", " 0.000"},
      {4294967295u, 1, "%6.1f", "4294967295.0"},
      {4294967295u, 7, "%6.3f", "613566756.429"},
      // 64-bit counts: the 6 GiB log of mode b, and quotients near the top of the range.
      {4836251748u, 8121152u, "%6.1f", " 595.5"},
      {UINT64_MAX, 1, "%6.1f", "18446744073709551615.0"},
      {UINT64_MAX, 3, "%6.3f", "6148914691236517205.000"},
      {UINT64_MAX, UINT64_MAX - 1, "%6.3f", " 1.000"},
      {UINT64_MAX - 1, UINT64_MAX, "%6.3f", " 1.000"},
      {UINT64_MAX / 2, UINT64_MAX, "%6.3f", " 0.500"},  // just below one half, rounds up
      {1, UINT64_MAX, "%6.3f", " 0.000"},
      {uint64_t{1} << 63, 3, "%6.1f", "3074457345618258602.7"},
      {999, 1000, "%6.2f", "  1.00"},  // the rounding carries into the whole part
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.expected, format_text(c.format, {ratio{c.n, c.d}})) << c.n << "/" << c.d;
  }
}

TEST(TextFormat, EveryConversionTakesAnArgumentOfItsType) {
  using namespace std::string_view_literals;
  // Integers of every width and signedness, for %d and %u alike.
  EXPECT_EQ("[-1][255][-1][7]",
            format_text("[%d][%u][%ld][%lu]", {int8_t{-1}, uint8_t{255}, int64_t{-1}, 7ull}));
  EXPECT_EQ("[ab][  0.5]", format_text("[%s][%5.1f]", {"ab"sv, ratio{1, 2}}));
}

// A format and its arguments that do not agree stop the program instead of writing a wrong text.
TEST(TextFormatDeathTest, AFormatAndArgumentsThatDoNotAgreeAbort) {
  using namespace std::string_view_literals;
  struct misuse_case {
    const char* name;
    void (*format)();
  };
  // One case a line: clang-format would break every lambda that holds a braced list.
  // clang-format off
  const misuse_case cases[] = {
      {"%s given an integer", [] { format_text("%s", {7}); }},
      {"%s given a ratio", [] { format_text("%4s", {ratio{1, 2}}); }},
      {"%d given a byte string", [] { format_text("%3d", {"7"sv}); }},
      {"%ld given a ratio", [] { format_text("%ld", {ratio{1, 2}}); }},
      {"%u given a byte string, raw", [] { std::string out; append_raw(out, "%u", {"7"sv}); }},
      {"%f given an integer", [] { format_text("%6.3f", {1u}); }},
      {"%f given a byte string", [] { format_text("%6.1f", {"1"sv}); }},
      {"a conversion without an argument", [] { format_text("%s %s", {"a"sv}); }},
      {"an argument without a conversion", [] { format_text("%d", {1, 2}); }},
      {"an argument to a text without conversions", [] { format_text("ab", {1}); }},
      {"an unknown conversion", [] { format_text("%x", {1}); }},
  };
  // clang-format on
  for (const misuse_case& c : cases) EXPECT_DEATH(c.format(), "") << c.name;
}

}  // namespace
}  // namespace zepra
