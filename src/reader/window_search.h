// Reads on bytes that the stream's window holds, shared by the scan and the body measures.
//
// They look only at the bytes they are given and know nothing of the stream: callers pass a
// window pointer, and fall back to the stream reads when the bytes lie beyond the window.
// field_value gives what decimal_value gives for the same bytes.
#ifndef ZEPRA_READER_WINDOW_SEARCH_H_
#define ZEPRA_READER_WINDOW_SEARCH_H_

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace zepra {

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

#endif  // ZEPRA_READER_WINDOW_SEARCH_H_
