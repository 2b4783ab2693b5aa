// The linear-time case log: 33-byte header units in one line between a lead message and the
// date and subject lines that every unit's header reads.
#include "long_line_log.h"

#include <gtest/gtest.h>

namespace zepra::bench {
namespace {

// Checks the log builder from the single unit up to the whole log. The units are tested by column,
// then logs of three sizes are cut into lead, long line and tail and compared with what the part
// builders return. The last test reads the date, section and subject columns of the tail.
TEST(LongLineLog, EachUnitIsAHeaderWhoseIdEndsWhereTheNextUnitBegins) {
  for (uint32_t number : {2u, 123u, 9999999u}) {
    std::string unit = long_line_unit(number, "ABC12345");
    ASSERT_EQ(kLongLineUnit, unit.size()) << number;
    EXPECT_EQ("Message  #", unit.substr(0, 10));
    EXPECT_EQ(std::to_string(number), unit.substr(10, unit.find(' ', 10) - 10));
    EXPECT_EQ(" From: ", unit.substr(17, 7));
    EXPECT_EQ("ABC12345 ", unit.substr(24, 9));
  }
}

TEST(LongLineLog, LeadMessageThenOneLineOfUnitsThenTheDateAndSubjectLines) {
  struct {
    uint64_t size;
  } cases[] = {{1000}, {4096}, {100000}};
  for (const auto& c : cases) {
    std::string log = long_line_log(c.size, "ABC12345");
    uint64_t units = long_line_units(c.size, "ABC12345");
    EXPECT_LE(log.size(), c.size);
    // Less than one unit of the size stays unused: at 1000 bytes, lead and tail take 214 and 23
    // units take 759, so the log has 973.
    EXPECT_GT(log.size() + kLongLineUnit, c.size);
    std::string lead = long_line_lead("ABC12345");
    ASSERT_TRUE(log.starts_with(lead));
    EXPECT_EQ("Message  #1       From: ABC12345 Long Liner\r\n",
              lead.substr(0, lead.find('\n') + 1));
    std::string tail = long_line_tail();
    ASSERT_TRUE(log.ends_with(tail));
    EXPECT_EQ("\r\nDate: 97/04/01 12:00:01 Section  1\r\nSubj: Re: the long line\r\n", tail);
    std::string line = log.substr(lead.size(), log.size() - lead.size() - tail.size());
    ASSERT_EQ(units * kLongLineUnit, line.size());
    EXPECT_EQ(std::string::npos, line.find('\r'));
    for (uint64_t i = 0; i < units; ++i) {
      // Unit i has number i + 2; the largest case holds 3023 units, so the numbers never start
      // over here.
      EXPECT_EQ(long_line_unit(static_cast<uint32_t>(i + 2), "ABC12345"),
                line.substr(i * kLongLineUnit, kLongLineUnit));
    }
  }
  // Ten bytes cannot hold even the lead and tail.
  EXPECT_EQ(0u, long_line_units(10, "ABC12345"));
}

TEST(LongLineLog, TheDateLineHasTheDateAndSectionColumns) {
  std::string tail = long_line_tail();
  // Starts after the CR LF that ends the long line, so columns count from the D of Date.
  std::string date = tail.substr(2, tail.find('\r', 2) - 2);
  EXPECT_EQ(kLongLineDay, date.substr(6, 8));
  EXPECT_EQ(" 1", date.substr(32, 2));
  std::string subject = tail.substr(tail.find("Subj"));
  EXPECT_EQ("Re:", subject.substr(6, 3));
}

}  // namespace
}  // namespace zepra::bench
