// End-to-end: a rank file, report file or standard output that cannot be written is never
// reported as success, and never costs the old files.
//
// The faults come from the fault shim (a preloaded library that makes the creation, the writes,
// the flush, the naming or the rename of the files a run makes fail, or its writes short) and
// from a file size limit (RLIMIT_FSIZE, as a full disk), so that they run on any machine,
// without root or mounts. The shim also notes every rename of a file not completely written
// and flushed, and every write into an existing file: none may happen. It cannot reach a binary
// under an emulator or Wine, where those tests skip; the memory file system's tests of the same
// steps run there.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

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
using testing::run_options;
using testing::run_result;
using sv = std::string_view;

const std::string kOldRankFile = "  1ID000009  1  0  0";
const std::string kNewRankFile = "  2ID000001  1  0  0ID000002  1  0  0";
const std::string kOldReport = "last period\r\n";

// Last period's rank file (read as the previous one and replaced) and report in place, and a log
// of two posts.
struct write_fixture {
  program_dir dir;
  write_fixture() {
    dir.write("prog/zepra.dat", "");
    dir.write("prog/pzn0405.rkn", kOldRankFile);
    dir.write("work/pzn0405.log", testing::posts_log(2));
    dir.write("work/rank.txt", kOldReport);
  }
  run_result run(const run_options& options = {}) const {
    return dir.run({"n", "pzn0405.log", "97/03/26", "97/04/05", "pzn0405"}, options);
  }
  std::string cannot_write_rank_file() const {
    return format_text(texts::kCannotWrite, {sv(dir.rank_path("pzn0405.rkn"))});
  }
  std::string cannot_write_report() const {
    return format_text(texts::kCannotWrite, {sv("rank.txt")});
  }
  bool report_is_new() const {
    return dir.read("work/rank.txt").find("ranking limit = 10") != std::string::npos;
  }
  // Only the files of the program and of the run: no temporary file.
  void expect_no_other_file() const {
    EXPECT_EQ((std::set<std::string>{dir.binary().file_name(), "zepra.dat", "pzn0405.rkn"}),
              dir.names_in("prog"));
    EXPECT_EQ((std::set<std::string>{"pzn0405.log", "rank.txt"}), dir.names_in("work"));
  }
};

std::string why_no_shim(const program_dir& dir) {
  return dir.fault_shim().empty() ? "the fault shim cannot reach a binary under an emulator" : "";
}

struct fault_case {
  const char* name;
  std::vector<std::string> faults;
  bool rank_file_written;
  bool report_written;
  bool unnamed_only = false;  // a step that only an unnamed temporary file takes
};

// A fault at each step of both writes, with the temporary file unnamed until its rename
// (O_TMPFILE) and named from the start (as where the system has no O_TMPFILE): every write that
// fails is reported, exits 255 and keeps the old file; none leaves a temporary file; and no
// file is renamed into place before all its bytes were written and flushed.
TEST(WriteFailures, AFaultAtAnyStepKeepsTheOldFileAndLeavesNoTemporaryFile) {
  const fault_case cases[] = {
      {"no fault", {}, true, true},
      {"short writes", {"ZEPRA_FAULT_SHORT_WRITES=1"}, true, true},
      {"the rank file's write fails", {"ZEPRA_FAULT_WRITE=ENOSPC@1"}, false, true},
      {"the disk fills after part of the rank file",
       {"ZEPRA_FAULT_SHORT_WRITES=1", "ZEPRA_FAULT_WRITE=ENOSPC@2"},
       false,
       true},
      {"the report file's write fails", {"ZEPRA_FAULT_WRITE=EIO@2"}, true, false},
      {"the flush fails", {"ZEPRA_FAULT_FSYNC=EIO"}, false, false},
      {"the rename fails", {"ZEPRA_FAULT_RENAME=EIO"}, false, false},
      {"closing the temporary file fails", {"ZEPRA_FAULT_CLOSE=EIO"}, false, false},
      {"no file can be made", {"ZEPRA_FAULT_CREATE=EDQUOT"}, false, false},
      {"the unnamed file cannot be named", {"ZEPRA_FAULT_LINK=EIO"}, false, false, true},
  };
  for (bool unnamed : {true, false}) {
    for (const fault_case& c : cases) {
      if (c.unnamed_only && !unnamed) continue;
      SCOPED_TRACE(std::string(c.name) + (unnamed ? ", unnamed" : ", named"));
      write_fixture f;
      if (!why_no_shim(f.dir).empty()) GTEST_SKIP() << why_no_shim(f.dir);
      std::string breaches = f.dir.root() + "/breaches";
      run_options options = f.dir.with_fault_shim({"ZEPRA_FAULT_LOG=" + breaches});
      if (!unnamed) options.environment.push_back("ZEPRA_FAULT_TMPFILE=EOPNOTSUPP");
      options.environment.insert(options.environment.end(), c.faults.begin(), c.faults.end());
      run_result r = f.run(options);
      bool all = c.rank_file_written && c.report_written;
      EXPECT_EQ(all ? 0 : 255, r.status);
      EXPECT_EQ(progress(2) + (c.rank_file_written ? "" : f.cannot_write_rank_file()) +
                    (c.report_written ? "" : f.cannot_write_report()),
                r.err);
      EXPECT_EQ(c.rank_file_written ? kNewRankFile : kOldRankFile, f.dir.read("prog/pzn0405.rkn"));
      if (c.report_written) {
        EXPECT_TRUE(f.report_is_new());
      } else {
        EXPECT_EQ(kOldReport, f.dir.read("work/rank.txt"));
      }
      EXPECT_EQ("", f.dir.read("breaches"));
      std::error_code ec;
      fs::remove(breaches, ec);
      f.expect_no_other_file();
    }
  }
}

// Each rename is followed by the flush of the target's folder, so that the new file lasts a
// crash; a flush that fails is reported as a write that failed (the new file is in place, but
// may not last), with exit status 255.
TEST(WriteFailures, EachRenameIsFollowedByAFlushOfItsFolderWhoseFailureIsReported) {
  for (bool fails : {false, true}) {
    SCOPED_TRACE(fails ? "the folder's flush fails" : "no fault");
    write_fixture f;
    if (!why_no_shim(f.dir).empty()) GTEST_SKIP() << why_no_shim(f.dir);
    std::string trace = f.dir.root() + "/trace";
    run_options options = f.dir.with_fault_shim({"ZEPRA_TRACE=" + trace});
    if (fails) options.environment.push_back("ZEPRA_FAULT_FOLDER_FSYNC=EIO");
    run_result r = f.run(options);
    EXPECT_EQ(fails ? 255 : 0, r.status);
    EXPECT_EQ(progress(2) + (fails ? f.cannot_write_rank_file() + f.cannot_write_report() : ""),
              r.err);
    EXPECT_EQ(kNewRankFile, f.dir.read("prog/pzn0405.rkn"));
    EXPECT_TRUE(f.report_is_new());
    const std::string prog = fs::canonical(f.dir.host_path("prog")).string();
    const std::string work = fs::canonical(f.dir.host_path("work")).string();
    EXPECT_EQ("rename " + f.dir.rank_path("pzn0405.rkn") + "\nflush folder " + prog +
                  "\nrename rank.txt\nflush folder " + work + "\n",
              f.dir.read("trace"));
    std::error_code ec;
    fs::remove(trace, ec);
    f.expect_no_other_file();
  }
}

// A file system that is full once the rank file has 4,096 bytes, through a file size limit: the
// new rank file of 250 members (4,253 bytes) cannot be written and the old one stays whole; the
// report file (ten rows: ten members posted twice) is written. This needs no shim and runs
// under an emulator too.
TEST(WriteFailures, AFullDiskKeepsTheOldRankFile) {
  write_fixture f;
  if (f.dir.windows()) GTEST_SKIP() << "Wine's server would run under the file size limit too";
  f.dir.write("work/pzn0405.log", testing::posts_log(250) + testing::posts_log(10));
  run_options options;
  options.file_size_limit = 4096;
  run_result r = f.run(options);
  EXPECT_EQ(255, r.status);
  EXPECT_EQ(progress(260) + f.cannot_write_rank_file(), r.err);
  EXPECT_EQ(kOldRankFile, f.dir.read("prog/pzn0405.rkn"));
  EXPECT_TRUE(f.report_is_new());
  f.expect_no_other_file();
}

// Standard output that is a closed pipe (zepra ... | head -c 10 after head has gone) or a full
// device: the run is not ended by SIGPIPE, both files are still written and stay in step, and
// the exit status is 255, with the message on standard error after everything else.
TEST(WriteFailures, StandardOutputThatCannotBeWrittenGives255AndTheFilesAreWritten) {
  for (auto out : {run_options::output::closed_pipe, run_options::output::full_device}) {
    SCOPED_TRACE(out == run_options::output::closed_pipe ? "closed pipe" : "/dev/full");
    write_fixture f;
    run_options options;
    options.out = out;
    options.time_limit = 60;
    run_result r = f.run(options);
    EXPECT_EQ(255, r.status);
    EXPECT_EQ(progress(2) + format_text(texts::kStdoutCannotWrite), r.err);
    EXPECT_EQ(kNewRankFile, f.dir.read("prog/pzn0405.rkn"));
    EXPECT_TRUE(f.report_is_new());
    f.expect_no_other_file();
  }
}

// So it is for every kind of run: an answer (--help, --version, --check), a refused argument, a run
// that cannot find its settings, and one whose rank file cannot be written (said first, in its
// place). Each message once, the standard output one last.
TEST(WriteFailures, StandardOutputThatCannotBeWrittenIsSaidInEveryKindOfRun) {
  struct {
    std::vector<std::string> args;
    bool settings;
    bool rank_file_in_the_way;
  } cases[] = {
      {{"--help"}, true, false},
      {{"-h"}, true, false},
      {{"--version"}, true, false},
      {{"--check"}, true, false},
      {{"--check", "b"}, false, false},
      {{"n", "pzn0405.log"}, true, false},
      {{"n", "pzn0405.log", "97/13/26", "97/04/05"}, true, false},
      {{"n", "pzn0405.log", "97/03/26", "97/04/05"}, false, false},
      {{"n", "pzn0405.log", "97/03/26", "97/04/05"}, true, true},
  };
  for (auto out : {run_options::output::closed_pipe, run_options::output::full_device}) {
    for (const auto& c : cases) {
      SCOPED_TRACE((out == run_options::output::closed_pipe ? "closed pipe " : "/dev/full ") +
                   c.args[0] + (c.settings ? "" : " without settings"));
      program_dir dir;
      if (c.settings) dir.write("prog/zepra.dat", "");
      if (c.rank_file_in_the_way) dir.write("prog/pzn0405.rkn/keep", "");
      dir.write("work/pzn0405.log", testing::posts_log(2));
      run_options options;
      options.out = out;
      options.time_limit = 60;
      run_result r = dir.run(c.args, options);
      EXPECT_EQ(255, r.status);
      std::string expected = format_text(texts::kStdoutCannotWrite);
      if (c.rank_file_in_the_way) {
        expected = progress(2) +
                   format_text(texts::kCannotWrite, {sv(dir.rank_path("pzn0405.rkn"))}) + expected;
      }
      EXPECT_EQ(expected, r.err);
    }
  }
}

// A FIFO as the next rank file is refused at once: nothing waits for a reader.
TEST(WriteFailures, AFifoAsTheNextRankFileIsRefusedAtOnce) {
  write_fixture f;
  if (f.dir.windows()) GTEST_SKIP() << "Windows has no FIFO in its file system";
  std::string fifo = f.dir.host_path("prog/pzn0405.rkn");
  fs::remove(fifo);
  ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0644));
  run_options options;
  options.time_limit = 60;
  run_result r = f.dir.run({"n", "pzn0405.log", "97/03/26", "97/04/05"}, options);
  EXPECT_EQ(255, r.status);
  EXPECT_EQ(progress(2) + f.cannot_write_rank_file(), r.err);
  struct stat st;
  ASSERT_EQ(0, ::lstat(fifo.c_str(), &st));
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_TRUE(f.report_is_new());
  f.expect_no_other_file();
}

}  // namespace
}  // namespace zepra
