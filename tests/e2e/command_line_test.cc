// End-to-end: the command line, the run messages, the paths and the exit statuses.
#include <gtest/gtest.h>

#include "text/texts.h"
#include "support/cp932_text.h"
#include "support/format_text.h"
#include "support/program_dir.h"

namespace zepra {
namespace {

using testing::crlf;

using testing::program_dir;
using testing::run_result;

std::string text(std::string_view format, std::initializer_list<format_arg> args = {}) {
  return testing::format_text(format, args);
}

// A program directory with an empty settings file and an empty log in the work directory.
struct run_fixture {
  program_dir dir;
  run_fixture() {
    dir.write("prog/zepra.dat", "");
    dir.write("work/pzn0405.log", "");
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
  run_result r = f.dir.run({"n", "pzn0405.log", "79-1-31", "80/12/01"});
  std::string period =
      text(texts::kPeriod, {int16_t{2079}, std::string_view("1-"), std::string_view("1"),
                            int16_t{1980}, std::string_view("12"), std::string_view("01")});
  EXPECT_EQ(0u, r.out.find(text(texts::kModePosts) + period));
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

TEST(CommandLine, LogInADirectoryKeepsTheDirectoryInTheRankPath) {
  run_fixture f;
  f.dir.write("work/Logs/PZN0405.LOG", "");
  f.dir.write("prog/Logs/.keep", "");
  run_result r = f.dir.run({"n", "Logs/PZN0405.LOG", "97/03/26", "97/04/05"});
  EXPECT_EQ(0, r.status);
  EXPECT_NE(std::string::npos,
            r.out.find(text(texts::kNextRankFile,
                            {std::string_view(f.dir.rank_path("Logs/pzn0405.rkn"))})));
  EXPECT_TRUE(f.dir.exists("prog/Logs/pzn0405.rkn"));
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
  run_result r = f.dir.run({"n", "pzn0405.log", "97/03/26", "97/04/05", "plazoni"});
  EXPECT_EQ(0, r.status);
  std::string preamble =
      run_preamble(texts::kModePosts, kPeriod9703, f.dir.rank_path("plazoni.rkn"),
                   f.dir.rank_path("pzn0405.rkn"));
  EXPECT_EQ(0u, r.out.find(preamble));
  EXPECT_EQ(preamble.size(), r.out.find(text(texts::kScanEnd)));
  EXPECT_EQ("\r0\r\n", r.err);  // no controlling terminal: the progress counter on stderr
}

TEST(CommandLine, HugeArgumentsAreHandled) {
  run_fixture f;
  std::string big(f.dir.long_argument_size(), 'A');
  run_result r = f.dir.run({"n" + big, "pzn0405.log", "97/03/26" + big, "97/04/05" + big, big});
  EXPECT_EQ(0, r.status);
  EXPECT_EQ(0u, r.out.find(text(texts::kModePosts) + kPeriod9703));
  // The rank path is longer than any fixed buffer would hold, and no file can be created there.
  std::string prev = f.dir.rank_path(std::string(big.size(), 'a') + ".rkn");
  EXPECT_NE(std::string::npos, r.out.find(text(texts::kPrevRankFile, {std::string_view(prev)})));

  run_result missing = f.dir.run({"n", big + ".log", "97/03/26", "97/04/05"});
  EXPECT_EQ(255, missing.status);
  EXPECT_NE(std::string::npos,
            missing.out.find(text(texts::kLogMissing, {std::string_view(big + ".log")})));
}

}  // namespace
}  // namespace zepra
