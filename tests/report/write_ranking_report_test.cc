// The report file: its whole bytes in each layout, its name, the period and title lines, and a
// file that cannot be written.
#include "report/write_ranking_report.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>

#include "platform/file_system.h"
#include "platform/memory_file_system.h"
#include "platform/output_sink.h"
#include "report/print_ranking.h"
#include "report/produce_reports.h"
#include "report/report_fixtures.h"
#include "text/texts.h"
#include "text/version.h"

namespace zepra {
namespace {

using namespace std::literals;
using testing::cp932;
using testing::lines_of;
using testing::new_store;
using testing::written;

// Runs the report writer on an in-memory file system and compares file names, contents and
// messages. The layout, name and period tests call write_ranking_report(), directly or through
// report_of(); the failure and console tests use produce_reports(), which also fills a sink for
// the console. One store is passed for several parameters along with its tally, so posters and
// settings must be in place before the call. Checks by line index rely on the order of a report:
// period, empty line, title, empty line, header, separator, rows, separator, total.
void set_period(testing::test_store& s) {
  s.start_year = 1997;
  // Three bytes are copied so that the terminating NUL goes along with the two digits.
  std::copy_n("03", 3, s.start_month);
  std::copy_n("26", 3, s.start_day);
  s.end_year = 1997;
  std::copy_n("04", 3, s.end_month);
  std::copy_n("05", 3, s.end_day);
}

// The files write_ranking_report() leaves in an empty file system, and its messages.
struct report_result {
  // Keyed by file name, so a report written under another name shows up as a wrong key and not
  // only as wrong text.
  std::map<std::string, std::string> files;
  std::string err;
};

// Suits tests that need no earlier files and no failures; the others set up their own file system
// before the call.
report_result report_of(const testing::test_store& store) {
  memory_file_system fs;
  string_sink err;
  write_ranking_report(store, store, tallied(store), store, fs, err);
  return {fs.files, err.bytes};
}

// The report of each layout fixture with its settings, byte for byte: the one file written.
TEST(WriteRankingReport, EachLayoutsFile) {
  struct file_case {
    const char* name;
    std::function<void(testing::test_store&)> fill;
    std::string file;
    std::u8string_view expected;
  } cases[] = {
      {"plain",
       [](testing::test_store& s) {
         testing::three_plain_posters(s);
         // The limit of 2 hides Jiro, who has rank 3, but the total still counts him: 12 + 5 + 1 =
         // 18 writes and 3 + 5 + 0 = 8 responses, 26 in all. The total's label says that posters
         // outside the ranking are included.
         s.rank_limit = 2;
       },
       "rank.txt",
       u8"1997/03/26 ～ 1997/04/05 の書き込みランキングです。(^^)/\n"
       u8"\n"
       u8"zepra.exe v" ZEPRA_VERSION_SHORT u8"                    (c) zepra developers\n"
       u8"\n"
       u8"  Rank  ID number   Handle Name      Wri + Res = Sum   \n"
       u8"-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-\n"
       u8"○  1   AB123456    Taro              12     3    15   \n"
       u8"↑  2   CD000001    Hanako             5     5    10   \n"
       u8"-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-\n"
       u8"  総計(ランキング外も含む)            18     8    26   \n"
       u8"\n"
       u8"ranking limit =  2\n"
       u8"\n"
       u8"\n"},
      {"youbun",
       [](testing::test_store& s) {
         // Taro's ratio is 1 / (12 + 4) = 0.0625, an exact tie that must print as 0.063, so
         // rounding to even would fail here. The total divides the sums, 3 / 20 = 0.150, and does
         // not average the posters' ratios.
         testing::three_youbun_posters(s);
         testing::set_youbun(s, {cp932(u8"妖分"), "(^^)"});
         testing::set_inyou(s, {">", cp932(u8"｜")});
         // Only the first row is left, yet the total covers all three posters: 15 writes, 5
         // responses and 3 in the youbun column.
         s.rank_limit = 1;
         s.skip_sections[s.skip_section_count++] = 3;
         std::copy_n("ABC     ", kIdLength, s.skip_ids[s.skip_id_count++]);
       },
       "rank_you.txt",
       u8"1997/03/26 ～ 1997/04/05 の書き込みランキングです。(^^)/\n"
       u8"\n"
       u8"zepra.exe "
       u8"v" ZEPRA_VERSION_SHORT u8"                                    (c) zepra developers\n"
       u8"\n"
       u8"  Rank 妖Rank IDnumber  Handle Name     Wri + Res = Sum  妖分  妖分/Atc\n"
       u8"-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-\n"
       u8"○  1  →  2  AB123456  Taro             12     4    16     1    0.063 \n"
       u8"-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=/\n"
       u8"  総計(ランキング外も含む)               15     5    20     3    0.150 \n"
       u8"\n"
       u8"ranking limit =  1\n"
       u8"\n"
       u8"skipped section  3\n"
       u8"\n"
       u8"skipped ID;ABC     \n"
       u8"\n"
       u8">妖分判定文字列 = \"妖分\" \"(^^)\" \n"
       u8"\n"
       u8"引用判定文字列 = \">\" \"｜\" \n"},
      {"bytes",
       [](testing::test_store& s) {
         // Taro's 9 bytes over 3 + 1 articles give 2.25, a tie that prints as 2.3. The total line
         // has 1243 / 5 = 248.6.
         testing::two_bytes_posters(s);
         // With -1 no row is cut off, and the total takes the short label without the note on
         // posters outside the ranking.
         s.rank_limit = -1;
       },
       "rank_bts.txt",
       u8"1997/03/26 ～ 1997/04/05 の書き込みランキングです。(^^)/\n"
       u8"\n"
       u8"zepra.exe "
       u8"v" ZEPRA_VERSION_SHORT u8"                                       (c) zepra "
       u8"developers\n"
       u8"\n"
       u8" Rank BtsRank  IDnumber  Handle Name      Wri + Res = Sum   Bytes  Bts/Atc\n"
       u8"/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-\n"
       u8"○  1   ↑  2  AB123456  Taro               3     1     4       9     2.3 \n"
       u8"▲  2   ↓  1  CD000001  Hanako             1     0     1    1234  1234.0 \n"
       u8"/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-\n"
       u8"  総計                                      4     1     5    1243   248.6 \n"
       u8"\n"
       u8"ranking limit = -1\n"
       u8"\n"
       u8"\n"
       u8"引用判定文字列 = \n"},
  };
  for (const file_case& c : cases) {
    auto s = new_store();
    set_period(*s);
    c.fill(*s);
    report_result r = report_of(*s);
    // The size has to be checked before the lookup below, because operator[] on the map adds an
    // empty entry for a missing name. A report under a wrong name then fails as a comparison with
    // empty text.
    ASSERT_EQ(1u, r.files.size()) << c.name;
    EXPECT_EQ(written(c.expected), r.files[c.file]) << c.name;
    EXPECT_EQ("", r.err) << c.name;
  }
}

// No posters are added, so the title and separator are expected at full width even for an empty
// ranking. The youbun command without youbun strings falls back to the plain layout and its file
// name.
TEST(WriteRankingReport, FileNameAndTitleFollowTheLayout) {
  struct name_case {
    const char* name;
    std::function<void(testing::test_store&)> mode;
    std::string file;
    size_t width;
  } cases[] = {
      {"n", [](testing::test_store&) {}, "rank.txt", 55},
      {"y without youbun strings", [](testing::test_store& s) { s.command = run_command::youbun; },
       "rank.txt", 55},
      {"y", [](testing::test_store& s) { testing::set_youbun(s, {"yo"}); }, "rank_you.txt", 71},
      {"b", [](testing::test_store& s) { s.command = run_command::bytes; }, "rank_bts.txt", 74},
  };
  for (const name_case& c : cases) {
    auto s = new_store();
    c.mode(*s);
    memory_file_system fs;
    // An old report is already there and must be replaced, while the unrelated file must survive.
    // A count of two afterwards also shows that no temporary file or second report is left.
    fs.files[c.file] = "the previous period's report";
    fs.files["plazoni.rkn"] = "rank file";
    string_sink err;
    write_ranking_report(*s, *s, tallied(*s), *s, fs, err);
    ASSERT_EQ(2u, fs.files.size()) << c.name;
    EXPECT_EQ("rank file", fs.files["plazoni.rkn"]) << c.name;
    std::vector<std::string> lines = lines_of(fs.files[c.file]);
    // Stops the case before lines[2] to lines[5] are indexed. If nothing had been written, the old
    // one-line text would end the test here.
    ASSERT_GT(lines.size(), 6u) << c.name;
    const std::string& title = lines[2];
    EXPECT_EQ(c.width, title.size()) << c.name;
    // The 16 bytes are 11 up to and including the "v", the version and one space, so this
    // comparison holds only for a version text of four characters.
    EXPECT_EQ("zepra.exe v" ZEPRA_VERSION_SHORT " ", title.substr(0, 16)) << c.name;
    EXPECT_TRUE(title.ends_with(" (c) zepra developers")) << c.name;
    EXPECT_EQ(c.width, lines[5].size()) << c.name;  // the separator
    EXPECT_EQ("", lines[3]) << c.name;
  }
}

// The period line writes the month and day texts as typed, however short.
TEST(WriteRankingReport, PeriodLineAsTyped) {
  // Years are padded to four columns, so 5 becomes "   5" and -3 becomes "  -3", while months and
  // days get no padding or checking. Month "3/" and day "6" give "3//6", empty texts leave only
  // the slashes, and an end before the start is accepted.
  struct period_case {
    int16_t start_year;
    const char* start_month;
    const char* start_day;
    int16_t end_year;
    const char* end_month;
    const char* end_day;
    std::u8string_view line;
  } cases[] = {
      {2001, "12", "31", 1980, "01", "01",
       u8"2001/12/31 ～ 1980/01/01 の書き込みランキングです。(^^)/\n\n"},
      {2000, "3/", "6", 2000, "", "", u8"2000/3//6 ～ 2000// の書き込みランキングです。(^^)/\n\n"},
      {5, "1", "", -3, "ab", "cd", u8"   5/1/ ～   -3/ab/cd の書き込みランキングです。(^^)/\n\n"},
  };
  for (const period_case& c : cases) {
    auto s = new_store();
    s->start_year = c.start_year;
    // The count leaves out the NUL, so the text ends correctly only because the rest of the field
    // in a new store is already zero. An empty text copies nothing.
    std::copy_n(c.start_month, std::strlen(c.start_month), s->start_month);
    std::copy_n(c.start_day, std::strlen(c.start_day), s->start_day);
    s->end_year = c.end_year;
    std::copy_n(c.end_month, std::strlen(c.end_month), s->end_month);
    std::copy_n(c.end_day, std::strlen(c.end_day), s->end_day);
    // Copied into a string on purpose: the result of report_of() is a temporary, and a reference
    // into its map would dangle after this statement.
    std::string file = report_of(*s).files["rank.txt"];
    std::string expected = written(c.line);
    // Only the start of the file is compared. substr() shortens itself on a file that is too
    // small, so that case fails as a mismatch and does not throw.
    EXPECT_EQ(expected, file.substr(0, expected.size())) << c.start_year;
  }
}

TEST(WriteRankingReport, UnwritableFileIsReported) {
  struct unwritable_case {
    std::function<void(testing::test_store&)> mode;
    std::string file;
  } cases[] = {
      {[](testing::test_store&) {}, "rank.txt"},
      {[](testing::test_store& s) { testing::set_youbun(s, {"yo"}); }, "rank_you.txt"},
      {[](testing::test_store& s) { s.command = run_command::bytes; }, "rank_bts.txt"},
  };
  for (const unwritable_case& c : cases) {
    auto s = new_store();
    c.mode(*s);
    testing::add_poster(*s, {.id = "AB123456", .handle = "Taro", .writes = 1});
    memory_file_system fs;
    // Only the expected name is blocked, so a report written under any other name would leave a
    // file behind and no message.
    fs.unwritable[c.file] = true;
    string_sink out;
    string_sink err;
    produce_reports(*s, *s, tallied(*s), *s, out, fs, err);
    EXPECT_EQ(c.file + cp932(u8"に書き込めません。") + "\r\n", err.bytes);
    // The console output is compared with a separate print_ranking() run: a failed report file
    // must not cost the user the table on the console.
    std::string table;
    print_ranking(*s, tallied(*s), *s, table);
    EXPECT_EQ(table, out.bytes) << c.file;
    EXPECT_TRUE(fs.files.empty()) << c.file;
  }
}

// A report file that fails at any step of its write keeps the previous period's report.
TEST(WriteRankingReport, AFailedWriteKeepsTheOldReport) {
  // The old text can survive a failed write or flush only if the new text is not written straight
  // into rank.txt. The rename case covers the last moment, when the new text is complete but not
  // yet in place.
  for (write_step step :
       {write_step::create, write_step::write, write_step::flush, write_step::rename}) {
    auto s = new_store();
    testing::add_poster(*s, {.id = "AB123456", .handle = "Taro", .writes = 1});
    memory_file_system fs;
    fs.files["rank.txt"] = "last period";
    fs.failing_step = step;
    string_sink out;
    string_sink err;
    produce_reports(*s, *s, tallied(*s), *s, out, fs, err);
    EXPECT_EQ("rank.txt" + cp932(u8"に書き込めません。") + "\r\n", err.bytes);
    // Comparing the whole map also rules out a leftover temporary file. The outer parentheses keep
    // the macro from splitting its argument at the commas of the template and the initializer.
    EXPECT_EQ((std::map<std::string, std::string>{{"rank.txt", "last period"}}), fs.files);
  }
}

// The console gets the console table; the file gets its own two texts.
TEST(ProduceReports, ConsoleTableThenReportFile) {
  auto plain = new_store();
  testing::three_plain_posters(*plain);
  memory_file_system fs;
  string_sink out;
  string_sink err;
  produce_reports(*plain, *plain, tallied(*plain), *plain, out, fs, err);
  // The two headers differ in one word, "IDnumber" on the console and "ID number" in the file, so
  // each output is checked for its own form and for the absence of the other.
  EXPECT_TRUE(out.bytes.starts_with("  Rank  IDnumber    Handle Name      Wri + Res = Sum   \r\n"));
  EXPECT_EQ(std::string::npos, out.bytes.find("ID number"));
  std::string file = fs.files["rank.txt"];
  EXPECT_NE(std::string::npos,
            file.find("\r\n  Rank  ID number   Handle Name      Wri + Res = Sum   "
                      "\r\n-*-"));
  EXPECT_EQ(std::string::npos, file.find("IDnumber"));
  EXPECT_EQ("", err.bytes);

  auto youbun = new_store();
  testing::three_youbun_posters(*youbun);
  memory_file_system yfs;
  string_sink yout;
  produce_reports(*youbun, *youbun, tallied(*youbun), *youbun, yout, yfs, err);
  std::string dash(71, '-');
  // Odd positions 1 to 69 become '=', so the 71-byte line starts and ends with '-'. The second
  // pattern differs only in its last byte, a '/'.
  for (size_t k = 1; k < 70; k += 2) dash[k] = '=';
  std::string slash = dash.substr(0, 70) + "/";
  std::vector<std::string> console = lines_of(yout.bytes);
  // The console table starts with its header, so the separators are at 1 and, after three rows, at
  // 5. In the file four lines come before the header, which moves them to 5 and 9, and only the
  // file's closing separator ends in '/'.
  EXPECT_EQ(dash, console[1]);
  EXPECT_EQ(dash, console[5]);
  std::vector<std::string> lines = lines_of(yfs.files["rank_you.txt"]);
  EXPECT_EQ(dash, lines[5]);
  EXPECT_EQ(slash, lines[9]);
  EXPECT_EQ(std::string::npos, yout.bytes.find(slash));
}

}  // namespace
}  // namespace zepra
