// The generator's vocabulary: each CP932 entry is the encoding of its readable form, and none
// can end a body or split a line where the tool would see something else.
#include "cp932_words.h"

#include <gtest/gtest.h>

#include <string>

#include "support/cp932_text.h"

namespace zepra::bench {
namespace {

// Checks the vocabulary as data: entries are gathered into one list, then compared with a fresh
// encoding of their readable form and searched for byte sequences that would change how a log is
// read. This helper copies UTF-8 into a std::string, because failure messages cannot stream a
// u8string_view.
std::string readable(std::u8string_view utf8) {
  return std::string(reinterpret_cast<const char*>(utf8.data()), utf8.size());
}

std::vector<cp932_word> every_word() {
  std::vector<cp932_word> all;
  for (auto table : words::all_tables()) all.insert(all.end(), table.begin(), table.end());
  // The punctuation marks stand outside the tables, so they are added by hand; a new single mark
  // has to be added here to be tested.
  for (const cp932_word* w : {&words::kComma, &words::kFullStop, &words::kExclamation,
                              &words::kQuestion, &words::kWideSpace, &words::kWideQuote}) {
    all.push_back(*w);
  }
  return all;
}

TEST(Cp932Words, EachIsTheCp932EncodingOfItsReadableForm) {
  std::vector<cp932_word> all = every_word();
  // Without this floor, an empty list would let the loop below pass with nothing compared.
  ASSERT_GT(all.size(), 300u);
  for (const cp932_word& w : all) {
    EXPECT_EQ(testing::cp932(w.utf8), std::string(w.bytes)) << readable(w.utf8);
  }
}

TEST(Cp932Words, NoEntryHoldsALineEndAColonOrABodyEnd) {
  std::vector<std::string_view> texts;
  for (const cp932_word& w : every_word()) texts.push_back(w.bytes);
  for (std::string_view w : words::kAsciiWords) texts.push_back(w);
  for (std::string_view w : words::kAsciiHandles) texts.push_back(w);
  for (std::string_view w : texts) {
    EXPECT_FALSE(w.empty());
    // The explicit length 4 keeps the NUL in the set; built from the literal alone, the view would
    // stop before it. A byte search is exact here, since second bytes in CP932 start at 0x40,
    // above all four characters.
    EXPECT_EQ(std::string_view::npos, w.find_first_of(std::string_view("\r\n:\0", 4))) << w;
    EXPECT_FALSE(w.starts_with("Messag")) << w;
    EXPECT_FALSE(w.starts_with("*")) << w;
  }
}

TEST(Cp932Words, TheSixteenYoubunStringsFitTheSettingsFile) {
  ASSERT_EQ(16u, words::kYoubunStrings.size());
  for (const cp932_word& w : words::kYoubunStrings) {
    EXPECT_GE(w.bytes.size(), 1u);
    EXPECT_LE(w.bytes.size(), 18u) << readable(w.utf8);
    // A string holding a settings key could be mistaken for the start of another setting.
    EXPECT_EQ(std::string_view::npos, w.bytes.find("youbun=")) << readable(w.utf8);
    EXPECT_EQ(std::string_view::npos, w.bytes.find("inyou=")) << readable(w.utf8);
  }
}

}  // namespace
}  // namespace zepra::bench
