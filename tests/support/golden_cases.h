// Test support: the golden runs, one list for the end-to-end suite (the real binary in a fresh
// program directory) and the driver's test (run() on a memory file system).
//
// A case puts its fixtures (files under tests/e2e/fixtures/) at their paths, "prog/NAME" in the
// program directory and "work/NAME" in the current folder, then makes its runs one after another
// in that tree. A run gives its arguments and its folder of expected files: `stdout` and `stderr`,
// and, under their names, the rank file it writes in the program directory and the report file
// it writes in the current folder. Nothing else is written and the inputs stay as they were.
#ifndef ZEPRA_TESTS_SUPPORT_GOLDEN_CASES_H_
#define ZEPRA_TESTS_SUPPORT_GOLDEN_CASES_H_

#include <string>
#include <vector>

namespace zepra::testing {

struct golden_file {
  std::string fixture;
  std::string path;
};

struct golden_run {
  std::vector<std::string> args;
  std::string expected_dir;
  std::string rank_file;
  std::string report_file;
};

struct golden_case {
  std::string name;
  std::vector<golden_file> inputs;
  std::vector<golden_run> runs;
};

const std::vector<golden_case>& golden_cases();

}  // namespace zepra::testing

#endif  // ZEPRA_TESTS_SUPPORT_GOLDEN_CASES_H_
