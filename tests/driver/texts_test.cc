// The fixed texts: each CP932 byte string is the CP932 encoding of its UTF-8 form.
#include "driver/texts.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

namespace zepra {
namespace {

// Converts with iconv so that the expected bytes come from a source independent of the table under
// test.
std::string to_cp932(std::u8string_view utf8) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
  std::string in(reinterpret_cast<const char*>(utf8.data()), utf8.size());
  // A CP932 character takes at most two bytes and never more than twice its UTF-8 length, so the
  // output cannot run out of room.
  std::string out(in.size() * 2 + 8, '\0');
  char* src = in.data();
  size_t src_left = in.size();
  char* dst = out.data();
  size_t dst_left = out.size();
  size_t r = iconv(cd, &src, &src_left, &dst, &dst_left);
  EXPECT_NE(r, static_cast<size_t>(-1)) << "not encodable in CP932";
  iconv_close(cd);
  // dst_left counts the unused bytes: three UTF-8 bytes of one kana give a 14-byte buffer, 12
  // left, size 2.
  out.resize(out.size() - dst_left);
  return out;
}

TEST(FixedTexts, EachIsTheCp932EncodingOfItsReadableForm) {
  // Keeps the loop from passing on an empty or shortened list.
  ASSERT_GT(texts::all().size(), 40u);
  for (const fixed_text* t : texts::all()) {
    EXPECT_EQ(to_cp932(t->utf8), std::string(t->sjis))
        << std::string(reinterpret_cast<const char*>(t->utf8.data()), t->utf8.size());
  }
}

TEST(FixedTexts, WaveDashAndColonAreTheWindowsForms) {
  // CP932 maps 0x8160 to U+FF5E, where Shift_JIS has the wave dash U+301C.
  EXPECT_NE(std::string(texts::kPeriod.sjis).find(" \x81\x60 "), std::string::npos);
  EXPECT_NE(std::string(texts::kPrevRankFile.sjis).find("\x81\x46"), std::string::npos);
}

TEST(FixedTexts, UsageTextHasItsFifteenLinesAndColumns) {
  std::string usage(texts::kUsage.sjis);
  std::vector<std::string> lines;
  size_t start = 0;
  // Only text ended by LF counts as a line.
  for (size_t lf; (lf = usage.find('\n', start)) != std::string::npos; start = lf + 1) {
    lines.push_back(usage.substr(start, lf - start));
  }
  // Stops here on a wrong count, since the checks below index up to lines[10].
  ASSERT_EQ(15u, lines.size());
  EXPECT_EQ(60u, lines[0].size());
  EXPECT_EQ("zepra.exe v1.40", lines[0].substr(0, 15));
  EXPECT_NE(' ', lines[0][59]);
  for (int i = 4; i <= 10; ++i) EXPECT_EQ(lines[i].size() >= 34, true) << i;
  EXPECT_EQ('n', lines[4][25]);
  EXPECT_EQ('y', lines[5][25]);
  EXPECT_EQ('b', lines[6][25]);
  EXPECT_EQ('*', lines[10][7]);
  // Columns are byte offsets: 32 is blank and the text starts at 33.
  for (int i = 4; i <= 10; ++i) {
    EXPECT_EQ(' ', lines[i][32]) << i;
    EXPECT_NE(' ', lines[i][33]) << i;
  }
}

}  // namespace
}  // namespace zepra
