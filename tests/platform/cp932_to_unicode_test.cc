// The built-in CP932 table: known characters, and every byte and pair against the C library's
// iconv.
#include "platform/cp932_to_unicode.h"

#include <gtest/gtest.h>

#ifndef ZEPRA_TESTS_EMULATED
#define ZEPRA_TESTS_EMULATED 0
#endif
#if !ZEPRA_TESTS_EMULATED
#include "support/iconv_text.h"
#endif

#include <cstdint>
#include <string>

#include "platform/cp932_bytes.h"

namespace zepra {
namespace {

using cp932::kLeadByte;
using cp932::kNoCharacter;

// The table's answer for one byte, or for a pair when `bytes` has two.
std::uint16_t table(const std::string& bytes) {
  auto first = static_cast<unsigned char>(bytes[0]);
  if (bytes.size() == 1) return cp932::single_byte(first);
  return cp932::double_byte(first, static_cast<unsigned char>(bytes[1]));
}

TEST(Cp932ToUnicode, KnownCharacters) {
  struct {
    std::string cp932;
    std::uint16_t code_point;
  } cases[] = {
      {"\x5C", 0x005C},      // ASCII as it is: backslash, not yen sign
      {"\x7E", 0x007E},      // tilde, not overline
      {"\xA1", 0xFF61},      // half-width katakana, first
      {"\xDF", 0xFF9F},      // and last
      {"\x81\x40", 0x3000},  // ideographic space
      {"\x81\x60", 0xFF5E},  // the wave dash is U+FF5E, and the other Windows choices:
      {"\x81\x5F", 0xFF3C},  // full-width backslash
      {"\x81\x61", 0x2225},  // parallel to
      {"\x81\x7C", 0xFF0D},  // full-width hyphen-minus
      {"\x81\x91", 0xFFE0},  // cent sign, full-width
      {"\x81\x92", 0xFFE1},  // pound sign, full-width
      {"\x81\xCA", 0xFFE2},  // not sign, full-width
      {"\x88\x9F", 0x4E9C},  // 亜, the first kanji
      {"\x8F\x91", 0x66F8},  // 書
      {"\x87\x40", 0x2460},  // NEC special row: circled one
      {"\x87\x9C", 0x222A},  // union
      {"\xED\x40", 0x7E8A},  // NEC-selected IBM extension, first
      {"\xEE\xFC", 0xFF02},  // and last
      {"\xFA\x40", 0x2170},  // IBM extension, first
      {"\xFC\x4B", 0x9ED1},  // and last
      {"\xF0\x40", 0xE000},  // user-defined rows: the Private Use Area, first
      {"\xF9\xFC", 0xE757},  // and last
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.code_point, table(c.cp932)) << ::testing::PrintToString(c.cp932);
  }
  // The table leads with the bytes that the CP932 rule says lead, and with no other.
  for (int b = 0; b < 256; ++b) {
    auto byte = static_cast<unsigned char>(b);
    EXPECT_EQ(is_cp932_lead_byte(byte), cp932::single_byte(byte) == kLeadByte) << b;
  }
  const char* none[] = {
      "\x80",     "\xA0",     "\xFD",     "\xFE",     "\xFF",  // single bytes outside CP932
      "\x81\x3F", "\x81\x7F", "\x81\xFD",                      // trail bytes out of range
      "\x85\x40", "\xEB\x9F", "\xEE\xED", "\xFC\x4C",          // unassigned codes
  };
  for (const char* bytes : none) {
    EXPECT_EQ(kNoCharacter, table(bytes)) << ::testing::PrintToString(bytes);
  }
}

#if !ZEPRA_TESTS_EMULATED
// The C library's iconv "CP932" decoding one byte or one pair on its own.
class iconv_cp932 {
 public:
  bool available() const { return iconv_.available(); }

  // In the table's terms: the one character `bytes` are, kLeadByte when they are cut inside
  // one, kNoCharacter when their first byte starts none; something else is a failure.
  std::uint16_t decode(const std::string& bytes) {
    std::string out;
    size_t in_left = 0;
    int error = iconv_.convert(bytes, out, in_left);
    if (error == 0) {
      EXPECT_EQ(2u, out.size()) << "not one character of the BMP";
      if (out.size() < 2) return kNoCharacter;
      return static_cast<std::uint16_t>(static_cast<unsigned char>(out[0]) |
                                        static_cast<unsigned char>(out[1]) << 8);
    }
    if (error == EINVAL) return kLeadByte;
    EXPECT_EQ(EILSEQ, error);
    EXPECT_EQ(bytes.size(), in_left) << "stopped inside the bytes";
    return kNoCharacter;
  }

 private:
  testing::iconv_text iconv_{"UTF-16LE", "CP932"};
};

// Compares the table with iconv on every text `texts` gives; shows the first differences.
template <typename Texts>
void expect_same_as_iconv(const Texts& texts) {
  iconv_cp932 iconv;
  ASSERT_TRUE(iconv.available()) << "this C library has no CP932 converter";
  int differences = 0;
  for (const std::string& bytes : texts) {
    std::uint16_t expected = iconv.decode(bytes);
    if (expected == table(bytes)) continue;
    if (++differences <= 10) {
      ADD_FAILURE() << ::testing::PrintToString(bytes) << std::hex << ": iconv gives 0x" << expected
                    << ", the table 0x" << table(bytes);
    }
  }
  EXPECT_EQ(0, differences);
}

TEST(Cp932ToUnicode, EverySingleByteIsAsIconvDecodesIt) {
  std::vector<std::string> bytes;
  for (int b = 0; b < 256; ++b) bytes.push_back({static_cast<char>(b)});
  expect_same_as_iconv(bytes);
}

TEST(Cp932ToUnicode, EveryLeadTrailPairIsAsIconvDecodesIt) {
  std::vector<std::string> pairs;
  for (int lead = 0; lead < 256; ++lead) {
    if (cp932::single_byte(static_cast<unsigned char>(lead)) != kLeadByte) continue;
    for (int trail = 0; trail < 256; ++trail) {
      pairs.push_back({static_cast<char>(lead), static_cast<char>(trail)});
    }
  }
  EXPECT_EQ(60u * 256, pairs.size());  // lead bytes 0x81 to 0x9F and 0xE0 to 0xFC
  expect_same_as_iconv(pairs);
}
#endif

}  // namespace
}  // namespace zepra
