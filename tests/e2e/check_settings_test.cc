// End-to-end: zepra --check on the shipped settings files and on a file with mistakes: what it
// prints is the settings record of the report file that a run of the same command writes, it
// writes nothing anywhere, and a missing zepra.dat ends it with 255.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/format_text.h"
#include "support/program_dir.h"
#include "support/sample_log.h"
#include "support/text_forms.h"
#include "text/texts.h"

namespace zepra {
namespace {

using testing::program_dir;
using testing::run_result;
using sv = std::string_view;

// The report file that the run left in work/, whichever layout it took.
std::string report_of(const program_dir& dir) {
  for (const char* name : {"work/rank_you.txt", "work/rank_bts.txt", "work/rank.txt"}) {
    if (dir.exists(name)) return dir.read(name);
  }
  return "";
}

// Runs --check with `letter` (none: the default) and then the run of that command on a log
// with one post, and compares: --check exits with `status`, changes no file, and prints the
// settings record of the run's report file, then `notes`.
void expect_check_matches_run(const std::string& settings, const std::string& letter, int status,
                              const std::string& notes = "") {
  SCOPED_TRACE("--check " + letter);
  program_dir dir;
  dir.write("prog/zepra.dat", settings);
  dir.write("work/pz0405.log", testing::posts_log(3));
  std::map<std::string, std::string> before = dir.tree();
  std::vector<std::string> args = {"--check"};
  if (!letter.empty()) args.push_back(letter);
  run_result check = dir.run(args);
  EXPECT_EQ(status, check.status);
  EXPECT_EQ("", check.err);
  EXPECT_EQ(before, dir.tree());

  run_result run = dir.run({letter.empty() ? "y" : letter, "pz0405.log", "97/03/26", "97/04/05"});
  ASSERT_EQ(0, run.status);
  std::string report = report_of(dir);
  size_t echo = report.find("ranking limit = ");
  ASSERT_NE(std::string::npos, echo);
  EXPECT_EQ(report.substr(echo) + notes, check.out);
}

TEST(CheckSettings, TheShippedSettingsFilesHaveNoNoteAndEchoAsTheReport) {
  for (const char* path : {"packaging/zepra.dat", "examples/zepra.dat"}) {
    SCOPED_TRACE(path);
    std::string settings = testing::source_file(path);
    for (const char* letter : {"", "y", "n", "b"}) expect_check_matches_run(settings, letter, 0);
    for (testing::text_variant form : {testing::text_variant::utf8, testing::text_variant::lf}) {
      expect_check_matches_run(testing::saved_as(settings, form), "", 0);
    }
  }
  expect_check_matches_run("skip_sec=3\r\nrank_limit=20\r\ninyou=>\r\n", "b", 0);
}

TEST(CheckSettings, MistakesAreNotedAfterTheReportsRecord) {
  const std::string settings = "youbun=(^^) ; smile\r\nskip_id = PZA00000\r\nskip_sec=999\r\n";
  const std::string youbun_note = testing::format_text(
      texts::kNoteCommentInValue, {uint64_t{1}, sv("youbun="), sv("(^^) ; smile")});
  const std::string line_notes =
      testing::format_text(texts::kNoteNotAKey, {uint64_t{2}, sv("skip_id = PZA00000")}) +
      testing::format_text(texts::kNoteNumberRead, {uint64_t{3}, sv("skip_sec=999"), 231});
  expect_check_matches_run(settings, "", 1, youbun_note + line_notes);
  // Command n does not read the youbun line, so it gives no note.
  expect_check_matches_run(settings, "n", 1, line_notes);
}

TEST(CheckSettings, AMissingSettingsFileEndsWith255AndWritesNothing) {
  program_dir dir;
  dir.write("work/pz0405.log", testing::posts_log(1));
  std::map<std::string, std::string> before = dir.tree();
  run_result r = dir.run({"--check"});
  EXPECT_EQ(255, r.status);
  EXPECT_EQ(testing::format_text(texts::kSettingsMissing, {sv(dir.tool_path("prog/zepra.dat"))}),
            r.out);
  EXPECT_EQ("", r.err);
  EXPECT_EQ(before, dir.tree());
}

}  // namespace
}  // namespace zepra
