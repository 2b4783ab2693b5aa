// Test support: temporary files and named pipes.
#include "support/temp_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace zepra::testing {
namespace {

std::string temp_pattern(const char* name) {
  return (std::filesystem::temp_directory_path() / name).string();
}

// A write may take only part of the bytes: if 4 of 10 go through, done is 4 and the next call
// offers the remaining 6 from there.
void write_all(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
}

}  // namespace

temp_file::temp_file(std::string_view bytes) {
  std::string pattern = temp_pattern("zepra-file-XXXXXX");
  int fd = ::mkstemp(pattern.data());
  if (fd < 0) throw std::runtime_error("mkstemp failed");
  // mkstemp has replaced the X's in place, so pattern now holds the real name.
  path_ = pattern;
  write_all(fd, bytes);
  ::close(fd);
}

temp_file::~temp_file() { ::unlink(path_.c_str()); }

temp_fifo::temp_fifo() {
  std::string pattern = temp_pattern("zepra-fifo-XXXXXX");
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  dir_ = pattern;
  path_ = dir_ + "/pipe";
  if (::mkfifo(path_.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed");
}

temp_fifo::~temp_fifo() {
  // A writer still waiting for a reader is let through by a reader that leaves at once.
  while (!finished_) {
    // O_NONBLOCK lets this open return at once even with no writer. One pass may come before the
    // writer reaches its own open, hence the loop.
    int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) ::close(fd);
    std::this_thread::yield();
  }
  // finished_ starts true, so a pipe that was never fed skips the loop and has no thread to join.
  if (writer_.joinable()) writer_.join();
  ::unlink(path_.c_str());
  ::rmdir(dir_.c_str());
}

void temp_fifo::feed(std::string bytes) {
  ::signal(SIGPIPE, SIG_IGN);
  // Cleared before the thread starts: cleared later, it could overwrite the thread's true and
  // leave the destructor looping forever.
  finished_ = false;
  writer_ = std::thread([this, bytes = std::move(bytes)] {
    int fd = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd >= 0) {
      write_all(fd, bytes);
      ::close(fd);
    }
    // Set even when the open failed, since the destructor waits for it.
    finished_ = true;
  });
}

}  // namespace zepra::testing
