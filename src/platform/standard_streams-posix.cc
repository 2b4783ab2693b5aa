// Standard output, standard error and the console on POSIX.
#include <errno.h>
#include <fcntl.h>
#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstring>
#include <optional>
#include <string>

#include "platform/display_converter.h"
#include "platform/standard_streams.h"

namespace zepra {
namespace {

void write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // a device that takes no more: the rest is lost, as with stdio
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

// A buffered file descriptor; converts CP932 to UTF-8 when it shows on a UTF-8 terminal.
class fd_sink final : public output_sink {
 public:
  fd_sink(int fd, bool owned, bool convert) : fd_(fd), owned_(owned) {
    if (convert) converter_.emplace();
  }
  ~fd_sink() override {
    flush();
    if (converter_) {
      std::string tail;
      converter_->finish(tail);
      write_all(fd_, tail);
    }
    if (owned_) ::close(fd_);
  }
  fd_sink(const fd_sink&) = delete;
  fd_sink& operator=(const fd_sink&) = delete;

  void write(std::string_view bytes) override {
    buffer_.append(bytes);
    if (buffer_.size() >= kFlushSize) flush();
  }

  void flush() override {
    if (buffer_.empty()) return;
    if (converter_) {
      std::string shown;
      converter_->convert(buffer_, shown);
      write_all(fd_, shown);
    } else {
      write_all(fd_, buffer_);
    }
    buffer_.clear();
  }

 private:
  static constexpr size_t kFlushSize = 64 * 1024;
  int fd_;
  bool owned_;
  std::optional<display_converter> converter_;
  std::string buffer_;
};

bool utf8_locale() {
  if (std::setlocale(LC_CTYPE, "") == nullptr) return false;
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr &&
         (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

}  // namespace

standard_streams open_standard_streams() {
  bool utf8 = utf8_locale();
  standard_streams s;
  s.out = std::make_unique<fd_sink>(STDOUT_FILENO, false, utf8 && ::isatty(STDOUT_FILENO));
  s.err = std::make_unique<fd_sink>(STDERR_FILENO, false, utf8 && ::isatty(STDERR_FILENO));
  int tty = ::open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (tty >= 0) {
    // The progress counter is ASCII: no conversion needed.
    s.terminal = std::make_unique<fd_sink>(tty, true, false);
    s.console = s.terminal.get();
  } else {
    s.console = s.err.get();
  }
  return s;
}

}  // namespace zepra
