// End-to-end: standard output on a UTF-8 terminal is shown as UTF-8; redirected it stays CP932.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "driver/texts.h"
#include "support/program_dir.h"

namespace zepra {
namespace {

std::string crlf(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// Runs prog/zepra with standard output on a pseudo-terminal in raw mode and `locale` as LC_ALL;
// returns what the terminal received.
std::string run_on_terminal(const testing::program_dir& dir, const char* locale,
                            const std::vector<std::string>& args) {
  int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  EXPECT_GE(master, 0);
  EXPECT_EQ(0, ::grantpt(master));
  EXPECT_EQ(0, ::unlockpt(master));
  std::string slave_name = ::ptsname(master);
  std::string exe = dir.prog() + "zepra";
  std::vector<std::string> argv_store{exe};
  argv_store.insert(argv_store.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : argv_store) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::setsid();
    int slave = ::open(slave_name.c_str(), O_RDWR | O_NOCTTY);
    if (slave < 0) ::_exit(127);
    termios t;
    ::tcgetattr(slave, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(slave, TCSANOW, &t);
    int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(slave, 1);
    ::dup2(null, 2);
    ::setenv("LC_ALL", locale, 1);
    ::execv(exe.c_str(), argv.data());
    ::_exit(127);
  }
  std::string received;
  char buffer[4096];
  for (;;) {
    pollfd p{master, POLLIN, 0};
    if (::poll(&p, 1, 5000) <= 0) break;
    ssize_t n = ::read(master, buffer, sizeof buffer);
    if (n <= 0) break;  // EIO once the child has closed the terminal
    received.append(buffer, static_cast<size_t>(n));
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(master);
  return received;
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

}  // namespace
}  // namespace zepra
