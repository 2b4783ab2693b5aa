// youbun_matcher: the exact youbun test at one position: the first string in table order that
// occurs there.
//
// Built from the youbun strings in table order, as youbun_index prepares them (a string that
// cannot occur is given empty; none is longer than kMaxYoubunLength); it keeps its own copy. A
// string occurs at a position when its bytes equal the bytes there; at one position the first
// string in table order that occurs is the one that counts, and the walk goes on after it.
//
// The strings are kept by their first bytes so that a test costs a few look-ups and word
// compares even with 256 strings: one-byte strings by their byte, strings of two or three
// bytes by a hash of their first two, longer ones by a hash of their first four, each slot's
// list in table order. The answer is the earliest string of the three looks.
#ifndef ZEPRA_SCAN_YOUBUN_MATCHER_H_
#define ZEPRA_SCAN_YOUBUN_MATCHER_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "reader/native_word.h"
#include "store/tally_settings.h"

namespace zepra {

class youbun_matcher {
 public:
  static constexpr int kNone = -1;
  // The bytes a test may read at the position.
  static constexpr size_t kReadLength = kMaxYoubunLength;

  explicit youbun_matcher(std::span<const std::string_view> strings);

  // The table number of the first string in table order that occurs at `bytes`, or kNone.
  // Reads up to kReadLength bytes at `bytes`, which must all be readable.
  int first_occurrence(const unsigned char* bytes) const;

  size_t length(int k) const { return lengths_[k]; }

 private:
  static constexpr int kNoString = kMaxYoubunStrings;
  static constexpr unsigned kTwoByteSlots = 256;
  static constexpr unsigned kFourByteSlots = 512;

  // A string of two or more bytes, zero-padded, with a mask over its bytes, compared as words at
  // byte offsets 0, 8 and 10 (together they cover 18 bytes).
  struct entry {
    uint64_t words[3];
    uint64_t masks[3];
    uint16_t string;
  };

  static unsigned two_byte_slot(const unsigned char* b) {
    return ((unsigned{b[0]} << 8 | b[1]) * 40503u >> 8) % kTwoByteSlots;
  }
  static unsigned four_byte_slot(const unsigned char* b) {
    uint32_t word;
    std::memcpy(&word, b, sizeof word);
    return (word * 0x9e3779b1u) >> (32 - 9);
  }
  // The first entry of [begin, end) whose string comes before `best` and occurs at `bytes`.
  int first_in(const entry* begin, const entry* end, const unsigned char* bytes, int best) const;
  entry* add_slots(std::span<const std::string_view> strings, bool longer, entry* next,
                   const entry** begin);

  uint8_t lengths_[kMaxYoubunStrings] = {};  // 0 for a string that cannot occur
  uint16_t single_[256] = {};                // per byte, the first one-byte string; kNoString
  entry entries_[kMaxYoubunStrings] = {};
  // Slot s of the two-byte keys holds two_byte_begin_[s] up to two_byte_begin_[s + 1]; the
  // four-byte keys likewise.
  const entry* two_byte_begin_[kTwoByteSlots + 1] = {};
  const entry* four_byte_begin_[kFourByteSlots + 1] = {};
};

inline int youbun_matcher::first_in(const entry* begin, const entry* end,
                                    const unsigned char* bytes, int best) const {
  if (begin == end) return best;
  const uint64_t w0 = native_word(bytes);
  for (const entry* e = begin; e != end && e->string < best; ++e) {
    if (((w0 ^ e->words[0]) & e->masks[0]) != 0) continue;
    if (e->masks[1] != 0 && (((native_word(bytes + 8) ^ e->words[1]) & e->masks[1]) |
                             ((native_word(bytes + 10) ^ e->words[2]) & e->masks[2])) != 0) {
      continue;
    }
    return e->string;
  }
  return best;
}

inline int youbun_matcher::first_occurrence(const unsigned char* bytes) const {
  int best = single_[bytes[0]];
  unsigned two = two_byte_slot(bytes);
  best = first_in(two_byte_begin_[two], two_byte_begin_[two + 1], bytes, best);
  unsigned four = four_byte_slot(bytes);
  best = first_in(four_byte_begin_[four], four_byte_begin_[four + 1], bytes, best);
  return best < kNoString ? best : kNone;
}

}  // namespace zepra

#endif  // ZEPRA_SCAN_YOUBUN_MATCHER_H_
