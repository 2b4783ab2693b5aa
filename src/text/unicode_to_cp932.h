// Unicode to CP932 by a built-in table, the same on every machine.
//
// The table (unicode_to_cp932_table.h) is written by tools/unicode_to_cp932_generator.cc from
// glibc's iconv "CP932": it encodes every Unicode scalar value exactly as that converter does, also
// the characters it maps onto the code of another (U+301C and U+FF5E both give 81 60, U+2014 gives
// 81 5C, U+00A5 gives 5C). Only characters of the Basic Multilingual Plane have a code; the tag
// characters U+E0000 to U+E007F, which that converter drops, give no bytes.
#ifndef ZEPRA_TEXT_UNICODE_TO_CP932_H_
#define ZEPRA_TEXT_UNICODE_TO_CP932_H_

#include <array>
#include <cstdint>

namespace zepra::cp932 {

// Marks in the table, codes that no CP932 character has: a character that CP932 lacks, and one
// that the converter turns into no bytes at all.
inline constexpr std::uint16_t kNotEncoded = 0xFFFF;
inline constexpr std::uint16_t kNoBytes = 0xFFFE;

// Beyond the table's pages only the tag characters convert, into no bytes.
inline constexpr std::uint32_t kFirstTag = 0xE0000;
inline constexpr std::uint32_t kLastTag = 0xE007F;
constexpr std::uint16_t encode_beyond_pages(std::uint32_t code_point) {
  return code_point >= kFirstTag && code_point <= kLastTag ? kNoBytes : kNotEncoded;
}

// The table holds the Basic Multilingual Plane in pages of 256 code points.
inline constexpr std::uint32_t kPageSize = 256;
inline constexpr std::uint32_t kPageCount = 256;

// The code of each code point by page (code point >> 8); a page without any codes points to
// kNoCodes, so that a look-up never tests for a missing page.
using page_index = std::array<const std::uint16_t*, kPageCount>;
inline constexpr std::array<std::uint16_t, kPageSize> kNoCodes = [] {
  std::array<std::uint16_t, kPageSize> codes{};
  codes.fill(kNotEncoded);
  return codes;
}();
extern const page_index kCodesByPage;

// encode_bmp() and encode() by the index `pages`: kCodesByPage at run time, and in a constant
// expression the generated table::kCodesByPage (unicode_to_cp932_table.h), which it copies.
constexpr std::uint16_t encode_bmp_by(const page_index& pages, std::uint32_t code_point) {
  return pages[code_point / kPageSize][code_point % kPageSize];
}
constexpr std::uint16_t encode_by(const page_index& pages, std::uint32_t code_point) {
  if (code_point >= kPageSize * kPageCount) return encode_beyond_pages(code_point);
  return encode_bmp_by(pages, code_point);
}

// encode() of a code point of the Basic Multilingual Plane (below 0x10000).
inline std::uint16_t encode_bmp(std::uint32_t code_point) {
  return encode_bmp_by(kCodesByPage, code_point);
}

// The CP932 code of `code_point`: a single byte below 0x100, else lead byte << 8 | trail byte;
// kNotEncoded when CP932 has no character for it, kNoBytes for a character dropped.
inline std::uint16_t encode(std::uint32_t code_point) {
  return encode_by(kCodesByPage, code_point);
}

}  // namespace zepra::cp932

#endif  // ZEPRA_TEXT_UNICODE_TO_CP932_H_
