// End-to-end: the command line, the run messages, the paths and the exit statuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "support/cp932_text.h"
#include "support/format_text.h"
#include "support/program_dir.h"
#include "support/sample_log.h"
#include "text/texts.h"
#include "text/version.h"

namespace zepra {
namespace {

using testing::crlf;

using testing::program_dir;
using testing::run_result;

std::string text(std::string_view format, std::initializer_list<format_arg> args = {}) {
  return testing::format_text(format, args);
}

// A program directory with an empty settings file and, in the work directory, a log with a
// post on 97/03/30 and one on 97/04/06, so that the periods of these tests tally something.
struct run_fixture {
  program_dir dir;
  run_fixture() {
    dir.write("prog/zepra.dat", "");
    dir.write("work/pzn0405.log",
              testing::posts_log(1, "97/03/30") + testing::posts_log(1, "97/04/06"));
  }
};

// What every completed run prints before the scan: mode, period, both rank paths, scan start.
std::string run_preamble(std::string_view mode, std::string_view period, const std::string& prev,
                         const std::string& next) {
  return text(mode) + period.data() + text(texts::kPrevRankFile, {std::string_view(prev)}) +
         text(texts::kNextRankFile, {std::string_view(next)}) + text(texts::kScanStart);
}

const std::string kPeriod9703 =
    text(texts::kPeriod, {int16_t{1997}, std::string_view("03"), std::string_view("26"),
                          int16_t{1997}, std::string_view("04"), std::string_view("05")});

TEST(CommandLine, TooFewArgumentsPrintTheUsageAndExitOne) {
  program_dir dir;
  for (auto args :
       std::vector<std::vector<std::string>>{{}, {"n"}, {"n", "log"}, {"n", "log", "97/03/26"}}) {
    run_result r = dir.run(args);
    EXPECT_EQ(1, r.status);
    EXPECT_EQ(crlf(texts::kUsage.sjis), r.out);
    EXPECT_EQ("", r.err);
  }
}

TEST(CommandLine, ABadCommandPrintsItsMessageAndTheUsage) {
  program_dir dir;
  for (std::string command : {"x", "", "1", "-n", "\x82\xA0"}) {
    run_result r = dir.run({command, "log", "97/03/26", "97/04/05"});
    EXPECT_EQ(1, r.status) << command;
    EXPECT_EQ(text(texts::kBadCommand) + crlf(texts::kUsage.sjis), r.out) << command;
    EXPECT_EQ("", r.err);
  }
}

TEST(CommandLine, ModeMessagesFollowTheFirstLetter) {
  struct {
    const char* command;
    const fixed_text& message;
  } cases[] = {{"n", texts::kModePosts},  {"N", texts::kModePosts},     {"y", texts::kModeYoubun},
               {"Y", texts::kModeYoubun}, {"bytes", texts::kModeBytes}, {"B", texts::kModeBytes}};
  for (const auto& c : cases) {
    run_fixture f;
    run_result r = f.dir.run({c.command, "pzn0405.log", "97/03/26", "97/04/05"});
    EXPECT_EQ(0, r.status) << c.command;
    EXPECT_EQ(0u, r.out.find(text(c.message) + kPeriod9703)) << c.command;
  }
}

TEST(CommandLine, PeriodMessageShowsTheCharactersAsTyped) {
  run_fixture f;
  run_result r = f.dir.run({"n", "pzn0405.log", "80-01-31", "79.12.01"});
  EXPECT_EQ(0, r.status);
  std::string period =
      text(texts::kPeriod, {int16_t{1980}, std::string_view("01"), std::string_view("31"),
                            int16_t{2079}, std::string_view("12"), std::string_view("01")});
  EXPECT_EQ(0u, r.out.find(text(texts::kModePosts) + period));
}

// --help and -h print the usage text and --version the version, with exit status 0 whatever
// follows them; nothing is read or written (no settings message although zepra.dat is
// missing, no file changes or appears). Other spellings are a bad command, or too few
// arguments.
TEST(CommandLine, HelpAndVersionAnswerWithStatusZeroAndTouchNothing) {
  program_dir dir;
  dir.write("prog/plazoni.rkn", "  1ID000001  1  0  0");
  dir.write("work/pzn0405.log", "Message  #1\r\n");
  std::map<std::string, std::string> before = dir.tree();
  const std::string usage = crlf(texts::kUsage.sjis);
  const std::string version = "zepra " ZEPRA_VERSION "\r\n";
  struct {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"--help"}, usage},
      {{"-h"}, usage},
      {{"--help", "pzn0405.log", "97/03/26", "97/04/05"}, usage},
      {{"-h", "n", "pzn0405.log", "97/03/26", "97/04/05", "plazoni"}, usage},
      {{"--version"}, version},
      {{"--version", "pzn0405.log", "97/03/26", "97/04/05", "plazoni"}, version},
  };
  for (const auto& c : cases) {
    run_result r = dir.run(c.args);
    EXPECT_EQ(0, r.status) << c.args[0];
    EXPECT_EQ(c.out, r.out) << c.args[0];
    EXPECT_EQ("", r.err) << c.args[0];
  }
  for (std::string other : {"--HELP", "-help", "--versions", "-v", "-H"}) {
    run_result r = dir.run({other, "pzn0405.log", "97/03/26", "97/04/05"});
    EXPECT_EQ(1, r.status) << other;
    EXPECT_EQ(text(texts::kBadCommand) + usage, r.out) << other;
    r = dir.run({other});
    EXPECT_EQ(1, r.status) << other;
    EXPECT_EQ(usage, r.out) << other;
  }
  EXPECT_EQ(before, dir.tree());
}

// A run with a date argument not of the yy/mm/dd form, or with a start after the end, prints
// only its message and the usage, exits 1, and opens nothing: no settings message (zepra.dat is
// missing in one case), no rank file, no report file.
TEST(CommandLine, BadDatesAreRefusedBeforeAnyFileIsTouched) {
  struct {
    std::string start, end;
    std::string message;
  } cases[] = {
      {"97/4/6", "97/4/15", text(texts::kBadDate, {std::string_view("97/4/6")})},
      {"97/04/06", "97/4/15", text(texts::kBadDate, {std::string_view("97/4/15")})},
      {"1997/04/06", "1997/04/15", text(texts::kBadDate, {std::string_view("1997/04/06")})},
      {"970406", "970415", text(texts::kBadDate, {std::string_view("970406")})},
      {"97/04/066", "97/04/15", text(texts::kBadDate, {std::string_view("97/04/066")})},
      {"97/04/06", "97/04/15 ", text(texts::kBadDate, {std::string_view("97/04/15 ")})},
      {"97/04/06", "97/04/15x", text(texts::kBadDate, {std::string_view("97/04/15x")})},
      {"97104106", "97/04/15", text(texts::kBadDate, {std::string_view("97104106")})},
      {"\x82\x58\x82\x56/\x82\x4F\x82\x53/\x82\x4F\x82\x55", "97/04/15",
       text(texts::kBadDate,
            {std::string_view("\x82\x58\x82\x56/\x82\x4F\x82\x53/\x82\x4F\x82\x55")})},
      {"", "97/04/15", text(texts::kBadDate, {std::string_view("")})},
      {"97/04/06", "", text(texts::kBadDate, {std::string_view("")})},
      // A month outside 01 to 12 or a day outside 01 to 31, as start or as end; the start is
      // looked at first, and a date out of range is never taken for a reversed period.
      {"97/13/01", "97/04/15", text(texts::kBadDate, {std::string_view("97/13/01")})},
      {"97/04/06", "97/13/01", text(texts::kBadDate, {std::string_view("97/13/01")})},
      {"97/04/06", "97/00/00", text(texts::kBadDate, {std::string_view("97/00/00")})},
      {"97/04/06", "97/04/32", text(texts::kBadDate, {std::string_view("97/04/32")})},
      {"97/00/10", "97/04/00", text(texts::kBadDate, {std::string_view("97/00/10")})},
      {"97/04/00", "97/13/01", text(texts::kBadDate, {std::string_view("97/04/00")})},
      {"97/04/15", "97/04/06",
       text(texts::kReversedPeriod, {std::string_view("97/04/15"), std::string_view("97/04/06")})},
      {"97-04-07", "97.04.06",
       text(texts::kReversedPeriod, {std::string_view("97-04-07"), std::string_view("97.04.06")})},
      // 79 is 2079 and 80 is 1980.
      {"79/12/31", "80/01/01",
       text(texts::kReversedPeriod, {std::string_view("79/12/31"), std::string_view("80/01/01")})},
  };
  for (const auto& c : cases) {
    for (bool settings : {true, false}) {
      program_dir dir;
      if (settings) dir.write("prog/zepra.dat", "youbun=x\r\n");
      dir.write("prog/plazoni.rky", "  1ID000001  1  1  0");
      dir.write("prog/pzn0405.rky", "  1ID000002  1  1  0");
      dir.write("work/pzn0405.log", "Message  #1\r\n");
      dir.write("work/rank_you.txt", "last period\r\n");
      std::map<std::string, std::string> before = dir.tree();
      run_result r = dir.run({"y", "pzn0405.log", c.start, c.end, "plazoni"});
      SCOPED_TRACE(c.start + " " + c.end);
      EXPECT_EQ(1, r.status);
      EXPECT_EQ(c.message + crlf(texts::kUsage.sjis), r.out);
      EXPECT_EQ("", r.err);
      EXPECT_EQ(before, dir.tree());
    }
  }
}

TEST(CommandLine, WellFormedDatesAreAccepted) {
  struct {
    std::string start, end;
    int16_t start_year, end_year;
  } cases[] = {
      {"97-04-06", "97.04.15", 1997, 1997},
      {"97/04/06", "97/04/06", 1997, 1997},  // one day
      {"80/01/01", "79/12/31", 1980, 2079},
      {"97/02/30", "97/04/31", 1997, 1997},  // the day is not checked against its month
      {"97/01/01", "97/12/31", 1997, 1997},
  };
  for (const auto& c : cases) {
    run_fixture f;
    run_result r = f.dir.run({"n", "pzn0405.log", c.start, c.end});
    EXPECT_EQ(0, r.status) << c.start;
    std::string period = text(texts::kPeriod, {c.start_year, std::string_view(c.start).substr(3, 2),
                                               std::string_view(c.start).substr(6, 2), c.end_year,
                                               std::string_view(c.end).substr(3, 2),
                                               std::string_view(c.end).substr(6, 2)});
    EXPECT_EQ(0u, r.out.find(text(texts::kModePosts) + period)) << c.start;
    EXPECT_TRUE(f.dir.exists("prog/pzn0405.rkn")) << c.start;
  }
}

// The command letter is checked first, then the dates.
TEST(CommandLine, ABadCommandComesBeforeABadDate) {
  program_dir dir;
  run_result r = dir.run({"x", "log", "97/4/6", "97/4/15"});
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(text(texts::kBadCommand) + crlf(texts::kUsage.sjis), r.out);
}

TEST(CommandLine, MissingSettingsFileEndsWith255BeforeTheLog) {
  program_dir dir;
  run_result r = dir.run({"n", "missing.log", "97/03/26", "97/04/05"});
  EXPECT_EQ(255, r.status);
  EXPECT_EQ(text(texts::kModePosts) + kPeriod9703 +
                text(texts::kSettingsMissing, {std::string_view(dir.tool_path("prog/zepra.dat"))}),
            r.out);
  EXPECT_EQ("", r.err);
}

TEST(CommandLine, MissingLogFileEndsWith255WithoutRankMessages) {
  program_dir dir;
  dir.write("prog/zepra.dat", "youbun=x\r\n");
  for (std::string log : {"missing.log", "sub/none.LOG", "."}) {
    run_result r = dir.run({"y", log, "97/03/26", "97/04/05", "plazoni"});
    EXPECT_EQ(255, r.status) << log;
    EXPECT_EQ(
        text(texts::kModeYoubun) + kPeriod9703 + text(texts::kLogMissing, {std::string_view(log)}),
        r.out)
        << log;
    EXPECT_EQ("", r.err);
    EXPECT_FALSE(dir.exists("prog/plazoni.rky"));
  }
}

TEST(CommandLine, ADirectoryAsTheLogCannotBeOpened) {
  run_fixture f;
  f.dir.write("work/logs/keep", "");
  run_result r = f.dir.run({"n", "logs", "97/03/26", "97/04/05"});
  EXPECT_EQ(255, r.status);
  EXPECT_NE(std::string::npos, r.out.find(text(texts::kLogMissing, {std::string_view("logs")})));
}

TEST(CommandLine, RankPathsAreBuiltOnTheProgramDirectory) {
  struct {
    std::vector<std::string> args;
    std::string prev, next;  // relative to the program directory
  } cases[] = {
      {{"n", "pzn0405.log", "97/03/26", "97/04/05", "plazoni"}, "plazoni.rkn", "pzn0405.rkn"},
      {{"n", "PZN0405.LOG", "97/03/26", "97/04/05", "PlaZoni"}, "plazoni.rkn", "pzn0405.rkn"},
      {{"n", "pzn0405.log", "97/03/26", "97/04/05"}, ".rkn", "pzn0405.rkn"},
      {{"n", "pzn0405.log", "97/03/26", "97/04/05", "plazoni.rkn"},
       "plazoni.rkn.rkn",
       "pzn0405.rkn"},
      {{"b", "pzn0405.logfile", "97/03/26", "97/04/05"}, ".rkb", "pzn0405.logfile.rkb"},
      {{"y", "pzn0405.log", "97/03/26", "97/04/05", "a", "ignored"}, "a.rkn", "pzn0405.rkn"},
  };
  for (const auto& c : cases) {
    run_fixture f;
    f.dir.write("work/" + c.args[1], "");
    run_result r = f.dir.run(c.args);
    EXPECT_EQ(0, r.status);
    std::string preamble_start =
        text(texts::kPrevRankFile, {std::string_view(f.dir.rank_path(c.prev))}) +
        text(texts::kNextRankFile, {std::string_view(f.dir.rank_path(c.next))}) +
        text(texts::kScanStart);
    EXPECT_NE(std::string::npos, r.out.find(preamble_start)) << c.args[1] << " " << r.out;
  }
}

// A log name with folders: the rank file lies beside the program under the log's file name,
// where the next period's rank_file_name finds it, whether or not the program folder has
// folders of those names (prog/Logs exists, prog/../dl does not).
TEST(CommandLine, ALogNameWithFoldersGivesTheRankFileItsFileName) {
  struct {
    std::string log;  // where it lies, relative to the root
    std::string typed;
  } cases[] = {
      {"work/Logs/PZN0405.LOG", "Logs/PZN0405.LOG"},
      {"dl/deep/pzn0405.log", "../dl/deep/pzn0405.log"},
      {"work/pzn0405.log", "./pzn0405.log"},
      {"work/a/b/c/PzN0405.Log", "a//b/./c/PzN0405.Log"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    run_fixture f;
    f.dir.write(c.log, testing::posts_log(1));
    f.dir.write("prog/Logs/.keep", "");
    f.dir.write("prog/pzn0405.rkn", "  1ID000009  1  0  0");
    // The previous period's file, named as the next period names it.
    run_result r = f.dir.run({"n", c.typed, "97/03/26", "97/04/05", "pzn0405"});
    EXPECT_EQ(0, r.status);
    std::string rank_file = f.dir.rank_path("pzn0405.rkn");
    EXPECT_NE(std::string::npos,
              r.out.find(text(texts::kPrevRankFile, {std::string_view(rank_file)}) +
                         text(texts::kNextRankFile, {std::string_view(rank_file)})))
        << r.out;
    EXPECT_EQ(testing::progress(1), r.err);
    EXPECT_EQ("  1ID000001  1  0  0", f.dir.read("prog/pzn0405.rkn"));
    EXPECT_FALSE(f.dir.exists("prog/Logs/pzn0405.rkn"));
  }
}

// An absolute log name: the rank file is named after the log's file name, in the program folder
// (the program folder followed by the whole absolute path would name no file).
TEST(CommandLine, AnAbsoluteLogNameGivesTheRankFileItsFileName) {
  run_fixture f;
  f.dir.write("logs/PZN0405.LOG", testing::posts_log(1));
  std::string log = f.dir.tool_path("logs/PZN0405.LOG");
  run_result r = f.dir.run({"n", log, "97/03/26", "97/04/05"});
  EXPECT_EQ(0, r.status);
  EXPECT_NE(std::string::npos, r.out.find(text(texts::kNextRankFile,
                                               {std::string_view(f.dir.rank_path("pzn0405.rkn"))})))
      << r.out;
  EXPECT_EQ(testing::progress(1), r.err);
  EXPECT_EQ("  1ID000001  1  0  0", f.dir.read("prog/pzn0405.rkn"));
}

// A previous rank file named but not there (a typo such as pz045 for pzn0405) would mark every
// poster new without a word: standard error says so, and the run goes on. Without a name the
// run has no previous file to miss.
TEST(CommandLine, ANamedPreviousRankFileThatIsMissingIsSaid) {
  run_fixture f;
  f.dir.write("prog/pzn0405.rkn", "  1ID000001  1  0  0");
  run_result typo = f.dir.run({"n", "pzn0405.log", "97/03/26", "97/04/05", "pz045"});
  EXPECT_EQ(0, typo.status);
  EXPECT_EQ(testing::progress(1) +
                text(texts::kPrevRankMissing, {std::string_view(f.dir.rank_path("pz045.rkn"))}),
            typo.err);
  run_result unnamed = f.dir.run({"n", "pzn0405.log", "97/03/26", "97/04/05"});
  EXPECT_EQ(0, unnamed.status);
  EXPECT_EQ(testing::progress(1), unnamed.err);
}

TEST(CommandLine, CommandYWithoutYoubunStringsWarnsAndRunsAsN) {
  run_fixture f;
  f.dir.write("prog/zepra.dat", "; no youbun strings here\r\nrank_limit=5\r\n");
  run_result r = f.dir.run({"y", "pzn0405.log", "97/03/26", "97/04/05", "plazoni"});
  EXPECT_EQ(0, r.status);
  EXPECT_EQ(0u, r.out.find(text(texts::kModeYoubun) + kPeriod9703 + text(texts::kYoubunWarning) +
                           text(texts::kPrevRankFile,
                                {std::string_view(f.dir.rank_path("plazoni.rkn"))})));
}

TEST(CommandLine, ACompleteRunPrintsItsMessagesInOrder) {
  run_fixture f;
  f.dir.write("prog/plazoni.rkn", "  0");
  run_result r = f.dir.run({"n", "pzn0405.log", "97/03/26", "97/04/05", "plazoni"});
  EXPECT_EQ(0, r.status);
  std::string preamble =
      run_preamble(texts::kModePosts, kPeriod9703, f.dir.rank_path("plazoni.rkn"),
                   f.dir.rank_path("pzn0405.rkn"));
  EXPECT_EQ(0u, r.out.find(preamble));
  EXPECT_EQ(preamble.size(), r.out.find(text(texts::kTallyDone)));
  // No controlling terminal: the progress counter on stderr.
  EXPECT_EQ(testing::progress(1), r.err);
}

TEST(CommandLine, HugeArgumentsAreHandled) {
  run_fixture f;
  std::string big(f.dir.long_argument_size(), 'A');
  run_result r = f.dir.run({"n" + big, "pzn0405.log", "97/03/26", "97/04/05", big});
  EXPECT_EQ(0, r.status);
  EXPECT_EQ(0u, r.out.find(text(texts::kModePosts) + kPeriod9703));
  // The rank path is longer than any fixed buffer would hold, and no file can be created there.
  std::string prev = f.dir.rank_path(std::string(big.size(), 'a') + ".rkn");
  EXPECT_NE(std::string::npos, r.out.find(text(texts::kPrevRankFile, {std::string_view(prev)})));

  run_result bad_date = f.dir.run({"n", "pzn0405.log", "97/03/26" + big, "97/04/05"});
  EXPECT_EQ(1, bad_date.status);
  EXPECT_EQ(text(texts::kBadDate, {std::string_view("97/03/26" + big)}) + crlf(texts::kUsage.sjis),
            bad_date.out);

  run_result missing = f.dir.run({"n", big + ".log", "97/03/26", "97/04/05"});
  EXPECT_EQ(255, missing.status);
  EXPECT_NE(std::string::npos,
            missing.out.find(text(texts::kLogMissing, {std::string_view(big + ".log")})));
}

}  // namespace
}  // namespace zepra
