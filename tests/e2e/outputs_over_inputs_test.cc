// End-to-end: a rank or report file is never written over the run's log or zepra.dat.
//
// A log typed with the name of its own rank file or report file, or an output that is a link
// to an input, would replace what the run read with the ranking made from it. Such a target is
// refused: its message on standard error with the path as used, the file as it was, the other
// output written, exit status 255.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/format_text.h"
#include "support/program_dir.h"
#include "support/sample_log.h"
#include "text/texts.h"

namespace zepra {
namespace {

namespace fs = std::filesystem;
using testing::format_text;
using testing::program_dir;
using testing::progress;
using testing::run_result;
using sv = std::string_view;

std::string refused(const std::string& path) {
  return format_text(texts::kInputNotWritten, {sv(path)});
}

// The log typed as the program folder's rank file, relative and absolute ("zepra n plaza.rkn"
// run in the program folder names the same file): the rank file is refused, the report is
// written.
TEST(OutputsOverInputs, ALogNamedLikeItsRankFileIsNotReplaced) {
  program_dir dir;
  const std::string log = testing::posts_log(1);
  for (std::string typed : {std::string("../prog/plaza.rkn"), dir.tool_path("prog/plaza.rkn")}) {
    SCOPED_TRACE(typed);
    dir.write("prog/zepra.dat", "");
    dir.write("prog/plaza.rkn", log);
    dir.write("work/rank.txt", "last period\r\n");
    run_result r = dir.run({"n", typed, "97/03/26", "97/04/05"});
    EXPECT_EQ(255, r.status);
    EXPECT_EQ(progress(1) + refused(dir.rank_path("plaza.rkn")), r.err);
    EXPECT_EQ(log, dir.read("prog/plaza.rkn"));
    EXPECT_NE(std::string::npos, dir.read("work/rank.txt").find("ranking limit = 10"));
  }
}

// A log named like the report file of its mode, in the current folder: the report is refused,
// the rank file written.
TEST(OutputsOverInputs, ALogNamedLikeTheReportFileIsNotReplaced) {
  struct {
    std::string command, settings, report, rank_file;
  } cases[] = {
      {"n", "", "rank.txt", "rank.rkn"},
      {"y", "youbun=x\r\n", "rank_you.txt", "rank_you.rky"},
      {"b", "", "rank_bts.txt", "rank_bts.rkb"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.report);
    program_dir dir;
    dir.write("prog/zepra.dat", c.settings);
    const std::string log = testing::posts_log(1);
    // The same log under another name: what the run writes to standard error besides.
    dir.write("work/other.log", log);
    run_result usual = dir.run({c.command, "other.log", "97/03/26", "97/04/05"});
    EXPECT_EQ(0, usual.status);
    dir.write("work/" + c.report, log);
    run_result r = dir.run({c.command, c.report, "97/03/26", "97/04/05"});
    EXPECT_EQ(255, r.status);
    EXPECT_EQ(usual.err + refused(c.report), r.err);
    EXPECT_EQ(log, dir.read("work/" + c.report));
    EXPECT_TRUE(dir.exists("prog/" + c.rank_file));
  }
}

// Outputs that are links (symbolic or hard) to the log or to zepra.dat are refused; a rank file
// that is a link to the previous rank file is written through, as always.
TEST(OutputsOverInputs, AnOutputLinkedToAnInputIsNotReplaced) {
  program_dir probe;
  if (probe.windows()) GTEST_SKIP() << "links made by the host are not what Wine shows";
  struct {
    const char* name;
    std::string link;    // relative to the root
    std::string target;  // what the link names, relative to the root
    bool symbolic;
    std::string refused;  // the path in the message; empty: nothing refused
  } cases[] = {
      {"report to zepra.dat", "work/rank.txt", "prog/zepra.dat", true, "rank.txt"},
      {"report to the log", "work/rank.txt", "work/pzn0405.log", true, "rank.txt"},
      {"rank file to the log", "prog/pzn0405.rkn", "work/pzn0405.log", true, "pzn0405.rkn"},
      {"hard link: report and zepra.dat", "work/rank.txt", "prog/zepra.dat", false, "rank.txt"},
      {"hard link: rank file and the log", "prog/pzn0405.rkn", "work/pzn0405.log", false,
       "pzn0405.rkn"},
      {"rank file to the previous one", "prog/pzn0405.rkn", "prog/plazoni.rkn", true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    program_dir dir;
    dir.write("prog/zepra.dat", "rank_limit=5\r\n");
    dir.write("prog/plazoni.rkn", "  1ID000009  1  0  0");
    dir.write("work/pzn0405.log", testing::posts_log(1));
    const std::string before = dir.read(c.target);
    if (c.symbolic) {
      fs::create_symlink(dir.host_path(c.target), dir.host_path(c.link));
    } else {
      fs::create_hard_link(dir.host_path(c.target), dir.host_path(c.link));
    }
    run_result r = dir.run({"n", "pzn0405.log", "97/03/26", "97/04/05", "plazoni"});
    std::string message;
    if (c.refused == "rank.txt") message = refused("rank.txt");
    if (c.refused == "pzn0405.rkn") message = refused(dir.rank_path("pzn0405.rkn"));
    EXPECT_EQ(c.refused.empty() ? 0 : 255, r.status);
    EXPECT_EQ(progress(1) + message, r.err);
    if (c.refused.empty()) {
      EXPECT_EQ("  1ID000001  1  0  0", dir.read(c.target));
    } else {
      EXPECT_EQ(before, dir.read(c.target));
    }
  }
}

}  // namespace
}  // namespace zepra
