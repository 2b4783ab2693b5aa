// End-to-end test support: temporary program directories and detached runs of the binary.
#include "support/program_dir.h"

#include <fcntl.h>
#include <iconv.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "platform/cp932_bytes.h"

#ifndef ZEPRA_BINARY
// An empty path stands for a binary that was not built: the constructor then installs nothing and
// leaves prog/ empty.
#define ZEPRA_BINARY ""
#endif
#ifndef ZEPRA_LAUNCHER
#define ZEPRA_LAUNCHER ""
#endif
#ifndef ZEPRA_NATIVE_BINARY
#define ZEPRA_NATIVE_BINARY ""
#endif
#ifndef ZEPRA_E2E_WINDOWS
#define ZEPRA_E2E_WINDOWS false  // ZEPRA_BINARY is a Windows build
#endif
#ifndef ZEPRA_WINE_ENVIRONMENT
#define ZEPRA_WINE_ENVIRONMENT ""  // NAME=value entries, each ended by '|'
#endif
#ifndef ZEPRA_SOURCE_DIR
#define ZEPRA_SOURCE_DIR "."
#endif
#ifndef ZEPRA_FAULT_SHIM
#define ZEPRA_FAULT_SHIM ""
#endif

// POSIX leaves the declaration of this variable to the program.
extern char** environ;

namespace zepra::testing {
namespace fs = std::filesystem;

tool_binary configured_binary() { return {ZEPRA_BINARY, ZEPRA_LAUNCHER, ZEPRA_E2E_WINDOWS}; }
tool_binary native_binary() { return {ZEPRA_NATIVE_BINARY, "", false}; }

// The first entry becomes argv[0], which run_host_command() hands to execve. That call does no
// PATH search, so a launcher has to be given as a path.
std::vector<std::string> tool_binary::command(const std::string& exe) const {
  std::vector<std::string> argv;
  if (!launcher.empty()) argv.push_back(launcher);
  argv.push_back(exe);
  return argv;
}

namespace {

bool is_ascii(const std::string& bytes) {
  for (char c : bytes) {
    // Where char is signed, a byte such as 0x82 is negative and would never compare as 0x80 or
    // more without the cast.
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// The UTF-8 form of CP932 bytes; bytes that are not CP932 are kept as they are.
std::string utf8_from_cp932(const std::string& bytes) {
  if (is_ascii(bytes)) return bytes;
  iconv_t cd = ::iconv_open("UTF-8", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) return bytes;
  // iconv takes its input through a pointer to non-const bytes, so it works on a copy and `bytes`
  // stays whole for the failure return.
  std::string in_copy = bytes;
  // Three bytes out for each byte in is enough: a one-byte half-width katakana becomes three UTF-8
  // bytes, and a double-byte character needs no more than three for its two.
  std::string out(bytes.size() * 3, '\0');
  char* in = in_copy.data();
  size_t in_left = in_copy.size();
  char* dst = out.data();
  size_t dst_left = out.size();
  size_t r = ::iconv(cd, &in, &in_left, &dst, &dst_left);
  ::iconv_close(cd);
  // One invalid sequence rejects the whole conversion, so a name is never half CP932 and half
  // UTF-8.
  if (r == static_cast<size_t>(-1)) return bytes;
  // iconv lowers dst_left by what it wrote, and the rest is cut off. For "\x82\xA0" six bytes were
  // reserved, three are left over and three are kept.
  out.resize(out.size() - dst_left);
  return out;
}

// The environment of a run: the test's own, under Wine the settings of the build (its prefix,
// no debug output, no desktop integration, a UTF-8 locale), and the entries a test adds.
std::vector<std::string> environment_for(const tool_binary& binary,
                                         const std::vector<std::string>& added = {}) {
  std::vector<std::string> set;
  if (binary.windows) {
    std::string_view entries = ZEPRA_WINE_ENVIRONMENT;
    for (size_t end; (end = entries.find('|')) != std::string_view::npos;) {
      set.emplace_back(entries.substr(0, end));
      entries.remove_prefix(end + 1);
    }
  }
  set.insert(set.end(), added.begin(), added.end());
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    std::string_view entry(*e);
    bool replaced = false;
    for (const std::string& s : set) {
      // Both names are compared with their '=' included, so that setting PATH does not also drop
      // an inherited PATHEXT.
      if (entry.substr(0, entry.find('=') + 1) == s.substr(0, s.find('=') + 1)) replaced = true;
    }
    if (!replaced) env.emplace_back(entry);
  }
  env.insert(env.end(), set.begin(), set.end());
  return env;
}

// The pointers lead into the strings' own buffers, so `strings` must outlive the result and stay
// unchanged while it is used. The null pointer at the end is what execve stops at.
std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> p;
  for (std::string& s : strings) p.push_back(s.data());
  p.push_back(nullptr);
  return p;
}

// A file that was never created reads as empty, as happens for standard output when a run writes
// to /dev/full or a closed pipe. Removing the file keeps the captures out of tree().
std::string slurp_and_remove(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  f.close();
  std::remove(path.c_str());
  return s.str();
}

}  // namespace

program_dir::program_dir() : program_dir(configured_binary()) {}

program_dir::program_dir(tool_binary binary) : binary_(std::move(binary)) {
  std::string pattern = (fs::temp_directory_path() / "zepra-e2e-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in place, so `pattern` holds the real directory
  // afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
  // Linux reports the program's path with symbolic links resolved (a TMPDIR may be one); Wine
  // reports the path the program was started by.
  shown_root_ = windows() ? root_ : fs::canonical(root_).string();
  fs::create_directories(root_ + "/prog");
  fs::create_directories(root_ + "/work");
  if (!binary_.path.empty()) install_as("zepra");
}

program_dir::~program_dir() {
  // The calls below report through `ec` because an exception leaving a destructor would end the
  // test program.
  std::error_code ec;
  // Make read-only directories a test created removable again.
  for (auto it = fs::recursive_directory_iterator(root_, ec);
       it != fs::recursive_directory_iterator(); it.increment(ec)) {
    // The iterator opens a directory only when it is incremented, so the permissions are added in
    // time to enter it. Links are left out because fs::permissions follows them and would change a
    // target that may lie outside the tree.
    if (it->is_directory(ec) && !it->is_symlink(ec)) {
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
  }
  fs::remove_all(root_, ec);
}

// Only `rel` is converted: root_ already is a name of the host's file system.
std::string program_dir::host_path(const std::string& rel) const {
  return root_ + "/" + (windows() ? utf8_from_cp932(rel) : rel);
}

void program_dir::write(const std::string& path, const std::string& bytes) const {
  fs::path full = host_path(path);
  fs::create_directories(full.parent_path());
  std::ofstream f(full, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A missing file gives an empty string, the same as an empty file; exists() tells them apart.
std::string program_dir::read(const std::string& path) const {
  std::ifstream f(host_path(path), std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

bool program_dir::exists(const std::string& path) const {
  std::error_code ec;
  // The status of the link itself is taken, so a link whose target is gone still counts as
  // existing.
  return fs::exists(fs::symlink_status(host_path(path), ec));
}

std::vector<std::string> program_dir::run_environment() const { return environment_for(binary_); }

std::string program_dir::install_as(const std::string& name) const {
  std::string rel = "prog/" + name + (windows() ? ".exe" : "");
  fs::path target = host_path(rel);
  fs::create_directories(target.parent_path());
  fs::copy_file(binary_.path, target, fs::copy_options::overwrite_existing);
  // This replaces the mode copied from the source file, so the copy can be run and overwritten by
  // its owner whatever the build left.
  fs::permissions(target, fs::perms::owner_all);
  return rel;
}

run_result program_dir::run(const std::vector<std::string>& args) const {
  return run_binary("prog/" + binary_.file_name(), args);
}

run_result program_dir::run(const std::vector<std::string>& args,
                            const run_options& options) const {
  std::vector<std::string> argv = binary_.command(host_path("prog/" + binary_.file_name()));
  for (const std::string& a : args) argv.push_back(windows() ? utf8_from_cp932(a) : a);
  return run_tool(argv, options);
}

std::map<std::string, std::string> program_dir::tree() const {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root_)) {
    // Cutting off the root leaves the leading slash: /tmp/x/prog/a under the root /tmp/x becomes
    // /prog/a.
    std::string rel = entry.path().string().substr(root_.size());
    // Links are tested first, since is_regular_file() and is_directory() look at the target and
    // would hide that the entry is a link.
    if (entry.is_symlink()) {
      files[rel] = "(link to " + fs::read_symlink(entry.path()).string() + ")";
    } else if (entry.is_regular_file()) {
      files[rel] = read(rel.substr(1));
    } else {
      files[rel] = entry.is_directory() ? "(directory)" : "(other)";
    }
  }
  return files;
}

std::set<std::string> program_dir::names_in(const std::string& rel) const {
  std::set<std::string> names;
  // Only the folder's own entries are listed, not those of its subfolders. A folder that does not
  // exist throws.
  for (const fs::directory_entry& e : fs::directory_iterator(host_path(rel))) {
    names.insert(e.path().filename().string());
  }
  return names;
}

std::string program_dir::fault_shim() const {
  return binary_.launcher.empty() ? ZEPRA_FAULT_SHIM : "";
}

run_options program_dir::with_fault_shim(const std::vector<std::string>& settings) const {
  run_options options;
  // A sanitizer build checks that its runtime comes first; the shim is preloaded before it.
  options.environment = {"LD_PRELOAD=" + fault_shim(), "ASAN_OPTIONS=verify_asan_link_order=0"};
  options.environment.insert(options.environment.end(), settings.begin(), settings.end());
  return options;
}

run_result program_dir::run_binary(const std::string& binary,
                                   const std::vector<std::string>& args) const {
  return run_host_binary(host_path(binary), args);
}

// `exe` is taken as it is, while the arguments are still CP932 and are converted here for Windows.
run_result program_dir::run_host_binary(const std::string& exe,
                                        const std::vector<std::string>& args) const {
  std::vector<std::string> argv = binary_.command(exe);
  for (const std::string& a : args) argv.push_back(windows() ? utf8_from_cp932(a) : a);
  return run_tool(argv, {});
}

// Under Wine a program sometimes fails to start on a loaded machine: the run ends with status 1
// and prints nothing, which zepra never does (every status 1 prints the usage), or Wine says
// that it lost its server. Such a run is started again, twice at most.
namespace {
// A run to /dev/full or a closed pipe has nothing captured in r.out, so there r.err alone
// separates a real status 1 from a failed start.
bool wine_did_not_start_it(const run_result& r) {
  return (r.status == 1 && r.out.empty() && r.err.empty()) ||
         r.err.starts_with("wine client error:");
}
}  // namespace

run_result program_dir::run_tool(const std::vector<std::string>& argv,
                                 const run_options& options) const {
  run_result result = run_host_command(argv, options);
  // The tree is not reset between attempts, so only a run that never got going may be repeated.
  for (int again = 0; again < 2 && windows() && wine_did_not_start_it(result); ++again) {
    result = run_host_command(argv, options);
  }
  return result;
}

run_result program_dir::run_host_command(const std::vector<std::string>& argv_store,
                                         const run_options& options) const {
  std::string out_path = root_ + "/.stdout";
  std::string err_path = root_ + "/.stderr";
  std::string work_dir = work();
  // The strings and pointer arrays are complete before the fork, so the child allocates no memory
  // and makes little more than system calls until execve.
  std::vector<std::string> copy = argv_store;
  std::vector<char*> argv = pointers(copy);
  std::vector<std::string> env_store = environment_for(binary_, options.environment);
  std::vector<char*> env = pointers(env_store);
  // A pipe whose reading end is closed before the run starts.
  int pipe_ends[2] = {-1, -1};
  if (options.out == run_options::output::closed_pipe) {
    // The result keeps its default status of -1, which no finished run can have.
    if (::pipe(pipe_ends) != 0) return {};
    ::close(pipe_ends[0]);
  }

  pid_t pid = ::fork();
  if (pid == 0) {
    ::setsid();  // no controlling terminal: the progress counter goes to standard error
    int in = ::open("/dev/null", O_RDONLY);
    int out = options.out == run_options::output::closed_pipe ? pipe_ends[1]
              : options.out == run_options::output::full_device
                  ? ::open("/dev/full", O_WRONLY)
                  : ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Status 127 stands for a failed setup as well as for a failed execve below.
    if (in < 0 || out < 0 || err < 0 || ::chdir(work_dir.c_str()) != 0) ::_exit(127);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    // The test's own SIGPIPE disposition is not the run's: it starts with the default one.
    ::signal(SIGPIPE, SIG_DFL);
    // An ignored signal stays ignored across execve, so the program sees its write fail instead of
    // being ended by SIGXFSZ. Setting the hard limit too keeps an unprivileged program from
    // raising it again.
    if (options.file_size_limit > 0) {
      ::signal(SIGXFSZ, SIG_IGN);
      struct rlimit limit = {options.file_size_limit, options.file_size_limit};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(127);
    }
    // A pending alarm survives execve, so it counts against the program started below.
    if (options.time_limit > 0) ::alarm(options.time_limit);
    ::execve(argv[0], argv.data(), env.data());
    ::_exit(127);
  }
  if (pipe_ends[1] >= 0) ::close(pipe_ends[1]);
  run_result result;
  int wstatus = 0;
  // The output goes to files and not through pipes, so the parent can wait first and read later
  // without the child blocking on a full pipe. After a failed fork the status stays -1.
  if (pid > 0 && ::waitpid(pid, &wstatus, 0) == pid) {
    // A run ended by the time limit gives 128 + 14 = 142, and one ended by SIGPIPE gives 128 + 13
    // = 141.
    result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  }
  result.out = slurp_and_remove(out_path);
  result.err = slurp_and_remove(err_path);
  return result;
}

std::string program_dir::tool_path(const std::string& rel) const {
  std::string path = shown_root_ + "/" + rel;
  if (!windows()) return path;
  path.insert(0, "Z:");
  // Going byte by byte is sound for CP932 too: '/' is 0x2F, and trail bytes start at 0x40.
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

std::string program_dir::rank_path(const std::string& typed, const std::string& program) const {
  std::string path = tool_path(program) + typed;
  size_t start = 0;
  // On Linux "Sub/Rank.TXT" becomes "Sub/rank.txt" behind an unchanged directory. On Windows the
  // start stays 0, so the drive letter and the temporary directory's name are lowered as well.
  if (!windows()) {
    size_t slash = path.rfind('/');
    start = slash == std::string::npos ? 0 : slash + 1;
  }
  for (size_t i = start; i < path.size(); ++i) {
    auto c = static_cast<unsigned char>(path[i]);
    if (windows() && is_cp932_lead_byte(c)) {
      // In "\x83\x41" the second byte equals 'A' but is half of a character; lowering it would
      // name another one.
      ++i;  // Windows keeps the trail byte of a double-byte character
    } else if (c >= 'A' && c <= 'Z') {
      path[i] = static_cast<char>(c + 0x20);
    }
  }
  return path;
}

// Four arguments of 6000 make 24000 units, within the Windows limit of 32767. On Linux 100 KiB
// stays below the 128 KiB allowed for a single argument.
std::size_t program_dir::long_argument_size() const { return windows() ? 6000 : 100 * 1024; }

std::string source_file(const std::string& path) {
  std::ifstream f(fs::path(ZEPRA_SOURCE_DIR) / path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

std::string with_marks(std::string text, std::string_view mark, std::string_view by) {
  // The search goes on behind the inserted text, so a `by` that contains the mark is not replaced
  // again: "a@b" with "@" by "@@" gives "a@@b". `mark` must not be empty, since an empty one is
  // found at every position and the loop would not end.
  for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + by.size())) {
    text.replace(at, mark.size(), by);
  }
  return text;
}

}  // namespace zepra::testing
