// The line-end search in a window: the first CR LF at or after the start, within the limit.
#include "reader/line_end_search.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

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

}  // namespace
}  // namespace zepra
