// line_ends: where CR LF pairs stand in bytes held in memory, found with the vector kernels of
// the active vector level (vector_level.h).
//
// A CR LF at i is a CR at i with a LF at i + 1; bitmaps number positions from bit 0 of word 0
// up (position i is bit i % 64 of word i / 64). No function reads a byte outside the range it
// is given: the last partial block of a range is searched in a zero-padded copy. Every level
// gives the same answers.
#ifndef ZEPRA_VECTOR_LINE_ENDS_H_
#define ZEPRA_VECTOR_LINE_ENDS_H_

#include <cstddef>
#include <cstdint>

namespace zepra {

inline constexpr size_t kNoCrLf = SIZE_MAX;

// The CR LF bitmap of the 64-byte block at p: bit i is set when p[i] is a CR and p[i + 1] a
// LF. Reads the 65 bytes p[0] to p[64], which must all be readable.
uint64_t crlf_block(const unsigned char* p);

// The CR LF bitmap of the range [p, p + n), both bytes of each pair inside it: writes the
// (n + 63) / 64 words bits[0...]; a CR at p[n - 1] is never set (its LF is outside), nor is
// any bit at or beyond n.
void crlf_bits(const unsigned char* p, size_t n, uint64_t* bits);

// The CR LF bitmap of the positions [p, p + positions) where `readable` bytes from p (at least
// `positions`) may be read: a CR at the last position counts when its LF is readable. Writes
// the (positions + 63) / 64 words bits[0...]; no bit at or beyond `positions` is set.
void crlf_bits(const unsigned char* p, size_t positions, size_t readable, uint64_t* bits);

// The offset of the CR of the first CR LF in [p, p + n) (both bytes inside), or kNoCrLf.
size_t find_crlf(const unsigned char* p, size_t n);

}  // namespace zepra

#endif  // ZEPRA_VECTOR_LINE_ENDS_H_
