// Sizes on the benchmark programs' command lines.
#include "byte_size.h"

#include <gtest/gtest.h>

namespace zepra::bench {
namespace {

// Runs one table of texts through the parser, with nullopt marking a text it must refuse. Pairs of
// rows sit on each side of a limit: 18446744073709551615 fits and the next number does not, and
// 17179869184G is exactly 2 to the 64th.
TEST(ParseByteSize, NumbersWithBinarySuffixes) {
  struct {
    const char* text;
    // The shifted sizes are worked out as unsigned int and widened afterwards, so a row of 4G or
    // more needs a 64-bit literal.
    std::optional<uint64_t> size;
  } cases[] = {
      {"0", 0},
      {"16", 16},
      {"16K", 16384},
      {"16k", 16384},
      {"16M", 16u << 20},
      {"100M", 100u << 20},
      {"1G", 1u << 30},
      {"1g", 1u << 30},
      {"18446744073709551615", UINT64_MAX},
      {"", std::nullopt},
      {"M", std::nullopt},
      {"16MB", std::nullopt},
      {"1.5G", std::nullopt},
      {"-1", std::nullopt},
      {" 16", std::nullopt},
      {"16T", std::nullopt},
      {"18446744073709551616", std::nullopt},
      {"17179869184G", std::nullopt},
  };
  // The streamed text names the failing row.
  for (const auto& c : cases) EXPECT_EQ(c.size, parse_byte_size(c.text)) << c.text;
}

}  // namespace
}  // namespace zepra::bench
