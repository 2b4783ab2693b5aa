// byte_pairs: where two given bytes stand side by side in bytes held in memory, found with the
// kernels of the active vector level.
//
// A byte pair (first, second) stands at i when p[i] is `first` and p[i + 1] is `second`: a line
// end, CR LF, is the pair ('\r', '\n'). Bitmaps number positions from bit 0 of word 0 up
// (position i is bit i % 64 of word i / 64). No function reads a byte outside the bytes it is
// given: blocks whose bytes run past them are searched in a zero-padded copy. Every level gives
// the same answers.
#ifndef ZEPRA_VECTOR_BYTE_PAIRS_H_
#define ZEPRA_VECTOR_BYTE_PAIRS_H_

#include <cstddef>
#include <cstdint>

namespace zepra {

struct byte_pair {
  unsigned char first;
  unsigned char second;  // the byte just after `first`
};

// The bitmap of the pairs that stand at the positions [p, p + positions), where `readable` bytes
// from p (at least `positions`) may be read: a pair whose second byte is not readable does not
// stand. Writes the (positions + 63) / 64 words bits[0...]; no bit at or beyond `positions` is
// set.
void byte_pair_bits(byte_pair pair, const unsigned char* p, size_t positions, size_t readable,
                    uint64_t* bits);

}  // namespace zepra

#endif  // ZEPRA_VECTOR_BYTE_PAIRS_H_
