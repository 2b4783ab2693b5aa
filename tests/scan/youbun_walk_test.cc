// The youbun walk over the window bitmaps' bitmaps against a walk that tests every position, at
// every vector level: the same occurrences and line ends, a stop at every frame end and at no
// other line end, plain body lines passed, strings that begin with a LF or end with a CR,
// strings and line ends at every offset of a bitmap word and of a chunk.
#include "scan/youbun_walk.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "scan/body_line_rules.h"
#include "scan/window_bitmaps.h"
#include "support/store_builder.h"
#include "support/vector_levels.h"

namespace zepra {
namespace {

constexpr size_t kYoubunWindow = 20;

struct setup {
  std::vector<std::string> table;
  std::vector<std::string> prefixes;
  std::string text;
  bool every_line_end;  // with an empty prefix too, which makes every line end a frame end
};

int reference_first(const std::vector<std::string>& table, const std::string& text, size_t at) {
  for (size_t k = 0; k < table.size(); ++k) {
    const std::string& s = table[k];
    if (!s.empty() && at + s.size() <= text.size() && text.compare(at, s.size(), s) == 0) {
      return static_cast<int>(k);
    }
  }
  return -1;
}

// Walks `s.text` from `from` on, taking what `walk` gives and checking each answer against
// the reference walk, until the walk stops at `limit`.
void expect_walk(const setup& s, const youbun_walk& walk, size_t from) {
  auto store = std::make_unique<testing::test_store>();
  std::vector<std::string> prefixes = s.prefixes;
  if (s.every_line_end) prefixes.push_back("");
  testing::set_inyou(*store, prefixes);
  body_line_rules rules(*store);
  const std::string& text = s.text;
  const size_t n = text.size();
  ASSERT_GE(n, kYoubunWindow);
  const size_t limit = n - kYoubunWindow + 1;
  auto frame_end = [&](size_t c) {
    return c + 2 + kLineStartReach > n ||
           rules.needs_tests(reinterpret_cast<const unsigned char*>(text.data()) + c + 2);
  };
  window_bitmaps bitmaps(walk.filter(), rules);
  bitmaps.attach(0, reinterpret_cast<const unsigned char*>(text.data()), n);
  size_t at = from;  // the reference walk's position
  while (at < limit) {
    uint64_t found = 0;
    youbun_walk::walk_end end = walk.walk(bitmaps, at, limit, found);
    // The reference from `at`, up to where the walk stopped.
    uint64_t expected = 0;
    bool stopped = false;
    while (at < limit) {
      int k = reference_first(s.table, text, at);
      if (k >= 0) {
        ++expected;
        at += s.table[static_cast<size_t>(k)].size();
        continue;
      }
      if (text[at] == '\r' && text[at + 1] == '\n') {
        if (end.line_ended && end.at == at) {
          ASSERT_TRUE(frame_end(at)) << "a stop at a plain line end at " << at;
          stopped = true;
          break;
        }
        ASSERT_FALSE(frame_end(at)) << "the walk went past a frame end at " << at;
        ASSERT_FALSE(s.every_line_end) << "a frame end that is not one at " << at;
        at += 2;
        continue;
      }
      ++at;
    }
    ASSERT_EQ(expected, found) << "up to " << at;
    if (!stopped) {
      ASSERT_FALSE(end.line_ended) << "a stop at " << end.at << " that the reference never met";
      ASSERT_EQ(at, end.at);
      return;
    }
    at += 2;
  }
}

std::vector<std::string_view> views_of(const std::vector<std::string>& table) {
  return std::vector<std::string_view>(table.begin(), table.end());
}

void expect_youbun_walk(const setup& s, size_t from = 0) {
  std::vector<std::string_view> views = views_of(s.table);
  auto matcher = std::make_unique<youbun_matcher>(views);
  expect_walk(s, *std::make_unique<youbun_walk>(views, *matcher), from);
}

const std::vector<std::string> kTable = {"abc", "ab", "b\r", "\x82\xa0", "aa", "\nx"};
const std::vector<std::string> kPrefixes = {">"};

TEST(YoubunWalk, StringsLineEndsAndLineStartsAtEveryOffset) {
  testing::for_each_vector_level([&] {
    for (size_t offset = 0; offset < 1100; offset += offset < 140 ? 1 : 37) {
      std::string body = std::string(offset, '.') + "ab\r\n" + std::string(offset % 70, 'x') +
                         "abc\x82\xa0"
                         "aaaa\r\n> ab\r\nMx\r\n*y ab\r\nabcd: e\r\n\nxab\r\n" +
                         std::string(offset, 'y') + "b\r\n" + std::string(130, 'z') + "\r\n";
      for (bool every_line_end : {false, true}) {
        SCOPED_TRACE(::testing::Message() << "offset " << offset << ", every " << every_line_end);
        expect_youbun_walk({kTable, kPrefixes, body + body, every_line_end});
      }
    }
  });
}

TEST(YoubunWalk, PlainLinesArePassedAndLinesNearTheEndStop) {
  // Many short plain lines, then the last lines of the window, each of which must stop.
  std::string text;
  for (int i = 0; i < 300; ++i) text += i % 7 == 0 ? "ab abc\r\n" : "plain\r\n";
  text += "end\r\nlast\r\nline\r\n" + std::string(kYoubunWindow, 'q');
  testing::for_each_vector_level([&] {
    expect_youbun_walk({kTable, kPrefixes, text, false});
    expect_youbun_walk({kTable, {}, text, false}, 5);
  });
}

TEST(YoubunWalk, RandomTextsAndTables) {
  std::mt19937 rng(21);
  static const char* const kPieces[] = {"a", "b",  "ab",   "\r\n", "\r", "\n",     ">",       "M",
                                        "*", ": ", "\x82", "\xa0", "x",  "abcd: ", "\r\n\r\n"};
  testing::for_each_vector_level([&] {
    for (int round = 0; round < 300; ++round) {
      std::vector<std::string> table;
      int count = round % 5 == 0 ? 40 : 1 + static_cast<int>(rng() % 6);
      for (int k = 0; k < count; ++k) {
        std::string s;
        int length = 1 + static_cast<int>(rng() % 5);
        while (static_cast<int>(s.size()) < length) s += kPieces[rng() % std::size(kPieces)];
        s.resize(static_cast<size_t>(length));
        table.push_back(s);
      }
      std::string text;
      size_t size = kYoubunWindow + rng() % 700;
      while (text.size() < size) text += kPieces[rng() % std::size(kPieces)];
      SCOPED_TRACE(::testing::Message() << "round " << round);
      expect_youbun_walk({table, {">", "ab"}, text, round % 2 != 0});
    }
  });
}

}  // namespace
}  // namespace zepra
