// End-to-end golden runs: every tally mode over a fixture log, compared byte for byte.
//
// Each case copies its fixtures into a fresh program directory (settings and previous rank file
// into prog/, the log into work/), runs the real binary detached from any terminal and compares
// the exit status, standard output, standard error (where the progress counter lands), the next
// rank file and the report file with the expected files under tests/e2e/fixtures/. The expected
// files were written by hand from the rules of the tool; the cases, and the derivation of every
// number beside each, are in tests/support/golden_cases.cc, which the driver's test runs in
// memory too. In the expected standard output and error "@PROGDIR@" stands for the program
// directory of the run (its absolute path, ending in '/'), which differs from run to run; in the
// expected report files "@VERSION@" stands for the version of the build in the title line.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "support/golden_cases.h"
#include "support/program_dir.h"
#include "support/text_forms.h"
#include "text/version.h"

namespace zepra {
namespace {

namespace fs = std::filesystem;
using testing::program_dir;
using testing::run_result;
using testing::text_variant;
using testing::with_marks;

constexpr std::string_view kProgDirMark = "@PROGDIR@";
constexpr std::string_view kVersionMark = "@VERSION@";

// A fixture file (relative to tests/e2e/fixtures/) and its path in the run's tree.
using file_pair = testing::golden_file;

struct golden_run {
  std::vector<std::string> args;
  std::string expected_dir;        // holds `stdout` and `stderr`
  std::vector<file_pair> outputs;  // expected file -> file the run writes
};

struct golden_case {
  std::string name;
  std::vector<file_pair> inputs;
  std::vector<golden_run> runs;  // run one after another in the same tree
  bool lf_settings = false;      // zepra.dat with LF line ends, as a POSIX editor saves it
  // How the log is saved; zepra.dat is saved as UTF-8 (with the BOM or without) where the log is.
  text_variant saved = text_variant::sjis_crlf;
};

void PrintTo(const golden_case& c, std::ostream* os) { *os << c.name; }

std::string fixture(const std::string& path) {
  return testing::source_file("tests/e2e/fixtures/" + path);
}

std::string with_prog_dir(std::string text, const std::string& prog_dir) {
  return with_marks(std::move(text), kProgDirMark, prog_dir);
}

std::set<std::string> entries(const std::string& dir) {
  std::set<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
    names.insert(e.path().filename().string());
  }
  return names;
}

std::string file_name(const std::string& path) { return fs::path(path).filename().string(); }
bool in_prog(const std::string& path) { return path.starts_with("prog/"); }

// The bytes of an input as the case writes it: zepra.dat with its CR LF turned into LF where
// the case asks, the log (the one input in work/) and zepra.dat saved as the case asks.
std::string input_bytes(const golden_case& c, const file_pair& in) {
  std::string bytes = fixture(in.fixture);
  if (!in_prog(in.path)) return testing::saved_as(bytes, c.saved);
  if (file_name(in.path) != "zepra.dat") return bytes;
  if (c.lf_settings) bytes = testing::lf_of_crlf(bytes);
  switch (c.saved) {
    case text_variant::utf8:
    case text_variant::utf8_lf:
      return testing::saved_as(bytes, text_variant::utf8);
    case text_variant::utf8_bom:
      return testing::saved_as(bytes, text_variant::utf8_bom);
    case text_variant::sjis_crlf:
    case text_variant::lf:
      break;
  }
  return bytes;
}

void check_case(const golden_case& c) {
  program_dir dir;
  for (const file_pair& in : c.inputs) {
    std::string bytes = input_bytes(c, in);
    ASSERT_FALSE(bytes.empty()) << "missing fixture " << in.fixture;
    dir.write(in.path, bytes);
  }
  // The program directory as the tool prints it in a rank path (it finds its directory through
  // the system, which reports the resolved path).
  std::string prog_dir = dir.rank_path("");

  std::set<std::string> prog_files{dir.binary().file_name()};
  std::set<std::string> work_files;
  for (const file_pair& in : c.inputs) {
    (in_prog(in.path) ? prog_files : work_files).insert(file_name(in.path));
  }
  for (size_t n = 0; n < c.runs.size(); ++n) {
    const golden_run& r = c.runs[n];
    SCOPED_TRACE(c.name + ", run " + std::to_string(n + 1));
    run_result result = dir.run(r.args);
    EXPECT_EQ(0, result.status);
    EXPECT_EQ(with_prog_dir(fixture(r.expected_dir + "/stdout"), prog_dir), result.out);
    EXPECT_EQ(with_prog_dir(fixture(r.expected_dir + "/stderr"), prog_dir), result.err);
    for (const file_pair& out : r.outputs) {
      SCOPED_TRACE(out.path);
      ASSERT_TRUE(dir.exists(out.path));
      EXPECT_EQ(with_marks(fixture(out.fixture), kVersionMark, ZEPRA_VERSION_SHORT),
                dir.read(out.path));
      (in_prog(out.path) ? prog_files : work_files).insert(file_name(out.path));
    }
    // The inputs are read, never changed, and nothing is written anywhere else.
    for (const file_pair& in : c.inputs) {
      EXPECT_EQ(input_bytes(c, in), dir.read(in.path)) << in.path << " changed";
    }
    EXPECT_EQ(prog_files, entries(dir.prog()));
    EXPECT_EQ(work_files, entries(dir.work()));
  }
}

class GoldenRun : public ::testing::TestWithParam<golden_case> {};

TEST_P(GoldenRun, MatchesTheExpectedFilesByteForByte) { check_case(GetParam()); }

// The golden cases as this suite runs them: each run's rank file in prog/, its report file in
// work/.
std::vector<golden_case> suite_cases() {
  std::vector<golden_case> cases;
  for (const testing::golden_case& g : testing::golden_cases()) {
    golden_case c;
    c.name = g.name;
    c.inputs = g.inputs;
    for (const testing::golden_run& r : g.runs) {
      c.runs.push_back({r.args,
                        r.expected_dir,
                        {{r.expected_dir + "/" + r.rank_file, "prog/" + r.rank_file},
                         {r.expected_dir + "/" + r.report_file, "work/" + r.report_file}}});
    }
    cases.push_back(std::move(c));
  }
  return cases;
}

// The log of a case: its one input in work/.
std::string log_fixture(const golden_case& c) {
  for (const file_pair& in : c.inputs) {
    if (!in_prog(in.path)) return fixture(in.fixture);
  }
  return "";
}

// Every case, every case again with zepra.dat saved with LF line ends, and with the log and
// zepra.dat saved as UTF-8, LF or both:
// *WithLfSettings: the same runs with zepra.dat saved with LF line ends; every value, comment
//   and key reads as with CR LF, so every byte written is the same.
// *Utf8, *Utf8Bom: the log and zepra.dat saved as UTF-8, without and with the BOM; *Lf: the log
//   saved with LF line ends; *Utf8Lf: both. Each is read as its Shift-JIS CR LF form, so every
//   byte written is the same. A log that holds a LF without its CR (bytes/) has no LF variants:
//   saved with LF line ends, that LF would read as CR LF too.
std::vector<golden_case> all_cases() {
  const std::vector<golden_case> golden = suite_cases();
  std::vector<golden_case> cases = golden;
  for (const golden_case& c : golden) {
    golden_case lf = c;
    lf.name += "WithLfSettings";
    lf.lf_settings = true;
    cases.push_back(lf);
  }
  for (const golden_case& c : golden) {
    bool bare_lf = testing::has_bare_lf(log_fixture(c));
    for (text_variant v :
         {text_variant::utf8, text_variant::utf8_bom, text_variant::lf, text_variant::utf8_lf}) {
      if (bare_lf && (v == text_variant::lf || v == text_variant::utf8_lf)) continue;
      golden_case saved = c;
      saved.name += testing::variant_name(v);
      saved.saved = v;
      cases.push_back(saved);
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Modes, GoldenRun, ::testing::ValuesIn(all_cases()),
                         [](const ::testing::TestParamInfo<golden_case>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace zepra
