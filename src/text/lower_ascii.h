// to_lower_ascii: lowers the bytes 'A'..'Z' of a text in place, knowing nothing of double-byte
// characters (a trail byte in that range is lowered too); to_lower_ascii_cp932 lowers only the
// single-byte characters.
#ifndef ZEPRA_TEXT_LOWER_ASCII_H_
#define ZEPRA_TEXT_LOWER_ASCII_H_

#include <cstddef>

#include "platform/cp932_bytes.h"

namespace zepra {

// Lowers text[0..length) in place; returns length.
inline size_t to_lower_ascii(char* text, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    if (text[i] >= 'A' && text[i] <= 'Z') text[i] = static_cast<char>(text[i] + 0x20);
  }
  return length;
}

// Lowers the bytes 'A'..'Z' that are single-byte characters of a CP932 text, in place: the
// trail byte of a double-byte character (cp932_bytes.h) belongs to that character and keeps its
// value. Returns length.
inline size_t to_lower_ascii_cp932(char* text, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (is_cp932_lead_byte(c)) {
      ++i;
    } else if (c >= 'A' && c <= 'Z') {
      text[i] = static_cast<char>(c + 0x20);
    }
  }
  return length;
}

}  // namespace zepra

#endif  // ZEPRA_TEXT_LOWER_ASCII_H_
