// The window bitmaps against references computed position by position: the line ends, the frame
// ends (line starts that need the frame's tests, and those too near the window's end), the
// candidates of the filter, across bitmap words and chunks, and what a later attach keeps.
#include "scan/window_bitmaps.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "support/store_builder.h"
#include "support/vector_levels.h"

namespace zepra {
namespace {

struct reference_bitmaps {
  std::vector<uint64_t> line_ends, frame_ends, candidates;
};

reference_bitmaps reference(const std::string& text, const body_line_rules& rules,
                            const string_filter* filter) {
  const size_t n = text.size();
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  reference_bitmaps r;
  r.line_ends.assign((n + 63) / 64, 0);
  r.frame_ends.assign((n + 63) / 64, 0);
  r.candidates.assign((n + 63) / 64, 0);
  std::vector<uint64_t> filtered((n + 63) / 64);
  if (filter != nullptr) filter->candidates(p, n, filtered.data());
  for (size_t i = 0; i < n; ++i) {
    uint64_t bit = uint64_t{1} << (i % 64);
    if (i + 1 < n && p[i] == '\r' && p[i + 1] == '\n') {
      r.line_ends[i / 64] |= bit;
      bool near = i + 2 + kLineStartReach > n;
      if (near || rules.needs_tests(p + i + 2)) r.frame_ends[i / 64] |= bit;
    }
    r.candidates[i / 64] |= filtered[i / 64] & bit;
  }
  return r;
}

// With the rules of `prefixes`, and with those of `prefixes` and an empty prefix, which makes
// every line end a frame end.
void expect_bitmaps(const std::string& text, const std::vector<std::string>& prefixes,
                    const std::vector<std::string>& strings) {
  std::vector<std::string_view> views(strings.begin(), strings.end());
  auto filter = std::make_unique<string_filter>(views);
  for (bool every_line_end : {false, true}) {
    auto store = std::make_unique<testing::test_store>();
    std::vector<std::string> with_empty = prefixes;
    with_empty.push_back("");
    testing::set_inyou(*store, every_line_end ? with_empty : prefixes);
    auto rules = std::make_unique<body_line_rules>(*store);
    for (bool with_filter : {true, false}) {
      const string_filter* f = with_filter ? filter.get() : nullptr;
      reference_bitmaps want = reference(text, *rules, f);
      if (every_line_end) {
        ASSERT_TRUE(want.frame_ends == want.line_ends);
      }
      window_bitmaps bitmaps(f, *rules);
      auto* p = reinterpret_cast<const unsigned char*>(text.data());
      ASSERT_EQ(0u, bitmaps.attach(1000, p, text.size()));
      // Words in an order that reloads chunks: forward, then back to the first.
      std::vector<size_t> order;
      for (size_t w = 0; w < want.line_ends.size(); ++w) order.push_back(w);
      if (!order.empty()) order.push_back(0);
      for (size_t w : order) {
        window_bitmaps::word m = bitmaps.bits_word(w);
        ASSERT_EQ(want.line_ends[w], m.line_ends) << "word " << w;
        ASSERT_EQ(want.frame_ends[w], m.frame_ends) << "word " << w << ", every " << every_line_end;
        ASSERT_EQ(want.candidates[w], m.candidates) << "word " << w;
      }
      for (size_t from = 0; from < text.size(); from += 7) {
        size_t next = text.find("\r\n", from);
        ASSERT_EQ(next == std::string::npos ? kNoLineEnd : next, bitmaps.next_line_end(from));
      }
    }
  }
}

TEST(WindowBitmaps, MarksAtEveryOffsetOfWordsAndChunks) {
  const std::vector<std::string> prefixes = {">", "\x81\x84"};
  const std::vector<std::string> strings = {"abc", "\x82\xa0", "b\r"};
  testing::for_each_vector_level([&] {
    for (size_t offset = 0; offset < 2200; offset += offset < 130 ? 1 : 61) {
      std::string text = std::string(offset, '.') + "abc\r\n> q\r\nMessag\r\n*x\r\nabcd: e\r\n" +
                         "\x81\x84z\r\n\x81\x40w\r\n" + std::string(offset % 90, 'y') + "\r\n" +
                         std::string(100, 'b') + "\r\nend\r\n";
      SCOPED_TRACE(::testing::Message() << "offset " << offset);
      expect_bitmaps(text, prefixes, strings);
    }
  });
}

TEST(WindowBitmaps, RandomLines) {
  std::mt19937 rng(33);
  static const char* const kPieces[] = {"\r\n", ">",    "M",  "*",  ": ", "abc",
                                        "\x81", "\x84", "\r", "\n", "x",  "     "};
  testing::for_each_vector_level([&] {
    for (int round = 0; round < 100; ++round) {
      std::string text;
      size_t size = rng() % 3000;
      while (text.size() < size) text += kPieces[rng() % std::size(kPieces)];
      expect_bitmaps(text, {">", "\x81\x84", ""}, {"abc", "x"});
      expect_bitmaps(text, {}, {"M", "\r\n"});
    }
  });
}

TEST(WindowBitmaps, AttachKeepsTheMarksOfTheSameWindowOnly) {
  std::string text = std::string(3000, 'a');
  for (size_t i = 100; i < text.size(); i += 100) text.replace(i, 2, "\r\n");
  auto* p = reinterpret_cast<const unsigned char*>(text.data());
  auto store = std::make_unique<testing::test_store>();
  body_line_rules rules(*store);
  window_bitmaps bitmaps(nullptr, rules);
  EXPECT_EQ(0u, bitmaps.attach(500, p, text.size()));
  EXPECT_EQ(p, bitmaps.bytes());
  // Further on in the same window: the same bitmaps, at the position's offset.
  EXPECT_EQ(1234u, bitmaps.attach(1734, p + 1234, text.size() - 1234));
  EXPECT_EQ(p, bitmaps.bytes());
  EXPECT_EQ(1300u, bitmaps.next_line_end(1234));
  // The same bytes for another stream position, or a window that ends elsewhere: afresh.
  EXPECT_EQ(0u, bitmaps.attach(1735, p + 1234, text.size() - 1234));
  EXPECT_EQ(p + 1234, bitmaps.bytes());
  EXPECT_EQ(0u, bitmaps.attach(1734, p + 1234, 100));
  EXPECT_EQ(100u, bitmaps.size());
  EXPECT_EQ(66u, bitmaps.next_line_end(0));
}

// Each half of the same-window test alone: a position the bitmaps cover, whose bytes lie in
// another buffer or whose window ends elsewhere, starts the bitmaps afresh.
TEST(WindowBitmaps, APositionInRangeInAnotherWindowStartsAfresh) {
  std::string text = std::string(3000, 'a');
  for (size_t i = 100; i < text.size(); i += 100) text.replace(i, 2, "\r\n");
  std::string other = text;
  other.replace(1250, 2, "\r\n");  // a line end the first window does not have
  auto* p = reinterpret_cast<const unsigned char*>(text.data());
  auto* q = reinterpret_cast<const unsigned char*>(other.data());
  struct step {
    const unsigned char* bytes;  // the window's first byte, for stream position 500
    size_t size;
    uint64_t position;
    size_t offset;                // what attach returns
    const unsigned char* origin;  // bytes() after it
    size_t line_end;              // next_line_end(offset) - offset
  };
  const step steps[] = {
      {p, 3000, 500, 0, p, 100},
      {p, 3000, 1734, 1234, p, 66},     // the same window: kept
      {p, 100, 1734, 0, p + 1234, 66},  // the same bytes, a window ending elsewhere
      {p, 3000, 500, 0, p, 100},
      {q, 3000, 1734, 0, q + 1234, 16},  // the same end, another buffer
      {q, 3000, 1800, 66, q + 1234, 0},  // the same window again: kept
  };
  auto store = std::make_unique<testing::test_store>();
  body_line_rules rules(*store);
  window_bitmaps bitmaps(nullptr, rules);
  for (const step& s : steps) {
    SCOPED_TRACE(s.position);
    size_t from = static_cast<size_t>(s.position - 500);
    size_t n = s.size == 3000 ? 3000 - from : s.size;
    EXPECT_EQ(s.offset, bitmaps.attach(s.position, s.bytes + from, n));
    EXPECT_EQ(s.origin, bitmaps.bytes());
    EXPECT_EQ(s.offset + s.line_end, bitmaps.next_line_end(s.offset));
  }
}

}  // namespace
}  // namespace zepra
