// End-to-end: standard output on a UTF-8 terminal (or console) is shown as UTF-8; redirected it
// stays CP932.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "support/cp932_text.h"
#include "support/program_dir.h"
#include "support/sample_log.h"
#include "text/texts.h"

namespace zepra {
namespace {

using testing::crlf;

// Runs `argv` (with `env`, in `dir`) with standard output on a pseudo-terminal in raw mode, no
// standard input and standard error on /dev/null; returns what the terminal received.
std::string terminal_output(std::vector<std::string> argv_store, std::vector<std::string> env_store,
                            const std::string& dir) {
  int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  EXPECT_GE(master, 0);
  EXPECT_EQ(0, ::grantpt(master));
  EXPECT_EQ(0, ::unlockpt(master));
  std::string slave_name = ::ptsname(master);
  std::vector<char*> argv;
  for (std::string& a : argv_store) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<char*> env;
  for (std::string& e : env_store) env.push_back(e.data());
  env.push_back(nullptr);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::setsid();
    int slave = ::open(slave_name.c_str(), O_RDWR | O_NOCTTY);
    if (slave < 0 || ::chdir(dir.c_str()) != 0) ::_exit(127);
    termios t;
    ::tcgetattr(slave, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(slave, TCSANOW, &t);
    int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(slave, 1);
    ::dup2(null, 2);
    ::execve(argv[0], argv.data(), env.data());
    ::_exit(127);
  }
  std::string received;
  char buffer[4096];
  for (;;) {
    pollfd p{master, POLLIN, 0};
    if (::poll(&p, 1, 30000) <= 0) break;  // a child that stalls ends the test, not a timing
    ssize_t n = ::read(master, buffer, sizeof buffer);
    if (n <= 0) break;  // EIO once the child has closed the terminal
    received.append(buffer, static_cast<size_t>(n));
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(master);
  return received;
}

// Runs prog/zepra (through its launcher, if any) with standard output on a pseudo-terminal and
// `locale` as LC_ALL.
std::string run_on_terminal(const testing::program_dir& dir, const char* locale,
                            const std::vector<std::string>& args) {
  std::vector<std::string> argv = dir.binary().command(dir.prog() + "zepra");
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    if (std::string_view(*e).substr(0, 7) != "LC_ALL=") env.emplace_back(*e);
  }
  env.push_back(std::string("LC_ALL=") + locale);
  return terminal_output(argv, env, dir.work());
}

// Runs prog/zepra.exe under Wine in a console whose output code page cmd's chcp has set to
// `code_page`, the console shown on a pseudo-terminal; `command_tail` follows the program's
// path on cmd's line (arguments, redirections). Returns the text the terminal received, without
// the console's cursor sequences (ESC [ ... letter).
std::string run_in_console(const testing::program_dir& dir, int code_page,
                           const std::string& command_tail) {
  std::string line = "chcp " + std::to_string(code_page) + " >nul & " +
                     dir.tool_path("prog/zepra.exe") + command_tail;
  std::string shown = terminal_output({dir.binary().launcher, "cmd", "/c", line},
                                      dir.run_environment(), dir.work());
  std::string text;
  for (size_t i = 0; i < shown.size(); ++i) {
    if (shown[i] == '\x1B' && i + 1 < shown.size() && shown[i + 1] == '[') {
      i += 2;
      while (i < shown.size() && !(shown[i] >= '@' && shown[i] <= '~')) ++i;
      continue;
    }
    text += shown[i];
  }
  return text;
}

std::string utf8_of(const fixed_text& text) {
  return std::string(reinterpret_cast<const char*>(text.utf8.data()), text.utf8.size());
}

// Why the terminal cases do not run against a Windows binary under Wine.
constexpr const char* kNoPseudoTerminal =
    "a pseudo-terminal is POSIX; a Windows build shows on a console (CONOUT$) instead";

TEST(TerminalDisplay, UsageOnAUtf8TerminalIsShownAsUtf8) {
  testing::program_dir dir;
  if (dir.windows()) GTEST_SKIP() << kNoPseudoTerminal;
  std::u8string_view utf8 = texts::kUsage.utf8;
  std::string expected =
      crlf(std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()));
  EXPECT_EQ(expected, run_on_terminal(dir, "C.UTF-8", {}));
}

TEST(TerminalDisplay, OtherLocalesGetTheBytesUnchanged) {
  testing::program_dir dir;
  if (dir.windows()) GTEST_SKIP() << kNoPseudoTerminal;
  EXPECT_EQ(crlf(texts::kUsage.sjis), run_on_terminal(dir, "C", {}));
}

TEST(TerminalDisplay, RedirectedOutputStaysCp932EvenInAUtf8Locale) {
  testing::program_dir dir;
  ::setenv("LC_ALL", "C.UTF-8", 1);
  testing::run_result r = dir.run({});
  ::unsetenv("LC_ALL");
  EXPECT_EQ(crlf(texts::kUsage.sjis), r.out);
}

// Why the console cases run only against a Windows binary.
constexpr const char* kNoConsole = "a console (CONOUT$) is Windows; run in the windows-e2e suite";

TEST(ConsoleDisplay, AUtf8ConsoleGetsUtf8AndACp932ConsoleTheBytes) {
  // The console shows its bytes in its output code page: CP932 bytes as they are on a Japanese
  // console, converted on a UTF-8 one. Either way the terminal behind it shows the usage text.
  testing::program_dir dir;
  if (!dir.windows()) GTEST_SKIP() << kNoConsole;
  for (int code_page : {65001, 932}) {
    EXPECT_EQ(crlf(utf8_of(texts::kUsage)), run_in_console(dir, code_page, "")) << code_page;
  }
}

TEST(ConsoleDisplay, ProgressGoesToTheConsoleAndRedirectedOutputStaysCp932) {
  testing::program_dir dir;
  if (!dir.windows()) GTEST_SKIP() << kNoConsole;
  dir.write("prog/zepra.dat", "");
  dir.write("work/pzn0405.log", testing::posts_log(1));
  std::string shown =
      run_in_console(dir, 65001, " n pzn0405.log 97/03/26 97/04/05 >out.txt 2>err.txt");
  std::string out = dir.read("work/out.txt");
  EXPECT_EQ(0u, out.find(crlf(texts::kModePosts.sjis))) << out;
  EXPECT_NE(std::string::npos, out.find(crlf(texts::kTallyDone.sjis)));
  EXPECT_EQ("", dir.read("work/err.txt"));
  EXPECT_NE(std::string::npos, shown.find("1\r\n")) << shown;
}

}  // namespace
}  // namespace zepra
