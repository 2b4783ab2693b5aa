// Searches on bytes that the stream's window holds, shared by the scan and the body measures.
//
// They look only at the bytes they are given and know nothing of the stream: callers pass a
// window pointer and a limit, and fall back to the stream primitives when an answer lies beyond
// the limit. A line end is a CR LF whose CR stands at or after the search's start, exactly as
// skip_to_line_end looks for one.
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

// The value decimal_value gives for `size` bytes that are all digits; false when one is not a
// digit (the caller then converts them by the full rule).
inline bool digits_value(const unsigned char* bytes, size_t size, uint32_t& value) {
  uint32_t v = 0;
  for (size_t i = 0; i < size; ++i) {
    unsigned digit = static_cast<unsigned>(bytes[i]) - '0';
    if (digit > 9) return false;
    v = v * 10 + digit;
  }
  value = v;
  return true;
}

}  // namespace zepra

#endif  // ZEPRA_SCAN_WINDOW_SEARCH_H_
