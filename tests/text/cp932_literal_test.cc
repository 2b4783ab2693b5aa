// to_cp932: the CP932 bytes of UTF-8 literals, made while compiling, as the run-time table gives.
#include "text/cp932_literal.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "text/unicode_to_cp932.h"

namespace zepra {
namespace {

// The characters the converter maps onto another's code, half-width kana, and a dropped tag
// character among plain ASCII.
constexpr auto kBackslashTilde = to_cp932(u8"\\~");
constexpr auto kYen = to_cp932(u8"¥");
constexpr auto kWaveDashes = to_cp932(u8"〜～");
constexpr auto kDashes = to_cp932(u8"—―");
constexpr auto kHalfWidth = to_cp932(u8"ﾊﾟﾀ");
constexpr auto kMixed = to_cp932(u8"妖分/Atc ○");
constexpr auto kTag = to_cp932(u8"a\U000E0041b");
constexpr auto kEmpty = to_cp932(u8"");

TEST(Cp932Literal, EncodesEachCharacterAsTheTableDoes) {
  struct {
    std::string_view bytes;
    std::string_view expected;
  } cases[] = {
      {kBackslashTilde.view(), "\\~"},
      {kYen.view(), "\x5C"},
      {kWaveDashes.view(), "\x81\x60\x81\x60"},
      {kDashes.view(), "\x81\x5C\x81\x5C"},
      {kHalfWidth.view(), "\xCA\xDF\xC0"},
      {kMixed.view(), "\x97\x64\x95\xAA/Atc \x81\x9B"},
      {kTag.view(), "ab"},
      {kEmpty.view(), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(std::string(c.expected), std::string(c.bytes));
}

TEST(Cp932Literal, TheBytesEndInANul) {
  EXPECT_EQ('\0', kMixed.view().data()[kMixed.view().size()]);
  EXPECT_EQ('\0', kTag.view().data()[kTag.view().size()]);
}

// The compile-time index is the one the run-time conversion reads.
TEST(Cp932Literal, TheCompileTimeTableIsTheRunTimeOne) {
  for (std::uint32_t page = 0; page < cp932::kPageCount; ++page) {
    EXPECT_EQ(cp932::table::kCodesByPage[page], cp932::kCodesByPage[page]) << page;
  }
}

}  // namespace
}  // namespace zepra
