// Report test support: CP932 expectations from readable text, and the posters of the layout
// fixtures.
#ifndef ZEPRA_TESTS_REPORT_REPORT_FIXTURES_H_
#define ZEPRA_TESTS_REPORT_REPORT_FIXTURES_H_

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/test_store.h"
#include "support/cp932_text.h"
#include "support/store_builder.h"

namespace zepra::testing {

// `utf8` encoded as CP932, each LF written as CR LF: the bytes the tool writes for that text.
inline std::string written(std::u8string_view utf8) { return crlf(cp932(utf8)); }

// The lines of `text` without their CR LF; a trailing piece without CR LF is a line too.
inline std::vector<std::string> lines_of(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string_view::npos; start = end + 2) {
    lines.emplace_back(text.substr(start, end - start));
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

// The posters of the layout fixtures: every one within the default limit.
inline void three_plain_posters(testing::test_store& s) {
  add_poster(s, {.id = "AB123456",
                 .handle = "Taro",
                 .writes = 12,
                 .responses = 3,
                 .sum_rank = 1,
                 .sum_mark = kNewEntry});
  add_poster(s, {.id = "CD000001",
                 .handle = "Hanako",
                 .writes = 5,
                 .responses = 5,
                 .sum_rank = 2,
                 .sum_mark = kRose});
  add_poster(s, {.id = "EF999999",
                 .handle = "Jiro",
                 .writes = 1,
                 .responses = 0,
                 .sum_rank = 3,
                 .sum_mark = kFellFar});
}

inline void three_youbun_posters(testing::test_store& s) {
  tally_as(s, run_command::youbun);
  add_poster(s, {.id = "AB123456",
                 .handle = "Taro",
                 .writes = 12,
                 .responses = 4,
                 .sum_rank = 1,
                 .sum_mark = kNewEntry,
                 .youbun = 1,
                 .youbun_rank = 2,
                 .youbun_mark = kSame});
  add_poster(s, {.id = "CD000001",
                 .handle = "Hanako",
                 .writes = 2,
                 .responses = 1,
                 .sum_rank = 2,
                 .sum_mark = kFell,
                 .youbun = 2,
                 .youbun_rank = 1,
                 .youbun_mark = kRoseFar});
  add_poster(s, {.id = "EF999999",
                 .handle = "Jiro",
                 .writes = 1,
                 .responses = 0,
                 .sum_rank = 3,
                 .sum_mark = kSame,
                 .youbun = 0,
                 .youbun_rank = 3,
                 .youbun_mark = kNewEntry});
}

inline void two_bytes_posters(testing::test_store& s) {
  tally_as(s, run_command::bytes);
  add_poster(s, {.id = "AB123456",
                 .handle = "Taro",
                 .writes = 3,
                 .responses = 1,
                 .sum_rank = 1,
                 .sum_mark = kNewEntry,
                 .bytes = 9,
                 .bytes_rank = 2,
                 .bytes_mark = kRose});
  add_poster(s, {.id = "CD000001",
                 .handle = "Hanako",
                 .writes = 1,
                 .responses = 0,
                 .sum_rank = 2,
                 .sum_mark = kRoseFar,
                 .bytes = 1234,
                 .bytes_rank = 1,
                 .bytes_mark = kFell});
}

}  // namespace zepra::testing

#endif  // ZEPRA_TESTS_REPORT_REPORT_FIXTURES_H_
