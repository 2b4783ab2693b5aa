// utf8_sequence_at: one UTF-8 sequence, well-formed as RFC 3629 defines it.
//
// A well-formed sequence is one byte below 0x80, or a lead byte C2-F4 with the one to three
// continuation bytes its value asks for, in the ranges that leave out overlong forms, the
// surrogates (U+D800 to U+DFFF) and everything past U+10FFFF.
#ifndef ZEPRA_TEXT_UTF8_SEQUENCE_H_
#define ZEPRA_TEXT_UTF8_SEQUENCE_H_

#include <cstddef>
#include <cstdint>

namespace zepra {

// Results of utf8_sequence_at besides a sequence's length.
inline constexpr int kUtf8Cut = 0;       // a well-formed start that the available bytes end
inline constexpr int kUtf8Invalid = -1;  // the first byte begins no well-formed sequence

// Looks at the `size` bytes at `p` (size > 0). Returns the length (1 to 4) of the well-formed
// sequence they begin with, and sets `code_point`; kUtf8Cut when all `size` bytes are the start
// of a well-formed multi-byte sequence that needs more; kUtf8Invalid otherwise.
constexpr int utf8_sequence_at(const unsigned char* p, size_t size, uint32_t& code_point) {
  unsigned char lead = p[0];
  if (lead < 0x80) {
    code_point = lead;
    return 1;
  }
  int length = 0;
  uint32_t value = 0;
  unsigned char low = 0x80;  // the range of the first continuation byte
  unsigned char high = 0xBF;
  if (lead < 0xC2) {
    return kUtf8Invalid;  // a continuation byte, or the lead of an overlong form
  } else if (lead < 0xE0) {
    length = 2;
    value = lead & 0x1F;
  } else if (lead < 0xF0) {
    length = 3;
    value = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;   // no overlong form
    if (lead == 0xED) high = 0x9F;  // no surrogate
  } else if (lead < 0xF5) {
    length = 4;
    value = lead & 0x07;
    if (lead == 0xF0) low = 0x90;   // no overlong form
    if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  } else {
    return kUtf8Invalid;
  }
  for (int i = 1; i < length; ++i) {
    if (static_cast<size_t>(i) >= size) return kUtf8Cut;
    unsigned char next = p[i];
    if (next < low || next > high) return kUtf8Invalid;
    low = 0x80;
    high = 0xBF;
    value = value << 6 | (next & 0x3F);
  }
  code_point = value;
  return length;
}

}  // namespace zepra

#endif  // ZEPRA_TEXT_UTF8_SEQUENCE_H_
