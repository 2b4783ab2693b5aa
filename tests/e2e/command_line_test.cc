// End-to-end: the command line, the run messages, the paths and the exit statuses.
#include <gtest/gtest.h>

#include "driver/texts.h"
#include "support/program_dir.h"

namespace zepra {
namespace {

using testing::program_dir;
using testing::run_result;

std::string crlf(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

TEST(CommandLine, TooFewArgumentsPrintTheUsageAndExitOne) {
  program_dir dir;
  for (auto args : std::vector<std::vector<std::string>>{
           {}, {"n"}, {"n", "log"}, {"n", "log", "97/03/26"}}) {
    run_result r = dir.run(args);
    EXPECT_EQ(1, r.status);
    EXPECT_EQ(crlf(texts::kUsage.sjis), r.out);
    EXPECT_EQ("", r.err);
  }
}

}  // namespace
}  // namespace zepra
