// Reads on bytes that the stream's window holds, shared by the scan and the body measures.
//
// They look only at the bytes they are given and know nothing of the stream: callers pass a
// window pointer, and fall back to the stream reads when the bytes lie beyond the window.
// field_value gives what decimal_value gives for the same bytes.
#ifndef ZEPRA_READER_NATIVE_WORD_H_
#define ZEPRA_READER_NATIVE_WORD_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "text/decimal.h"

namespace zepra {

// The first 8 bytes at `bytes` as one word, in the machine's byte order.
inline uint64_t native_word(const unsigned char* bytes) {
  uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// decimal_value of the `size` bytes at `bytes`, for the short fields of a message head.
inline uint32_t field_value(const unsigned char* bytes, size_t size) {
  return decimal_value(std::string_view(reinterpret_cast<const char*>(bytes), size));
}

}  // namespace zepra

#endif  // ZEPRA_READER_NATIVE_WORD_H_
