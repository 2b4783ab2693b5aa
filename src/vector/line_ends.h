// line_ends: where CR LF pairs stand in bytes held in memory.
//
// A CR LF at i is a CR at i with a LF at i + 1: the byte pair kCrLf, whose bitmaps are
// byte_pairs.h's; every level gives the same answers.
#ifndef ZEPRA_VECTOR_LINE_ENDS_H_
#define ZEPRA_VECTOR_LINE_ENDS_H_

#include <cstddef>
#include <cstdint>

#include "vector/byte_pairs.h"

namespace zepra {

inline constexpr byte_pair kCrLf = {'\r', '\n'};

// The CR LF bitmap of the positions [p, p + positions) where `readable` bytes from p (at least
// `positions`) may be read: a CR at the last position counts when its LF is readable. Writes
// the (positions + 63) / 64 words bits[0...]; no bit at or beyond `positions` is set.
inline void crlf_bits(const unsigned char* p, size_t positions, size_t readable, uint64_t* bits) {
  byte_pair_bits(kCrLf, p, positions, readable, bits);
}

// The CR LF bitmap of the range [p, p + n), both bytes of each pair inside it.
inline void crlf_bits(const unsigned char* p, size_t n, uint64_t* bits) {
  crlf_bits(p, n, n, bits);
}

}  // namespace zepra

#endif  // ZEPRA_VECTOR_LINE_ENDS_H_
