// native_word: eight bytes held in memory as one 64-bit word, in the machine's byte order.
//
// For compares of a few bytes at once against words made the same way (the masked words of
// the inyou prefixes, the end-of-body patterns, the youbun strings) and for tests of all eight
// bytes at once (a run of ASCII); the order of the bytes in the word is the machine's, so such
// words are only ever compared with each other, never with numbers written out. Reads exactly
// bytes[0..8), which must be readable. The vector kernels, whose bitmaps need byte i at bit
// 8 * i whatever the machine, make their own little-endian words.
#ifndef ZEPRA_READER_NATIVE_WORD_H_
#define ZEPRA_READER_NATIVE_WORD_H_

#include <cstdint>
#include <cstring>

namespace zepra {

inline uint64_t native_word(const unsigned char* bytes) {
  uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

}  // namespace zepra

#endif  // ZEPRA_READER_NATIVE_WORD_H_
