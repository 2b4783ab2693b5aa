// The memo of line-end searches against searches made afresh: on random texts with long lines,
// every answer the memo gives is the next CR LF after the position, and the rules of what it
// keeps: short searches are not kept, a search that ends at a kept line end from further back
// widens its entry, and the entry just used is not the next one replaced.
#include "reader/line_end_memo.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace zepra {
namespace {

// Just after the LF of the first CR LF at or after `at`, or the text's size.
uint64_t fresh_search(const std::string& text, uint64_t at) {
  size_t cr = text.find("\r\n", at);
  return cr == std::string::npos ? text.size() : cr + 2;
}

TEST(LineEndMemo, EveryAnswerIsTheOneAFreshSearchGives) {
  std::mt19937_64 rng(7);
  for (int round = 0; round < 200; ++round) {
    std::string text;
    while (text.size() < 4000) {
      text += std::string(rng() % (round % 2 == 0 ? 600 : 90), 'x');
      text += rng() % 5 == 0 ? "\r" : "\r\n";  // now and then a lone CR inside a line
    }
    line_end_memo memo;
    int recalled = 0;
    for (int step = 0; step < 400; ++step) {
      uint64_t at = rng() % text.size();
      uint64_t to = 0;
      uint64_t want = fresh_search(text, at);
      if (recall_line_end(memo, at, to)) {
        ASSERT_EQ(want, to) << "round " << round << ", at " << at;
        ++recalled;
      }
      // Only a search that found a line end is remembered, as skip_to_line_end does.
      if (want <= text.size() && text.compare(want - 2, 2, "\r\n") == 0) {
        remember_line_end(memo, at, want);
      }
    }
    if (round % 2 == 0) {
      EXPECT_GT(recalled, 0) << "long lines are remembered";
    }
  }
}

TEST(LineEndMemo, WhatItKeeps) {
  line_end_memo memo;
  uint64_t to = 0;
  remember_line_end(memo, 100, 100 + kMinRemembered - 1);  // too short to keep
  EXPECT_FALSE(recall_line_end(memo, 100, to));
  remember_line_end(memo, 1000, 2000);
  EXPECT_TRUE(recall_line_end(memo, 1998, to));
  EXPECT_EQ(2000u, to);
  EXPECT_FALSE(recall_line_end(memo, 1999, to));  // on the LF: past the CR
  EXPECT_FALSE(recall_line_end(memo, 999, to));
  remember_line_end(memo, 500, 2000);  // the same line end from further back
  EXPECT_TRUE(recall_line_end(memo, 600, to));
  EXPECT_EQ(2000u, to);
  // Three more entries fill the memo; the next goes over the oldest unless it was just used.
  remember_line_end(memo, 3000, 4000);
  remember_line_end(memo, 5000, 6000);
  remember_line_end(memo, 7000, 8000);
  EXPECT_TRUE(recall_line_end(memo, 700, to));  // the first entry, used now
  remember_line_end(memo, 9000, 10000);
  EXPECT_TRUE(recall_line_end(memo, 700, to));
  EXPECT_FALSE(recall_line_end(memo, 3500, to));  // the entry replaced instead
  EXPECT_TRUE(recall_line_end(memo, 9500, to));
}

}  // namespace
}  // namespace zepra
