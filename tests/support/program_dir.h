// End-to-end test support: a fresh program directory with a copy of the real binary.
//
// A program_dir makes a temporary tree: `prog/` holds a copy of the zepra binary (and whatever
// zepra.dat and rank files the test writes there), `work/` is the current directory of the run
// (the log and the report file). run() starts the binary detached from any controlling terminal
// (setsid), with no standard input, and returns its exit status and the exact bytes it wrote to
// standard output and standard error. The tree is removed when the object goes.
#ifndef ZEPRA_TESTS_SUPPORT_PROGRAM_DIR_H_
#define ZEPRA_TESTS_SUPPORT_PROGRAM_DIR_H_

#include <string>
#include <vector>

namespace zepra::testing {

struct run_result {
  int status = -1;
  std::string out;
  std::string err;
};

class program_dir {
 public:
  program_dir();
  ~program_dir();
  program_dir(const program_dir&) = delete;
  program_dir& operator=(const program_dir&) = delete;

  const std::string& root() const { return root_; }
  std::string prog() const { return root_ + "/prog/"; }  // ends with '/', as program_dir does
  std::string work() const { return root_ + "/work/"; }

  // Paths relative to root().
  void write(const std::string& path, const std::string& bytes) const;
  std::string read(const std::string& path) const;
  bool exists(const std::string& path) const;

  // Runs prog/zepra with `args` in work/.
  run_result run(const std::vector<std::string>& args) const;
  // Runs the binary at `binary` (a path relative to root) instead.
  run_result run_binary(const std::string& binary, const std::vector<std::string>& args) const;

 private:
  std::string root_;
};

// The bytes of a file in the source tree (relative to the repository root).
std::string source_file(const std::string& path);

}  // namespace zepra::testing

#endif  // ZEPRA_TESTS_SUPPORT_PROGRAM_DIR_H_
