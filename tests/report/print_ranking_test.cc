// The console ranking table: each layout's exact bytes, the rows chosen by the rank limit, the
// columns, the ratios and the marks.
#include "report/print_ranking.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "report/report_fixtures.h"

namespace zepra {
namespace {

using testing::add_poster;
using testing::lines_of;
using testing::new_store;
using testing::three_plain_posters;
using testing::three_youbun_posters;
using testing::two_bytes_posters;
using testing::written;

// Gives the whole table as one string of CP932 bytes. The store is passed twice, with its tally
// between, so a test sets up one object and everything printed comes from it.
std::string table_of(const testing::test_store& store) {
  std::string out;
  print_ranking(store, tallied(store), store, out);
  return out;
}

// The layout fixtures: each one's table, byte for byte, and the width of its every line.
struct layout_case {
  const char* name;
  std::function<void(testing::test_store&)> fill;
  std::u8string_view expected;
  // Counted in bytes without the line end. A kanji or a mark takes two bytes in CP932, so bytes
  // and console columns agree: the label 総計 counts as 4.
  size_t width;
};

// The fixtures fix the ratios too. In youbun, Taro's 1 of 16 is 0.0625 and prints as 0.063, and
// the totals give 3 / 20 = 0.150. In bytes, 9 / 4 = 2.25 prints as 2.3 and the totals give 1243 /
// 5 = 248.6.
const layout_case kLayouts[] = {
    {"plain", three_plain_posters,
     u8"  Rank  IDnumber    Handle Name      Wri + Res = Sum   \n"
     u8"-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-\n"
     u8"○  1   AB123456    Taro              12     3    15   \n"
     u8"↑  2   CD000001    Hanako             5     5    10   \n"
     u8"▼  3   EF999999    Jiro               1     0     1   \n"
     u8"-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-\n"
     u8"  総計                                18     8    26   \n"
     u8"\n",
     55},
    {"youbun", three_youbun_posters,
     u8"  Rank 妖Rank IDnumber  Handle Name     Wri + Res = Sum  妖分  妖分/Atc\n"
     u8"-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-\n"
     u8"○  1  →  2  AB123456  Taro             12     4    16     1    0.063 \n"
     u8"↓  2  ▲  1  CD000001  Hanako            2     1     3     2    0.667 \n"
     u8"→  3  ○  3  EF999999  Jiro              1     0     1     0    0.000 \n"
     u8"-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-\n"
     u8"  総計                                   15     5    20     3    0.150 \n"
     u8"\n",
     71},
    {"bytes", two_bytes_posters,
     u8" Rank BtsRank  IDnumber  Handle Name      Wri + Res = Sum   Bytes  Bts/Atc\n"
     u8"/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-\n"
     u8"○  1   ↑  2  AB123456  Taro               3     1     4       9     2.3 \n"
     u8"▲  2   ↓  1  CD000001  Hanako             1     0     1    1234  1234.0 \n"
     u8"/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-\n"
     u8"  総計                                      4     1     5    1243   248.6 \n"
     u8"\n",
     74},
};

TEST(PrintRanking, EachLayout) {
  for (const layout_case& c : kLayouts) {
    auto s = new_store();
    c.fill(*s);
    // The expected text is kept as readable UTF-8 with plain LF, and written() turns it into the
    // form the table has, so a difference in encoding or line ends fails here as well.
    EXPECT_EQ(written(c.expected), table_of(*s)) << c.name;
  }
}

// Every line of a table is as wide as its layout, separators and totals included.
TEST(PrintRanking, EveryLineIsAsWideAsTheLayout) {
  for (const layout_case& c : kLayouts) {
    auto s = new_store();
    c.fill(*s);
    std::vector<std::string> lines = lines_of(table_of(*s));
    // The 5 lines besides the rows are the header, two separators, the totals and the blank line
    // at the end. This count holds while the rank limit leaves no poster out.
    ASSERT_EQ(static_cast<size_t>(s->poster_count) + 5, lines.size()) << c.name;
    EXPECT_EQ("", lines.back()) << c.name;
    // The loop stops before the last line, which is the blank one and has no width to keep.
    for (size_t k = 0; k + 1 < lines.size(); ++k) EXPECT_EQ(c.width, lines[k].size()) << c.name;
  }
}

TEST(PrintRanking, EmptyTableInEachLayout) {
  struct empty_case {
    const char* name;
    // Picks the layout without adding a poster: a youbun word selects one, the bytes command
    // another, and leaving the store alone gives the plain one.
    std::function<void(testing::test_store&)> mode;
    std::u8string_view expected;
  } cases[] = {
      {"plain", [](testing::test_store&) {},
       u8"  Rank  IDnumber    Handle Name      Wri + Res = Sum   \n"
       u8"-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-\n"
       u8"-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-\n"
       u8"  総計                                 0     0     0   \n"
       u8"\n"},
      {"youbun", [](testing::test_store& s) { testing::set_youbun(s, {"yo"}); },
       u8"  Rank 妖Rank IDnumber  Handle Name     Wri + Res = Sum  妖分  妖分/Atc\n"
       u8"-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-\n"
       u8"-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-\n"
       u8"  総計                                    0     0     0     0    0.000 \n"
       u8"\n"},
      {"bytes", [](testing::test_store& s) { s.command = run_command::bytes; },
       u8" Rank BtsRank  IDnumber  Handle Name      Wri + Res = Sum   Bytes  Bts/Atc\n"
       u8"/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-\n"
       u8"/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-\n"
       u8"  総計                                      0     0     0       0     0.0 \n"
       u8"\n"},
  };
  for (const auto& c : cases) {
    auto s = new_store();
    c.mode(*s);
    EXPECT_EQ(written(c.expected), table_of(*s)) << c.name;
  }
  // The plain totals line piece by piece: the label, 20 spaces of note, 10 spaces, the totals.
  auto s = new_store();
  // With no rows the totals are at index 3, after the header and two separators. The pieces add up
  // to the plain width: 6 bytes of label, 20 of note, 10 of spaces and 19 of totals make 55.
  EXPECT_EQ(testing::cp932(u8"  総計") + std::string(20, ' ') + std::string(10, ' ') +
                "   0     0     0   ",
            lines_of(table_of(*s))[3]);
}

// The rows printed for posters of the given sum ranks, and whether the note was given.
struct limit_case {
  const char* name;
  // Signed and 16 bits wide, so a larger setting arrives negative: 40000 - 65536 = -25536. The
  // cases expect a negative limit to leave out no rank.
  int16_t rank_limit;
  std::vector<uint16_t> ranks;
  std::vector<uint16_t> printed;
  // True when at least one poster was left out, so the totals cover more than the rows shown. With
  // limit 0 and no poster nothing is left out, and the note stays away.
  bool note;
};

// The limit is compared with the rank and does not count rows: at limit 10, two posters tied at
// rank 10 both print, which makes 11 rows.
TEST(PrintRanking, RowsWithinTheRankLimit) {
  std::vector<uint16_t> nine_and_two_tens = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10};
  std::vector<uint16_t> nine_two_tens_and_twelve = nine_and_two_tens;
  // Nine posters and two tied at 10 make 11, so the next rank is 12. It is the one poster beyond
  // the limit in its case.
  nine_two_tens_and_twelve.push_back(12);
  const limit_case cases[] = {
      {"limit 0, posters", 0, {1, 2}, {}, true},
      {"limit 0, no poster", 0, {}, {}, false},
      {"default limit, all within", 10, {1, 2, 2, 4}, {1, 2, 2, 4}, false},
      {"ties at the limit", 10, nine_and_two_tens, nine_and_two_tens, false},
      {"ties at the limit, one beyond", 10, nine_two_tens_and_twelve, nine_and_two_tens, true},
      {"limit 3 of 5", 3, {1, 2, 3, 4, 5}, {1, 2, 3}, true},
      {"limit -1", -1, {1, 50, 255}, {1, 50, 255}, false},
      {"limit 40000 stored as -25536", -25536, {1, 200, 255}, {1, 200, 255}, false},
      {"limit 255", 255, {1, 254, 255}, {1, 254, 255}, false},
  };
  for (const limit_case& c : cases) {
    auto s = new_store();
    s->rank_limit = c.rank_limit;
    for (uint16_t rank : c.ranks) {
      add_poster(*s, {.id = "ID000001", .handle = "h", .writes = 1, .sum_rank = rank});
    }
    std::vector<std::string> lines = lines_of(table_of(*s));
    // An assertion that stops the test, since the row and note lookups below index into these
    // lines.
    ASSERT_EQ(c.printed.size() + 5, lines.size()) << c.name;
    for (size_t k = 0; k < c.printed.size(); ++k) {
      // The rank starts at index 3, after the two-byte mark and a space. The search for its end
      // starts at index 4 because a one-digit rank has a space at index 3: " 1" ends at index 5,
      // while "255" ends at index 6.
      std::string rank = lines[2 + k].substr(3, lines[2 + k].find(' ', 4) - 3);
      EXPECT_EQ(std::to_string(c.printed[k]), rank.substr(rank.find_first_not_of(' ')))
          << c.name << " row " << k;
    }
    // The totals follow the header, a separator, the rows and another separator, so they are at
    // rows + 3. The note starts after the 6-byte label and is 20 bytes long: two brackets and nine
    // two-byte characters. Without a note the same 20 bytes are spaces, which keeps the width.
    std::string note = lines[c.printed.size() + 3].substr(6, 20);
    EXPECT_EQ(c.note ? testing::cp932(u8"(ランキング外も含む)") : std::string(20, ' '), note)
        << c.name;
  }
}

// Checks each field at its own column, with values that fill most fields, so a shifted or swapped
// column shows up by name.
TEST(PrintRanking, ColumnsOfARow) {
  struct field {
    size_t first;  // 1-based column
    std::string bytes;
  };
  struct column_case {
    const char* name;
    std::function<void(testing::test_store&)> fill;
    std::vector<field> fields;
  } cases[] = {
      {"plain",
       [](testing::test_store& s) {
         // The handle is 14 bytes with its trailing spaces and fills columns 21 to 34. The sum
         // column has to show 1234 + 567 = 1801, which is not stored with the poster.
         add_poster(s, {.id = "AB123456",
                        .handle = "Taro Yamada   ",
                        .writes = 1234,
                        .responses = 567,
                        .sum_rank = 12,
                        .sum_mark = kRose});
       },
       {{1, "\x81\xAA"},
        {4, "12"},
        {9, "AB123456"},
        {21, "Taro Yamada   "},
        {37, "1234"},
        {43, " 567"},
        {49, "1801"},
        {53, "   "}}},
      {"youbun",
       [](testing::test_store& s) {
         // The ratio divides by the sum, not by the writes: 54321 / 1801 = 30.1616, printed as
         // 30.162. The two marks differ, so exchanging them would fail.
         testing::set_youbun(s, {"yo"});
         add_poster(s, {.id = "AB123456",
                        .handle = "Taro Yamada   ",
                        .writes = 1234,
                        .responses = 567,
                        .sum_rank = 12,
                        .sum_mark = kRose,
                        .youbun = 54321,
                        .youbun_rank = 34,
                        .youbun_mark = kFell});
       },
       {{1, "\x81\xAA"},
        {4, "12"},
        {8, "\x81\xAB"},
        {11, "34"},
        {15, "AB123456"},
        {25, "Taro Yamada   "},
        {40, "1234"},
        {46, " 567"},
        {52, "1801"},
        {57, "54321"},
        {65, "30.162"},
        {71, " "}}},
      {"bytes",
       [](testing::test_store& s) {
         // Here 7654321 / 1801 = 4250.04, printed with one decimal as 4250.0. The seven digits
         // fill the bytes column exactly.
         s.command = run_command::bytes;
         add_poster(s, {.id = "AB123456",
                        .handle = "Taro Yamada   ",
                        .writes = 1234,
                        .responses = 567,
                        .sum_rank = 12,
                        .sum_mark = kRose,
                        .bytes = 7654321,
                        .bytes_rank = 34,
                        .bytes_mark = kFell});
       },
       {{1, "\x81\xAA"},
        {4, "12"},
        {9, "\x81\xAB"},
        {12, "34"},
        {16, "AB123456"},
        {26, "Taro Yamada   "},
        {42, "1234"},
        {48, " 567"},
        {54, "1801"},
        {59, "7654321"},
        {68, "4250.0"},
        {74, " "}}},
  };
  for (const auto& c : cases) {
    auto s = new_store();
    // The posters have sum rank 12, so the limit has to be at least that for their row to print.
    // Their youbun or bytes rank of 34 is beyond 20 and must not hide the row.
    s->rank_limit = 20;
    c.fill(*s);
    std::string row = lines_of(table_of(*s))[2];
    for (const field& f : c.fields) {
      // Columns count from 1 and string indexes from 0, hence the - 1. The length compared is that
      // of the expected bytes, so a field's blanks are checked only where the case spells them
      // out.
      EXPECT_EQ(f.bytes, row.substr(f.first - 1, f.bytes.size())) << c.name << " col " << f.first;
    }
  }
}

// Values wider than their fields widen the row; 32-bit counts print unsigned.
TEST(PrintRanking, WideValuesWidenTheRow) {
  auto s = new_store();
  // The ranks 100 and 101 need a limit that leaves nobody out. They are also one digit wider than
  // the rank field.
  s->rank_limit = -1;
  add_poster(*s, {.id = "AB123456",
                  .handle = "Taro",
                  .writes = 4294967295u,
                  .responses = 0,
                  .sum_rank = 100,
                  .sum_mark = kSame});
  add_poster(*s, {.id = "CD000001",
                  .handle = "Hanako",
                  .writes = 12345,
                  .responses = 100000,
                  .sum_rank = 101,
                  .sum_mark = kSame});
  std::vector<std::string> lines = lines_of(table_of(*s));
  // 4294967295 is the largest 32-bit count; printed as a signed number it would be -1. Ten digits
  // overflow the field and push the later columns to the right, where cutting the number would
  // lose digits.
  EXPECT_EQ(testing::cp932(u8"→ 100   AB123456    Taro            4294967295     0  4294967295   "),
            lines[2]);
  EXPECT_EQ(testing::cp932(u8"→ 101   CD000001    Hanako          12345  100000  112345   "),
            lines[3]);

  auto y = new_store();
  testing::set_youbun(*y, {"yo"});
  add_poster(*y, {.id = "AB123456",
                  .handle = "Taro",
                  .writes = 3,
                  .sum_rank = 1,
                  .youbun = 1234567,
                  .youbun_rank = 100});
  // Both the count 1234567 and the ratio 1234567 / 3 = 411522.333 are wider than their fields, and
  // the youbun rank 100 takes the space before it.
  EXPECT_EQ(testing::cp932(
                u8"○  1  ○ 100  AB123456  Taro              3     0     3 1234567   411522.333 "),
            lines_of(table_of(*y))[2]);
}

// The ratio columns round the exact quotient half up; 0/0 prints as 0.
TEST(PrintRanking, RatiosRoundHalfUp) {
  // Several quotients lie exactly on a half: 1/16 is 0.0625 and gives 0.063, 1/4 is 0.25 and gives
  // 0.3. Rounding half to even would give 0.062 and 0.2. Around 0.0005, 1/2000 and 1/1999 go up to
  // 0.001 while 1/2001 falls to 0.000.
  struct ratio_case {
    uint32_t count;
    uint32_t sum;
    const char* youbun;  // columns 65-70 of a youbun row
    const char* bytes;   // columns 68-73 of a bytes row
  } cases[] = {
      {1, 16, " 0.063", "   0.1"},   {9, 4, " 2.250", "   2.3"},
      {2, 3, " 0.667", "   0.7"},    {1, 4, " 0.250", "   0.3"},
      {1, 8, " 0.125", "   0.1"},    {5, 16, " 0.313", "   0.3"},
      {1, 3, " 0.333", "   0.3"},    {0, 7, " 0.000", "   0.0"},
      {1, 2000, " 0.001", "   0.0"}, {1, 1999, " 0.001", "   0.0"},
      {1, 2001, " 0.000", "   0.0"}, {4294967295u, 3, "1431655765.000", "1431655765.0"},
  };
  for (const ratio_case& c : cases) {
    auto y = new_store();
    testing::set_youbun(*y, {"yo"});
    // No responses are given, so the writes alone are the divisor.
    add_poster(*y, {.id = "A", .handle = "h", .writes = c.sum, .youbun = c.count});
    std::string row = lines_of(table_of(*y))[2];
    EXPECT_TRUE(row.ends_with("  " + std::string(c.youbun) + " ")) << c.count << "/" << c.sum;
    // A ratio of 6 bytes fills its field, so its fixed column can be checked too. The wide
    // quotient of the last case moves the end of the row, and there the ending alone is compared.
    if (std::string_view(c.youbun).size() == 6) {
      EXPECT_EQ(std::string(c.youbun) + " ", row.substr(64)) << c.count << "/" << c.sum;
    }

    auto b = new_store();
    b->command = run_command::bytes;
    add_poster(*b, {.id = "A", .handle = "h", .writes = c.sum, .bytes = c.count});
    // The same count and sum go through the bytes layout, which keeps one decimal: 9/4 prints as
    // 2.250 above and as 2.3 here.
    row = lines_of(table_of(*b))[2];
    EXPECT_TRUE(row.ends_with("  " + std::string(c.bytes) + " ")) << c.count << "/" << c.sum;
    if (std::string_view(c.bytes).size() == 6) {
      EXPECT_EQ(std::string(c.bytes) + " ", row.substr(67)) << c.count << "/" << c.sum;
    }
  }
}

// Counts past 32 bits print in full and their ratios come from the exact quotient: a 6 GiB log
// in mode b, and youbun counts whose total would wrap in 32 bits. Wide numbers widen the row.
TEST(PrintRanking, CountsBeyondThirtyTwoBits) {
  auto b = new_store();
  b->command = run_command::bytes;
  // The count exceeds 32 bits: 4836251748 / 8121152 is 595.5, but cut to 32 bits the count would
  // be 541284452 and the ratio 66.7.
  add_poster(*b, {.id = "PZA00001",
                  .handle = "Big Log",
                  .writes = 8121152,
                  .bytes = 4836251748u,
                  .bytes_rank = 1});
  // Here the sum overflows though writes and responses each fit: 2 + 4294967295 = 4294967297 would
  // wrap to 1 and turn the ratio 0.0 into 3.0.
  add_poster(*b, {.id = "PZA00002",
                  .handle = "Small",
                  .writes = 2,
                  .responses = 4294967295u,
                  .sum_rank = 1,
                  .bytes = 3,
                  .bytes_rank = 2});
  std::vector<std::string> lines = lines_of(table_of(*b));
  ASSERT_EQ(7u, lines.size());
  EXPECT_EQ(testing::cp932(u8"○  1   ○  1  PZA00001  Big Log         8121152     0  8121152 "
                           u8"4836251748   595.5 "),
            lines[2]);
  EXPECT_EQ(testing::cp932(u8"○  1   ○  2  PZA00002  Small              2  4294967295  4294967297 "
                           u8"      3     0.0 "),
            lines[3]);
  // The totals add both posters in full width: 8121154 + 4294967295 = 4303088449 messages and
  // 4836251751 bytes, a ratio of 1.12 printed as 1.1.
  EXPECT_EQ(testing::cp932(u8"  総計                                   8121154  4294967295  "
                           u8"4303088449 4836251751     1.1 "),
            lines[5]);

  auto y = new_store();
  testing::set_youbun(*y, {"yo"});
  // Each count of 3000000000 fits in 32 unsigned bits, but the two together make 6000000000, which
  // would wrap to 1705032704. The totals ratio is 6000000000 / 4 = 1500000000.
  add_poster(*y, {.id = "A", .handle = "h", .writes = 3, .youbun = 3000000000u, .youbun_rank = 1});
  add_poster(*y, {.id = "B", .handle = "h", .writes = 1, .youbun = 3000000000u, .youbun_rank = 1});
  lines = lines_of(table_of(*y));
  ASSERT_EQ(7u, lines.size());
  EXPECT_EQ(testing::cp932(u8"○  1  ○  1  A         h                 3     0     3 3000000000   "
                           u8"1000000000.000 "),
            lines[2]);
  EXPECT_EQ(testing::cp932(u8"  総計                                    4     0     4 6000000000   "
                           u8"1500000000.000 "),
            lines[5]);
}

// Without posters the divisor is 0, and the totals must still print a zero ratio in the field's
// usual width. Each substring runs to the end of the line, so the closing space is checked as
// well.
TEST(PrintRanking, TotalsRatioWithoutMessagesIsZero) {
  auto y = new_store();
  testing::set_youbun(*y, {"yo"});
  EXPECT_EQ(" 0.000 ", lines_of(table_of(*y))[3].substr(64));
  auto b = new_store();
  b->command = run_command::bytes;
  EXPECT_EQ("   0.0 ", lines_of(table_of(*b))[3].substr(67));
}

TEST(PrintRanking, MarksOfEachKind) {
  struct mark_case {
    uint8_t mark;
    std::u8string_view text;
  } cases[] = {
      {kFellFar, u8"▼"}, {kFell, u8"↓"},     {kSame, u8"→"}, {kRose, u8"↑"},
      {kRoseFar, u8"▲"}, {kNewEntry, u8"○"}, {6, u8"  "},    {255, u8"  "},
  };
  // The mark under test goes into the sum column of the first poster and the youbun column of the
  // second, with 0 in the other column, so a row that mixed up the two marks would fail for marks
  // other than 0.
  for (const mark_case& c : cases) {
    std::string mark = testing::cp932(c.text);
    auto y = new_store();
    testing::set_youbun(*y, {"yo"});
    add_poster(*y, {.id = "A", .handle = "h", .writes = 1, .sum_mark = c.mark, .youbun_mark = 0});
    add_poster(*y, {.id = "B", .handle = "h", .writes = 1, .sum_mark = 0, .youbun_mark = c.mark});
    std::vector<std::string> lines = lines_of(table_of(*y));
    EXPECT_EQ(mark, lines[2].substr(0, 2)) << int{c.mark};
    EXPECT_EQ(mark, lines[3].substr(7, 2)) << int{c.mark};
    // The values 6 and 255 name no mark and print two spaces, the width of a real mark, so the row
    // stays at 71 bytes.
    EXPECT_EQ(71u, lines[2].size()) << int{c.mark};

    auto b = new_store();
    b->command = run_command::bytes;
    add_poster(*b, {.id = "A", .handle = "h", .writes = 1, .bytes_mark = c.mark});
    EXPECT_EQ(mark, lines_of(table_of(*b))[2].substr(8, 2)) << int{c.mark};
  }
}

// IDs and handles are raw log bytes: a NUL, a lone LF or CR is written as it is and the row keeps
// its columns; only the format's own line end becomes CR LF.
TEST(PrintRanking, IdAndHandleAreWrittenAsStored) {
  auto s = new_store();
  using namespace std::literals;
  // The sv suffix keeps the length of the whole literal; a plain C string would end at the NUL.
  // The ID fills its 8 bytes, and the 9-byte handle is padded with 5 spaces to 14.
  add_poster(*s, {.id = "AB\0CD\n12"sv, .handle = "Ta\rro\n\0\xFF\x81"sv, .writes = 2});
  std::string table = table_of(*s);
  std::string header_and_separator = written(
      u8"  Rank  IDnumber    Handle Name      Wri + Res = Sum   \n"
      u8"-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-\n");
  // The s suffix applies to both joined literals, so the NUL inside the first one stays in the
  // expected row.
  std::string row =
      "\x81\x9B  1   AB\0CD\n12    Ta\rro\n\0\xFF\x81     "
      "     2     0     2   \r\n"s;
  // Compares raw bytes from the start of the table, so the CR and LF inside the ID and handle are
  // not taken for line ends. The totals after the row are not compared.
  EXPECT_EQ(header_and_separator + row, table.substr(0, header_and_separator.size() + row.size()));
}

// A poster count beyond the tables is read as the tables' capacity.
TEST(PrintRanking, PosterCountBeyondTheTables) {
  auto s = new_store();
  s->rank_limit = -1;
  for (int i = 0; i < kMaxPosters; ++i) add_poster(*s, {.id = "A", .handle = "h", .writes = 1});
  // Set after the posters are added, so the tables are full and the count alone is too large. The
  // table must then have kMaxPosters rows, not 300.
  s->poster_count = 300;
  EXPECT_EQ(static_cast<size_t>(kMaxPosters) + 5, lines_of(table_of(*s)).size());
}

}  // namespace
}  // namespace zepra
