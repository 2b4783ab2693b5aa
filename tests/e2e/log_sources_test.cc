// End-to-end: a log read from a regular file gives the bytes of the same log read through a
// named pipe, in every mode; a read error at the first, a middle or the last read of a log ends
// the run before anything is written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <thread>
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

// About 3 MiB of posts by 40 members, bodies with quotation lines, youbun strings, lines that
// end the body and long lines, so that windows and views end anywhere.
std::string large_log() {
  std::string log;
  for (int i = 0; log.size() < 3 * 1024 * 1024; ++i) {
    std::string post = testing::one_post(1 + i % 40);
    post.resize(post.size() - 6);  // the body "body\r\n" of one_post, written here instead
    for (int line = 0; line < 1 + i % 23; ++line) {
      if (line % 5 == 1) post += "> quoted (^^) line\r\n";
      post += std::string(static_cast<size_t>((i * 7 + line * 13) % 120), 'x');
      post += line % 3 == 0 ? "(^^)\x82\xC5\x82\xB7\x82\xCB\r\n" : " ok (^^\r\n";
    }
    if (i % 11 == 0) post += "*CH01* the end of the body\r\n";
    log += post;
  }
  return log;
}

const char kSettings[] =
    "rank_limit=50\r\nyoubun=(^^)\r\nyoubun=\x82\xC5\x82\xB7\x82\xCB\r\ninyou=>\r\n";

struct outcome {
  run_result result;
  std::string rank_file;
  std::string report;
};

outcome run_mode(const program_dir& dir, const std::string& mode) {
  outcome o;
  o.result = dir.run({mode, "big.log", "97/03/26", "97/04/05"});
  const char* extension = mode == "y"   ? "prog/big.rky"
                          : mode == "b" ? "prog/big.rkb"
                                        : "prog/big.rkn";
  const char* report = mode == "y"   ? "work/rank_you.txt"
                       : mode == "b" ? "work/rank_bts.txt"
                                     : "work/rank.txt";
  o.rank_file = dir.read(extension);
  o.report = dir.read(report);
  return o;
}

TEST(LogSources, ARegularFileGivesTheBytesOfTheSameLogThroughAPipe) {
  program_dir dir;
  if (dir.windows()) GTEST_SKIP() << "the Windows file system has no FIFO";
  const std::string log = large_log();
  dir.write("prog/zepra.dat", kSettings);
  for (const std::string mode : {"n", "b", "y"}) {
    SCOPED_TRACE(mode);
    dir.write("work/big.log", log);
    outcome file = run_mode(dir, mode);
    EXPECT_EQ(0, file.result.status);
    // The same bytes through a named pipe, which is read forward by copy.
    std::string fifo = dir.host_path("work/big.log");
    ASSERT_EQ(0, ::unlink(fifo.c_str()));
    ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0644));
    std::thread writer([&] {
      int fd = ::open(fifo.c_str(), O_WRONLY);
      for (size_t at = 0; fd >= 0 && at < log.size();) {
        ssize_t n = ::write(fd, log.data() + at, log.size() - at);
        if (n <= 0) break;
        at += static_cast<size_t>(n);
      }
      if (fd >= 0) ::close(fd);
    });
    outcome piped = run_mode(dir, mode);
    writer.join();
    ASSERT_EQ(0, ::unlink(fifo.c_str()));
    EXPECT_EQ(file.result.status, piped.result.status);
    EXPECT_EQ(file.result.out, piped.result.out);
    EXPECT_EQ(file.result.err, piped.result.err);
    EXPECT_EQ(file.rank_file, piped.rank_file);
    EXPECT_EQ(file.report, piped.report);
    EXPECT_GT(file.rank_file.size(), 3u + 17 * 30);  // many posters were counted
  }
}

// The shim fails the read that reaches the bad byte: the scan ends there with the read error.
TEST(LogSources, AReadErrorAnywhereInALogEndsTheRunBeforeAnythingIsWritten) {
  program_dir dir;
  if (dir.fault_shim().empty()) GTEST_SKIP() << "the fault shim cannot reach a binary here";
  const std::string log = large_log();
  dir.write("prog/zepra.dat", kSettings);
  dir.write("work/big.log", log);
  dir.write("work/rank.txt", "last period\r\n");
  for (size_t at : {size_t{100}, log.size() / 2, log.size() - 10}) {
    SCOPED_TRACE(at);
    auto before = dir.tree();
    run_options options;
    options.environment = {"LD_PRELOAD=" + dir.fault_shim(),
                           "ASAN_OPTIONS=verify_asan_link_order=0",
                           "ZEPRA_FAULT_READ=big.log@" + std::to_string(at)};
    run_result r = dir.run({"n", "big.log", "97/03/26", "97/04/05"}, options);
    EXPECT_EQ(255, r.status);
    EXPECT_TRUE(r.err.ends_with(format_text(texts::kCannotRead, {sv("big.log")}))) << r.err;
    EXPECT_EQ(before, dir.tree());
  }
}

}  // namespace
}  // namespace zepra
