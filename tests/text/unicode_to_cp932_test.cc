// The built-in Unicode to CP932 table: known characters, and every Unicode scalar value against
// the C library's iconv.
#include "text/unicode_to_cp932.h"

#include <gtest/gtest.h>

#ifndef ZEPRA_TESTS_EMULATED
#define ZEPRA_TESTS_EMULATED 0
#endif
#if !ZEPRA_TESTS_EMULATED
#include "support/iconv_text.h"
#endif

#include <cstdint>
#include <string>

namespace zepra {
namespace {

using cp932::kNoBytes;
using cp932::kNotEncoded;

TEST(UnicodeToCp932, KnownCharacters) {
  struct {
    std::uint32_t code_point;
    std::uint16_t code;
  } cases[] = {
      {0x0041, 0x41},           // ASCII as it is
      {0x005C, 0x5C},           // backslash
      {0x007E, 0x7E},           // tilde
      {0x00A5, 0x5C},           // yen sign: the single byte 5C
      {0x203E, 0x7E},           // overline: the single byte 7E
      {0xFF61, 0xA1},           // half-width katakana, first
      {0xFF9F, 0xDF},           // and last
      {0x3000, 0x8140},         // ideographic space
      {0xFF5E, 0x8160},         // full-width tilde and
      {0x301C, 0x8160},         // wave dash: both the Windows 〜
      {0x2014, 0x815C},         // em dash and
      {0x2015, 0x815C},         // horizontal bar: both ―
      {0x2225, 0x8161},         // parallel to and
      {0x2016, 0x8161},         // double vertical line: both ∥
      {0xFF0D, 0x817C},         // full-width hyphen-minus and
      {0x2212, 0x817C},         // minus sign: both －
      {0x00A2, 0x8191},         // cent sign
      {0x00AC, 0x81CA},         // not sign
      {0x3013, 0x81AC},         // 〓 itself
      {0x66F8, 0x8F91},         // 書
      {0x2460, 0x8740},         // circled one, NEC row 13
      {0x2170, 0xFA40},         // small roman numeral one: the IBM code, not the NEC-selected one
      {0x7E8A, 0xFA5C},         // an IBM extension kanji: the IBM code
      {0xE000, 0xF040},         // the Private Use Area: user-defined rows, first
      {0xE757, 0xF9FC},         // and last
      {0x0000, 0x00},           // NUL
      {0x00E9, kNotEncoded},    // é
      {0x20AC, kNotEncoded},    // euro sign
      {0x2603, kNotEncoded},    // snowman
      {0xD55C, kNotEncoded},    // a Hangul syllable
      {0xFEFF, kNotEncoded},    // the byte order mark, inside a text
      {0xE758, kNotEncoded},    // after the user-defined rows
      {0x1F600, kNotEncoded},   // an emoji, beyond the BMP
      {0x20BB7, kNotEncoded},   // a kanji beyond the BMP
      {0x10FFFF, kNotEncoded},  // the last code point
      {0xE0001, kNoBytes},      // language tag: dropped
      {0xE0041, kNoBytes},      // tag latin capital A
      {0xE007F, kNoBytes},      // cancel tag
      {0xE0080, kNotEncoded},   // after the tags
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.code, cp932::encode(c.code_point)) << std::hex << "U+" << c.code_point;
  }
}

#if !ZEPRA_TESTS_EMULATED
// The C library's iconv "CP932" encoding one character on its own, in the table's terms.
class iconv_to_cp932 {
 public:
  bool available() const { return iconv_.available(); }

  std::uint16_t encode(std::uint32_t code_point) {
    const char in[4] = {static_cast<char>(code_point & 0xFF),
                        static_cast<char>(code_point >> 8 & 0xFF),
                        static_cast<char>(code_point >> 16 & 0xFF), 0};
    std::string out;
    size_t in_left = 0;
    int error = iconv_.convert(std::string_view(in, sizeof in), out, in_left);
    if (error != 0) {
      EXPECT_EQ(EILSEQ, error);
      return kNotEncoded;
    }
    if (out.empty()) return kNoBytes;
    auto byte = [&out](size_t i) { return static_cast<unsigned char>(out[i]); };
    if (out.size() == 1) return byte(0);
    EXPECT_EQ(2u, out.size()) << "more than two bytes";
    return static_cast<std::uint16_t>(byte(0) << 8 | byte(1));
  }

 private:
  testing::iconv_text iconv_{"CP932", "UTF-32LE"};
};

TEST(UnicodeToCp932, EveryScalarValueIsAsIconvEncodesIt) {
  iconv_to_cp932 iconv;
  ASSERT_TRUE(iconv.available()) << "this C library has no CP932 converter";
  int differences = 0;
  int encoded = 0;
  for (std::uint32_t code_point = 0; code_point <= 0x10FFFF; ++code_point) {
    if (code_point >= 0xD800 && code_point <= 0xDFFF) continue;  // no scalar value
    std::uint16_t expected = iconv.encode(code_point);
    std::uint16_t table = cp932::encode(code_point);
    if (expected != kNotEncoded) ++encoded;
    if (expected == table) continue;
    if (++differences <= 10) {
      ADD_FAILURE() << std::hex << "U+" << code_point << ": iconv gives 0x" << expected
                    << ", the table 0x" << table;
    }
  }
  EXPECT_EQ(0, differences);
  EXPECT_GT(encoded, 9000);  // the characters of CP932, and the tags
}
#endif

}  // namespace
}  // namespace zepra
