// CP932 to UTF-8 conversion for a UTF-8 terminal.
#include "platform/display_converter.h"

#include <gtest/gtest.h>

namespace zepra {
namespace {

std::string shown(std::initializer_list<std::string_view> pieces) {
  display_converter c;
  std::string out;
  for (std::string_view p : pieces) c.convert(p, out);
  c.finish(out);
  return out;
}

#ifndef ZEPRA_TESTS_EMULATED
#define ZEPRA_TESTS_EMULATED 0
#endif

// The C library loads its CP932 converter at run time; a static build of another machine (aarch64
// under qemu-user) finds none of its own machine there and shows the bytes as they are.
bool converter_missing_under_emulator() {
  return ZEPRA_TESTS_EMULATED && shown({"\x81\x46"}) == "\x81\x46";
}
constexpr const char* kNoConverter =
    "no CP932 converter of the C library for this machine under the emulator (glibc loads its "
    "gconv modules at run time); the native and Windows suites test the conversion";

class DisplayConverter : public ::testing::Test {
 protected:
  void SetUp() override {
    if (converter_missing_under_emulator()) GTEST_SKIP() << kNoConverter;
  }
};

TEST(DisplayConverterWithoutConverter, ShowsTheBytesAsTheyAre) {
  if (!converter_missing_under_emulator()) GTEST_SKIP() << "this C library converts CP932";
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ("\x8F\x91" + all, shown({"\x8F", "\x91", all}));
}

TEST_F(DisplayConverter, ConvertsCp932) {
  struct {
    std::string_view cp932;
    std::string_view utf8;
  } cases[] = {
      {"plain ASCII\r\n", "plain ASCII\r\n"},
      {"\x81\x60", "\xEF\xBD\x9E"},                              // the wave dash is U+FF5E
      {"\x8F\x91\x82\xAB", "\xE6\x9B\xB8\xE3\x81\x8D"},          // 書き
      {"\xDB\xCA\xDF", "\xEF\xBE\x9B\xEF\xBE\x8A\xEF\xBE\x9F"},  // half-width katakana
      {"a\\b~", "a\\b~"},
      {"\x81\x46", "\xEF\xBC\x9A"},  // the full-width colon
  };
  for (const auto& c : cases) EXPECT_EQ(c.utf8, shown({c.cp932})) << c.cp932;
}

TEST_F(DisplayConverter, JoinsACharacterCutBetweenWrites) {
  EXPECT_EQ("\xE6\x9B\xB8", shown({"\x8F", "\x91"}));
  EXPECT_EQ("x\xE6\x9B\xB8y", shown({"x\x8F", "", "\x91y"}));
}

TEST_F(DisplayConverter, BadBytesShowAsReplacementAndNeverStopTheOutput) {
  const std::string kFffd = "\xEF\xBF\xBD";
  EXPECT_EQ("a" + kFffd, shown({"a\x8F"}));  // a lead byte cut off by the end
  EXPECT_EQ(kFffd + "b", shown({"\xFF"
                                "b"}));
  EXPECT_EQ(kFffd + "\n", shown({"\x8F\n"}));  // a lead byte followed by a line feed
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  std::string out = shown({all, all});
  EXPECT_NE(std::string::npos, out.find("xyz"));  // ASCII after the bad bytes still shows
}

TEST_F(DisplayConverter, BytesThatAreNoCharacterShowAsOneReplacementEach) {
  const std::string kFffd = "\xEF\xBF\xBD";
  struct {
    std::string_view cp932;
    std::string utf8;
  } cases[] = {
      {"\x80z", kFffd + "z"},  // single bytes outside CP932
      {"\xA0z", kFffd + "z"},
      {"\xFDz", kFffd + "z"},
      {"\x81\x7F", kFffd + "\x7F"},              // a lead byte with a trail byte out of range
      {"\x85\x40", kFffd + "@"},                 // an unassigned double-byte code
      {"\x85\x81\x60", kFffd + "\xEF\xBD\x9E"},  // 0x85 0x81 is none; 0x81 0x60 is ～
      {"\x81\xFD", kFffd + kFffd},
  };
  for (const auto& c : cases) EXPECT_EQ(c.utf8, shown({c.cp932})) << c.cp932;
}

}  // namespace
}  // namespace zepra
