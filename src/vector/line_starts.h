// line_starts: where CR LF pairs stand in bytes held in memory, and which of them begin a line
// that one of a few byte tests picks out, found together in one pass of the active level's
// kernels.
//
// A start test looks at the line that begins two bytes after a CR LF's CR: a byte test holds
// when the line's byte at `column` is `byte`, a pair test when the bytes at `column` and after it
// are `first` and `second`. A line end is marked when one of the tests holds at its line.
// Bitmaps number positions as byte_pairs.h's (position i is bit i % 64 of word i / 64); the line
// ends are those of crlf_bits(). No function reads a byte outside the bytes it is given: a test
// that looks past them sees zeros there. Every level gives the same answers.
#ifndef ZEPRA_VECTOR_LINE_STARTS_H_
#define ZEPRA_VECTOR_LINE_STARTS_H_

#include <cstddef>
#include <cstdint>

namespace zepra {

inline constexpr size_t kMaxStartBytes = 4;  // byte tests at most
inline constexpr size_t kMaxStartPairs = 4;  // pair tests at most
inline constexpr size_t kStartColumns =
    8;  // a test's column, and its second byte's, are below this

struct start_byte {
  unsigned char column;
  unsigned char byte;
};

struct start_pair {
  unsigned char column;
  unsigned char first;
  unsigned char second;
};

struct start_tests {
  start_byte bytes[kMaxStartBytes];
  size_t byte_count = 0;
  start_pair pairs[kMaxStartPairs];
  size_t pair_count = 0;
};

// The CR LF bitmap of the positions [p, p + positions), where `readable` bytes from p (at least
// `positions`) may be read, into line_ends, and the line ends among them whose line a test picks
// out, into marked. Writes the (positions + 63) / 64 words of each; no bit at or beyond
// `positions` is set.
void line_start_bits(const start_tests& tests, const unsigned char* p, size_t positions,
                     size_t readable, uint64_t* line_ends, uint64_t* marked);

}  // namespace zepra

#endif  // ZEPRA_VECTOR_LINE_STARTS_H_
