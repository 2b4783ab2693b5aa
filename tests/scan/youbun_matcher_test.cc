// The exact youbun test against a brute-force walk of the table: the first string in table
// order at each position, for overlapping strings, strings of 1 to 18 bytes at every offset,
// families that share long first bytes, strings ending in CR, strings that cannot occur, 256
// random strings, and 256 strings of many first bytes that share slots.
#include "scan/youbun_matcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "support/overlapping_strings.h"

namespace zepra {
namespace {

// The first string of the table that occurs at text[at] (an empty one never does).
int reference_first(const std::vector<std::string>& table, const std::string& text, size_t at) {
  for (size_t k = 0; k < table.size() && k < kMaxYoubunStrings; ++k) {
    const std::string& s = table[k];
    if (!s.empty() && at + s.size() <= text.size() && text.compare(at, s.size(), s) == 0) {
      return static_cast<int>(k);
    }
  }
  return youbun_matcher::kNone;
}

// Checks every position of `text` that has kReadLength bytes after it (padding the text so that
// each of its positions does).
void expect_matches(const std::vector<std::string>& table, std::string text) {
  std::vector<std::string_view> views(table.begin(), table.end());
  youbun_matcher matcher(views);
  const size_t positions = text.size();
  text.append(youbun_matcher::kReadLength, '\x01');  // a byte no string of the cases holds
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  for (size_t i = 0; i < positions; ++i) {
    int expected = reference_first(table, text, i);
    ASSERT_EQ(expected, matcher.first_occurrence(p + i)) << "at " << i;
    if (expected != youbun_matcher::kNone) {
      EXPECT_EQ(table[static_cast<size_t>(expected)].size(), matcher.length(expected));
    }
  }
}

TEST(YoubunMatcher, OverlappingStringsInTableOrder) {
  for (const testing::strings_in_text& c : testing::overlapping_strings())
    expect_matches(c.table, c.text);
}

TEST(YoubunMatcher, StringsOfOneToEighteenBytesAtEveryOffset) {
  const std::vector<std::string>& table = testing::strings_of_every_length();
  for (const std::string& s : table) {
    for (size_t at = 0; at < 20; ++at) {
      std::string text(at, 'z');
      text += s;
      text += "zz";
      expect_matches(table, text);
      // The string with its last byte changed: a near miss.
      text[at + s.size() - 1] ^= 1;
      expect_matches(table, text);
    }
  }
}

TEST(YoubunMatcher, FamiliesThatShareLongFirstBytes) {
  std::vector<std::string> table;
  for (int i = 0; i < 39; ++i) {
    std::string face = "(^_^";
    face += std::to_string(i);
    face += ')';
    table.push_back(face);
  }
  table.push_back("(^_^)");
  table.push_back("\x82\x97\x82\x97\x82\x97");  // ｗｗｗ, ｗｗ, ｗ
  table.push_back("\x82\x97\x82\x97");
  table.push_back("\x82\x97");
  table.push_back("\x82\xC5\x82\xB7\x82\xCB");  // ですね, ですよ, でした
  table.push_back("\x82\xC5\x82\xB7\x82\xE6");
  table.push_back("\x82\xC5\x82\xB5\x82\xBD");
  std::string text =
      "(^_^3)(^_^38)(^_^)(^_^39)(^_^4(^_^0)\x82\x97\x82\x97\x82\x97\x82\x97\x82\x97"
      "\x82\xC5\x82\xB7\x82\xCB\x82\xC5\x82\xB7\x82\xC5\x82\xB5\x82\xBD";
  expect_matches(table, text);
}

TEST(YoubunMatcher, TwoHundredFiftySixRandomStringsWithSharedFirstBytes) {
  std::mt19937_64 rng(256);
  static const unsigned char alphabet[] = {0x82, 0xC5, 0xB7, 0x81, 0x40, 'a', 'b', '(', '^', ')'};
  for (int round = 0; round < 8; ++round) {
    std::vector<std::string> table;
    for (int k = 0; k < 256; ++k) {
      size_t length = 1 + rng() % (k % 4 == 0 ? 18 : 4);
      std::string s;
      for (size_t i = 0; i < length; ++i) s += static_cast<char>(alphabet[rng() % 10]);
      table.push_back(s);
    }
    std::string text;
    while (text.size() < 600) {
      if (rng() % 3 == 0) {
        text += table[rng() % table.size()];
      } else {
        text += static_cast<char>(alphabet[rng() % 10]);
      }
    }
    expect_matches(table, text);
  }
  // Strings past the 256th are left out.
  std::vector<std::string> long_table(299, "zz");
  long_table.emplace_back(1, 'q');
  expect_matches(long_table, "zzqzq");
}

TEST(YoubunMatcher, StringsOfManyFirstBytesThatShareSlots) {
  // 256 strings whose first two bytes take many values, so that strings of different first
  // bytes share slots, some of them beginning with an earlier string of their slot and some with
  // a one-byte string that comes before or after them.
  std::mt19937_64 rng(4096);
  for (int round = 0; round < 4; ++round) {
    std::vector<std::string> table;
    for (int k = 0; k < 256; ++k) {
      std::string s;
      if (k > 0 && rng() % 4 == 0) {
        s = table[rng() % table.size()];  // an earlier string, made longer or kept as it is
        s.resize(std::min<size_t>(18, s.size() + rng() % 3), static_cast<char>('a' + rng() % 3));
      } else {
        size_t length = 1 + rng() % 5;
        for (size_t i = 0; i < length; ++i) s += static_cast<char>(2 + rng() % 254);
      }
      table.push_back(s);
    }
    std::string text;
    while (text.size() < 4000) {
      std::string s = table[rng() % table.size()];
      if (rng() % 2 == 0) s.back() = static_cast<char>(s.back() ^ 1);  // a near miss
      text += s;
    }
    expect_matches(table, text);
  }
}

}  // namespace
}  // namespace zepra
