// The end-of-body patterns: a body line that begins with one of them ends the message body.
//
// kBodyEndPatterns holds them, 6 bytes each, kAnyByte ('?') standing for any byte: "Messag",
// "????: " and "*CH??*", tested in that order at the start of each body line that is not a
// quotation line. What the tests use is made from that table: the masked words that ends_body()
// compares, and kBodyEndPretest, the pre-test of body_line_rules.h. ends_body() reads
// kBodyEndReach bytes at `line` (the 6 tested and 2 more, which the masks ignore), so all of
// them must be readable.
#ifndef ZEPRA_SCAN_BODY_END_H_
#define ZEPRA_SCAN_BODY_END_H_

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "reader/native_word.h"

namespace zepra {

inline constexpr size_t kBodyEndLength = 6;
inline constexpr size_t kBodyEndReach = sizeof(uint64_t);
inline constexpr char kAnyByte = '?';
inline constexpr char kBodyEndPatterns[][kBodyEndLength + 1] = {"Messag", "????: ", "*CH??*"};
inline constexpr size_t kBodyEndPatternCount = std::size(kBodyEndPatterns);

// A necessary condition for ends_body(), cheap enough for every line start: the line begins
// with one of first_bytes (the first bytes of the patterns that fix theirs), or holds `pair` at
// `pair_column` (the first two bytes that the one pattern with an open first byte fixes).
struct body_end_pretest {
  unsigned char first_bytes[kBodyEndPatternCount] = {};
  size_t first_byte_count = 0;
  size_t open_patterns = 0;  // patterns whose first byte is kAnyByte
  size_t pair_column = 0;
  char pair[2] = {};
  bool pair_fixed = false;  // both bytes of `pair` are fixed bytes of that pattern
};

namespace body_end_detail {

constexpr uint64_t byte_in_word(unsigned char byte, size_t i) {
  unsigned shift = std::endian::native == std::endian::little ? 8 * i : 56 - 8 * i;
  return uint64_t{byte} << shift;
}

// A pattern as a word of its bytes in the order native_word reads them, and a mask over its
// fixed bytes.
struct masked_word {
  uint64_t mask = 0;
  uint64_t word = 0;
};

constexpr std::array<masked_word, kBodyEndPatternCount> make_words() {
  std::array<masked_word, kBodyEndPatternCount> words{};
  for (size_t k = 0; k < kBodyEndPatternCount; ++k) {
    for (size_t i = 0; i < kBodyEndLength; ++i) {
      const char c = kBodyEndPatterns[k][i];
      if (c == kAnyByte) continue;
      words[k].mask |= byte_in_word(0xff, i);
      words[k].word |= byte_in_word(static_cast<unsigned char>(c), i);
    }
  }
  return words;
}

constexpr body_end_pretest make_pretest() {
  body_end_pretest t;
  for (const char* pattern : kBodyEndPatterns) {
    if (pattern[0] != kAnyByte) {
      t.first_bytes[t.first_byte_count++] = static_cast<unsigned char>(pattern[0]);
      continue;
    }
    ++t.open_patterns;
    size_t c = 0;
    while (c < kBodyEndLength && pattern[c] == kAnyByte) ++c;
    t.pair_column = c;
    t.pair_fixed = c + 1 < kBodyEndLength && pattern[c + 1] != kAnyByte;
    if (t.pair_fixed) {
      t.pair[0] = pattern[c];
      t.pair[1] = pattern[c + 1];
    }
  }
  return t;
}

inline constexpr std::array<masked_word, kBodyEndPatternCount> kWords = make_words();

}  // namespace body_end_detail

inline constexpr body_end_pretest kBodyEndPretest = body_end_detail::make_pretest();
// The pre-test has room for one column compare.
static_assert(kBodyEndPretest.open_patterns == 1 && kBodyEndPretest.pair_fixed);

inline bool ends_body(const unsigned char* line) {
  const uint64_t word = native_word(line);
  bool ends = false;
  for (const body_end_detail::masked_word& p : body_end_detail::kWords) {
    ends |= (word & p.mask) == p.word;
  }
  return ends;
}

}  // namespace zepra

#endif  // ZEPRA_SCAN_BODY_END_H_
