// End-to-end: a read error on zepra.dat, the log or the previous rank file ends the run where it
// happens, before anything is written; a previous rank file that is missing is no read error.
//
// The read errors come from the fault shim (a preloaded library that makes the reads of one
// file fail from a given byte on, as a bad sector does), so they run on any machine, without
// root. The shim cannot reach a binary under an emulator or Wine: those runs skip these tests;
// the memory file system's tests of the same rules run there.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "support/format_text.h"
#include "support/program_dir.h"
#include "support/sample_log.h"
#include "text/texts.h"

namespace zepra {
namespace {

using testing::format_text;
using testing::program_dir;
using testing::run_options;
using testing::run_result;
using sv = std::string_view;

const std::string kPeriod = testing::sample_period_message();

// Larger than two of the stream's windows (256 KiB each), so that a read error can be met in the
// first, a middle or the last chunk: a post by ID000001, a long body, a post by ID000002.
std::string long_log() {
  std::string log = testing::one_post(1);
  while (log.size() < 700 * 1024) log += "a line of the body of the first post, passed over\r\n";
  return log + testing::one_post(2);
}

// Settings as large, most of it one long comment.
std::string long_settings() {
  std::string settings = "rank_limit=3\r\n";
  while (settings.size() < 600 * 1024) settings += "; a comment line that says nothing at all\r\n";
  return settings + "skip_sec=9\r\n";
}

const std::string kPrevious = "  2ID000001  2  0  0ID000002  1  0  0";

// A program directory with every file of a run in place, last period's results included.
struct read_fixture {
  program_dir dir;
  read_fixture() {
    dir.write("prog/zepra.dat", long_settings());
    dir.write("prog/plazoni.rkn", kPrevious);
    dir.write("prog/pzn0405.rkn", "  1ID000009  1  0  0");
    dir.write("work/pzn0405.log", long_log());
    dir.write("work/rank.txt", "last period\r\n");
  }
  // Why the shim cannot run here, or empty.
  std::string no_shim() const {
    return dir.fault_shim().empty() ? "the fault shim cannot reach a binary under an emulator" : "";
  }
  run_result run(const std::vector<std::string>& faults) const {
    return dir.run({"n", "pzn0405.log", "97/03/26", "97/04/05", "plazoni"},
                   dir.with_fault_shim(faults));
  }
  std::string up_to_the_scan() const {
    return format_text(texts::kModePosts) + kPeriod +
           format_text(texts::kPrevRankFile, {sv(dir.rank_path("plazoni.rkn"))}) +
           format_text(texts::kNextRankFile, {sv(dir.rank_path("pzn0405.rkn"))}) +
           format_text(texts::kScanStart);
  }
};

struct read_error_case {
  const char* name;
  std::string fault;        // ZEPRA_FAULT_READ or ZEPRA_FAULT_OPEN
  std::string out;          // what was printed before the error
  std::string err;          // what standard error got before the message
  std::string unread_path;  // the path in the message, as used
};

// Every case: exit status 255, the message with the path as used, nothing written anywhere:
// the program and current folders are byte for byte as they were.
void expect_read_error(const read_fixture& f, const read_error_case& c) {
  SCOPED_TRACE(c.name);
  auto before = f.dir.tree();
  run_result r = f.run({c.fault});
  EXPECT_EQ(255, r.status);
  EXPECT_EQ(c.out, r.out);
  EXPECT_EQ(c.err + format_text(texts::kCannotRead, {sv(c.unread_path)}), r.err);
  EXPECT_EQ(before, f.dir.tree());
}

TEST(ReadErrors, ASettingsFileReadErrorEndsTheRunBeforeTheLog) {
  read_fixture f;
  if (!f.no_shim().empty()) GTEST_SKIP() << f.no_shim();
  std::string settings = f.dir.tool_path("prog/zepra.dat");
  std::string printed = format_text(texts::kModePosts) + kPeriod;
  size_t size = long_settings().size();
  for (size_t at : {size_t{5}, size / 2, size - 3, size}) {
    expect_read_error(
        f, {"zepra.dat, byte of the error", "ZEPRA_FAULT_READ=zepra.dat@" + std::to_string(at),
            printed, "", settings});
  }
}

// The scan ends where the error is: the counted messages are not taken for the whole log.
TEST(ReadErrors, ALogReadErrorEndsTheRunWhereItIsMet) {
  read_fixture f;
  if (!f.no_shim().empty()) GTEST_SKIP() << f.no_shim();
  size_t size = long_log().size();
  struct {
    size_t at;
    std::string progress;
  } cases[] = {
      {100, "\r0\r\n"},           // the first chunk
      {size / 2, "\r1\r1\r\n"},   // a middle one: the first post was counted
      {size - 40, "\r1\r1\r\n"},  // the last chunk, inside the second post
      {size, "\r1\r1\r\n"},       // the read that would meet the end of the log
  };
  for (const auto& c : cases) {
    expect_read_error(f, {"log", "ZEPRA_FAULT_READ=pzn0405.log@" + std::to_string(c.at),
                          f.up_to_the_scan(), c.progress, "pzn0405.log"});
  }
  // Without the fault, the same run counts both posts.
  run_result whole = f.run({});
  EXPECT_EQ(0, whole.status);
  EXPECT_EQ("\r1\r2\r2\r\n", whole.err);
}

// A previous rank file that is there but cannot be read, or cannot be opened (no descriptor
// left, no right to read it, gone since it was looked at) or inspected once opened, is not a
// missing one: every mark would become new.
TEST(ReadErrors, APreviousRankFileReadErrorWritesNothing) {
  read_fixture f;
  if (!f.no_shim().empty()) GTEST_SKIP() << f.no_shim();
  std::string previous = f.dir.rank_path("plazoni.rkn");
  std::string cases[] = {
      "ZEPRA_FAULT_READ=plazoni.rkn@0",                                    // its first byte
      "ZEPRA_FAULT_READ=plazoni.rkn@20",                                   // a middle one
      "ZEPRA_FAULT_READ=plazoni.rkn@" + std::to_string(kPrevious.size()),  // its end
      "ZEPRA_FAULT_OPEN=plazoni.rkn@EMFILE",
      "ZEPRA_FAULT_OPEN=plazoni.rkn@EACCES",
      // It was there when looked at: gone by the open, or the opened file cannot be inspected.
      "ZEPRA_FAULT_OPEN=plazoni.rkn@ENOENT",
      "ZEPRA_FAULT_FSTAT=plazoni.rkn@EIO",
  };
  for (const std::string& fault : cases) {
    expect_read_error(f,
                      {"previous rank file", fault, f.up_to_the_scan(), "\r1\r2\r2\r\n", previous});
  }
}

// A FIFO as the previous rank file is missing, as before: it is never opened, so the run does
// not wait for a writer.
TEST(ReadErrors, AFifoAsThePreviousRankFileIsMissingAndNeverWaitedFor) {
  program_dir dir;
  if (dir.windows()) GTEST_SKIP() << "Windows has no FIFO in its file system";
  dir.write("prog/zepra.dat", "");
  dir.write("work/pzn0405.log", testing::posts_log(1));
  ASSERT_EQ(0, ::mkfifo(dir.host_path("prog/plazoni.rkn").c_str(), 0644));
  run_options options;
  options.time_limit = 60;
  run_result r = dir.run({"n", "pzn0405.log", "97/03/26", "97/04/05", "plazoni"}, options);
  EXPECT_EQ(0, r.status);
  EXPECT_EQ(testing::progress(1) +
                format_text(texts::kPrevRankMissing, {sv(dir.rank_path("plazoni.rkn"))}),
            r.err);
  EXPECT_EQ("  1ID000001  1  0  0", dir.read("prog/pzn0405.rkn"));
  struct stat st;
  ASSERT_EQ(0, ::lstat(dir.host_path("prog/plazoni.rkn").c_str(), &st));
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

}  // namespace
}  // namespace zepra
