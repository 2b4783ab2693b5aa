// End-to-end: a log read from a regular file gives the bytes of the same log read through a
// named pipe, in every mode and every text form, header and body lines of several MiB included;
// a read error at the first, a middle or the last read of a log, from a file or a pipe, ends
// the run before anything is written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "support/format_text.h"
#include "support/program_dir.h"
#include "support/sample_log.h"
#include "support/text_forms.h"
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

// Writes `bytes` into the named pipe at `path` from another thread, once a reader opens it.
class pipe_writer {
 public:
  pipe_writer(std::string path, const std::string& bytes)
      : thread_([path = std::move(path), &bytes] {
          int fd = ::open(path.c_str(), O_WRONLY);
          for (size_t at = 0; fd >= 0 && at < bytes.size();) {
            ssize_t n = ::write(fd, bytes.data() + at, bytes.size() - at);
            if (n <= 0) break;  // the reader has gone (SIGPIPE is ignored)
            at += static_cast<size_t>(n);
          }
          if (fd >= 0) ::close(fd);
        }) {}
  ~pipe_writer() { thread_.join(); }

 private:
  std::thread thread_;
};

// Runs `mode` over `log` as the regular file work/big.log, then through a named pipe of the
// same name, and expects the same bytes everywhere; returns the run from the file.
outcome expect_file_and_pipe_alike(program_dir& dir, const std::string& log,
                                   const std::string& mode) {
  ::signal(SIGPIPE, SIG_IGN);
  dir.write("work/big.log", log);
  outcome file = run_mode(dir, mode);
  std::string fifo = dir.host_path("work/big.log");
  EXPECT_EQ(0, ::unlink(fifo.c_str()));
  EXPECT_EQ(0, ::mkfifo(fifo.c_str(), 0644));
  outcome piped;
  {
    pipe_writer writer(fifo, log);
    piped = run_mode(dir, mode);
  }
  EXPECT_EQ(0, ::unlink(fifo.c_str()));
  EXPECT_EQ(file.result.status, piped.result.status);
  EXPECT_EQ(file.result.out, piped.result.out);
  EXPECT_EQ(file.result.err, piped.result.err);
  EXPECT_EQ(file.rank_file, piped.rank_file);
  EXPECT_EQ(file.report, piped.report);
  return file;
}

TEST(LogSources, ARegularFileGivesTheBytesOfTheSameLogThroughAPipe) {
  program_dir dir;
  if (dir.windows()) GTEST_SKIP() << "the Windows file system has no FIFO";
  const std::string log = large_log();
  dir.write("prog/zepra.dat", kSettings);
  for (const std::string mode : {"n", "b", "y"}) {
    SCOPED_TRACE(mode);
    outcome file = expect_file_and_pipe_alike(dir, log, mode);
    EXPECT_EQ(0, file.result.status);
    EXPECT_GT(file.rank_file.size(), 3u + 17 * 30);  // many posters were counted
  }
}

// A message of member `id` with a Japanese handle, its three head lines each followed by
// `pad[i]` bytes (the header line's after the handle, the date line's after the section, the
// subject line's after the subject), and a body whose second line has `body_pad` more bytes.
std::string padded_post(int number, const std::string& id, const size_t (&pad)[3], size_t body_pad,
                        bool response) {
  std::string head = "Message  #" + std::to_string(number);
  std::string post = head + std::string(24 - head.size(), ' ') + id +
                     " \x96\xE9\x8D\x58\x82\xA9\x82\xB5" + std::string(pad[0], 'h') + "\r\n";
  post += "Date: 97/03/30 12:34:56 Section 01" + std::string(pad[1], 'd') + "\r\n";
  post += std::string(response ? "Subj: Re: \x82\xA8\x92\x83" : "Subj: \x82\xA8\x92\x83") +
          std::string(pad[2], 's') + "\r\n";
  post += "\r\n(^^) \x82\xC5\x82\xB7\x82\xCB first line\r\n";
  post += "> quoted (^^)\r\n";
  post += "second" + std::string(body_pad, 'b') + " (^^)\r\n*CH01* end\r\n";
  return post;
}

// Headers one after another in one long header line, each ID ending where the next begins (the
// search after each ID finds the next at once), all of them sharing one date line far away.
std::string header_run(int first, int count, const std::string& id) {
  std::string head = "Message  #" + std::to_string(first);
  std::string line = head + std::string(24 - head.size(), ' ') + id + " ";
  for (int i = 1; i < count; ++i) {
    std::string unit = "Message  #" + std::to_string(first + i);
    line += unit + std::string(24 - unit.size(), '.') + id + " ";
  }
  return line + "\r\nDate: 97/03/31 01:02:03 Section 01\r\nSubj: Re: run\r\n\r\nbody\r\n";
}

// Head lines and body lines of several MiB, longer than the reader keeps of a pipe, with known
// and new posters, in every text form: a regular file and a pipe give the same bytes.
TEST(LogSources, LongHeadAndBodyLinesGiveTheSameBytesFromAFileAndAPipeInEveryTextForm) {
  program_dir dir;
  if (dir.windows()) GTEST_SKIP() << "the Windows file system has no FIFO";
  constexpr size_t kMiB = 1024 * 1024;
  const size_t none[3] = {0, 0, 0};
  const size_t long_header[3] = {3 * kMiB, 0, 0};
  const size_t long_date[3] = {0, 2 * kMiB + 5, 0};
  const size_t long_subject[3] = {0, 0, 2 * kMiB};
  const size_t all_long[3] = {kMiB + 3, 2 * kMiB, kMiB + 7};
  std::string log;
  log += padded_post(1, "PZA00001", none, 0, false);
  log += padded_post(2, "PZA00002", long_header, 0, false);  // a new poster
  log += padded_post(3, "PZA00001", long_header, 0, true);   // a known one
  log += padded_post(4, "PZA00003", long_date, 0, false);
  log += padded_post(5, "PZA00003", long_date, 0, true);
  log += padded_post(6, "PZA00004", long_subject, 0, true);
  log += padded_post(7, "PZA00001", none, 3 * kMiB, false);
  log += padded_post(8, "PZA00005", all_long, kMiB, true);
  log += padded_post(9, "PZA00005", all_long, 0, false);
  log += header_run(10, 50000, "PZA00001");  // about 1.6 MiB in one line
  // A date line shorter than its section column: the subject line is the line after the next,
  // a header line of 2 MiB, whose header the search after the first message meets before the
  // first message's head is decided.
  log += "Message  #50010         PZA00007 short date\r\nDate: 97/03/30\r\n";
  log += padded_post(50011, "PZA00001", long_header, 0, true);
  log += padded_post(50012, "PZA00006", none, 0, false);
  dir.write("prog/zepra.dat", kSettings);
  const testing::text_variant variants[] = {testing::text_variant::sjis_crlf,
                                            testing::text_variant::lf, testing::text_variant::utf8,
                                            testing::text_variant::utf8_bom};
  std::string first_stdout;
  for (testing::text_variant variant : variants) {
    const std::string saved = testing::saved_as(log, variant);
    for (const std::string mode : {"n", "b", "y"}) {
      SCOPED_TRACE(std::string(testing::variant_name(variant)) + ", " + mode);
      outcome file = expect_file_and_pipe_alike(dir, saved, mode);
      EXPECT_EQ(0, file.result.status);
      EXPECT_EQ(3u + 17 * 7, file.rank_file.size());  // seven posters
      // Every form reads as the Shift-JIS CR LF log does.
      if (mode == "n" && variant == variants[0]) first_stdout = file.result.out;
      if (mode == "n") {
        EXPECT_EQ(first_stdout, file.result.out);
      }
    }
  }
  // Mode n counted all 50,012 messages.
  EXPECT_NE(std::string::npos, first_stdout.find("50012")) << first_stdout.substr(0, 2000);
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
    run_options options = dir.with_fault_shim({"ZEPRA_FAULT_READ=big.log@" + std::to_string(at)});
    run_result r = dir.run({"n", "big.log", "97/03/26", "97/04/05"}, options);
    EXPECT_EQ(255, r.status);
    EXPECT_TRUE(r.err.ends_with(format_text(texts::kCannotRead, {sv("big.log")}))) << r.err;
    EXPECT_EQ(before, dir.tree());
  }
}

// The same through a named pipe: the shim counts the bytes read from it and fails the read
// that reaches the bad byte.
TEST(LogSources, AReadErrorInAPipeEndsTheRunBeforeAnythingIsWritten) {
  program_dir dir;
  if (dir.windows()) GTEST_SKIP() << "the Windows file system has no FIFO";
  if (dir.fault_shim().empty()) GTEST_SKIP() << "the fault shim cannot reach a binary here";
  ::signal(SIGPIPE, SIG_IGN);
  const std::string log = large_log();
  dir.write("prog/zepra.dat", kSettings);
  dir.write("work/rank.txt", "last period\r\n");
  std::string fifo = dir.host_path("work/big.log");
  ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0644));
  for (size_t at : {size_t{100}, log.size() / 2, log.size() - 10, log.size()}) {
    SCOPED_TRACE(at);
    auto before = dir.tree();
    run_options options = dir.with_fault_shim({"ZEPRA_FAULT_READ=big.log@" + std::to_string(at)});
    run_result r;
    {
      pipe_writer writer(fifo, log);
      r = dir.run({"n", "big.log", "97/03/26", "97/04/05"}, options);
    }
    EXPECT_EQ(255, r.status);
    EXPECT_TRUE(r.err.ends_with(format_text(texts::kCannotRead, {sv("big.log")}))) << r.err;
    EXPECT_EQ(before, dir.tree());
  }
  ASSERT_EQ(0, ::unlink(fifo.c_str()));
}

}  // namespace
}  // namespace zepra
