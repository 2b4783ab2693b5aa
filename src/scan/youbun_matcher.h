// youbun_matcher: the exact youbun test at one position: the first string in table order that
// occurs there.
//
// Built from the youbun strings in table order, as youbun_index prepares them (a string that
// cannot occur is given empty; none is longer than kMaxYoubunLength); it keeps its own copy. A
// string occurs at a position when its bytes equal the bytes there; at one position the first
// string in table order that occurs is the one that counts, and the walk goes on after it.
//
// The strings are kept by their first bytes so that a test costs two look-ups and a few word
// compares even with 256 strings: one-byte strings by their byte, longer ones in one table of
// slots by a hash of their first two bytes, each slot's list in table order, without the strings
// that begin with an earlier string (which occurs wherever they do, and so comes first). A string
// of a slot that occurs therefore comes before any one-byte string that does: the answer is the
// first of its slot that occurs, else the one-byte string.
#ifndef ZEPRA_SCAN_YOUBUN_MATCHER_H_
#define ZEPRA_SCAN_YOUBUN_MATCHER_H_

#include <cstddef>
#include <cstdint>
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

  // The length of that string, or 0 where none occurs; reads as first_occurrence() does.
  size_t first_length(const unsigned char* bytes) const;

  size_t length(int k) const { return lengths_[k]; }

 private:
  static constexpr int kNoString = kMaxYoubunStrings;
  static constexpr unsigned kSlotBits = 12;
  static constexpr unsigned kSlots = 1u << kSlotBits;

  // A string of two or more bytes, zero-padded, with a mask over its bytes, compared as words at
  // byte offsets 0, 8 and 10 (together they cover 18 bytes).
  struct entry {
    uint64_t words[3];
    uint64_t masks[3];
    uint16_t string;
    uint8_t length;
  };

  static unsigned slot(const unsigned char* b) {
    return (unsigned{b[0]} << 8 | b[1]) * 0x9e3779b1u >> (32 - kSlotBits);
  }
  static bool occurs(const entry& e, const unsigned char* bytes);
  // The first entry of `bytes`'s slot that occurs there, or null.
  const entry* first_entry(const unsigned char* bytes) const;
  bool begins_with_earlier(const unsigned char* padded, int k, const entry* begin,
                           const entry* end) const;

  uint8_t lengths_[kMaxYoubunStrings] = {};  // 0 for a string that cannot occur
  uint16_t single_[256] = {};                // per byte, the first one-byte string; kNoString
  entry entries_[kMaxYoubunStrings] = {};
  // Slot s's strings are entries_[first_[s]] up to entries_[first_[s + 1]].
  uint16_t first_[kSlots + 1] = {};
};

inline bool youbun_matcher::occurs(const entry& e, const unsigned char* bytes) {
  if (((native_word(bytes) ^ e.words[0]) & e.masks[0]) != 0) return false;
  return e.masks[1] == 0 || (((native_word(bytes + 8) ^ e.words[1]) & e.masks[1]) |
                             ((native_word(bytes + 10) ^ e.words[2]) & e.masks[2])) == 0;
}

inline const youbun_matcher::entry* youbun_matcher::first_entry(const unsigned char* bytes) const {
  const unsigned s = slot(bytes);
  const entry* end = entries_ + first_[s + 1];
  for (const entry* e = entries_ + first_[s]; e != end; ++e) {
    if (occurs(*e, bytes)) return e;
  }
  return nullptr;
}

inline int youbun_matcher::first_occurrence(const unsigned char* bytes) const {
  if (const entry* e = first_entry(bytes)) return e->string;
  const int single = single_[bytes[0]];
  return single < kNoString ? single : kNone;
}

inline size_t youbun_matcher::first_length(const unsigned char* bytes) const {
  if (const entry* e = first_entry(bytes)) return e->length;
  return single_[bytes[0]] < kNoString ? 1 : 0;
}

}  // namespace zepra

#endif  // ZEPRA_SCAN_YOUBUN_MATCHER_H_
