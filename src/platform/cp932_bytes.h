// cp932_bytes: which bytes of a CP932 (Shift-JIS) text begin a double-byte character, and which
// may end one.
//
// A double-byte character is a lead byte (0x81-0x9F or 0xE0-0xFC) and a trail byte (0x40-0x7E
// or 0x80-0xFC); any other byte stands for itself. A walk over a text by characters takes the
// byte after a lead byte with it, whatever that byte is, so that a trail byte in the ASCII range
// ('\\' of 表, 'A'..'Z') is never read as a character of its own. The tables of the Windows code
// page and of cp932_to_unicode.h lead with exactly these bytes.
#ifndef ZEPRA_PLATFORM_CP932_BYTES_H_
#define ZEPRA_PLATFORM_CP932_BYTES_H_

namespace zepra {

constexpr bool is_cp932_lead_byte(unsigned char c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

constexpr bool is_cp932_trail_byte(unsigned char c) {
  return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC);
}

}  // namespace zepra

#endif  // ZEPRA_PLATFORM_CP932_BYTES_H_
