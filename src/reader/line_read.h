// line_read: how the tool reads a line of the log, shared by every search and test that works
// line by line.
//
// A line read takes what fgets takes with an 80-byte buffer: at most kPieceLength bytes, ending
// after the first LF. A line longer than that is read as several pieces, each of which begins
// like a line. A line read that stops at the end of the file before a LF or kPieceLength bytes
// meets the end of the file. A quotation test looks at the first kInyouCut bytes of a piece.
#ifndef ZEPRA_READER_LINE_READ_H_
#define ZEPRA_READER_LINE_READ_H_

#include <cstddef>
#include <cstring>

namespace zepra {

inline constexpr size_t kPieceLength = 79;
inline constexpr size_t kInyouCut = 10;

// Whether a line read at p takes a whole piece (a LF, or kPieceLength bytes) rather than
// meeting the end of the file, given the n bytes there: all that is left when n is short.
inline bool piece_is_whole(const unsigned char* p, size_t n) {
  return n >= kPieceLength || std::memchr(p, '\n', n) != nullptr;
}

// The length of the piece at p cut to its first kInyouCut bytes (or fewer, up to its LF), given
// the n bytes there.
inline size_t inyou_head_length(const unsigned char* p, size_t n) {
  size_t head = n < kInyouCut ? n : kInyouCut;
  const void* lf = std::memchr(p, '\n', head);
  if (lf == nullptr) return head;
  return static_cast<size_t>(static_cast<const unsigned char*>(lf) - p) + 1;
}

}  // namespace zepra

#endif  // ZEPRA_READER_LINE_READ_H_
