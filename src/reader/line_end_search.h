// The line-end search: where the next CR LF is, in a window of bytes or on the stream.
//
// A line end is a CR LF whose CR stands at or after the search's start. find_line_end() looks in
// bytes held in memory with memchr, one search at a time (the message head in the window);
// pass_line_end() moves the stream past the next line end with it (the reader's primitives, the
// body measures where they step through the stream). The body measures' walks over a window
// take its line ends from the vector bitmaps instead (scan/window_bitmaps.h), where one search
// after another would cost a call per line.
#ifndef ZEPRA_READER_LINE_END_SEARCH_H_
#define ZEPRA_READER_LINE_END_SEARCH_H_

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/input_stream.h"

namespace zepra {

inline constexpr size_t kNoLineEnd = SIZE_MAX;

// The offset of the CR of the first CR LF in bytes[from, limit) (both bytes below limit), or
// kNoLineEnd.
inline size_t find_line_end(const unsigned char* bytes, size_t from, size_t limit) {
  for (size_t i = from + 1; i < limit; ++i) {
    const void* lf = std::memchr(bytes + i, '\n', limit - i);
    if (lf == nullptr) break;
    i = static_cast<size_t>(static_cast<const unsigned char*>(lf) - bytes);
    if (bytes[i - 1] == '\r') return i - 1;
  }
  return kNoLineEnd;
}

// What pass_line_end found: whether a line end came before the end of the file, and how many
// bytes lay before its CR (before the end of the file, when none came).
struct passed_line {
  bool ended;
  uint64_t passed;
};

// Moves just after the LF of the first CR LF at or after the position, or to the end of the
// file.
passed_line pass_line_end(input_stream& in);

}  // namespace zepra

#endif  // ZEPRA_READER_LINE_END_SEARCH_H_
