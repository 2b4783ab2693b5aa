// to_lower_ascii: lowers the bytes 'A'..'Z' of a text in place, knowing nothing of double-byte
// characters (a trail byte in that range is lowered too).
#ifndef ZEPRA_DRIVER_LOWER_ASCII_H_
#define ZEPRA_DRIVER_LOWER_ASCII_H_

#include <cstddef>

namespace zepra {

// Lowers text[0..length) in place; returns length.
inline size_t to_lower_ascii(char* text, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    if (text[i] >= 'A' && text[i] <= 'Z') text[i] = static_cast<char>(text[i] + 0x20);
  }
  return length;
}

}  // namespace zepra

#endif  // ZEPRA_DRIVER_LOWER_ASCII_H_
