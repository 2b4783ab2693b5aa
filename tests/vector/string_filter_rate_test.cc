// The string filter's candidate rate on a fixed 256-string table and a fixed text: what the
// greedy merge of its buckets buys.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "vector/string_filter.h"

namespace zepra {
namespace {

// A two-byte CP932 character: hiragana (lead byte 0x82) or kanji of the first level (leads
// 0x88 to 0x9F), with a trail byte of its range.
std::string character(std::mt19937& rng, bool kanji) {
  auto lead = static_cast<char>(kanji ? 0x88 + rng() % 24 : 0x82);
  auto trail = static_cast<char>(kanji ? 0x40 + rng() % 0x3F : 0x9F + rng() % 0x53);
  return {lead, trail};
}

// 16 faces of four ASCII bytes, then 240 words: 60 stems of two kanji, each with the same four
// endings of two hiragana (stem k % 60 and ending k / 60 for word k), as a table of faces and
// of words with their forms is.
std::vector<std::string> face_and_word_table() {
  std::mt19937 rng(26);
  std::vector<std::string> table;
  const char kPunctuation[] = "^_;o-TxX";
  while (table.size() < 16) {
    table.push_back(std::string("(") + kPunctuation[rng() % 8] + kPunctuation[rng() % 8] + ")");
  }
  std::vector<std::string> stems, endings;
  for (int k = 0; k < 60; ++k) stems.push_back(character(rng, true) + character(rng, true));
  for (int k = 0; k < 4; ++k) endings.push_back(character(rng, false) + character(rng, false));
  for (int k = 0; k < 240; ++k) table.push_back(stems[k % 60] + endings[k / 60]);
  return table;
}

// 256 KiB of lines of hiragana (about half the characters), kanji, ASCII and the table's stems
// followed by any two hiragana, as a text holds the words of a table in other forms.
std::string fixed_text(const std::vector<std::string>& table) {
  std::mt19937 rng(10);
  std::string text;
  while (text.size() < (256 << 10)) {
    for (int k = 0, n = 10 + static_cast<int>(rng() % 40); k < n; ++k) {
      unsigned kind = rng() % 20;
      if (kind < 10) {
        text += character(rng, false);
      } else if (kind < 16) {
        text += character(rng, true);
      } else if (kind < 19) {
        text += static_cast<char>(0x20 + rng() % 0x5F);
      } else {
        text +=
            table[16 + rng() % 240].substr(0, 4) + character(rng, false) + character(rng, false);
      }
    }
    text += "\r\n";
  }
  return text;
}

// Candidates per KiB of `text`, searched in windows of 4096 bytes as the body walk does.
double candidates_per_kib(const string_filter& filter, std::string_view text) {
  constexpr size_t kWindow = 4096;
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  uint64_t bits[kWindow / 64];
  uint64_t candidates = 0;
  for (size_t at = 0; at < text.size(); at += kWindow) {
    size_t n = std::min(kWindow, text.size() - at);
    filter.candidates(p + at, n, bits);
    for (size_t w = 0; w < (n + 63) / 64; ++w) candidates += std::popcount(bits[w]);
  }
  return static_cast<double>(candidates) / (static_cast<double>(text.size()) / 1024);
}

// A face leaves the bytes after its four open, so that a bucket holding one passes whatever
// follows a stem of its words. The merge keeps the faces in buckets of their own: 0.10
// candidates per KiB here, against 23.2 when the strings go into the buckets in turn (string k
// into bucket k % 8), which puts two faces beside the words in every bucket.
TEST(StringFilterRate, TheBucketMergeKeepsTheFacesApart) {
  std::vector<std::string> table = face_and_word_table();
  std::vector<std::string_view> views(table.begin(), table.end());
  string_filter filter(views);
  const std::string text = fixed_text(table);
  EXPECT_LT(candidates_per_kib(filter, text), 2.0);

  // The stems occur often enough that the bound says something: over 20 per KiB.
  std::vector<std::string_view> stems;
  for (size_t k = 16; k < table.size(); ++k)
    stems.push_back(std::string_view(table[k]).substr(0, 4));
  EXPECT_GT(candidates_per_kib(string_filter(stems), text), 20.0);
}

}  // namespace
}  // namespace zepra
