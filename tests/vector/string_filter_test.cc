// The string filter at every vector level against a brute-force reference: no occurrence is
// ever left out of the candidates, a candidate is exactly a position that the nibble tables and
// the exact first bytes allow, and every level gives the candidates of the scalar kernel, for
// strings of 1 to 18 bytes, overlapping ones, 256 strings, CP932 bytes, strings at every offset
// of a block and at the range end.
#include "vector/string_filter.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "support/overlapping_strings.h"
#include "support/string_filter_probe.h"
#include "support/vector_levels.h"

namespace zepra {
namespace {

class StringFilter : public testing::at_each_level {};
ZEPRA_AT_EACH_VECTOR_LEVEL(StringFilter);

std::vector<uint64_t> candidates_of(const string_filter& filter, const unsigned char* p, size_t n) {
  std::vector<uint64_t> bits((n + 63) / 64 + 1, 0x5a5a5a5a5a5a5a5a);
  filter.candidates(p, n, bits.data());
  EXPECT_EQ(0x5a5a5a5a5a5a5a5au, bits.back()) << "wrote past the bitmap";
  bits.pop_back();
  return bits;
}

// Checks the filter of `table` on `text` (held in a heap block of exactly its size, so that a
// read past its end is a fault under AddressSanitizer) at the forced level, against the
// reference and the scalar kernel.
void check_candidates(const string_filter& filter, const std::vector<std::string>& table,
                      const std::string& text, int prefix) {
  const string_filter_probe probe(filter);
  size_t n = text.size();
  auto held = std::make_unique<unsigned char[]>(n == 0 ? 1 : n);
  std::copy(text.begin(), text.end(), held.get());
  const unsigned char* p = held.get();
  std::vector<uint64_t> bits = candidates_of(filter, p, n);
  std::vector<uint64_t> scalar;
  testing::with_scalar_level([&] { scalar = candidates_of(filter, p, n); });
  EXPECT_EQ(scalar, bits) << "prefix " << prefix << ", text of " << n;
  for (size_t i = 0; i < n; ++i) {
    bool candidate = (bits[i / 64] >> (i % 64)) & 1;
    EXPECT_EQ(candidate,
              probe.buckets_at(p + i, n - i) != 0 && probe.first_bytes_allow(p + i, n - i))
        << i;
    for (size_t k = 0; k < table.size() && k < string_filter::kMaxStrings; ++k) {
      const std::string& s = table[k];
      if (s.empty() || s.size() > string_filter::kMaxLength || i + s.size() > n ||
          text.compare(i, s.size(), s) != 0) {
        continue;
      }
      ASSERT_TRUE(candidate) << "string " << k << " at " << i << ", prefix " << prefix;
      EXPECT_NE(0u, probe.buckets_at(p + i, n - i) & (1u << probe.bucket_of(static_cast<int>(k))));
    }
  }
  size_t words = (n + 63) / 64;
  if (n % 64 != 0) {
    EXPECT_EQ(0u, bits[words - 1] >> (n % 64)) << "a bit past the range";
  }
}

void expect_filter(const std::vector<std::string>& table, const std::string& text, int prefix) {
  std::vector<std::string_view> views(table.begin(), table.end());
  string_filter filter(views, prefix);
  check_candidates(filter, table, text, prefix);
}

void expect_filter_all_prefixes(const std::vector<std::string>& table, const std::string& text) {
  for (int prefix = string_filter::kChosenPrefix; prefix <= nibble_masks::kMaxPrefix; ++prefix)
    expect_filter(table, text, prefix);
}

TEST_P(StringFilter, OverlappingStringsInTableOrder) {
  for (const testing::strings_in_text& c : testing::overlapping_strings())
    expect_filter_all_prefixes(c.table, c.text);
}

TEST_P(StringFilter, StringsOfOneToEighteenBytesAtEveryOffsetOfABlockAndAtTheEnd) {
  const std::vector<std::string>& table = testing::strings_of_every_length();
  for (const std::string& s : table) {
    for (size_t n : {s.size(), size_t{63}, size_t{64}, size_t{65}, size_t{100}, size_t{130}}) {
      if (n < s.size()) continue;
      for (size_t at = 0; at + s.size() <= n; ++at) {
        std::string text(n, 'z');
        text.replace(at, s.size(), s);
        for (int prefix : {3, 4, 8}) expect_filter(table, text, prefix);
      }
      // Cut short by the range end: the string's first bytes only.
      std::string cut(n - 1, 'z');
      cut += s[0];
      for (int prefix : {3, 4, 8}) expect_filter(table, cut, prefix);
    }
  }
}

TEST_P(StringFilter, OneByteStringsAreCandidatesOnTheirByteAlone) {
  const std::vector<std::string> table = {"\x81", "abc", "x"};
  for (const std::string& text : {std::string("\x81\x40xxab"), std::string("x"),
                                  std::string("\x81"), std::string(70, 'x') + "\x81"}) {
    expect_filter_all_prefixes(table, text);
  }
}

// A table of `count` strings from a small alphabet of CP932 and ASCII bytes, so that many share
// their first bytes, and a text where they occur often.
std::vector<std::string> random_table(std::mt19937_64& rng, size_t count) {
  static const unsigned char alphabet[] = {0x82, 0xC5, 0xB7, 0x81, 0x40, 'a', 'b', '(', '^', ')'};
  std::vector<std::string> table;
  for (size_t k = 0; k < count; ++k) {
    size_t length = 1 + rng() % (k % 4 == 0 ? 18 : 4);
    std::string s;
    for (size_t i = 0; i < length; ++i) s += static_cast<char>(alphabet[rng() % 10]);
    table.push_back(s);
  }
  return table;
}

std::string random_text(std::mt19937_64& rng, const std::vector<std::string>& table, size_t n) {
  std::string text;
  while (text.size() < n) {
    unsigned r = rng() % 4;
    if (r == 0) {
      text += table[rng() % table.size()];
    } else if (r == 1) {
      text += "\r\n";
    } else {
      text += static_cast<char>(rng());
    }
  }
  text.resize(n);
  return text;
}

TEST_P(StringFilter, RandomTablesAndTexts) {
  std::mt19937_64 rng(256);
  for (int round = 0; round < 60; ++round) {
    std::vector<std::string> table = random_table(rng, 1 + rng() % 24);
    expect_filter(table, random_text(rng, table, rng() % 300),
                  round % (nibble_masks::kMaxPrefix + 1));
  }
}

TEST_P(StringFilter, TwoHundredFiftySixStrings) {
  std::mt19937_64 rng(512);
  for (int round = 0; round < 6; ++round) {
    std::vector<std::string> table = random_table(rng, 256);
    expect_filter(table, random_text(rng, table, 700), round % (nibble_masks::kMaxPrefix + 1));
  }
  // Strings of any bytes, most of four bytes or more and none of one (which would open half of
  // the short strings' hashed bits), so that every bit of the hashed first bytes is reached.
  for (int round = 0; round < 4; ++round) {
    std::vector<std::string> any_bytes;
    for (int k = 0; k < 256; ++k) {
      std::string s(k % 8 == 0 ? 2 + rng() % 2 : 4 + rng() % 15, '\0');
      for (char& c : s) c = static_cast<char>(rng());
      any_bytes.push_back(s);
    }
    expect_filter(any_bytes, random_text(rng, any_bytes, 4000), string_filter::kChosenPrefix);
  }
  // More than 256: the rest is left out.
  std::vector<std::string> table(300, "zz");
  table[299] = "q";
  expect_filter(table, "zzq", 2);
  std::vector<std::string_view> views(table.begin(), table.end());
  string_filter filter(views);
  const string_filter_probe probe(filter);
  EXPECT_EQ(256, probe.string_count());
  const unsigned char q[] = {'q', 'q', 'q', 'q'};
  EXPECT_EQ(0u, probe.buckets_at(q, 4));
}

// CP932 text of kana and kanji from `words`, with a string of `table` after about one word in
// `every`.
std::string cp932_text(std::mt19937_64& rng, const std::vector<std::string>& words,
                       const std::vector<std::string>& table, unsigned every, size_t n) {
  std::string text;
  while (text.size() < n) {
    text += words[rng() % words.size()];
    if (rng() % every == 0) text += table[rng() % table.size()];
    if (rng() % 16 == 0) text += "\r\n";
  }
  text.resize(n);
  return text;
}

TEST_P(StringFilter, ASmallTableKeepsThePrefixItsSampleFavours) {
  const std::vector<std::string> words = {"\x82\xC5\x82\xB7",
                                          "\x82\xDC\x82\xB7",
                                          "\x82\xCC",
                                          "\x82\xAA",
                                          "\x82\xF0",
                                          "\x8E\x84",
                                          "\x93\xFA\x96\x7B",
                                          "\x8D\xA1\x93\xFA",
                                          "\x81\x42",
                                          "\x81\x41",
                                          "\x83\x65\x83\x58\x83\x67",
                                          "\x82\xC8\x82\xCC",
                                          "\x82\xE6",
                                          "\x82\xCB"};
  struct case_ {
    std::vector<std::string> table;
    int chosen;  // the prefix kept after the sample; 0: no choice
  } cases[] = {
      // Faces and marks, rare in the text: a few bytes tell them from it.
      {{"(^^)", "m(_ _)m", "(;_;)", "orz", "\x81\x9A\x81\x9A", "(\x81\x4F\x81\x5B\x81\x4F)"}, 2},
      // Strings that begin like the text's frequent words need all their bytes.
      {{"\x82\xC5\x82\xB7\x82\xA3", "\x82\xDC\x82\xB7\x82\xC1", "\x82\xC8\x82\xCC\x82\xBE"}, 6},
      // One-byte strings: one byte is all there is to look at.
      {{"w", "!"}, 0},
  };
  std::mt19937_64 rng(28);
  for (const case_& c : cases) {
    std::vector<std::string_view> views(c.table.begin(), c.table.end());
    string_filter filter(views);
    const string_filter_probe probe(filter);
    const std::string sample =
        cp932_text(rng, words, c.table, 200, string_filter::kSamplePositions);
    const auto* p = reinterpret_cast<const unsigned char*>(sample.data());
    constexpr size_t kCall = 4096;
    for (size_t at = 0; at < sample.size(); at += kCall) {
      EXPECT_EQ(0, probe.chosen_prefix()) << "chosen before the sample's end, at " << at;
      std::vector<uint64_t> bits = candidates_of(filter, p + at, kCall);
      // While sampling, the candidates are those of the prefix the table plans.
      if (at == 0) {
        std::vector<uint64_t> planned =
            candidates_of(string_filter(views, probe.prefix_bytes()), p + at, kCall);
        EXPECT_EQ(planned, bits) << c.table[0];
      }
    }
    EXPECT_EQ(c.chosen, probe.chosen_prefix()) << c.table[0];
    // With the prefix kept, every occurrence is still a candidate, at every level alike.
    std::string text = cp932_text(rng, words, c.table, 3, 6000);
    for (const std::string& s : c.table) text += "\x82" + s + s.substr(0, s.size() / 2);
    check_candidates(filter, c.table, text, c.chosen);
    EXPECT_EQ(c.chosen, probe.chosen_prefix()) << "the choice is kept";
  }
}

TEST(StringFilterSets, ChosenFromTheTable) {
  std::vector<std::string> mixed(10, "ab");
  for (int i = 0; i < 10; ++i) {
    mixed.emplace_back("abc");
    mixed.back().push_back(static_cast<char>('0' + i));
  }
  struct case_ {
    std::vector<std::string> table;
    std::vector<int> prefixes;  // of each set
    bool first_bytes;
  } cases[] = {
      {{"ab", "abc"}, {3}, false},                                    // as long as the longest
      {{"\x82\xC5\x82\xB7\x82\xA3", "(^^)", "m(_ _)m"}, {6}, false},  // up to 6 bytes
      {std::vector<std::string>(17, "(^_^;)"), {8}, true},            // shared buckets: 8
      {std::vector<std::string>(20, "ab"), {2}, true},                // short strings alone
      {mixed, {2, 4, 4}, true},  // short strings apart from the others
  };
  for (const case_& c : cases) {
    std::vector<std::string_view> views(c.table.begin(), c.table.end());
    string_filter filter(views);
    const string_filter_probe probe(filter);
    ASSERT_EQ(static_cast<int>(c.prefixes.size()), probe.set_count()) << c.table[0];
    for (int s = 0; s < probe.set_count(); ++s) {
      EXPECT_EQ(c.prefixes[static_cast<size_t>(s)], probe.prefix_bytes(s)) << c.table[0];
    }
    EXPECT_EQ(c.first_bytes, probe.keeps_first_bytes()) << c.table[0];
  }
  // A filter made for a given prefix has one set of it.
  std::vector<std::string_view> views(mixed.begin(), mixed.end());
  string_filter five(views, 5);
  const string_filter_probe five_probe(five);
  EXPECT_EQ(1, five_probe.set_count());
  EXPECT_EQ(5, five_probe.prefix_bytes());
}

TEST_P(StringFilter, SetsApartForShortAndLongStrings) {
  std::vector<std::string> table;
  for (int i = 0; i < 12; ++i) {
    table.emplace_back(1, static_cast<char>(0x81 + i));
    table.back().push_back('\x40');
  }
  for (int i = 0; i < 30; ++i) {
    table.emplace_back(1, '\x82');
    table.back().push_back(static_cast<char>(0xA0 + i));
    table.back().append("xy");
  }
  table.emplace_back(1, '!');
  std::string text;
  for (const std::string& s : table) {
    text.append(s);
    text.append("\x82\xa0");
    text.push_back(s[0]);
    text.append("zz");
  }
  expect_filter(table, text, string_filter::kChosenPrefix);
}

TEST(StringFilterBuckets, LikeStringsShareABucketAndEveryBucketIsInRange) {
  std::vector<std::string_view> table = {
      "\x82\xC5\x82\xB7", "\x82\xC5\x82\xB5", "x", "ab", "(^^)", "(^_^)"};
  string_filter filter(table, 3);
  const string_filter_probe probe(filter);
  EXPECT_EQ(probe.bucket_of(0), probe.bucket_of(1));  // same first three bytes
  // With room, strings whose first bytes differ get buckets of their own.
  for (int a = 1; a < 6; ++a) {
    for (int b = a + 1; b < 6; ++b) EXPECT_NE(probe.bucket_of(a), probe.bucket_of(b)) << a << b;
  }
  // 40 strings of 20 first bytes each: the buckets are shared, strings with the same first
  // bytes still share one.
  std::vector<std::string> many;
  for (int i = 0; i < 40; ++i)
    many.push_back(std::string(1, static_cast<char>('a' + i % 20)) + "zz");
  std::vector<std::string_view> views(many.begin(), many.end());
  string_filter shared(views, 3);
  const string_filter_probe shared_probe(shared);
  for (int k = 0; k < 40; ++k) {
    EXPECT_LT(shared_probe.bucket_of(k), string_filter::kBucketsPerSet);
    EXPECT_EQ(shared_probe.bucket_of(k % 20), shared_probe.bucket_of(k));
  }
}

}  // namespace
}  // namespace zepra
