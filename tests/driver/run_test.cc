// The run sequence on the memory file system: whole runs in every mode against the expected files
// of the end-to-end golden runs, how read errors, write failures, a failed standard output and an
// empty period end a run, and where an absolute log name puts the rank file.
#include "driver/run.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/format_text.h"
#include "support/golden_cases.h"
#include "support/program_dir.h"
#include "support/sample_log.h"
#include "text/texts.h"
#include "text/version.h"
#include "platform/memory_file_system.h"

namespace zepra {
namespace {

using testing::format_text;
using sv = std::string_view;

// Standard output on a device that takes no more.
class failing_sink final : public output_sink {
 public:
  void write(std::string_view bytes) override { this->bytes.append(bytes); }
  bool failed() const override { return true; }
  std::string bytes;
};

const std::string kPost =
    "Message  #1             ID000001 Ann\r\n"
    "      97/03/30                  01\r\n"
    "      Hello\r\n\r\nbody\r\n";

struct driver_run {
  memory_file_system files;
  string_sink out, err, console;
  std::unique_ptr<run_state> store = std::make_unique<run_state>();

  driver_run() {
    files.files["/prog/zepra.dat"] = "rank_limit=5\r\n";
    files.files["/prog/plazoni.rkn"] = "  1ID000001  2  0  0";
    files.files["/prog/pzn0405.rkn"] = "  1ID000009  1  0  0";
    files.files["pzn0405.log"] = kPost + kPost;
    files.files["rank.txt"] = "last period\r\n";
  }
  int run(std::vector<std::string_view> args, output_sink* stdout_sink = nullptr) {
    run_io io{stdout_sink != nullptr ? *stdout_sink : out, err, console, files};
    return zepra::run(args, "/prog/zepra", *store, io);
  }
  int run_n() { return run({"n", "pzn0405.log", "97/03/26", "97/04/05", "plazoni"}); }
};

const std::string kPeriod = testing::sample_period_message();
const std::string kUpToTheScan = format_text(texts::kModePosts) + kPeriod +
                                 format_text(texts::kPrevRankFile, {sv("/prog/plazoni.rkn")}) +
                                 format_text(texts::kNextRankFile, {sv("/prog/pzn0405.rkn")}) +
                                 format_text(texts::kScanStart);

// The golden runs (tests/support/golden_cases.cc derives every number), each a fresh store and
// run() on one memory file system: the program in /prog/, the log and the report file in the
// current folder. Standard output, the console and standard error (in that order they make the
// expected standard error), the rank file and the report file are compared byte for byte, the
// inputs stay as they were and no other file is written.
std::string fixture(const std::string& path) {
  return testing::source_file("tests/e2e/fixtures/" + path);
}

// A golden case's path ("prog/NAME" or "work/NAME") on the memory file system.
std::string memory_path(const std::string& path) {
  return path.starts_with("prog/") ? "/" + path : path.substr(path.find('/') + 1);
}

TEST(Run, WholeRunsGiveTheGoldenFilesByteForByte) {
  for (const testing::golden_case& c : testing::golden_cases()) {
    SCOPED_TRACE(c.name);
    memory_file_system files;
    std::map<std::string, std::string> inputs;  // path -> fixture
    for (const testing::golden_file& in : c.inputs) {
      const std::string path = memory_path(in.path);
      inputs[path] = in.fixture;
      files.files[path] = fixture(in.fixture);
      ASSERT_FALSE(files.files[path].empty()) << "missing fixture " << in.fixture;
    }
    for (const testing::golden_run& step : c.runs) {
      SCOPED_TRACE(step.expected_dir);
      string_sink out, err, console;
      run_io io{out, err, console, files};
      auto store = std::make_unique<run_state>();
      std::vector<std::string_view> args(step.args.begin(), step.args.end());
      EXPECT_EQ(0, run(args, "/prog/zepra", *store, io));
      EXPECT_EQ(testing::with_marks(fixture(step.expected_dir + "/stdout"), "@PROGDIR@", "/prog/"),
                out.bytes);
      EXPECT_EQ(testing::with_marks(fixture(step.expected_dir + "/stderr"), "@PROGDIR@", "/prog/"),
                console.bytes + err.bytes);
      ASSERT_FALSE(fixture(step.expected_dir + "/" + step.report_file).empty());
      EXPECT_EQ(fixture(step.expected_dir + "/" + step.rank_file),
                files.files["/prog/" + step.rank_file]);
      EXPECT_EQ(testing::with_marks(fixture(step.expected_dir + "/" + step.report_file),
                                    "@VERSION@", ZEPRA_VERSION_SHORT),
                files.files[step.report_file]);
      // The inputs as they were; beside them only the rank file and the report file.
      for (const auto& [path, name] : inputs) EXPECT_EQ(fixture(name), files.files[path]) << path;
      EXPECT_EQ(inputs.size() + 2, files.files.size());
    }
  }
}

// A read error on any of the three files the run reads, wherever in the file: the message with
// the path as used, exit status 255, what was printed stays, and no file is written.
TEST(Run, AReadErrorEndsTheRunBeforeAnythingIsWritten) {
  struct {
    std::string path;  // as the memory file system names it
    bool unopenable;   // else a read error from `fail_at` on
    uint64_t fail_at;
    std::string out;
    std::string console;
    std::string shown;  // the path in the message
  } cases[] = {
      {"/prog/zepra.dat", false, 0, format_text(texts::kModePosts) + kPeriod, "",
       "/prog/zepra.dat"},
      {"/prog/zepra.dat", false, 7, format_text(texts::kModePosts) + kPeriod, "",
       "/prog/zepra.dat"},
      {"/prog/zepra.dat", false, 14, format_text(texts::kModePosts) + kPeriod, "",
       "/prog/zepra.dat"},
      {"pzn0405.log", false, 0, kUpToTheScan, "\r0\r\n", "pzn0405.log"},
      {"pzn0405.log", false, kPost.size() + 5, kUpToTheScan, "\r0\r\n", "pzn0405.log"},
      {"pzn0405.log", false, 2 * kPost.size(), kUpToTheScan, "\r0\r\n", "pzn0405.log"},
      {"/prog/plazoni.rkn", false, 0, kUpToTheScan, "\r1\r2\r2\r\n", "/prog/plazoni.rkn"},
      {"/prog/plazoni.rkn", false, 10, kUpToTheScan, "\r1\r2\r2\r\n", "/prog/plazoni.rkn"},
      {"/prog/plazoni.rkn", false, 20, kUpToTheScan, "\r1\r2\r2\r\n", "/prog/plazoni.rkn"},
      {"/prog/plazoni.rkn", true, 0, kUpToTheScan, "\r1\r2\r2\r\n", "/prog/plazoni.rkn"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path + " at " + std::to_string(c.fail_at));
    driver_run d;
    if (c.unopenable) {
      d.files.unopenable.insert(c.path);
    } else {
      d.files.read_errors[c.path] = c.fail_at;
    }
    const std::map<std::string, std::string> before = d.files.files;
    EXPECT_EQ(255, d.run_n());
    EXPECT_EQ(c.out, d.out.bytes);
    EXPECT_EQ(c.console, d.console.bytes);
    EXPECT_EQ(format_text(texts::kCannotRead, {sv(c.shown)}), d.err.bytes);
    EXPECT_EQ(before, d.files.files);
    EXPECT_TRUE(d.files.temporaries.empty());
  }
}

// A file that cannot be written is reported and the run goes on; the exit status is then 255.
// So it is when standard output could not be written, said last.
TEST(Run, AWriteFailureGivesExitStatus255) {
  struct {
    const char* name;
    std::string unwritable;
    bool stdout_fails;
    std::string err;
  } cases[] = {
      {"all written", "", false, ""},
      {"the rank file", "/prog/pzn0405.rkn", false,
       format_text(texts::kCannotWrite, {sv("/prog/pzn0405.rkn")})},
      {"the report file", "rank.txt", false, format_text(texts::kCannotWrite, {sv("rank.txt")})},
      {"standard output", "", true, format_text(texts::kStdoutCannotWrite)},
      {"the rank file and standard output", "/prog/pzn0405.rkn", true,
       format_text(texts::kCannotWrite, {sv("/prog/pzn0405.rkn")}) +
           format_text(texts::kStdoutCannotWrite)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    driver_run d;
    if (!c.unwritable.empty()) d.files.unwritable[c.unwritable] = true;
    failing_sink failing;
    int status = d.run({"n", "pzn0405.log", "97/03/26", "97/04/05", "plazoni"},
                       c.stdout_fails ? &failing : nullptr);
    bool all_written = c.unwritable.empty() && !c.stdout_fails;
    EXPECT_EQ(all_written ? 0 : 255, status);
    EXPECT_EQ(c.err, d.err.bytes);
    EXPECT_EQ(c.unwritable == "/prog/pzn0405.rkn" ? "  1ID000009  1  0  0" : "  1ID000001  1  0  0",
              d.files.files["/prog/pzn0405.rkn"]);
    EXPECT_EQ(c.unwritable == "rank.txt", d.files.files["rank.txt"] == "last period\r\n");
    if (c.stdout_fails) {
      EXPECT_NE(std::string::npos, failing.bytes.find(format_text(texts::kTallyDone)));
    }
  }
}

// Standard output that cannot be written is said once, after everything else, and gives 255,
// whatever the run was: an answer, a refused argument, a run that ended early or went through.
TEST(Run, StandardOutputThatFailsIsSaidLastInEveryKindOfRun) {
  struct {
    std::vector<std::string_view> args;
    std::string err_before;  // what standard error gets before the message
  } cases[] = {
      {{"--help"}, ""},
      {{"-h", "n"}, ""},
      {{"--version"}, ""},
      {{"--check"}, ""},
      {{"--check", "x"}, ""},
      {{"n"}, ""},
      {{"x", "pzn0405.log", "97/03/26", "97/04/05"}, ""},
      {{"n", "pzn0405.log", "97/13/26", "97/04/05"}, ""},
      {{"n", "pzn0405.log", "97/04/05", "97/03/26"}, ""},
      {{"n", "missing.log", "97/03/26", "97/04/05"}, ""},
      {{"n", "pzn0405.log", "97/04/06", "97/04/15"},
       format_text(texts::kNothingTallied, {sv("/prog/pzn0405.rkn")})},
      {{"n", "pzn0405.log", "97/03/26", "97/04/05", "plazoni"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0]);
    driver_run d;
    failing_sink failing;
    EXPECT_EQ(255, d.run(c.args, &failing));
    EXPECT_EQ(c.err_before + format_text(texts::kStdoutCannotWrite), d.err.bytes);
  }
}

// A rank or report file that would be the run's log or zepra.dat, under whatever name, is not
// written: standard error says so with the target's path (in place of the message of a file
// that cannot be written), the file stays as it was, the other output is written, exit 255.
// The previous rank file is no such input: replacing it is the usual case.
TEST(Run, AnOutputNeverReplacesTheLogOrTheSettings) {
  struct {
    const char* name;
    std::string log;
    std::string prev;
    std::string link, link_target;  // a link put in place, when set
    std::string refused;            // the output not written, as its path is used
    std::string kept;               // the file behind it, which keeps its bytes
    std::string written;            // the other output, which is written
  } cases[] = {
      {"a log named like the rank file", "/prog/pzn0405.rkn", "plazoni", "", "",
       "/prog/pzn0405.rkn", "/prog/pzn0405.rkn", "rank.txt"},
      {"a log named like the report file", "rank.txt", "plazoni", "", "", "rank.txt", "rank.txt",
       "/prog/rank.rkn"},
      {"the report file a link to the log", "pzn0405.log", "plazoni", "rank.txt", "pzn0405.log",
       "rank.txt", "pzn0405.log", "/prog/pzn0405.rkn"},
      {"the report file a link to zepra.dat", "pzn0405.log", "plazoni", "rank.txt",
       "/prog/zepra.dat", "rank.txt", "/prog/zepra.dat", "/prog/pzn0405.rkn"},
      {"the rank file a link to the log", "/w/pz.log", "plazoni", "/prog/pz.rkn", "/w/pz.log",
       "/prog/pz.rkn", "/w/pz.log", "rank.txt"},
      {"the previous rank file replaced", "pzn0405.log", "pzn0405", "", "", "", "",
       "/prog/pzn0405.rkn"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    driver_run d;
    d.files.files[c.log] = kPost + kPost;
    if (!c.link.empty()) {
      d.files.files.erase(c.link);
      d.files.others[c.link] = {entry_kind::link, 0, 0, 0, 0, c.link_target};
    }
    const std::map<std::string, std::string> before = d.files.files;
    int status = d.run({"n", c.log, "97/03/26", "97/04/05", c.prev});
    EXPECT_EQ(c.refused.empty() ? 0 : 255, status);
    EXPECT_EQ(c.refused.empty() ? "" : format_text(texts::kInputNotWritten, {sv(c.refused)}),
              d.err.bytes);
    if (!c.kept.empty()) {
      EXPECT_EQ(before.at(c.kept), d.files.files[c.kept]);
    }
    EXPECT_NE(before.count(c.written) != 0 ? before.at(c.written) : "", d.files.files[c.written]);
  }
}

// Nothing tallied: the rank file is kept, standard error says so, exit status 0.
TEST(Run, AnEmptyPeriodKeepsTheRankFile) {
  driver_run d;
  EXPECT_EQ(0, d.run({"n", "pzn0405.log", "97/04/06", "97/04/15", "plazoni"}));
  EXPECT_EQ(format_text(texts::kNothingTallied, {sv("/prog/pzn0405.rkn")}), d.err.bytes);
  EXPECT_EQ("  1ID000009  1  0  0", d.files.files["/prog/pzn0405.rkn"]);
  EXPECT_NE("last period\r\n", d.files.files["rank.txt"]);
}

// A log name with folders, absolute or relative: the next rank file is the program folder
// followed by the log's file name, its extension removed, where the next period finds it.
TEST(Run, ALogNameWithFoldersGivesTheRankFileItsFileName) {
  struct {
    std::string log;
    std::string next;
  } cases[] = {
      {"/srv/logs/Plaza.log", "/prog/plaza.rkn"}, {"/dev/stdin", "/prog/stdin.rkn"},
      {"logs/Plaza.log", "/prog/plaza.rkn"},      {"../dl/deep/pz0405.log", "/prog/pz0405.rkn"},
      {"./pz0405.log", "/prog/pz0405.rkn"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.log);
    driver_run d;
    d.files.files[c.log] = kPost;
    EXPECT_EQ(0, d.run({"n", c.log, "97/03/26", "97/04/05"}));
    EXPECT_EQ(c.next, d.store->paths.next_rank_path);
    EXPECT_EQ("  1ID000001  1  0  0", d.files.files[c.next]);
  }
}

}  // namespace
}  // namespace zepra
