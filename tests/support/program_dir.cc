// End-to-end test support: temporary program directories and detached runs of the binary.
#include "support/program_dir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#ifndef ZEPRA_BINARY
#define ZEPRA_BINARY ""
#endif
#ifndef ZEPRA_SOURCE_DIR
#define ZEPRA_SOURCE_DIR "."
#endif

namespace zepra::testing {
namespace fs = std::filesystem;

program_dir::program_dir() {
  std::string pattern = (fs::temp_directory_path() / "zepra-e2e-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
  fs::create_directories(root_ + "/prog");
  fs::create_directories(root_ + "/work");
  if (*ZEPRA_BINARY != '\0') {
    fs::copy_file(ZEPRA_BINARY, root_ + "/prog/zepra");
    fs::permissions(root_ + "/prog/zepra", fs::perms::owner_all);
  }
}

program_dir::~program_dir() {
  std::error_code ec;
  // Make read-only directories a test created removable again.
  for (auto it = fs::recursive_directory_iterator(root_, ec); it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (it->is_directory(ec) && !it->is_symlink(ec)) {
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
  }
  fs::remove_all(root_, ec);
}

void program_dir::write(const std::string& path, const std::string& bytes) const {
  fs::path full = fs::path(root_) / path;
  fs::create_directories(full.parent_path());
  std::ofstream f(full, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string program_dir::read(const std::string& path) const {
  std::ifstream f(fs::path(root_) / path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

bool program_dir::exists(const std::string& path) const {
  std::error_code ec;
  return fs::exists(fs::symlink_status(fs::path(root_) / path, ec));
}

run_result program_dir::run(const std::vector<std::string>& args) const {
  return run_binary("prog/zepra", args);
}

namespace {

std::string slurp_and_remove(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  f.close();
  std::remove(path.c_str());
  return s.str();
}

}  // namespace

run_result program_dir::run_binary(const std::string& binary,
                                   const std::vector<std::string>& args) const {
  std::string exe = root_ + "/" + binary;
  std::string out_path = root_ + "/.stdout";
  std::string err_path = root_ + "/.stderr";
  std::string work_dir = work();
  std::vector<std::string> argv_store{exe};
  argv_store.insert(argv_store.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : argv_store) argv.push_back(a.data());
  argv.push_back(nullptr);

  pid_t pid = ::fork();
  if (pid == 0) {
    ::setsid();  // no controlling terminal: the progress counter goes to standard error
    int in = ::open("/dev/null", O_RDONLY);
    int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0 || ::chdir(work_dir.c_str()) != 0) ::_exit(127);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    ::execv(exe.c_str(), argv.data());
    ::_exit(127);
  }
  run_result result;
  int wstatus = 0;
  if (pid > 0 && ::waitpid(pid, &wstatus, 0) == pid) {
    result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  }
  result.out = slurp_and_remove(out_path);
  result.err = slurp_and_remove(err_path);
  return result;
}

std::string source_file(const std::string& path) {
  std::ifstream f(fs::path(ZEPRA_SOURCE_DIR) / path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

}  // namespace zepra::testing
