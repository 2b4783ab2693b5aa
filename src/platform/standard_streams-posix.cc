// Standard output, standard error and the console on POSIX.
#include <errno.h>
#include <fcntl.h>
#include <langinfo.h>
#include <signal.h>
#include <unistd.h>

#include <clocale>
#include <cstring>
#include <string>

#include "platform/device_sink.h"
#include "platform/standard_streams.h"
#include "platform/write_all-posix.h"

namespace zepra {
namespace {

// A buffered file descriptor; shown as UTF-8 when it is a UTF-8 terminal.
class fd_sink final : public device_sink {
 public:
  fd_sink(int fd, bool owned, bool convert) : device_sink(convert), fd_(fd), owned_(owned) {}
  ~fd_sink() override {
    finish();
    if (owned_) ::close(fd_);
  }

 private:
  bool write_device(std::string_view bytes, bool) override { return write_all(fd_, bytes); }

  int fd_;
  bool owned_;
};

bool utf8_locale() {
  if (std::setlocale(LC_CTYPE, "") == nullptr) return false;
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr &&
         (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

}  // namespace

standard_streams open_standard_streams() {
  // A closed pipe (zepra ... | head) must not end the run between the rank file and the report
  // file: a write there fails instead, and the exit status tells it.
  ::signal(SIGPIPE, SIG_IGN);
  bool utf8 = utf8_locale();
  standard_streams s;
  s.out = std::make_unique<fd_sink>(STDOUT_FILENO, false, utf8 && ::isatty(STDOUT_FILENO));
  s.err = std::make_unique<fd_sink>(STDERR_FILENO, false, utf8 && ::isatty(STDERR_FILENO));
  int tty = ::open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
  s.set_console(tty >= 0 ? std::make_unique<fd_sink>(tty, true, false) : nullptr);
  return s;
}

}  // namespace zepra
