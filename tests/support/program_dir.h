// End-to-end test support: a fresh program directory with a copy of the real binary.
//
// A program_dir makes a temporary tree: `prog/` holds a copy of the zepra binary (and whatever
// zepra.dat and rank files the test writes there), `work/` is the current directory of the run
// (the log and the report file). run() starts the binary detached from any controlling terminal
// (setsid), with no standard input, and returns its exit status and the exact bytes it wrote to
// standard output and standard error. The tree is removed when the object goes.
//
// The suite may test a binary of another machine, started through a launcher: an aarch64 build
// under qemu-aarch64 behaves as this machine's build, while a Windows build under wine64 is
// prog/zepra.exe, and the few things that differ by platform are stated here, so that a test
// passes on both with only these differences. tool_path() is a path as the tool prints it
// (root/rel on Linux; under Wine "Z:" and the absolute path with '\'); rank_path() applies the
// platform's rank-path lower-casing (the file name only on Linux, the whole path on Windows).
// Test file names and arguments are CP932 bytes on both: under Wine the names on disk and the
// arguments handed to the launcher are their UTF-8 forms, which Wine turns into the same UTF-16
// characters that the tool converts back to CP932.
#ifndef ZEPRA_TESTS_SUPPORT_PROGRAM_DIR_H_
#define ZEPRA_TESTS_SUPPORT_PROGRAM_DIR_H_

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace zepra::testing {

struct run_result {
  int status = -1;  // the exit status, or 128 + the signal that ended the run
  std::string out;
  std::string err;
};

// How a run is started, beyond its arguments.
struct run_options {
  // NAME=value entries added to the run's environment (replacing those of the same name).
  std::vector<std::string> environment;
  // Standard output: a file the test reads, /dev/full, or a pipe whose reader has gone.
  enum class output { captured, full_device, closed_pipe } out = output::captured;
  // RLIMIT_FSIZE in bytes, with SIGXFSZ ignored, so that a write past it fails (EFBIG) as on
  // a full disk; 0 for none. It holds for the captured standard output and error too.
  uint64_t file_size_limit = 0;
  // Seconds after which the run is ended (SIGALRM), for a run that must not wait; 0 for none.
  unsigned time_limit = 0;
};

// A binary under test and how it is started.
struct tool_binary {
  std::string path;      // the file copied into prog/; empty when none was built
  std::string launcher;  // empty: started directly; else the program that starts it
  bool windows = false;  // a Windows build (under wine64); else a Linux one
  std::string file_name() const { return windows ? "zepra.exe" : "zepra"; }
  // The start of a command line that runs the binary at `exe`: the launcher, if any, then exe.
  std::vector<std::string> command(const std::string& exe) const;
};

// The binary the suite tests: this build's zepra, or ZEPRA_E2E_BINARY through its launcher.
tool_binary configured_binary();
// The Linux zepra of this build, to compare another machine's binary against (Windows under
// Wine, aarch64 under qemu); its path is empty when the suite tests this build's zepra itself.
tool_binary native_binary();

class program_dir {
 public:
  program_dir();
  explicit program_dir(tool_binary binary);
  ~program_dir();
  program_dir(const program_dir&) = delete;
  program_dir& operator=(const program_dir&) = delete;

  const std::string& root() const { return root_; }
  std::string prog() const { return root_ + "/prog/"; }  // ends with '/', as program_dir does
  std::string work() const { return root_ + "/work/"; }
  const tool_binary& binary() const { return binary_; }
  bool windows() const { return binary_.windows; }

  // Paths relative to root().
  void write(const std::string& path, const std::string& bytes) const;
  std::string read(const std::string& path) const;
  bool exists(const std::string& path) const;

  // Runs prog/zepra (prog/zepra.exe under a launcher) with `args` in work/.
  run_result run(const std::vector<std::string>& args) const;
  run_result run(const std::vector<std::string>& args, const run_options& options) const;
  // Runs the binary at `binary` (a path relative to root) instead.
  run_result run_binary(const std::string& binary, const std::vector<std::string>& args) const;
  // Runs the binary at the host path `host_exe` (as the file system of the test machine names
  // it), for names that the CP932 paths of run_binary() cannot express.
  run_result run_host_binary(const std::string& host_exe,
                             const std::vector<std::string>& args) const;
  // Runs the host program argv[0] with the rest of argv as it is, without the launcher (to
  // start the binary through another program, which then names the launcher itself).
  run_result run_host_command(const std::vector<std::string>& argv,
                              const run_options& options = {}) const;
  // run_host_command() of the tool itself, started again when Wine did not start it.
  run_result run_tool(const std::vector<std::string>& argv, const run_options& options) const;
  // The environment of a run (under Wine: its prefix, no debug output, a UTF-8 locale), as
  // NAME=value entries.
  std::vector<std::string> run_environment() const;
  // Copies the binary to prog/ as `name` (with ".exe" added for Windows) and returns its path
  // relative to root, for run_binary().
  std::string install_as(const std::string& name) const;

  // root()/rel as the tool prints it: "/tmp/x/prog/a" on Linux, "Z:\tmp\x\prog\a" under Wine.
  std::string tool_path(const std::string& rel) const;
  // The program directory (`program`, relative to root) as the tool prints it followed by
  // `typed`, lower-cased as the tool lower-cases a rank path: byte by byte after the last '/' on
  // Linux; on Windows whole, but not the trail bytes of double-byte characters.
  std::string rank_path(const std::string& typed, const std::string& program = "prog/") const;
  // A length of one argument that the platform passes four times on one command line: far
  // beyond any fixed buffer (Windows holds at most 32767 UTF-16 units in all).
  std::size_t long_argument_size() const;
  // root()/rel on the test machine's file system: rel's CP932 bytes as they are on Linux, their
  // UTF-8 form under Wine.
  std::string host_path(const std::string& rel) const;
  // Every file and folder under the root (relative, with a leading '/') with its bytes, for a
  // run that must leave the tree as it was.
  std::map<std::string, std::string> tree() const;
  // The names in the folder root()/rel.
  std::set<std::string> names_in(const std::string& rel) const;
  // The fault shim library (tests/shim) to preload into a run, or empty where it cannot reach
  // the binary: a binary started through an emulator or Wine, a build that has none.
  std::string fault_shim() const;
  // The options of a run with the fault shim preloaded and the shim's `settings`
  // (ZEPRA_FAULT_READ=..., ZEPRA_TRACE=..., see tests/shim/fault_shim.cc).
  run_options with_fault_shim(const std::vector<std::string>& settings) const;

 private:
  tool_binary binary_;
  std::string root_;
  std::string shown_root_;  // root_ as the tool sees it
};

// The bytes of a file in the source tree (relative to the repository root).
std::string source_file(const std::string& path);

// `text` with every `mark` in it replaced by `by`: the marks of the expected files of the
// golden runs ("@PROGDIR@", "@VERSION@").
std::string with_marks(std::string text, std::string_view mark, std::string_view by);

}  // namespace zepra::testing

#endif  // ZEPRA_TESTS_SUPPORT_PROGRAM_DIR_H_
