// End-to-end: hostile and damaged inputs, each with its defined outcome.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/format_text.h"
#include "support/program_dir.h"
#include "support/sample_log.h"
#include "text/texts.h"

namespace zepra {
namespace {

using testing::format_text;
using testing::program_dir;
using testing::run_result;
using sv = std::string_view;

// Comes second in each expected stdout here, right after the mode line, even for runs that end
// before the scan.
const std::string kPeriod = testing::sample_period_message();

// One new post by ID000001 "Ann" on 97/03/30, section 1.
const std::string kOneMessage =
    "Message  #1             ID000001 Ann\r\n"
    "      97/03/30                  01\r\n"
    "      Hello\r\n"
    "\r\n"
    "body\r\n";

// Holds only what the ranking decides. Standard error is left out because it depends on which
// files each test put in place, so the tests build it themselves.
struct expected_run {
  std::string out;
  std::string report;
};

// The stdout and rank.txt of a mode-n run of the period 97/03/26-97/04/05 whose table holds
// `rows` (already formatted), with totals w/r/s, the outside note and the given rank limit.
expected_run plain_run(const program_dir& dir, const std::string& rows, uint32_t w, uint32_t r,
                       bool note, int16_t limit = 10) {
  // Stdout and rank.txt share these bytes and differ only in what surrounds them. The third total
  // is derived as w + r, so callers pass just the two parts.
  std::string table_tail =
      format_text(texts::kPlainSeparator) + rows + format_text(texts::kPlainSeparator) +
      format_text(texts::kPlainTotals,
                  {note ? sv(texts::kNoteOutside) : sv(texts::kNoteNone), w, r, w + r});
  expected_run e;
  // The pieces stand in the order the program prints them. Both rank file names are fixed, so this
  // fits only runs started with the arguments of run_n().
  e.out = format_text(texts::kModePosts) + kPeriod +
          format_text(texts::kPrevRankFile, {sv(dir.rank_path("plazoni.rkn"))}) +
          format_text(texts::kNextRankFile, {sv(dir.rank_path("pzn0405.rkn"))}) +
          format_text(texts::kScanStart) + format_text(texts::kTallyDone) +
          format_text(texts::kPlainHeader) + table_tail;
  // Spaces and credit together fill 40 bytes, counted in Shift-JIS: a credit of 30 bytes gets 10
  // spaces. The subtraction is unsigned, so the credit must not exceed 40 bytes.
  std::string title = std::string(texts::kTitleName) +
                      std::string(55 - 15 - texts::kTitleCredit.sjis.size(), ' ') +
                      std::string(texts::kTitleCredit) + "\r\n\r\n";
  e.report = format_text(texts::kReportPeriod,
                         {int16_t{1997}, sv("03"), sv("26"), int16_t{1997}, sv("04"), sv("05")}) +
             title + format_text(texts::kPlainReportHeader) + table_tail +
             format_text(texts::kEchoRankLimit, {limit}) + "\r\n" + "\r\n";
  return e;
}

// The row that kOneMessage yields: rank 1, one new post, no response, total 1. Only the mark
// depends on the previous rank file, so the caller supplies it.
std::string ann_row(const fixed_text& mark) {
  return format_text(texts::kPlainRow, {sv(mark), uint16_t{1}, sv("ID000001"), sv("Ann           "),
                                        uint32_t{1}, uint32_t{0}, uint32_t{1}});
}

// The log name decides the new rank file, prog/pzn0405.rkn, and the last argument names the
// previous one, prog/plazoni.rkn. The log itself is looked up in the work folder.
run_result run_n(const program_dir& dir) {
  return dir.run({"n", "pzn0405.log", "97/03/26", "97/04/05", "plazoni"});
}

// What run_n() says on standard error when plazoni.rkn is not there.
std::string plazoni_missing(const program_dir& dir) {
  return format_text(texts::kPrevRankMissing, {sv(dir.rank_path("plazoni.rkn"))});
}

// Nothing is tallied: the rank file of the last period is kept, and standard error says so
// (after saying that the named previous rank file is missing); the console and the report file
// show the empty ranking.
TEST(HostileInput, LogsWithoutAnyCountedMessage) {
  struct {
    const char* name;
    // The repeated bytes are built with a count, so the NUL case really holds 1,048,576 bytes
    // instead of ending at the first NUL.
    std::string log;
  } cases[] = {
      {"empty", ""},
      {"one line of 100 MB without a line end", std::string(100 << 20, 'x')},
      {"only CR", std::string(1 << 20, '\r')},
      {"only LF", std::string(1 << 20, '\n')},
      {"only NUL", std::string(1 << 20, '\0')},
      {"only 0xFF", std::string(1 << 20, '\xFF')},
      {"a header on the last line without a line end", "x\r\nMessage  #1             ID000001 Ann"},
      {"a header text in the middle of lines only", "a Message  #\r\nb Message  #\r\n"},
      {"posts after the period", testing::posts_log(2, "97/04/06")},
      {"posts of the wrong year", testing::posts_log(2, "98/03/30")},
      {"posts of an impossible month", testing::posts_log(2, "97/13/01")},
  };
  for (const auto& c : cases) {
    program_dir dir;
    dir.write("prog/zepra.dat", "");
    // A valid file of 20 bytes: a count in 3 columns, then 17 for the entry (an ID of 8 and three
    // numbers of 3 each). It sits at the output path, so an overwrite would show.
    dir.write("prog/pzn0405.rkn", "  1ID000001  1  0  0");
    dir.write("work/pzn0405.log", c.log);
    run_result r = run_n(dir);
    expected_run e = plain_run(dir, "", 0, 0, false);
    EXPECT_EQ(0, r.status) << c.name;
    EXPECT_EQ(e.out, r.out) << c.name;
    // With no message counted, the progress is just the closing total, 0. The missing previous
    // file is reported before the notice that nothing was tallied.
    EXPECT_EQ("\r0\r\n" + plazoni_missing(dir) +
                  format_text(texts::kNothingTallied, {sv(dir.rank_path("pzn0405.rkn"))}),
              r.err)
        << c.name;
    EXPECT_EQ("  1ID000001  1  0  0", dir.read("prog/pzn0405.rkn")) << c.name;
    // Unlike the rank file, the report is written even for an empty ranking.
    EXPECT_EQ(e.report, dir.read("work/rank.txt")) << c.name;
  }
}

TEST(HostileInput, SettingsFileOfOneKeyWithoutValueOrLineEnd) {
  program_dir dir;
  // An empty value replaces the limit of 10 that holds when zepra.dat says nothing about it.
  dir.write("prog/zepra.dat", "rank_limit=");
  dir.write("work/pzn0405.log", kOneMessage);
  run_result r = run_n(dir);
  // The limit is 0: no row, and the note says a poster was left out.
  expected_run e = plain_run(dir, "", 1, 0, true, 0);
  EXPECT_EQ(0, r.status);
  EXPECT_EQ(e.out, r.out);
  // The limit hides the row, not the post: the progress and the totals still count 1.
  EXPECT_EQ("\r1\r1\r\n" + plazoni_missing(dir), r.err);
  EXPECT_EQ(e.report, dir.read("work/rank.txt"));
}

TEST(HostileInput, DamagedPreviousRankFiles) {
  struct {
    const char* name;
    std::string previous;
    // The mark shows which entries were understood. Ann now ranks 1, so a previous rank of 3 gives
    // "rose" and 1 gives "same"; "new" means that no usable entry for her was found. In the NUL
    // case her entry is the second but holds rank 1, so the stored number counts, not the
    // position. The length 37 (3 + 2 * 17) keeps the bytes after the first NUL.
    const fixed_text& mark;
  } cases[] = {
      {"shorter than its count", "  ", texts::kMarkNew},
      {"count 999 with two entries", "999ID000002  1  0  0ID000001  3  0  0", texts::kMarkRose},
      {"a negative count", " -1ID000001  3  0  0", texts::kMarkNew},
      {"an entry cut short", "  2ID000002  1  0  0ID000001  3", texts::kMarkNew},
      {"NUL bytes", std::string("  2\0\0\0\0\0\0\0\0  1  0  0ID000001  1\0 0  0", 37),
       texts::kMarkSame},
      {"not a rank file at all", std::string(5000, '\xFF'), texts::kMarkNew},
  };
  for (const auto& c : cases) {
    program_dir dir;
    dir.write("prog/zepra.dat", "");
    dir.write("prog/plazoni.rkn", c.previous);
    dir.write("work/pzn0405.log", kOneMessage);
    run_result r = run_n(dir);
    EXPECT_EQ(0, r.status) << c.name;
    EXPECT_EQ(plain_run(dir, ann_row(c.mark), 1, 0, false).out, r.out) << c.name;
    // The damaged file exists, so no message calls it missing, and the damage itself is passed
    // over silently.
    EXPECT_EQ("\r1\r1\r\n", r.err) << c.name;
    EXPECT_EQ("  1ID000001  1  0  0", dir.read("prog/pzn0405.rkn")) << c.name;
    EXPECT_EQ(c.previous, dir.read("prog/plazoni.rkn")) << c.name;  // read, never written
  }
}

// A rank or report file that cannot be written: the message on stderr, nothing else harmed, and
// exit status 255, so that a script sees that the run did not save everything.
TEST(HostileInput, OutputFilesThatCannotBeWritten) {
  struct {
    const char* name;
    bool rank_file;  // else the report file
    // Gets the path relative to the root. Writing "keep" below that path turns it into a
    // directory, so opening it as a file fails.
    void (*prepare)(const program_dir&, const std::string& path);
  } cases[] = {
      {"rank file path is a directory", true,
       [](const program_dir& d, const std::string& p) { d.write(p + "/keep", ""); }},
      {"report file path is a directory", false,
       [](const program_dir& d, const std::string& p) { d.write(p + "/keep", ""); }},
      {"rank file on a full disk", true,
       [](const program_dir& d, const std::string& p) {
         // /dev/full can be opened, but writes to it fail for lack of space, so this covers an
         // error after a successful open.
         std::filesystem::create_symlink("/dev/full", d.root() + "/" + p);
       }},
      {"report file on a full disk", false,
       [](const program_dir& d, const std::string& p) {
         std::filesystem::create_symlink("/dev/full", d.root() + "/" + p);
       }},
  };
  for (const auto& c : cases) {
    program_dir dir;
    dir.write("prog/zepra.dat", "");
    // Ann already had rank 1, so her mark is "same" and standard error holds no message about a
    // missing file.
    dir.write("prog/plazoni.rkn", "  1ID000001  1  0  0");
    dir.write("work/pzn0405.log", kOneMessage);
    std::string blocked = c.rank_file ? "prog/pzn0405.rkn" : "work/rank.txt";
    // Must come before the run, which has to find its output path already blocked.
    c.prepare(dir, blocked);
    run_result r = run_n(dir);
    expected_run e = plain_run(dir, ann_row(texts::kMarkSame), 1, 0, false);
    // The message gives the path as the program used it: the rank file's with its folder, the
    // report's relative to the current folder.
    std::string shown_path = c.rank_file ? dir.rank_path("pzn0405.rkn") : "rank.txt";
    EXPECT_EQ(255, r.status) << c.name;
    EXPECT_EQ(e.out, r.out) << c.name;
    EXPECT_EQ("\r1\r1\r\n" + format_text(texts::kCannotWrite, {sv(shown_path)}), r.err) << c.name;
    EXPECT_EQ("  1ID000001  1  0  0", dir.read("prog/plazoni.rkn")) << c.name;
    EXPECT_EQ(kOneMessage, dir.read("work/pzn0405.log")) << c.name;
    // One failed output must not stop the other, so the one that was not blocked is checked for
    // its full content.
    if (c.rank_file) {
      EXPECT_EQ(e.report, dir.read("work/rank.txt")) << c.name;
    } else {
      EXPECT_EQ("  1ID000001  1  0  0", dir.read("prog/pzn0405.rkn")) << c.name;
    }
  }
}

TEST(HostileInput, ReadOnlyProgramDirectory) {
  // Permission bits do not hold root back, so the write would succeed and the expected failure
  // would not occur.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
  program_dir dir;
  dir.write("prog/zepra.dat", "");
  dir.write("work/pzn0405.log", kOneMessage);
  ::chmod(dir.prog().c_str(), 0555);
  // The folder is read-only for this run alone. Its files had to be written before, and an
  // ordinary user could not delete them until the write permission is back.
  run_result r = run_n(dir);
  ::chmod(dir.prog().c_str(), 0755);
  EXPECT_EQ(255, r.status);
  EXPECT_EQ(plain_run(dir, ann_row(texts::kMarkNew), 1, 0, false).out, r.out);
  // Two separate complaints: no previous rank file was put in place, and the new one cannot be
  // created.
  EXPECT_EQ("\r1\r1\r\n" + plazoni_missing(dir) +
                format_text(texts::kCannotWrite, {sv(dir.rank_path("pzn0405.rkn"))}),
            r.err);
}

TEST(HostileInput, UnreadableLog) {
  program_dir dir;
  dir.write("prog/zepra.dat", "");
  dir.write("work/pzn0405.log", kOneMessage);
  ::chmod((dir.work() + "pzn0405.log").c_str(), 0);
  bool readable = ::access((dir.work() + "pzn0405.log").c_str(), R_OK) == 0;  // root reads all
  run_result r = run_n(dir);
  // Where the permission bits have no effect, the run is an ordinary one and only its success is
  // checked.
  if (readable) {
    EXPECT_EQ(0, r.status);
  } else {
    EXPECT_EQ(255, r.status);
    // A log that exists but cannot be opened gets the same message as a missing one, on stdout,
    // and the run ends before the rank file names are printed.
    EXPECT_EQ(format_text(texts::kModePosts) + kPeriod +
                  format_text(texts::kLogMissing, {sv("pzn0405.log")}),
              r.out);
  }
  // A log name that is a directory cannot be read by anyone.
  dir.write("work/logdir/keep", "");
  run_result d = dir.run({"n", "logdir", "97/03/26", "97/04/05"});
  EXPECT_EQ(255, d.status);
  EXPECT_EQ(
      format_text(texts::kModePosts) + kPeriod + format_text(texts::kLogMissing, {sv("logdir")}),
      d.out);
}

TEST(HostileInput, SettingsFileThatIsADirectory) {
  program_dir dir;
  // Creating a file below zepra.dat makes zepra.dat itself a directory.
  dir.write("prog/zepra.dat/keep", "");
  dir.write("work/pzn0405.log", kOneMessage);
  run_result r = run_n(dir);
  EXPECT_EQ(255, r.status);
  // Such a settings file is reported as missing, not taken as empty: an empty zepra.dat would let
  // the run go on with its defaults.
  EXPECT_EQ(format_text(texts::kModePosts) + kPeriod +
                format_text(texts::kSettingsMissing, {sv(dir.tool_path("prog/zepra.dat"))}),
            r.out);
}

}  // namespace
}  // namespace zepra
