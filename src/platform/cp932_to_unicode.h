// CP932 to Unicode by a built-in table, the same on every machine.
//
// The table (cp932_to_unicode.cc) is written by tools/cp932_to_unicode_generator.cc from glibc's
// iconv "CP932": it decodes every single byte and every lead/trail pair exactly as that converter
// does, vendor rows (NEC, IBM) and the user-defined rows (the Private Use Area) included. Every
// character it yields is in the Basic Multilingual Plane, and none is a surrogate, U+FFFE or
// U+FFFF.
#ifndef ZEPRA_PLATFORM_CP932_TO_UNICODE_H_
#define ZEPRA_PLATFORM_CP932_TO_UNICODE_H_

#include <array>
#include <cstdint>

namespace zepra::cp932 {

// Marks in the tables: no character, and (single bytes only) a lead byte.
inline constexpr std::uint16_t kNoCharacter = 0xFFFF;
inline constexpr std::uint16_t kLeadByte = 0xFFFE;

// The trail bytes of a lead byte's row: 0x40 to 0xFC (0x7F is no character either).
inline constexpr unsigned char kFirstTrail = 0x40;
inline constexpr unsigned char kLastTrail = 0xFC;
inline constexpr int kTrailCount = kLastTrail - kFirstTrail + 1;

// The character of each byte on its own, kLeadByte, or kNoCharacter.
extern const std::uint16_t kSingleByte[256];
// The row of each lead byte by trail byte from kFirstTrail; null for a byte that leads no
// character at all (also for a lead byte whose every pair is no character).
extern const std::array<const std::uint16_t*, 256> kDoubleByte;

// The character of `byte` on its own, kLeadByte, or kNoCharacter.
inline std::uint16_t single_byte(unsigned char byte) { return kSingleByte[byte]; }

// The character of the pair `lead` `trail` (lead a kLeadByte byte), or kNoCharacter.
inline std::uint16_t double_byte(unsigned char lead, unsigned char trail) {
  const std::uint16_t* row = kDoubleByte[lead];
  if (row == nullptr || trail < kFirstTrail || trail > kLastTrail) return kNoCharacter;
  return row[trail - kFirstTrail];
}

}  // namespace zepra::cp932

#endif  // ZEPRA_PLATFORM_CP932_TO_UNICODE_H_
