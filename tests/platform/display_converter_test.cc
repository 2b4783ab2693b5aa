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

TEST(DisplayConverter, ConvertsCp932) {
  struct {
    std::string_view cp932;
    std::string_view utf8;
  } cases[] = {
      {"plain ASCII\r\n", "plain ASCII\r\n"},
      {"\x81\x60", "\xEF\xBD\x9E"},                              // the wave dash is U+FF5E
      {"\x8F\x91\x82\xAB", "\xE6\x9B\xB8\xE3\x81\x8D"},          // 書き
      {"\xDB\xCA\xDF", "\xEF\xBE\x9B\xEF\xBE\x8A\xEF\xBE\x9F"},  // half-width katakana
      {"a\\b~", "a\\b~"},
      {"\x81\x46", "\xEF\xBC\x9A"},                      // the full-width colon
      {"\x81\x7E", "\xC3\x97"},                          // a character of two UTF-8 bytes: U+00D7
      {"\x87\x40\xFA\x40", "\xE2\x91\xA0\xE2\x85\xB0"},  // NEC and IBM rows: U+2460, U+2170
      {"\xF0\x40", "\xEE\x80\x80"},  // a user-defined character is U+E000 (Private Use Area)
  };
  for (const auto& c : cases) EXPECT_EQ(c.utf8, shown({c.cp932})) << c.cp932;
}

TEST(DisplayConverter, JoinsACharacterCutBetweenWrites) {
  EXPECT_EQ("\xE6\x9B\xB8", shown({"\x8F", "\x91"}));
  EXPECT_EQ("x\xE6\x9B\xB8y", shown({"x\x8F", "", "\x91y"}));
}

TEST(DisplayConverter, ShowsTheSameWhereverTheTextIsCut) {
  std::string text = "\x8F\x91\x82\xAB\x81";  // 書き, then a lead byte before every byte
  for (int b = 0; b < 256; ++b) text.push_back(static_cast<char>(b));
  const std::string whole = shown({text});
  std::string_view t = text;
  for (size_t cut = 0; cut <= t.size(); ++cut) {
    EXPECT_EQ(whole, shown({t.substr(0, cut), t.substr(cut)})) << "cut at " << cut;
  }
}

TEST(DisplayConverter, BadBytesShowAsReplacementAndNeverStopTheOutput) {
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

TEST(DisplayConverter, BytesThatAreNoCharacterShowAsOneReplacementEach) {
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
