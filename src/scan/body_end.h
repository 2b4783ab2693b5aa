// The end-of-body patterns: a body line that begins with one of them ends the message body.
//
// The patterns are "Messag", "????: " and "*CH??*", 6 bytes each, where '?' stands for any
// byte; they are tested in that order at the start of each body line that is not a quotation
// line. ends_body() reads kBodyEndReach bytes at `line` (the 6 tested and 2 more, which the
// masks ignore), so all of them must be readable.
#ifndef ZEPRA_SCAN_BODY_END_H_
#define ZEPRA_SCAN_BODY_END_H_

#include <bit>
#include <cstddef>
#include <cstdint>

#include "reader/native_word.h"

namespace zepra {

inline constexpr size_t kBodyEndLength = 6;
inline constexpr size_t kBodyEndReach = sizeof(uint64_t);

namespace body_end_detail {

// A word of the bytes of `text` (up to 8; the rest zero) in the order native_word reads them.
constexpr uint64_t word_of(const char* text, size_t size) {
  uint64_t word = 0;
  for (size_t i = 0; i < size && i < 8; ++i) {
    unsigned shift = std::endian::native == std::endian::little ? 8 * i : 56 - 8 * i;
    word |= uint64_t{static_cast<unsigned char>(text[i])} << shift;
  }
  return word;
}

// The patterns as masked words: the '?' bytes are masked out.
inline constexpr uint64_t kMessagMask = word_of("\xff\xff\xff\xff\xff\xff", 6);
inline constexpr uint64_t kMessagWord = word_of("Messag", 6);
inline constexpr uint64_t kColonMask = word_of("\0\0\0\0\xff\xff", 6);
inline constexpr uint64_t kColonWord = word_of("\0\0\0\0: ", 6);
inline constexpr uint64_t kStarMask = word_of("\xff\xff\xff\0\0\xff", 6);
inline constexpr uint64_t kStarWord = word_of("*CH\0\0*", 6);

}  // namespace body_end_detail

// A line that ends_body begins with one of these bytes ("Messag", "*CH??*") or holds ": " at
// kBodyEndColonColumn ("????: "): the pre-test of the lines that cannot end the body.
inline constexpr unsigned char kBodyEndFirstBytes[] = {'M', '*'};
inline constexpr char kBodyEndColon[2] = {':', ' '};
inline constexpr size_t kBodyEndColonColumn = 4;

inline bool ends_body(const unsigned char* line) {
  using namespace body_end_detail;
  uint64_t word = native_word(line);
  return (word & kMessagMask) == kMessagWord || (word & kColonMask) == kColonWord ||
         (word & kStarMask) == kStarWord;
}

}  // namespace zepra

#endif  // ZEPRA_SCAN_BODY_END_H_
