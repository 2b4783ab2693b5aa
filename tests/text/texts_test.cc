// The fixed texts: each CP932 byte string is the CP932 encoding of its UTF-8 form.
#include "text/texts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/cp932_text.h"
#include "text/version.h"

namespace zepra {
namespace {

TEST(FixedTexts, EachIsTheCp932EncodingOfItsReadableForm) {
  ASSERT_GT(texts::all().size(), 40u);
  for (const fixed_text* t : texts::all()) {
    EXPECT_EQ(testing::cp932(t->utf8), std::string(t->sjis))
        << std::string(reinterpret_cast<const char*>(t->utf8.data()), t->utf8.size());
  }
}

// The registry is made from the same list as the declarations; it must not repeat one.
TEST(FixedTexts, TheRegistryHoldsEachTextOnce) {
  std::set<const fixed_text*> distinct(texts::all().begin(), texts::all().end());
  EXPECT_EQ(texts::all().size(), distinct.size());
}

TEST(FixedTexts, WaveDashAndColonAreTheWindowsForms) {
  EXPECT_NE(std::string(texts::kPeriod.sjis).find(" \x81\x60 "), std::string::npos);
  EXPECT_NE(std::string(texts::kPrevRankFile.sjis).find("\x81\x46"), std::string::npos);
}

// The fifteen lines of the usage text, with the two lines on the encodings and line ends that
// the tool reads and the line on --check after the note on the optional argument.
TEST(FixedTexts, UsageTextHasItsEighteenLinesAndColumns) {
  std::string usage(texts::kUsage.sjis);
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t lf; (lf = usage.find('\n', start)) != std::string::npos; start = lf + 1) {
    lines.push_back(usage.substr(start, lf - start));
  }
  ASSERT_EQ(18u, lines.size());
  EXPECT_EQ(60u, lines[0].size());
  EXPECT_EQ("zepra.exe v" ZEPRA_VERSION_SHORT, lines[0].substr(0, 15));
  EXPECT_NE(' ', lines[0][59]);
  for (int i = 4; i <= 10; ++i) EXPECT_EQ(lines[i].size() >= 34, true) << i;
  EXPECT_EQ('n', lines[4][25]);
  EXPECT_EQ('y', lines[5][25]);
  EXPECT_EQ('b', lines[6][25]);
  EXPECT_EQ('*', lines[10][7]);
  for (int i = 4; i <= 10; ++i) {
    EXPECT_EQ(' ', lines[i][32]) << i;
    EXPECT_NE(' ', lines[i][33]) << i;
  }
  for (int i = 12; i <= 15; ++i) {
    EXPECT_EQ("        ", lines[i].substr(0, 8)) << i;
    EXPECT_NE(' ', lines[i][8]) << i;
  }
  EXPECT_TRUE(lines[15].starts_with("        zepra.exe --check ")) << lines[15];
  EXPECT_EQ("", lines[16]);
  EXPECT_TRUE(lines[17].starts_with("example : ")) << lines[17];
}

TEST(FixedTexts, VersionIsTheBuildsVersion) {
  EXPECT_EQ("zepra " ZEPRA_VERSION "\n", texts::kVersion.sjis);
  EXPECT_EQ("zepra.exe v" ZEPRA_VERSION_SHORT, texts::kTitleName.sjis);
}

}  // namespace
}  // namespace zepra
