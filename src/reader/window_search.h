// Searches and reads on bytes that the stream's window holds, shared by the scan and the body
// measures.
//
// They look only at the bytes they are given and know nothing of the stream: callers pass a
// window pointer and a limit, and fall back to the stream primitives when an answer lies beyond
// the limit. A line end is a CR LF whose CR stands at or after the search's start, exactly as
// skip_to_line_end looks for one. field_value gives what decimal_value gives for the same bytes.
#ifndef ZEPRA_SCAN_WINDOW_SEARCH_H_
#define ZEPRA_SCAN_WINDOW_SEARCH_H_

#include <cstddef>
#include <cstdint>
#include <cstring>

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

// The first 8 bytes at `bytes` as one word, in the machine's byte order.
inline uint64_t load_word(const unsigned char* bytes) {
  uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// decimal_value of the `size` bytes at `bytes`, computed in line for the short fields of a
// message head: leading blanks and tabs skipped, an optional sign, then digits up to the first
// other byte; modulo 2^32.
inline uint32_t field_value(const unsigned char* bytes, size_t size) {
  size_t i = 0;
  while (i < size && (bytes[i] == ' ' || bytes[i] == '\t')) ++i;
  bool negative = false;
  if (i < size && (bytes[i] == '+' || bytes[i] == '-')) negative = bytes[i++] == '-';
  uint32_t value = 0;
  for (; i < size; ++i) {
    unsigned digit = static_cast<unsigned>(bytes[i]) - '0';
    if (digit > 9) break;
    value = value * 10u + digit;
  }
  return negative ? 0u - value : value;
}

}  // namespace zepra

#endif  // ZEPRA_SCAN_WINDOW_SEARCH_H_
